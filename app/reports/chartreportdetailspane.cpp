/*
 * Shows one chart or report definition in a pane: a chart and a report box in the same place, one
 * visible at a time, above a bar of toggles and commands. ShowChartReportDetails stores the
 * definition's number, sets the commands and draws. A change then runs through a check
 * (allowedChange), a write (writeRow), a refresh of the commands and a redraw, stopping at the
 * first step that fails. The definitions are read through the shared cursor
 * grecChartReportSubType, so seek has to put it on the row before its fields are read.
 */
#include "reports/chartreportdetailspane.h"

#include "reports/reservedchart.h"
#include "reports/rtfwriter.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"
#include "shell/titlestrip.h"

#include "clsqdcr.h"
#include "clsqdf.h"
#include "plcmdbtnconstants.h"
#include "plbuttongroup.h"
#include "plcommandbutton.h"
#include "ui/busycursor.h"
#include "ui/chartcontrol.h"
#include "ui/filechooser.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "ui/reporttextbox.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"
#include "views/viewbutton.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace {

TwipsGeometry *geo(QWidget *w)
{
    return TwipsGeometry::of(w);
}

// Serves for the bar as well as for the shadow strips. A label paints no background of its own
// unless autofill is on, so without it the colour would not show.
QLabel *filled(QWidget *box, const QString &name, const QColor &color)
{
    auto *label = new QLabel(box);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, color);
    label->setPalette(palette);
    return label;
}

QPixmap customizedMark()
{
    // The mark beside Customize...: a pencil over a sheet.
    QPixmap picture(29, 29);
    // A new pixmap's content is undefined until it is filled. Its 29 pixels are the mark's 435
    // twips at 15 twips to the pixel.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(Qt::white);
    painter.drawRect(4, 3, 17, 22);
    painter.setPen(QPen(QColor(200, 140, 20), 3));
    painter.drawLine(QPointF(11, 21), QPointF(25, 7));
    return picture;
}

// The pictures of the Chart and Report tabs, 20 by 14: three bars, and a sheet of lines.
QPixmap kindPicture(int kind)
{
    // The bars stand on the lower edge because each starts at 14 minus its height: the one of
    // height 8 runs from 6 to 14. They begin at x 2, 8 and 14 and are 5 wide, so the last ends at
    // 19 of 20. The sheet's lines fall at y 3, 5, 7 and 9.
    QPixmap picture(20, 14);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    if (kind == 0) {
        const QColor colors[] = {QColor(32, 159, 223), QColor(153, 202, 83), QColor(246, 166, 37)};
        const int heights[] = {8, 13, 5};
        for (int i = 0; i < 3; ++i)
            painter.fillRect(2 + i * 6, 14 - heights[i], 5, heights[i], colors[i]);
    } else {
        painter.setPen(QColor(90, 90, 90));
        painter.setBrush(Qt::white);
        painter.drawRect(4, 0, 11, 13);
        for (int y = 3; y <= 10; y += 2)
            painter.drawLine(6, y, 13, y);
    }
    return picture;
}

void showError(const QString &text)
{
    MessageBox::ask(text, Msg::OkOnly, Msg::Critical, strAppTitle);
}

// The design's widths (twips) of the bar's commands and mark, and the bar's height.
constexpr double kCustomizeWidth = 1275;
// These widths are used twice, for the controls themselves and for LeastSizeAtSetUp, which works
// before the pane exists. A width changed in one place alone would make the two least sizes
// differ.
constexpr double kMarkWidth = 435;
constexpr double kMarkLabelWidth = 1215;
constexpr double kExportWidth = 1095;
constexpr double kFavoritesWidth = 1935;
constexpr double kBarHeight = 675;

