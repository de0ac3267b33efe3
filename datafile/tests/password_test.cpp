// The user password of a data file: the two dialogs worked through their widgets, the sequences
// of File > Password, and what the file on disk accepts afterwards.
#include "db_leftover_support.h"
#include "lifecycle_test_support.h"
#include "qdfdump.h"

#include "frmnewpassword.h"
#include "frmpassword.h"

#include "db/diskfull.h"
#include "ui/textlimit.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace lifecycletest;

const QString kWrongPassword = QStringLiteral("The password you entered was incorrect.\r\n\r\nYou may have made a typing "
                                              "error or typed the password for a different file.");
const QString kMismatch = QStringLiteral("The two passwords you entered do not match. Please try again.");
// The prompt of frmNewPassword for a file that has no password yet; a file that has one gets
// kRemovePrompt instead.
const QString kSetPrompt = QStringLiteral("Your password is your key to your Coinwell file. Your password may include "
                                          "up to 128 characters.");
const QString kRemovePrompt = QStringLiteral("To remove the password protection from the file, leave the password box "
                                             "empty and click the OK button.");

// click() runs the handler of the button before it returns, so a test can check the dialog on the
// next line. A refused password leaves the dialog open with its box emptied, ready for another
// call.
void typeAndConfirm(frmPassword &dialog, const QString &text)
{
    dialog.txtPassword->setText(text);
    dialog.cmdOK->click();
}

// Makes one of the two entries the dialog wants. Both go into the same box, so setting a password
// takes two calls with texts that agree.
void typeAndConfirm(frmNewPassword &dialog, const QString &text)
{
    dialog.txtNewPassword->setText(text);
    dialog.cmdOK->click();
}

class PasswordTest : public LifecycleTest {
protected:
    // Opens the file as the program does, answering frmPassword with the password when asked.
    std::shared_ptr<db::Database> open(const QString &path, const QString &password)
    {
        // Stands in for the real dialog during this call only. Once it has gone, a ModalDriver in
        // the test can work the real frmPassword again.
        ScopedDialog answer(frmPassword::kDialogName, [&](const QVariantMap &, QWidget *) {
            return QVariantMap{{"Password", password}, {"Cancel", false}};
        });
        // A script of its own, which ends with this function, so that a box raised while opening
        // is not counted in the script that a test sets up afterwards.
        MessageBoxScript quiet;
        return qdf.OpenQdf(path, accessKey());
    }
};

