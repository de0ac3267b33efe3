/*
 * Settles which record a pane opens on before it is shown. The caller's parameters, or the
 * remembered ones when none are given, are looked up in the pane's table and rewritten in place,
 * so that they name an existing record or else the one with the lowest key. A false answer means
 * there is nothing to open: no database, or no record that counts. The emptiness test at the end
 * asks the same first-key question without touching any parameters.
 */
#include "shell/parametercheck.h"

#include "shell/globals.h"
#include "qdfenums.h"
#include "ui/messagebox.h"

#include "db/database.h"
#include "db/recordset.h"
#include "variant/cwlerror.h"

#include <optional>

namespace {

// A table and its key field, as one pane looks its records up.
struct KeyedTable {
    // Both names are pasted into the SQL text as they stand, so they must be fixed identifiers,
    // never input.
    const char *table;
    const char *key;
};

const KeyedTable kAccount{"Account", "AccountNumber"};
const KeyedTable kAccountItem{"AccountItem", "AccountItemNumber"};
const KeyedTable kPayee{"Payee", "PayeeNumber"};
// Reserved categories (list titles, Transfer, Split ...) have no details pane of their own.
const QString kNotReserved = QStringLiteral("CategoryType<>%1").arg(int(qdfCTReserved));
const KeyedTable kSubCategory{"SubCategory", "SubCategoryNumber"};
const KeyedTable kClassification{"Classification", "ClassificationNumber"};
const KeyedTable kClassificationItem{"ClassificationItem", "ClassificationItemNumber"};
const KeyedTable kClassificationSubItem{"ClassificationSubItem", "ClassificationSubItemNumber"};
const KeyedTable kChartReportSubType{"ChartReportSubType", "ChartReportSubTypeNumber"};

// The first row's key in key order, or nothing when no row counts.
std::optional<Variant> firstKey(db::Database &dbQdf, const QString &table, const QString &key,
                                const QString &where = QString())
{
    const QString condition = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
    // For kPayee this gives SELECT PayeeNumber FROM Payee ORDER BY PayeeNumber LIMIT 1. The three
    // texts go through a single arg call, which replaces them in one pass, so a percent sign
    // inside the condition is not taken for a placeholder.
    auto rs = dbQdf.OpenRecordset(
        QStringLiteral("SELECT %2 FROM %1%3 ORDER BY %2 LIMIT 1").arg(table, key, condition));
    if (rs->AtEOF())
        return std::nullopt;
    return rs->Fields(0);
}

std::optional<Variant> firstKey(db::Database &dbQdf, const KeyedTable &table)
{
    return firstKey(dbQdf, QString::fromLatin1(table.table), QString::fromLatin1(table.key));
}

// The parameter as a record number; a text that is no number, or a number beyond 32 bits,
// names no record.
std::optional<qint32> recordNumber(const Variant &para)
{
    // Only the conversion is guarded here; an error raised by the query itself passes on to the
    // caller.
    try {
        return para.toLong();
    } catch (const CwlError &) {
        return std::nullopt;
    }
}

// The row of the record that para names, or none.
std::unique_ptr<db::Recordset> findRecord(db::Database &dbQdf, const KeyedTable &table, const Variant &para,
                                          const QString &fields)
{
    const std::optional<qint32> number = recordNumber(para);
    if (!number)
        return nullptr;
    // The number is bound to the question mark as a 32-bit value, so the text of a parameter never
    // becomes part of the statement.
    auto rs = dbQdf.OpenRecordset(QStringLiteral("SELECT %3 FROM %1 WHERE %2=?")
                                      .arg(QString::fromLatin1(table.table), QString::fromLatin1(table.key), fields),
                                  {Variant::fromLong(*number)});
    if (rs->AtEOF())
        return nullptr;
    return rs;
}

bool recordExists(db::Database &dbQdf, const KeyedTable &table, const Variant &para)
{
    return findRecord(dbQdf, table, para, QString::fromLatin1(table.key)) != nullptr;
}

// Panes 9, 10, 11 and 14 (and the register once it has an account): parameter 1 names a record
// of table, else the first record.
bool checkSingleKey(db::Database &dbQdf, const KeyedTable &table, WindowParameters &para)
{
    // Fetched before the parameter is looked at: an empty table ends the check with para
    // unchanged, and otherwise the fallback is at hand. With 3 as the lowest key, a parameter of
    // 12 that names no row becomes 3.
    const std::optional<Variant> first = firstKey(dbQdf, table);
    if (!first)
        return false;
    if (para.para1.isNull() || !recordExists(dbQdf, table, para.para1))
        para.para1 = *first;
    para.para2 = Variant::null();
    para.para3 = Variant::null();
    return true;
}

bool checkAccountRegister(db::Database &dbQdf, WindowParameters &para, const std::function<void()> &newAccount)
{
    // The callback may be empty or may return without an account having been added, so the table
    // is read again afterwards, and the message appears only if it still has no row.
    if (!firstKey(dbQdf, kAccount)) {
        if (newAccount)
            newAccount();
        if (!firstKey(dbQdf, kAccount)) {
            MessageBox::ask(QStringLiteral("To use the Account Register, you must create at least one account."),
                            Msg::OkOnly, Msg::Information, strAppTitle);
            return false;
        }
    }
    return checkSingleKey(dbQdf, kAccount, para);
}

bool checkCategoryDetails(db::Database &dbQdf, WindowParameters &para)
{
    // Needed even when the parameters name a subcategory: without one category that is not
    // reserved the check fails.
    const std::optional<Variant> first =
        firstKey(dbQdf, QStringLiteral("Category"), QStringLiteral("CategoryNumber"), kNotReserved);
    if (!first)
        return false;

    // Parameter 1 takes precedence. Null and an existing subcategory 7 stay as they are, but a
    // first parameter that is unknown or reserved leads to the first category, and parameter 2 is
    // dropped without being looked up.
    bool stands = false;
    if (para.para1.isNull() && !para.para2.isNull())
        stands = recordExists(dbQdf, kSubCategory, para.para2);
    if (!para.para1.isNull()) {
        const KeyedTable category{"Category", "CategoryNumber"};
        // Reading the type instead of the key answers two questions with one query: whether the
        // category exists and whether it is reserved.
        if (auto rs = findRecord(dbQdf, category, para.para1, QStringLiteral("CategoryType"))) {
            if (rs->Fields(0).toLong() != qdfCTReserved) {
                stands = true;
                para.para2 = Variant::null();
            }
        }
    }
    if (!stands) {
        para.para1 = *first;
        para.para2 = Variant::null();
    }
    para.para3 = Variant::null();
    return true;
}

bool checkClassificationDetails(db::Database &dbQdf, WindowParameters &para)
{
    const std::optional<Variant> first = firstKey(dbQdf, kClassification);
    if (!first)
        return false;

    // Only the first parameter given is looked up; the one found stands alone.
    bool found = false;
    if (!para.para1.isNull()) {
        // The new set is complete before it is assigned, so it can take its value from the para it
        // replaces.
        if ((found = recordExists(dbQdf, kClassification, para.para1)))
            para = WindowParameters{para.para1, Variant::null(), Variant::null()};
    } else if (!para.para2.isNull()) {
        if ((found = recordExists(dbQdf, kClassificationItem, para.para2)))
            para = WindowParameters{Variant::null(), para.para2, Variant::null()};
    } else if (!para.para3.isNull()) {
        if ((found = recordExists(dbQdf, kClassificationSubItem, para.para3)))
            para = WindowParameters{Variant::null(), Variant::null(), para.para3};
    }
    // With parameter 1 naming no record and parameter 2 a valid item, the item is not tried; the
    // first classification is shown.
    if (!found)
        para = WindowParameters{*first, Variant::null(), Variant::null()};
    return true;
}

}  // namespace

