// MenuItem: one entry of a menu with the state the program reads and writes (Caption, Visible,
// Enabled, Checked, Tag), shown through a QAction.
//
// The item keeps its own state because QAction's does not read back as set: Qt reports a hidden
// action as disabled and toggles a checkable action by itself when it is chosen. Here Enabled
// reads back what the program set, hidden or not, and a check mark changes only when the program
// changes it (usually in the item's Click handler).
#pragma once

#include "variant/platform_export.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QMenu;

class CWLPLATFORM_EXPORT MenuItem : public QObject {
    Q_OBJECT
public:
    // An item of the control array arrayName has an index of 0 or more and the id
    // "arrayName(index)"; a single item has index -1 and its id is its name.
    MenuItem(const QString &id, const QString &caption, QObject *parent = nullptr);
    MenuItem(const QString &arrayName, int index, const QString &caption, QObject *parent = nullptr);
    ~MenuItem() override;

    const QString &id() const { return m_id; }
    const QString &arrayName() const { return m_arrayName; }
    int index() const { return m_index; }

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);  // "-" makes the item a separator
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool Checked() const { return m_checked; }
    void setChecked(bool checked);
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    QKeySequence shortcut() const;
    void setShortcut(const QKeySequence &shortcut);

    // A rule for Enabled, applied by refresh() (the menu model runs it when the menu opens).
    void setEnableRule(std::function<bool()> rule) { m_enableRule = std::move(rule); }
    void refresh();

    QAction *action() const { return m_action; }
    QMenu *subMenu() const;
    void setSubMenu(QMenu *menu);

    // Runs the item as if the user had chosen it (nothing when it is disabled or a separator).
    void trigger();

    static MenuItem *fromAction(QAction *action);

signals:
    void Click(MenuItem *item);

private:
    void onTriggered();

    QString m_id;
    QString m_arrayName;
    int m_index = -1;
    QString m_caption;
    QString m_tag;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_checked = false;
    std::function<bool()> m_enableRule;
    QAction *m_action = nullptr;
};
