#include "menuitem.h"

#include <QAction>
#include <QMenu>

namespace {

const QString separatorCaption = QStringLiteral("-");

}  // namespace

MenuItem::MenuItem(const QString &id, const QString &caption, QObject *parent)
    : QObject(parent), m_id(id), m_action(new QAction(this))
{
    connect(m_action, &QAction::triggered, this, &MenuItem::onTriggered);
    setCaption(caption);
}

MenuItem::MenuItem(const QString &arrayName, int index, const QString &caption, QObject *parent)
    : MenuItem(QStringLiteral("%1(%2)").arg(arrayName).arg(index), caption, parent)
{
    m_arrayName = arrayName;
    m_index = index;
    m_action->setData(index);
}

MenuItem::~MenuItem() = default;

void MenuItem::setCaption(const QString &caption)
{
    m_caption = caption;
    const bool separator = caption == separatorCaption;
    m_action->setSeparator(separator);
    m_action->setText(separator ? QString() : caption);
}

void MenuItem::setVisible(bool visible)
{
    m_visible = visible;
    m_action->setVisible(visible);
    // Qt disables a hidden action and enables it again when it shows; give it ours.
    m_action->setEnabled(m_enabled);
}

void MenuItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    m_action->setEnabled(enabled);
}

void MenuItem::setChecked(bool checked)
{
    m_checked = checked;
    // Checkable only while checked, so that the menu draws no empty box beside other items.
    m_action->setCheckable(checked);
    m_action->setChecked(checked);
}

QKeySequence MenuItem::shortcut() const
{
    return m_action->shortcut();
}

void MenuItem::setShortcut(const QKeySequence &shortcut)
{
    m_action->setShortcut(shortcut);
}

void MenuItem::refresh()
{
    if (m_enableRule)
        setEnabled(m_enableRule());
}

QMenu *MenuItem::subMenu() const
{
    return m_action->menu();
}

void MenuItem::setSubMenu(QMenu *menu)
{
    m_action->setMenu(menu);
}

void MenuItem::trigger()
{
    if (m_enabled && m_caption != separatorCaption)
        m_action->trigger();
}

MenuItem *MenuItem::fromAction(QAction *action)
{
    return action ? qobject_cast<MenuItem *>(action->parent()) : nullptr;
}

void MenuItem::onTriggered()
{
    // Qt has already toggled a checkable action: the program's state stands until it changes it.
    if (m_action->isChecked() != m_checked) {
        m_action->setCheckable(m_checked);
        m_action->setChecked(m_checked);
    }
    emit Click(this);
}
