/*
 * Keeps, for each pane, the control that last had the focus, so that switching panes can put the
 * focus back where the user left it. Once a pane is registered through setPane, the application's
 * focusChanged signal leads to onFocusChanged, which stores the focused control in that pane's
 * slot. RestoreWindowFocus reads the slot and falls back on the pane's own choices when the
 * control is gone or cannot take the focus. Help for a pane is looked up by the same window
 * number.
 */
#include "shell/focusmemory.h"

#include "shell/globals.h"
#include "ui/helptopics.h"
#include "ui/helpviewer.h"
#include "ui/messagebox.h"

#include <QApplication>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

const char *const kPassesFocusOn = "cwlPassesFocusOn";

// Guards the indexing of m_panes and m_slots: the setters ignore a number out of range, and
// LastFocusControl answers null for it.
bool validWindow(int window)
{
    return window >= 0 && window < WindowCount;
}

// An event filter that runs restore each time the watched control gains the focus. It is a child
// of owner, so it ends with it, and a call still waiting in the timer is dropped then.
class FocusHandBack : public QObject {
public:
    FocusHandBack(QObject *owner, std::function<void()> restore) : QObject(owner), m_restore(std::move(restore)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Moving the focus inside its own focus-in event would leave the change half done.
        if (event->type() == QEvent::FocusIn && m_restore)
            QTimer::singleShot(0, this, [this] { m_restore(); });
        // The event is passed on, so the control does get the focus before restore moves it.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_restore;
};

}  // namespace

bool CanTakeFocus(const QWidget *control)
{
    // A pane is laid out and switched while the main window may still be hidden (at load, in
    // tests), so visibility is judged up to the window, not on the screen.
    return control && control->isEnabled() && control->isVisibleTo(control->window());
}

bool TakesTabFocus(const QWidget *control)
{
    const QWidget *taker = control;
    // Focus given to a control with a proxy lands on the proxy, so the policy of the last one in
    // the chain decides. Qt::StrongFocus contains the TabFocus bit and passes; Qt::ClickFocus does
    // not.
    while (taker && taker->focusProxy())
        taker = taker->focusProxy();
    return taker && (taker->focusPolicy() & Qt::TabFocus);
}

QWidget *FirstTabStop(QWidget *box)
{
    if (!box)
        return nullptr;
    // The focus chain is a ring through the whole window: controls outside box are skipped, and
    // coming back to box ends the search.
    for (QWidget *control = box->nextInFocusChain(); control && control != box;
         control = control->nextInFocusChain()) {
        if (box->isAncestorOf(control) && !control->focusProxy() && CanTakeFocus(control) &&
            (control->focusPolicy() & Qt::TabFocus))
            return control;
    }
    return nullptr;
}

FocusMemory::FocusMemory(QObject *parent) : QObject(parent)
{
    // Without a QApplication nothing is recorded by itself; slots then change only through
    // setLastFocusControl.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, &FocusMemory::onFocusChanged);
}

void FocusMemory::setPane(int window, Pane *pane)
{
    if (validWindow(window))
        m_panes[window] = pane;
}

QWidget *FocusMemory::LastFocusControl(int window) const
{
    return validWindow(window) ? m_slots[window].data() : nullptr;
}

void FocusMemory::setLastFocusControl(int window, QWidget *control)
{
    if (validWindow(window))
        m_slots[window] = control;
}

void FocusMemory::clear()
{
    for (auto &slot : m_slots)
        slot = nullptr;
}

void FocusMemory::setPassesFocusOn(QWidget *control, bool passes)
{
    if (control)
        control->setProperty(kPassesFocusOn, passes);
}

void FocusMemory::HandFocusBack(QWidget *control, QObject *owner, std::function<void()> restore)
{
    // Each call installs a further filter, so a second call for the same control makes both
    // restores run.
    if (control)
        control->installEventFilter(new FocusHandBack(owner ? owner : control, std::move(restore)));
}

