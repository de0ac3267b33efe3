// frmMain: the window's design (its controls and their wiring) and its panes.
#include "shell/frmmain.h"
#include "shell/movedbook.h"

#include "shell/frmmain_emptypane.h"
#include "shell/globals.h"
#include "shell/titlestrip.h"
#include "shell/toolbar.h"

#include "plcommandbutton.h"
#include "plpropertybag.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/twipsgeometry.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <utility>

namespace {

// The buttons' settings, kept as the control's own persisted form beside the window.
const QString kFormResource = QStringLiteral(":/shell/frmmain.plf");

// The overlay label's size as the window was designed; the first layout pass enlarges it.
constexpr TwipsRect kOverlayDesign{0, 0, 555, 195};

}  // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent), m_menus(new MenuModel(this)), m_editMenu(*m_menus)
{
    setObjectName(QStringLiteral("frmMain"));
    createControls();
    createMenus();
    connectWindowSwitch();
    connectTitleStrip();
}

frmMain::~frmMain()
{
    disconnect(m_focusChangedConnection);
    StopWatchingForMovedBook();
    // A pane never built is not built while the window goes.
    for (std::function<void()> &build : m_paneBuilders)
        build = nullptr;
    // The focus leaves while every pane still stands: the handlers of a focus change read the
    // panes, which are destroyed below. It goes to the window itself as when another window
    // takes it, so that no field's leave check runs (and asks) while the window goes.
    if (QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        setFocus(Qt::ActiveWindowFocusReason);
}

void frmMain::createControls()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(m_client);

    m_toolbar = new Toolbar(m_client);
    connect(m_toolbar, &Toolbar::ButtonClick, this, &frmMain::tlbToolbar_ButtonClick);
    // Nothing to go back to before the first switch.
    m_toolbar->Buttons(QStringLiteral("Back"))->setEnabled(false);

    QStringList errors;
    const PLFormResource resource = PLFormResource::fromFile(kFormResource, &errors);
    for (const QString &error : std::as_const(errors))
        qWarning("frmMain: %s", qPrintable(error));
    m_titleStrip = new TitleStrip(resource, m_client);
    // The strip shows once the first pane is shown.
    m_titleStrip->setVisible(false);

    for (int n = 0; n < WindowCount; ++n) {
        auto *box = new QWidget(m_client);
        box->setObjectName(QStringLiteral("picWindow"));
        box->setProperty("Index", n);
        box->setVisible(false);
        // The overlay lies under every control of the pane and takes no click.
        auto *overlay = new QLabel(box);
        overlay->setObjectName(QStringLiteral("lblWDWindowOverlay"));
        overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
        TwipsGeometry::of(overlay)->setRect(kOverlayDesign);
        overlay->lower();
        m_boxes[n] = box;
        m_overlays[n] = overlay;
        if (n != 7 && n != 8) {
            m_ownPanes[n] = std::make_unique<EmptyPane>(box);
            m_panes[n] = m_ownPanes[n].get();
        }
    }

    m_tmrQd0 = new QTimer(this);
    m_tmrQd0->setObjectName(QStringLiteral("tmrQd"));
    m_tmrQd0->setInterval(50);
    connect(m_tmrQd0, &QTimer::timeout, this, [this] { tmrQd_Timer(0); });

    // The client area's resize places everything; watched once everything exists.
    m_client->installEventFilter(this);
}

void frmMain::connectWindowSwitch()
{
    for (int n = 0; n < WindowCount; ++n) {
        if (m_panes[n])
            m_switch.setPane(n, m_panes[n]);
    }
    m_switch.setFocusParking(m_titleStrip->plcTB(1));
    m_switch.setPaneBuilder([this](int window) { buildPane(window); });

    connect(&m_switch, &WindowSwitch::filePrintEnabledChanged, this,
            [this](bool enabled) { menuItem(QStringLiteral("mnuFilePrint"))->setEnabled(enabled); });
    connect(&m_switch, &WindowSwitch::titleStripChanged, m_titleStrip, &TitleStrip::applySetting);
    connect(&m_switch, &WindowSwitch::backEnabledChanged, this, [this](bool enabled) {
        QAction *back = m_toolbar->Buttons(QStringLiteral("Back"));
        if (back->isEnabled() != enabled)
            back->setEnabled(enabled);
        menuItem(QStringLiteral("mnuGotoBack"))->setEnabled(back->isEnabled());
    });
    connect(&m_switch, &WindowSwitch::goMenuCheckChanged, this, [this](qint32 window) {
        for (MenuItem *item : m_menus->array(QStringLiteral("mnuGotoWindow")))
            item->setChecked(item->index() == window);
    });
    connect(&m_switch, &WindowSwitch::editMenuUpdateRequested, this,
            [this](qint32 window) { m_editMenu.UpdateEditMenu(window, false); });
}