// The Chart (0) or Report (1) toggle as the form keeps it: a green tab of the custom style, so
// that the pane holds the shown kind's button down and its bevels draw it down.
PLCommandButton *kindButton(QWidget *box, int kind)
{
    const char *const kinds[] = {"Chart", "Report"};
    auto *button = new PLCommandButton(box);
    button->setObjectName(QStringLiteral("plcCRDChartOrReportType%1").arg(kind));
    // Stored settings come first, the defaults stand in when there are none, and the style,
    // caption and picture are set afterwards so that they hold in both cases.
    if (!ReadStoredButtonSettings(button, QStringLiteral("plcCRDChartOrReportType(%1)").arg(kind)))
        button->UserControl_InitProperties();
    button->SetStyle(plcCustom);
    button->SetCaption(QString::fromLatin1(kinds[kind]));
    button->SetPicture(kindPicture(kind));
    return button;
}

// The two toggles share one width, wide enough for either caption beside its picture to stand
// clear of the border.
double kindButtonWidth(const std::array<PLCommandButton *, 2> &kinds)
{
    // The faces are rounded up to whole pixels before they become twips, so that the wider caption
    // is not cut by a fraction. 1095 is the least width, which short captions get.
    return std::max({1095.0, Twips::fromPixelsX(int(std::ceil(kinds[0]->LeastFaceWidth()))),
                     Twips::fromPixelsX(int(std::ceil(kinds[1]->LeastFaceWidth())))});
}

const QString kSettingsFailed = QStringLiteral("Cannot change the report or chart settings. Please contact us.");

// Null and missing both become an invalid QVariant, so the dialog receives "no parameter" in one
// form.
QVariant asQVariant(const Variant &value)
{
    return value.isNull() || value.isMissing() ? QVariant() : QVariant(value.toLong());
}

}  // namespace

// Gives null when the window holds no such pane, or one of another type, so callers must test the
// result.
ChartReportDetailsPane *ChartReportDetails(const frmMain &window)
{
    return dynamic_cast<ChartReportDetailsPane *>(window.pane(wtChartReportDetails));
}