// Each case makes a closed file with the former password, opens it, works the dialogs through
// NewPasswordForQdf, and then compares three things: the message boxes, the password the program
// holds for the open file, and the password that opens the file on disk.
TEST_F(PasswordTest, sequencesLeaveTheFileKeyedWithTheExpectedPassword)
{
    struct Case {
        const char *what;
        QString before;                                        // the file's user password
        std::function<void(ModalDriver &)> steps;              // the dialogs, worked in order
        // The message boxes expected, in order; empty when the sequence has to run without one.
        std::vector<std::string> boxes;
        QString after;
        std::string known;                                     // CurrPassword afterwards
    };
    using P = frmPassword &;
    using N = frmNewPassword &;
    const Case cases[] = {
        {"set, with blanks around it", "",
         [](ModalDriver &d) {
             d.then<frmNewPassword>([](N n) {
                 EXPECT_EQ(kSetPrompt.toStdString(), n.lblPrompt->text().toStdString());
                 // Blanks around an entry are dropped and those inside are kept, so "  new pw "
                 // and the later "new pw" agree, and the password becomes "new pw" with its inner
                 // blank.
                 typeAndConfirm(n, QStringLiteral("  new pw "));
                 EXPECT_EQ("Enter the new password again.", n.lblNewPassword[0]->text().toStdString());
                 EXPECT_EQ("", n.txtNewPassword->text().toStdString());
                 typeAndConfirm(n, QStringLiteral("new pw"));
             });
         },
         {}, "new pw", "new pw"},
        {"change, after a wrong current password", "old",
         [](ModalDriver &d) {
             d.then<frmPassword>([](P p) {
                 // A wrong current password brings a message and empties the box but does not end
                 // the dialog, so the same step can go on to the right one. That one is given with
                 // blanks around it, which do not count.
                 typeAndConfirm(p, QStringLiteral("guess"));
                 EXPECT_TRUE(p.isVisible());
                 EXPECT_EQ("", p.txtPassword->text().toStdString());
                 typeAndConfirm(p, QStringLiteral(" old "));
             });
             d.then<frmNewPassword>([](N n) {
                 EXPECT_EQ(kRemovePrompt.toStdString(), n.lblPrompt->text().toStdString());
                 typeAndConfirm(n, QStringLiteral("Fresh1"));
                 typeAndConfirm(n, QStringLiteral("Fresh1"));
             });
         },
         {box(Msg::Exclamation, kWrongPassword)}, "Fresh1", "Fresh1"},
        {"remove by two empty entries", "old",
         [](ModalDriver &d) {
             d.then<frmPassword>([](P p) { typeAndConfirm(p, QStringLiteral("old")); });
             d.then<frmNewPassword>([](N n) {
                 // Nothing and then three blanks are the same entry once the blanks around it are
                 // dropped. Two empty entries that agree take the password off the file.
                 typeAndConfirm(n, QString());
                 typeAndConfirm(n, QStringLiteral("   "));
             });
         },
         {}, "", ""},
        {"entries that differ, then agree", "",
         [](ModalDriver &d) {
             d.then<frmNewPassword>([](N n) {
                 // A mismatch throws away both entries and returns the dialog to its first prompt.
                 // That is why two more entries follow: the "abc" after the message counts as a
                 // first entry and is not compared with the "abc" before it.
                 typeAndConfirm(n, QStringLiteral("abc"));
                 typeAndConfirm(n, QStringLiteral("ABC"));   // letter case counts
                 EXPECT_EQ("Please enter the new password.", n.lblNewPassword[0]->text().toStdString());
                 EXPECT_TRUE(n.isVisible());
                 typeAndConfirm(n, QStringLiteral("abc"));   // now the first entry again
                 typeAndConfirm(n, QStringLiteral("abc"));
             });
         },
         {box(Msg::Exclamation, kMismatch)}, "abc", "abc"},
        {"cancel the current password", "old",
         [](ModalDriver &d) { d.then<frmPassword>([](P p) { p.cmdCancel->click(); }); }, {}, "old", "old"},
        {"cancel the new password", "old",
         [](ModalDriver &d) {
             d.then<frmPassword>([](P p) { typeAndConfirm(p, QStringLiteral("old")); });
             d.then<frmNewPassword>([](N n) {
                 // One entry has been made and is waiting for its repetition when Cancel comes.
                 // The file must keep "old", so nothing may be written to it before the second
                 // entry agrees.
                 typeAndConfirm(n, QStringLiteral("other"));
                 n.cmdCancel->click();
             });
         },
         {}, "old", "old"},
    };

    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each file in a folder of its own, which is read whole for leftovers of the former key.
        const QString folder = QStringLiteral("case%1").arg(++n);
        ASSERT_TRUE(QDir(pathOf(QString())).mkpath(folder));
        const QString path = makeClosedFile(folder + QStringLiteral("/home.cwl"), c.before);
        // Opened before the script and the driver below exist, so that they see the dialogs and
        // boxes of the password change alone.
        std::shared_ptr<db::Database> database = open(path, c.before);
        ASSERT_TRUE(database);

        MessageBoxScript script;
        ModalDriver driver;
        c.steps(driver);
        qdf.NewPasswordForQdf(database.get());

        // No steps left means that each planned dialog did appear; none left open means that no
        // further one was waiting. In the case that cancels the current password this shows that
        // the new one was not asked for.
        EXPECT_EQ(0, driver.stepsLeft());
        EXPECT_EQ(0, driver.dialogsLeftOpen());
        EXPECT_EQ(c.boxes, boxes(script));
        EXPECT_EQ(c.known, qdf.CurrPassword(accessKey()).toStdString());
        // The open file goes on working, and on disk only the expected password opens it.
        EXPECT_EQ(1, scalar(*database, "SELECT COUNT(*) FROM CommonInfo").toLong());
        // Lists what can be opened with the former key in the case's folder. It is called twice,
        // while the database is open and after it is closed, because files beside the database may
        // differ between the two.
        const auto formerKeyOpens = [&] {
            return leftovers::openingWith(pathOf(folder), QStringLiteral("home.cwl"), keyFor(c.before));
        };
        // Skipped when the password stays the same: the former key is then still the right one and
        // does open the file.
        if (c.after != c.before) {
            // Nothing beside the open file can be read with the former password.
            EXPECT_EQ(QStringList(), formerKeyOpens());
        }
        // Closed through qdf before the file is tried from outside, so that the result depends on
        // the password alone and not on a database still open. An error number of 0 means that the
        // file opened.
        qdf.CloseQdf(database.get());
        EXPECT_EQ(0, openError(path, c.after));
        if (c.after != c.before) {
            EXPECT_EQ(db::Err::NotValidPassword, openError(path, c.before));
            EXPECT_EQ(QStringList(), formerKeyOpens());
        }
    }
}

