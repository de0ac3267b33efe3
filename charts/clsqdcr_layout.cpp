// Report layout by text width: column widths, right alignment by leading spaces and rules of
// underscores, all measured in the report text font.
#include "clsqdcr.h"
#include "qdcrwidthmemo.h"

#include "variant/cwlerror.h"

#include <QHash>
#include <QLocale>

#include <cmath>
#include <memory>

namespace {

// Null while no QdcrWidthMemo lives; its being set is what tells width() to remember what it
// measures.
std::unique_ptr<QHash<QString, double>> &openMemo()
{
    static std::unique_ptr<QHash<QString, double>> memo;
    return memo;
}

double measure(const QString &text)
{
    return QdcrWidthMemo::width(text);
}

// A space or underscore of width 0 would divide by zero and turn the count into infinity.
double divisorWidth(const QString &text)
{
    const double width = measure(text);
    if (width == 0.0)
        throw CwlError(11, QStringLiteral("Division by zero"));
    return width;
}

// The heading always takes part; an empty total is skipped without being measured.
float widestWith(float widest, const QString &strHeading, const QString &strTotal)
{
    widest = std::max(widest, static_cast<float>(measure(strHeading)));
    if (!strTotal.isEmpty())
        widest = std::max(widest, static_cast<float>(measure(strTotal)));
    return widest;
}

}  // namespace

// Only the outermost memo creates the table and owns it; one built while another lives shares that
// table and leaves it in place when it ends.
QdcrWidthMemo::QdcrWidthMemo()
{
    if (!openMemo()) {
        openMemo() = std::make_unique<QHash<QString, double>>();
        m_owner = true;
    }
}

QdcrWidthMemo::~QdcrWidthMemo()
{
    if (m_owner)
        openMemo().reset();
}

// Without a live memo each call measures afresh; with one, each distinct text is measured once
// until the owner ends.
double QdcrWidthMemo::width(const QString &text)
{
    QHash<QString, double> *memo = openMemo().get();
    if (!memo)
        return frmQdcr::TextWidth(frmQdcr::picReportTextFont(), text);
    const auto found = memo->constFind(text);
    if (found != memo->constEnd())
        return found.value();
    const double width = frmQdcr::TextWidth(frmQdcr::picReportTextFont(), text);
    memo->insert(text, width);
    return width;
}

float clsQdcr::MaxTextWidth(const QdcrLabels &strTexts, const QString &strHeading, const QString &strTotal)
{
    // Starting at 0 lets an empty list yield the width of the heading or total.
    float widest = 0;
    for (int i = 1; i <= strTexts.upperBound(); ++i)
        widest = std::max(widest, static_cast<float>(measure(strTexts(i))));
    return widestWith(widest, strHeading, strTotal);
}

float clsQdcr::MaxTextWidth(const QdcrTexts &strTexts, const QString &strHeading, const QString &strTotal)
{
    float widest = 0;
    for (int r = 1; r <= strTexts.rows(); ++r)
        for (int c = 1; c <= strTexts.columns(); ++c)
            widest = std::max(widest, static_cast<float>(measure(strTexts(r, c))));
    return widestWith(widest, strHeading, strTotal);
}

QString clsQdcr::PadLeftToWidth(float sngWidth, const QString &strText)
{
    const double s = std::nearbyint(divisorWidth(QStringLiteral(" ")));
    // A width such as 0.4 passes divisorWidth but rounds to 0 here, so the divisor is tested
    // again.
    if (s == 0.0)
        throw CwlError(11, QStringLiteral("Division by zero"));
    const double t = std::nearbyint(measure(strText));
    const double n = std::nearbyint((double(sngWidth) - t + s - 1.0) / s);
    // A text wider than the column makes the count zero or negative and is returned whole, never
    // cut.
    if (n < 1.0)
        return strText;
    return QString(qsizetype(n), QLatin1Char(' ')) + strText;
}

// Unlike the padding, the underscore's width stays unrounded: at 5.5 and a width of 100, 104.5 /
// 5.5 = 19 underscores.
QString clsQdcr::MakeRuleLine(float sngWidth)
{
    const double u = divisorWidth(QStringLiteral("_"));
    const double n = std::nearbyint((u + double(sngWidth) - 1.0) / u);
    if (n < 1.0)
        return QString();
    return QString(qsizetype(n), QLatin1Char('_'));
}
