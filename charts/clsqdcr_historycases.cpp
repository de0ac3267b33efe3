// The definitions about one record that the detail panes draw: the balance history of an account
// (25), the prices of an investment account's investments (26), the prices of one investment
// (27), and the month-by-month activity of a payee (28), a category or sub-category (29) and a
// classification item or sub-item (30). The record comes in the parameters; one that does not
// convert to a record number leaves the report empty and the chart with its bare title.
#include "qdcrcases.h"
#include "qdcrchartframe.h"
#include "qdcrtable.h"

#include "clsqdcr.h"
#include "qdfchartenums.h"
#include "qdfenums.h"
#include "qdferrors.h"

#include "ui/chartcontrol.h"
#include "ui/clock.h"
#include "ui/reporttextbox.h"

#include <functional>
#include <optional>

namespace {

std::optional<qint32> recordNumber(const Variant &parameter)
{
    try {
        return parameter.toLong();
    } catch (const CwlError &) {
        return std::nullopt;
    }
}

// The row of table with that number, or nullptr.
db::TableCursor *seek(std::unique_ptr<db::TableCursor> &cursor, qint32 number)
{
    cursor->SetIndex(QStringLiteral("PrimaryIndex"));
    cursor->Seek({Variant::fromLong(number)});
    return cursor->NoMatch() ? nullptr : cursor.get();
}

QString text(db::TableCursor *row, const char *field)
{
    return row->Fields(QString::fromLatin1(field)).toString();
}

// The balance that an account holds all through a range in which none of its transactions
// falls: a level line from the day the range (or the account) starts to its last day, or to
// today when the range has no end. False when the account opens only after the range.
bool standingBalance(clsQdcr &cr, db::Database *db, qint32 number, const QDate &from, const QDate &to,
                     QVector<QVector<double>> &data, QStringList &labels)
{
    const clsQdf &qdf = cr.objQdf();
    std::unique_ptr<db::TableCursor> account = db->OpenTable(QStringLiteral("Account"));
    if (!seek(account, number))
        return false;
    const Variant opened = account->Fields(QStringLiteral("OpeningDate"));
    const QDate start = opened.isNull() ? from : std::max(from, opened.toDate());
    const QDate end = to == qdf.qdfMaxDate() ? std::max(start, Clock::today()) : to;
    if (start > end)
        return false;

    double balance = 0;
    QVector<QVector<double>> history;
    QStringList dates;
    try {
        qdf.AccountBalanceHistory(db, number, qdf.qdfMinDate(), end, history, dates);
        balance = history.last().first();
    } catch (const CwlError &e) {
        if (e.number() != qdfENHasNotTransaction)
            throw;
        // No transaction at all yet: the opening balance, with the sign the history gives it.
        balance = account->Fields(QStringLiteral("OpeningBalance")).toCurrency().toDouble();
        const qint32 basic =
            qdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType, account->Fields(QStringLiteral("AccountType")).toLong())
                .toLong();
        if ((basic & qdfBATLiability) && balance != 0)
            balance = -balance;
    }
    data = {QVector<double>{balance}};
    labels = QStringList{qdf.FormatDate(Variant(start))};
    if (end > start) {
        data.append(QVector<double>{balance});
        labels.append(qdf.FormatDate(Variant(end)));
    }
    return true;
}

// What one display of the family works with once its record is known.
struct Subject {
    // The chart's title and legend name, the report's title line; nullopt: no title line at all.
    QString chartTitle;
    QString seriesName;
    std::optional<QString> reportTitle;
    // The figures: values and labels; the load may raise (nothing to show).
    std::function<void(QdcrValues &, QStringList &rowLabels, QStringList &columnLabels, qint32 form)> load;
    bool rows = false;   // dates along the axis (25 to 27) or one row of months (28 to 30)
    bool prices = false;  // a table of prices in force, 0 before an investment's first price
};

QStringList listOf(const QdcrLabels &labels)
{
    QStringList out;
    for (int i = 1; i <= labels.upperBound(); ++i)
        out << labels(i);
    return out;
}

QdcrValues valuesOf(const QVector<QVector<double>> &data)
{
    const int rows = int(data.size());
    const int columns = rows > 0 ? int(data.front().size()) : 0;
    QdcrValues values(rows, columns);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            values(r, c) = data[r - 1][c - 1];
    return values;
}