// Both dialogs are replaced by functions that note their inputs, which checks what
// NewPasswordForQdf hands over: the file's path and database to the first dialog, the database and
// the accepted password to the second.
TEST_F(PasswordTest, dialogsAreGivenThePathTheDatabaseAndTheCurrentPassword)
{
    const QString path = makeClosedFile(QStringLiteral("home.cwl"), QStringLiteral("old"));
    std::shared_ptr<db::Database> database = open(path, QStringLiteral("old"));
    ASSERT_TRUE(database);

    QVariantMap asked;
    QVariantMap askedNew;
    ScopedDialog current(QStringLiteral("frmPassword"), [&](const QVariantMap &inputs, QWidget *) {
        asked = inputs;
        return QVariantMap{{"Password", "old"}, {"Cancel", false}};
    });
    ScopedDialog fresh(QStringLiteral("frmNewPassword"), [&](const QVariantMap &inputs, QWidget *) {
        askedNew = inputs;
        static_cast<db::Database *>(inputs.value("QdfDb").value<void *>())
            ->Rekey(keyFor(QStringLiteral("old")), keyFor(QStringLiteral("new")));
        return QVariantMap{{"NewPassword", "new"}, {"Cancel", false}};
    });
    MessageBoxScript script;
    qdf.NewPasswordForQdf(database.get());

    EXPECT_EQ(path, asked.value("FileName").toString());
    EXPECT_EQ(static_cast<void *>(database.get()), asked.value("QdfDb").value<void *>());
    EXPECT_EQ("old", askedNew.value("OldPassword").toString().toStdString());
    EXPECT_EQ(static_cast<void *>(database.get()), askedNew.value("QdfDb").value<void *>());
    EXPECT_EQ(0, script.asked().size());
    EXPECT_EQ("new", qdf.CurrPassword(accessKey()).toStdString());
}

// NewPasswordForQdf does not take the dialog's word for the new password. If that password does
// not fit the file, it shows a critical message and keeps the password it held before.
TEST_F(PasswordTest, aNewPasswordThatIsNotInForceIsReportedAndNotKept)
{
    const QString path = makeClosedFile();
    // The file has no password, so the current one is not asked for and frmNewPassword is the only
    // dialog to replace.
    std::shared_ptr<db::Database> database = open(path, QString());
    ASSERT_TRUE(database);
    // A dialog that claims success without changing the file.
    ScopedDialog fresh(QStringLiteral("frmNewPassword"), [](const QVariantMap &, QWidget *) {
        return QVariantMap{{"NewPassword", "claimed"}, {"Cancel", false}};
    });
    MessageBoxScript script;
    qdf.NewPasswordForQdf(database.get());

    ASSERT_EQ(1, script.asked().size());
    EXPECT_EQ(Msg::Critical, script.asked().first().icon);
    EXPECT_EQ("Cannot set the password of the file:\r\nhome.cwl\r\n\r\nThe possible reasons are:\r\nNot a valid password.",
              script.lastText().toStdString());
    // Still the empty password: "claimed" was not taken over, and below the file opens without a
    // password as it did before.
    EXPECT_EQ("", qdf.CurrPassword(accessKey()).toStdString());
    database->Close();
    EXPECT_EQ(0, openError(path, QString()));
}

TEST_F(PasswordTest, aChangeTheFileRefusesIsReportedWithItsReason)
{
    const QString path = makeClosedFile();
    std::shared_ptr<db::Database> database = open(path, QString());
    ASSERT_TRUE(database);
    MessageBoxScript script;
    ModalDriver driver;
    driver.then<frmNewPassword>([](frmNewPassword &n) {
        typeAndConfirm(n, QStringLiteral("pw"));
        typeAndConfirm(n, QStringLiteral("pw"));
    });
    // A key cannot change inside a transaction.
    db::Workspace::BeginTrans();
    qdf.NewPasswordForQdf(database.get());
    // Ends the transaction before the checks, so that the database can be closed and the file
    // opened anew.
    db::Workspace::Rollback();

    EXPECT_EQ(0, driver.dialogsLeftOpen());
    ASSERT_EQ(1, script.asked().size());
    EXPECT_EQ(Msg::Critical, script.asked().first().icon);
    // The fixed start of the message is compared whole, but the reason only has to mention the
    // transaction, so its other wording is free to change.
    EXPECT_TRUE(script.lastText().startsWith(QStringLiteral("Cannot set the password of the file:\r\nhome.cwl\r\n\r\n"
                                                            "The possible reasons are:\r\n")));
    EXPECT_TRUE(script.lastText().contains(QStringLiteral("transaction"))) << script.lastText().toStdString();
    EXPECT_EQ("", qdf.CurrPassword(accessKey()).toStdString());
    database->Close();
    EXPECT_EQ(0, openError(path, QString()));
}

