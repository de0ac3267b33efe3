// A household's books for the tests of the cash-flow and balance-sheet builders: the data file
// of the balance tests (accounts and transactions written with SQL), plus categories,
// sub-categories, categorised transactions and investment money flows, an engine object, and
// the builders' row arrays read back as one list of entries that a test compares whole.
#pragma once

#include "qdfbookfixture.h"
#include "qdcrtestsupport.h"

#include "clsqdcr.h"
#include "qdcrarrays.h"

#include "qdfchartenums.h"
#include "qdfenums.h"

#include <QString>
#include <functional>
#include <ostream>
#include <vector>

// One entry of a builder's output: value, label and, where the builder marks it, its kind.
struct ReportEntry {
    double value = 0;
    QString label;
    QdcrEntryKind kind = QdcrEntryKind::Figure;
    bool operator==(const ReportEntry &) const = default;
};

inline void PrintTo(const ReportEntry &entry, std::ostream *os)
{
    static const char *const kindNames[] = {"Figure", "Heading", "Blank"};
    *os << "{" << entry.value << ", \"" << entry.label.toStdString() << "\", "
        << kindNames[static_cast<int>(entry.kind)] << "}";
}

// Shorthands for the expected tables.
inline ReportEntry figure(double value, const char *label) { return {value, QString::fromUtf8(label), QdcrEntryKind::Figure}; }
inline ReportEntry heading(const char *label) { return {-1, QString::fromUtf8(label), QdcrEntryKind::Heading}; }
inline ReportEntry blank() { return {-1, QString(), QdcrEntryKind::Blank}; }

class BalanceSheetTest : public QdfBookTest {
protected:
    // ---- Categories ----

    qint32 addCategory(const QString &name, qint32 categoryType, qint32 categoryAttr = qdfCACommon)
    {
        const qint32 number = value("SELECT COALESCE(MAX(CategoryNumber), 0) + 1 FROM Category").toLong();
        exec("INSERT INTO Category (CategoryNumber, CategoryAttr, CategoryType, CategoryName) VALUES (?, ?, ?, ?)",
             {Variant::fromLong(number), Variant::fromLong(categoryAttr), Variant::fromLong(categoryType),
              Variant(name)});
        return number;
    }

    qint32 addSubCategory(qint32 category, const QString &name)
    {
        const qint32 number = value("SELECT COALESCE(MAX(SubCategoryNumber), 0) + 1 FROM SubCategory").toLong();
        exec("INSERT INTO SubCategory (SubCategoryNumber, CategoryNumber, SubCategoryName) VALUES (?, ?, ?)",
             {Variant::fromLong(number), Variant::fromLong(category), Variant(name)});
        return number;
    }

    // A stored Increase (income) or Decrease (expense) of a fund account, with its category and
    // sub-category (0: none).
    qint32 addBooked(qint32 type, qint32 account, const QDate &date, const char *total, qint32 category,
                     qint32 subCategory = 0)
    {
        const qint32 number = addTransaction(
            {.type = type, .account = Variant::fromLong(account), .date = date, .total = money(total)});
        exec("UPDATE TransactionRecord SET CategoryNumber=?, SubCategoryNumber=? WHERE TransactionRecordNumber=?",
             {category ? Variant::fromLong(category) : Variant::null(),
              subCategory ? Variant::fromLong(subCategory) : Variant::null(), Variant::fromLong(number)});
        return number;
    }

    // ---- Investment money flows ----

    // An investment transaction of the investment account, paid from or into the fund account
    // (its other side; 0 leaves it empty).
    qint32 addInvestmentFlow(qint32 type, qint32 investmentAccount, qint32 fundAccount, const QDate &date,
                             const char *total, qint32 recordType = qdfTRTCommon)
    {
        return addTransaction({.type = type,
                               .account = Variant::fromLong(investmentAccount),
                               .toAccount = fundAccount ? Variant::fromLong(fundAccount) : Variant::null(),
                               .date = date,
                               .total = money(total),
                               .recordType = recordType});
    }

    // ---- Row arrays ----

    static std::vector<ReportEntry> entries(const QdcrValues &dblValues, const QdcrLabels &strLabels,
                                            const QdcrKinds *kinds = nullptr)
    {
        std::vector<ReportEntry> out;
        for (int i = 1; i <= strLabels.upperBound(); ++i)
            out.push_back({dblValues(1, i), strLabels(i), kinds ? (*kinds)(i) : QdcrEntryKind::Figure});
        return out;
    }

    clsQdcr qdcr;
};