// Builds the controls once, at their design places, and hands the layout two callbacks that
// capture this pane. What the controls show is set later, when ShowChartReportDetails is given a
// definition.
ChartReportDetailsPane::ChartReportDetailsPane(QWidget *box, frmMain &window) : m_window(window), m_box(box)
{
    m_controls.begin(box);
    m_lbl[0] = filled(box, QStringLiteral("lblCRD0"), QColor(240, 235, 230));
    for (int i = 0; i < 4; ++i)
        m_shp[static_cast<size_t>(i)] = filled(box, QStringLiteral("shpCRD%1").arg(i), QColor(150, 180, 150));
    m_chart = new ChartControl(box);
    m_chart->setObjectName(QStringLiteral("mscCRD0"));
    m_report = new ReportTextBox(box);
    m_report->setObjectName(QStringLiteral("rtfCRD0"));
    m_report->SetLocked(true);
    m_report->hide();
    for (int i = 0; i < 2; ++i) {
        PLCommandButton *button = kindButton(box, i);
        m_kind[static_cast<size_t>(i)] = button;
        // The button is the context of the connection, so the connection ends with it. Bit 1 of
        // Button is the left button. A press on the toggle that is already down is passed over, as
        // it would write and draw the same kind again.
        QObject::connect(button, &PLCommandButton::MouseDown, button, [this, i, button](short Button, short, float, float) {
            if ((Button & 1) && button->Status() != plcDown)
                SetChartOrReportType(i);
        });
        QObject::connect(button, &PLCommandButton::AccessKeyPress, button, [this, i, button](short) {
            if (button->Status() != plcDown)
                SetChartOrReportType(i);
        });
    }
    // These positions are the indexes into m_cmd and are not the order on screen: Export... is 2
    // but stands before Add to Favorites..., which is 1. The click handler, the tab order and
    // place all rely on them.
    const char *const commands[] = {"Customize...", "Add to Favorites...", "Export..."};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(QString::fromLatin1(commands[i]), box);
        button->setObjectName(QStringLiteral("cmdCRD%1").arg(i));
        m_cmd[static_cast<size_t>(i)] = button;
        QObject::connect(button, &QPushButton::clicked, button, [this, i] {
            if (i == 0)
                Customize();
            else if (i == 1)
                AddToFavorites();
            else
                Export();
        });
    }
    // Tab runs as the pane reads: the toggles (one stop, the arrow keys moving between them;
    // Report stands left of Chart), Customize..., Export..., Add to Favorites...
    auto *toggles = new PLButtonGroup(box);
    toggles->addButton(m_kind[1]);
    toggles->addButton(m_kind[0]);
    QWidget::setTabOrder(toggles->last(), m_cmd[0]);
    QWidget::setTabOrder(m_cmd[0], m_cmd[2]);
    QWidget::setTabOrder(m_cmd[2], m_cmd[1]);
    m_img = new QLabel(box);
    m_img->setObjectName(QStringLiteral("imgCRD0"));
    m_img->setPixmap(customizedMark());
    m_img->setAlignment(Qt::AlignCenter);
    m_lbl[1] = new QLabel(QStringLiteral("This has been customized"), box);
    m_lbl[1]->setObjectName(QStringLiteral("lblCRD1"));
    m_lbl[1]->setWordWrap(true);
    m_lbl[1]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Two lines of the mark's text fit its designed box only in a smaller type.
    QFont small = m_lbl[1]->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    m_lbl[1]->setFont(small);

    // The design rectangles; the layout keeps the sizes it does not set.
    geo(m_chart)->Move(120, 120, 3915, 3915);
    geo(m_report)->Move(4080, 120, 3915, 3915);
    geo(m_shp[0])->Move(180, 4020, 7875, 75);
    geo(m_shp[1])->Move(7980, 180, 75, 3915);
    geo(m_lbl[0])->Move(120, 4620, 9015, kBarHeight);
    const double kindWidth = kindButtonWidth(m_kind);
    geo(m_kind[0])->Move(300, 4800, kindWidth, 315);
    // The second toggle overlaps the first by 15 twips, one pixel, in the design position; place
    // later sets them edge to edge, with Report on the left.
    geo(m_kind[1])->Move(300 + kindWidth - 15, 4800, kindWidth, 315);
    geo(m_cmd[0])->Move(2580, 4800, kCustomizeWidth, 315);
    geo(m_img)->Move(3900, 4740, kMarkWidth, 435);
    geo(m_lbl[1])->Move(4380, 4740, kMarkLabelWidth, 435);
    geo(m_cmd[2])->Move(5880, 4800, kExportWidth, 315);
    geo(m_cmd[1])->Move(7080, 4800, kFavoritesWidth, 315);
    geo(m_shp[2])->Move(180, 5280, 9015, 75);
    geo(m_shp[3])->Move(9120, 4680, 75, 675);
    for (QWidget *shape : m_shp)
        shape->lower();
    // Lowered after the strips, the bar ends up at the very bottom of the stack, beneath them and
    // beneath the buttons that stand on it.
    m_lbl[0]->lower();
    // The mark and its text stay hidden until UpdateChartReportDetailsCommands finds the
    // definition customized.
    m_img->hide();
    m_lbl[1]->hide();
    m_controls.adopt(box);

    // The widths are read from the controls as they stand, so toggles widened for a larger font
    // count in full. The 540 are the 120 of fixed spacing in place plus seven gaps of 60. The 1320
    // are the 960 that place keeps free around chart and bar plus 360 for the chart itself.
    m_layout.minimumSize = [this] {
        return QSizeF(2 * geo(m_kind[0])->Width() + geo(m_cmd[0])->Width() + geo(m_img)->Width()
                          + geo(m_lbl[1])->Width() + geo(m_cmd[2])->Width() + geo(m_cmd[1])->Width() + 540,
                      geo(m_lbl[0])->Height() + 1320);
    };
    m_layout.place = [this](const PaneLayoutSize &size) { place(size); };
}

