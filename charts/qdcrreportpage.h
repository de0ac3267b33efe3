// The frame of every report page: columns placed on tab stops from their measured widths, the
// title block, headings under a rule, rows with right-aligned figures padded by spaces, and a
// totals block under a double rule. The dispatcher's own reports and the report writers of the
// investment and budget figures all lay their pages out through it.
#pragma once

#include "clsqdcr.h"

#include <QHash>
#include <QStringList>
#include <vector>

class QWidget;
class ReportTextBox;

class CWLCR_EXPORT QdcrReportPage {
public:
    // Twips between two columns, and beyond the table at the right of the page.
    static constexpr float kColumnGap = 195.0f;
    static constexpr float kMarginBeyondTable = 390.0f;
    // Both indents of a page: half a centimetre.
    static constexpr float kIndent = 283.5f;

    QdcrReportPage(clsQdcr &cr, ReportTextBox &page);

    // Widths (MaxTextWidth of each column's cells, heading and total text) and which columns
    // hold figures: sets the table width, the rule, the right margin (never below the report
    // width) and one tab stop per column.
    void layOut(const std::vector<float> &widths, const std::vector<bool> &rightAligned);

    // The centred title, the date-range caption (or two empty lines for the whole range), then
    // left alignment for what follows.
    void writeTitleBlock(const QString &strTitle, const QDate &dtmFromDate, const QDate &dtmToDate);
    // The same without a title line, for a record whose title cannot be formed.
    void writeTitleBlockWithoutTitle(const QDate &dtmFromDate, const QDate &dtmToDate);
    // Under the title block of a report that has no line to show: a page with its title alone
    // reads as if the report had failed.
    void writeNothingToReport(const QDate &dtmFromDate, const QDate &dtmToDate);
    // Its text, which a chart without figures shows as well.
    static QString nothingToReportText(clsQdcr &cr, const QDate &dtmFromDate, const QDate &dtmToDate);

    // The heading line, then the rule and lineEndsAfterRule line ends (1 in the budget reports,
    // 2 elsewhere: the rule and an empty line).
    void writeHeadings(const QStringList &headings, int lineEndsAfterRule = 2);
    // The rows, a line end between two; after the last, an empty line when totals follow.
    void writeRows(const std::vector<QStringList> &rows, bool totalsFollow);
    // A double rule, then the total line (its label first, figures padded), without a line end.
    void writeTotals(const QStringList &cells);

    // One line's cells joined by tabs, figures padded to their column's width.
    QString line(const QStringList &cells);
    // The same line added to the end of text.
    void appendLine(QString &text, const QStringList &cells);
    // One cell as its column writes it: a figure padded to the column's width, a label as it is.
    QString cell(int column, const QString &text);

    float tableWidth() const { return m_tableWidth; }
    const QString &rule() const { return m_rule; }

    // The report's line end.
    static const QString kLineEnd;

private:
    void writeTitleBlock(const QString *strTitle, const QDate &dtmFromDate, const QDate &dtmToDate);

    clsQdcr &m_cr;
    ReportTextBox &m_page;
    std::vector<float> m_widths;
    std::vector<bool> m_rightAligned;
    std::vector<QHash<QString, QString>> m_padded;
    float m_tableWidth = 0;
    QString m_rule;
};

// The page set-up before a report is written: the report width from the printer, the page
// cleared and unlocked, both indents. And the tail after it: locked, shown, at its top, and the
// chart control, when one was given too, hidden.
CWLCR_EXPORT void qdcrPrepareReport(clsQdcr &cr, ReportTextBox &page);
CWLCR_EXPORT void qdcrFinishReport(ReportTextBox &page, QWidget *otherControl);
