// MenuModel: the commands of a window registered once (id, caption, shortcut, enable rule) and
// the menus built from their ids, in the manner of a command registry.
//
// Every item's action is also added to the window, so its shortcut works while the item is
// visible and enabled even when its menu is not in the menu bar (a menu that only drops from a
// pane's button, or the Edit menu while it serves as a popup). Enable rules run when a menu built
// here is about to open, and on refresh().
#pragma once

#include "menuitem.h"
#include "variant/platform_export.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QMenu;
class QWidget;

struct CWLPLATFORM_EXPORT MenuCommand {
    QString id;
    QString caption;
    QKeySequence shortcut;
    std::function<bool()> enableRule;
};

class CWLPLATFORM_EXPORT MenuModel : public QObject {
    Q_OBJECT
public:
    explicit MenuModel(QWidget *window);
    ~MenuModel() override;

    // Registers one command; an id already in use keeps its first command (and is reported).
    MenuItem *registerCommand(const MenuCommand &command);
    // Registers a control array of items sharing one Click handler: ids "name(0)", "name(1)"...
    QList<MenuItem *> registerArray(const QString &arrayName, const QStringList &captions);
    // Adds the next element to an array at run time (the array's size grows by one).
    MenuItem *addArrayItem(const QString &arrayName, const QString &caption);

    MenuItem *item(const QString &id) const;
    MenuItem *item(const QString &arrayName, int index) const;
    QList<MenuItem *> array(const QString &arrayName) const;

    // A menu of the items named in ids, in order: "-" is a plain separator and "name(*)" stands
    // for every element of the array name.
    QMenu *buildMenu(const QString &caption, const QStringList &ids, QWidget *parent = nullptr);
    void appendTo(QMenu *menu, const QStringList &ids);

    // Applies every enable rule.
    void refresh();

signals:
    void triggered(MenuItem *item);

private:
    MenuItem *adopt(MenuItem *item);
    void refreshMenu(QMenu *menu);

    QPointer<QWidget> m_window;
    QHash<QString, MenuItem *> m_items;
    QHash<QString, QList<MenuItem *>> m_arrays;
};