// File > Password on a full disk: the file keeps its password, the message says why, and the
// dialog stays with both entries as typed, so that OK once there is room again sets the password.
TEST_F(PasswordTest, aChangeOnAFullDiskKeepsThePasswordNamesTheCauseAndTheEntries)
{
    const QString path = makeClosedFile();
    std::shared_ptr<db::Database> database = open(path, QString());
    ASSERT_TRUE(database);
    // The contents before the attempt, to compare with those read while the failed dialog is still
    // open.
    const std::string rows = DumpQdf(*database);
    MessageBoxScript script;
    ModalDriver driver;
    bool openAfterFailure = false;
    QString boxAfterFailure;
    QString promptAfterFailure;
    std::string rowsAfterFailure;
    driver.then<frmNewPassword>([&](frmNewPassword &n) {
        // The first entry goes in while there is still room. The second is typed without OK, so
        // that the disk is full for just the one click that changes the file.
        typeAndConfirm(n, QStringLiteral("pw"));
        n.txtNewPassword->setText(QStringLiteral("pw"));
        db::TestHooks::fillDiskAt(1);
        n.cmdOK->click();
        // 0 takes the fault away again. This has to come before the dump below and the second
        // click, which need a working disk.
        db::TestHooks::fillDiskAt(0);
        // The state is noted here, between the two clicks, because the second one succeeds and
        // closes the dialog. The checks after the call could not see it any more.
        openAfterFailure = n.isVisible();
        boxAfterFailure = n.txtNewPassword->text();
        promptAfterFailure = n.lblNewPassword[0]->text();
        rowsAfterFailure = DumpQdf(*database);
        EXPECT_EQ("", qdf.CurrPassword(accessKey()).toStdString());
        // Nothing is typed again. The box still holds "pw" and the dialog still remembers the
        // first entry, so this one click completes the change.
        n.cmdOK->click();   // room again
    });
    qdf.NewPasswordForQdf(database.get());

    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ("pw", boxAfterFailure.toStdString());
    EXPECT_EQ("Enter the new password again.", promptAfterFailure.toStdString());
    EXPECT_EQ(rows, rowsAfterFailure);
    EXPECT_EQ(0, driver.dialogsLeftOpen());
    // One message for two clicks: the failed one reports its cause, the successful one is silent.
    ASSERT_EQ(1, script.asked().size());
    EXPECT_EQ(box(Msg::Critical, QStringLiteral("Cannot set the password of the file:\r\nhome.cwl\r\n\r\n"
                                                   "The possible reasons are:\r\nInsufficient disk space. The "
                                                   "password could not be changed; the file keeps the one it had.")),
              boxes(script).front());
    EXPECT_EQ("pw", qdf.CurrPassword(accessKey()).toStdString());
    qdf.CloseQdf(database.get());
    EXPECT_EQ(0, openError(path, QStringLiteral("pw")));
    EXPECT_EQ(db::Err::NotValidPassword, openError(path, QString()));
}

// File > Password on a file whose disk fails at one write of the change: the former password stays
// in force, the open file goes on working, and no row is lost; past the last write it is the new one.
TEST_F(PasswordTest, aChangeFailingAtAWriteKeepsOnePasswordAndEveryRow)
{
    // The file under test gets a folder of its own. The pristine copy stays outside, since it
    // opens with the former password and would be found by the search for leftovers.
    ASSERT_TRUE(QDir(pathOf(QString())).mkpath(QStringLiteral("book")));
    const QString pristine = makeClosedFile(QStringLiteral("pristine.cwl"), QStringLiteral("old"));
    const QString path = pathOf(QStringLiteral("book/home.cwl"));
    std::string rows;
    {
        std::shared_ptr<db::Database> database =
            db::Database::Open(pristine, keyFor(QStringLiteral("old")), &QdfSchema());
        // The rows of the closed file, read in a block of its own so that the database is let go
        // before the file is copied.
        rows = DumpQdf(*database);
    }
    // Returns the number of file writes the change made.
    auto change = [&](int failAt) {
        // QFile::copy does not overwrite, so the file of the previous round has to go first. Each
        // round then starts from the same pristine copy with the password "old".
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(pristine, path));
        std::shared_ptr<db::Database> database = open(path, QStringLiteral("old"));
        EXPECT_TRUE(database);
        const std::string opened = DumpQdf(*database);   // marked as in use
        MessageBoxScript script;
        ModalDriver driver;
        driver.then<frmPassword>([](frmPassword &p) { typeAndConfirm(p, QStringLiteral("old")); });
        driver.then<frmNewPassword>([](frmNewPassword &n) {
            typeAndConfirm(n, QStringLiteral("Fresh1"));
            typeAndConfirm(n, QStringLiteral("Fresh1"));
        });
        // Armed after the file is open and the dialogs are planned, so that writes are counted
        // from the change itself. With 0 no write fails, but they are still counted.
        db::TestHooks::failFileWriteAt(failAt);
        qdf.NewPasswordForQdf(database.get());
        // Read before the next line arms the hook anew, as the count runs from the last arming.
        const int writes = db::TestHooks::fileWritesSinceArmed();
        db::TestHooks::failFileWriteAt(0);

        // A round may end either way, and the absence of a message decides which password must be
        // in force. The checks that follow then hold the program, the open file and the closed
        // file to that one answer.
        const bool changed = script.asked().isEmpty();
        const QString inForce = changed ? QStringLiteral("Fresh1") : QStringLiteral("old");
        if (!changed) {
            EXPECT_EQ(box(Msg::Critical, QStringLiteral("Cannot set the password of the file:\r\nhome.cwl\r\n\r\n"
                                                           "The possible reasons are:\r\nThe password could not be "
                                                           "changed; the file keeps the one it had.")),
                      boxes(script).front());
        }
        EXPECT_EQ(inForce.toStdString(), qdf.CurrPassword(accessKey()).toStdString());
        EXPECT_EQ(opened, DumpQdf(*database));
        if (changed) {
            EXPECT_EQ(QStringList(), leftovers::openingWith(pathOf(QStringLiteral("book")), QStringLiteral("home.cwl"),
                                                            keyFor(QStringLiteral("old"))));
        }
        qdf.CloseQdf(database.get());
        EXPECT_EQ(0, openError(path, inForce));
        // The password not in force has to be refused as well, so that the file never accepts
        // both, nor a new one after a change reported as failed.
        const QString other = changed ? QStringLiteral("old") : QStringLiteral("Fresh1");
        EXPECT_EQ(db::Err::NotValidPassword, openError(path, other));
        // Compared with the dump of the pristine file, not with the one taken after opening:
        // closing has to take the mark of use off again.
        EXPECT_EQ(rows, DumpQdf(*db::Database::Open(path, keyFor(inForce), &QdfSchema())));
        return writes;
    };
    // A first round without a fault, which gives the number of writes; it decides where the faults
    // are placed below.
    const int writes = change(0);
    // The fault points are fractions of this number, so it has to be large enough for them to
    // differ. With 12 writes they would be 1, 4, 6, 8, 11 and 12: the first, the last two, and
    // three in between.
    ASSERT_GT(writes, 10);
    for (const int k : {1, writes / 3, writes / 2, 2 * writes / 3, writes - 1, writes}) {
        SCOPED_TRACE(k);
        change(k);
    }
}

