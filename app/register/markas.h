// RegisterMarkAs: the register's "&Mark As" submenu (mnuAREMarkAsFlag, mnuAREMarkAsVoid). It
// sets the flag that the register's account gives the selected transaction, or turns its void
// state over, and writes the change at once; while an edit is pending it changes only the check
// marks and the edit area's flag labels, which Enter then writes with the rest of the edit.
//
// The flag byte keeps one flag per side of a transfer: the own account's in the low four bits,
// the other account's sixteen times over. The register may show either side, so the bits of the
// viewing side are the ones replaced.
#pragma once

#include <QObject>
#include <functional>

class MenuModel;
class RegisterPane;
class QWidget;

class RegisterMarkAs : public QObject {
    Q_OBJECT
public:
    // The object lives as a child of owner, the main window.
    RegisterMarkAs(MenuModel &menus, RegisterPane &pane, QWidget *owner);

    // Connects the Clicks of the submenu's items (LoadFlagMenus must have run).
    void connectItems();

    // The Clicks. True when something changed (a write, or the edit's marks); false when the
    // item was checked already, no transaction row is selected, or the write was refused (its
    // message shown, file, row and marks as they were).
    bool mnuAREMarkAsFlag_Click(int index);
    bool mnuAREMarkAsVoid_Click();

    // Sets the check marks from the selected row, as the Edit menu shows them when no edit is
    // pending: the flag that the register's account gives it and its void state. Without a
    // transaction row, or when it cannot be read, no flag is checked and Void is not.
    void CheckMarksOfSelectedRow();

    // The flag byte after marking the side that lngViewAccount sees with lngFlag; the price
    // bookkeeping marker is dropped.
    static qint32 MarkedFlagType(qint32 lngFlagType, bool blnOwnSide, qint32 lngFlag);
    // The record type after turning void on (blnVoid) or off.
    static qint32 VoidedRecordType(qint32 lngRecordType, bool blnVoid);

    // The edit area plugs this in: run after a command changed the flag labels of a pending edit,
    // so that Enter knows the flag is to be saved.
    std::function<void()> editFlagLabelsChanged;

private:
    qint32 selectedTransaction() const;
    qint32 checkedFlagTag() const;
    void checkOnly(int index);
    void refreshSelectedRow();
    void setFlagNameLabel(const QString &text);
    void setFlagMarkLabel(const QString &text);
    QString flagName(qint32 lngFlag) const;

    MenuModel &m_menus;
    RegisterPane &m_pane;
};
