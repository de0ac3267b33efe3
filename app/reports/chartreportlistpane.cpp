/*
 * Shows the stored report and chart definitions of one chosen group as a list, with the selected
 * one's comment below and commands to show, rename or delete it. Pressing a group button refills
 * the list: available records become rows, are sorted, get their names cut to the column and have
 * the first row selected. A row keeps just its record number, so its mark, name, sort order,
 * comment and commands are looked up again by seeking that number in grecChartReportSubType. While
 * blnChartReportListEventsOn is off, entering a cell does not refresh the comment and commands.
 * Construction makes the controls, SetUp then readies the grid and group buttons, and place can
 * position them only after that.
 */
#include "reports/chartreportlistpane.h"

#include "reports/reservedchart.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"

#include "clsqdcr.h"
#include "clsqdf.h"
#include "qdfshowntext.h"
#include "db/textcompare.h"
#include "plcmdbtnconstants.h"
#include "plbuttongroup.h"
#include "plcommandbutton.h"
#include "ui/busycursor.h"
#include "ui/captionfit.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"
#include "variant/cwlerror.h"
#include "views/viewbutton.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Designed sizes in twips. The button and panel widths are lower bounds that longer captions push
// up; the heights are used as they stand.
constexpr double kTypeButtonWidth = 2175;
constexpr double kTypeButtonHeight = 315;
constexpr double kHeadingBandHeight = 315;
constexpr double kHeadingTextHeight = 195;
// The list's height at the pane's least height; above that it takes all the room that the
// description under it leaves.
constexpr double kListHeight = 2535;
// The description's height at the pane's least height; above that it has the room that the
// longest comment of the shown group needs, and no more.
constexpr double kDescriptionAtMinimum = 360;
constexpr double kCommandPanelWidth = 2295;
constexpr double kCommandPanelHeight = 1815;
constexpr double kCommandWidth = 1875;
constexpr double kCommandHeight = 315;

TwipsGeometry *geo(QWidget *w)
{
    return TwipsGeometry::of(w);
}

// The position is the command's index: cmdCR_Click and EnableChartReportListCommands both rely on
// 0 showing, 1 renaming and 2 deleting. Changing the order here without changing them would put a
// caption on the wrong action.
const char *const kCommandCaptions[] = {"Show Report/Chart", "Rename...", "Delete"};

// The panel keeps its designed margins beside the commands.
double commandPanelWidth(double commandWidth)
{
    // The designed margins are 2295 - 1875 = 420 twips together, so commands 2000 wide give a
    // panel of 2420.
    return std::max(kCommandPanelWidth, commandWidth + kCommandPanelWidth - kCommandWidth);
}

// The pane's least size from its group buttons' width, its command panel's width and its
// heading band's height.
QSizeF leastSize(double typeButtonWidth, double panelWidth, double bandHeight)
{
    // The sums mirror place. In width, 600 goes around the two panels and 360 inside the left one,
    // which leaves the list as wide as one group button. In height, 600 goes around the panel and
    // 360 to its inner gaps, and the other 360 is the least description. With the designed sizes
    // this gives 7605 by 4170.
    return QSizeF(2 * typeButtonWidth + panelWidth + 960, kListHeight + bandHeight + 1320);
}

// A group button as the form keeps it: a green tab whose bevels show the chosen group's button
// held down. The caption and the state that the set-up gave the button stay.
void readFormProperties(PLCommandButton *button)
{
    // Every group button reads the settings stored for button 0, so its own caption and status are
    // kept aside first and put back after a successful read. Otherwise the stored ones could
    // replace them.
    const QString caption = button->Caption();
    const qint32 status = button->Status();
    if (ReadStoredButtonSettings(button, QStringLiteral("plcCRChartReportType(0)"))) {
        button->SetCaption(caption);
        button->SetStatus(status);
    }
}

// Wide enough for the button's caption to stand clear of the border.
double typeButtonWidth(const PLCommandButton *button)
{
    // Rounded up to a whole pixel, since cutting off a fraction would take room from the caption.
    return Twips::fromPixelsX(int(std::ceil(button->LeastFaceWidth())));
}

// A label serving as a coloured area. The colour goes in through the palette's Window role, which
// is painted only because autoFillBackground is on. The box is its parent and so owns it.
QLabel *filledLabel(QWidget *box, const QString &name, const QColor &color)
{
    auto *label = new QLabel(box);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, color);
    label->setPalette(palette);
    return label;
}

