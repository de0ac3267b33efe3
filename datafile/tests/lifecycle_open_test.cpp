// Opening, closing and repairing a data file: which files open, what the user is told or asked
// about the others, and what each leaves on disk.
#include "lifecycle_test_support.h"

#include "frmmessage.h"
#include "frmpassword.h"
#include "qdfbuiltinchartreports.h"
#include "qdferrors.h"
#include "qdfversion.h"
#include "db/diskfull.h"
#include "ui/scopedseam.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cctype>
#include <optional>
#include <string>

#include <sqlcipher/sqlite3.h>

namespace {

using namespace lifecycletest;

// Builds the exact text the repair question must show. The callers pass the bare file name as the
// title, and the \r\n breaks count too, because expectBoxes compares the whole string. A change of
// wording in the engine has to be repeated here.
QString m1(const QString &title)
{
    return QStringLiteral("The file:\r\n%1\r\nwas not closed normally last time, perhaps because of a sudden power "
                          "cut or an error in some program.\r\nIt needs to be repaired before you can go on working "
                          "with it.\r\n\r\nRepair it now?")
        .arg(title);
}

QString m2(const QString &title)
{
    return QStringLiteral("Cannot find the file:\r\n%1\r\n\r\nThe file may have been moved to another folder or "
                          "deleted. Please look for it in other folders, or restore it from a backup.")
        .arg(title);
}

QString m3(const QString &title, const QString &version = QStringLiteral("0.0"))
{
    return QStringLiteral("The file:\r\n%1\r\nis damaged or is not compatible with Coinwell %2.\r\n\r\nPlease "
                          "make sure that the path, the file name and the file extension are right. If there is a "
                          "backup file, you can use it to restore the file.")
        .arg(title, version);
}

const QString kM4 = QStringLiteral("Cannot open the file because of an internal error of the program. Please "
                                   "contact us.");

// Adds to the lifecycle fixture what the table of cases needs. The lambdas in that table are not
// members of the fixture, so the helpers they call have to be public.
class OpenQdfTest : public LifecycleTest {
public:
    // Open to the table of cases below, which makes its files through them.
    using LifecycleTest::makeClosedFile;
    using LifecycleTest::pathOf;

    // Replaces whatever the path held. The QFile closes when it goes out of scope, so the bytes
    // are on disk when this returns. A failed ASSERT leaves this helper alone: the calling test
    // runs on with the failure recorded.
    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A closed file whose CommonInfo row was changed by the statement.
    QString fileWith(const QString &update, const QString &password = QString())
    {
        // The same password makes the file and opens it again for the change, as the key has to
        // match. The file name is fixed, so a second call in one test means the same path.
        const QString path = makeClosedFile(QStringLiteral("home.cwl"), password);
        alterClosedFile(path, password, {update});
        return path;
    }

    // Reads the mark from a file that nobody holds open. True means the last user left through
    // CloseQdf; False means the file is in use, or was left without it. A protected file needs its
    // password here, or the row cannot be read.
    static Variant closeOK(const QString &path, const QString &password = QString())
    {
        return scalarOfClosedFile(path, password, "SELECT CloseOK FROM CommonInfo");
    }

