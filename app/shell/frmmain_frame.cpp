// frmMain: the events of the window as a whole: its first paint, its resize (which places the
// toolbar, the title strip and the sixteen pane boxes) and its unload, the program's way out.
#include "shell/frmmain.h"
#include "shell/movedbook.h"
#include "shell/frmmain_minimumsize.h"

#include "shell/datafileclose.h"
#include "shell/filemenu.h"
#include "shell/globals.h"
#include "shell/leavesavefailure.h"
#include "shell/mousewheel.h"
#include "shell/panelayout.h"
#include "shell/qdsettings.h"
#include "shell/startup.h"
#include "shell/titlestrip.h"
#include "shell/toolbar.h"

#include "clsqdf.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/modaldialogs.h"
#include "ui/screensize.h"
#include "ui/settingsstore.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QMoveEvent>
#include <exception>

namespace {

template <class Step>
void skipOnError(const char *step, Step &&run)
{
    try {
        run();
    } catch (const std::exception &error) {
        qWarning("frmMain: %s skipped: %s", step, error.what());
    }
}

void closeDataFileNormally()
{
    if (!gdbQdf)
        return;
    ReleaseGlobalRecordsets();
    Qdf().CloseQdf(gdbQdf.get());
    gdbQdf.reset();
}

frmMain::DataFileCloser &dataFileCloser()
{
    static frmMain::DataFileCloser closer = closeDataFileNormally;
    return closer;
}

frmMain::ProgramEnder &programEnder()
{
    static frmMain::ProgramEnder ender = [] {
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    };
    return ender;
}

bool isNormalState(Qt::WindowStates state)
{
    return !(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

}  // namespace

void frmMain::setCloseDataFile(DataFileCloser closer)
{
    dataFileCloser() = closer ? std::move(closer) : DataFileCloser(closeDataFileNormally);
}

frmMain::ProgramEnder frmMain::setEndProgram(ProgramEnder ender)
{
    ProgramEnder previous = programEnder();
    programEnder() = std::move(ender);
    return previous;
}

qint32 frmMain::GetStartupWindow()
{
    // Without a data file only Home can be shown; the start pane follows the file's opening.
    if (!gdbQdf)
        return wtFinanceOfTheDay;
    qint32 window = QdSettings::General::DefaultViewOnStartup.read();
    if (window == wtAccountRegister && (!grecAccount || grecAccount->RecordCount() < 1))
        window = wtFinanceOfTheDay;
    return window;
}

// ---- Paint ----

void frmMain::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    // Switching panes shows and hides widgets, which must not happen inside a paint.
    if (!m_firstPaintDone && !m_firstPaintQueued) {
        m_firstPaintQueued = true;
        QMetaObject::invokeMethod(this, &frmMain::Form_Paint, Qt::QueuedConnection);
    }
}

void frmMain::Form_Paint()
{
    m_firstPaintQueued = false;
    // A paint queued before the unload (a signal ended the program at its start) shows no pane
    // on the closed file.
    if (m_firstPaintDone || m_unloaded)
        return;
    m_firstPaintDone = true;
    m_titleStrip->setVisible(true);
    m_titleStrip->update();
    // A data file opened before the first paint has shown its start pane already.
    if (m_switch.backHistory().Count() == 0)
        m_switch.GotoWindow(GetStartupWindow(), Variant::null(), Variant::null(), Variant::null(), false);
}

// ---- Resize ----

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // A window moved without being resized is remembered where it was left.
    if (isNormalState(windowState()))
        rememberNormalPlacement();
}

void frmMain::rememberNormalPlacement()
{
    // The outer placement, frame included, as the load applies it.
    rememberPlacement(frameGeometry());
}

void frmMain::rememberPlacement(const QRect &normal)
{
    sngNormalLeft = static_cast<float>(Twips::fromPixelsX(normal.x()));
    sngNormalTop = static_cast<float>(Twips::fromPixelsY(normal.y()));
    sngNormalWidth = static_cast<float>(Twips::fromPixelsX(normal.width()));
    sngNormalHeight = static_cast<float>(Twips::fromPixelsY(normal.height()));
}

