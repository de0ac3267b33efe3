#include "shell/focusmemory.h"

#include "shell/globals.h"
#include "ui/helpviewer.h"
#include "ui/messagebox.h"

#include <QApplication>
#include <QUrl>
#include <QWidget>

namespace {

const char *const kPassesFocusOn = "cwlPassesFocusOn";

bool validWindow(int window)
{
    return window >= 0 && window < WindowCount;
}

}  // namespace

bool CanTakeFocus(const QWidget *control)
{
    // A pane is laid out and switched while the main window may still be hidden (at load, in
    // tests), so visibility is judged up to the window, not on the screen.
    return control && control->isEnabled() && control->isVisibleTo(control->window());
}

FocusMemory::FocusMemory(QObject *parent) : QObject(parent)
{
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

bool FocusMemory::passesFocusOn(const QWidget *control)
{
    return control && control->property(kPassesFocusOn).toBool();
}

void FocusMemory::onFocusChanged(QWidget *, QWidget *now)
{
    if (!now || passesFocusOn(now))
        return;
    for (int window = 0; window < WindowCount; ++window) {
        const Pane *pane = m_panes[window];
        QWidget *box = pane ? pane->box() : nullptr;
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
    if (!control)
        control = pane ? pane->defaultFocusControl() : nullptr;
    else if (!CanTakeFocus(control))
        control = pane ? pane->fallbackFocusControl() : nullptr;
    if (CanTakeFocus(control))
        control->setFocus(Qt::OtherFocusReason);
}

QString FocusMemory::HelpTopic(int window)
{
    switch (window) {
    case 0: return QStringLiteral("Coinwell%20Home.htm");
    case 1: return QStringLiteral("Account%20Register.htm");
    case 2: return QStringLiteral("Payment%20Calendar.htm");
    case 3: return QStringLiteral("Account%20Manager.htm");
    case 4: return QStringLiteral("Investment%20Manager.htm");
    case 5: return QStringLiteral("Reports%20&%20Charts.htm");
    case 6: return QStringLiteral("Payees%20&%20Categories.htm");
    case 9: return QStringLiteral("Account%20Details.htm");
    case 10: return QStringLiteral("Investment%20Details.htm");
    case 11: return QStringLiteral("Payee%20Details.htm");
    case 12: return QStringLiteral("Category%20Details.htm");
    case 13: return QStringLiteral("Classification%20Details.htm");
    case 14: return QStringLiteral("The%20Show%20of%20Reports%20&%20Charts.htm");
    case 15: return QStringLiteral("Budget.htm");
    default: return QString();
    }
}

void FocusMemory::ShowHelpForCurrentWindow(int lngCurrWindow) const
{
    const QString topic = HelpTopic(lngCurrWindow);
    if (topic.isEmpty())
        return;
    if (strHelpFile.isEmpty()) {
        MessageBox::ask(QStringLiteral("The edition of this program has no help file. Please contact with us."),
                        Msg::OkOnly, Msg::Information, strAppTitle);
        RestoreWindowFocus(lngCurrWindow);
        return;
    }
    if (!HelpViewer::showTopic(topic))
        MessageBox::ask(QStringLiteral("The help viewer could not be started to show the page \"%1\".")
                            .arg(QUrl::fromPercentEncoding(topic.toUtf8())),
                        Msg::OkOnly, Msg::Exclamation, strAppTitle);
}
