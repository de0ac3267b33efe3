/*
 * Fills the lookup tables with one query per table and keeps the chain of living scopes. A
 * NamesScope holds its Names by value and puts that object's address in g_active, from which
 * active() hands it out. Each scope notes the one it displaced in its tables' m_outer and puts it
 * back when it ends, so scopes must end in reverse order of creation, as local objects do.
 */
#include "register/transactionview_names.h"

#include "shell/globals.h"

#include "qdfenums.h"
#include "db/recordset.h"

namespace TransactionView {

namespace {

// Null while no scope lives; otherwise it points into the innermost scope, which owns the tables.
const Names *g_active = nullptr;

// Every row of a two-column query: number and name.
void readNames(const QString &sql, QHash<qint32, QString> &table)
{
    std::unique_ptr<db::Recordset> rows = gdbQdf->OpenRecordset(sql);
    for (; !rows->AtEOF(); rows->MoveNext())
        table.insert(rows->Fields(0).toLong(), rows->Fields(1).toString());
    rows->Close();
}

// Every row of a three-column query: number, parent number and name.
void readChildren(const QString &sql, QHash<qint32, Names::Child> &table)
{
    std::unique_ptr<db::Recordset> rows = gdbQdf->OpenRecordset(sql);
    for (; !rows->AtEOF(); rows->MoveNext())
        table.insert(rows->Fields(0).toLong(), {rows->Fields(1).toLong(), rows->Fields(2).toString()});
    rows->Close();
}

}  // namespace

Names::Names()
{
    readNames(QStringLiteral("SELECT PayeeNumber, PayeeName FROM Payee"), payees);
    readNames(QStringLiteral("SELECT AccountNumber, AccountName FROM Account"), accounts);
    readNames(QStringLiteral("SELECT AccountItemNumber, AccountItemName FROM AccountItem"), investments);
    readChildren(QStringLiteral("SELECT SubCategoryNumber, CategoryNumber, SubCategoryName FROM SubCategory"),
                 subCategories);
    readChildren(QStringLiteral("SELECT ClassificationItemNumber, ClassificationNumber, ClassificationItemName "
                                "FROM ClassificationItem"),
                 classificationItems);
    readChildren(QStringLiteral("SELECT ClassificationSubItemNumber, ClassificationItemNumber, "
                                "ClassificationSubItemName FROM ClassificationSubItem"),
                 classificationSubItems);

    // The order decides which category becomes reservedTransfer when several carry the attribute:
    // the one with the lowest number.
    std::unique_ptr<db::Recordset> rows = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT CategoryNumber, CategoryAttr, CategoryType, CategoryName FROM Category "
                       "ORDER BY CategoryNumber"));
    for (; !rows->AtEOF(); rows->MoveNext()) {
        const qint32 number = rows->Fields(0).toLong();
        const Category category{rows->Fields(1).toLong(), rows->Fields(2).toLong(), rows->Fields(3).toString()};
        categories.insert(number, category);
        // Tests whether the optional is set, not its number, so with matches 4 and 9 the 4 stays.
        if (category.attr == qdfCAReservedTransfer && !reservedTransfer)
            reservedTransfer = number;
    }
    rows->Close();

    rows = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT ClassificationNumber FROM Classification ORDER BY ClassificationNumber"));
    for (; !rows->AtEOF(); rows->MoveNext())
        schemes.push_back(rows->Fields(0).toLong());
    rows->Close();
}

const Names *Names::active()
{
    return g_active;
}

NamesScope::NamesScope()
{
    m_names.m_outer = g_active;
    g_active = &m_names;
}

NamesScope::NamesScope(const Names &kept) : m_names(kept)
{
    // The copy also took over the m_outer of kept, which may point to a scope that has ended, so
    // it is replaced here.
    m_names.m_outer = g_active;
    g_active = &m_names;
}

NamesScope::~NamesScope()
{
    g_active = m_names.m_outer;
}

}  // namespace TransactionView
