// Creating a data file: the access-key check, the rows every new file holds, the default
// categories on request, the failure message, and the file left open for exclusive use.
#include "lifecycle_test_support.h"

#include "qdfbuiltinchartreports.h"
#include "qdfversion.h"

#include <QDir>

namespace {

using namespace lifecycletest;

// The helpers read through the database that CreateQdf returns, because it holds the file for
// exclusive use and a second opening would be refused. Most tests also keep a MessageBoxScript
// alive during the call, which collects the message boxes for checking.
class CreateQdfTest : public LifecycleTest {
protected:
    // The rows of a table as "a | b | c" lines in key order, read through the returned database.
    static std::vector<std::string> rows(db::Database &database, const QString &sql)
    {
        // The lines come in the order the query gives, so a caller that expects several rows has
        // to sort them in its SQL. Null is spelled out, while empty text leaves nothing between
        // the bars, which lets a test tell the two apart.
        std::vector<std::string> out;
        std::unique_ptr<db::Recordset> rs = database.OpenRecordset(sql);
        for (; !rs->AtEOF(); rs->MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs->FieldCount(); ++i)
                values << (rs->Fields(i).isNull() ? QStringLiteral("Null") : rs->Fields(i).toString());
            out.push_back(values.join(QStringLiteral(" | ")).toStdString());
        }
        return out;
    }
    static long count(db::Database &database, const QString &table)
    {
        // The brackets quote the name, so a table named like an SQL keyword can be counted too.
        return scalar(database, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)).toLong();
    }
};

TEST_F(CreateQdfTest, refusesAnyOtherAccessKeySilently)
{
    const QString key = accessKey();
    // The wrong keys are an empty one, the key in another letter case, with one character too
    // many, and cut to five. The case is turned to upper if the key is already all lower, as it
    // would otherwise equal the right one. This needs a key that contains a letter and is longer
    // than five characters.
    for (const QString &wrong : {QString(), key.toLower() == key ? key.toUpper() : key.toLower(), key + QLatin1Char('x'),
                                 key.left(5)}) {
        SCOPED_TRACE(wrong.toStdString());
        MessageBoxScript script;
        const QString path = pathOf(QStringLiteral("refused.cwl"));
        EXPECT_EQ(nullptr, qdf.CreateQdf(path, wrong));
        EXPECT_FALSE(QFile::exists(path));
        // A wrong key gives no message at all, unlike the other failures below, which show one
        // box.
        EXPECT_EQ(0, script.asked().size());
    }
}

TEST_F(CreateQdfTest, newFileHoldsExactlyTheReservedRows)
{
    MessageBoxScript script;
    // Default categories are declined here, since they would add to the 11 reserved rows of
    // Category.
    std::shared_ptr<db::Database> created = qdf.CreateQdf(pathOf(QStringLiteral("new.cwl")), accessKey(), false);
    ASSERT_TRUE(created) << ::testing::PrintToString(boxes(script));
    EXPECT_EQ(0, script.asked().size());

    // The 80 pairs of kind and transaction type come from 7 types open to all 10 kinds (70), 3
    // open to two kinds (6) and 2 more open to two kinds (4). The number of chart reports is taken
    // from the built-in list, so it follows when a report is added.
    const std::map<QString, long> expected = {
        {"CommonInfo", 1}, {"AccountItemType", 10}, {"PriceType", 1}, {"AccountItemPriceType", 10},
        {"AccountItemTransactionType", 80}, {"TransactionNumberType", 3}, {"Category", 11}, {"Budget", 1},
        {"ChartReportSubType", long(QdfBuiltInChartReports().size())},
    };
    // The loop runs over the schema, not over the expected rows: a table without an entry above
    // must be empty, so a new table that is filled at creation needs an entry.
    for (const db::TableDef &table : QdfSchema().tables) {
        const auto found = expected.find(table.name);
        EXPECT_EQ(found == expected.end() ? 0 : found->second, count(*created, table.name)) << table.name.toStdString();
    }
}

