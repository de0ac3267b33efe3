// The real open-or-create dialog, offscreen: a typed name that does not exist is asked about
// before the dialog closes on it, and after No the user goes on in the dialog. A new name longer
// than the file system takes is refused with a message, in the open and in the save dialog.
#include "ui/filechooser.h"
#include "ui/messageboxscript.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Drives the modal file dialog through FileChooser::choose and checks both the path it returns and
// the message boxes raised on the way. Qt Test runs each test once per row of its _data function.
// Since choose does not return until the dialog is done, each test first scripts the box answers
// and queues a zero-delay timer, whose lambda then types into the open dialog. Flags set in the
// lambda carry what it saw back to the checks after choose.
class TestFileChooser : public QObject {
    Q_OBJECT
private slots:
    void openOrCreateAsksInTheDialog_data();
    void openOrCreateAsksInTheDialog();
    void nameTooLongForTheFileSystemIsTold_data();
    void nameTooLongForTheFileSystemIsTold();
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
    // Created empty on disk so that the "Old.cwl" row names a file that exists.
    QFile old(dir.filePath(QStringLiteral("Old.cwl")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();

    MessageBoxScript boxes;
    // Zero means no question is expected, so nothing is scripted for that row.
    if (answer)
        boxes.answer(Msg::Answer(answer));
    bool stayedAfterNo = false;
    // Must be queued before choose is called: it fires in the event loop the dialog runs, when the
    // dialog is the active modal widget.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // This is the object name Qt's own dialog gives its name box; a native dialog would have
        // no such child.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(typed);
        QTest::keyClick(name, Qt::Key_Return);
        // By now the question has been answered, so a dialog still visible is one that No kept
        // open. Escape cancels it, which lets choose return.
        if (dialog->isVisible()) {
            stayedAfterNo = true;
            QTest::keyClick(name, Qt::Key_Escape);
        }
    });
    const FileRequest request{FileRequest::Kind::OpenOrCreate, QStringLiteral("Open"), dir.path(),
                              QStringLiteral("Coinwell files (*.cwl)"), QStringLiteral("cwl"), true};
    const QString result = FileChooser::choose(request);

    // An empty name needs its own case, as filePath would turn it into the directory's path.
    QCOMPARE(result, chosen.isEmpty() ? QString() : dir.filePath(chosen));
    QCOMPARE(stayedAfterNo, answer == int(Msg::No));
    QCOMPARE(boxes.asked().size(), answer ? 1 : 0);
    // "New Book" was typed, yet the question names "New Book.cwl": the suffix is added before the
    // file is looked for.
    if (answer)
        QCOMPARE(boxes.lastText(), QDir::toNativeSeparators(dir.filePath(QStringLiteral("New Book.cwl")))
                                       + QStringLiteral("\nThis file does not exist.\nDo you want to create it?"));
    QCOMPARE(boxes.unscripted(), 0);
    // Holds after Yes too: choose only returns the path and leaves creating the file to its
    // caller.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("New Book.cwl"))));
}

void TestFileChooser::nameTooLongForTheFileSystemIsTold_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("click");   // Open or Save clicked, else Return in the name box
    const int open = int(FileRequest::Kind::OpenOrCreate), save = int(FileRequest::Kind::Save);
    const QString letters(300, QLatin1Char('a'));
    // 100 characters, 300 bytes: the dialog's own count of characters lets it through.
    const QString wide = QString::fromUtf8("\xE2\x82\xAC").repeated(100);
    QTest::newRow("Open, 300 letters, Return") << open << letters << false;
    QTest::newRow("Open, 100 three-byte characters, Return") << open << wide << false;
    QTest::newRow("Open, 100 three-byte characters, Open clicked") << open << wide << true;
    QTest::newRow("Save, 300 letters, Return") << save << letters << false;
    QTest::newRow("Save, 100 three-byte characters, Save clicked") << save << wide << true;
}

void TestFileChooser::nameTooLongForTheFileSystemIsTold()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(bool, click);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MessageBoxScript boxes;
    boxes.answer(Msg::Ok);
    bool stayed = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setFocus();
        name->setText(typed);
        if (click) {
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            QVERIFY(buttons);
            // The first button is only a starting value; the loop replaces it with the one in the
            // accept role, as button order varies with the platform's layout.
            QPushButton *accept = qobject_cast<QPushButton *>(buttons->buttons().constFirst());
            for (QAbstractButton *button : buttons->buttons()) {
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    accept = qobject_cast<QPushButton *>(button);
            }
            // A click on a disabled button does nothing, and the dialog would stay open without
            // having refused the name.
            QVERIFY(accept && accept->isEnabled());
            QTest::mouseClick(accept, Qt::LeftButton);
        } else {
            QTest::keyClick(name, Qt::Key_Return);
        }
        // Read before Escape, which closes the dialog.
        stayed = dialog->isVisible();
        if (stayed)
            QTest::keyClick(name, Qt::Key_Escape);
    });
    const FileRequest request{FileRequest::Kind(kind), QStringLiteral("Open"), dir.path(),
                              QStringLiteral("Coinwell files (*.cwl)"), QStringLiteral("cwl"), true};
    const QString result = FileChooser::choose(request);

    QCOMPARE(result, QString());
    QVERIFY(stayed);
    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.asked().first().icon, Msg::Exclamation);
    QVERIFY2(boxes.lastText().startsWith(QStringLiteral("The file name is too long.")), qPrintable(boxes.lastText()));
    QVERIFY2(boxes.lastText().contains(QStringLiteral("at most 255 bytes")), qPrintable(boxes.lastText()));
    QCOMPARE(boxes.unscripted(), 0);
    // Hidden files are listed too, so the refused name must leave no file of any sort behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_MAIN(TestFileChooser)
#include "tst_filechooser.moc"
