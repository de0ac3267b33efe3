// Widget tests of PreparedDialog, driven offscreen: exec() never waits on a dialog that decided
// in its set-up to close at once, a dialog that stays is set up before it shows, and it shows as
// wide as its title needs.
#include "ui/prepareddialog.h"
#include "ui/textmeasurer.h"
#include "ui/titlefit.h"
#include "ui/twips.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class ChooserDialog : public PreparedDialog {
public:
    bool nothingToChoose = false;
    int earlyResult = QDialog::Rejected;
    bool visibleDuringPrepare = true;
    int prepared = 0;

protected:
    bool prepare() override
    {
        ++prepared;
        visibleDuringPrepare = isVisible();
        if (nothingToChoose) {
            closeAtOnce(earlyResult);
            return false;
        }
        // Close from inside the dialog's own loop, as a user's OK would.
        QTimer::singleShot(0, this, &QDialog::accept);
        return true;
    }
};

// Its set-up gives it its title, as the dialogs that name their record in it do.
class TitledDialog : public PreparedDialog {
public:
    QString title;

protected:
    bool prepare() override
    {
        setWindowTitle(title);
        return true;
    }
};

}  // namespace

class PreparedDialogTest : public QObject {
    Q_OBJECT

private slots:
    void dialogThatClosesInItsSetUpNeverShows_data()
    {
        QTest::addColumn<int>("earlyResult");
        QTest::newRow("cancelled") << int(QDialog::Rejected);
        QTest::newRow("done") << int(QDialog::Accepted);
    }

    void dialogThatClosesInItsSetUpNeverShows()
    {
        QFETCH(int, earlyResult);
        ChooserDialog dialog;
        dialog.nothingToChoose = true;
        dialog.earlyResult = earlyResult;
        QCOMPARE(dialog.exec(), earlyResult);
        QCOMPARE(dialog.result(), earlyResult);
        QVERIFY(!dialog.wasShown());
        QVERIFY(!dialog.isVisible());
    }

    void dialogIsSetUpBeforeItShowsAndOnEveryShow()
    {
        ChooserDialog dialog;
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(dialog.wasShown());
        QVERIFY(!dialog.visibleDuringPrepare);
        dialog.nothingToChoose = true;
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(!dialog.wasShown());
        QCOMPARE(dialog.prepared, 2);
    }

    // Every character of a title 150 twips (10 pixels) wide in the title font, so that the title
    // bar's need does not depend on the fonts installed.
    void init()
    {
        Twips::setPerPixelForTests(15, 15);
        TextMeasurer::setForTests([](const QString &text, const QFont &font) {
            return font.bold() ? 150.0 * text.size() : 0.0;
        });
    }
    void cleanup()
    {
        TextMeasurer::reset();
        Twips::resetPerPixel();
    }

    void showsAsWideAsItsTitleNeeds_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("buttonLeft");
        const int frame = Twips::toPixelsX(TitleBarFrameTwips());
        // 30 characters: 300 pixels and the frame, 100 more than the design's 200 + frame.
        QTest::newRow("a title too long") << QString(30, QLatin1Char('W')) << 300 + frame << 150 + 50;
        QTest::newRow("a title that fits") << QStringLiteral("Short") << 200 + frame << 150;
    }
    void showsAsWideAsItsTitleNeeds()
    {
        QFETCH(QString, title);
        QFETCH(int, width);
        QFETCH(int, buttonLeft);
        const int frame = Twips::toPixelsX(TitleBarFrameTwips());
        TitledDialog dialog;
        dialog.title = title;
        dialog.setFixedSize(200 + frame, 120);
        auto *button = new QPushButton(QStringLiteral("OK"), &dialog);
        button->setGeometry(150, 80, 60, 24);
        QRect shown;
        QRect buttonShown;
        bool fixed = false;
        QTimer::singleShot(0, &dialog, [&] {
            shown = dialog.geometry();
            buttonShown = button->geometry();
            fixed = dialog.minimumWidth() == dialog.maximumWidth();
            dialog.accept();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(shown.width(), width);
        QCOMPARE(shown.height(), 120);
        QVERIFY(fixed);
        // Placed by hand, the controls stay centred with even margins.
        QCOMPARE(buttonShown, QRect(buttonLeft, 80, 60, 24));
    }
};

QTEST_MAIN(PreparedDialogTest)
#include "tst_prepareddialog.moc"