// The schema and its rows go in under one commit, before references are enforced: every row
// written meanwhile must still refer to a row that exists.
TEST_F(CreateQdfTest, newFileWithDefaultCategoriesPassesItsIntegrityAndReferenceChecks)
{
    MessageBoxScript script;
    std::shared_ptr<db::Database> created = qdf.CreateQdf(pathOf(QStringLiteral("new.cwl")), accessKey(), true);
    ASSERT_TRUE(created) << ::testing::PrintToString(boxes(script));
    // Makes sure that default categories were written, as the check below would prove little about
    // them on a file without any.
    EXPECT_GT(count(*created, QStringLiteral("SubCategory")), 0);
    EXPECT_EQ(QStringList(), created->CheckIntegrity());
}

// CreateOK is True because creation ran to its end, and CloseOK is False because the file is still
// open while the row is read. LastOpenedAccountNumber is Null, as a new file has no account yet.
TEST_F(CreateQdfTest, commonInfoRecordsTheEngineAndAnOpenFile)
{
    MessageBoxScript script;
    std::shared_ptr<db::Database> created = qdf.CreateQdf(pathOf(QStringLiteral("new.cwl")), accessKey(), false);
    ASSERT_TRUE(created) << ::testing::PrintToString(boxes(script));
    // The engine of the current release, version 3.20.0.
    EXPECT_EQ(std::vector<std::string>{"2 | Coinwell File | Coinwell | Tessivane, Inc | 3 | 20 | 0 | True | False | "
                                       "Null"},
              rows(*created, "SELECT Language, Flag, ProductName, CompanyName, Major, Minor, Revision, CreateOK, "
                             "CloseOK, LastOpenedAccountNumber FROM CommonInfo"));
}

TEST_F(CreateQdfTest, investmentKindsPriceTypeAndTheirPairs)
{
    MessageBoxScript script;
    std::shared_ptr<db::Database> created = qdf.CreateQdf(pathOf(QStringLiteral("new.cwl")), accessKey(), false);
    ASSERT_TRUE(created) << ::testing::PrintToString(boxes(script));

    // The first column counts from 0 and the second does not follow it: Common has the last
    // number, 9, but the attribute 1, and the others run from 2 to 10.
    EXPECT_EQ((std::vector<std::string>{
                  "0 | 2 | 2 | Stock | It is used to manage stock investments.",
                  "1 | 3 | 2 | Bond | It is used to manage bond investments.",
                  "2 | 4 | 2 | Foreign Exchange | It is used to manage foreign exchange investments.",
                  "3 | 5 | 2 | Stamp | It is used to manage stamp investments.",
                  "4 | 6 | 2 | Real Estate | It is used to manage real estate investments.",
                  "5 | 7 | 2 | Curio | It is used to manage curio investments.",
                  "6 | 8 | 2 | Gem | It is used to manage gem investments.",
                  "7 | 9 | 2 | Gold | It is used to manage gold investments.",
                  "8 | 10 | 2 | Commodity | It is used to manage commodity investments.",
                  "9 | 1 | 2 | Common | It is used to manage common investments.",
              }),
              rows(*created, "SELECT AccountItemTypeNumber, AccountItemTypeAttr, BasicAccountType, AccountItemTypeName, "
                             "Comment FROM AccountItemType ORDER BY AccountItemTypeNumber"));
    EXPECT_EQ(std::vector<std::string>{"0 | 1 | 2 | System Price | Investment account value is decided by system price."},
              rows(*created, "SELECT PriceTypeNumber, PriceTypeAttr, BasicAccountType, PriceTypeName, Comment "
                             "FROM PriceType"));
    // Each of the ten kinds is paired with price type 0, the single price type that a new file
    // holds.
    EXPECT_EQ((std::vector<std::string>{"0 | 0", "1 | 0", "2 | 0", "3 | 0", "4 | 0", "5 | 0", "6 | 0", "7 | 0",
                                        "8 | 0", "9 | 0"}),
              rows(*created, "SELECT AccountItemTypeNumber, PriceTypeNumber FROM AccountItemPriceType "
                             "ORDER BY AccountItemTypeNumber"));

    // The kinds that allow each investment transaction type.
    const std::vector<std::string> all = {"0,1,2,3,4,5,6,7,8,9"};
    // The numbers are those of the kinds listed above: 0 is Stock, 1 is Bond and 9 is Common,
    // which appears in every list.
    const std::vector<std::string> stock = {"0,9"};
    const std::vector<std::string> bond = {"1,9"};
    const std::vector<std::vector<std::string>> expected = {stock, all, all, stock, stock, bond, bond,
                                                            all,   all, all, all,   all};
    // Transaction types count from 1 and the list from 0, hence type - 1: type 6 reads the sixth
    // entry, bond, and expects 1,9. The inner query sorts the kinds before they are joined, so
    // that the text can be compared as a whole. As an aggregate, the query gives one line even for
    // a type without kinds.
    for (int type = 1; type <= 12; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(expected.at(type - 1),
                  rows(*created, QStringLiteral("SELECT group_concat(AccountItemTypeNumber, ',') FROM "
                                                "(SELECT AccountItemTypeNumber FROM AccountItemTransactionType "
                                                "WHERE TransactionType=%1 ORDER BY AccountItemTypeNumber)")
                                     .arg(type)));
    }
}

