// Widget tests of PreparedDialog, driven offscreen: exec() never waits on a dialog that decided
// in its set-up to close at once, and a dialog that stays is set up before it shows.
#include "ui/prepareddialog.h"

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
};

QTEST_MAIN(PreparedDialogTest)
#include "tst_prepareddialog.moc"