// Runs a key handler for the grid before the grid sees the key.
class KeyHook : public QObject {
public:
    KeyHook(QObject *parent, std::function<bool(QKeyEvent *)> hook) : QObject(parent), m_hook(std::move(hook)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The hook's true stops the key here, so the grid does not act on it as well; false lets
        // it through.
        if (event->type() == QEvent::KeyPress)
            return m_hook(static_cast<QKeyEvent *>(event));
        return false;
    }

private:
    std::function<bool(QKeyEvent *)> m_hook;
};

void popup(QMenu *menu, const QPoint &at)
{
    // The window's popup seam as it stands now (tests put their own in).
    const frmMain::PopupMenu show = frmMain::setPopupMenu(nullptr);
    // Setting null hands back the function in use, and it has to be put back before it is called,
    // because the menu may run for a long time and the seam would be empty meanwhile.
    frmMain::setPopupMenu(show);
    show(menu, at);
}

}  // namespace

ChartReportListPane::ChartReportListPane(QWidget *box, frmMain &window) : ChartReportPane(box), m_window(window)
{
    m_more.begin(box);
    m_lbl[0] = filledLabel(box, QStringLiteral("lblCR0"), QColor(240, 235, 230));
    m_lbl[1] = filledLabel(box, QStringLiteral("lblCR1"), QColor(220, 215, 180));
    m_lbl[3] = new QLabel(box);
    m_lbl[3]->setObjectName(QStringLiteral("lblCR3"));
    m_lbl[3]->setWordWrap(true);
    m_lbl[3]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lbl[3]->setTextFormat(Qt::PlainText);
    m_lbl[4] = filledLabel(box, QStringLiteral("lblCR4"), QColor(240, 235, 230));
    // One width for the three, as designed or wide enough for the longest caption to leave a
    // focused button's frame at its place, clear of the caption.
    double commandWidth = kCommandWidth;
    // The widest caption decides for all three, so the buttons are made and measured in this loop
    // and sized in the next one, when the final width is known.
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(QString::fromLatin1(kCommandCaptions[i]), box);
        button->setObjectName(QStringLiteral("cmdCR%1").arg(i));
        m_cmdCR[static_cast<size_t>(i)] = button;
        commandWidth = std::max(commandWidth, PushButtonWidthClearOfFocusTwips(button, kCommandWidth));
    }
    for (QPushButton *button : m_cmdCR)
        geo(button)->Move(0, 0, commandWidth, kCommandHeight);
    for (int i = 0; i < 4; ++i) {
        QLabel *shape = filledLabel(box, QStringLiteral("shpCR%1").arg(i), QColor(150, 180, 150));
        m_shpCR[static_cast<size_t>(i)] = shape;
        shape->lower();
    }
    // Each call to lower puts a widget beneath all its siblings, so the order of these calls
    // counts: the left panel, lowered last, ends up at the very bottom. The heading band then goes
    // directly under the grid and the heading text on top.
    m_lbl[4]->lower();
    m_lbl[0]->lower();
    m_lbl[1]->stackUnder(msgCR(0));
    // The heading label is the base class's own. The qualified call is needed because this class's
    // lblCR reads m_lbl, whose entry 2 is still empty here.
    m_lbl[2] = ChartReportPane::lblCR(2);
    m_lbl[2]->raise();
    m_lbl[2]->setTextFormat(Qt::PlainText);
    // The panel keeps its designed margins beside the commands.
    geo(m_lbl[4])->Move(0, 0, commandPanelWidth(commandWidth), kCommandPanelHeight);
    // The widths of 100 and the zero positions are placeholders until place runs. The heights are
    // real: place moves the band and the heading without giving a height, and the least size reads
    // the band's height.
    geo(m_lbl[1])->Move(0, 0, 100, kHeadingBandHeight);
    geo(m_lbl[2])->Move(0, 0, 100, kHeadingTextHeight);
    geo(msgCR(0))->Move(0, 0, 100, kListHeight);
    m_more.adopt(box);

    // Asks the live controls, so it gives the widened group buttons once SetUp has sized them.
    // LeastSizeAtSetUp has to reach the same figures without the pane.
    m_layout.minimumSize = [this] {
        return leastSize(geo(plcCRChartReportType(0))->Width(), geo(m_lbl[4])->Width(), geo(m_lbl[1])->Height());
    };
    m_layout.place = [this](const PaneLayoutSize &size) { place(size); };
    // Mode 0 rewrites the names only when the name column's width has changed, so a refit that
    // changes nothing stays cheap.
    m_layout.refit = [this] { LayoutChartReportList(0); };
}