TEST_F(CreateQdfTest, numberTypesReservedCategoriesAndTheSystemBudget)
{
    MessageBoxScript script;
    std::shared_ptr<db::Database> created = qdf.CreateQdf(pathOf(QStringLiteral("new.cwl")), accessKey(), false);
    ASSERT_TRUE(created) << ::testing::PrintToString(boxes(script));

    EXPECT_EQ((std::vector<std::string>{
                  "0 | 1 | Next check number | Next | Return the next check number of the account.",
                  "1 | 2 | ATM | ATM | It shows that this transaction happens in ATM.",
                  "2 | 3 | Balance | Balance | It shows that this transaction is added to adjust balance.",
              }),
              rows(*created, "SELECT TransactionNumberTypeNumber, TransactionNumberTypeAttr, TransactionNumberTypeName, "
                             "TransactionNumberTypeTransactionNumber, Comment FROM TransactionNumberType "
                             "ORDER BY TransactionNumberTypeNumber"));
    // Numbers and attributes rise together from -32768 and 1, so attribute 11 has the number
    // -32758. The next number, -32757, is where the default categories begin when they are asked
    // for.
    EXPECT_EQ((std::vector<std::string>{
                  "-32768 | 1 | 0 | Xfer from Deleted Account | ",
                  "-32767 | 2 | 1 | Xfer to Deleted Account | ",
                  "-32766 | 3 | 2 | ----INCOME CATEGORIES---- | ",
                  "-32765 | 4 | 2 | ----INCOME---- | ",
                  "-32764 | 5 | 2 | ----EXPENSE CATEGORIES---- | ",
                  "-32763 | 6 | 2 | ----EXPENSE---- | ",
                  "-32762 | 7 | 2 | Transfer To | ",
                  "-32761 | 8 | 2 | Transfer From | ",
                  "-32760 | 9 | 2 | Split | ",
                  "-32759 | 10 | 2 | Transfer | ",
                  "-32758 | 11 | 2 | Buy Investment | ",
              }),
              rows(*created, "SELECT CategoryNumber, CategoryAttr, CategoryType, CategoryName, Comment FROM Category "
                             "ORDER BY CategoryNumber"));
    // The comments are empty text, not Null.
    EXPECT_EQ(0, scalar(*created, "SELECT COUNT(*) FROM Category WHERE Comment IS NULL").toLong());
    EXPECT_EQ(std::vector<std::string>{"0 | 1 | My Budget | "},
              rows(*created, "SELECT BudgetNumber, BudgetAttr, BudgetName, Comment FROM Budget"));
    // An empty last column in the line above could not show by itself that the comment is text, so
    // Null is ruled out by a separate count.
    EXPECT_EQ(0, scalar(*created, "SELECT COUNT(*) FROM Budget WHERE Comment IS NULL").toLong());
}

