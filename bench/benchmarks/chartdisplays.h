// Every built-in chart and report definition of a book shown through the engine's dispatcher,
// shared by the test that opens them all on a small generated book and by the benchmark that
// times them on the 100,000 book. The book is a working copy: its definitions are switched
// between chart and report with SQL, and a classification item is tagged on it when it has none.
#pragma once

#include "clsqdcr.h"
#include "qdfchartenums.h"

#include "db/database.h"
#include "db/recordset.h"
#include "ui/chartcontrol.h"
#include "ui/reporttextbox.h"
#include "variant/cwlerror.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <memory>
#include <vector>

namespace chartdisplays {

// The records that the detail panes hand to the definitions of attributes 25 to 30.
struct Records {
    qint32 fundAccount = 0;
    qint32 investmentAccount = 0;
    qint32 investment = 0;
    qint32 payee = 0;
    qint32 category = 0;
    qint32 classificationItem = 0;
    QDate lastDay;
};

struct Definition {
    qint32 number = 0;
    qint32 attr = 0;
};

inline qint32 firstNumber(db::Database &database, const QString &sql)
{
    std::unique_ptr<db::Recordset> rs = database.OpenRecordset(sql);
    return rs->AtEOF() ? 0 : rs->Fields(0).toLong();
}

// The busiest records of the book; a classification item is made and tagged on the busiest
// payee's rows when the book has none.
inline Records prepare(db::Database &database)
{
    Records r;
    r.fundAccount = firstNumber(database, QStringLiteral(
        "SELECT T.AccountNumber FROM TransactionRecord AS T, Account AS A WHERE T.AccountNumber = A.AccountNumber "
        "AND A.AccountType <> %1 GROUP BY T.AccountNumber ORDER BY COUNT(*) DESC LIMIT 1").arg(qdfATInvestment));
    r.investmentAccount = firstNumber(database, QStringLiteral(
        "SELECT T.AccountNumber FROM TransactionRecord AS T, Account AS A WHERE T.AccountNumber = A.AccountNumber "
        "AND A.AccountType = %1 GROUP BY T.AccountNumber ORDER BY COUNT(*) DESC LIMIT 1").arg(qdfATInvestment));
    r.investment = firstNumber(database, QStringLiteral(
        "SELECT AccountItemNumber FROM TransactionRecord WHERE AccountItemNumber IS NOT NULL "
        "GROUP BY AccountItemNumber ORDER BY COUNT(*) DESC LIMIT 1"));
    r.payee = firstNumber(database, QStringLiteral(
        "SELECT PayeeNumber FROM TransactionRecord WHERE PayeeNumber IS NOT NULL "
        "GROUP BY PayeeNumber ORDER BY COUNT(*) DESC LIMIT 1"));
    r.category = firstNumber(database, QStringLiteral(
        "SELECT CategoryNumber FROM TransactionRecord WHERE CategoryNumber IS NOT NULL "
        "GROUP BY CategoryNumber ORDER BY COUNT(*) DESC LIMIT 1"));
    r.classificationItem = firstNumber(database, QStringLiteral(
        "SELECT Classification1ItemNumber FROM TransactionRecord WHERE Classification1ItemNumber IS NOT NULL "
        "GROUP BY Classification1ItemNumber ORDER BY COUNT(*) DESC LIMIT 1"));
    if (r.classificationItem == 0) {
        database.Execute(QStringLiteral("INSERT INTO Classification (ClassificationNumber, ClassificationName) "
                                        "VALUES (900, 'Tagged')"));
        database.Execute(QStringLiteral("INSERT INTO ClassificationItem (ClassificationItemNumber, "
                                        "ClassificationItemName, ClassificationNumber) VALUES (900, 'Busiest', 900)"));
        database.Execute(QStringLiteral("UPDATE TransactionRecord SET Classification1ItemNumber = 900 "
                                        "WHERE PayeeNumber = ?"),
                         {Variant::fromLong(r.payee)});
        r.classificationItem = 900;
    }
    std::unique_ptr<db::Recordset> span =
        database.OpenRecordset(QStringLiteral("SELECT MAX(TransactionDate) FROM TransactionRecord"));
    r.lastDay = span->Fields(0).toDate();
    return r;
}

// The built-in definitions (every one but the favourites), in number order.
inline std::vector<Definition> builtIns(db::Database &database)
{
    std::vector<Definition> out;
    std::unique_ptr<db::Recordset> rs = database.OpenRecordset(
        QStringLiteral("SELECT ChartReportSubTypeNumber, ChartReportSubTypeAttr FROM ChartReportSubType "
                       "WHERE ChartReportType <> %1 ORDER BY ChartReportSubTypeNumber")
            .arg(qdfCRTMyFavorites));
    for (; !rs->AtEOF(); rs->MoveNext())
        out.push_back({rs->Fields(0).toLong(), rs->Fields(1).toLong()});
    return out;
}

// Every definition becomes a chart (or a report).
inline void showAllAs(db::Database &database, qint32 chartOrReport)
{
    database.Execute(QStringLiteral("UPDATE ChartReportSubType SET ChartOrReportType = ?"),
                     {Variant::fromByte(quint8(chartOrReport))});
}

// The parameters a pane hands with a definition of that attribute.
inline std::pair<Variant, Variant> parametersOf(qint32 attr, const Records &r)
{
    switch (attr) {
    case qdfCRSTARESAccountBalance: return {Variant::fromLong(r.fundAccount), Variant::null()};
    case qdfCRSTARESAccountPriceHistory: return {Variant::fromLong(r.investmentAccount), Variant::null()};
    case qdfCRSTARESAccountItemPriceHistory: return {Variant::fromLong(r.investment), Variant::null()};
    case qdfCRSTARESPayeeActivity: return {Variant::fromLong(r.payee), Variant::null()};
    case qdfCRSTARESCategoryActivity: return {Variant::fromLong(r.category), Variant::null()};
    case qdfCRSTARESClassificationActivity: return {Variant::fromLong(r.classificationItem), Variant::null()};
    default: return {Variant::missing(), Variant::missing()};
    }
}

// One display into real controls, the chart built and the page laid out.
inline void show(clsQdcr &cr, db::Database *database, db::TableCursor &definitions, const Definition &d,
                 const Records &records, ChartControl *chart, ReportTextBox *report)
{
    const auto [p1, p2] = parametersOf(d.attr, records);
    cr.ShowChartReport(database, definitions, d.number, chart, report, p1, p2);
    if (report)
        report->document()->documentLayout()->documentSize();
    if (chart && !chart->chart())
        throw CwlError(5, QStringLiteral("The chart of definition %1 was not built.").arg(d.number));
}

}  // namespace chartdisplays