bool CheckWindowParameters(db::Database *dbQdf, qint32 lngWindow, WindowParameters &para,
                           const WindowParameters &remembered, const std::function<void()> &newAccount)
{
    // The remembered set is used whole or not at all: a single given parameter keeps the other two
    // from being filled in. Remembered values pass through the same lookups, since their record
    // may have been deleted meanwhile.
    if (para.allNull())
        para = remembered;

    // Panes that need no record are let through before the database is tested, so they can open
    // with a null dbQdf.
    switch (lngWindow) {
    case wtAccountRegister:
    case wtAccountDetails:
    case wtAccountItemDetails:
    case wtPayeeDetails:
    case wtCategoryDetails:
    case wtClassificationDetails:
    case wtChartReportDetails:
        break;
    default:
        return true;
    }
    if (!dbQdf)
        return false;

    switch (lngWindow) {
    case wtAccountRegister:
        return checkAccountRegister(*dbQdf, para, newAccount);
    case wtAccountDetails:
        return checkSingleKey(*dbQdf, kAccount, para);
    case wtAccountItemDetails:
        return checkSingleKey(*dbQdf, kAccountItem, para);
    case wtPayeeDetails:
        return checkSingleKey(*dbQdf, kPayee, para);
    case wtCategoryDetails:
        return checkCategoryDetails(*dbQdf, para);
    case wtClassificationDetails:
        return checkClassificationDetails(*dbQdf, para);
    // Only wtChartReportDetails gets here, because the first switch has returned for every other
    // number. A pane added to that switch needs its own case in this one, or it would be checked
    // against ChartReportSubType.
    default:
        return checkSingleKey(*dbQdf, kChartReportSubType, para);
    }
}

bool WindowTableIsEmpty(db::Database &dbQdf, qint32 window)
{
    switch (window) {
    case wtAccountRegister:
    case wtAccountDetails:
        return !firstKey(dbQdf, kAccount);
    case wtAccountItemDetails:
        return !firstKey(dbQdf, kAccountItem);
    case wtPayeeDetails:
        return !firstKey(dbQdf, kPayee);
    case wtCategoryDetails:
        // The same condition as in the details check, so a book holding nothing but reserved
        // categories counts as empty here too.
        return !firstKey(dbQdf, QStringLiteral("Category"), QStringLiteral("CategoryNumber"), kNotReserved);
    case wtClassificationDetails:
        return !firstKey(dbQdf, kClassification);
    case wtChartReportDetails:
        return !firstKey(dbQdf, kChartReportSubType);
    default:
        return false;
    }
}
