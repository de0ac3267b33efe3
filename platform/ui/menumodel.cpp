/*
 * Keeps two indexes over the same items: a hash by id holding them all, and lists per array in
 * index order. Both ways of registering end in adopt(), which ties an item to the window and to
 * the triggered signal. Menus look ids up as they are built, so a command must be registered
 * before a menu names it.
 */
#include "menumodel.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

MenuModel::MenuModel(QWidget *window) : QObject(window), m_window(window) {}

MenuModel::~MenuModel() = default;

MenuItem *MenuModel::adopt(MenuItem *item)
{
    m_items.insert(item->id(), item);
    if (m_window)
        m_window->addAction(item->action());
    // Relays the item's Click, so one connection to triggered hears every item.
    connect(item, &MenuItem::Click, this, &MenuModel::triggered);
    return item;
}

MenuItem *MenuModel::registerCommand(const MenuCommand &command)
{
    if (MenuItem *existing = m_items.value(command.id)) {
        qWarning("MenuModel: the command %s is already registered", qPrintable(command.id));
        return existing;
    }
    auto *item = new MenuItem(command.id, command.caption, this);
    item->setShortcut(command.shortcut);
    item->setEnableRule(command.enableRule);
    return adopt(item);
}

QList<MenuItem *> MenuModel::registerArray(const QString &arrayName, const QStringList &captions)
{
    for (const QString &caption : captions)
        addArrayItem(arrayName, caption);
    return array(arrayName);
}

MenuItem *MenuModel::addArrayItem(const QString &arrayName, const QString &caption)
{
    // operator[] starts an empty list for a new name. The size before the append is the new index:
    // with two elements present, the next becomes "name(2)".
    QList<MenuItem *> &elements = m_arrays[arrayName];
    auto *item = new MenuItem(arrayName, static_cast<int>(elements.size()), caption, this);
    elements << item;
    return adopt(item);
}

MenuItem *MenuModel::item(const QString &id) const
{
    return m_items.value(id);
}

MenuItem *MenuModel::item(const QString &arrayName, int index) const
{
    // An unknown array gives an empty list and an index out of range a null pointer, so callers
    // must check the result.
    return m_arrays.value(arrayName).value(index);
}

QList<MenuItem *> MenuModel::array(const QString &arrayName) const
{
    return m_arrays.value(arrayName);
}

QMenu *MenuModel::buildMenu(const QString &caption, const QStringList &ids, QWidget *parent)
{
    auto *menu = new QMenu(caption, parent ? parent : m_window.data());
    appendTo(menu, ids);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { refreshMenu(menu); });
    return menu;
}

void MenuModel::appendTo(QMenu *menu, const QStringList &ids)
{
    const QString wholeArray = QStringLiteral("(*)");
    for (const QString &id : ids) {
        if (id == QLatin1String("-")) {
            menu->addSeparator();
        } else if (id.endsWith(wholeArray)) {
            // Takes the elements present now; one added to the array later does not join this menu
            // by itself.
            for (MenuItem *element : array(id.chopped(wholeArray.size())))
                menu->addAction(element->action());
        } else if (MenuItem *entry = item(id)) {
            menu->addAction(entry->action());
        } else {
            qWarning("MenuModel: no command %s to put in the menu", qPrintable(id));
        }
    }
}

void MenuModel::refresh()
{
    for (MenuItem *entry : std::as_const(m_items))
        entry->refresh();
}

void MenuModel::refreshMenu(QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        // A plain separator's action belongs to the menu, not to a MenuItem, so the cast gives
        // null and it is skipped.
        if (MenuItem *entry = MenuItem::fromAction(action))
            entry->refresh();
    }
}