QLabel *ChartReportListPane::lblCR(int index) const
{
    // An index outside 0 to 4 gives null.
    return index >= 0 && index < 5 ? m_lbl[static_cast<size_t>(index)] : nullptr;
}

QWidget *ChartReportListPane::defaultFocusControl() const
{
    return m_cmdCR[0];
}

// The command that defaultFocusControl names is disabled while no row is selected; the list is not
// disabled with it.
QWidget *ChartReportListPane::fallbackFocusControl() const
{
    return msgCR(0);
}

QPixmap ChartReportListPane::CustomizedPicture()
{
    // A small pencil-yellow diamond: the definition no longer has its defaults.
    QPixmap picture(kCustomizedPictureWidth, kCustomizedPictureWidth);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(150, 100, 0));
    painter.setBrush(QColor(250, 200, 40));
    // The points are fixed, from 1 to 15 both ways, so a change of kCustomizedPictureWidth alone
    // would not scale the diamond.
    const QPointF points[] = {{8, 1}, {15, 8}, {8, 15}, {1, 8}};
    painter.drawPolygon(points, 4);
    return picture;
}

void ChartReportListPane::SetUp()
{
    // The base class goes first, as the grid and the group buttons are worked on from here on.
    ChartReportPane::SetUp();
    Grid *grid = msgCR(0);
    // Name, mark and the empty last column that tells whether every column is in view.
    grid->setCols(3);
    // LayoutChartReportList finds the edge of the view by asking whether this column is visible,
    // so it must stay last and take up no width itself.
    grid->setColWidth(2, 0);
    // The group buttons as the form keeps them, one width for the group, one Tab stop before
    // the list, the arrow keys moving along them.
    auto *groups = new PLButtonGroup(box());
    // Starts from the designed width and grows to the widest caption. The buttons are moved in a
    // second loop because the width is final only after all have their stored settings, on which
    // the measurement depends.
    double width = kTypeButtonWidth;
    for (int i = 0; i < typeButtonCount(); ++i) {
        PLCommandButton *button = plcCRChartReportType(i);
        readFormProperties(button);
        groups->addButton(button);
        width = std::max(width, typeButtonWidth(button));
    }
    QWidget::setTabOrder(groups->last(), grid);
    for (int i = 0; i < typeButtonCount(); ++i)
        geo(plcCRChartReportType(i))->Move(0, 0, width, kTypeButtonHeight);
    connectEvents();
}

QSizeF ChartReportListPane::LeastSizeAtSetUp(QWidget *box)
{
    // The widths the pane gives its group buttons and its commands, from buttons made as its own
    // (the engine's group captions, the form's properties, the commands' captions) in the same
    // box, gone again at once.
    double commandWidth = kCommandWidth;
    for (const char *caption : kCommandCaptions) {
        const QPushButton probe(QString::fromLatin1(caption), box);
        commandWidth = std::max(commandWidth, PushButtonWidthClearOfFocusTwips(&probe, kCommandWidth));
    }
    double typeWidth = kTypeButtonWidth;
    for (const QString &caption : TypeButtonCaptions()) {
        // The caption is set before the stored settings are read, since readFormProperties puts
        // back the caption it finds. Each probe is a child of the box, so it is measured with the
        // font it inherits there, and is destroyed at the end of its turn.
        PLCommandButton probe(box);
        probe.SetStyle(plcCustom);
        probe.SetCaption(caption);
        readFormProperties(&probe);
        typeWidth = std::max(typeWidth, typeButtonWidth(&probe));
    }
    // This must follow the measuring in the constructor and SetUp; if one changes without the
    // other, the size announced beforehand no longer fits the pane that is built.
    return leastSize(typeWidth, commandPanelWidth(commandWidth), kHeadingBandHeight);
}