void frmMain::connectTitleStrip()
{
    for (int i = 0; i < 2; ++i) {
        PLCommandButton *button = m_titleStrip->plcTB(i);
        connect(button, &PLCommandButton::Click, this, [this, i] { plcTB_Click(i); });
        connect(button, &PLCommandButton::MouseDown, this,
                [this, i](short b, short s, float x, float y) { plcTB_MouseDown(i, b, s, x, y); });
        connect(button, &PLCommandButton::MouseUp, this,
                [this, i](short b, short s, float x, float y) { plcTB_MouseUp(i, b, s, x, y); });
        button->installEventFilter(this);
    }
}

QWidget *frmMain::picWindow(int index) const
{
    return index >= 0 && index < WindowCount ? m_boxes[index] : nullptr;
}

QLabel *frmMain::lblWDWindowOverlay(int index) const
{
    return index >= 0 && index < WindowCount ? m_overlays[index] : nullptr;
}

QTimer *frmMain::tmrQd(int index) const
{
    return index == 0 ? m_tmrQd0 : nullptr;
}

MenuItem *frmMain::menuItem(const QString &id) const
{
    return m_menus->item(id);
}

MenuItem *frmMain::menuItem(const QString &arrayName, int index) const
{
    return m_menus->item(arrayName, index);
}

Pane *frmMain::pane(int window) const
{
    // Building changes what the window holds, not what it is: callers keep their const access.
    const_cast<frmMain *>(this)->buildPane(window);
    return builtPane(window);
}

Pane *frmMain::builtPane(int window) const
{
    return window >= 0 && window < WindowCount ? m_panes[window] : nullptr;
}

bool frmMain::paneBuilt(int window) const
{
    return window >= 0 && window < WindowCount && !m_paneBuilders[window];
}

void frmMain::setPaneBuilder(int window, std::function<void()> build, QSizeF leastSize)
{
    if (window < 0 || window >= WindowCount)
        return;
    m_paneBuilders[window] = std::move(build);
    m_paneLeastSizes[window] = leastSize;
}

std::optional<QSizeF> frmMain::waitingPaneLeastSize(int window) const
{
    if (paneBuilt(window))
        return std::nullopt;
    return m_paneLeastSizes[window];
}

void frmMain::buildPane(int window)
{
    if (window < 0 || window >= WindowCount || !m_paneBuilders[window] || m_unloaded)
        return;
    // Taken out first: the builder may ask for its own pane.
    const std::function<void()> build = std::exchange(m_paneBuilders[window], nullptr);
    try {
        build();
    } catch (const std::exception &error) {
        qWarning("frmMain: building pane %d failed: %s", window, error.what());
    }
    // Laid out as its box was: at once when the window has placed the box, else with every
    // other box at the window's first placement.
    if (m_laidOut[window].width > 0 || m_laidOut[window].height > 0)
        layOutPane(window);
    fitMinimumSize();
}

void frmMain::setPane(int window, Pane *pane)
{
    if (window < 0 || window >= WindowCount || window == 7 || window == 8)
        return;
    // The pane put in place is the window's: a builder still waiting would replace it.
    m_paneBuilders[window] = nullptr;
    m_panes[window] = pane;
    m_switch.setPane(window, pane);
    if (m_ownPanes[window] && pane != m_ownPanes[window].get()) {
        // The Edit-menu rule of the window reads the pane that goes now.
        m_editMenu.setPaneRule(window, nullptr);
        m_ownPanes[window].reset();
    }
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        placeClientControls();
    else if (watched == m_titleStrip->plcTB(1) && event->type() == QEvent::FocusIn)
        plcTB_GotFocus(1);
    else if (watched == m_titleStrip->plcTB(0) && event->type() == QEvent::FocusIn)
        plcTB_GotFocus(0);
    return QMainWindow::eventFilter(watched, event);
}