// Must give the same sum as the pane's own minimumSize, with the same 540 and 1320. With toggles
// at their least width of 1095 that is 8685 by 1995 twips. The probes belong to unique pointers,
// and deleting them also takes them out of the box.
QSizeF ChartReportDetailsPane::LeastSizeAtSetUp(QWidget *box)
{
    // The toggles' width as the pane's own get it, from toggles made as its own in the same box
    // (its font), gone again at once; the rest of the bar is of the design's widths.
    const std::array<std::unique_ptr<PLCommandButton>, 2> probes{std::unique_ptr<PLCommandButton>(kindButton(box, 0)),
                                                                 std::unique_ptr<PLCommandButton>(kindButton(box, 1))};
    const double kindWidth = kindButtonWidth({probes[0].get(), probes[1].get()});
    return QSizeF(2 * kindWidth + kCustomizeWidth + kMarkWidth + kMarkLabelWidth + kExportWidth + kFavoritesWidth + 540,
                  kBarHeight + 1320);
}

QWidget *ChartReportDetailsPane::defaultFocusControl() const
{
    return m_cmd[0];
}

// Moves the shared cursor although the method is const, so a row some caller had current is lost.
// False means that the table is not open or has no such number; Fields must not be read then.
bool ChartReportDetailsPane::seek(qint32 number) const
{
    if (!grecChartReportSubType)
        return false;
    grecChartReportSubType->SetIndex(QStringLiteral("PrimaryIndex"));
    grecChartReportSubType->Seek({Variant(number)});
    return !grecChartReportSubType->NoMatch();
}

void ChartReportDetailsPane::ShowChartReportDetails(qint32 n)
{
    // Stored before the row is looked up, since UpdateChartReportDetailsCommands and redraw take
    // the number from here. If the row is missing, the display stays as it was, but the number is
    // already the new one.
    lngCurrChartReportSubTypeNumber = n;
    try {
        if (!seek(n))
            return;
        // Name and kind are copied before the calls below, which seek on the same cursor again.
        const QString name = grecChartReportSubType->Fields(QStringLiteral("ChartReportSubTypeName")).toString();
        const bool report =
            grecChartReportSubType->Fields(QStringLiteral("ChartOrReportType")).toLong() == qdfCORTReport;
        SetLabelText(m_window.picToolbar()->lblTB(1), name, true, 0, false, true);
        // A screen reader names the report's page, and the chart without a title of its own, as
        // the title strip names them.
        m_report->setAccessibleName(name);
        m_chart->setAccessibleName(name);
        m_window.menuItem(QStringLiteral("mnuFilePrint"))->setEnabled(report);
        m_chart->setVisible(!report);
        m_report->setVisible(report);
        UpdateChartReportDetailsCommands();
        redraw();
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
    }
}

// The row is looked up again after the drawing, as the engine was handed the shared cursor and may
// have left it elsewhere. If the row is not found, the visibility stays as the engine left it.
void ChartReportDetailsPane::redraw()
{
    AppQdcr().ShowChartReport(gdbQdf.get(), *grecChartReportSubType, lngCurrChartReportSubTypeNumber, m_chart,
                              m_report);
    // The engine shows the control of the definition's kind.
    if (seek(lngCurrChartReportSubTypeNumber)) {
        const bool report =
            grecChartReportSubType->Fields(QStringLiteral("ChartOrReportType")).toLong() == qdfCORTReport;
        m_chart->setVisible(!report);
        m_report->setVisible(report);
    }
}

// Brings the menu, toggles, commands and mark into line with the stored row, so it has to run
// after a write and not before. Without a row it changes nothing.
void ChartReportDetailsPane::UpdateChartReportDetailsCommands()
{
    if (!seek(lngCurrChartReportSubTypeNumber))
        return;
    const qint32 kind = grecChartReportSubType->Fields(QStringLiteral("ChartOrReportType")).toLong();
    const qint32 attr = grecChartReportSubType->Fields(QStringLiteral("ChartReportSubTypeAttr")).toLong();
    const bool reserved = grecChartReportSubType->Fields(QStringLiteral("ChartReportType")).toLong() == qdfCRTReserved;
    const bool report = kind == qdfCORTReport;
    m_window.menuItem(QStringLiteral("mnuFilePrint"))->setEnabled(report);
    for (const char *id : {"mnuChartReportViewPrintSepBar", "mnuChartReportViewPrint", "mnuChartReportViewSave"}) {
        if (MenuItem *item = m_window.menuItem(QString::fromLatin1(id)))
            item->setVisible(report);
    }
    // The question put is whether the definition can also be the kind it is not. A report that
    // cannot be a chart has nothing to switch to, so both toggles are hidden, not just one.
    const qint32 other = report ? qdfCORTChart : qdfCORTReport;
    m_kind[0]->SetStatus(report ? plcUp : plcDown);
    m_kind[1]->SetStatus(report ? plcDown : plcUp);
    const bool both =
        Qdf().GetChartReportSubTypeInfo(qdfChartReportSubTypeIfCanBeChartOrReportType, attr, other, reserved).toBool();
    m_kind[0]->setVisible(both);
    m_kind[1]->setVisible(both);
    // The export writes the report box's document, so the command shows for reports and is hidden
    // for charts.
    m_cmd[2]->setVisible(report);
    m_cmd[1]->setVisible(true);
    m_cmd[0]->setVisible(true);
    const bool customized =
        AppQdcr().ChartReportHasBeenCustomized(*grecChartReportSubType, lngCurrChartReportSubTypeNumber);
    m_img->setVisible(customized);
    m_lbl[1]->setVisible(customized);
}