void ChartReportListPane::connectEvents()
{
    for (int i = 0; i < typeButtonCount(); ++i) {
        PLCommandButton *button = plcCRChartReportType(i);
        const auto choose = [this, button] {
            // The button already held down is the group on show, so pressing it again neither
            // refills the list nor loses the selected row.
            if (button->Status() == plcDown)
                return;
            // An exception must not leave a Qt slot, so it is logged here.
            try {
                SelectChartReportType(button->property("Tag").toString().toInt(), 1);
            } catch (const std::exception &error) {
                qWarning("Reports list: %s", error.what());
            }
        };
        // The left button is bit 1 of the mask, so other buttons do not change the group. The
        // access key takes the same path as the mouse.
        QObject::connect(button, &PLCommandButton::MouseDown, button, [choose](short Button, short, float, float) {
            if (Button & 1)
                choose();
        });
        QObject::connect(button, &PLCommandButton::AccessKeyPress, button, [choose](short) { choose(); });
    }
    for (int i = 0; i < 3; ++i)
        QObject::connect(m_cmdCR[static_cast<size_t>(i)], &QPushButton::clicked, m_cmdCR[static_cast<size_t>(i)],
                         [this, i] { cmdCR_Click(i); });

    Grid *grid = msgCR(0);
    QObject::connect(grid, &Grid::EnterCell, grid, [this] {
        if (blnChartReportListEventsOn)
            RefreshChartReportRowState();
    });
    QObject::connect(grid, &Grid::DblClick, grid, [this, grid] {
        // A double click counts only on the selected row itself. One on the empty area below the
        // rows would otherwise open whatever happens to be selected.
        if (hasDataRow() && grid->MouseRow() == grid->Row())
            cmdCR_Click(0);
    });
    // Enter opens the selected definition like a double click. Without a data row the key goes on
    // to the grid.
    grid->installEventFilter(new KeyHook(grid, [this](QKeyEvent *key) {
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && hasDataRow()) {
            cmdCR_Click(0);
            return true;
        }
        return false;
    }));
    QObject::connect(grid, &Grid::MouseMove, grid,
                     [this, grid](Qt::MouseButtons buttons, Qt::KeyboardModifiers, const QPoint &at) {
                         // Dragging with the left button held moves the selection along with the
                         // pointer. Points off the rows are ignored, and so is the row already
                         // selected, which saves a record lookup for each small movement.
                         if (!(buttons & Qt::LeftButton))
                             return;
                         const int row = grid->rowAtPoint(at);
                         if (row < 0 || row >= grid->Rows() || row == grid->Row())
                             return;
                         SelectGridRow(sgrRowNumber, grid, blnChartReportListEventsOn, true, row, 0, 0, row);
                         RefreshChartReportRowState();
                     });
    QObject::connect(grid, &Grid::MouseUp, grid,
                     [this, grid](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &at) {
                         if (button == Qt::LeftButton) {
                             ShowGridCurrentRow(grid);
                             return;
                         }
                         if (button != Qt::RightButton)
                             return;
                         const int row = grid->rowAtPoint(at);
                         if (row < 0 || row >= grid->Rows() || grid->colAtPoint(at) < 0)
                             return;
                         // The row under the pointer is selected first, so that the menu acts on
                         // what was clicked. The edit menu is prepared for use as a popup, shown,
                         // and then set back to its normal state.
                         try {
                             SelectGridRow(sgrRowNumber, grid, blnChartReportListEventsOn, true, row, 0, 0, row);
                             RefreshChartReportRowState();
                             updateEditMenu(true);
                             popup(m_window.mnuEdit(), grid->mapToGlobal(at));
                             updateEditMenu(false);
                         } catch (const std::exception &error) {
                             qWarning("Reports list: %s", error.what());
                         }
                     });
}

bool ChartReportListPane::hasDataRow() const
{
    const Grid *grid = msgCR(0);
    // The precondition for reading RowData of the current row; it fails for an empty grid and for
    // a fixed row.
    return grid->Row() >= grid->FixedRows() && grid->Row() < grid->Rows();
}

void ChartReportListPane::updateEditMenu(bool blnPopup)
{
    m_window.editMenu().UpdateEditMenu(m_window.windowSwitch().lngCurrWindow(), blnPopup);
}

void ChartReportListPane::ShowChartReportList()
{
    try {
        SelectChartReportType(lngChartReportType, 1);
    } catch (const std::exception &error) {
        qWarning("Reports list: %s", error.what());
    }
}

void ChartReportListPane::SelectChartReportType(qint32 lngChartReportType, qint32 lngMode)
{
    // FillChartReportList takes no group and reads lngChartReportType, which the parameter hides
    // here, so the base class has to deal with the choice before the list is filled. Modes other
    // than 0 and 1 leave the rows alone.
    ChartReportPane::SelectChartReportType(lngChartReportType, lngMode);
    if (lngMode == 0 || lngMode == 1)
        FillChartReportList();
}

