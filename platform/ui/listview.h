// ListView: a list of items shown four ways, as large icons, small icons, a list, or a report
// with one column per field. One model of rows serves the four views, so the items, their order
// and the selected item stay the same when the view changes.
//
// An item is a row: its text (column 0) with an icon, a tag (the caller's record number) and the
// texts of its sub-items (columns 1 and on). Sorting compares the shown texts of one column; a
// second sort on the same column reverses the order. The label of an item can be edited in place;
// the edited text is handed to the owner (labelEdited), which decides whether the item takes it:
// the item keeps its old text unless the owner sets the new one.
#pragma once

#include "variant/platform_export.h"

#include <QIcon>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QListView;
class QStandardItemModel;
class QTreeView;
class QAbstractItemView;

class CWLPLATFORM_EXPORT ListView : public QWidget {
    Q_OBJECT
public:
    enum View { LargeIcons = 0, SmallIcons = 1, List = 2, Report = 3 };

    explicit ListView(QWidget *parent = nullptr);
    ~ListView() override;

    // ---- Columns (the report view's) ----
    void setColumns(const QStringList &headers);
    int columnCount() const;
    QString headerText(int column) const;
    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setColumnWidth(int column, int pixels);
    int columnWidth(int column) const;
    // The column keeps the width set as its least and widens to its widest text (heading, icon
    // and margins included) as far as the list has room, as items come and change and as the
    // list is resized; once the user drags the column to a width of their own, it keeps that.
    // Where the room does not reach, the columns short of it share what there is, the least
    // wanting first, and only their texts are cut ("..."): the rule of columnroom.h.
    void setColumnGrowsToFit(int column, bool grows);
    // Whether it still does (not yet dragged by the user).
    bool columnGrowsToFit(int column) const { return m_growingColumns.contains(column); }
    // The growing column that takes the room left once every column has its width, so that no
    // empty band stays beside the last one; -1 for none.
    void setFillColumn(int column);

    // ---- View ----
    void setView(int view);
    int view() const { return m_view; }
    bool isHeaderHidden() const;
    // The view that shows the items now (its viewport takes clicks).
    QAbstractItemView *currentItemView() const;

    // ---- Items ----
    // Appends an item; the list then sorts it into its place. Returns the item's row.
    int addItem(const QString &text, const QIcon &largeIcon, const QIcon &smallIcon, const QVariant &tag,
                const QStringList &subItems);
    void clear();
    int count() const;
    void removeItem(int row);
    QString text(int row, int column = 0) const;
    void setText(int row, const QString &text);
    QVariant tag(int row) const;
    // The row of the first item (in list order) whose tag equals tag, or -1.
    int findTag(const QVariant &tag) const;
    // Texts of one column in list order.
    QStringList columnTexts(int column) const;

    // ---- Selection: one selected item or none ----
    int selectedRow() const;
    void setSelectedRow(int row);

    // ---- Sorting ----
    // Sorts by column: the column already sorted by reverses the order, another keeps it.
    void sortByColumn(int column);
    int sortKey() const { return m_sortKey; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // ---- In-place label edit ----
    // The longest label the editor takes; 0 for no limit.
    void setLabelEditMaxLength(int length) { m_labelMaxLength = length; }
    int labelEditMaxLength() const { return m_labelMaxLength; }
    // Starts editing the selected item's label; false when no item is selected.
    bool startLabelEdit();
    // Selects the item at row and opens its label edit holding text, as a refused edit left it;
    // false when there is no such item.
    bool startLabelEdit(int row, const QString &text);
    // Ends a label edit that is still open, or whose text the owner has not been handed yet: the
    // owner gets it now (labelEdited), before whatever comes next, such as leaving the list for
    // a pane that shows the item's name.
    void finishLabelEdit();

    // The colours of the selected item, whether or not the window is active.
    void setSelectionColors(const QColor &back, const QColor &fore);

signals:
    // The user clicked an item (left button).
    void itemClicked(int row);
    // Double click on an item, or Enter while an item is selected.
    void itemActivated(int row);
    void columnClicked(int column);
    // A right click: where (global), and whether it was on an item (that item is then selected).
    void contextMenuRequested(const QPoint &globalPos, bool onItem);
    // The label edit ended with text; the item still shows its old text.
    void labelEdited(int row, const QString &text);
    void gotFocus();
    // The list lost the focus to another widget (not to a popup such as its menu).
    void lostFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The edit's end: its text waits for the event loop (the editor is still being closed) or
    // for finishLabelEdit(), whichever comes first.
    void labelEditEnded(const QModelIndex &index, const QString &text);
    void handOnLabelEdit();
    void resort();
    void wireView(QAbstractItemView *view);
    void fitColumns();

    QStandardItemModel *m_model = nullptr;
    QListView *m_icons = nullptr;
    QTreeView *m_report = nullptr;
    int m_view = Report;
    int m_sortKey = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_labelMaxLength = 0;
    QList<int> m_setWidths;        // by column; 0 where none was set
    QList<int> m_growingColumns;
    int m_fillColumn = -1;
    bool m_sizingColumns = false;  // a width the list sets itself, not the user's drag
    bool m_headerDragging = false;  // a mouse button is down on the headings
    QPersistentModelIndex m_editedItem;   // an ended label edit not handed on yet
    QString m_editedText;
};