    // Outlives the prepare step that fills it, so the file is still open when the case tries to
    // open it a second time.
    std::shared_ptr<db::Database> held;   // keeps a file open for the case that needs it
};

// A box expected exactly, or by its start when the text ends in "*".
void expectBoxes(const std::vector<std::string> &expected, const std::vector<std::string> &actual)
{
    // Leaves the helper when the counts differ, which keeps the loop below from indexing past the
    // end of the shorter list.
    ASSERT_EQ(expected.size(), actual.size()) << ::testing::PrintToString(actual);
    for (size_t i = 0; i < expected.size(); ++i) {
        const std::string &want = expected[i];
        // For "Cannot repair*" the star is dropped and the first 13 characters of both texts are
        // compared. An actual text shorter than that simply compares unequal, since substr from
        // position 0 accepts a length beyond the end.
        if (!want.empty() && want.back() == '*')
            EXPECT_EQ(want.substr(0, want.size() - 1), actual[i].substr(0, want.size() - 1));
        else
            EXPECT_EQ(want, actual[i]);
    }
}

// One kind of file to open: how it is made, what the user answers, and what must follow.
struct OpenCase {
    // Also the source of the test's name through openCaseName, so two cases must still differ once
    // spaces and punctuation are gone.
    const char *what;
    std::function<QString(OpenQdfTest &)> prepare;                    // gives the path
    std::vector<Msg::Answer> answers;                                 // to the boxes asked, in order
    // With nullopt a dialog that comes up all the same is answered with Cancel, so the test goes
    // on and fails on the count of dialogs instead of waiting for input.
    std::optional<QVariantMap> passwordDialog;                        // its answer; nullopt: it must not be shown
    std::function<std::vector<std::string>(const QString &title)> boxes;
    bool opens;
    // Runs for refused files as well, where it shows that the refusal left the file as it was.
    std::function<void(OpenQdfTest &, const QString &path)> onDisk;   // after the result is closed
    qint32 order = qdfFTVOTByDate;
    // Compared with CurrPassword after a successful open, and not used to make the file. A case
    // that does not open expects an empty CurrPassword, so the cancelled dialog leaves this out
    // although its file is protected.
    QString password = QString();                                     // the file's user password
    // Handed to OpenQdf. A right one opens the file without the dialog; a wrong one, such as
    // "guess" for a file made with "secret", is not an error but leads to the dialog.
    std::optional<QString> knownPassword = std::nullopt;              // what the caller already knows
};

// Builds the cases as data, so a new kind of file needs one more entry and no new test body. The
// lambdas copy what they capture, because they run long after this function has returned and its
// locals are gone.
std::vector<OpenCase> openCases()
{
    const QVariantMap typedSecret{{"Password", "secret"}, {"Cancel", false}};
    const QVariantMap cancelled{{"Password", ""}, {"Cancel", true}};
    const auto none = [](const QString &) { return std::vector<std::string>{}; };
    const auto onlyM3 = [](const QString &title) { return std::vector<std::string>{box(Msg::Information, m3(title))}; };
    // Gives a check that holds its own copy of the expected bytes. It suits files that are no
    // database of ours, where a refusal must not write a single byte.
    const auto keptBytes = [](const QByteArray &bytes) {
        return [bytes](OpenQdfTest &, const QString &path) { EXPECT_EQ(bytes, fileBytes(path)); };
    };
    // For refused files without a password: the mark is still True, so the refusal came before the
    // file was marked as in use.
    const auto stillClosedNormally = [](OpenQdfTest &, const QString &path) { EXPECT_TRUE(OpenQdfTest::closeOK(path).toBool()); };
    // Fits a file that was opened and one whose repair was declined or failed. In the last two the
    // mark stays False, so the next open will ask about the repair again.
    const auto markedInUse = [](OpenQdfTest &, const QString &path) { EXPECT_FALSE(OpenQdfTest::closeOK(path).toBool()); };
    const QString newerMajor = QStringLiteral("UPDATE CommonInfo SET Major=%1").arg(kQdfVersionMajor + 1);
    const QString newerMinor = QStringLiteral("UPDATE CommonInfo SET Minor=%1").arg(kQdfVersionMinor + 1);
    // A file with a lower major is expected to open even when its minor is as high as 99, so the
    // minor must not be judged apart from the major.
    const QString older = QStringLiteral("UPDATE CommonInfo SET Major=%1, Minor=99").arg(kQdfVersionMajor - 1);

    return {
        {"missing file", [=](OpenQdfTest &t) { return t.pathOf(QStringLiteral("gone.cwl")); }, {}, std::nullopt,
         [](const QString &title) { return std::vector<std::string>{box(Msg::Information, m2(title))}; }, false,
         [](OpenQdfTest &, const QString &path) { EXPECT_FALSE(QFile::exists(path)); }},
        {"empty file",
         [=](OpenQdfTest &t) {
             // Zero bytes is a case of its own: SQLite takes an empty file for a new, empty
             // database, and a careless open could write a schema into it. The check afterwards
             // expects the file to be empty still.
             t.writeFile(t.pathOf(QStringLiteral("empty.cwl")), {});
             return t.pathOf(QStringLiteral("empty.cwl"));
         },
         {}, std::nullopt, onlyM3, false, keptBytes({})},
        {"text file",
         [=](OpenQdfTest &t) {
             t.writeFile(t.pathOf(QStringLiteral("notes.cwl")), "shopping list");
             return t.pathOf(QStringLiteral("notes.cwl"));
         },
         {}, std::nullopt, onlyM3, false, keptBytes("shopping list")},
        {"another program's database",
         [=](OpenQdfTest &t) {
             const QString path = t.pathOf(QStringLiteral("other.cwl"));
             sqlite3 *plain = nullptr;
             // Opened without a key, so the file begins with the readable header of plain SQLite.
             // The check after the refusal looks for that header, which would be gone had the file
             // been rewritten in encrypted form.
             sqlite3_open(QFile::encodeName(path).constData(), &plain);
             // SQLite writes the header with the first change, so without a table the file would
             // stay empty and repeat the case of the empty file.
             sqlite3_exec(plain, "CREATE TABLE t(x); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr);
             sqlite3_close(plain);
             return path;
         },
         {}, std::nullopt, onlyM3, false,
         [](OpenQdfTest &, const QString &path) { EXPECT_TRUE(fileBytes(path).startsWith("SQLite format 3")); }},
        {"our file", [=](OpenQdfTest &t) { return t.makeClosedFile(); }, {}, std::nullopt, none, true, markedInUse},
        {"our file with a password", [=](OpenQdfTest &t) { return t.makeClosedFile(QStringLiteral("home.cwl"), QStringLiteral("secret")); },
         {}, typedSecret, none, true,
         [](OpenQdfTest &, const QString &path) { EXPECT_FALSE(OpenQdfTest::closeOK(path, QStringLiteral("secret")).toBool()); },
         qdfFTVOTByDate, QStringLiteral("secret")},
        // A copy of the open book is opened with the password the program already has.
        {"our file with a password the caller knows",
         [=](OpenQdfTest &t) { return t.makeClosedFile(QStringLiteral("home.cwl"), QStringLiteral("secret")); }, {},
         std::nullopt, none, true,
         [](OpenQdfTest &, const QString &path) { EXPECT_FALSE(OpenQdfTest::closeOK(path, QStringLiteral("secret")).toBool()); },
         qdfFTVOTByDate, QStringLiteral("secret"), QStringLiteral("secret")},
        {"a known password that is not the file's",
         [=](OpenQdfTest &t) { return t.makeClosedFile(QStringLiteral("home.cwl"), QStringLiteral("secret")); }, {},
         typedSecret, none, true,
         [](OpenQdfTest &, const QString &path) { EXPECT_FALSE(OpenQdfTest::closeOK(path, QStringLiteral("secret")).toBool()); },
         qdfFTVOTByDate, QStringLiteral("secret"), QStringLiteral("guess")},
        {"password dialog cancelled",
         [=](OpenQdfTest &t) { return t.makeClosedFile(QStringLiteral("home.cwl"), QStringLiteral("secret")); }, {}, cancelled, none,
         false, [](OpenQdfTest &, const QString &path) { EXPECT_TRUE(OpenQdfTest::closeOK(path, QStringLiteral("secret")).toBool()); }},
        {"not closed normally, repair declined", [=](OpenQdfTest &t) { return t.fileWith("UPDATE CommonInfo SET CloseOK=False"); },
         {Msg::No}, std::nullopt,
         [](const QString &title) { return std::vector<std::string>{box(Msg::Question, m1(title), Msg::YesNo)}; },
         false, markedInUse},
        {"not closed normally, repaired", [=](OpenQdfTest &t) { return t.fileWith("UPDATE CommonInfo SET CloseOK=False"); },
         {Msg::Yes}, std::nullopt,
         [](const QString &title) { return std::vector<std::string>{box(Msg::Question, m1(title), Msg::YesNo)}; },
         true, markedInUse},
        {"not closed normally, damaged beyond repair",
         [=](OpenQdfTest &t) {
             const QString path = t.fileWith("UPDATE CommonInfo SET CloseOK=False");
             // Opened below the engine, with the key of an empty password, since OpenQdf would
             // itself react to the mark that was just set to False.
             std::shared_ptr<db::Database> damaged = db::Database::Open(path, keyFor(QString()), &QdfSchema());
             // SQLite enforces foreign keys for each connection separately, so switching them off
             // here lets this one insert a subcategory whose category 999 has no row. The setting
             // is not stored in the file; the orphan row is, and the repair then meets a row it
             // cannot carry over.
             sqlite3_exec(damaged->handle(),
                          "PRAGMA foreign_keys=OFF; INSERT INTO SubCategory (SubCategoryNumber, CategoryNumber, "
                          "SubCategoryName) VALUES (1, 999, 'Orphan');",
                          nullptr, nullptr, nullptr);
             return path;
         },
         {Msg::Yes}, std::nullopt,
         [](const QString &title) {
             // Two boxes in this order: the question, answered with Yes, and then the failure. The
             // second is matched by its start, because the reasons that follow come from the
             // database layer and are not fixed by this test.
             return std::vector<std::string>{
                 box(Msg::Question, m1(title), Msg::YesNo),
                 box(Msg::Critical,
                     QStringLiteral("Cannot repair the file:\r\n%1\r\n\r\nThe possible reasons are:\r\n").arg(title))
                     + "*"};
         },
         false, markedInUse},
        {"made by a newer major version", [=](OpenQdfTest &t) { return t.fileWith(newerMajor); }, {}, std::nullopt, onlyM3, false,
         stillClosedNormally},
        {"made by a newer minor version", [=](OpenQdfTest &t) { return t.fileWith(newerMinor); }, {}, std::nullopt, onlyM3, false,
         stillClosedNormally},
        {"made by an older version", [=](OpenQdfTest &t) { return t.fileWith(older); }, {}, std::nullopt, none, true, markedInUse},
        // The first builds of this engine wrote version 1.0 into every new file.
        {"made by engine 1.0", [=](OpenQdfTest &t) { return t.fileWith(QStringLiteral("UPDATE CommonInfo SET Major=1, Minor=0")); }, {},
         std::nullopt, none, true, markedInUse},
        {"signature in other letter case", [=](OpenQdfTest &t) { return t.fileWith("UPDATE CommonInfo SET Flag='coinwell file'"); }, {},
         std::nullopt, onlyM3, false, stillClosedNormally},
        {"another language", [=](OpenQdfTest &t) { return t.fileWith("UPDATE CommonInfo SET Language=0"); }, {}, std::nullopt, onlyM3,
         false, stillClosedNormally},
        {"creation not completed", [=](OpenQdfTest &t) { return t.fileWith("UPDATE CommonInfo SET CreateOK=False"); }, {},
         std::nullopt, onlyM3, false, stillClosedNormally},
        {"no CommonInfo table", [=](OpenQdfTest &t) { return t.fileWith("DROP TABLE CommonInfo"); }, {}, std::nullopt, onlyM3, false,
         [](OpenQdfTest &, const QString &path) {
             // The refusal must not put the missing table back, so the count in the schema is
             // still 0.
             EXPECT_EQ(0, scalarOfClosedFile(path, QString(),
                                             "SELECT COUNT(*) FROM sqlite_master WHERE name='CommonInfo'")
                              .toLong());
         }},
        {"already open",
         [=](OpenQdfTest &t) {
             const QString path = t.makeClosedFile();
             // This engine is gone when the lambda returns, but the database it opened lives on in
             // the fixture's held pointer and keeps the file occupied.
             clsQdf other;
             t.held = other.OpenQdf(path, accessKey());
             return path;
         },
         {}, std::nullopt,
         [](const QString &title) {
             return std::vector<std::string>{
                 box(Msg::Information,
                     QStringLiteral("Cannot open the file:\r\n%1\r\n\r\nThe possible reasons are:\r\nCould not use")
                         .arg(title))
                 + "*"};
         },
         false,
         [](OpenQdfTest &t, const QString &path) {
             // The holder has to let go before the file can be read as a closed one. Close on the
             // database itself does not set the mark as CloseQdf does, which is why False is
             // expected next.
             t.held->Close();
             EXPECT_FALSE(OpenQdfTest::closeOK(path).toBool());   // as the holder left it
         }},
        {"no balance order", [=](OpenQdfTest &t) { return t.makeClosedFile(); }, {}, std::nullopt,
         [](const QString &) { return std::vector<std::string>{box(Msg::Critical, kM4)}; }, false,
         stillClosedNormally, qdfFTVOTNone},
        {"balance order out of range", [=](OpenQdfTest &t) { return t.makeClosedFile(); }, {}, std::nullopt,
         [](const QString &) { return std::vector<std::string>{box(Msg::Critical, kM4)}; }, false,
         stillClosedNormally, 3},
    };
}

// Each case makes its own file, so ctest runs them side by side.
class OpenCaseTest : public OpenQdfTest, public ::testing::WithParamInterface<OpenCase> {};

// Runs one case from start to end: make the file, put scripted answers in place of the user, open
// it, and compare the boxes, the dialogs, the password kept and the state on disk. The checks are
// mostly EXPECTs, so one run shows everything that went wrong with a case.
TEST_P(OpenCaseTest, opensTheFileOrTellsWhyNot)
{
    const OpenCase &c = GetParam();
    const QString path = c.prepare(*this);
    int dialogsShown = 0;
    QVariantMap dialogInputs;
    // Stands in for the real password dialog while this object lives. It counts the calls and
    // keeps the inputs, so the test can check both whether the user was asked and what the dialog
    // was given.
    ScopedDialog password(QStringLiteral("frmPassword"), [&](const QVariantMap &inputs, QWidget *) {
        ++dialogsShown;
        dialogInputs = inputs;
        return c.passwordDialog.value_or(QVariantMap{{"Cancel", true}});
    });
    MessageBoxScript script;
    for (Msg::Answer answer : c.answers)
        script.answer(answer);

    // A fresh engine that has been told no application version, which is what makes the messages
    // say 0.0.
    clsQdf engine;
    std::shared_ptr<db::Database> opened = engine.OpenQdf(path, accessKey(), c.order, c.knownPassword);

    EXPECT_EQ(c.opens, opened != nullptr);
    // Messages name the file without its folder, so the expected texts are built from the file
    // name and not from the path.
    expectBoxes(c.boxes(QFileInfo(path).fileName()), boxes(script));
    EXPECT_EQ(c.passwordDialog ? 1 : 0, dialogsShown);
    if (c.passwordDialog) {
        // Unlike the messages, the dialog gets the full path. It must get no QdfDb entry either,
        // since there is no open database to hand over at this point.
        EXPECT_EQ(path, dialogInputs.value("FileName").toString());
        EXPECT_FALSE(dialogInputs.contains("QdfDb"));
    }
    // A password is kept once the file is open. For the known password "guess" that means
    // "secret", the one typed later; after a refusal nothing is kept.
    EXPECT_EQ(c.opens ? c.password.toStdString() : "", engine.CurrPassword(accessKey()).toStdString());
    if (opened) {
        // Whatever the age of the file, it must hold one row for each built-in definition once it
        // is open.
        EXPECT_EQ(long(QdfBuiltInChartReports().size()),
                  scalar(*opened, "SELECT COUNT(*) FROM ChartReportSubType").toLong());
        // Closed directly and not through CloseQdf, so the mark stays False on disk. That is what
        // markedInUse looks for; CloseQdf would set it to True and hide whether OpenQdf had
        // cleared it.
        opened->Close();
    }
    // Has to come after the close, because the checks open the file again or read its bytes.
    c.onDisk(*this, path);
    QFile::remove(path);
    held.reset();
}

// Turns the description into a name GoogleTest accepts, which allows no spaces or punctuation.
// Such characters are dropped and the next letter is raised: "another program's database" becomes
// anotherProgramSDatabase, and "made by engine 1.0" becomes madeByEngine10.
std::string openCaseName(const ::testing::TestParamInfo<OpenCase> &info)
{
    std::string name;
    bool upper = false;
    for (const char *p = info.param.what; *p; ++p) {
        // The cast is needed because isalnum and toupper are undefined for negative values, which
        // a plain char can have.
        if (std::isalnum(static_cast<unsigned char>(*p))) {
            name += upper ? char(std::toupper(static_cast<unsigned char>(*p))) : *p;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, OpenCaseTest, ::testing::ValuesIn(openCases()), openCaseName);

// The access key is checked before anything else happens: no dialog, no message, and not one byte
// of the file changed, so not even the in-use mark is written.
TEST_F(OpenQdfTest, wrongAccessKeyTouchesNothingNotEvenForAProtectedFile)
{
    const QString path = makeClosedFile(QStringLiteral("home.cwl"), QStringLiteral("secret"));
    const QByteArray before = fileBytes(path);
    int dialogsShown = 0;
    ScopedDialog password(QStringLiteral("frmPassword"), [&](const QVariantMap &, QWidget *) {
        ++dialogsShown;
        return QVariantMap{{"Password", "secret"}, {"Cancel", false}};
    });
    MessageBoxScript script;
    // Makes a key that differs from the right one in letter case alone: lower case, or upper case
    // if the key is in lower case already. This shows that case counts, and it relies on the key
    // having at least one letter.
    EXPECT_EQ(nullptr, qdf.OpenQdf(path, accessKey().toLower() == accessKey() ? accessKey().toUpper()
                                                                               : accessKey().toLower()));
    EXPECT_EQ(nullptr, qdf.OpenQdf(path, QString()));
    EXPECT_EQ(0, dialogsShown);
    EXPECT_EQ(0, script.asked().size());
    EXPECT_EQ(before, fileBytes(path));
}

// Uses the real frmPassword, where the table of cases replaces it, so the loop between the dialog
// and the engine is tested too.
TEST_F(OpenQdfTest, protectedFileOpensOnceThePasswordDialogAcceptsAPassword)
{
    const QString path = makeClosedFile(QStringLiteral("home.cwl"), QStringLiteral("secret"));
    MessageBoxScript script;
    ModalDriver driver;
    // The driver runs this step inside the modal dialog. The first OK brings a message about the
    // wrong guess and leaves the dialog open, so the second attempt is typed into the same one. If
    // a refused password closed the dialog, the second half would have nothing to act on.
    driver.then<frmPassword>([](frmPassword &dialog) {
        dialog.txtPassword->setText(QStringLiteral("guess"));
        dialog.cmdOK->click();
        dialog.txtPassword->setText(QStringLiteral("secret"));
        dialog.cmdOK->click();
    });
    std::shared_ptr<db::Database> opened = qdf.OpenQdf(path, accessKey());

    ASSERT_TRUE(opened) << ::testing::PrintToString(boxes(script));
    // No step left means the dialog did appear, and none left open means the right password closed
    // it.
    EXPECT_EQ(0, driver.stepsLeft());
    EXPECT_EQ(0, driver.dialogsLeftOpen());
    ASSERT_EQ(1, script.asked().size());   // about the wrong guess
    EXPECT_EQ(Msg::Exclamation, script.asked().first().icon);
    EXPECT_EQ("secret", qdf.CurrPassword(accessKey()).toStdString());
}

// Checks how the two version numbers become text. The minor reads like hundredths: 5 gives 3.05,
// 25 gives 3.25, and 20 loses its last zero and gives 3.2. A minor of 0 gives 3.0, and 100 is
// written in full as 3.100.
TEST_F(OpenQdfTest, incompatibleFileMessageQuotesTheApplicationVersion)
{
    // Too new for the engine, so it is refused in each round and stays unchanged, and one file
    // serves the whole loop.
    const QString path = fileWith(QStringLiteral("UPDATE CommonInfo SET Major=%1").arg(kQdfVersionMajor + 1));
    const struct {
        qint32 major;
        qint32 minor;
        const char *version;
    } cases[] = {
        {3, 20, "3.2"}, {3, 0, "3.0"}, {3, 5, "3.05"}, {3, 10, "3.1"}, {3, 25, "3.25"}, {3, 100, "3.100"}, {12, 7, "12.07"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        // A new script for each round, so lastText cannot be the message of the round before.
        MessageBoxScript script;
        qdf.SetLumoAppVersionNo(c.major, c.minor);
        EXPECT_EQ(nullptr, qdf.OpenQdf(path, accessKey()));
        EXPECT_EQ(m3(QStringLiteral("home.cwl"), QString::fromLatin1(c.version)).toStdString(),
                  script.lastText().toStdString());
    }
}

// Follows the mark through a whole cycle: False while the file is open, True after CloseQdf, and
// no question at the next open. One script covers both opens, so its final count of 0 speaks for
// the two of them.
TEST_F(OpenQdfTest, closeMarksTheFileClosedNormallySoTheNextOpenAsksNothing)
{
    const QString path = makeClosedFile();
    MessageBoxScript script;
    std::shared_ptr<db::Database> opened = qdf.OpenQdf(path, accessKey());
    ASSERT_TRUE(opened);
    EXPECT_FALSE(scalar(*opened, "SELECT CloseOK FROM CommonInfo").toBool());
    // Takes a plain pointer and leaves ownership here. The object therefore still exists after the
    // close, and a second call with it is valid and finds it closed.
    qdf.CloseQdf(opened.get());
    EXPECT_FALSE(opened->IsOpen());
    EXPECT_TRUE(closeOK(path).toBool());

    qdf.CloseQdf(opened.get());   // already closed: nothing happens
    qdf.CloseQdf(nullptr);

    opened = qdf.OpenQdf(path, accessKey());
    ASSERT_TRUE(opened);
    EXPECT_EQ(0, script.asked().size());
}

// A file made before the search indexes existed gets them, and the trigger that keeps running
// balances free of stale rows, on its first open.
TEST_F(OpenQdfTest, openAddsTheSearchIndexesAFileLacks)
{
    const QString path = makeClosedFile();
    // Names in quotes, ready for the IN list of the query. The trigger is the first entry and the
    // indexes follow, which is why the expected count is the number of indexes plus 1.
    QStringList names = {QStringLiteral("'TransactionRecord_StaleBalanceTrigger'")};
    for (const QdfSearchIndex &index : QdfSearchIndexes())
        names << QStringLiteral("'%1'").arg(QLatin1String(index.name));
    const QString searchObjects =
        QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN (%1)").arg(names.join(QLatin1Char(',')));
    const qint32 expected = static_cast<qint32>(QdfSearchIndexes().size()) + 1;
    // Shows first that a new file has all these objects. Without this check, a misspelt name in
    // the list would go unnoticed until the last comparison.
    EXPECT_EQ(expected, scalarOfClosedFile(path, QString(), searchObjects).toLong());
    QStringList drops = {QStringLiteral("DROP TRIGGER TransactionRecord_StaleBalanceTrigger")};
    for (const QdfSearchIndex &index : QdfSearchIndexes())
        drops << QStringLiteral("DROP INDEX [%1]").arg(QLatin1String(index.name));
    // Brings the file back to its state before the indexes existed. The count of 0 that follows
    // proves the drops worked, so whatever is found after the open was put there by the open.
    alterClosedFile(path, QString(), drops);
    EXPECT_EQ(0, scalarOfClosedFile(path, QString(), searchObjects).toLong());

    MessageBoxScript script;
    std::shared_ptr<db::Database> opened = qdf.OpenQdf(path, accessKey());
    ASSERT_TRUE(opened);
    EXPECT_EQ(expected, scalar(*opened, searchObjects).toLong());
    EXPECT_EQ(0, script.asked().size());
}

// A file made before a kind existed (here one kind added as a later version would add it, and
// the budget kinds taken out) gets their built-in definitions on open, in table order after the
// highest number, with the kind's defaults. A favourite of a kind is no built-in definition of
// it, and the rows the file holds stay as they are.
TEST_F(OpenQdfTest, openAddsTheBuiltInDefinitionsAFileLacks)
{
    const QString path = makeClosedFile();
    // Removes the budget kinds, 58 and 59, and adds a favourite of kind 58 under number 100. That
    // row must not pass for the missing definition, and being the highest number it makes the
    // additions start at 101. The changed title "Outgoings" would show an open that overwrites
    // existing rows.
    alterClosedFile(path, QString(),
                    {"DELETE FROM ChartReportSubType WHERE ChartReportType=7",
                     "INSERT INTO ChartReportSubType (ChartReportSubTypeNumber, ChartReportSubTypeAttr, "
                     "ChartReportType, ChartReportSubTypeName, ChartOrReportType, ChartType, Legend, Title, "
                     "DateRangeType, DateRangeExtInfo) VALUES (100, 58, 4, 'Mine', 1, 255, 0, 'Mine', 255, 1)",
                     "UPDATE ChartReportSubType SET Title='Outgoings' WHERE ChartReportSubTypeAttr=1"});
    // The kind after the table's last, whatever the table holds.
    const qint32 laterKind = qint32(QdfBuiltInChartReports().size()) + 1;
    const QdfBuiltInChartReport added = {static_cast<ChartReportSubTypeAttrConstants>(laterKind), qdfCRTSpendingHabits,
                                         "Where the Cash Piles Up", qdfCORTChart, qdfCHTBar, true, qdfDRTLast3Months,
                                         kQdfAnyDateRange, false, "Cash Piles", "A later kind."};
    // Makes the engine see one more built-in kind until the test ends, so the second open sees it
    // as well and must find it already present.
    ScopedSeam<QdfAddedBuiltInChartReports> later({added});
    // Puts the chosen rows into one string, in order of their number and parted by slashes, so a
    // single comparison covers them. The inner ifnull matters: in SQLite a NULL joined with ||
    // makes the whole result NULL, and group_concat would then skip that row silently. The outer
    // one gives an empty string when no row matches.
    const QString table = QStringLiteral(
        "SELECT ifnull(group_concat(ChartReportSubTypeNumber || ' ' || ChartReportSubTypeAttr || ' ' "
        "|| ChartReportType || ' ' || ChartReportSubTypeName || ' ' || ChartOrReportType || ' ' || ChartType || ' ' || Legend || ' ' "
        "|| Title || ' ' || DateRangeType || ' ' || DateRangeExtInfo || ' ' || ifnull(Comment, 'Null'), ' / '), '') "
        "FROM (SELECT * FROM ChartReportSubType WHERE %1 ORDER BY ChartReportSubTypeNumber)");
    // The rows up to 100 as they were before the open. This is a local string and hides the
    // fixture's member of the same name.
    const QString held = scalarOfClosedFile(path, QString(), table.arg("ChartReportSubTypeNumber<=100")).toString();

    MessageBoxScript script;
    std::shared_ptr<db::Database> opened = qdf.OpenQdf(path, accessKey());
    ASSERT_TRUE(opened);
    EXPECT_EQ(0, script.asked().size());
    EXPECT_EQ(held.toStdString(), scalar(*opened, table.arg("ChartReportSubTypeNumber<=100")).toString().toStdString());
    // The numbers go on after 100: the two budget kinds take 101 and 102, the later kind 103. The
    // values are those stored in the table, so the true given for the legend of the later kind
    // reads back as -1.
    EXPECT_EQ("101 58 7 My Budget 1 255 0 My Budget 255 1 With this report, you can know the scheduled income and "
              "expenses of the different income and expense categories and subcategories in every month. / "
              "102 59 7 How I'm Doing on My Budget 1 255 0 How I'm Doing on My Budget 2 1 With this report, you "
              "can compare the actual income and expenses with the scheduled income and expenses. / "
              "103 " + std::to_string(laterKind) + " 0 Where the Cash Piles Up 0 1 -1 Cash Piles 9 1 A later kind.",
              scalar(*opened, table.arg("ChartReportSubTypeNumber>100")).toString().toStdString());
    // Closed properly, so that the file can be read from outside and the next open has no repair
    // to ask about.
    qdf.CloseQdf(opened.get());

    // A second open adds nothing.
    const QString all = scalarOfClosedFile(path, QString(), table.arg("1")).toString();
    opened = qdf.OpenQdf(path, accessKey());
    ASSERT_TRUE(opened);
    EXPECT_EQ(all.toStdString(), scalar(*opened, table.arg("1")).toString().toStdString());
}

TEST_F(OpenQdfTest, repairKeepsTheRowsAndShowsThePleaseWaitWindowMeanwhile)
{
    const QString path = makeClosedFile();
    // The payee is there to be found again after the repair, and the cleared mark is what makes
    // the open ask for one.
    alterClosedFile(path, QString(),
                    {"INSERT INTO Payee (PayeeNumber, PayeeName) VALUES (-32768, 'Grocer')",
                     "UPDATE CommonInfo SET CloseOK=False"});

    // What the window shows while it is up.
    struct Watcher : QObject {
        QStringList shown;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show) {
                if (auto *window = qobject_cast<frmMessage *>(watched))
                    shown << window->lblMessage->text() + QStringLiteral(" | busy=")
                                 + QString::number(window->cursor().shape() == Qt::WaitCursor);
            }
            // False lets the event go on to its widget; true would swallow it and change what is
            // being watched.
            return false;
        }
    } watcher;
    qApp->installEventFilter(&watcher);
    MessageBoxScript script;
    script.answer(Msg::Yes);
    std::shared_ptr<db::Database> opened = qdf.OpenQdf(path, accessKey());
    qApp->removeEventFilter(&watcher);

    ASSERT_TRUE(opened);
    // A list with one entry also says that the window was shown once, and busy=1 that it had the
    // wait cursor by then.
    EXPECT_EQ(QStringList{"Repairing the Coinwell file now. Please wait... | busy=1"}, watcher.shown);
    // Hiding is not enough: the window must be gone, or it would stay among the top-level widgets
    // of the application.
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_EQ(nullptr, qobject_cast<frmMessage *>(widget)) << "the window outlived the repair";
    EXPECT_EQ("Grocer", scalar(*opened, "SELECT PayeeName FROM Payee").toString().toStdString());
}

// A repair that fails (here a damaged file; a disk still full does the same) takes the please-wait
// window down before it says why: the window must not stay over the message.
TEST_F(OpenQdfTest, failedRepairTakesThePleaseWaitWindowDownBeforeTheMessage)
{
    const QString path = fileWith("UPDATE CommonInfo SET CloseOK=False");
    {
        // In a block of its own, so that this handle is released before OpenQdf gets the file. The
        // orphan row is made as in the table of cases, with foreign keys switched off for this
        // connection.
        std::shared_ptr<db::Database> damaged = db::Database::Open(path, keyFor(QString()), &QdfSchema());
        sqlite3_exec(damaged->handle(),
                     "PRAGMA foreign_keys=OFF; INSERT INTO SubCategory (SubCategoryNumber, CategoryNumber, "
                     "SubCategoryName) VALUES (1, 999, 'Orphan');",
                     nullptr, nullptr, nullptr);
    }
    MessageBoxScript script;
    script.answer(Msg::Yes);
    // How many messages had been asked when the window went.
    struct Watcher : QObject {
        // Set from outside, because a class inside a function cannot use that function's local
        // variables.
        const MessageBoxScript *script = nullptr;
        QList<int> askedWhenHidden;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // Notes how many messages had been asked when the window was hidden. That number
            // stands for the order of the two events, which cannot be seen once OpenQdf has
            // returned.
            if (event->type() == QEvent::Hide && qobject_cast<frmMessage *>(watched))
                askedWhenHidden << int(script->asked().size());
            return false;
        }
    } watcher;
    watcher.script = &script;
    qApp->installEventFilter(&watcher);
    std::shared_ptr<db::Database> opened = qdf.OpenQdf(path, accessKey());
    qApp->removeEventFilter(&watcher);

    EXPECT_FALSE(opened);
    ASSERT_EQ(2, script.asked().size());
    EXPECT_TRUE(script.lastText().startsWith(QStringLiteral("Cannot repair the file:")));
    // The 1 is the repair question, so the window went before the failure message, the second one.
    // A window still up behind that message would give 2.
    EXPECT_EQ(QList<int>{1}, watcher.askedWhenHidden);
}

// A repair that fails for want of room says so as every write on a full disk does.
TEST_F(OpenQdfTest, repairOnAFullDiskNamesTheCause)
{
    const QString path = fileWith("UPDATE CommonInfo SET CloseOK=False");
    MessageBoxScript script;
    script.answer(Msg::Yes);
    // Switched on after the file is made, so the writes that fail belong to the open and its
    // repair. It is a global setting and is put back to 0 straight after the call, before a failed
    // check can leave the test with the disk still full.
    db::TestHooks::fillDiskAt(1);
    std::shared_ptr<db::Database> opened = qdf.OpenQdf(path, accessKey());
    db::TestHooks::fillDiskAt(0);
    EXPECT_FALSE(opened);
    ASSERT_EQ(2, script.asked().size());
    EXPECT_TRUE(script.lastText().startsWith(QStringLiteral("Cannot repair the file:")));
    // Beginning and end are checked apart, and the end closes right after the reason: the shortage
    // of space must be the last thing named, with no raw database error behind it.
    EXPECT_TRUE(script.lastText().endsWith(QStringLiteral("The possible reasons are:\r\nInsufficient disk space.")))
        << script.lastText().toStdString();
    EXPECT_EQ(Msg::Critical, script.asked().last().icon);
}

// A split edit that never finished (a kill, or a full disk that refused the clean-up) leaves the
// split editor's working lines (32) and their backup (64) behind. Every open removes them, whether
// the file asks for a repair or was marked closed (as a backup's copy is), clears a register
// position on one of them, and keeps every committed row, and every working row that anything
// names: a schedule (the row itself, or as a line of a scheduled split), a running balance, a due
// occurrence's tick, or a split line naming it as its parent; with what names it.
class LeftSplitWorkTest : public OpenQdfTest, public ::testing::WithParamInterface<bool> {};

// Builds a file with committed rows and with working rows that something names, takes a picture of
// it, adds the leftovers of a split edit, and opens it. Afterwards the picture must match exactly:
// a missing row means the clean-up took too much, an extra one that it took too little.
TEST_P(LeftSplitWorkTest, openRemovesTheSplitEditorsLeftRowsAndKeepsEveryOtherRow)
{
    const bool closedNormally = GetParam();
    const QString path = makeClosedFile();
    const QString everyRow = QStringLiteral(
        "SELECT TransactionRecordNumber, TransactionType, AccountNumber, TransactionRecordType, TransactionDate, "
        "ToOrFundAccountNumber, CategoryNumber, Total FROM TransactionRecord ORDER BY TransactionRecordNumber");
    const QString everyLink =
        QStringLiteral("SELECT * FROM SplitTransactionInfo ORDER BY SplitTransactionRecordNumber");
    const QString everySchedule = QStringLiteral("SELECT * FROM PaymentCalendar ORDER BY TransactionRecordNumber");
    // Turns each row into one string, so two states compare as lists and a failure prints the rows
    // themselves. The queries passed here sort by number, as without an order SQLite may return
    // the rows differently before and after.
    const auto rowsOf = [](db::Database &book, const QString &sql) {
        std::vector<std::string> rows;
        std::unique_ptr<db::Recordset> rs = book.OpenRecordset(sql);
        for (; !rs->AtEOF(); rs->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs->FieldCount(); ++i)
                fields << rs->Fields(i).debugString();
            rows.push_back(fields.join(QLatin1Char('|')).toStdString());
        }
        return rows;
    };
    const QString everyTick = QStringLiteral("SELECT * FROM CheckInfo ORDER BY TransactionRecordNumber");
    std::vector<std::string> kept, links, schedules, ticks;
    {
        // Opened below the engine, since OpenQdf would run the very clean-up that is to be tested
        // later.
        std::shared_ptr<db::Database> book = db::Database::Open(path, keyFor(QString()), &QdfSchema());
        book->Execute(QStringLiteral("INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, "
                                     "Balance) VALUES (1, %1, 'Checking', 500, 500), (2, %2, 'Reserve', 0, 0)")
                          .arg(qdfATChecking)
                          .arg(qdfATSavings));
        book->Execute("INSERT INTO Category (CategoryNumber, CategoryAttr, CategoryType, CategoryName) "
                      "VALUES (100, 0, 1, 'Food')");
        // Looked up by its attribute, as the number of the split category is the file's own
        // matter. A record with this category is one whose amount is spread over lines.
        const Variant split = scalar(*book, "SELECT CategoryNumber FROM Category WHERE CategoryAttr=9");
        std::unique_ptr<db::TableCursor> cursor = book->OpenTable(QStringLiteral("TransactionRecord"));
        const Variant date(QDate(2026, 3, 2));
        // Cuts the long call down to what differs between the rows: account 1 and the date are the
        // same throughout, and what is not needed goes in as missing. The number of the new record
        // comes back through the fourth argument. A parent makes the record a line of that split,
        // with its link row.
        const auto add = [&](qint32 type, qint32 recordType, const Variant &toAccount, const Variant &category,
                             const char *total, const Variant &parent = Variant::missing(), qint32 frequency = 255) {
            Variant number;
            qdf.ModifyTransactionRecordTableRecord(
                qdfMTRTNew, book.get(), cursor.get(), &number, type, Variant::fromLong(1), Variant::missing(),
                recordType, date, Variant(QString()), toAccount, Variant::missing(), category, Variant::missing(),
                Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(), qdfTFTNone,
                Variant::missing(), Variant::missing(), Variant(Currency::parse(QString::fromLatin1(total))),
                Variant::missing(), parent, frequency, Variant::missing(), Variant::missing(), qdfFTVOTByDate);
            return number;
        };
        add(qdfTTDecrease, qdfTRTCommon, Variant::missing(), Variant::fromLong(100), "-20");
        // The three lines below add up to it: 30 + 30 + 40 = 100. The last one is a transfer to
        // account 2, so the copy the editor makes has a line of that type too.
        const Variant parent = add(qdfTTDecrease, qdfTRTCommon, Variant::missing(), split, "-100");
        add(qdfTTDecrease, qdfTRTSplit, Variant::missing(), Variant::fromLong(100), "-30", parent);
        add(qdfTTDecrease, qdfTRTSplit, Variant::missing(), Variant::fromLong(100), "-30", parent);
        add(qdfTTTransfer, qdfTRTSplit, Variant::fromLong(2), Variant::missing(), "-40", parent);

        // Working rows that a schedule names: one is itself scheduled, the other a scheduled
        // split's line.
        const Variant food = Variant::fromLong(100);
        // A working row that becomes a schedule by its own row in PaymentCalendar, written
        // directly here. The clean-up must go by what names the row and not by its type alone.
        const Variant scheduledWork = add(qdfTTDecrease, qdfTRTTempSplit, Variant::missing(), food, "-5");
        book->Execute(QStringLiteral("INSERT INTO PaymentCalendar (TransactionRecordNumber, FrequencyType, "
                                     "FrequencyExtInfo, LastDueDate) VALUES (?, 5, 1, ?)"),
                      {scheduledWork, date});
        const Variant schedule = add(qdfTTDecrease, qdfTRTPaymentCalendar, Variant::missing(), split, "-9",
                                     Variant::missing(), 5);
        const Variant scheduledLine = add(qdfTTDecrease, qdfTRTSaveTempSplit, Variant::missing(), food, "-9");
        book->Execute(QStringLiteral("INSERT INTO SplitTransactionInfo (TransactionRecordNumber, "
                                     "SplitTransactionRecordNumber) VALUES (?, ?)"),
                      {schedule, scheduledLine});
        // Working rows that a running balance, a tick and a split line name.
        const Variant balanced = add(qdfTTDecrease, qdfTRTTempSplit, Variant::missing(), food, "-6");
        book->Execute(QStringLiteral("INSERT INTO BalanceInfo (TransactionRecordNumber, AccountNumber, Balance) "
                                     "VALUES (?, 1, 474)"),
                      {balanced});
        const Variant ticked = add(qdfTTDecrease, qdfTRTSaveTempSplit, Variant::missing(), food, "-7");
        book->Execute(QStringLiteral("INSERT INTO CheckInfo (TransactionRecordNumber, TransactionDate) VALUES (?, ?)"),
                      {ticked, date});
        // The link between these two keeps both: one is named as the parent, and the other is the
        // line that names it.
        const Variant workParent = add(qdfTTDecrease, qdfTRTSaveTempSplit, Variant::missing(), split, "-8");
        const Variant workLine = add(qdfTTDecrease, qdfTRTSaveTempSplit, Variant::missing(), food, "-8");
        book->Execute(QStringLiteral("INSERT INTO SplitTransactionInfo (TransactionRecordNumber, "
                                     "SplitTransactionRecordNumber) VALUES (?, ?)"),
                      {workParent, workLine});
        // Taken before the leftovers are added, so this is exactly what the file must hold after
        // the open.
        kept = rowsOf(*book, everyRow);
        links = rowsOf(*book, everyLink);
        schedules = rowsOf(*book, everySchedule);
        ticks = rowsOf(*book, everyTick);
        // Twelve records: the plain one, the split with its three lines, and seven made for the
        // working cases. Five links: three for those lines, one for the scheduled line and one for
        // the working line. Two schedules: the row written by hand and the one that came with
        // frequency 5.
        ASSERT_EQ(12u, kept.size());
        ASSERT_EQ(5u, links.size());
        ASSERT_EQ(2u, schedules.size());
        ASSERT_EQ(1u, ticks.size());

        // The editor's copy of the three lines and its backup, and the register standing on one.
        qdf.ModifyTempSplitTransactionRecord(qdfMTSTRTCopyFromSplit, book.get(), parent);
        qdf.ModifyTempSplitTransactionRecord(qdfMTSTRTCopyToSaveTempSplit, book.get());
        // The highest number of type 32 belongs to one of the copies just made, a row due to be
        // removed. The register position would then point at nothing, so the open has to clear it.
        book->Execute("UPDATE Account SET CurrTransactionRecordNumber=(SELECT MAX(TransactionRecordNumber) FROM "
                      "TransactionRecord WHERE TransactionRecordType=32) WHERE AccountNumber=1");
        book->Execute(QStringLiteral("UPDATE CommonInfo SET CloseOK=%1").arg(closedNormally ? "True" : "False"));
        // Five of type 32: the scheduled and the balanced row, and three copies. Seven of type 64:
        // the scheduled line, the ticked row, the working parent and its line, and three from the
        // backup. These checks prove there is something to clean up.
        ASSERT_EQ(5, scalar(*book, "SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32").toLong());
        ASSERT_EQ(7, scalar(*book, "SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=64").toLong());
        // The cursor works on this database, so it goes first and the database is closed after it.
        cursor.reset();
        book->Close();
    }

    MessageBoxScript script;
    // Queued in both runs. The file marked as closed asks nothing and leaves the answer unused,
    // which the count of messages below confirms.
    script.answer(Msg::Yes);
    std::shared_ptr<db::Database> opened = qdf.OpenQdf(path, accessKey());
    ASSERT_TRUE(opened) << ::testing::PrintToString(boxes(script));
    EXPECT_EQ(closedNormally ? 0 : 1, script.asked().size());   // the repair question only
    EXPECT_EQ(kept, rowsOf(*opened, everyRow));
    EXPECT_EQ(links, rowsOf(*opened, everyLink));
    EXPECT_EQ(schedules, rowsOf(*opened, everySchedule));
    EXPECT_EQ(ticks, rowsOf(*opened, everyTick));
    EXPECT_TRUE(scalar(*opened, "SELECT CurrTransactionRecordNumber FROM Account WHERE AccountNumber=1").isNull());
}

// Bool gives both values, so the same leftovers are met once with a repair and once without.
INSTANTIATE_TEST_SUITE_P(ClosedMark, LeftSplitWorkTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "ClosedNormally" : "LeftInUse";
                         });

