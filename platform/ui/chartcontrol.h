// ChartControl: the chart that charts are drawn into, a widget over Qt Charts driven the way the
// chart writers write: a table of values (rows by columns, both counted from 1) with a label per
// row and per column, the chart type, legend, titles, and drawing held off until Repaint turns
// True.
//
// The control is its model: every member reads back what was set, and the QChart is built from
// the model once, when Repaint turns from False to True. Bar charts draw one bar set per column
// over the rows, line charts one line per column over the rows, pie charts row 1 with one slice
// per column, of the amount's magnitude (where amounts of both signs meet in one pie, the legend
// names the side of each). A cell may hold no figure (NaN): a line has no point there, a bar or
// slice is empty. Bars, lines and slices take their looks from ChartPalette, so that no
// two entries look alike, and the legend beside the chart is ours (ChartLegend): it wraps into
// columns and says what does not fit; where its entries would be cut beside the plot and a band
// under it holds them whole, it stands there. A drawing without any figure shows a text in
// its plot, where one is given, instead of a blank area.
// Qt Charts drops a category label that repeats or is empty (and shifts every later one), so
// the labels shown on the axis are made unique and non-empty with zero-width spaces while the
// model keeps the true ones. A line chart's labels stand on its points' values
// instead, as Qt Charts draws no category labels at all once they are crowded. Where there is
// no room for every label, only every n-th bar is labelled, whole; a line labels its last point
// and from its first on those with room between them; both follow the width the chart has each
// time it is laid out. A line keeps half a label's width clear of either side of its frame, so
// that its ends and their labels stand whole, and a line of a single point shows it as a
// marker. A chart too short for seven steps of its value axis takes fewer, so that every
// figure stands whole (Qt Charts writes one without room as "..."). Qt Charts has no footnote:
// it is a label under the chart.
//
// A click lands on the chart's inner parts (the view's viewport, the footnote), not on the
// control: the control reports every mouse button release on any of its parts as MouseUp, in
// its own coordinates, so a listener connects to the control alone. No part of the control takes
// the keyboard focus: no key acts on a chart.
#pragma once

#include "chartlegend.h"

#include "variant/platform_export.h"

#include <QDate>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QAbstractAxis;
class QChart;
class QChartView;
class QGraphicsSimpleTextItem;
class QHBoxLayout;
class QLabel;
class QValueAxis;

class CWLPLATFORM_EXPORT ChartControl : public QWidget {
    Q_OBJECT
public:
    // The chart types of the control: 3 two-dimensional line, 1 bar, 14 pie.
    enum Type { Bar2d = 1, Line2d = 3, Pie2d = 14 };

    explicit ChartControl(QWidget *parent = nullptr);
    ~ChartControl() override;

    // The table's size; changing it keeps the values that remain and fills new cells with 0.
    int RowCount() const;
    void SetRowCount(int rows);
    int ColumnCount() const;
    void SetColumnCount(int columns);

    // The whole table at once, rows of columns; the counts follow it and the labels start empty.
    void SetChartData(const std::vector<std::vector<double>> &rows);
    double Data(int row, int column) const;   // counted from 1; outside raises 380

    // The current row and column (from 1), and their labels.
    int Row() const;
    void SetRow(int row);
    QString RowLabel() const;
    void SetRowLabel(const QString &label);
    int Column() const;
    void SetColumn(int column);
    QString ColumnLabel() const;
    void SetColumnLabel(const QString &label);
    // The labels of all rows (columns) as set.
    QStringList RowLabels() const;
    QStringList ColumnLabels() const;
    // The day of each row, for a line chart of dated points (prices, balances): its horizontal
    // axis is then a time axis, each point standing at its day and the labels (the rows' own) at
    // their points, as many as have room. Empty, or not one per row, for rows one step apart.
    // SetChartData clears them.
    void SetRowDates(const QList<QDate> &dates);
    QList<QDate> RowDates() const;

    bool ShowLegend() const;
    void SetShowLegend(bool show);
    int chartType() const;
    void SetChartType(int type);
    QFont LegendFont() const;
    void SetLegendFont(const QFont &font);
    QString ValueAxisTitle() const;
    void SetValueAxisTitle(const QString &title);
    QString TitleText() const;
    void SetTitleText(const QString &title);
    QString FootnoteText() const;
    void SetFootnoteText(const QString &footnote);

    // The names of the two sides of a pie whose amounts are of both signs ("income" and
    // "spending"), which its legend adds to each entry; empty names give "above zero" and
    // "below zero".
    void setSideNames(const QString &aboveZero, const QString &belowZero);
    QString aboveZeroName() const;
    QString belowZeroName() const;
    // What the legend adds to an entry's text to name its side.
    static QString sideText(const QString &side);

    // The text that a drawing without rows or columns shows in its plot (none when empty), and
    // what the last drawing shows.
    void setNothingToDrawText(const QString &text);
    QString nothingToDrawText() const;
    QString shownNothingToDraw() const;

    // The control's width in twips.
    double Width() const;

    bool Repaint() const;
    void SetRepaint(bool repaint);

    // What the last drawing put on screen: the chart itself, the category labels as shown (made
    // unique) and how many drawings there were.
    QChart *chart() const;
    // The legend beside the chart, or in a band under it where only there its entries stand
    // whole (Qt Charts' own stays hidden).
    ChartLegend *legend() const;
    QStringList shownRowLabels() const;
    int drawings() const;

