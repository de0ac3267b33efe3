// What the panes' set-ups at load share: whole-twip widths measured in a grid's font, and the
// titles, alignments and widths of a header grid and body grid pair.
#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <vector>

class Grid;
class QWidget;

// A width in whole twips, halves to the even one.
double WholeTwips(double twips);
// The text width of strSample in font, in whole twips.
double MeasuredWidth(const QFont &font, const QString &strSample);
// The larger of the widths of strSample and of the title followed by "X": a title wider than
// its sample widens its column.
double SampleOrTitleWidth(const QFont &font, const QString &strSample, const QString &strTitle);

// One column of a header and body pair. A width below 0 is left alone: the pane's layout gives
// the column the rest of the width.
struct PairedColumn {
    QString title;
    int headerAlignment;
    int cellAlignment;
    double width;
};
constexpr double kFillColumn = -1;

// Gives the pair its columns (plus the hidden working columns at the right, width 0), the
// header's titles in its one fixed row, the alignments and the widths, each width set on the
// body and copied to the header, and the body's selection colours as without the focus. The
// header takes no focus; the body is a Tab stop while it has rows.
void SetUpGridPair(Grid *header, Grid *body, const std::vector<PairedColumn> &columns, int hiddenColumns);

// The controls a pane puts on its box. A pane can be replaced (the window switch takes another
// pane for the same box), and then its controls must go with it, so that none of them is left
// on the box to take the focus or the clicks of its successor.
class PaneControls {
public:
    PaneControls() = default;
    PaneControls(const PaneControls &) = delete;
    PaneControls &operator=(const PaneControls &) = delete;
    ~PaneControls();

    // Call before creating controls on box, then adopt() after (again after every later batch).
    void begin(QWidget *box);
    void adopt(QWidget *box);

private:
    std::vector<QWidget *> m_before;
    std::vector<QPointer<QWidget>> m_created;
};