// Callers pass qdfCORTNone, qdfCHTNone or a missing legend for the settings they do not mean to
// change, so that one call carries one change. A failure is shown here, and false tells the caller
// to leave the display alone without a second message.
bool ChartReportDetailsPane::writeRow(qint32 number, qint32 chartOrReport, qint32 chartType, const Variant &legend)
{
    try {
        // Declared inside the try block, the busy cursor is gone before the handler opens its
        // message box.
        BusyCursor busy;
        Variant n = Variant::fromLong(number);
        Qdf().ModifyChartReportSubTypeTableRecord(qdfMTRTEdit, gdbQdf.get(), grecChartReportSubType.get(), &n,
                                                  qdfCRSTANone, qdfCRTNone, Variant::missing(), chartOrReport,
                                                  chartType, legend);
        return true;
    } catch (const std::exception &error) {
        showError(WriteFailureText(kSettingsFailed, error));
        return false;
    }
}

// Nothing comes back both for a missing row and for a change the definition does not permit;
// callers treat the two alike and stop silently. The attribute and the reserved mark are returned
// so that callers can still use them after the write without another seek.
std::optional<ChartReportDetailsPane::Allowed> ChartReportDetailsPane::allowedChange(qint32 number, qint32 infoType,
                                                                                   qint32 value) const
{
    if (!seek(number))
        return std::nullopt;
    Allowed row;
    row.attr = grecChartReportSubType->Fields(QStringLiteral("ChartReportSubTypeAttr")).toLong();
    row.reserved = grecChartReportSubType->Fields(QStringLiteral("ChartReportType")).toLong() == qdfCRTReserved;
    if (!Qdf().GetChartReportSubTypeInfo(infoType, row.attr, value, row.reserved).toBool())
        return std::nullopt;
    return row;
}

// The toggle's index, 0 for Chart and 1 for Report, is used directly as the stored kind. The
// toggles are set from the row after the write, so a refused or failed change returns before their
// status is touched here.
void ChartReportDetailsPane::SetChartOrReportType(qint32 k)
{
    try {
        if (!allowedChange(lngCurrChartReportSubTypeNumber, qdfChartReportSubTypeIfCanBeChartOrReportType, k))
            return;
        if (!writeRow(lngCurrChartReportSubTypeNumber, k, qdfCHTNone, Variant::missing()))
            return;
        UpdateChartReportDetailsCommands();
        redraw();
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
    }
}

// The number n need not be the definition this pane shows. The commands are refreshed when this
// window is the current one, and the chart is redrawn here when n is the pane's own number; any
// other unreserved definition is just written.
void ChartReportDetailsPane::SetChartType(qint32 n, qint32 t)
{
    try {
        const std::optional<Allowed> row = allowedChange(n, qdfChartReportSubTypeIfCanBeChartType, t);
        if (!row)
            return;
        // The binding goes by the order in which Allowed declares its members, so reordering them
        // would swap the meanings here and in SetChartLegend.
        const auto [attr, reserved] = *row;
        if (!writeRow(n, qdfCORTNone, t, Variant::missing()))
            return;
        if (m_window.windowSwitch().lngCurrWindow() == wtChartReportDetails)
            UpdateChartReportDetailsCommands();
        // A reserved definition is drawn by the pane that owns it, with that pane's parameters.
        if (reserved)
            RedrawPaneChart(attr);
        else if (n == lngCurrChartReportSubTypeNumber)
            redraw();
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
    }
}