// The subject of the display; nullopt when no parameter names a record.
std::optional<Subject> subjectOf(clsQdcr &cr, const QdcrDisplay &display)
{
    const QdcrDefinition &def = display.definition;
    const QString &title = def.title;
    QdcrCursors &cursors = *display.cursors;
    db::Database *db = display.dbQdf;
    const QDate from = display.fromDate;
    const QDate to = display.toDate;
    // The title is followed by ": "; a type and its member are joined by ":" as in "Stock:Acme".
    const QString colon = QStringLiteral(": ");
    const QString within = QStringLiteral(":");
    Subject s;
    s.chartTitle = title;
    s.reportTitle = title;

    // Categories and classifications: parameter 1 names the upper level and wins over parameter 2.
    const std::optional<qint32> first = recordNumber(display.parameters.first);
    std::optional<qint32> second;
    if (!first && (def.attr == qdfCRSTARESCategoryActivity || def.attr == qdfCRSTARESClassificationActivity))
        second = recordNumber(display.parameters.second);
    if (!first && !second)
        return std::nullopt;
    const qint32 number = first ? *first : *second;

    switch (def.attr) {
    case qdfCRSTARESAccountBalance:
    case qdfCRSTARESAccountPriceHistory: {
        if (db::TableCursor *account = seek(cursors.recAccount, number)) {
            s.chartTitle = title + colon + text(account, "AccountName");
            s.seriesName = text(account, "AccountName");
            const QString typeName =
                cr.objQdf().GetAccountTypeInfo(qdfAccountTypeName, account->Fields(QStringLiteral("AccountType")).toLong())
                    .toString();
            s.reportTitle = title + colon + typeName + within + text(account, "AccountName");
        }
        s.rows = true;
        if (def.attr == qdfCRSTARESAccountBalance) {
            const QString name = s.seriesName;
            s.load = [&cr, db, number, from, to, name](QdcrValues &v, QStringList &rows, QStringList &columns,
                                                       qint32 form) {
                QVector<QVector<double>> data;
                try {
                    cr.objQdf().AccountBalanceHistory(db, number, from, to, data, rows);
                } catch (const CwlError &e) {
                    // A range without transactions still has the account's balance to draw; a
                    // blank chart would read as none. The report lists transactions only.
                    if (e.number() != qdfENHasNotTransaction || form != qdfCORTChart ||
                        !standingBalance(cr, db, number, from, to, data, rows))
                        throw;
                }
                v = valuesOf(data);
                columns = QStringList{name};
            };
        } else {
            s.prices = true;
            s.load = [&cr, db, number, from, to](QdcrValues &v, QStringList &rows, QStringList &columns, qint32 form) {
                QdcrLabels dates, investments;
                cr.GetAccountPriceHistoryData(db, number, from, to, v, dates, investments, form);
                rows = listOf(dates);
                columns = listOf(investments);
            };
        }
        return s;
    }
    case qdfCRSTARESAccountItemPriceHistory: {
        if (db::TableCursor *item = seek(cursors.recAccountItem, number)) {
            const QString name = text(item, "AccountItemName");
            const qint32 type = item->Fields(QStringLiteral("AccountItemTypeNumber")).toLong();
            s.chartTitle = title + colon + name;
            s.seriesName = name;
            QString typeName;
            if (db::TableCursor *typeRow = seek(cursors.recAccountItemType, type))
                typeName = text(typeRow, "AccountItemTypeName");
            s.reportTitle = title + colon + typeName + within + name;
        }
        s.rows = true;
        const QString name = s.seriesName;
        s.load = [&cr, db, number, from, to, name](QdcrValues &v, QStringList &rows, QStringList &columns, qint32) {
            QdcrLabels dates;
            cr.GetAccountItemPriceHistoryData(db, number, from, to, v, dates);
            rows = listOf(dates);
            columns = QStringList{name};
        };
        return s;
    }
    case qdfCRSTARESPayeeActivity: {
        if (db::TableCursor *payee = seek(cursors.recPayee, number)) {
            s.chartTitle = title + colon + text(payee, "PayeeName");
            s.reportTitle = s.chartTitle;
        }
        s.load = [&cr, db, number, from, to](QdcrValues &v, QStringList &rows, QStringList &, qint32) {
            QdcrLabels labels;
            cr.GetPayeeActivityData(db, number, from, to, v, labels);
            rows = listOf(labels);
        };
        return s;
    }
    case qdfCRSTARESCategoryActivity: {
        // The tag follows the category's type; a category of neither type gets no title line.
        const auto tagged = [&](db::TableCursor *category) -> std::optional<QString> {
            const qint32 type = category->Fields(QStringLiteral("CategoryType")).toLong();
            if (type != qdfCTIncome && type != qdfCTExpense)
                return std::nullopt;
            return title + (type == qdfCTIncome ? QStringLiteral(": Income Category: ") : QStringLiteral(": Expense Category: ")) +
                   text(category, "CategoryName");
        };
        if (first) {
            if (db::TableCursor *category = seek(cursors.recCategory, number)) {
                s.chartTitle = title + colon + text(category, "CategoryName");
                s.reportTitle = tagged(category);
            }
            s.load = [&cr, db, number, from, to](QdcrValues &v, QStringList &rows, QStringList &, qint32) {
                QdcrLabels labels;
                cr.GetCategoryActivityData(db, number, from, to, v, labels);
                rows = listOf(labels);
            };
        } else {
            if (db::TableCursor *sub = seek(cursors.recSubCategory, number)) {
                const QString subName = text(sub, "SubCategoryName");
                s.chartTitle = title + colon + subName;
                const qint32 parent = sub->Fields(QStringLiteral("CategoryNumber")).toLong();
                db::TableCursor *category = seek(cursors.recCategory, parent);
                const std::optional<QString> line = category ? tagged(category) : std::nullopt;
                s.reportTitle = line ? std::optional<QString>(*line + within + subName) : std::nullopt;
            }
            s.load = [&cr, db, number, from, to](QdcrValues &v, QStringList &rows, QStringList &, qint32) {
                QdcrLabels labels;
                cr.GetSubCategoryActivityData(db, number, from, to, v, labels);
                rows = listOf(labels);
            };
        }
        return s;
    }
    case qdfCRSTARESClassificationActivity: {
        const auto classificationName = [&](qint32 item) {
            db::TableCursor *itemRow = seek(cursors.recClassificationItem, item);
            if (!itemRow)
                return QString();
            const QString itemName = text(itemRow, "ClassificationItemName");
            db::TableCursor *scheme =
                seek(cursors.recClassification, itemRow->Fields(QStringLiteral("ClassificationNumber")).toLong());
            return (scheme ? text(scheme, "ClassificationName") : QString()) + within + itemName;
        };
        if (first) {
            if (db::TableCursor *item = seek(cursors.recClassificationItem, number)) {
                s.chartTitle = title + colon + text(item, "ClassificationItemName");
                s.reportTitle = title + colon + classificationName(number);
            }
            s.load = [&cr, db, number, from, to](QdcrValues &v, QStringList &rows, QStringList &, qint32) {
                QdcrLabels labels;
                cr.GetClassificationItemActivityData(db, number, from, to, v, labels);
                rows = listOf(labels);
            };
        } else {
            if (db::TableCursor *sub = seek(cursors.recClassificationSubItem, number)) {
                const QString subName = text(sub, "ClassificationSubItemName");
                const qint32 item = sub->Fields(QStringLiteral("ClassificationItemNumber")).toLong();
                s.chartTitle = title + colon + subName;
                s.reportTitle = title + colon + classificationName(item) + within + subName;
            }
            s.load = [&cr, db, number, from, to](QdcrValues &v, QStringList &rows, QStringList &, qint32) {
                QdcrLabels labels;
                cr.GetClassificationSubItemActivityData(db, number, from, to, v, labels);
                rows = listOf(labels);
            };
        }
        return s;
    }
    default:
        return std::nullopt;
    }
}

