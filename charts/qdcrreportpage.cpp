/*
 * Writes a report into a text box as tab-separated lines, with the column widths turned into tab
 * stops and right-aligned cells padded on their left. qdcrPrepareReport comes first, since it
 * empties the page and sets the report width and indents that layOut reads. layOut must run before
 * headings, rows or totals are written, because they use its widths, alignments and rule line. The
 * text goes in piece by piece at the page's selection, so the calls must follow the order of the
 * report. qdcrFinishReport comes last and locks the page.
 */
#include "qdcrreportpage.h"

#include "qdcrfetch.h"
#include "qdferrors.h"

#include "ui/printerwidth.h"
#include "ui/reporttextbox.h"

#include "variant/cwlerror.h"

const QString QdcrReportPage::kLineEnd = QStringLiteral("\r\n");

// Error 9 is what a report's rows raise when none were gathered; a cancel counts the same, so
// neither is treated as a real failure.
bool QdcrFetch::isNothingToShow(long number)
{
    return number == 9 || number == qdfENCancel;
}

QdcrReportPage::QdcrReportPage(clsQdcr &cr, ReportTextBox &page) : m_cr(cr), m_page(page) {}

void QdcrReportPage::layOut(const std::vector<float> &widths, const std::vector<bool> &rightAligned)
{
    m_widths = widths;
    m_rightAligned = rightAligned;
    // Drops the padded texts of an earlier layout, which were measured for other widths, and gives
    // each column its own empty cache.
    m_padded.assign(m_widths.size(), {});
    // Columns without a flag become left-aligned and surplus flags are dropped, so all three
    // vectors have one entry per column.
    m_rightAligned.resize(m_widths.size(), false);

    m_tableWidth = 0;
    // The gap stands only between columns: widths of 1000 and 2000 make 3000 plus one gap.
    for (std::size_t k = 0; k < m_widths.size(); ++k)
        m_tableWidth += m_widths[k] + (k > 0 ? kColumnGap : 0.0f);
    m_rule = m_cr.MakeRuleLine(m_tableWidth);

    float margin = m_tableWidth + float(m_page.SelIndent()) + float(m_page.SelRightIndent()) + kMarginBeyondTable;
    // The margin is never narrower than the report width, but a wider table pushes it out so that
    // its lines have room.
    if (margin < m_cr.sngReportWidth)
        margin = m_cr.sngReportWidth;
    m_page.SetRightMargin(margin);

    // Each stop read back from the page, as the column before it ends there.
    const int columns = static_cast<int>(m_widths.size());
    m_page.SetSelTabCount(columns);
    // Stop k is where column k begins. With an indent of 100 and a first width of 1000, the second
    // column begins at 1100 plus the gap.
    if (columns > 0)
        m_page.SetSelTabs(0, m_page.SelIndent());
    for (int k = 1; k < columns; ++k)
        m_page.SetSelTabs(k, float(m_page.SelTabs(k - 1)) + m_widths[std::size_t(k - 1)] + kColumnGap);
}

void QdcrReportPage::writeTitleBlock(const QString &strTitle, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    writeTitleBlock(&strTitle, dtmFromDate, dtmToDate);
}

void QdcrReportPage::writeTitleBlockWithoutTitle(const QDate &dtmFromDate, const QDate &dtmToDate)
{
    writeTitleBlock(nullptr, dtmFromDate, dtmToDate);
}

// A null title leaves out only the title line; the blank line above it and the date caption are
// written as usual.
void QdcrReportPage::writeTitleBlock(const QString *strTitle, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    const QFont text = frmQdcr::picReportTextFont();
    const QFont title = frmQdcr::picReportTitleFont();
    m_page.SetSelAlignment(2);
    m_page.SetSelFontName(text.family());
    m_page.SetSelFontSize(text.pointSizeF());
    m_page.SetSelText(kLineEnd);
    m_page.SetSelFontName(title.family());
    m_page.SetSelFontSize(title.pointSizeF());
    if (strTitle)
        m_page.SetSelText(*strTitle + kLineEnd);
    m_page.SetSelFontName(text.family());
    m_page.SetSelFontSize(text.pointSizeF());
    const QString caption = m_cr.DateRangeText(dtmFromDate, dtmToDate);
    if (!caption.isEmpty())
        m_page.SetSelText(kLineEnd + caption + kLineEnd + kLineEnd + kLineEnd);
    else
        m_page.SetSelText(kLineEnd + kLineEnd);
    // Back to the alignment that the table needs, as the lines after this block rely on tab stops.
    m_page.SetSelAlignment(0);
}