// ---- The last shown account ----------------------------------------------------------------

class CommonInfoRecordTest : public LifecycleTest {
protected:
    // Leaves an open file with one account and a cursor on CommonInfo. GoogleTest skips the test
    // body if the ASSERT fails here, so the tests may use the database without checking it again.
    void SetUp() override
    {
        MessageBoxScript quiet;
        database = qdf.OpenQdf(makeClosedFile(), accessKey());
        ASSERT_TRUE(database);
        // The account has to exist, because a last shown account without a row is refused. Its
        // number is negative, which the tests use to show that such numbers are stored and read
        // back correctly.
        database->Execute("INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, Balance) "
                          "VALUES (-32768, 0, 'Cash', 0, 0)");
        rec = database->OpenTable("CommonInfo");
    }
    // Asks the database afresh and not the cursor, so it sees what was really written.
    Variant lastOpened() { return scalar(*database, "SELECT LastOpenedAccountNumber FROM CommonInfo"); }
    // Puts the result or the error of a call into one text, so that a table can list both kinds of
    // outcome. Two errors have names here; another comes out as its number, such as 3043 for the
    // failed write.
    std::string outcome(const std::function<bool()> &call)
    {
        try {
            return call() ? "True" : "False";
        } catch (const CwlError &e) {
            return e.number() == qdfENInvalidPara ? "qdfENInvalidPara"
                 : e.number() == qdfENFatalErr    ? "qdfENFatalErr"
                                                  : std::to_string(e.number());
        }
    }