void ChartReportListPane::FillChartReportList()
{
    BusyCursor busy;
    Grid *grid = msgCR(0);
    try {
        ClearGrid(grid, false);
        m_comments.clear();
        // Without an open data file the list stays empty; the comment, the commands and the
        // description's height are still brought into line with that.
        if (!gdbQdf || !grecChartReportSubType) {
            RefreshChartReportRowState();
            fitDescription();
            return;
        }
        auto rs = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT ChartReportSubTypeNumber, ChartReportSubTypeAttr, Comment FROM ChartReportSubType "
                           "WHERE ChartReportType = ?"),
            {Variant(lngChartReportType)});
        const clsQdf &qdf = Qdf();
        for (; !rs->AtEOF(); rs->MoveNext()) {
            const qint32 attr = rs->Fields(1).toLong();
            // Definitions that the engine reports as unavailable for their attribute get no row,
            // and their comments do not count towards the description's height either.
            if (qdf.GetChartReportSubTypeInfo(qdfChartReportSubTypeIfAvailable, attr, 0, false).toBool()) {
                AddChartReportRow(rs->Fields(0).toLong());
                if (!rs->Fields(2).isNull())
                    m_comments << rs->Fields(2).toString();
            }
        }
        rs.reset();
        // Comes before the layout because it may place the pane again and change the list's
        // height. Sorting works from the records and not from the cells, so the names can wait
        // until LayoutChartReportList writes them in mode 1, whatever the column's width was.
        fitDescription();
        SortGridKeepSelection(grid, blnChartReportListEventsOn, true, false, false,
                              [this](int r1, int r2) { return compareRows(r1, r2); });
        LayoutChartReportList(1);
        SelectGridRow(sgrRowNumber, grid, blnChartReportListEventsOn, true, 0, 0, 0, 0);
        RefreshChartReportRowState();
    } catch (const std::exception &error) {
        qWarning("Reports list: filling stopped: %s", error.what());
    }
}

void ChartReportListPane::AddChartReportRow(qint32 lngNumber)
{
    Grid *grid = msgCR(0);
    grid->setRows(grid->Rows() + 1);
    // The record number is the row's only link to its definition. The name cell stays blank here,
    // because its text depends on the final column width.
    grid->setRowData(grid->Rows() - 1, lngNumber);
    ShowChartReportCustomizedMark(grid->Rows() - 1);
}

void ChartReportListPane::ShowChartReportCustomizedMark(int r)
{
    // The flag is put back to what it was and not simply turned on, so a caller that had turned it
    // off keeps it off. The table must be open, as it is used here without a check.
    const bool eventsOn = blnChartReportListEventsOn;
    blnChartReportListEventsOn = false;
    Grid *grid = msgCR(0);
    const bool customized = AppQdcr().ChartReportHasBeenCustomized(*grecChartReportSubType, grid->RowData(r));
    // The empty picture matters when an existing row is redone: it removes a mark that no longer
    // applies.
    grid->setCellPicture(r, 0, customized ? CustomizedPicture() : QPixmap(), FlexAlign::CenterCenter);
    blnChartReportListEventsOn = eventsOn;
}

void ChartReportListPane::FitChartReportNameCell(int r)
{
    Grid *grid = msgCR(0);
    grecChartReportSubType->SetIndex(QStringLiteral("PrimaryIndex"));
    grecChartReportSubType->Seek({Variant(grid->RowData(r))});
    if (grecChartReportSubType->NoMatch())
        return;
    const QString name = grecChartReportSubType->Fields(QStringLiteral("ChartReportSubTypeName")).toString();
    // The name is cut to the column's present width, so the cell is out of date as soon as that
    // width changes. When the record is not found, the cell keeps its text.
    grid->setTextMatrix(r, 1, Qdf().LimitedStr(name, grid->font(), grid->ColWidth(1), true, 2, false, true));
}

void ChartReportListPane::RefitChartReportNames()
{
    Grid *grid = msgCR(0);
    GridRedrawOff redraw(grid);
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        FitChartReportNameCell(r);
    ++nameRefits;
}

bool ChartReportListPane::LayoutChartReportList(qint32 lngMode)
{
    Grid *grid = msgCR(0);
    // The name column's least width: 21 spaces in the grid's font.
    const double m = TextMeasurer::widthTwips(QString(21, QLatin1Char(' ')), grid->font());
    GridRedrawOff redraw(grid);
    const double oldWidth = grid->ColWidth(1);
    const int last = grid->Cols() - 1;
    double s = 0;
    // Adds up the columns before the last one, counting the name column at its least width. With a
    // mark column of 300 and m of 1000, s is 1300, and a grid 3000 wide gives the name column 3000
    // - 300 = 2700.
    for (int c = 0; c < last; ++c)
        s += c == 1 ? m : grid->ColWidth(c);
    const double width = geo(grid)->Width();
    grid->setColWidth(1, width > s ? width - (s - m) : m);
    if (grid->ColWidth(1) > m) {
        // The grid's full width may not all be open to columns, so the name column gives way a
        // pixel at a time until the empty last column comes into view, and then gets one pixel
        // back. If it shrinks to m first, it stays there.
        const double pixel = Twips::perPixelX();
        while (grid->ColWidth(1) > m && !grid->ColIsVisible(last))
            grid->setColWidth(1, grid->ColWidth(1) - pixel);
        if (grid->ColIsVisible(last))
            grid->setColWidth(1, grid->ColWidth(1) + pixel);
    }
    bool rewritten = false;
    // The old width was read before the trial widths above, so only the net change counts. Mode 1
    // rewrites regardless, as new rows have no names yet.
    if ((lngMode == 0 && grid->ColWidth(1) != oldWidth) || lngMode == 1) {
        if (grecChartReportSubType)
            RefitChartReportNames();
        rewritten = true;
    }
    return rewritten;
}

