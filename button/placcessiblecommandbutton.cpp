// PLAccessibleCommandButton: the command button as assistive tools read and press it.
#include "placcessiblecommandbutton.h"

#include "plcommandbutton.h"

#include <QKeySequence>

PLAccessibleCommandButton::PLAccessibleCommandButton(PLCommandButton* button)
    : QAccessibleWidget(button, QAccessible::PushButton)
{
}

void PLAccessibleCommandButton::install()
{
    // The static local runs its initialiser once, on the first call, and later calls find it done;
    // this keeps the factory from being installed twice.
    static const bool installed = [] {
        QAccessible::installFactory(&PLAccessibleCommandButton::factory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface* PLAccessibleCommandButton::factory(const QString& className, QObject* object)
{
    // Qt asks with the object's class name and then with those of its base classes, so a subclass
    // of PLCommandButton is served too. A null result lets Qt go on to its other factories.
    if (className != QLatin1String("PLCommandButton"))
        return nullptr;
    auto* button = qobject_cast<PLCommandButton*>(object);
    return button ? new PLAccessibleCommandButton(button) : nullptr;
}

PLCommandButton* PLAccessibleCommandButton::button() const
{
    // The cast holds because the constructor accepts nothing but a PLCommandButton.
    return static_cast<PLCommandButton*>(widget());
}

QAccessible::State PLAccessibleCommandButton::state() const
{
    // The base class supplies the general widget states, and only those of a button are set on
    // top.
    QAccessible::State state = QAccessibleWidget::state();
    const bool down = button()->Status() == plcDown;
    state.pressed = down;
    if (button()->Style() == plcCustom) {
        state.checkable = true;
        state.checked = down;
    }
    return state;
}

QString PLAccessibleCommandButton::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        if (!button()->accessibleName().isEmpty())
            return button()->accessibleName();
        // The name is sought in order: the accessible name, the drawn caption, then the tooltip,
        // so a button with only a picture and a tooltip still has one.
        const QString caption = button()->FaceLayout().caption.plain;
        return caption.isEmpty() ? button()->toolTip() : caption;
    }
    case QAccessible::Accelerator: {
        const QString key = button()->FaceLayout().caption.accessKey;
        if (key.isEmpty())
            return QString();
        // The "&" is put back because mnemonic() looks for it: key S becomes Alt+S on Windows and
        // Linux.
        return QKeySequence::mnemonic(QStringLiteral("&") + key).toString(QKeySequence::NativeText);
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList PLAccessibleCommandButton::actionNames() const
{
    QStringList names;
    // A disabled button offers no Press, but the actions of the base class are still listed.
    if (button()->isEnabled())
        names << pressAction();
    return names + QAccessibleWidget::actionNames();
}

void PLAccessibleCommandButton::doAction(const QString& actionName)
{
    if (actionName == pressAction()) {
        // The state is tested again because the button may have been disabled since its actions
        // were listed. The request then ends here without reaching the base class.
        if (button()->isEnabled())
            button()->SetValue(true);
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList PLAccessibleCommandButton::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction()) {
        const QString key = text(QAccessible::Accelerator);
        return key.isEmpty() ? QStringList() : QStringList{key};
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