void frmMain::Form_Resize()
{
    // A minimised or maximised window cannot be sized (here it would lose its state), and a
    // maximised one is never larger than the screen.
    if (isNormalState(windowState())) {
        const QSize screen = ScreenSize::pixels();
        skipOnError("keeping the window on the screen", [&] {
            if (width() > screen.width())
                resize(screen.width(), height());
            if (height() > screen.height())
                resize(width(), screen.height());
            // Without a window manager nothing else holds the window to its minimum; a resize
            // asked for inside the system's own is not passed on, so it comes after.
            if (width() < minimumWidth() || height() < minimumHeight())
                QTimer::singleShot(0, this, [this] { resize(size().expandedTo(minimumSize())); });
        });
        rememberNormalPlacement();
    }
    placeClientControls();
}

void frmMain::placeClientControls()
{
    if (windowState() & Qt::WindowMinimized)
        return;
    const double scaleWidth = Twips::fromPixelsX(m_client->width());
    const double scaleHeight = Twips::fromPixelsY(m_client->height());

    // The toolbar and the title strip stand across the top, as controls aligned to it do.
    TwipsGeometry *toolbar = TwipsGeometry::of(m_toolbar);
    toolbar->Move(0, 0, scaleWidth, Twips::fromPixelsY(m_toolbar->sizeHint().height()));
    const double toolbarHeight = toolbar->Height();
    TwipsGeometry *strip = TwipsGeometry::of(m_titleStrip);
    strip->Move(0, toolbarHeight, scaleWidth);
    const double stripHeight = strip->Height();
    if (strip->rect() != m_titleStripLaidOut) {
        m_titleStripLaidOut = strip->rect();
        skipOnError("title strip layout", [this] { m_titleStrip->picToolbar_Resize(); });
    }

    // Every box, shown or not; a box lower than nothing keeps its last place (the move is
    // refused), and only a box whose size changed is laid out again.
    const double top = toolbarHeight + stripHeight;
    bool laidOut = false;
    for (int n = 0; n < WindowCount; ++n) {
        TwipsGeometry *box = TwipsGeometry::of(m_boxes[n]);
        box->Move(0, top, scaleWidth, scaleHeight - top);
        const TwipsRect now = box->rect();
        if (now.width == m_laidOut[n].width && now.height == m_laidOut[n].height)
            continue;
        layOutPane(n);
        laidOut = true;
    }
    // Once for all the panes just laid out, not once per pane.
    if (laidOut)
        fitMinimumSize();
}

void frmMain::picWindow_Resize(int Index)
{
    if (Index < 0 || Index >= WindowCount)
        return;
    layOutPane(Index);
    fitMinimumSize();
}

void frmMain::layOutPane(int Index)
{
    Pane *p = m_panes[Index];
    m_laidOut[Index] = TwipsGeometry::of(m_boxes[Index])->rect();
    skipOnError("pane layout", [&] {
        ::picWindow_Resize(m_boxes[Index], m_overlays[Index], p ? p->layoutBlock() : nullptr,
                           TwipsGeometry::of(m_titleStrip)->Height());
    });
}

// A pane's minimum follows its columns (the current account's, the font's): the window's minimum
// is taken again after a layout.
void frmMain::fitMinimumSize()
{
    if (m_loaded)
        skipOnError("minimum size", [this] { FitMainWindowMinimumSize(*this); });
}

// ---- Unload ----

void frmMain::closeEvent(QCloseEvent *event)
{
    // Only a value the shown pane refuses to give up keeps the program open.
    if (Form_Unload())
        event->accept();
    else
        event->ignore();
}

