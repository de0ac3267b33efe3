// The monthly budget amounts of categories and sub-categories: one row of twelve amounts per
// budget and category (CategoryBudgetInfo) or sub-category (SubCategoryBudgetInfo). The budget
// pane writes one month at a time, or all twelve; the rows go with their category or
// sub-category, whose own record operations delete them.
#include "clsqdf.h"

#include "qdfrecordop.h"

#include <array>
#include <utility>

namespace {

using Months = std::array<Variant, 12>;

const std::array<const char *, 12> kMonthFields = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The edit of one budget row, an upsert keyed by (budget, owner): the owner is the category or
// the sub-category whose budget the row holds.
class BudgetInfoOperation : public QdfRecordOperation {
public:
    BudgetInfoOperation(const QString &table, const QString &ownerTable, qint32 lngModifyType,
                        db::Database *dbQdf, db::TableCursor *rec, const Variant &varBudgetNumber,
                        const Variant &varOwnerNumber, Months months)
        : QdfRecordOperation(table, lngModifyType, dbQdf, rec, nullptr),
          m_ownerTable(ownerTable), m_ownerField(ownerTable + QStringLiteral("Number")),
          m_budgetArgument(varBudgetNumber), m_ownerArgument(varOwnerNumber), m_months(std::move(months))
    {
    }

protected:
    // No row is ever added as such or deleted here, and there is nothing to test in advance.
    bool acceptsModifyType(qint32 type) const override { return type == qdfMTRTEdit; }

    // Both keys must name existing rows; the budget row itself may be missing, and is then added.
    qint32 seekStoredRow(db::TableCursor &rec) override
    {
        m_budget = longArgument(m_budgetArgument, QStringLiteral("budget number"));
        m_owner = longArgument(m_ownerArgument, m_ownerField);
        requireRow(QStringLiteral("Budget"), m_budget);
        requireRow(m_ownerTable, m_owner);

        rec.SetIndex(QStringLiteral("PrimaryIndex"));
        rec.Seek({Variant::fromLong(m_budget), Variant::fromLong(m_owner)});
        return m_owner;
    }

    void initNewRow(db::TableCursor &rec, qint32 number) override
    {
        (void)number;
        rec.SetField(QStringLiteral("BudgetNumber"), Variant::fromLong(m_budget));
        rec.SetField(m_ownerField, Variant::fromLong(m_owner));
        for (const char *month : kMonthFields)
            rec.SetField(QString::fromLatin1(month), Variant(Currency()));
    }

    // Null keeps a month, as a month not passed does: the pane passes Null for the months it
    // leaves alone.
    void writeFields(db::TableCursor &rec) override
    {
        for (std::size_t i = 0; i < m_months.size(); ++i) {
            const Variant &amount = m_months[i];
            if (!isPassed(amount) || amount.isNull())
                continue;
            const QString field = QString::fromLatin1(kMonthFields[i]);
            const Currency value = currencyArgument(amount, field);
            if (value < Currency())
                raise(qdfENInvalidPara, QStringLiteral("The amount of %1 is negative.").arg(field));
            rec.SetField(field, Variant(value));
        }
    }

    std::vector<QString> deleteStatements() const override { return {}; }

private:
    void requireRow(const QString &table, qint32 number) const
    {
        std::unique_ptr<db::TableCursor> check = openCheckCursor(table, QStringLiteral("PrimaryIndex"));
        check->Seek({Variant::fromLong(number)});
        if (check->NoMatch())
            raise(qdfENInvalidPara, QStringLiteral("No %1 row has the number %2.").arg(table).arg(number));
        check->Close();
    }

    const QString m_ownerTable;
    const QString m_ownerField;
    const Variant m_budgetArgument;
    const Variant m_ownerArgument;
    const Months m_months;
    qint32 m_budget = 0;
    qint32 m_owner = 0;
};

}  // namespace

bool clsQdf::ModifyCategoryBudgetInfoTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                                 db::TableCursor *recCategoryBudgetInfo,
                                                 const Variant &varBudgetNumber, const Variant &varCategoryNumber,
                                                 const Variant &varJan, const Variant &varFeb, const Variant &varMar,
                                                 const Variant &varApr, const Variant &varMay, const Variant &varJun,
                                                 const Variant &varJul, const Variant &varAug, const Variant &varSep,
                                                 const Variant &varOct, const Variant &varNov, const Variant &varDec)
{
    BudgetInfoOperation operation(QStringLiteral("CategoryBudgetInfo"), QStringLiteral("Category"), lngModifyType,
                                  dbQdf, recCategoryBudgetInfo, varBudgetNumber, varCategoryNumber,
                                  {varJan, varFeb, varMar, varApr, varMay, varJun, varJul, varAug, varSep, varOct,
                                   varNov, varDec});
    return operation.run();
}

bool clsQdf::ModifySubCategoryBudgetInfoTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                                    db::TableCursor *recSubCategoryBudgetInfo,
                                                    const Variant &varBudgetNumber,
                                                    const Variant &varSubCategoryNumber, const Variant &varJan,
                                                    const Variant &varFeb, const Variant &varMar,
                                                    const Variant &varApr, const Variant &varMay,
                                                    const Variant &varJun, const Variant &varJul,
                                                    const Variant &varAug, const Variant &varSep,
                                                    const Variant &varOct, const Variant &varNov,
                                                    const Variant &varDec)
{
    BudgetInfoOperation operation(QStringLiteral("SubCategoryBudgetInfo"), QStringLiteral("SubCategory"),
                                  lngModifyType, dbQdf, recSubCategoryBudgetInfo, varBudgetNumber,
                                  varSubCategoryNumber,
                                  {varJan, varFeb, varMar, varApr, varMay, varJun, varJul, varAug, varSep, varOct,
                                   varNov, varDec});
    return operation.run();
}