// The closed database and the null pointer each give one message and no dialog. The closed one can
// still name its file; for null the line of the name is missing, so the heading is followed
// directly by the empty line.
TEST_F(PasswordTest, aClosedDatabaseIsReportedWithoutDialogs)
{
    const QString path = makeClosedFile();
    std::shared_ptr<db::Database> database = open(path, QString());
    ASSERT_TRUE(database);
    database->Close();
    MessageBoxScript script;
    ModalDriver driver;   // no steps: any dialog would be counted
    qdf.NewPasswordForQdf(database.get());
    qdf.NewPasswordForQdf(nullptr);
    EXPECT_EQ(0, driver.dialogsLeftOpen());
    ASSERT_EQ(2, script.asked().size());
    EXPECT_TRUE(script.asked().first().text.startsWith(QStringLiteral("Cannot set the password of the file:\r\nhome.cwl\r\n")));
    EXPECT_TRUE(script.lastText().startsWith(QStringLiteral("Cannot set the password of the file:\r\n\r\n")));
}

TEST_F(PasswordTest, currentPasswordOnlyForTheAccessKey)
{
    const QString path = makeClosedFile(QStringLiteral("home.cwl"), QStringLiteral("secret"));
    // The pointer returned is dropped at the end of this statement, yet the password can still be
    // asked for below: it is held by qdf and not by the caller's pointer.
    ASSERT_TRUE(open(path, QStringLiteral("secret")));
    EXPECT_EQ("secret", qdf.CurrPassword(accessKey()).toStdString());
    // Builds a key that differs from the right one in letter case alone: upper case if the key is
    // all lower case, lower case otherwise. It gets the empty text, as a missing key does, and no
    // error.
    EXPECT_EQ("", qdf.CurrPassword(accessKey().toLower() == accessKey() ? accessKey().toUpper()
                                                                         : accessKey().toLower())
                      .toStdString());
    EXPECT_EQ("", qdf.CurrPassword(QString()).toStdString());
}

// The Password dialog as OpenQdf shows it: before the file is open.
TEST_F(PasswordTest, passwordDialogTriesThePasswordOnTheClosedFile)
{
    const QString path = makeClosedFile(QStringLiteral("home.cwl"), QStringLiteral("secret"));
    // The dialog is shown by name below, without a call of OpenQdf before it, so it has to be
    // registered here.
    frmPassword::ensureRegistered();
    MessageBoxScript script;
    ModalDriver driver;
    driver.then<frmPassword>([](frmPassword &p) {
        EXPECT_EQ("Password", p.windowTitle().toStdString());
        EXPECT_EQ("home.cwl", p.lblFileTitle->text().toStdString());
        EXPECT_EQ(128, TextLimit::of(p.txtPassword));
        // One character more than the box takes: of the 129 inserted, 128 stay and the last is
        // dropped.
        p.txtPassword->insert(QString(129, QLatin1Char('x')));
        EXPECT_EQ(QString(128, QLatin1Char('x')), p.txtPassword->text());
        typeAndConfirm(p, QStringLiteral("wrong"));
        // The right password with a blank after it. It is accepted, and the result below holds it
        // without the blank.
        typeAndConfirm(p, QStringLiteral("secret "));
    });
    // The path is the only input. With no open database to ask, the dialog has to try the password
    // on the file itself.
    const DialogResult result = ModalDialogs::show(frmPassword::kDialogName, {{"FileName", path}});

    EXPECT_EQ(0, driver.stepsLeft());
    EXPECT_EQ(0, driver.dialogsLeftOpen());
    EXPECT_EQ((std::vector<std::string>{box(Msg::Exclamation, kWrongPassword)}), boxes(script));
    EXPECT_FALSE(result.value("Cancel").toBool());
    EXPECT_EQ("secret", result.value("Password").toString().toStdString());
    EXPECT_EQ(0, openError(path, QStringLiteral("secret")));   // the trial did not keep the file open

    // Esc, or Cancel: nothing accepted.
    driver.then<frmPassword>([](frmPassword &p) {
        // The right password is in the box but was not confirmed with OK, so the result must come
        // back as cancelled and with an empty password.
        p.txtPassword->setText(QStringLiteral("secret"));
        p.reject();
    });
    const DialogResult cancelled = ModalDialogs::show(frmPassword::kDialogName, {{"FileName", path}});
    EXPECT_TRUE(cancelled.value("Cancel").toBool());
    EXPECT_EQ("", cancelled.value("Password").toString().toStdString());
}