// The figures of one record: whatever the load raises (no transaction in the range, an account
// that is none of its kind, a record gone) means that there is nothing to draw for it.
void loadOrNothing(const Subject &subject, QdcrValues &values, QStringList &rows, QStringList &columns, qint32 form)
{
    try {
        subject.load(values, rows, columns, form);
    } catch (const CwlError &e) {
        throw CwlError(qdfENCancel, e.description());
    }
}

bool isHistory(qint32 attr)
{
    return attr >= qdfCRSTARESAccountBalance && attr <= qdfCRSTARESClassificationActivity;
}

QdcrLabels labelsOf(const QStringList &list)
{
    QdcrLabels labels(int(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        labels(int(i) + 1) = list.at(i);
    return labels;
}

}  // namespace

bool qdcrHistoryChart(clsQdcr &cr, const QdcrDisplay &display, ChartControl &chart)
{
    if (!isHistory(display.definition.attr))
        return false;
    const std::optional<Subject> subject = subjectOf(cr, display);
    if (!subject) {
        // No record sought, so no record 0 lends its name.
        qdcrChartTitles(cr, chart, display.definition.title, display.fromDate, display.toDate);
        return true;
    }
    QdcrValues values;
    QStringList rowLabels, columnLabels;
    const QdcrFetch fetch([&] { loadOrNothing(*subject, values, rowLabels, columnLabels, qdfCORTChart); });
    if (fetch.succeeded()) {
        if (subject->rows)
            qdcrRowsChart(cr, chart, values, rowLabels, columnLabels, subject->prices);
        else
            qdcrSingleRowChart(cr, chart, display.definition.chartType, values, labelsOf(rowLabels));
    }
    qdcrChartTitles(cr, chart, subject->chartTitle, display.fromDate, display.toDate);
    fetch.passOnError();
    return true;
}

bool qdcrHistoryReport(clsQdcr &cr, const QdcrDisplay &display, ReportTextBox &page)
{
    const qint32 attr = display.definition.attr;
    if (!isHistory(attr))
        return false;
    const std::optional<Subject> subject = subjectOf(cr, display);
    QdcrReportPage layout(cr, page);
    if (!subject) {
        // Nothing is written; the classification and category pages still take their columns.
        if (attr == qdfCRSTARESCategoryActivity || attr == qdfCRSTARESClassificationActivity) {
            page.SetSelAlignment(0);
            QdcrTable table;
            table.headings = {QStringLiteral("Date Range"), QStringLiteral("Total")};
            table.figures = {false, true};
            qdcrLayOutTable(cr, layout, table);
        }
        return true;
    }

    // The title block goes first, before the figures are read.
    if (subject->reportTitle)
        layout.writeTitleBlock(*subject->reportTitle, display.fromDate, display.toDate);
    else
        layout.writeTitleBlockWithoutTitle(display.fromDate, display.toDate);

    QdcrValues values;
    QStringList rowLabels, columnLabels;
    const QdcrFetch fetch([&] { loadOrNothing(*subject, values, rowLabels, columnLabels, qdfCORTReport); });
    QdcrTexts amounts;
    cr.FormatNumberArray(values, amounts);

    QdcrTable table;
    table.figures = {false, true};
    if (attr == qdfCRSTARESAccountPriceHistory) {
        // Grouped by date: the date alone, then every investment with its price that day, from
        // the day of its first price on.
        table.headings = {QStringLiteral("Date"), QStringLiteral("Investment"), QStringLiteral("Price")};
        table.figures = {false, false, true};
        const std::vector<int> firstPriced = qdcrFirstPricedRows(values);
        for (qsizetype r = 0; r < rowLabels.size(); ++r) {
            if (r > 0)
                table.blank();
            table.figure({rowLabels.at(r)});
            for (qsizetype c = 0; c < columnLabels.size(); ++c)
                if (int(r) + 1 >= firstPriced[std::size_t(c)])
                    table.figure({QString(), columnLabels.at(c), amounts(int(r) + 1, int(c) + 1)});
        }
    } else if (subject->rows) {
        table.headings = {QStringLiteral("Date"),
                          attr == qdfCRSTARESAccountBalance ? QStringLiteral("Balance") : QStringLiteral("Price")};
        for (qsizetype r = 0; r < rowLabels.size(); ++r)
            table.figure({rowLabels.at(r), amounts(int(r) + 1, 1)});
    } else {
        table.headings = {QStringLiteral("Date Range"), QStringLiteral("Total")};
        for (qsizetype c = 0; c < rowLabels.size(); ++c)
            table.figure({rowLabels.at(c), amounts(1, int(c) + 1)});
    }
    if (!fetch.succeeded())
        table.rows.clear();
    qdcrLayOutTable(cr, layout, table);
    if (fetch.foundNothing())
        layout.writeNothingToReport(display.fromDate, display.toDate);
    if (!fetch.succeeded()) {
        fetch.passOnError();
        return true;
    }
    qdcrWriteTableBody(layout, page, table);
    return true;
}
