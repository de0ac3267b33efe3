// DetailSubList: the sub-categories of the shown category (msgCD(0)) and the sub-items of the
// shown classification item (msgCLD(0)), one implementation driven by a table of members.
//
// One name column that fills the list's width (never below the width of a sample text) and a
// hidden last column; RowData is the record's key. The names are read with the rows and kept by
// key, so the sort and the refit after a resize read nothing more. Names sort without regard to
// letter case, as the data file compares them ("apple" before "Zoo").
#pragma once

#include <QHash>
#include <QString>
#include <functional>

class Grid;

struct DetailSubListMembers {
    Grid *list = nullptr;
    QString table;        // "SubCategory", "ClassificationSubItem"
    QString keyField;     // "SubCategoryNumber", "ClassificationSubItemNumber"
    QString parentField;  // "CategoryNumber", "ClassificationItemNumber"
    QString nameField;    // "SubCategoryName", "ClassificationSubItemName"
    QString sample;       // the least width of the name column
    std::function<qint32()> owner;   // the shown category or item
    std::function<void()> refreshEditMenu;
};

class DetailSubList {
public:
    explicit DetailSubList(DetailSubListMembers members);
    const DetailSubListMembers &members() const { return m_members; }

    // Lists the owner's children, sorted, fitted, the first selected. An error is shown and
    // leaves the list empty; false then.
    bool Fill();
    void Clear();
    // After a record changed: qdfMTRTNew with its key, qdfMTRTEdit or qdfMTRTDel with its grid
    // row; other types do nothing. An error is shown and the list is filled again.
    void Update(qint32 lngModifyType, qint32 lngValue);
    // Mode 0 rewrites the names when the column's width changed, 1 always, others never.
    bool ArrangeColumns(int lngMode);

    QString name(qint32 key) const { return m_names.value(key); }
    int Compare(int row1, int row2) const;

private:
    // Reads the record of key; false when it is not the owner's (or not there).
    bool readRecord(qint32 key);
    void addRow(qint32 key);
    void writeName(int row);
    void removeRow(int row);
    void sortKeepingSelection();

    DetailSubListMembers m_members;
    QHash<qint32, QString> m_names;
};