int ChartReportListPane::compareRows(int r1, int r2) const
{
    const Grid *grid = msgCR(0);
    // A number that is not found leaves attribute 0 and an empty name, so the comparison still
    // gets defined values.
    const auto read = [](qint32 number, qint32 &attr, QString &name) {
        grecChartReportSubType->SetIndex(QStringLiteral("PrimaryIndex"));
        grecChartReportSubType->Seek({Variant(number)});
        if (grecChartReportSubType->NoMatch())
            return;
        attr = grecChartReportSubType->Fields(QStringLiteral("ChartReportSubTypeAttr")).toLong();
        name = grecChartReportSubType->Fields(QStringLiteral("ChartReportSubTypeName")).toString();
    };
    qint32 attr1 = 0, attr2 = 0;
    QString name1, name2;
    read(grid->RowData(r1), attr1, name1);
    read(grid->RowData(r2), attr2, name2);
    if (lngChartReportType == qdfCRTMyFavorites) {
        // By name, without regard to letter case, as the data file compares names.
        const int c = db::compareText(name1, name2);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Outside the favourites the engine's order for the attribute decides, and the name plays no
    // part; equal orders give 0.
    const qint32 o1 = Qdf().ChartReportListOrder(attr1), o2 = Qdf().ChartReportListOrder(attr2);
    return o1 < o2 ? -1 : (o1 > o2 ? 1 : 0);
}

void ChartReportListPane::RefreshChartReportRowState()
{
    Grid *grid = msgCR(0);
    try {
        // No row, no table, no record and a null comment all end in an empty description, so the
        // previous row's text cannot linger. An unchanged text is not set again.
        if (!hasDataRow() || !grecChartReportSubType) {
            m_lbl[3]->clear();
        } else {
            grecChartReportSubType->SetIndex(QStringLiteral("PrimaryIndex"));
            grecChartReportSubType->Seek({Variant(grid->RowData(grid->Row()))});
            const Variant comment = grecChartReportSubType->NoMatch()
                                        ? Variant::null()
                                        : grecChartReportSubType->Fields(QStringLiteral("Comment"));
            if (comment.isNull())
                m_lbl[3]->clear();
            else if (const QString shown = shownChartReportComment(comment.toString()); m_lbl[3]->text() != shown)
                m_lbl[3]->setText(shown);
        }
        EnableChartReportListCommands();
        updateEditMenu(false);
    } catch (const std::exception &error) {
        qWarning("Reports list: %s", error.what());
    }
}

void ChartReportListPane::EnableChartReportListCommands()
{
    if (!hasDataRow() || !grecChartReportSubType) {
        for (QPushButton *button : m_cmdCR)
            button->setEnabled(false);
        return;
    }
    m_cmdCR[0]->setEnabled(true);
    grecChartReportSubType->SetIndex(QStringLiteral("PrimaryIndex"));
    grecChartReportSubType->Seek({Variant(msgCR(0)->RowData(msgCR(0)->Row()))});
    // Renaming and deleting are for favourites only. This is read from the row's record and not
    // from the chosen group, and a missing record counts as no favourite.
    const bool favourite = !grecChartReportSubType->NoMatch()
                           && grecChartReportSubType->Fields(QStringLiteral("ChartReportType")).toLong()
                                  == qdfCRTMyFavorites;
    m_cmdCR[1]->setEnabled(favourite);
    m_cmdCR[2]->setEnabled(favourite);
}

void ChartReportListPane::cmdCR_Click(int Index)
{
    // The buttons, the double click and the Enter key all end here, so the row is checked once
    // more before its number is read.
    if (!hasDataRow())
        return;
    const qint32 n = msgCR(0)->RowData(msgCR(0)->Row());
    switch (Index) {
    case 0:
        m_window.windowSwitch().GotoWindow(wtChartReportDetails, Variant(n), Variant::null(), Variant::null(), false);
        break;
    case 1: renameSelected(); break;
    case 2: deleteSelected(); break;
    default: break;
    }
}

void ChartReportListPane::renameSelected()
{
    const int row = msgCR(0)->Row();
    const DialogResult result =
        ModalDialogs::show(QStringLiteral("frmModifyChartReport"),
                           {{QStringLiteral("ChartReportSubTypeNumber"), msgCR(0)->RowData(row)}}, &m_window);
    // A result without a Cancel value counts as cancelled. Otherwise the row noted before the
    // dialog is redone from the record, not from anything the dialog returns.
    if (result.shown && !result.value(QStringLiteral("Cancel"), true).toBool())
        UpdateChartReportListAfterChange(qdfMTRTEdit, row);
}

void ChartReportListPane::deleteSelected()
{
    const int row = msgCR(0)->Row();
    Variant number(msgCR(0)->RowData(row));
    if (!MessageBox::askToDelete(
            QStringLiteral("Once deleted, this report/chart cannot be restored.\n\nDo you really want to delete it?"),
            strAppTitle))
        return;
    // The busy cursor lives inside the try block, so it is gone before the failure message
    // appears. After a failure the method returns and the row stays, since the record could not be
    // deleted.
    try {
        BusyCursor busy;
        Qdf().ModifyChartReportSubTypeTableRecord(qdfMTRTDel, gdbQdf.get(), grecChartReportSubType.get(), &number);
    } catch (const std::exception &error) {
        MessageBox::ask(
            WriteFailureText(QStringLiteral("Cannot delete the report/chart. Please contact us."), error),
            Msg::OkOnly, Msg::Critical, strAppTitle);
        return;
    }
    UpdateChartReportListAfterChange(qdfMTRTDel, row);
}

void ChartReportListPane::UpdateChartReportListAfterChange(qint32 lngModifyType, int lngRow)
{
    BusyCursor busy;
    Grid *grid = msgCR(0);
    GridRedrawOff redraw(grid);
    try {
        // An edit redoes the mark and name of its one row, a deletion takes the row out, and any
        // other kind changes nothing. The layout and sort after that cover both: a new name can
        // move a favourite to another place.
        if (lngModifyType == qdfMTRTEdit) {
            ShowChartReportCustomizedMark(lngRow);
            FitChartReportNameCell(lngRow);
        } else if (lngModifyType == qdfMTRTDel) {
            // The only remaining row goes by setting the count to 0 and not through RemoveItem.
            if (grid->Rows() > 1)
                grid->RemoveItem(lngRow);
            else
                grid->setRows(0);
        } else {
            return;
        }
        LayoutChartReportList(0);
        SortGridKeepSelection(grid, blnChartReportListEventsOn, true, false, false,
                              [this](int r1, int r2) { return compareRows(r1, r2); });
        RefreshChartReportRowState();
    } catch (const std::exception &error) {
        qWarning("Reports list: %s", error.what());
    }
}

EditMenuBuilder::PaneRule ChartReportListPane::MenuRule(Grid *msgCR)
{
    // The rule keeps the grid pointer, so the grid must outlive it. It only makes items visible
    // and never hides one, so it counts on them being hidden beforehand. Item 1 appears for any
    // data row, item 0 only if its mnuWDE counterpart is visible, and items 2 to 4 for favourites.
    return [msgCR](MenuModel &menus, bool) {
        if (msgCR->Row() < msgCR->FixedRows() || msgCR->Row() > msgCR->Rows() - 1)
            return;
        const qint32 number = msgCR->RowData(msgCR->Row());
        if (menus.item(QStringLiteral("mnuWDE"), 3)->Visible())
            menus.item(QStringLiteral("mnuCRE"), 0)->setVisible(true);
        menus.item(QStringLiteral("mnuCRE"), 1)->setVisible(true);
        if (!grecChartReportSubType)
            return;
        grecChartReportSubType->SetIndex(QStringLiteral("PrimaryIndex"));
        grecChartReportSubType->Seek({Variant(number)});
        if (!grecChartReportSubType->NoMatch()
            && grecChartReportSubType->Fields(QStringLiteral("ChartReportType")).toLong() == qdfCRTMyFavorites) {
            for (int i : {2, 3, 4})
                menus.item(QStringLiteral("mnuCRE"), i)->setVisible(true);
        }
    };
}

double ChartReportListPane::descriptionRoom(double width) const
{
    // As the label wraps its plain text.
    const QFontMetrics metrics(m_lbl[3]->font());
    // The area is at least one pixel wide, and so tall that its height does not limit the wrapped
    // text. The tallest comment wins; a group without comments gives 0 and so the minimum of 360.
    const QRect area(0, 0, std::max(1, Twips::toPixelsX(width)), 1 << 20);
    int height = 0;
    for (const QString &comment : m_comments)
        height = std::max(height, metrics.boundingRect(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, comment)
                                      .height());
    return std::max(kDescriptionAtMinimum, Twips::fromPixelsY(height));
}

void ChartReportListPane::fitDescription()
{
    // Before the first placing there is no size to work from. After it, the pane is placed again
    // only if the new group's comments need a different height, and the name column is then
    // checked against the list as it now stands.
    if (!m_placedFor || descriptionRoom(geo(m_lbl[3])->Width()) == m_descriptionRoom)
        return;
    place(*m_placedFor);
    LayoutChartReportList(0);
}

void ChartReportListPane::place(const PaneLayoutSize &size)
{
    const double W = size.W, H = size.H;
    TwipsGeometry *panel = geo(m_lbl[0]);
    TwipsGeometry *commands = geo(m_lbl[4]);
    // The 600 in the width is 120 at the left edge, 360 between the two panels and 120 at the
    // right edge.
    panel->Move(120, 120, W - commands->Width() - 600, H - 600);
    TwipsGeometry *first = geo(plcCRChartReportType(0));
    first->Move(panel->Left() + 120, panel->Top() + 120);
    double y = first->Top() + first->Height();
    for (int i = 1; i < typeButtonCount(); ++i) {
        TwipsGeometry *button = geo(plcCRChartReportType(i));
        button->Move(first->Left(), y);
        y += button->Height();
    }
    TwipsGeometry *band = geo(m_lbl[1]);
    band->Move(first->Left() + first->Width() + 120, first->Top(), panel->Width() - first->Width() - 360);
    TwipsGeometry *heading = geo(m_lbl[2]);
    heading->Move(band->Left() + 30, band->Top() + (band->Height() - heading->Height()) / 2, band->Width() - 60);
    // Under the band the list, a gap of 120 and the description fill the panel to 120 above its
    // bottom. The description has the room its group's comments need and the list takes the
    // rest, so that a larger window shows more definitions, never an empty description box.
    const double stack = panel->Height() - band->Height() - 360;
    m_descriptionRoom = descriptionRoom(panel->Width() - 240);
    // The list keeps its 2535 first. With H at 6000 the panel is 5400 and stack 4725, so the
    // description may have up to 2190; comments needing 800 get 800 and the list 3925. At the
    // least height of 4170 exactly 360 is left.
    const double description = std::min(m_descriptionRoom, stack - kListHeight);
    TwipsGeometry *list = geo(msgCR(0));
    list->Move(band->Left(), band->Top() + band->Height(), band->Width(), stack - description);
    geo(m_lbl[3])->Move(first->Left(), list->Top() + list->Height() + 120, panel->Width() - 240, description);
    // Remembered so that fitDescription can repeat the placing when another group is shown without
    // the window changing size.
    m_placedFor = size;
    geo(m_shpCR[0])->Move(panel->Left() + 60, panel->Top() + panel->Height(), panel->Width(), 60);
    geo(m_shpCR[1])->Move(panel->Left() + panel->Width(), panel->Top() + 60, 60, panel->Height());
    commands->Move(panel->Left() + panel->Width() + 360, panel->Top());
    TwipsGeometry *cmd0 = geo(m_cmdCR[0]);
    // The free height is shared out in sevenths: two above the first command, two below it, one
    // between the other two and two at the bottom. As designed that is (1815 - 945) / 7, about
    // 124, which sets Show Report/Chart apart from the pair that changes records.
    const double g = (commands->Height() - 3 * cmd0->Height()) / 7;
    cmd0->Move(commands->Left() + (commands->Width() - cmd0->Width()) / 2, commands->Top() + 2 * g);
    TwipsGeometry *cmd1 = geo(m_cmdCR[1]);
    cmd1->Move(cmd0->Left(), cmd0->Top() + cmd0->Height() + 2 * g);
    geo(m_cmdCR[2])->Move(cmd1->Left(), cmd1->Top() + cmd1->Height() + g);
    geo(m_shpCR[2])->Move(commands->Left() + 60, commands->Top() + commands->Height(), commands->Width(), 60);
    geo(m_shpCR[3])->Move(commands->Left() + commands->Width(), commands->Top() + 60, 60, commands->Height());
}