    std::shared_ptr<db::Database> database;
    // Declared after the database and therefore destroyed before it, as members go in reverse
    // order.
    std::unique_ptr<db::TableCursor> rec;
};

TEST_F(CommonInfoRecordTest, storesAndClearsTheLastShownAccount)
{
    // The account number is given as text on purpose: a string that holds a number is accepted and
    // stored as that number.
    EXPECT_EQ("True", outcome([&] {
                  return qdf.ModifyCommonInfoTableRecord(qdfMTRTEdit, database.get(), rec.get(), 255, Variant(),
                                                         Variant(), Variant(), Variant(), Variant(), Variant(),
                                                         Variant(), Variant(), Variant("-32768"));
              }));
    EXPECT_EQ(-32768, lastOpened().toLong());

    // Left out: nothing is written.
    EXPECT_EQ("True", outcome([&] { return qdf.ModifyCommonInfoTableRecord(qdfMTRTEdit, database.get(), rec.get()); }));
    EXPECT_EQ(-32768, lastOpened().toLong());

    // The identity of the file stays whatever is passed for it.
    EXPECT_EQ("True", outcome([&] {
                  // Passes other values for the remaining fields, among them a true for a file
                  // still in use, and expects none of them in the row. The null at the end is the
                  // one that counts: it clears the account, whereas leaving the argument out, as
                  // above, keeps it.
                  return qdf.ModifyCommonInfoTableRecord(qdfMTRTEdit, database.get(), rec.get(), 0, Variant("x"),
                                                         Variant("x"), Variant("x"), Variant(99), Variant(99),
                                                         Variant(99), Variant(false), Variant(true), Variant::null());
              }));
    EXPECT_TRUE(lastOpened().isNull());
    EXPECT_EQ("2 | Coinwell File | 1 | 0",
              QStringLiteral("%1 | %2 | %3 | %4")
                  .arg(scalar(*database, "SELECT Language FROM CommonInfo").toLong())
                  .arg(scalar(*database, "SELECT Flag FROM CommonInfo").toString())
                  .arg(scalar(*database, "SELECT CreateOK FROM CommonInfo").toBool() ? 1 : 0)
                  .arg(scalar(*database, "SELECT CloseOK FROM CommonInfo").toBool() ? 1 : 0)
                  .toStdString());
}