    // Labels made unique and non-empty by zero-width spaces: one for an empty label, and one
    // more appended to each repeat.
    static QStringList uniqueLabels(const QStringList &labels);

    // Every step-th label of the unique ones (the first, then every step-th after it), the
    // others invisible and unique among themselves and all labels.
    static QStringList thinnedLabels(const QStringList &unique, int step);
    // The value axis of figures from low to high (0 already among them for bars): a step of 1,
    // 2 or 5 times a power of ten giving at most seven steps, and ends at the first whole step
    // a quarter step or more beyond the smallest and the largest figure, so that no bar or line
    // touches the frame or seems to;
    // where zeroIsBase (bars) an end at 0 stays there, as the bars stand on it. Labels at every
    // step, the ends included, with the decimals the step needs (none for whole steps, else at
    // least two), so that no two read alike.
    // A short plot takes fewer steps (mostSteps, never fewer than two): see valueAxisSteps.
    struct ValueAxisRange {
        double min = 0;
        double max = 0;
        double step = 1;
        int decimals = 0;
        int steps() const;
    };
    static constexpr int kMostValueSteps = 7;
    static ValueAxisRange valueAxisRange(double low, double high, bool zeroIsBase = false,
                                         int mostSteps = kMostValueSteps);
    // The most steps of the value axis whose figures, in the font, stand whole and apart: Qt
    // Charts shares the axis height (axisHeight: from the chart's top down to its content's
    // bottom) among the labels, less a padding above and below each, and cuts a figure taller
    // than its share to "..."; a figure too close to the one under it on the plot (plotHeight
    // tall) it hides. Seven where the heights are not known yet (0), never fewer than two.
    static int valueAxisSteps(double axisHeight, double plotHeight, const QFont &font);

    // The step that leaves each shown label of the widest text in the font room for itself and
    // a gap, when count categories share width pixels; 1 when the width is not known yet.
    static int labelStep(const QStringList &labels, const QFont &font, double width, int count);
    // Its two halves: the room the widest label needs with its gap, and the step for a room.
    static double labelRoom(const QStringList &labels, const QFont &font);
    static int labelStepForRoom(double room, double width, int count);

    // The horizontal axis of a line chart whose rows stand at the positions at (ascending, in
    // days or rows) on a plot width pixels wide: its ends lie a margin beyond the first and the
    // last row, half a label wide (halfLabel pixels) and never less than a few pixels, so that
    // neither the line nor a label at an end meets the frame; a plot too narrow for that keeps a
    // quarter of its width each side. The labelled rows: the last one, then from the first on
    // each that is room pixels or more from the labels beside it; a label that would not stand
    // whole inside the plot is left out, never cut.
    struct LineAxis {
        double min = 0;
        double max = 0;
        QList<int> labelled;
        bool operator==(const LineAxis &) const = default;
    };
    static LineAxis lineAxis(const QList<double> &at, double room, double halfLabel, double width);

signals:
    // A mouse button was released over the chart or any of its parts; at is in the control's
    // coordinates.
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &at);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void draw();
    QList<ChartLegend::Entry> drawPie(QChart &chart);
    void placeNothingToDraw();
    void fitLegend();
    void fitCategoryLabels();
    void fitValueAxis();
    void setValueRange(int mostSteps);
    void setBarLabels(int step);
    void placeLineLabels(double width);
    bool dated() const;      // a line chart whose rows stand at their days
    double rowX(int row) const;   // where row (from 0) stands along the horizontal axis
    void reportMouseUp(QWidget *part, QMouseEvent *event);
    void checkRow(int row) const;
    void checkColumn(int column) const;

    std::vector<std::vector<double>> m_data;
    QStringList m_rowLabels;
    QList<QDate> m_rowDates;
    QStringList m_columnLabels;
    int m_row = 1;
    int m_column = 1;
    bool m_showLegend = true;
    int m_chartType = Bar2d;
    QFont m_legendFont;
    QString m_valueAxisTitle;
    QString m_title;
    QString m_footnote;
    QString m_aboveZero = QStringLiteral("above zero");
    QString m_belowZero = QStringLiteral("below zero");
    QString m_nothingText;
    QGraphicsSimpleTextItem *m_nothingToDraw = nullptr;   // of the current drawing, or nullptr
    bool m_repaint = true;
    int m_drawings = 0;
    QStringList m_shownRowLabels;
    QChartView *m_view = nullptr;
    ChartLegend *m_legend = nullptr;
    QHBoxLayout *m_plotAndLegend = nullptr;
    bool m_legendBelow = false;               // the legend stands in a band under the plot
    QLabel *m_footnoteLabel = nullptr;
    QAbstractAxis *m_categories = nullptr;   // of the current drawing, or nullptr
    int m_labelStep = 1;
    double m_labelRoom = 0;                   // of the current drawing's widest row label
    double m_labelHalf = 0;                   // half that label, with a pixel or two to spare
    LineAxis m_lineAxis;                      // as the line axis of the current drawing stands
    QValueAxis *m_values = nullptr;           // of the current drawing, or nullptr
    double m_valueLow = 0;                    // the figures the value axis spans
    double m_valueHigh = 0;
    bool m_zeroIsBase = false;
    int m_valueSteps = kMostValueSteps;       // the most steps the value axis now takes
    // A release not taken by a part goes on to the control: it is reported once, where it landed.
    bool m_releaseReported = false;
    quint64 m_reportedAt = 0;
};
