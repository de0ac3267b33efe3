#include "chartcontrol.h"

#include "chartlegend.h"
#include "chartpalette.h"
#include "twips.h"

#include "variant/cwlerror.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QFontMetricsF>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QSet>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QLocale>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

[[noreturn]] void badValue()
{
    throw CwlError(380, QStringLiteral("Invalid property value"));
}

const QChar kZeroWidthSpace(0x200B);
// The digits of a hidden label: they take no room either, and never occur in the unique labels.
const QChar kHiddenZero(0x200C);
const QChar kHiddenOne(0x200D);

// A label that shows nothing, one of its own for each index, short even among thousands.
QString hiddenLabel(qsizetype index)
{
    QString label;
    for (qsizetype n = index + 1; n > 0; n /= 2)
        label.prepend(n % 2 ? kHiddenOne : kHiddenZero);
    return label;
}

}  // namespace

ChartControl::ChartControl(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_view = new QChartView(this);
    m_view->setRenderHint(QPainter::Antialiasing);
    // No key acts on a chart, and nothing shows that it has the focus: Tab passes it by.
    m_view->setFocusPolicy(Qt::NoFocus);
    // White around the chart as well, so that the chart and the legend beside it read as one.
    m_view->setBackgroundBrush(Qt::white);
    m_legend = new ChartLegend(this);
    // The legend stands on the chart's own white, as Qt's legend did inside it.
    QPalette white = m_legend->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    m_legend->setPalette(white);
    m_legend->setAutoFillBackground(true);
    m_footnoteLabel = new QLabel(this);
    m_footnoteLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_footnoteLabel->setContentsMargins(6, 0, 6, 2);
    m_plotAndLegend = new QHBoxLayout();
    m_plotAndLegend->setContentsMargins(0, 0, 0, 0);
    m_plotAndLegend->setSpacing(0);
    m_plotAndLegend->addWidget(m_view, 1);
    m_plotAndLegend->addWidget(m_legend);
    layout->addLayout(m_plotAndLegend, 1);
    layout->addWidget(m_footnoteLabel);
    // A click lands on the view's viewport (or the legend, or the footnote), where the chart's
    // listeners would never hear it.
    for (QWidget *part : {static_cast<QWidget *>(m_view), m_view->viewport(), static_cast<QWidget *>(m_legend),
                          static_cast<QWidget *>(m_footnoteLabel)})
        part->installEventFilter(this);
    m_legendFont = font();
    draw();
}

ChartControl::~ChartControl() = default;

int ChartControl::RowCount() const
{
    return static_cast<int>(m_data.size());
}

void ChartControl::SetRowCount(int rows)
{
    rows = std::max(rows, 0);
    m_data.resize(static_cast<std::size_t>(rows), std::vector<double>(static_cast<std::size_t>(ColumnCount()), 0.0));
    while (m_rowLabels.size() > rows)
        m_rowLabels.removeLast();
    while (m_rowLabels.size() < rows)
        m_rowLabels << QString();
    m_row = std::clamp(m_row, 1, std::max(rows, 1));
}

int ChartControl::ColumnCount() const
{
    return static_cast<int>(m_columnLabels.size());
}

void ChartControl::SetColumnCount(int columns)
{
    columns = std::max(columns, 0);
    for (std::vector<double> &row : m_data)
        row.resize(static_cast<std::size_t>(columns), 0.0);
    while (m_columnLabels.size() > columns)
        m_columnLabels.removeLast();
    while (m_columnLabels.size() < columns)
        m_columnLabels << QString();
    m_column = std::clamp(m_column, 1, std::max(columns, 1));
}

void ChartControl::SetChartData(const std::vector<std::vector<double>> &rows)
{
    std::size_t columns = 0;
    for (const std::vector<double> &row : rows)
        columns = std::max(columns, row.size());
    m_data = rows;
    for (std::vector<double> &row : m_data)
        row.resize(columns, 0.0);
    m_rowLabels = QStringList();
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_rowLabels << QString();
    m_rowDates.clear();
    m_columnLabels = QStringList();
    for (std::size_t i = 0; i < columns; ++i)
        m_columnLabels << QString();
    m_row = 1;
    m_column = 1;
}