// A passphrase of forty characters, with blanks inside and letters of other scripts, typed into
// File > Password with blanks around it: the book opens with it through the open's prompt, and
// not with one character wrong. A book whose password has eight characters opens as before.
TEST_F(PasswordTest, aLongPassphraseKeysTheBookAndOneWrongCharacterDoesNot)
{
    const QString passphrase = QString::fromUtf8("Mein Haus in \xE5\x8C\x97\xE4\xBA\xAC: \xCE\xA9\xCE\xBC\xCE\xAD"
                                                 "\xCE\xB3\xCE\xB1, \xD0\xB5\xD1\x89\xD1\x91 \xD1\x80\xD0\xB0"
                                                 "\xD0\xB7! 2024 ok");
    // Guards the text against a slip in its escapes. size() counts UTF-16 units, which here are
    // one for each character, although the text takes more than 40 bytes in UTF-8.
    ASSERT_EQ(40, passphrase.size());
    QString wrong = passphrase;
    // "Mein Haus in " takes the positions 0 to 12, so 14 is the second of the two Han characters.
    // Length and all other characters stay as they are.
    wrong[14] = QChar(0x4E1C);   // one Han character for another
    const QString path = makeClosedFile(QStringLiteral("long.cwl"));
    std::shared_ptr<db::Database> database = open(path, QString());
    ASSERT_TRUE(database);
    const auto type = [](QLineEdit *box, QPushButton *ok, const QString &text) {
        box->clear();
        box->insert(text);   // as typed: through the box's limit
        ok->click();
    };
    MessageBoxScript script;
    {
        ModalDriver driver;
        driver.then<frmNewPassword>([&](frmNewPassword &n) {
            // 43 characters with the blanks, well inside the limit of 128. They are dropped, so
            // the repetition without them agrees.
            type(n.txtNewPassword, n.cmdOK, QStringLiteral("  ") + passphrase + QStringLiteral(" "));
            type(n.txtNewPassword, n.cmdOK, passphrase);
        });
        qdf.NewPasswordForQdf(database.get());
        EXPECT_EQ(0, driver.dialogsLeftOpen());
    }
    EXPECT_EQ(0, script.asked().size());
    EXPECT_EQ(passphrase, qdf.CurrPassword(accessKey()));
    qdf.CloseQdf(database.get());
    // Lets go of the closed database, so that the file is opened entirely anew below.
    database.reset();

    // Opened as the program opens a book: its prompt refuses the wrong passphrase and takes the right one.
    frmPassword::ensureRegistered();
    {
        ModalDriver driver;
        driver.then<frmPassword>([&](frmPassword &p) {
            // Both are tried in one showing of the prompt: the wrong one brings the message and
            // leaves the dialog open for the right one.
            type(p.txtPassword, p.cmdOK, wrong);
            type(p.txtPassword, p.cmdOK, passphrase);
        });
        std::shared_ptr<db::Database> reopened = qdf.OpenQdf(path, accessKey());
        EXPECT_EQ(0, driver.dialogsLeftOpen());
        ASSERT_TRUE(reopened);
        EXPECT_EQ(passphrase, qdf.CurrPassword(accessKey()));
        qdf.CloseQdf(reopened.get());
    }
    EXPECT_EQ((std::vector<std::string>{box(Msg::Exclamation, kWrongPassword)}), boxes(script));
    EXPECT_EQ(0, openError(path, passphrase));
    EXPECT_EQ(db::Err::NotValidPassword, openError(path, wrong));
    // The first eight characters alone do not open the file, so the key is made from more than
    // those.
    EXPECT_EQ(db::Err::NotValidPassword, openError(path, passphrase.left(8)));

    const QString eight = makeClosedFile(QStringLiteral("eight.cwl"), QStringLiteral("Ab 12345"));
    {
        ModalDriver driver;
        driver.then<frmPassword>([&](frmPassword &p) { type(p.txtPassword, p.cmdOK, QStringLiteral("Ab 12345")); });
        std::shared_ptr<db::Database> opened = qdf.OpenQdf(eight, accessKey());
        ASSERT_TRUE(opened);
        EXPECT_EQ("Ab 12345", qdf.CurrPassword(accessKey()).toStdString());
        qdf.CloseQdf(opened.get());
    }
    // Still the one message from the wrong passphrase: opening the book with eight characters
    // added none.
    EXPECT_EQ(1, script.asked().size());
}

