// The real open-or-create dialog, offscreen: a typed name that does not exist is asked about
// before the dialog closes on it, and after No the user goes on in the dialog.
#include "ui/filechooser.h"
#include "ui/messageboxscript.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestFileChooser : public QObject {
    Q_OBJECT
private slots:
    void openOrCreateAsksInTheDialog_data();
    void openOrCreateAsksInTheDialog();
};

void TestFileChooser::openOrCreateAsksInTheDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");   // to the create question; 0 when none is asked
    QTest::addColumn<QString>("chosen");
    QTest::newRow("new name, Yes") << "New Book" << int(Msg::Yes) << "New Book.cwl";
    QTest::newRow("new name, No") << "New Book" << int(Msg::No) << "";
    QTest::newRow("existing file") << "Old.cwl" << 0 << "Old.cwl";
}

void TestFileChooser::openOrCreateAsksInTheDialog()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile old(dir.filePath(QStringLiteral("Old.cwl")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();

    MessageBoxScript boxes;
    if (answer)
        boxes.answer(Msg::Answer(answer));
    bool stayedAfterNo = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(typed);
        QTest::keyClick(name, Qt::Key_Return);
        if (dialog->isVisible()) {
            stayedAfterNo = true;
            QTest::keyClick(name, Qt::Key_Escape);
        }
    });
    const FileRequest request{FileRequest::Kind::OpenOrCreate, QStringLiteral("Open"), dir.path(),
                              QStringLiteral("Coinwell files (*.cwl)"), QStringLiteral("cwl"), true};
    const QString result = FileChooser::choose(request);

    QCOMPARE(result, chosen.isEmpty() ? QString() : dir.filePath(chosen));
    QCOMPARE(stayedAfterNo, answer == int(Msg::No));
    QCOMPARE(boxes.asked().size(), answer ? 1 : 0);
    if (answer)
        QCOMPARE(boxes.lastText(), QDir::toNativeSeparators(dir.filePath(QStringLiteral("New Book.cwl")))
                                       + QStringLiteral("\nThis file does not exist.\nDo you want to create it?"));
    QCOMPARE(boxes.unscripted(), 0);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("New Book.cwl"))));
}

QTEST_MAIN(TestFileChooser)
#include "tst_filechooser.moc"