double ChartControl::Data(int row, int column) const
{
    checkRow(row);
    checkColumn(column);
    return m_data[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

int ChartControl::Row() const
{
    return m_row;
}

void ChartControl::SetRow(int row)
{
    checkRow(row);
    m_row = row;
}

QString ChartControl::RowLabel() const
{
    return m_row <= m_rowLabels.size() ? m_rowLabels.at(m_row - 1) : QString();
}

void ChartControl::SetRowLabel(const QString &label)
{
    checkRow(m_row);
    m_rowLabels[m_row - 1] = label;
}

int ChartControl::Column() const
{
    return m_column;
}

void ChartControl::SetColumn(int column)
{
    checkColumn(column);
    m_column = column;
}

QString ChartControl::ColumnLabel() const
{
    return m_column <= m_columnLabels.size() ? m_columnLabels.at(m_column - 1) : QString();
}

void ChartControl::SetColumnLabel(const QString &label)
{
    checkColumn(m_column);
    m_columnLabels[m_column - 1] = label;
}

QStringList ChartControl::RowLabels() const
{
    return m_rowLabels;
}

void ChartControl::SetRowDates(const QList<QDate> &dates)
{
    m_rowDates = dates;
}

QList<QDate> ChartControl::RowDates() const
{
    return m_rowDates;
}

bool ChartControl::dated() const
{
    return m_chartType == Line2d && !m_rowDates.isEmpty() && m_rowDates.size() == RowCount()
           && std::all_of(m_rowDates.begin(), m_rowDates.end(), [](const QDate &d) { return d.isValid(); });
}

double ChartControl::rowX(int row) const
{
    return dated() ? double(m_rowDates.first().daysTo(m_rowDates.at(row))) : double(row);
}

QStringList ChartControl::ColumnLabels() const
{
    return m_columnLabels;
}

bool ChartControl::ShowLegend() const
{
    return m_showLegend;
}

void ChartControl::SetShowLegend(bool show)
{
    m_showLegend = show;
}

int ChartControl::chartType() const
{
    return m_chartType;
}

void ChartControl::SetChartType(int type)
{
    if (type != Bar2d && type != Line2d && type != Pie2d)
        badValue();
    m_chartType = type;
}

QFont ChartControl::LegendFont() const
{
    return m_legendFont;
}

void ChartControl::SetLegendFont(const QFont &font)
{
    m_legendFont = font;
}

QString ChartControl::ValueAxisTitle() const
{
    return m_valueAxisTitle;
}

void ChartControl::SetValueAxisTitle(const QString &title)
{
    m_valueAxisTitle = title;
}

QString ChartControl::TitleText() const
{
    return m_title;
}

void ChartControl::SetTitleText(const QString &title)
{
    m_title = title;
}

QString ChartControl::FootnoteText() const
{
    return m_footnote;
}

void ChartControl::SetFootnoteText(const QString &footnote)
{
    m_footnote = footnote;
}

double ChartControl::Width() const
{
    return Twips::fromPixelsX(width());
}

bool ChartControl::Repaint() const
{
    return m_repaint;
}

void ChartControl::SetRepaint(bool repaint)
{
    const bool turnedOn = repaint && !m_repaint;
    m_repaint = repaint;
    if (turnedOn)
        draw();
}

void ChartControl::setSideNames(const QString &aboveZero, const QString &belowZero)
{
    m_aboveZero = aboveZero.isEmpty() ? QStringLiteral("above zero") : aboveZero;
    m_belowZero = belowZero.isEmpty() ? QStringLiteral("below zero") : belowZero;
}

QString ChartControl::aboveZeroName() const
{
    return m_aboveZero;
}

QString ChartControl::belowZeroName() const
{
    return m_belowZero;
}

void ChartControl::setNothingToDrawText(const QString &text)
{
    m_nothingText = text;
}

QString ChartControl::nothingToDrawText() const
{
    return m_nothingText;
}

QString ChartControl::shownNothingToDraw() const
{
    return m_nothingToDraw && m_nothingToDraw->isVisible() ? m_nothingToDraw->text() : QString();
}

QChart *ChartControl::chart() const
{
    return m_view->chart();
}

ChartLegend *ChartControl::legend() const
{
    return m_legend;
}

QStringList ChartControl::shownRowLabels() const
{
    return m_shownRowLabels;
}

int ChartControl::drawings() const
{
    return m_drawings;
}

QStringList ChartControl::uniqueLabels(const QStringList &labels)
{
    QStringList shown;
    QSet<QString> taken;
    for (const QString &label : labels) {
        // Qt Charts skips an empty category too (and shows its own number in its place).
        QString candidate = label.isEmpty() ? QString(kZeroWidthSpace) : label;
        while (taken.contains(candidate))
            candidate += kZeroWidthSpace;
        taken.insert(candidate);
        shown << candidate;
    }
    return shown;
}

QStringList ChartControl::thinnedLabels(const QStringList &unique, int step)
{
    step = std::max(step, 1);
    QStringList shown;
    shown.reserve(unique.size());
    for (qsizetype i = 0; i < unique.size(); ++i)
        shown << (i % step == 0 ? unique.at(i) : hiddenLabel(i));
    return shown;
}

int ChartControl::labelStep(const QStringList &labels, const QFont &font, double width, int count)
{
    if (width <= 0 || count <= 1)
        return 1;
    return labelStepForRoom(labelRoom(labels, font), width, count);
}

double ChartControl::labelRoom(const QStringList &labels, const QFont &font)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString &label : labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    return widest + metrics.horizontalAdvance(QStringLiteral("MM"));
}

int ChartControl::labelStepForRoom(double room, double width, int count)
{
    if (width <= 0 || count <= 1)
        return 1;
    const double perCategory = width / count;
    return std::clamp(int(std::ceil(room / perCategory)), 1, count);
}

ChartControl::LineAxis ChartControl::lineAxis(const QList<double> &at, double room, double halfLabel, double width)
{
    // Fewer pixels than this between an end point and the frame read as the line touching it.
    constexpr double kLeastEdge = 6.0;
    // Pixel positions are worked out in doubles: a label that just fits is not lost by a rounding.
    constexpr double kSlack = 1e-6;
    LineAxis axis;
    const qsizetype count = at.size();
    if (count == 0)
        return axis;
    const double first = at.first();
    const double last = at.last();
    width = std::max(width, 0.0);
    const double edge = std::min(std::max(halfLabel, kLeastEdge), width / 4);
    if (last > first && edge > 0) {
        // The margin m in axis units puts the end points edge pixels in: m / (span + 2m) is
        // edge / width.
        const double margin = (last - first) * edge / (width - 2 * edge);
        axis.min = first - margin;
        axis.max = last + margin;
    } else {
        // A single day (or row), or a width not known yet: the points stand in the middle.
        axis.min = first - 1;
        axis.max = last + 1;
    }
    if (width <= 0)
        return axis;
    const double perUnit = width / (axis.max - axis.min);
    const auto fits = [&](qsizetype i) {
        const double x = (at.at(i) - axis.min) * perUnit;
        return x - halfLabel >= -kSlack && x + halfLabel <= width + kSlack;
    };
    const auto apart = [&](qsizetype i, qsizetype j) { return std::abs(at.at(i) - at.at(j)) * perUnit >= room; };
    // The end of the range is named whenever its label fits; the others make way for it.
    const bool lastLabelled = fits(count - 1);
    qsizetype previous = -1;
    for (qsizetype i = 0; i + 1 < count; ++i) {
        if (!fits(i) || (previous >= 0 && !apart(i, previous)) || (lastLabelled && !apart(i, count - 1)))
            continue;
        axis.labelled << int(i);
        previous = i;
    }
    if (lastLabelled)
        axis.labelled << int(count - 1);
    return axis;
}

void ChartControl::fitCategoryLabels()
{
    if (!m_categories)
        return;
    // Until the chart is laid out on screen its plot has no width: the control's own stands in
    // for it. Every label at once would be a graphics item each, made at the first layout
    // (thousands of price days took a second) only to be thinned right after.
    const double plot = isVisible() ? chart()->plotArea().width() : 0.0;
    const double width = plot > 0 ? plot : this->width() * 0.8;
    if (qobject_cast<QCategoryAxis *>(m_categories)) {
        placeLineLabels(width);
        return;
    }
    const int step = labelStepForRoom(m_labelRoom, width, RowCount());
    if (step == m_labelStep)
        return;
    setBarLabels(step);
}

void ChartControl::fitValueAxis()
{
    if (!m_values)
        return;
    // Until the chart is laid out on screen it has no size: the axis keeps its full steps.
    double axis = 0;
    double plot = 0;
    if (isVisible()) {
        // Qt Charts lays a left axis out from the chart's top down to the bottom of its content
        // (inside the chart's margins and its layout's), and shares that height among the labels.
        qreal left = 0, top = 0, right = 0, bottom = 0;
        if (QGraphicsLayout *own = chart()->layout())
            own->getContentsMargins(&left, &top, &right, &bottom);
        axis = chart()->size().height() - bottom - chart()->margins().bottom();
        plot = chart()->plotArea().height();
    }
    const int most = valueAxisSteps(axis, plot, m_values->labelsFont());
    // The steps follow the heights alone (the figures' width moves only the plot's sides), so a
    // layout that leaves them as they were leaves the axis alone.
    if (most != m_valueSteps)
        setValueRange(most);
}

void ChartControl::setValueRange(int mostSteps)
{
    m_valueSteps = mostSteps;
    const ValueAxisRange range = valueAxisRange(m_valueLow, m_valueHigh, m_zeroIsBase, mostSteps);
    m_values->setRange(range.min, range.max);
    m_values->setTickCount(range.steps() + 1);
    // Figures as the program writes them: grouped thousands, cents only when a step of the axis
    // needs them, more decimals where the step is finer still.
    m_values->setLabelFormat(QStringLiteral("%.") + QString::number(range.decimals) + QLatin1Char('f'));
}

int ChartControl::valueAxisSteps(double axisHeight, double plotHeight, const QFont &font)
{
    if (axisHeight <= 0 || plotHeight <= 0)
        return kMostValueSteps;
    // Qt Charts measures a figure as a text item of half a pixel's margin. Laid out once per
    // font: the plot area changes on every layout of a chart being resized.
    static QString measuredFont;
    static double measuredHeight = -1;
    const QString key = font.key();
    if (measuredHeight < 0 || key != measuredFont) {
        QTextDocument figure;
        figure.setDocumentMargin(0.5);
        figure.setDefaultFont(font);
        figure.setPlainText(QStringLiteral("0"));
        measuredFont = key;
        measuredHeight = figure.size().height();
    }
    const double tall = measuredHeight;
    // Each label's share of the axis height, less four pixels above and below, must hold the
    // figure, else it is cut to "..."; and the steps on the plot must keep the figures apart
    // (a pixel to spare for the rounding of their places), else one is hidden.
    constexpr double kPadding = 2 * 4.0;
    const int labels = int(std::floor(axisHeight / (tall + kPadding)));
    const int apart = int(std::floor(plotHeight / (tall + 1.0)));
    return std::clamp(std::min(labels - 1, apart), 2, kMostValueSteps);
}

void ChartControl::placeLineLabels(double width)
{
    auto *lines = static_cast<QCategoryAxis *>(m_categories);
    QList<double> at;
    at.reserve(RowCount());
    for (int r = 0; r < RowCount(); ++r)
        at << rowX(r);
    const LineAxis axis = lineAxis(at, m_labelRoom, m_labelHalf, width);
    // The range and the labels change only with the width: a layout that leaves it as it was
    // leaves them alone.
    if (axis == m_lineAxis)
        return;
    m_lineAxis = axis;
    // Points along a line may be too many for a category each (Qt Charts draws no label at all
    // below two pixels a category): the shown labels stand on their points' values. Quiet while
    // the labels change, else the chart lays the axis out again per label: with thousands of
    // price days that took seconds. Removed from the end, none moves up.
    {
        const QSignalBlocker quiet(lines);
        const QStringList old = lines->categoriesLabels();
        for (auto label = old.crbegin(); label != old.crend(); ++label)
            lines->remove(*label);
        for (const int row : axis.labelled)
            lines->append(m_shownRowLabels.at(row), rowX(row));
    }
    lines->setStartValue(axis.min);
    lines->setRange(axis.min, axis.max);
    emit lines->categoriesChanged();
}

void ChartControl::setBarLabels(int step)
{
    m_labelStep = step;
    auto *bars = static_cast<QBarCategoryAxis *>(m_categories);
    // The shown labels reach over their hidden neighbours, so Qt Charts must not cut them to
    // their own category's width; a grid line per category would be a grey blur.
    bars->setTruncateLabels(step == 1);
    bars->setGridLineVisible(step == 1);
    bars->setCategories(thinnedLabels(m_shownRowLabels, step));
}

bool ChartControl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        m_releaseReported = false;
    else if (event->type() == QEvent::MouseButtonRelease)
        reportMouseUp(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

void ChartControl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitLegend();
    fitCategoryLabels();
    fitValueAxis();
}

void ChartControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitLegend();
}