bool FocusMemory::passesFocusOn(const QWidget *control)
{
    return control && control->property(kPassesFocusOn).toBool();
}

void FocusMemory::onFocusChanged(QWidget *, QWidget *now)
{
    // A null now means that no control of the program has the focus, as when the user turns to
    // another program; the slots keep their values for the return.
    if (!now || passesFocusOn(now))
        return;
    for (int window = 0; window < WindowCount; ++window) {
        const Pane *pane = m_panes[window];
        QWidget *box = pane ? pane->box() : nullptr;
        // isAncestorOf stops at window borders, so focus inside a dialog leaves the pane's slot
        // alone.
        if (box && box != now && box->isAncestorOf(now)) {
            m_slots[window] = now;
            return;
        }
    }
}

void FocusMemory::RestoreWindowFocus(int lngCurrWindow) const
{
    if (!validWindow(lngCurrWindow) || lngCurrWindow == 7 || lngCurrWindow == 8)
        return;   // there is no pane 7 or 8
    const Pane *pane = m_panes[lngCurrWindow];
    QWidget *control = m_slots[lngCurrWindow].data();
    // An empty slot leads to the pane's default control, a remembered control that is now hidden
    // or disabled to its fallback.
    if (!control)
        control = pane ? pane->defaultFocusControl() : nullptr;
    else if (!CanTakeFocus(control))
        control = pane ? pane->fallbackFocusControl() : nullptr;
    // A control that Tab passes by (an empty list, a chart) shows nothing with the focus: the
    // pane's first Tab stop takes it instead, when it has one.
    if (CanTakeFocus(control) && !TakesTabFocus(control) && pane) {
        if (QWidget *stop = FirstTabStop(pane->box()))
            control = stop;
    }
    // Checked again because the pane's choice may itself be null or disabled; the focus then stays
    // where it is.
    if (CanTakeFocus(control))
        control->setFocus(Qt::OtherFocusReason);
}

QString FocusMemory::HelpTopic(int window)
{
    const char *topic = nullptr;
    switch (window) {
    case 0: topic = HelpTopics::Home; break;
    case 1: topic = HelpTopics::AccountRegister; break;
    case 2: topic = HelpTopics::PaymentCalendar; break;
    case 3: topic = HelpTopics::AccountManager; break;
    case 4: topic = HelpTopics::InvestmentManager; break;
    case 5: topic = HelpTopics::ReportsAndCharts; break;
    case 6: topic = HelpTopics::PayeesAndCategories; break;
    case 9: topic = HelpTopics::AccountDetails; break;
    case 10: topic = HelpTopics::InvestmentDetails; break;
    case 11: topic = HelpTopics::PayeeDetails; break;
    case 12: topic = HelpTopics::CategoryDetails; break;
    case 13: topic = HelpTopics::ClassificationDetails; break;
    case 14: topic = HelpTopics::ChartOrReport; break;
    case 15: topic = HelpTopics::Budget; break;
    default: return QString();
    }
    return QString::fromLatin1(topic);
}

void FocusMemory::ShowHelpForCurrentWindow(int lngCurrWindow) const
{
    // A number without a topic, such as 7 or 8, gives an empty string, and the request ends
    // silently.
    const QString topic = HelpTopic(lngCurrWindow);
    if (topic.isEmpty())
        return;
    if (strHelpFile.isEmpty()) {
        MessageBox::ask(QStringLiteral("This edition of the program has no help file. Please contact us."),
                        Msg::OkOnly, Msg::Information, strAppTitle);
        RestoreWindowFocus(lngCurrWindow);
        return;
    }
    if (!HelpViewer::showTopic(topic))
        MessageBox::ask(QStringLiteral("The help viewer could not be started to show the page \"%1\".")
                            .arg(QUrl::fromPercentEncoding(topic.toUtf8())),
                        Msg::OkOnly, Msg::Exclamation, strAppTitle);
}
