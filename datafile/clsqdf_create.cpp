// Creating a data file: the schema in creation order, each table followed at once by the rows
// that every new file holds, the default categories when asked for, and last the flag that
// says the creation completed. CommonInfo is committed first, with CreateOK False, and the rest
// in one transaction: a creation that stops part-way leaves CreateOK False (or the rest rolled
// back), and opening refuses such a file.
#include "clsqdf.h"

#include "qdfbuiltinchartreports.h"
#include "qdfmessage.h"
#include "qdfpasswordkey.h"
#include "qdfschema.h"
#include "qdfversion.h"

#include "variant/cwlerror.h"

#include <algorithm>

namespace {

void fillCommonInfo(db::Database &dbQdf)
{
    dbQdf.Execute(QStringLiteral("INSERT INTO CommonInfo (Language, Flag, ProductName, CompanyName, Major, Minor, "
                                 "Revision, CreateOK, CloseOK, LastOpenedAccountNumber) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, False, False, NULL)"),
                  {Variant::fromByte(clsQdf::qdfLTEnglish), Variant("Coinwell File"), Variant(kQdfProductName),
                   Variant(kQdfCompanyName), Variant::fromInteger(kQdfVersionMajor),
                   Variant::fromInteger(kQdfVersionMinor), Variant::fromInteger(kQdfVersionRevision)});
}

void fillAccountItemType(db::Database &dbQdf)
{
    struct Kind {
        AccountItemTypeAttrConstants attr;
        const char *name;
        const char *comment;
    };
    static const Kind kinds[] = {
        {qdfAITAInvestmentStock, "Stock", "It is used to manage stock investments."},
        {qdfAITAInvestmentBond, "Bond", "It is used to manage bond investments."},
        {qdfAITAInvestmentForeignExchange, "Foreign Exchange", "It is used to manage foreign exchange investments."},
        {qdfAITAInvestmentStamp, "Stamp", "It is used to manage stamp investments."},
        {qdfAITAInvestmentRealEstate, "Real Estate", "It is used to manage real estate investments."},
        {qdfAITAInvestmentCurio, "Curio", "It is used to manage curio investments."},
        {qdfAITAInvestmentGem, "Gem", "It is used to manage gem investments."},
        {qdfAITAInvestmentGold, "Gold", "It is used to manage gold investments."},
        {qdfAITAInvestmentGoods, "Commodity", "It is used to manage commodity investments."},
        {qdfAITACommon, "Common", "It is used to manage common investments."},
    };
    quint8 number = 0;
    for (const Kind &kind : kinds) {
        dbQdf.Execute(QStringLiteral("INSERT INTO AccountItemType (AccountItemTypeNumber, AccountItemTypeAttr, "
                                     "BasicAccountType, AccountItemTypeName, Comment) VALUES (?, ?, ?, ?, ?)"),
                      {Variant::fromByte(number++), Variant::fromByte(kind.attr), Variant::fromByte(qdfBATInvestment),
                       Variant(kind.name), Variant(kind.comment)});
    }
}

void fillPriceType(db::Database &dbQdf)
{
    dbQdf.Execute(QStringLiteral("INSERT INTO PriceType (PriceTypeNumber, PriceTypeAttr, BasicAccountType, "
                                 "PriceTypeName, Comment) VALUES (0, ?, ?, ?, ?)"),
                  {Variant::fromByte(qdfPTASystem), Variant::fromByte(qdfBATInvestment), Variant("System Price"),
                   Variant("Investment account value is decided by system price.")});
}

// Every kind of investment is priced in every price type of its basic account type.
void fillAccountItemPriceType(db::Database &dbQdf)
{
    dbQdf.Execute(QStringLiteral("INSERT INTO AccountItemPriceType (AccountItemTypeNumber, PriceTypeNumber) "
                                 "SELECT AccountItemType.AccountItemTypeNumber, PriceType.PriceTypeNumber "
                                 "FROM AccountItemType, PriceType "
                                 "WHERE AccountItemType.BasicAccountType = PriceType.BasicAccountType"));
}

// Which investment transactions each kind of investment allows: splits and dividends for stock,
// interest for bonds, both for the common kind, and the rest for every kind.
void fillAccountItemTransactionType(db::Database &dbQdf)
{
    for (int type = qdfTTSplitShares; type <= qdfTTTransfer; ++type) {
        QString kinds;
        switch (type) {
        case qdfTTSplitShares:
        case qdfTTDivident:
        case qdfTTReinvestDivident:
            kinds = QStringLiteral(" WHERE AccountItemTypeAttr = %1 OR AccountItemTypeAttr = %2")
                        .arg(int(qdfAITAInvestmentStock))
                        .arg(int(qdfAITACommon));
            break;
        case qdfTTInterest:
        case qdfTTReinvestInterest:
            kinds = QStringLiteral(" WHERE AccountItemTypeAttr = %1 OR AccountItemTypeAttr = %2")
                        .arg(int(qdfAITAInvestmentBond))
                        .arg(int(qdfAITACommon));
            break;
        default:
            break;
        }
        dbQdf.Execute(QStringLiteral("INSERT INTO AccountItemTransactionType (AccountItemTypeNumber, TransactionType) "
                                     "SELECT AccountItemTypeNumber, %1 FROM AccountItemType")
                          .arg(type) + kinds);
    }
}

void fillTransactionNumberType(db::Database &dbQdf)
{
    struct NumberType {
        TransactionNumberTypeAttrConstants attr;
        const char *name;
        const char *number;
        const char *comment;
    };
    static const NumberType types[] = {
        {qdfTNTANextCheckNumber, "Next check number", "Next", "Return the next check number of the account."},
        {qdfTNTAATM, "ATM", "ATM", "It shows that this transaction happens in ATM."},
        {qdfTNTAAdjustBalance, "Balance", "Balance", "It shows that this transaction is added to adjust balance."},
    };
    quint8 number = 0;
    for (const NumberType &type : types) {
        dbQdf.Execute(QStringLiteral("INSERT INTO TransactionNumberType (TransactionNumberTypeNumber, "
                                     "TransactionNumberTypeAttr, TransactionNumberTypeName, "
                                     "TransactionNumberTypeTransactionNumber, Comment) VALUES (?, ?, ?, ?, ?)"),
                      {Variant::fromByte(number++), Variant::fromByte(type.attr),
                       Variant(QString::fromUtf8(type.name)),
                       Variant(type.number), Variant(type.comment)});
    }
}

// The reserved categories take the lowest numbers, so that the user's categories follow them.
void fillCategory(db::Database &dbQdf)
{
    struct Reserved {
        CategoryAttrConstants attr;
        CategoryTypeConstants type;
        const char *name;
    };
    static const Reserved categories[] = {
        {qdfCAIncomeTransferFromDeletedAccount, qdfCTIncome, "Xfer from Deleted Account"},
        {qdfCAExpenseTransferToDeletedAccount, qdfCTExpense, "Xfer to Deleted Account"},
        {qdfCAReservedIncomeTitle, qdfCTReserved, "----INCOME CATEGORIES----"},
        {qdfCAReservedIncomeShortTitle, qdfCTReserved, "----INCOME----"},
        {qdfCAReservedExpenseTitle, qdfCTReserved, "----EXPENSE CATEGORIES----"},
        {qdfCAReservedExpenseShortTitle, qdfCTReserved, "----EXPENSE----"},
        {qdfCAReservedTransferTo, qdfCTReserved, "Transfer To"},
        {qdfCAReservedTransferFrom, qdfCTReserved, "Transfer From"},
        {qdfCAReservedSplit, qdfCTReserved, "Split"},
        {qdfCAReservedTransfer, qdfCTReserved, "Transfer"},
        {qdfCAReservedBuyInvestment, qdfCTReserved, "Buy Investment"},
    };
    qint16 number = -32768;
    for (const Reserved &category : categories) {
        dbQdf.Execute(QStringLiteral("INSERT INTO Category (CategoryNumber, CategoryAttr, CategoryType, CategoryName, "
                                     "Comment) VALUES (?, ?, ?, ?, '')"),
                      {Variant::fromInteger(number++), Variant::fromByte(category.attr),
                       Variant::fromByte(category.type), Variant(category.name)});
    }
}

void fillBudget(db::Database &dbQdf)
{
    constexpr quint8 qdfBASystem = 1;   // the budget made with the file, as opposed to a user's
    dbQdf.Execute(QStringLiteral("INSERT INTO Budget (BudgetNumber, BudgetAttr, BudgetName, Comment) "
                                 "VALUES (0, ?, ?, '')"),
                  {Variant::fromByte(qdfBASystem), Variant("My Budget")});
}

// The rows a new file holds in the table just created; most tables start empty.
void fillNewTable(db::Database &dbQdf, const QString &table)
{
    struct Filler {
        const char *table;
        void (*fill)(db::Database &);
    };
    static const Filler fillers[] = {
        {"CommonInfo", fillCommonInfo},
        {"AccountItemType", fillAccountItemType},
        {"PriceType", fillPriceType},
        {"AccountItemPriceType", fillAccountItemPriceType},
        {"AccountItemTransactionType", fillAccountItemTransactionType},
        {"TransactionNumberType", fillTransactionNumberType},
        {"Category", fillCategory},
        {"Budget", fillBudget},
        {"ChartReportSubType", AddMissingQdfBuiltInChartReports},
    };
    const auto filler = std::find_if(std::begin(fillers), std::end(fillers),
                                     [&](const Filler &f) { return table == QLatin1String(f.table); });
    if (filler != std::end(fillers))
        filler->fill(dbQdf);
}

}  // namespace