void ChartControl::fitLegend()
{
    const bool shown = m_showLegend && !m_legend->entries().isEmpty();
    m_legend->setVisible(shown);
    if (!shown)
        return;
    const int footnote = m_footnoteLabel->isVisibleTo(this) ? m_footnoteLabel->sizeHint().height() : 0;
    m_legend->setFont(m_legendFont);
    const int room = std::max(height() - footnote, 0);
    // Up to nearly half the control: more columns than that would crowd out the chart.
    const int besideWidth = width() * 45 / 100;
    const ChartLegend::Placement beside = m_legend->place(room, besideWidth);
    // Where the entries do not stand whole beside the plot, a band under it may hold them: it
    // has the control's whole width (a tall, narrow chart cut every longer name beside its plot,
    // and Qt Charts cut the title over a plot squeezed by the legend). The band takes the fewest
    // rows that show every entry whole, and never more than two fifths of the height.
    int band = 0;
    if (beside.more > 0 || beside.cut) {
        for (int rows = 1; m_legend->heightForRows(rows) <= room * 2 / 5; ++rows) {
            const ChartLegend::Placement under = m_legend->place(m_legend->heightForRows(rows), width());
            if (under.more == 0 && !under.cut) {
                band = m_legend->heightForRows(rows);
                break;
            }
        }
    }
    auto *outer = static_cast<QBoxLayout *>(layout());
    if ((band > 0) != m_legendBelow) {
        m_legendBelow = band > 0;
        outer->removeWidget(m_legend);
        m_plotAndLegend->removeWidget(m_legend);
        if (m_legendBelow)
            outer->insertWidget(1, m_legend);
        else
            m_plotAndLegend->addWidget(m_legend);
    }
    if (m_legendBelow)
        m_legend->fitBand(width(), band);
    else
        m_legend->fitTo(room, besideWidth);
    // The plot takes the rest at once, not at the next turn of the event loop.
    if (QLayout *own = layout())
        own->activate();
}