QList<UnloadSetting> frmMain::UnloadSettings() const
{
    const auto number = [](qint32 value) { return SettingsStore::formatWholeNumber(value); };
    const auto measure = [](float value) { return SettingsStore::formatMeasure(value); };
    const auto flag = [](bool value) { return SettingsStore::formatBoolean(value); };

    QList<UnloadSetting> rows;
    if (gdbQdf)
        rows.append({QStringLiteral("QdFile"), QStringLiteral("Name"), gdbQdf->Name()});

    const Qt::WindowStates state = windowState();
    const qint32 windowStateValue = (state & Qt::WindowMinimized) ? 1 : (state & Qt::WindowMaximized) ? 2 : 0;
    const bool cycleShow = menuItem(QStringLiteral("mnuChartOfTheDayCycleShow"))->Checked();
    const qint32 lastChartType = static_cast<qint32>(m_menus->array(QStringLiteral("mnuChartOfTheDayChartType")).size()) - 1;

    rows.append({QStringLiteral("MainForm"), QStringLiteral("Left"), measure(sngNormalLeft)});
    rows.append({QStringLiteral("MainForm"), QStringLiteral("Top"), measure(sngNormalTop)});
    rows.append({QStringLiteral("MainForm"), QStringLiteral("Width"), measure(sngNormalWidth)});
    rows.append({QStringLiteral("MainForm"), QStringLiteral("Height"), measure(sngNormalHeight)});
    rows.append({QStringLiteral("MainForm"), QStringLiteral("WindowState"), number(windowStateValue)});
    rows.append({QStringLiteral("ChartOfTheDay"), QStringLiteral("CycleShow"), flag(cycleShow)});
    rows.append({QStringLiteral("ChartOfTheDay"), QStringLiteral("ChartType"),
                 number(QdSettings::ChartTypeToStore(lngChartOfTheDayType, cycleShow, lastChartType))});
    rows.append({QStringLiteral("TransactionView"), QStringLiteral("FundOrderType"), number(FundOrderType)});
    rows.append({QStringLiteral("TransactionView"), QStringLiteral("InvestmentOrderType"), number(InvestmentOrderType)});
    rows.append({QStringLiteral("TransactionView"), QStringLiteral("DateRangeType"), number(DateRangeType)});
    rows.append({QStringLiteral("TransactionView"), QStringLiteral("RangeType"), number(RangeType)});
    rows.append({QStringLiteral("TransactionView"), QStringLiteral("AppearanceType"), number(AppearanceType)});
    rows.append({QStringLiteral("TransactionView"), QStringLiteral("ShowTransactionEditArea"),
                 flag(ShowTransactionEditArea)});
    rows.append({QStringLiteral("PaymentCalendarTransactionView"), QStringLiteral("ViewType"),
                 number(lngPaymentCalendarViewType)});
    rows.append({QStringLiteral("AccountView"), QStringLiteral("ViewType"), number(lngAccountViewType)});
    const char *const widthKeys[] = {"AccountNameColWidth", "AccountTypeColWidth", "AccountsColWidth",
                                     "BankNameColWidth", "BalanceColWidth"};
    for (int column = 0; column < 5; ++column)
        rows.append({QStringLiteral("AccountView"), QString::fromLatin1(widthKeys[column]),
                     measure(static_cast<float>(m_accountViewUserColWidth
                                                    ? m_accountViewUserColWidth(column + 1).value_or(
                                                          m_accountViewColWidths[column])
                                                    : m_accountViewColWidths[column]))});
    rows.append({QStringLiteral("InvestmentView"), QStringLiteral("ViewType"), number(lngInvestmentViewType)});
    rows.append({QStringLiteral("ChartReport"), QStringLiteral("ChartReportType"), number(lngChartReportType)});
    rows.append({QStringLiteral("PayeesAndCategories"), QStringLiteral("PayeesAndCategoriesType"),
                 number(lngPayeesAndCategoriesType)});
    rows.append({QStringLiteral("PayeeView"), QStringLiteral("ViewType"), number(lngPayeeViewType)});
    rows.append({QStringLiteral("CategoryView"), QStringLiteral("ViewType"), number(lngCategoryViewType)});
    rows.append({QStringLiteral("ClassificationView"), QStringLiteral("ViewType"), number(lngClassificationViewType)});
    rows.append({QStringLiteral("BudgetView"), QStringLiteral("ViewType"), number(lngBudgetViewType)});
    rows.append({QStringLiteral("BudgetView"), QStringLiteral("RangeType"), number(lngBudgetViewRangeType)});
    return rows;
}