// A legend belongs to a chart, so the check asks whether the definition can be a chart at all, not
// whether it is one now. A definition now shown as a report can therefore still have its legend
// setting changed.
void ChartReportDetailsPane::SetChartLegend(qint32 n, bool blnLegend)
{
    try {
        const std::optional<Allowed> row =
            allowedChange(n, qdfChartReportSubTypeIfCanBeChartOrReportType, qdfCORTChart);
        if (!row)
            return;
        const auto [attr, reserved] = *row;
        if (!writeRow(n, qdfCORTNone, qdfCHTNone, Variant(blnLegend)))
            return;
        if (m_window.windowSwitch().lngCurrWindow() == wtChartReportDetails)
            UpdateChartReportDetailsCommands();
        // Only the legend shows or hides; the chart is not drawn again.
        if (reserved)
            RedrawPaneChart(attr);
        else if (n == lngCurrChartReportSubTypeNumber)
            m_chart->SetShowLegend(blnLegend);
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
    }
}

// Writes what the report box holds at the moment; the definition is neither read nor drawn again.
void ChartReportDetailsPane::Export()
{
    FileRequest request;
    request.kind = FileRequest::Kind::Save;
    request.title = QStringLiteral("Export");
    request.filter = strAppTitle + QStringLiteral(" report files (*.rtf)");
    request.defaultSuffix = QStringLiteral("rtf");
    request.confirmOverwrite = true;
    const QString path = FileChooser::choose(request, &m_window);
    // An empty path means that no file was chosen, and nothing is written or reported.
    if (path.isEmpty())
        return;
    QString error;
    bool written = false;
    {
        // The block ends the busy cursor before an error message can open.
        BusyCursor busy;
        written = WriteRtfFile(path, *m_report->document(), &error);
    }
    // The file there before is kept whole when the new one cannot be written.
    if (!written)
        showError(QStringLiteral("Cannot export the report to \"") + path + QStringLiteral("\": ") + error);
}

void ChartReportDetailsPane::Customize()
{
    try {
        const DialogResult result = ModalDialogs::show(
            QStringLiteral("frmCustomizeChartReport"),
            {{QStringLiteral("ChartReportSubTypeNumber"), lngCurrChartReportSubTypeNumber}}, &m_window);
        // A dialog that was not shown, or closed without reporting a customization, leaves the
        // drawing as it is. After it the row is sought anew, because the dialog may have changed
        // it or moved the cursor.
        if (!result.shown || !result.value(QStringLiteral("Customized")).toBool())
            return;
        // A reserved definition is drawn again by the pane whose chart it is.
        if (seek(lngCurrChartReportSubTypeNumber)
            && grecChartReportSubType->Fields(QStringLiteral("ChartReportType")).toLong() == qdfCRTReserved) {
            RedrawPaneChart(grecChartReportSubType->Fields(QStringLiteral("ChartReportSubTypeAttr")).toLong());
            return;
        }
        if (m_window.windowSwitch().lngCurrWindow() == wtChartReportDetails) {
            UpdateChartReportDetailsCommands();
            redraw();
        }
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
    }
}

void ChartReportDetailsPane::AddToFavorites()
{
    try {
        if (!seek(lngCurrChartReportSubTypeNumber))
            return;
        OpenAddToFavorites(&m_window, lngCurrChartReportSubTypeNumber,
                           grecChartReportSubType->Fields(QStringLiteral("ChartReportSubTypeName")).toString(),
                           grecChartReportSubType->Fields(QStringLiteral("Parameter1")),
                           grecChartReportSubType->Fields(QStringLiteral("Parameter2")));
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
    }
}