TEST_F(CommonInfoRecordTest, refusalsLeaveTheRowAsItWas)
{
    // A value to lose: each refusal below must leave this number in the row, and several of the
    // calls would clear it if they went through.
    database->Execute("UPDATE CommonInfo SET LastOpenedAccountNumber=-32768");
    std::unique_ptr<db::TableCursor> emptyTable;
    // One wrong thing in each call, so an unexpected outcome points at a single rule. The failed
    // write differs from the others: its arguments are right, and the error comes from the
    // database.
    const struct {
        const char *what;
        std::function<bool()> call;
        const char *expected;
    } cases[] = {
        {"a new row",
         [&] { return qdf.ModifyCommonInfoTableRecord(qdfMTRTNew, database.get(), rec.get(), 255, {}, {}, {}, {}, {}, {}, {}, {}, Variant::null()); },
         "qdfENInvalidPara"},
        {"a dry run of an edit",
         [&] { return qdf.ModifyCommonInfoTableRecord(qdfMTRTIfCanEdit, database.get(), rec.get()); },
         "qdfENInvalidPara"},
        {"no database", [&] { return qdf.ModifyCommonInfoTableRecord(qdfMTRTEdit, nullptr, rec.get()); },
         "qdfENInvalidPara"},
        {"no cursor", [&] { return qdf.ModifyCommonInfoTableRecord(qdfMTRTEdit, database.get(), nullptr); },
         "qdfENInvalidPara"},
        {"an account that does not exist",
         [&] { return qdf.ModifyCommonInfoTableRecord(qdfMTRTEdit, database.get(), rec.get(), 255, {}, {}, {}, {}, {}, {}, {}, {}, Variant(7)); },
         "qdfENInvalidPara"},
        {"a number beyond the account numbers",
         [&] { return qdf.ModifyCommonInfoTableRecord(qdfMTRTEdit, database.get(), rec.get(), 255, {}, {}, {}, {}, {}, {}, {}, {}, Variant(70000)); },
         "qdfENInvalidPara"},
        {"no number",
         [&] { return qdf.ModifyCommonInfoTableRecord(qdfMTRTEdit, database.get(), rec.get(), 255, {}, {}, {}, {}, {}, {}, {}, {}, Variant("Cash")); },
         "qdfENInvalidPara"},
        {"a failed write",
         [&] {
             // Armed inside the call, so that it hits the write of this case and not the reads and
             // checks of the loop.
             db::TestHooks::failWriteAt(1);
             const bool result = qdf.ModifyCommonInfoTableRecord(qdfMTRTEdit, database.get(), rec.get(), 255, {}, {},
                                                                 {}, {}, {}, {}, {}, {}, Variant::null());
             return result;
         },
         "3043"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, outcome(c.call));
        // Done in each round, as the failing case leaves its call by an exception and has no
        // chance to switch the hook off itself.
        db::TestHooks::failWriteAt(0);
        EXPECT_EQ(-32768, lastOpened().toLong());
        // No transaction may stay open and the cursor may not stay in edit mode. Either would leak
        // into the next case, which uses the same database and cursor.
        EXPECT_EQ(0, db::Workspace::Level());
        EXPECT_FALSE(rec->EditMode());
    }

    // Comes last because it takes away the row the cases above depend on. A file without this row
    // is broken, so the result is the fatal error and not the one for wrong arguments.
    database->Execute("DELETE FROM CommonInfo");
    EXPECT_EQ("qdfENFatalErr", outcome([&] { return qdf.ModifyCommonInfoTableRecord(qdfMTRTEdit, database.get(), rec.get(), 255, {}, {}, {}, {}, {}, {}, {}, {}, Variant::null()); }));
}

}  // namespace