bool frmMain::Form_Unload()
{
    if (m_unloaded)
        return true;
    // A book whose file went while it was open is lost at its close unless it is saved elsewhere:
    // the user saves it, closes it without saving, or stays. Asked first, so that staying keeps
    // everything as typed (a transaction in the register too); saving settles what is pending
    // before the copy.
    bool stay = false;
    skipOnError("moved book", [&] {
        if (!m_unattendedUnload)
            stay = !LetMovedBookClose(*this);
    });
    if (stay)
        return false;
    // What the panes put off is written next, so that the backup offered below holds it.
    bool committed = true;
    skipOnError("put-off saves", [&] {
        // A change that cannot be written is told and dropped here: it never keeps the program
        // open, and nothing after this asks whether to stay.
        ProgramEndLeaves ending;
        committed = CommitPutOffSaves(*this);
    });
    if (!committed)
        return false;
    m_unloaded = true;

    skipOnError("mouse wheel", [] { UnhookMouseWheel(); });

    QList<UnloadSetting> rows;
    skipOnError("settings", [&] { rows = UnloadSettings(); });
    for (const UnloadSetting &row : std::as_const(rows)) {
        skipOnError("a setting", [&] { SettingsStore::write(row.section, row.key, row.value); });
        // The home chart moves on by one type per run when Change Each Day is ticked.
        if (row.section == QLatin1String("ChartOfTheDay") && row.key == QLatin1String("ChartType"))
            lngChartOfTheDayType = row.value.toInt();
    }

    // The backup is offered only while there is a file to back up; cancelling it only skips it.
    skipOnError("backup offer", [&] {
        if (gdbQdf && !gdbQdf->FileMoved() && !m_unattendedUnload
            && QdSettings::General::RemindToBackupOnClose.read())
            mnuFileBackup_Click();
    });

    skipOnError("other windows", [this] { unloadOtherWindows(); });
    skipOnError("closing the data file", [] {
        if (dataFileCloser())
            dataFileCloser()();
    });
    if (programEnder())
        programEnder()();
    return true;
}

void frmMain::unloadOtherWindows()
{
    // Collected first: closing a window may close or create others.
    QList<QPointer<QWidget>> others;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != this && window->isWindow() && !qobject_cast<QMenu *>(window))
            others << window;
    }
    for (const QPointer<QWidget> &window : std::as_const(others)) {
        if (window)
            window->close();
    }
}

void frmMain::mnuFileBackup_Click()
{
    if (!gdbQdf)
        return;
    // The copy holds what is written: a transaction being typed is saved or dropped first, as the
    // user says; the user may also stay with it.
    if (!LeavePendingRegisterEdit(*this))
        return;
    // Back Up copies the book's file, so a file that is gone is saved from the open book first.
    if (!OfferToSaveMovedBook(*this) || !gdbQdf)
        return;
    const QVariantMap inputs{{QStringLiteral("DefaultBackupToFileName"),
                              strBackupPath + Qdf().FileTitle(gdbQdf->Name())}};
    const QString dataFile = gdbQdf->Name();
    const DialogResult result = ModalDialogs::show(QStringLiteral("frmBackup"), inputs, this);
    // Back Up: a file that could not be opened again after the copy leaves no file open; the
    // user is asked for one as at start-up (not while the program is closing anyway).
    if (result.shown && !gdbQdf && !m_unloaded) {
        bool blnFileCreated = false;
        OpenDataFileAtStartup(*this, blnFileCreated, dataFile);
    }
}