void QdcrReportPage::writeNothingToReport(const QDate &dtmFromDate, const QDate &dtmToDate)
{
    m_page.SetSelText(nothingToReportText(m_cr, dtmFromDate, dtmToDate));
}

QString QdcrReportPage::nothingToReportText(clsQdcr &cr, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    return cr.DateRangeText(dtmFromDate, dtmToDate).isEmpty()
               ? QStringLiteral("There is nothing to report.")
               : QStringLiteral("There is nothing to report in this date range.");
}

QString QdcrReportPage::cell(int column, const QString &text)
{
    const std::size_t k = std::size_t(column);
    // A column beyond the layout counts as left-aligned, which also keeps the index into m_padded
    // below in range.
    const bool right = k < m_rightAligned.size() && m_rightAligned[k];
    if (!right)
        return text;
    // A long table repeats its figures (a price that did not change, a total of 0.00): each
    // is measured once per column.
    QHash<QString, QString> &padded = m_padded[k];
    const auto found = padded.constFind(text);
    if (found != padded.constEnd())
        return found.value();
    const QString result = m_cr.PadLeftToWidth(m_widths[k], text);
    padded.insert(text, result);
    return result;
}

QString QdcrReportPage::line(const QStringList &cells)
{
    QString text;
    appendLine(text, cells);
    return text;
}

void QdcrReportPage::appendLine(QString &text, const QStringList &cells)
{
    for (qsizetype k = 0; k < cells.size(); ++k) {
        if (k > 0)
            text += QLatin1Char('\t');
        text += cell(int(k), cells.at(k));
    }
}

void QdcrReportPage::writeHeadings(const QStringList &headings, int lineEndsAfterRule)
{
    m_page.SetSelText(line(headings) + kLineEnd);
    QString rule = m_rule;
    for (int i = 0; i < lineEndsAfterRule; ++i)
        rule += kLineEnd;
    m_page.SetSelText(rule);
}

// Builds all rows into one string and writes it once. The last row gets no line end of its own;
// when totals follow, two are added, one ending the row and one leaving a blank line before the
// rules.
void QdcrReportPage::writeRows(const std::vector<QStringList> &rows, bool totalsFollow)
{
    QString text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            text += kLineEnd;
        appendLine(text, rows[i]);
    }
    if (totalsFollow)
        text += kLineEnd + kLineEnd;
    m_page.SetSelText(text);
}

void QdcrReportPage::writeTotals(const QStringList &cells)
{
    m_page.SetSelText(m_rule + kLineEnd + m_rule + kLineEnd + line(cells));
}

void qdcrPrepareReport(clsQdcr &cr, ReportTextBox &page)
{
    const std::optional<double> printer = PrinterWidth::twips();
    // With no printer width to go by, 11920 twips stand in for it.
    cr.sngReportWidth = float(printer.value_or(11920.0)) + QdcrReportPage::kMarginBeyondTable;
    // Unlocked before the text is cleared, since qdcrFinishReport left the page locked after the
    // previous report.
    page.SetLocked(false);
    page.SetText(QString());
    page.SetSelIndent(QdcrReportPage::kIndent);
    page.SetSelRightIndent(QdcrReportPage::kIndent);
}

void qdcrFinishReport(ReportTextBox &page, QWidget *otherControl)
{
    page.SetLocked(true);
    page.setVisible(true);
    // Moves the selection from the end of the written text back to the start of the report.
    page.SetSelStart(0);
    if (otherControl)
        otherControl->setVisible(false);
}