std::shared_ptr<db::Database> clsQdf::CreateQdf(const QString &strQdFileName, const QString &strLumo,
                                                bool blnSetDefaultCategory)
{
    if (!IsQdfAccessKey(strLumo))
        return nullptr;

    QString description;
    try {
        const QByteArray key = QdfKey(QString());
        {
            std::shared_ptr<db::Database> created = db::Database::Create(strQdFileName, key, &QdfSchema());
            // CommonInfo, the first table, is written on its own with CreateOK False; the rest of
            // the schema and its rows follow in one commit (each commit is a synced write).
            const std::vector<db::TableDef> &tables = QdfSchema().tables;
            auto table = tables.begin();
            if (table != tables.end() && table->name == QLatin1String("CommonInfo")) {
                created->CreateTable(*table);
                fillNewTable(*created, table->name);
                ++table;
            }
            {
                db::Transaction rest;
                for (; table != tables.end(); ++table) {
                    created->CreateTable(*table);
                    fillNewTable(*created, table->name);
                    // The category record operations need only the tables made so far.
                    if (blnSetDefaultCategory && table->name == QLatin1String("SubCategory"))
                        AddDefaultCategories(created.get());
                }
                CreateQdfSearchIndexes(*created);
                rest.commit();
            }
            created->Execute(QStringLiteral("UPDATE CommonInfo SET CreateOK=True"));
            created->Close();
        }
        std::shared_ptr<db::Database> dbQdf = db::Database::Open(strQdFileName, key, &QdfSchema());
        mstrPassword.clear();
        return dbQdf;
    } catch (const CwlError &e) {
        description = e.description();
    } catch (const std::exception &e) {
        description = QString::fromLocal8Bit(e.what());
    }

    ShowQdfMessage(QdfLines({QStringLiteral("Cannot create the file:"), FileTitle(strQdFileName), QString(),
                             QStringLiteral("The possible reasons are:"), description}),
                   Msg::Critical);
    return nullptr;
}

QString clsQdf::FileTitle(const QString &strFileName) const
{
    // Paths of this system use "/", and paths typed the other way "\"; either separates folders.
    const qsizetype cut = std::max(strFileName.lastIndexOf(QLatin1Char('\\')), strFileName.lastIndexOf(QLatin1Char('/')));
    QString title = strFileName.mid(cut + 1);
    if (title.size() >= 2 && title.at(1) == QLatin1Char(':'))
        title.remove(0, 2);   // a drive prefix without a folder
    return title;
}