TEST_F(CreateQdfTest, defaultCategoriesFollowTheReservedOnesUnlessDeclined)
{
    // The three ways to call CreateQdf are kept as functions, so that the first can really leave
    // the argument out and test its default value.
    const struct {
        const char *what;
        std::function<std::shared_ptr<db::Database>(const QString &)> create;
        bool withDefaults;
    } cases[] = {
        {"argument left out", [&](const QString &path) { return qdf.CreateQdf(path, accessKey()); }, true},
        {"asked for", [&](const QString &path) { return qdf.CreateQdf(path, accessKey(), true); }, true},
        {"declined", [&](const QString &path) { return qdf.CreateQdf(path, accessKey(), false); }, false},
    };
    // Each case gets a file name of its own, because CreateQdf refuses a path that already exists.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MessageBoxScript script;
        std::shared_ptr<db::Database> created = c.create(pathOf(QStringLiteral("file%1.cwl").arg(++n)));
        ASSERT_TRUE(created);
        // The first number after the reserved categories. When the defaults are declined no row
        // has it, and the lookup is expected to read as empty text.
        EXPECT_EQ(c.withDefaults ? "Investment Income" : "",
                  scalar(*created, "SELECT CategoryName FROM Category WHERE CategoryNumber=-32757").toString().toStdString());
        EXPECT_EQ(c.withDefaults, count(*created, "SubCategory") > 0);
        // The rows made after the categories are all there.
        EXPECT_EQ(long(QdfBuiltInChartReports().size()), count(*created, "ChartReportSubType"));
        EXPECT_EQ(1, count(*created, "Budget"));
    }
}

TEST_F(CreateQdfTest, returnsTheFileOpenForExclusiveUseAndReopensWithTheAccessKeyAlone)
{
    MessageBoxScript script;
    const QString path = pathOf(QStringLiteral("new.cwl"));
    std::shared_ptr<db::Database> created = qdf.CreateQdf(path, accessKey(), false);
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->IsOpen());
    // A second opening must fail while the first is held. openError gives the error number, and 0
    // when the file opens.
    EXPECT_EQ(db::Err::FileInUse, openError(path, QString()));
    // Writable through the result.
    created->Execute("INSERT INTO Payee (PayeeNumber, PayeeName) VALUES (-32768, 'Grocer')");
    // Closing ends the exclusive use. Without it the two openings below would report the file as
    // in use, not what they are meant to show.
    created->Close();

    EXPECT_EQ(0, openError(path, QString()));
    // The new file has no password, yet an opening that gives one is refused rather than let
    // through.
    EXPECT_EQ(db::Err::NotValidPassword, openError(path, QStringLiteral("x")));
}

TEST_F(CreateQdfTest, successForgetsTheLastPasswordAndFailureKeepsIt)
{
    const QString protectedFile = makeClosedFile(QStringLiteral("protected.cwl"), QStringLiteral("secret"));
    MessageBoxScript script;
    // Answers the password dialog that OpenQdf shows for the protected file. It has to be in place
    // before the call and stay alive during it.
    ScopedDialog password(QStringLiteral("frmPassword"), [](const QVariantMap &, QWidget *) {
        return QVariantMap{{"Password", "secret"}, {"Cancel", false}};
    });
    std::shared_ptr<db::Database> opened = qdf.OpenQdf(protectedFile, accessKey());
    // The remembered password is what the rest of the test is about, so the test stops here if the
    // file did not open.
    ASSERT_TRUE(opened);
    ASSERT_EQ("secret", qdf.CurrPassword(accessKey()).toStdString());

    EXPECT_EQ(nullptr, qdf.CreateQdf(protectedFile, accessKey(), false));   // the file exists
    EXPECT_EQ("secret", qdf.CurrPassword(accessKey()).toStdString());

    // The password is forgotten only once a creation succeeds: the failed call above left it as it
    // was, and this one, on a free path, clears it.
    ASSERT_TRUE(qdf.CreateQdf(pathOf(QStringLiteral("other.cwl")), accessKey(), false));
    EXPECT_EQ("", qdf.CurrPassword(accessKey()).toStdString());
}