void ChartControl::mousePressEvent(QMouseEvent *event)
{
    m_releaseReported = false;
    QWidget::mousePressEvent(event);
}

void ChartControl::mouseReleaseEvent(QMouseEvent *event)
{
    reportMouseUp(this, event);
    QWidget::mouseReleaseEvent(event);
}

void ChartControl::reportMouseUp(QWidget *part, QMouseEvent *event)
{
    // A release that a part leaves untaken travels on to its parent, here the view and then the
    // control, as a copy with the same time: the first of them to see it reports it.
    if (m_releaseReported && event->timestamp() == m_reportedAt)
        return;
    m_releaseReported = true;
    m_reportedAt = event->timestamp();
    const QPoint at = mapFromGlobal(part->mapToGlobal(event->position().toPoint()));
    emit MouseUp(event->button(), event->modifiers(), at);
}

void ChartControl::draw()
{
    auto *chart = new QChart();
    chart->setTitle(m_title);
    // Our own legend stands beside the chart: Qt's clips what does not fit.
    chart->legend()->setVisible(false);
    chart->legend()->setFont(m_legendFont);
    QList<ChartLegend::Entry> legend;
    m_shownRowLabels = uniqueLabels(m_rowLabels);
    m_categories = nullptr;
    m_values = nullptr;
    m_labelStep = 1;

    const int rows = RowCount();
    const int columns = ColumnCount();
    if (rows > 0 && columns > 0) {
        if (m_chartType == Pie2d) {
            legend = drawPie(*chart);
        } else {
            QAbstractAxis *categories = nullptr;
            if (m_chartType == Line2d) {
                auto *axis = new QCategoryAxis();
                axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
                axis->setTruncateLabels(false);
                categories = axis;
            } else {
                categories = new QBarCategoryAxis();
            }
            m_categories = categories;
            // Thinned for the control's own width at once: a label is a graphics item each, and
            // thousands of price days would all be made before the first fit thins them.
            // The labels are measured once a drawing: every later fit (each layout of the chart)
            // only divides the widest one's room by the width it has.
            m_labelRoom = labelRoom(m_rowLabels, categories->labelsFont());
            m_labelHalf = (m_labelRoom - QFontMetricsF(categories->labelsFont()).horizontalAdvance(QStringLiteral("MM"))) / 2
                          + 2;
            m_lineAxis = LineAxis();
            if (m_chartType == Line2d)
                placeLineLabels(width() * 0.8);
            else
                setBarLabels(labelStepForRoom(m_labelRoom, width() * 0.8, RowCount()));
            auto *values = new QValueAxis();
            values->setTitleText(m_valueAxisTitle);
            values->setTitleVisible(!m_valueAxisTitle.isEmpty());
            chart->addAxis(categories, Qt::AlignBottom);
            chart->addAxis(values, Qt::AlignLeft);
            if (m_chartType == Line2d) {
                for (int c = 0; c < columns; ++c) {
                    auto *line = new QLineSeries();
                    line->setName(m_columnLabels.at(c));
                    const ChartPalette::Look look = ChartPalette::line(c);
                    line->setPen(ChartPalette::pen(look, 2));
                    legend << ChartLegend::Entry::ofLine(m_columnLabels.at(c), look);
                    // A cell without a figure (NaN) has no point: the line starts at its first.
                    for (int r = 0; r < rows; ++r) {
                        const double v = m_data[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                        if (!std::isnan(v))
                            line->append(rowX(r), v);
                    }
                    // A line of one point draws nothing: the point shows as a marker.
                    if (line->count() == 1) {
                        line->setPointsVisible(true);
                        line->setMarkerSize(8);
                    }
                    chart->addSeries(line);
                    line->attachAxis(categories);
                    line->attachAxis(values);
                }
                static_cast<QCategoryAxis *>(categories)->setRange(m_lineAxis.min, m_lineAxis.max);
            } else {
                auto *series = new QBarSeries();
                // The looks of a pie of these entries: an entry keeps its colour as bar and as slice.
                const QList<ChartPalette::Look> looks = ChartPalette::areas(columns);
                for (int c = 0; c < columns; ++c) {
                    auto *set = new QBarSet(m_columnLabels.at(c));
                    set->setBrush(ChartPalette::brush(looks.at(c)));
                    set->setBorderColor(looks.at(c).colour);
                    legend << ChartLegend::Entry::ofArea(m_columnLabels.at(c), looks.at(c));
                    for (int r = 0; r < rows; ++r) {
                        const double v = m_data[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                        set->append(std::isnan(v) ? 0.0 : v);
                    }
                    series->append(set);
                }
                chart->addSeries(series);
                series->attachAxis(categories);
                series->attachAxis(values);
            }
            // The axis spans every series (Qt Charts would keep the first line's range), bars
            // from 0, and ends on the first round step beyond the figures (valueAxisRange).
            // Cells without a figure (NaN) take no part.
            double low = std::numeric_limits<double>::infinity();
            double high = -low;
            if (m_chartType != Line2d)
                low = high = 0.0;
            for (const std::vector<double> &row : m_data)
                for (const double v : row) {
                    if (std::isnan(v))
                        continue;
                    low = std::min(low, v);
                    high = std::max(high, v);
                }
            if (low > high)
                low = high = 0.0;
            m_values = values;
            m_valueLow = low;
            m_valueHigh = high;
            m_zeroIsBase = m_chartType != Line2d;
            // A label at every step, both ends included: ticks placed from the anchor by adding
            // the step could miss the top end by a rounding.
            values->setTickType(QValueAxis::TicksFixed);
            setValueRange(kMostValueSteps);
            QLocale grouped = QLocale::c();
            grouped.setNumberOptions(QLocale::DefaultNumberOptions);
            chart->setLocale(grouped);
            chart->setLocalizeNumbers(true);
        }
    }

    // A chart with nothing to draw says so in its plot, rather than standing as a blank area.
    m_nothingToDraw = nullptr;
    if ((rows == 0 || columns == 0) && !m_nothingText.isEmpty()) {
        m_nothingToDraw = new QGraphicsSimpleTextItem(m_nothingText, chart);
        m_nothingToDraw->setFont(m_legendFont);
    }

    // The footnote and the legend take their room first, so that the view has its size before the
    // new chart goes in and the chart is laid out once, at that size. The chart going out no
    // longer fits the axes, which are the new chart's.
    QChart *previous = m_view->chart();
    if (previous)
        disconnect(previous, nullptr, this, nullptr);
    m_footnoteLabel->setText(m_footnote);
    m_footnoteLabel->setVisible(!m_footnote.isEmpty());
    // An entry without a text tells the reader nothing (a line chart's columns may have none).
    legend.removeIf([](const ChartLegend::Entry &entry) { return entry.text.isEmpty(); });
    m_legend->setEntries(legend);
    fitLegend();
    m_view->setChart(chart);
    delete previous;
    connect(chart, &QChart::plotAreaChanged, this, [this] {
        fitCategoryLabels();
        fitValueAxis();
        placeNothingToDraw();
    });
    fitCategoryLabels();
    fitValueAxis();
    placeNothingToDraw();
    ++m_drawings;
}

QList<ChartLegend::Entry> ChartControl::drawPie(QChart &chart)
{
    // A pie shows the sizes of the parts. Where the amounts are of both signs (income beside
    // spending, assets beside liabilities) every one is a slice of its magnitude, and the legend
    // names the side of each, as the slices no longer can.
    const std::vector<double> &row = m_data[0];
    const bool above = std::any_of(row.begin(), row.end(), [](double v) { return v > 0; });
    const bool below = std::any_of(row.begin(), row.end(), [](double v) { return v < 0; });
    auto *series = new QPieSeries();
    const QList<ChartPalette::Look> looks = ChartPalette::areas(qsizetype(row.size()));
    QList<ChartLegend::Entry> legend;
    for (int c = 0; c < int(row.size()); ++c) {
        const double v = std::isnan(row[std::size_t(c)]) ? 0.0 : row[std::size_t(c)];
        QPieSlice *slice = series->append(m_columnLabels.at(c), std::abs(v));
        slice->setBrush(ChartPalette::brush(looks.at(c)));
        slice->setBorderColor(Qt::white);
        QString text = m_columnLabels.at(c);
        if (above && below && !text.isEmpty() && v != 0)
            text += sideText(v > 0 ? m_aboveZero : m_belowZero);
        legend << ChartLegend::Entry::ofArea(text, looks.at(c));
    }
    chart.addSeries(series);
    return legend;
}

QString ChartControl::sideText(const QString &side)
{
    return QStringLiteral(" (") + side + QLatin1Char(')');
}

void ChartControl::placeNothingToDraw()
{
    if (!m_nothingToDraw)
        return;
    const QRectF plot = chart()->plotArea();
    const QRectF text = m_nothingToDraw->boundingRect();
    m_nothingToDraw->setPos(plot.center().x() - text.width() / 2, plot.center().y() - text.height() / 2);
}

int ChartControl::ValueAxisRange::steps() const
{
    return std::max(int(std::lround((max - min) / step)), 1);
}

ChartControl::ValueAxisRange ChartControl::valueAxisRange(double low, double high, bool zeroIsBase, int mostSteps)
{
    if (low > high)
        std::swap(low, high);
    // A flat series gets a range of its own, else Qt Charts warns of NaN.
    if (low == high) {
        low -= 1.0;
        high += 1.0;
    }
    // Figures beyond any scale: an axis of its own rather than none.
    if (!std::isfinite(high - low))
        return {-1.0, 1.0, 0.5, 1};
    // The ends are whole steps beyond each figure, so that the tallest bar or line stands under
    // a label of its own and clear of the frame; the step is the smallest of 1, 2 or 5 times a
    // power of ten that spans the figures in at most mostSteps steps. The slack keeps a figure
    // that is a whole step from moving a step further by rounding.
    constexpr double kSlack = 1e-9;
    // Two steps are always found (a step large enough spans any figures from -1 to 1 steps);
    // one may never be.
    const int most = std::clamp(mostSteps, 2, kMostValueSteps);
    // A figure closer than this share of a step to an end would seem to lie on the frame.
    constexpr double kClear = 0.25;
    double magnitude = std::pow(10.0, std::floor(std::log10((high - low) / most)));
    ValueAxisRange range;
    for (;; magnitude *= 10.0) {
        for (const double nice : {1.0, 2.0, 5.0}) {
            const double step = nice * magnitude;
            double first = std::floor(low / step + kSlack);
            double last = std::ceil(high / step - kSlack);
            // A figure on a whole step, or just beside one, would touch the frame: one step
            // further, but for the base of bars.
            if (low - first * step < kClear * step && !(zeroIsBase && low == 0))
                first -= 1;
            if (last * step - high < kClear * step && !(zeroIsBase && high == 0))
                last += 1;
            if (last - first <= most) {
                // An end at zero is 0 itself, never -0 (which would read "-0").
                range.min = first == 0 ? 0.0 : first * step;
                range.max = last == 0 ? 0.0 : last * step;
                range.step = step;
                // Whole steps need no decimals; finer ones as many as the step has, at least
                // the two of cents.
                range.decimals = step >= 1.0 && step == std::floor(step)
                                     ? 0
                                     : std::max(2, int(std::ceil(-std::log10(step) - kSlack)));
                return range;
            }
        }
    }
}

void ChartControl::checkRow(int row) const
{
    if (row < 1 || row > RowCount())
        badValue();
}

void ChartControl::checkColumn(int column) const
{
    if (column < 1 || column > ColumnCount())
        badValue();
}