// True means that the dialog was shown and not cancelled. A result without a "Cancel" value counts
// as cancelled, through the default of true.
bool OpenAddToFavorites(QWidget *owner, qint32 lngChartReportSubTypeNumber, const QString &strDefaultName,
                        const Variant &varParameter1, const Variant &varParameter2)
{
    const DialogResult result = ModalDialogs::show(
        QStringLiteral("frmAddToFavorites"),
        {{QStringLiteral("ChartReportSubTypeNumber"), lngChartReportSubTypeNumber},
         {QStringLiteral("DefaultName"), strDefaultName},
         {QStringLiteral("Parameter1"), asQVariant(varParameter1)},
         {QStringLiteral("Parameter2"), asQVariant(varParameter2)}},
        owner);
    return result.shown && !result.value(QStringLiteral("Cancel"), true).toBool();
}

// Works from left to right: each control is placed from the edges of one placed before it, so the
// order of the moves matters. Sizes come from the controls and stay, apart from those of the
// chart, the report box, the bar and the strips.
void ChartReportDetailsPane::place(const PaneLayoutSize &size)
{
    const double W = size.W, H = size.H;
    TwipsGeometry *chart = geo(m_chart);
    TwipsGeometry *bar = geo(m_lbl[0]);
    TwipsGeometry *reportButton = geo(m_kind[1]);
    TwipsGeometry *chartButton = geo(m_kind[0]);
    TwipsGeometry *customize = geo(m_cmd[0]);
    TwipsGeometry *image = geo(m_img);
    TwipsGeometry *label = geo(m_lbl[1]);
    TwipsGeometry *exportButton = geo(m_cmd[2]);
    TwipsGeometry *favourites = geo(m_cmd[1]);
    // The width left over is split into seven equal gaps: two outside the bar at either end, one
    // inside it at either end and one between Chart and Customize.... The 120 are the two fixed
    // spaces of 60 around Export.... With the least toggles and W = 9665, the gap is (9665 - 8265)
    // / 7 = 200, so the bar starts at 400, is 8865 wide and has Report at 600.
    const double gap = (W - 2 * reportButton->Width() - customize->Width() - image->Width() - label->Width()
                        - exportButton->Width() - favourites->Width() - 120)
                       / 7;
    chart->Move(120, 120, W - 240, H - bar->Height() - 960);
    // The report box takes the chart's exact place, so switching kinds needs no new layout.
    geo(m_report)->setRect(chart->rect());
    // The two strips form a shadow set off by 60 to the right and downwards. They meet in the
    // lower right corner because each runs 60 past the chart's edge; the last two strips do the
    // same for the bar.
    geo(m_shp[0])->Move(chart->Left() + 60, chart->Top() + chart->Height(), chart->Width(), 60);
    geo(m_shp[1])->Move(chart->Left() + chart->Width(), chart->Top() + 60, 60, chart->Height());
    // Given without a height, so the bar keeps its 675. It ends 480 above the pane's lower edge,
    // whatever H is.
    bar->Move(2 * gap, chart->Top() + chart->Height() + 360, W - 4 * gap);
    reportButton->Move(bar->Left() + gap, bar->Top() + (bar->Height() - reportButton->Height()) / 2);
    chartButton->Move(reportButton->Left() + reportButton->Width(), reportButton->Top());
    customize->Move(chartButton->Left() + chartButton->Width() + gap, chartButton->Top());
    // The mark is taller than the button, so the centring offset is negative: (315 - 435) / 2 puts
    // it 60 higher.
    image->Move(customize->Left() + customize->Width(), customize->Top() + (customize->Height() - image->Height()) / 2);
    label->Move(image->Left() + image->Width(), image->Top() + (image->Height() - label->Height()) / 2);
    exportButton->Move(label->Left() + label->Width() + 60, customize->Top());
    favourites->Move(exportButton->Left() + exportButton->Width() + 60, customize->Top());
    geo(m_shp[2])->Move(bar->Left() + 60, bar->Top() + bar->Height(), bar->Width(), 60);
    geo(m_shp[3])->Move(bar->Left() + bar->Width(), bar->Top() + 60, 60, bar->Height());
}
