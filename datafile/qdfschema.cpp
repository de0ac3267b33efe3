/*
 * Describes the data file's tables as plain data and turns that description into database objects.
 * The small builder functions make field and constraint records, buildSchema collects them into
 * one ordered list, and QdfSchema keeps that list for the life of the program. CreateQdfTables
 * walks the list, has the database create the tables, and only then adds the search indexes and
 * the balance trigger, which need the TransactionRecord table to exist. Those last objects are
 * kept out of the schema list and are written as SQL that skips what is already there, so they can
 * also be added to an existing file.
 */
#include "qdfschema.h"

namespace {

using db::ConstraintDef;
using db::ConstraintKind;
using db::FieldDef;
using db::FieldType;
using db::TableDef;

// Makes a required field stand out in the long lists below; a field without it takes the builders'
// default and is optional.
constexpr bool Req = true;

// This builder and its siblings fill FieldDef by position as name, type, required, so a change in
// the order of that struct's members has to be followed here. The last argument is a bool: a
// number passed by mistake, as in shortField("X", 32), compiles and merely makes the field
// required.
FieldDef byteField(const char *name, bool required = false) { return {name, FieldType::Byte, required}; }
FieldDef shortField(const char *name, bool required = false) { return {name, FieldType::Short, required}; }
FieldDef longField(const char *name, bool required = false) { return {name, FieldType::Long, required}; }
// Takes no required argument because a number that the database assigns is present in every row.
// Only the key of TransactionRecord uses it; the columns that refer to that key are longField,
// since they store a number already assigned and must not count on their own.
FieldDef counterField(const char *name) { return {name, FieldType::Counter, true}; }
// Used for amounts of money such as balances, totals and budget months. Prices and quantities are
// doubleField instead, so the two kinds should not be swapped when a column is added.
FieldDef currencyField(const char *name, bool required = false) { return {name, FieldType::Currency, required}; }
FieldDef doubleField(const char *name, bool required = false) { return {name, FieldType::Double, required}; }
FieldDef dateField(const char *name, bool required = false) { return {name, FieldType::DateTime, required}; }
FieldDef yesNoField(const char *name, bool required = false) { return {name, FieldType::YesNo, required}; }
// Carries no size, unlike textField. It suits free text such as comments and addresses; the names
// that take part in a unique index are sized text fields.
FieldDef memoField(const char *name, bool required = false) { return {name, FieldType::Memo, required}; }
// The size comes before the required flag, and leaving it out is not caught by the compiler:
// textField("X", Req) turns true into 1 and gives an optional field of one character. A text
// longer than the size is what the record operations report as qdfENDataIsTooBig, so a PayeeName,
// declared with 32, holds 32 characters and not 33.
FieldDef textField(const char *name, int size, bool required = false)
{
    // The size is the last member of FieldDef, so the two final arguments change places on the way
    // from the parameter list into the braces.
    return {name, FieldType::Text, required, size};
}

// The same name serves all 25 tables that have a primary key, so it identifies an index only
// together with its table. QdfRecordOperation::seekStoredRow looks up "PrimaryIndex" by that name
// in its default form, so renaming it here would break the edits and deletes that rely on it. In a
// key of several fields their order is the order of the key values: PriceRecord is keyed by
// investment, then date, then price type.
ConstraintDef primaryKey(const QStringList &fields)
{
    // The two empty members are the target table and target fields, which only a foreign key
    // fills.
    return {QStringLiteral("PrimaryIndex"), ConstraintKind::PrimaryKey, fields, {}, {}};
}

// The fields before the name set the scope in which it must be unique. With CategoryType and
// CategoryName, "Rent" may exist once under type 1 and once under type 2, but a second "Rent"
// under type 1 is refused. The name indexes ignore letter case, so "rent" under type 1 clashes as
// well. The constraint's name matters too, because the record operations open a table on an index
// by its name.
ConstraintDef unique(const char *name, const QStringList &fields)
{
    return {name, ConstraintKind::Unique, fields, {}, {}};
}

// Every foreign key refers to the primary key of its target, which is always one field.
ConstraintDef foreignKey(const char *name, const char *field, const char *refTable, const char *refField)
{
    // The field and its target are wrapped as lists of one because ConstraintDef holds lists for
    // both. An optional field that is Null refers to nothing and passes the check, which is how a
    // transaction can do without a payee or a category. No delete action is stated here; a record
    // operation's delete statements clear or remove the referring rows first and delete the row
    // itself last.
    return {name, ConstraintKind::ForeignKey, {field}, refTable, {refField}};
}

// The twelve monthly amounts of the two budget tables, in calendar order.
void addMonths(std::vector<FieldDef> &fields)
{
    // Appends to what the caller has already listed, so the two key fields stay in front and each
    // budget table ends up with 2 + 12 = 14 fields. All twelve are required: a new row must supply
    // a value for every month, with zero for a month that has no amount.
    for (const char *month : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
        fields.push_back(currencyField(month, Req));
}

// Lists the tables in the order in which they are to be created; apart from the two built in
// blocks, each entry gives the name, the fields and the constraints in one expression. A column
// that refers to another table has the same number type as the key it points to, except that
// references to the counter of TransactionRecord are Long. Keep to this when adding a reference.
// The type of a key also bounds its table: a Byte key, as in Budget, has no more than 256 distinct
// values.
db::SchemaDef buildSchema()
{
    // The choice of key fields decides how many rows may hang on one parent. AssociatedAccountInfo
    // is keyed by AccountNumber alone, so an account has at most one associated account, and
    // PaymentCalendar likewise holds one schedule per transaction. CheckInfo adds the date to its
    // key, so one transaction can have several. BalanceInfo is keyed by transaction and account,
    // which lets a transfer keep one balance for each side. In SplitTransactionInfo the pairs (10,
    // 11) and (10, 12) can stand together, but (13, 11) is refused by the unique index on the
    // split line.
    db::SchemaDef s;
    // Has to be a reference: the entries are appended through it, and with a copy the returned
    // schema would have no tables.
    auto &t = s.tables;

    // 1. The one row that identifies the file. No key.
    t.push_back({"CommonInfo",
                 {byteField("Language", Req), textField("Flag", 32, Req), textField("ProductName", 32, Req),
                  textField("CompanyName", 32, Req), shortField("Major", Req), shortField("Minor", Req),
                  shortField("Revision", Req), yesNoField("CreateOK", Req), yesNoField("CloseOK", Req),
                  shortField("LastOpenedAccountNumber")},
                 {foreignKey("CommonInfo_LastOpenedAccountNumberIndex", "LastOpenedAccountNumber", "Account",
                             "AccountNumber")}});

    // 2.
    t.push_back({"Account",
                 {shortField("AccountNumber", Req), byteField("AccountType", Req), textField("AccountName", 32, Req),
                  memoField("BankName"), memoField("AccountNames"), memoField("Accounts"), dateField("OpeningDate"),
                  memoField("BankAddress"), memoField("PC"), memoField("Contact"), memoField("PhoneNumber"),
                  currencyField("OpeningBalance", Req), currencyField("Balance", Req), memoField("Comment"),
                  longField("CurrTransactionRecordNumber"), textField("NextCheckNumber", 8)},
                 {primaryKey({"AccountNumber"}),
                  unique("AccountType_AccountNameIndex", {"AccountType", "AccountName"}),
                  foreignKey("Account_CurrTransactionRecordNumberIndex", "CurrTransactionRecordNumber",
                             "TransactionRecord", "TransactionRecordNumber")}});

    // 3.
    t.push_back({"AssociatedAccountInfo",
                 {shortField("AccountNumber", Req), shortField("AssociatedAccountNumber", Req)},
                 {primaryKey({"AccountNumber"}),
                  foreignKey("AssociatedAccountInfo_AssociatedAccountNumberIndex", "AssociatedAccountNumber",
                             "Account", "AccountNumber"),
                  foreignKey("AssociatedAccountInfo_AccountNumberIndex", "AccountNumber", "Account",
                             "AccountNumber")}});

    // 4.
    t.push_back({"AccountItemType",
                 {byteField("AccountItemTypeNumber", Req), byteField("AccountItemTypeAttr", Req),
                  byteField("BasicAccountType", Req), textField("AccountItemTypeName", 16, Req),
                  memoField("Comment")},
                 {primaryKey({"AccountItemTypeNumber"}),
                  unique("BasicAccountType_AccountItemTypeNameIndex", {"BasicAccountType", "AccountItemTypeName"})}});

    // 5.
    t.push_back({"PriceType",
                 {byteField("PriceTypeNumber", Req), byteField("PriceTypeAttr", Req),
                  byteField("BasicAccountType", Req), textField("PriceTypeName", 16, Req), memoField("Comment")},
                 {primaryKey({"PriceTypeNumber"}),
                  unique("BasicAccountType_PriceTypeNameIndex", {"BasicAccountType", "PriceTypeName"})}});

    // 6.
    t.push_back({"AccountItemPriceType",
                 {byteField("AccountItemTypeNumber", Req), byteField("PriceTypeNumber", Req)},
                 {foreignKey("AccountItemPriceType_AccountItemTypeNumberIndex", "AccountItemTypeNumber",
                             "AccountItemType", "AccountItemTypeNumber"),
                  foreignKey("AccountItemPriceType_PriceTypeNumberIndex", "PriceTypeNumber", "PriceType",
                             "PriceTypeNumber"),
                  primaryKey({"AccountItemTypeNumber", "PriceTypeNumber"})}});

    // 7.
    t.push_back({"AccountItem",
                 {shortField("AccountItemNumber", Req), byteField("AccountItemTypeNumber", Req),
                  textField("AccountItemName", 32, Req), textField("AccountItemCode", 16), currencyField("ParValue"),
                  dateField("MaturityDate"), memoField("Comment")},
                 {primaryKey({"AccountItemNumber"}),
                  foreignKey("AccountItem_AccountItemTypeNumberIndex", "AccountItemTypeNumber", "AccountItemType",
                             "AccountItemTypeNumber"),
                  unique("AccountItemTypeNumber_AccountItemNameIndex", {"AccountItemTypeNumber", "AccountItemName"})}});

    // 8.
    t.push_back({"LatestPriceInfo",
                 {shortField("AccountItemNumber", Req), doubleField("LatestPrice", Req)},
                 {primaryKey({"AccountItemNumber"}),
                  foreignKey("LatestPriceInfo_AccountItemNumberIndex", "AccountItemNumber", "AccountItem",
                             "AccountItemNumber")}});

    // 9. One price per investment, day and price type.
    t.push_back({"PriceRecord",
                 {shortField("AccountItemNumber", Req), dateField("PriceDate", Req), byteField("PriceTypeNumber", Req),
                  byteField("PriceSourceType", Req), doubleField("Price", Req)},
                 {foreignKey("PriceRecord_AccountItemNumberIndex", "AccountItemNumber", "AccountItem",
                             "AccountItemNumber"),
                  foreignKey("PriceRecord_PriceTypeNumberIndex", "PriceTypeNumber", "PriceType", "PriceTypeNumber"),
                  primaryKey({"AccountItemNumber", "PriceDate", "PriceTypeNumber"})}});

    // 10.
    t.push_back({"AccountItemTransactionType",
                 {byteField("AccountItemTypeNumber", Req), byteField("TransactionType", Req)},
                 {foreignKey("AccountItemTransactionType_AccountItemTypeNumberIndex", "AccountItemTypeNumber",
                             "AccountItemType", "AccountItemTypeNumber"),
                  primaryKey({"AccountItemTypeNumber", "TransactionType"})}});

    // 11.
    t.push_back({"TransactionNumberType",
                 {byteField("TransactionNumberTypeNumber", Req), byteField("TransactionNumberTypeAttr", Req),
                  // 17, one more than a typed name may hold (16), so that the reserved "Next check number" fits.
                  textField("TransactionNumberTypeName", 17, Req),
                  textField("TransactionNumberTypeTransactionNumber", 8, Req), memoField("Comment")},
                 {primaryKey({"TransactionNumberTypeNumber"}),
                  unique("TransactionNumberTypeNameIndex", {"TransactionNumberTypeName"}),
                  unique("TransactionNumberTypeTransactionNumberIndex", {"TransactionNumberTypeTransactionNumber"})}});

    // 12. Payee names are not unique.
    t.push_back({"Payee",
                 {shortField("PayeeNumber", Req), textField("PayeeName", 32, Req), memoField("Province"),
                  memoField("City"), memoField("Address"), memoField("PC"), memoField("PhoneNumber"),
                  memoField("BankName"), memoField("AccountNames"), memoField("Accounts"), memoField("Comment")},
                 {primaryKey({"PayeeNumber"})}});

    // 13.
    t.push_back({"Category",
                 {shortField("CategoryNumber", Req), byteField("CategoryAttr", Req), byteField("CategoryType", Req),
                  textField("CategoryName", 32, Req), memoField("Comment")},
                 {primaryKey({"CategoryNumber"}),
                  unique("CategoryType_CategoryNameIndex", {"CategoryType", "CategoryName"})}});

    // 14.
    t.push_back({"SubCategory",
                 {shortField("SubCategoryNumber", Req), shortField("CategoryNumber", Req),
                  textField("SubCategoryName", 32, Req), memoField("Comment")},
                 {primaryKey({"SubCategoryNumber"}),
                  foreignKey("SubCategory_CategoryNumberIndex", "CategoryNumber", "Category", "CategoryNumber"),
                  unique("CategoryNumber_SubCategoryNameIndex", {"CategoryNumber", "SubCategoryName"})}});

    // 15.
    t.push_back({"Budget",
                 {byteField("BudgetNumber", Req), byteField("BudgetAttr", Req), textField("BudgetName", 32, Req),
                  memoField("Comment")},
                 {primaryKey({"BudgetNumber"}), unique("BudgetNameIndex", {"BudgetName"})}});

    // 16.
    {
        // Built as a named variable because the months are appended by a function call, which the
        // single expression used for the other tables has no room for. The constraints start empty
        // and are set once the fields are complete.
        TableDef table{"CategoryBudgetInfo", {byteField("BudgetNumber", Req), shortField("CategoryNumber", Req)}, {}};
        addMonths(table.fields);
        // The key over both numbers allows one row of twelve amounts per budget and category; a
        // change to a month therefore edits that row and does not add another.
        table.constraints = {
            foreignKey("CategoryBudgetInfo_BudgetNumberIndex", "BudgetNumber", "Budget", "BudgetNumber"),
            foreignKey("CategoryBudgetInfo_CategoryNumberIndex", "CategoryNumber", "Category", "CategoryNumber"),
            primaryKey({"BudgetNumber", "CategoryNumber"})};
        // The definition is moved because the variable ends with this block and is not read again.
        // The block also lets the next table use the same variable name.
        t.push_back(std::move(table));
    }

    // 17.
    {
        // The parent category is not stored here; it is reached through SubCategory, so a row
        // cannot contradict the category its subcategory belongs to.
        TableDef table{"SubCategoryBudgetInfo",
                       {byteField("BudgetNumber", Req), shortField("SubCategoryNumber", Req)}, {}};
        addMonths(table.fields);
        // Both budget tables have a constraint on BudgetNumber, and the table name in front keeps
        // the two constraint names apart.
        table.constraints = {
            foreignKey("SubCategoryBudgetInfo_BudgetNumberIndex", "BudgetNumber", "Budget", "BudgetNumber"),
            foreignKey("SubCategoryBudgetInfo_SubCategoryNumberIndex", "SubCategoryNumber", "SubCategory",
                       "SubCategoryNumber"),
            primaryKey({"BudgetNumber", "SubCategoryNumber"})};
        t.push_back(std::move(table));
    }

    // 18.
    t.push_back({"Classification",
                 {byteField("ClassificationNumber", Req), textField("ClassificationName", 32, Req),
                  memoField("Comment")},
                 {primaryKey({"ClassificationNumber"}), unique("ClassificationNameIndex", {"ClassificationName"})}});

    // 19.
    t.push_back({"ClassificationItem",
                 {shortField("ClassificationItemNumber", Req), byteField("ClassificationNumber", Req),
                  textField("ClassificationItemName", 32, Req), memoField("Comment")},
                 {primaryKey({"ClassificationItemNumber"}),
                  foreignKey("ClassificationItem_ClassificationNumberIndex", "ClassificationNumber", "Classification",
                             "ClassificationNumber"),
                  unique("ClassificationNumber_ClassificationItemNameIndex",
                         {"ClassificationNumber", "ClassificationItemName"})}});

    // 20.
    t.push_back({"ClassificationSubItem",
                 {shortField("ClassificationSubItemNumber", Req), shortField("ClassificationItemNumber", Req),
                  textField("ClassificationSubItemName", 32, Req), memoField("Comment")},
                 {primaryKey({"ClassificationSubItemNumber"}),
                  foreignKey("ClassificationSubItem_ClassificationItemNumberIndex", "ClassificationItemNumber",
                             "ClassificationItem", "ClassificationItemNumber"),
                  unique("ClassificationItemNumber_ClassificationSubItemNameIndex",
                         {"ClassificationItemNumber", "ClassificationSubItemName"})}});

    // 21. The database numbers transactions itself.
    t.push_back({"TransactionRecord",
                 {counterField("TransactionRecordNumber"), byteField("TransactionType", Req),
                  shortField("AccountNumber"), shortField("AccountItemNumber"), byteField("TransactionRecordType", Req),
                  dateField("TransactionDate", Req), textField("TransactionNumber", 8, Req),
                  shortField("ToOrFundAccountNumber"), shortField("PayeeNumber"), shortField("CategoryNumber"),
                  shortField("SubCategoryNumber"), shortField("Classification1ItemNumber"),
                  shortField("Classification1SubItemNumber"), shortField("Classification2ItemNumber"),
                  shortField("Classification2SubItemNumber"), byteField("TransactionFlagType", Req),
                  doubleField("Quantity", Req), doubleField("Price", Req), currencyField("Total", Req),
                  memoField("Comment")},
                 {primaryKey({"TransactionRecordNumber"}),
                  foreignKey("TransactionRecord_AccountNumberIndex", "AccountNumber", "Account", "AccountNumber"),
                  foreignKey("TransactionRecord_AccountItemNumberIndex", "AccountItemNumber", "AccountItem",
                             "AccountItemNumber"),
                  foreignKey("TransactionRecord_ToOrFundAccountNumberIndex", "ToOrFundAccountNumber", "Account",
                             "AccountNumber"),
                  foreignKey("TransactionRecord_PayeeNumberIndex", "PayeeNumber", "Payee", "PayeeNumber"),
                  foreignKey("TransactionRecord_CategoryNumberIndex", "CategoryNumber", "Category", "CategoryNumber"),
                  foreignKey("TransactionRecord_SubCategoryNumberIndex", "SubCategoryNumber", "SubCategory",
                             "SubCategoryNumber"),
                  foreignKey("TransactionRecord_Classification1ItemNumberIndex", "Classification1ItemNumber",
                             "ClassificationItem", "ClassificationItemNumber"),
                  foreignKey("TransactionRecord_Classification1SubItemNumberIndex", "Classification1SubItemNumber",
                             "ClassificationSubItem", "ClassificationSubItemNumber"),
                  foreignKey("TransactionRecord_Classification2ItemNumberIndex", "Classification2ItemNumber",
                             "ClassificationItem", "ClassificationItemNumber"),
                  foreignKey("TransactionRecord_Classification2SubItemNumberIndex", "Classification2SubItemNumber",
                             "ClassificationSubItem", "ClassificationSubItemNumber")}});

    // 22.
    t.push_back({"BalanceInfo",
                 {longField("TransactionRecordNumber", Req), shortField("AccountNumber", Req),
                  currencyField("Balance", Req)},
                 {foreignKey("BalanceInfo_TransactionRecordNumberIndex", "TransactionRecordNumber", "TransactionRecord",
                             "TransactionRecordNumber"),
                  foreignKey("BalanceInfo_AccountNumberIndex", "AccountNumber", "Account", "AccountNumber"),
                  primaryKey({"TransactionRecordNumber", "AccountNumber"})}});

    // 23. A split line belongs to one parent only.
    t.push_back({"SplitTransactionInfo",
                 {longField("TransactionRecordNumber", Req), longField("SplitTransactionRecordNumber", Req)},
                 {foreignKey("SplitTransactionInfo_TransactionRecordNumberIndex", "TransactionRecordNumber",
                             "TransactionRecord", "TransactionRecordNumber"),
                  unique("SplitTransactionRecordNumberIndex", {"SplitTransactionRecordNumber"}),
                  primaryKey({"TransactionRecordNumber", "SplitTransactionRecordNumber"}),
                  foreignKey("SplitTransactionInfo_SplitTransactionRecordNumberIndex", "SplitTransactionRecordNumber",
                             "TransactionRecord", "TransactionRecordNumber")}});

    // 24.
    t.push_back({"PaymentCalendar",
                 {longField("TransactionRecordNumber", Req), byteField("FrequencyType", Req),
                  shortField("FrequencyExtInfo", Req), dateField("LastDueDate", Req)},
                 {primaryKey({"TransactionRecordNumber"}),
                  foreignKey("PaymentCalendar_TransactionRecordNumberIndex", "TransactionRecordNumber",
                             "TransactionRecord", "TransactionRecordNumber")}});

    // 25.
    t.push_back({"CheckInfo",
                 {longField("TransactionRecordNumber", Req), dateField("TransactionDate", Req)},
                 {foreignKey("CheckInfo_TransactionRecordNumberIndex", "TransactionRecordNumber", "TransactionRecord",
                             "TransactionRecordNumber"),
                  primaryKey({"TransactionRecordNumber", "TransactionDate"})}});

    // 26.
    t.push_back({"ChartReportSubType",
                 {shortField("ChartReportSubTypeNumber", Req), byteField("ChartReportSubTypeAttr", Req),
                  byteField("ChartReportType", Req), textField("ChartReportSubTypeName", 64, Req),
                  byteField("ChartOrReportType", Req), byteField("ChartType", Req), yesNoField("Legend", Req),
                  memoField("Title", Req), byteField("DateRangeType", Req), shortField("DateRangeExtInfo", Req),
                  dateField("FromDate"), dateField("ToDate"), longField("Parameter1"), longField("Parameter2"),
                  memoField("Comment")},
                 {primaryKey({"ChartReportSubTypeNumber"}),
                  unique("ChartReportType_ChartReportSubTypeNameIndex",
                         {"ChartReportType", "ChartReportSubTypeName"})}});

    return s;
}

}  // namespace

const db::SchemaDef &QdfSchema()
{
    // The first call builds the schema and later calls return the same object. C++ guarantees that
    // this initialization runs once even when threads arrive together, and references into the
    // schema stay valid until the program ends.
    static const db::SchemaDef schema = buildSchema();
    return schema;
}

// Foreign keys must be off while this runs, since two tables refer to one created later. It starts
// no transaction around its steps, so whether the tables made before a failure remain is up to the
// caller.
void CreateQdfTables(db::Database &db)
{
    for (const TableDef &table : QdfSchema().tables)
        db.CreateTable(table);
    // Comes after the loop because SQLite refuses an index or a trigger on a table that does not
    // exist yet.
    CreateQdfSearchIndexes(db);
}

// A transaction can appear in the registers of two accounts, so each register order is listed
// twice, once led by AccountNumber and once by ToOrFundAccountNumber. The leading column picks the
// account and the next ones deliver its rows already sorted, so changing their order would cost
// the searches that sort. Comparison by code point puts number "10" before "9", and SQLite can use
// an index for such an order only if its collation is the same. The trailing columns of the date
// orders do not serve the sorting alone; they let the balances be read from the index.
const std::vector<QdfSearchIndex> &QdfSearchIndexes()
{
    // The trades of one investment on one day, for the prices they set, are found by the last.
    // Transaction numbers in the register orders compare by code point (qdffundorder.h), so the
    // number columns are indexed with the BINARY collation that the order's SQL names.
    static const std::vector<QdfSearchIndex> indexes = {
        // The date order also carries what the running balances read, so that rewriting them
        // needs no row of the table itself.
        {"TransactionRecord_AccountDateOrderIndex", "TransactionRecord",
         "AccountNumber, TransactionDate, TransactionNumber COLLATE BINARY, TransactionRecordType, TransactionType, "
         "ToOrFundAccountNumber, Total"},
        {"TransactionRecord_ToOrFundAccountDateOrderIndex", "TransactionRecord",
         "ToOrFundAccountNumber, TransactionDate, TransactionNumber COLLATE BINARY, TransactionRecordType, "
         "TransactionType, AccountNumber, Total"},
        {"TransactionRecord_AccountNumberOrderIndex", "TransactionRecord",
         "AccountNumber, TransactionNumber COLLATE BINARY, TransactionDate"},
        {"TransactionRecord_ToOrFundAccountNumberOrderIndex", "TransactionRecord",
         "ToOrFundAccountNumber, TransactionNumber COLLATE BINARY, TransactionDate"},
        {"TransactionRecord_TransactionRecordTypeIndex", "TransactionRecord", "TransactionRecordType"},
        {"TransactionRecord_AccountItemDateIndex", "TransactionRecord", "AccountItemNumber, TransactionDate"},
    };
    return indexes;
}

// Can be run again on the same file, because whatever already exists under a given name is left
// untouched. For the same reason a changed column list or trigger body does not reach a file that
// already has the old one under that name; such a change needs a new name or an explicit drop.
// TransactionRecord must exist before the call.
void CreateQdfSearchIndexes(db::Database &db)
{
    // Identifiers cannot be bound as parameters in SQLite, so the text is assembled from the
    // constant entries above. The index and table are bracketed as single names, while the column
    // list is inserted bare because it holds commas and COLLATE clauses.
    for (const QdfSearchIndex &index : QdfSearchIndexes())
        db.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS [%1] ON [%2] (%3)")
                       .arg(QLatin1String(index.name), QLatin1String(index.table), QLatin1String(index.columns)));
    // Record types 0 and 4 keep their balances; any other type drops every balance row of the
    // transaction. For 0 and 4 a row goes only if its account is on neither side: when a transfer
    // from account 1 to 2 becomes 1 to 3, the row of 1 stays and that of 2 is deleted. The
    // unqualified AccountNumber is the column of BalanceInfo. IS NOT is needed because
    // ToOrFundAccountNumber may be Null: with <> the comparison would yield Null and the stale row
    // would stay. The trigger only deletes; it recalculates no balance.
    db.Execute(QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS TransactionRecord_StaleBalanceTrigger "
        "AFTER UPDATE OF AccountNumber, ToOrFundAccountNumber, TransactionRecordType ON TransactionRecord "
        "BEGIN DELETE FROM BalanceInfo WHERE TransactionRecordNumber=NEW.TransactionRecordNumber AND "
        "(NEW.TransactionRecordType NOT IN (0, 4) OR (AccountNumber IS NOT NEW.AccountNumber AND "
        "AccountNumber IS NOT NEW.ToOrFundAccountNumber)); END"));
}
