// What the panes' set-ups share: measured widths and header and body grid pairs.
#include "views/panesetup.h"

#include "shell/gridroutines.h"

#include "ui/grid.h"
#include "ui/textmeasurer.h"
#include "variant/variant.h"

#include <cfenv>
#include <cmath>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

double WholeTwips(double twips)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even unless changed.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(twips);
    std::fesetround(mode);
    return rounded;
}

double MeasuredWidth(const QFont &font, const QString &strSample)
{
    return WholeTwips(TextMeasurer::widthTwips(strSample, font));
}

double SampleOrTitleWidth(const QFont &font, const QString &strSample, const QString &strTitle)
{
    const Variant larger = MaxOfArray({Variant(TextMeasurer::widthTwips(strSample, font)),
                                       Variant(TextMeasurer::widthTwips(strTitle + QStringLiteral("X"), font))});
    return WholeTwips(larger.toDouble());
}

void SetUpGridPair(Grid *header, Grid *body, const std::vector<PairedColumn> &columns, int hiddenColumns)
{
    const int cols = static_cast<int>(columns.size()) + hiddenColumns;
    header->setCols(cols);
    header->setFixedCols(0);
    if (header->Rows() < 1)
        header->setRows(1);
    header->setFixedRows(1);
    body->setCols(cols);
    body->setFixedCols(0);
    body->setFixedRows(0);
    body->setRows(0);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const PairedColumn &column = columns[static_cast<size_t>(c)];
        header->setTextMatrix(0, c, column.title);
        header->setColAlignment(c, column.headerAlignment);
        header->setFixedAlignment(c, column.headerAlignment);
        body->setColAlignment(c, column.cellAlignment);
        if (column.width >= 0)
            SetPairedColWidth(header, body, c, column.width);
    }
    for (int c = static_cast<int>(columns.size()); c < cols; ++c)
        SetPairedColWidth(header, body, c, 0);
    SetGridSelectionColors(body, false);
    FollowFocusWithSelectionColors(body);
    // The titles take no focus: no key acts on them. The body takes it while it has rows.
    header->setFocusPolicy(Qt::NoFocus);
    TabStopOnlyWithRows(body);
    // The heading row scrolls with the body: a scroll bar of its own stood over the titles
    // whenever the columns were wider than a narrow pane.
    header->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(body->horizontalScrollBar(), &QScrollBar::valueChanged, header->horizontalScrollBar(),
                     &QScrollBar::setValue, Qt::UniqueConnection);
}

void PaneControls::begin(QWidget *box)
{
    const QList<QWidget *> children = box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    m_before.assign(children.begin(), children.end());
}

void PaneControls::adopt(QWidget *box)
{
    for (QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (std::find(m_before.begin(), m_before.end(), child) != m_before.end())
            continue;
        if (std::find(m_created.begin(), m_created.end(), child) != m_created.end())
            continue;
        m_created.emplace_back(child);
    }
}

PaneControls::~PaneControls()
{
    for (const QPointer<QWidget> &control : m_created)
        delete control.data();
}