// Earlier password boxes kept the first eight characters of a longer password typed or pasted
// there, so a book may be keyed with those eight. The same text, whole, opens it and says so, both
// at the open and when File > Password asks for the current password (whose new password can then
// be the whole text); a text that does not begin with the eight still fails.
TEST_F(PasswordTest, aBookKeyedWithTheFirstEightOfALongerPasswordOpensWithTheWholeOfIt)
{
    const QString whole = QStringLiteral("Corn7Flakes-and-Milk");   // twenty characters
    ASSERT_EQ(20, whole.size());
    const QString eight = whole.left(8);
    // The two notices differ in their last sentence. At the open the user is sent to the menu;
    // during File > Password the dialog for the new password comes next, so the notice asks for
    // the whole password there.
    const QString atOpen = QStringLiteral("The password of this file is the first eight characters of the one you "
                                          "entered: earlier versions kept only that many.\r\n\r\nTo protect the "
                                          "file with the whole password, choose Password on the File menu.");
    const QString atChange = QStringLiteral("The password of this file is the first eight characters of the one you "
                                            "entered: earlier versions kept only that many.\r\n\r\nTo protect the "
                                            "file with the whole password, enter it as the new password.");
    const auto type = [](QLineEdit *box, QPushButton *ok, const QString &text) {
        box->clear();
        box->insert(text);   // as pasted: through the box's limit
        ok->click();
    };
    frmPassword::ensureRegistered();

    struct Case {
        const char *what;
        QString typed;
        std::vector<std::string> boxes;
        bool opens;
    };
    // The files are keyed with "Corn7Fla". Typed whole, "Corn7Flakes-and-Milk" fails at first, but
    // its first eight characters fit, so the file opens with the notice. "Corn8Flakes-and-Milk"
    // gives "Corn8Fla", which does not fit either and gets the usual message.
    const Case cases[] = {
        {"the whole longer password", whole, {box(Msg::Information, atOpen)}, true},
        {"the first eight", eight, {}, true},
        {"a longer password with another start", QStringLiteral("Corn8Flakes-and-Milk"),
         {box(Msg::Exclamation, kWrongPassword)}, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = makeClosedFile(QStringLiteral("cut%1.cwl").arg(++n), eight);
        MessageBoxScript script;
        ModalDriver driver;
        driver.then<frmPassword>([&](frmPassword &p) {
            type(p.txtPassword, p.cmdOK, c.typed);
            // A refused password leaves the dialog open. It is cancelled here so that OpenQdf can
            // return, with no database, in the case that must not open.
            if (p.isVisible())
                p.cmdCancel->click();
        });
        std::shared_ptr<db::Database> opened = qdf.OpenQdf(path, accessKey());
        EXPECT_EQ(0, driver.dialogsLeftOpen());
        EXPECT_EQ(c.boxes, boxes(script));
        EXPECT_EQ(c.opens, opened != nullptr);
        if (opened) {
            // What is kept is the password that opens the file, the eight characters, and not the
            // longer text that was typed.
            EXPECT_EQ(eight, qdf.CurrPassword(accessKey()));
            qdf.CloseQdf(opened.get());
        }
    }

    // File > Password: the whole text is taken for the current password, and the new one is the whole.
    const QString path = makeClosedFile(QStringLiteral("change.cwl"), eight);
    // Opened with the eight characters themselves, so the notice is not due yet and the script
    // below starts with the change.
    std::shared_ptr<db::Database> database = open(path, eight);
    ASSERT_TRUE(database);
    MessageBoxScript script;
    ModalDriver driver;
    driver.then<frmPassword>([&](frmPassword &p) { type(p.txtPassword, p.cmdOK, whole); });
    driver.then<frmNewPassword>([&](frmNewPassword &p) {
        type(p.txtNewPassword, p.cmdOK, whole);
        type(p.txtNewPassword, p.cmdOK, whole);
    });
    qdf.NewPasswordForQdf(database.get());
    EXPECT_EQ(0, driver.dialogsLeftOpen());
    // One notice, for the current password. The new one is entered twice in full and needs none.
    EXPECT_EQ((std::vector<std::string>{box(Msg::Information, atChange)}), boxes(script));
    EXPECT_EQ(whole, qdf.CurrPassword(accessKey()));
    qdf.CloseQdf(database.get());
    EXPECT_EQ(0, openError(path, whole));
    // After the change the eight characters no longer open the file: the whole text has really
    // become its password.
    EXPECT_EQ(db::Err::NotValidPassword, openError(path, eight));
}

// A former cut whose eighth character was a blank lost it too, as every password loses the blanks
// around it: the book keyed "Corn7Fl" opens when "Corn7Fl and Milk" is pasted.
TEST_F(PasswordTest, aFormerCutThatEndedInABlankOpensWithTheWholePassword)
{
    const QString key = QStringLiteral("Corn7Fl");
    const QString pasted = QStringLiteral("Corn7Fl and Milk");
    // Shows that the cut falls just behind the seven letters, on the blank. Trying these eight
    // characters as they stand would not fit the key "Corn7Fl"; the blank at the end has to be
    // dropped first.
    ASSERT_EQ(QStringLiteral("Corn7Fl "), pasted.left(8));
    frmPassword::ensureRegistered();
    const QString path = makeClosedFile(QStringLiteral("blank.cwl"), key);
    MessageBoxScript script;
    ModalDriver driver;
    driver.then<frmPassword>([&](frmPassword &p) {
        p.txtPassword->clear();
        p.txtPassword->insert(pasted);
        p.cmdOK->click();
        // Closes the dialog if the password was refused, so that the test fails at its checks
        // instead of waiting for an answer.
        if (p.isVisible())
            p.cmdCancel->click();
    });
    std::shared_ptr<db::Database> opened = qdf.OpenQdf(path, accessKey());
    EXPECT_EQ(0, driver.dialogsLeftOpen());
    ASSERT_TRUE(opened);
    EXPECT_EQ(1, script.asked().size());
    // The key of seven characters is what the program holds, neither the pasted text nor the cut
    // with its blank.
    EXPECT_EQ(key, qdf.CurrPassword(accessKey()));
    qdf.CloseQdf(opened.get());
}

TEST_F(PasswordTest, passwordDialogShortensALongFileName)
{
    // Every character 100 twips wide: the label holds 29 of them.
    TextMeasurer::setForTests([](const QString &text, const QFont &) { return 100.0 * text.size(); });
    const QString name = QStringLiteral("a-rather-long-family-file-name-2024.cwl");
    const QString path = makeClosedFile(name, QStringLiteral("pw"));
    frmPassword::ensureRegistered();
    QString shown;
    ModalDriver driver;
    driver.then<frmPassword>([&](frmPassword &p) {
        shown = p.lblFileTitle->text();
        p.cmdCancel->click();
    });
    ModalDialogs::show(frmPassword::kDialogName, {{"FileName", path}});
    // The measurer set above is shared by the whole program, so it is put back before the check
    // and before any other test runs.
    TextMeasurer::reset();
    // The name has 39 characters and 29 fit. Three of those go to the dots, which leaves the first
    // 26: "a-rather-long-family-file-...".
    EXPECT_EQ(name.left(26) + QStringLiteral("..."), shown);
}

TEST_F(PasswordTest, fieldCaptionsShowWholeBesideTheirBoxes)
{
    const QFont before = QApplication::font();
    // 0 keeps the application's font as it is; the other two sizes show whether the captions still
    // fit when the font changes.
    for (const int points : {0, 9, 14}) {
        SCOPED_TRACE(points);
        if (points > 0) {
            QFont font = before;
            font.setPointSize(points);
            QApplication::setFont(font);
        }
        // Created after the font is set, so that both dialogs lay themselves out with it. They are
        // not shown; their geometry is read as it stands after construction.
        frmNewPassword newPassword;
        frmPassword password;
        struct Caption {
            QLabel *label;
            QLineEdit *box;
            const char *text;
            int boxRightTwips;   // where the box ends in either dialog's layout
        };
        // Index 1 is the caption beside the box. Index 0 is the line that tells which of the two
        // entries is wanted, and its text changes while the dialog is worked.
        const Caption captions[] = {{newPassword.lblNewPassword[1], newPassword.txtNewPassword, "&New password:", 3015},
                                    {password.lblPassword[1], password.txtPassword, "&Password:", 2835}};
        for (const Caption &c : captions) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(c.text, c.label->text().toStdString());
            const QRect label = c.label->geometry();
            const QRect box = c.box->geometry();
            // The size hint is what the label needs for its whole text, so a narrower label would
            // cut the caption off.
            EXPECT_GE(label.width(), c.label->sizeHint().width());
            EXPECT_GE(label.height(), c.label->fontMetrics().height());
            // QRect::right() is the last column inside the label, so being less than the box's
            // left edge means that the two share no pixel.
            EXPECT_LT(label.right(), box.left());
            // The box may give up room on its left to a wider caption, but its right end stays
            // where the layout puts it. left() + width() is used because right() would be one
            // pixel short.
            EXPECT_EQ(Twips::toPixelsX(c.boxRightTwips), box.left() + box.width());
            if (points <= 9) {   // a large font leaves the box less room than eight characters
                EXPECT_GT(box.width(), c.box->fontMetrics().horizontalAdvance(QStringLiteral("********")));
            }
        }
    }
    // The font belongs to the whole application, so the former one is restored for the tests that
    // follow.
    QApplication::setFont(before);
}

}  // namespace