TEST_F(CreateQdfTest, refusesAnExistingFileAndLeavesItAsItWas)
{
    // The name begins with a drive prefix on purpose. The message must leave out both the folder
    // and the prefix and show just Existing.cwl.
    const QString path = pathOf(QStringLiteral("C:Existing.cwl"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Plain text instead of a data file, so that any write by CreateQdf would show in the
        // comparison of the bytes.
        file.write("someone's notes");
    }
    MessageBoxScript script;
    EXPECT_EQ(nullptr, qdf.CreateQdf(path, accessKey()));
    EXPECT_EQ(QByteArray("someone's notes"), fileBytes(path));

    ASSERT_EQ(1, script.asked().size());
    const MessageRequest &asked = script.asked().first();
    EXPECT_EQ(Msg::Critical, asked.icon);
    EXPECT_EQ(Msg::OkOnly, asked.buttons);
    EXPECT_EQ("Coinwell", asked.title.toStdString());
    const QStringList lines = asked.text.split(QStringLiteral("\r\n"));
    // The lines are read by index below, so the test must stop if there are fewer. The five are
    // the heading, the file name, an empty line, the heading of the reasons and one reason.
    ASSERT_EQ(5, lines.size()) << asked.text.toStdString();
    EXPECT_EQ("Cannot create the file:", lines.at(0).toStdString());
    EXPECT_EQ("Existing.cwl", lines.at(1).toStdString());   // without folder and drive prefix
    EXPECT_EQ("", lines.at(2).toStdString());
    EXPECT_EQ("The possible reasons are:", lines.at(3).toStdString());
    EXPECT_TRUE(lines.at(4).contains(QStringLiteral("already exists"))) << lines.at(4).toStdString();
}

TEST_F(CreateQdfTest, refusesAFolderThatDoesNotExist)
{
    MessageBoxScript script;
    const QString path = pathOf(QStringLiteral("missing/new.cwl"));
    EXPECT_EQ(nullptr, qdf.CreateQdf(path, accessKey()));
    // The missing folder is not made for the caller: no file appears, and the message gives the
    // bare file name without the folder.
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(1, script.asked().size());
    EXPECT_TRUE(script.lastText().startsWith(QStringLiteral("Cannot create the file:\r\nnew.cwl\r\n\r\n")))
        << script.lastText().toStdString();
}

TEST_F(CreateQdfTest, aCreationStoppedPartWayLeavesAFileThatOpeningRefuses)
{
    const QString path = pathOf(QStringLiteral("partial.cwl"));
    MessageBoxScript script;
    // The second write is the first investment kind: CommonInfo is written, the rest is not.
    db::TestHooks::failWriteAt(2);
    EXPECT_EQ(nullptr, qdf.CreateQdf(path, accessKey(), false));
    // The hook is not tied to the call it was set for, so it is switched off before anything else
    // in the test writes.
    db::TestHooks::failWriteAt(0);
    ASSERT_EQ(1, script.asked().size());
    EXPECT_TRUE(script.lastText().startsWith(QStringLiteral("Cannot create the file:")));

    // The failed file is not deleted. What marks it as unfinished is CreateOK, which is still
    // false in the CommonInfo row written first.
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_FALSE(scalarOfClosedFile(path, QString(), "SELECT CreateOK FROM CommonInfo").toBool());
    // Opening is refused although the access key is right, and the user is told that the file is
    // damaged or not compatible.
    EXPECT_EQ(nullptr, qdf.OpenQdf(path, accessKey()));
    EXPECT_TRUE(script.lastText().contains(QStringLiteral("is damaged or is not compatible")))
        << script.lastText().toStdString();
}

TEST(FileTitleTest, takesTheNameAfterTheLastFolderAndDropsADrivePrefix)
{
    // Two cuts follow each other: first everything up to the last slash or backslash goes, then
    // everything up to a colon in what is left. From /data/x:notes.cwl the first leaves
    // x:notes.cwl and the second notes.cwl. A path that ends in a separator has no title, so the
    // result is empty.
    const struct {
        const char *path;
        const char *title;
    } cases[] = {
        {"C:\\Data\\Home.cwl", "Home.cwl"},
        {"C:Home.cwl", "Home.cwl"},
        {"Home.cwl", "Home.cwl"},
        {"C:\\Data\\", ""},
        {"", ""},
        {"/home/ann/Coinwell/My Family.cwl", "My Family.cwl"},
        {"C:/Data/Home.cwl", "Home.cwl"},
        {"/data/", ""},
        {"/data/x:notes.cwl", "notes.cwl"},
    };
    // No file is opened or created here: FileTitle works on the text of the path alone, so the
    // paths need not exist.
    const clsQdf qdf;
    for (const auto &c : cases)
        EXPECT_EQ(c.title, qdf.FileTitle(QString::fromUtf8(c.path)).toStdString()) << c.path;
}

}  // namespace
