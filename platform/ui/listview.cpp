/*
 * Shows one item model through two views: a list view for the two icon layouts and the plain list,
 * and a tree for the report. They share a selection model, so the selected row survives a change
 * of view. Adding, renaming and sorting reorder the rows, so a row number holds only until then; a
 * tag finds the item again. Changes to items and columns end in fitColumns, which divides the
 * report's width among the growing columns. An edited label goes from the delegate to the
 * labelEdited signal, and the item keeps its old text until setText is called.
 */
#include "listview.h"

#include "columnroom.h"
#include "textlimit.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The caller's own value for an item, kept on the cell of column 0 only, as are the two icons.
constexpr int TagRole = Qt::UserRole + 1;
// Both icons stay with the item, so that setView can swap the one shown without asking the owner
// for it.
constexpr int LargeIconRole = Qt::UserRole + 2;
constexpr int SmallIconRole = Qt::UserRole + 3;
// Sorting compares the shown texts without regard to letter case.
constexpr int SortRole = Qt::UserRole + 4;

// Edits an item's label with the owner's length limit, and hands the text to the owner instead
// of writing it into the item: the owner decides whether the item takes it. In the icon views an
// item never reaches past its grid cell: a long label wraps (large icons) and is cut with
// suspension points where it no longer fits, as a file manager shows it, instead of running
// over its neighbours.
class LabelDelegate : public QStyledItemDelegate {
public:
    using Ended = std::function<void(const QModelIndex &, const QString &)>;
    LabelDelegate(ListView *owner, Ended ended) : QStyledItemDelegate(owner), m_owner(owner), m_ended(std::move(ended))
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        const auto *icons = qobject_cast<const QListView *>(option.widget);
        // In the report the widget is the tree, so the cast fails and the cell keeps its full
        // size.
        if (!icons || !icons->gridSize().isValid())
            return size;
        // Width and height are bounded separately: a label that wants 130 by 40 pixels in a 160 by
        // 20 cell gets 130 by 20.
        return size.boundedTo(icons->gridSize());
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            // A limit of zero or less leaves the editor without one.
            if (m_owner->labelEditMaxLength() > 0)
                TextLimit::apply(line, m_owner->labelEditMaxLength());
        }
        return editor;
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (!line || !index.isValid())
            return;
        // Only the signal's receiver can make the new text stick, since the model passed in is
        // left untouched here.
        m_ended(index.siblingAtColumn(0), line->text());
    }

private:
    ListView *m_owner;
    Ended m_ended;
};

}  // namespace

ListView::ListView(QWidget *parent) : QWidget(parent)
{
    m_model = new QStandardItemModel(this);
    m_model->setSortRole(SortRole);
    m_icons = new QListView(this);
    m_report = new QTreeView(this);
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    m_report->setUniformRowHeights(true);
    m_report->header()->setSectionsClickable(true);
    m_report->header()->setStretchLastSection(false);
    m_icons->setModel(m_model);
    m_report->setModel(m_model);
    // Must come after both setModel calls, as setModel gives a view a fresh selection model and
    // would undo the sharing.
    m_report->setSelectionModel(m_icons->selectionModel());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_icons);
    layout->addWidget(m_report);
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_icons), static_cast<QAbstractItemView *>(m_report)})
        wireView(view);
    connect(m_report->header(), &QHeaderView::sectionResized, this, [this](int column, int, int) {
        // Widths set by the code itself arrive here too. Without this test they would count as the
        // user's, and each column would stop growing after its first fit.
        if (m_sizingColumns)
            return;
        // The user's width is kept; the growing columns share the room that is left once the
        // drag is over, so that the edge being dragged stays under the pointer meanwhile.
        m_growingColumns.removeAll(column);
        if (!m_headerDragging)
            fitColumns();
    });
    // The header's mouse events go to its viewport; the press and release seen there mark the
    // start and end of a drag.
    m_report->header()->viewport()->installEventFilter(this);
    connect(m_report->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        sortByColumn(column);
        emit columnClicked(column);
    });
    setFocusProxy(m_report);
    // Comes last, as it needs both views, the layout and the model in place; it also hides the
    // view that is not in use.
    setView(Report);
}

ListView::~ListView() = default;

void ListView::setSelectionColors(const QColor &back, const QColor &fore)
{
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_icons), static_cast<QAbstractItemView *>(m_report)}) {
        QPalette palette = view->palette();
        // Both groups get the same colours, so the selected row looks no different when the focus
        // is elsewhere.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Highlight, back);
            palette.setColor(group, QPalette::HighlightedText, fore);
        }
        view->setPalette(palette);
    }
}

void ListView::wireView(QAbstractItemView *view)
{
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // No click or key opens the label editor; it starts through startLabelEdit alone, because
    // edit() called with an index works whatever the triggers are.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setItemDelegate(
        new LabelDelegate(this, [this](const QModelIndex &index, const QString &text) { labelEditEnded(index, text); }));
    // The menu is asked for by the right button's release in eventFilter instead.
    view->setContextMenuPolicy(Qt::NoContextMenu);
    // Both filters are needed: focus and key events reach the view itself, mouse and resize events
    // its viewport.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit itemClicked(index.row());
    });
    connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit itemActivated(index.row());
    });
}

bool ListView::eventFilter(QObject *watched, QEvent *event)
{
    // A scroll bar that comes and goes during a drag resizes the viewport: the drag's end refits.
    if (watched == m_report->viewport() && event->type() == QEvent::Resize && !m_headerDragging)
        fitColumns();
    if (watched == m_report->header()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_headerDragging = true;
        } else if (event->type() == QEvent::MouseButtonRelease && m_headerDragging) {
            m_headerDragging = false;
            // Catches up on the fits that were held back while the button was down.
            fitColumns();
        }
        return QWidget::eventFilter(watched, event);
    }
    QAbstractItemView *view = currentItemView();
    if (watched == view && event->type() == QEvent::FocusIn)
        emit gotFocus();
    // A menu that pops up takes the focus only for a while, so the list does not count as left.
    if (watched == view && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        emit lostFocus();
    if (watched == view && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // The label editor passes its Return on to the view once it has queued the end of the
            // edit: that Return ends the edit only. Opening the item as well would act on the old
            // label and leave the editor to be committed after the view has let it go.
            const QWidget *from = QApplication::focusWidget();
            if (from && from != view && view->isAncestorOf(from))
                return true;
            const int row = selectedRow();
            // The current row can be unselected, as after a Ctrl+click on it; Return then opens
            // nothing.
            if (row >= 0 && view->selectionModel()->isSelected(m_model->index(row, 0)))
                emit itemActivated(row);
            // Return is used up even when no item was opened, so it does not go on to the view or
            // the window around it.
            return true;
        }
    }
    if (watched == view->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            const QModelIndex index = view->indexAt(mouse->position().toPoint());
            // Over an item the selection moves there before the signal, so a receiver can rely on
            // selectedRow. Over empty space the selection stays as it was and the signal carries
            // false.
            if (index.isValid())
                setSelectedRow(index.row());
            emit contextMenuRequested(mouse->globalPosition().toPoint(), index.isValid());
            return true;
        }
    }
    if (watched == view->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A right press only marks where the menu will open; it does not move the selection.
        if (mouse->button() == Qt::RightButton)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ListView::setColumns(const QStringList &headers)
{
    // Rows that are already there get no cells in a column added this way, so text() returns an
    // empty string for them. Fewer headers drop the cells of the last columns.
    m_model->setColumnCount(int(headers.size()));
    m_model->setHorizontalHeaderLabels(headers);
}

int ListView::columnCount() const
{
    return m_model->columnCount();
}

QString ListView::headerText(int column) const
{
    return m_model->headerData(column, Qt::Horizontal).toString();
}

void ListView::setColumnAlignment(int column, Qt::Alignment alignment)
{
    // Kept with the heading so that addItem can give it to later cells past the first column. The
    // column must exist by now, or the model refuses the value: setColumns comes first.
    m_model->setHeaderData(column, Qt::Horizontal, QVariant::fromValue(int(alignment | Qt::AlignVCenter)),
                           Qt::TextAlignmentRole);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (QStandardItem *item = m_model->item(row, column))
            item->setTextAlignment(alignment | Qt::AlignVCenter);
    }
}

void ListView::setColumnWidth(int column, int pixels)
{
    if (column < 0)
        return;
    // Columns skipped over get 0, meaning no width was set: a first call for column 2 with 90
    // leaves 0, 0, 90.
    while (m_setWidths.size() <= column)
        m_setWidths.append(0);
    // For a growing column this is also the least width that fitColumns asks for.
    m_setWidths[column] = pixels;
    // Keeps the resize from being taken for the user's, which would end the column's growing.
    m_sizingColumns = true;
    m_report->setColumnWidth(column, pixels);
    m_sizingColumns = false;
    fitColumns();
}

void ListView::setColumnGrowsToFit(int column, bool grows)
{
    // Removed first, so that a column is never listed twice. Turning growth on again also brings
    // back a column the user has resized.
    m_growingColumns.removeAll(column);
    if (grows)
        m_growingColumns.append(column);
    fitColumns();
}

void ListView::setFillColumn(int column)
{
    // Has an effect only while the column is visible and also a growing one; otherwise fitColumns
    // finds no fill column.
    m_fillColumn = column;
    fitColumns();
}

void ListView::fitColumns()
{
    if (m_growingColumns.isEmpty())
        return;
    const QHeaderView *header = m_report->header();
    // The tree's own measure of its cells (text, icon and margins in the view's font) and the
    // heading's (with its sort mark).
    const QAbstractItemView *report = m_report;
    QList<int> columns;
    std::vector<ColumnWant> wants;
    int fill = -1;
    int room = m_report->viewport()->width();   // less the columns that keep their width
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        if (!m_growingColumns.contains(column)) {
            // A viewport 500 wide with fixed columns of 80 and 120 leaves 300 to share. Fixed
            // columns wider than the viewport make the room negative.
            room -= m_report->columnWidth(column);
            continue;
        }
        const int least = m_setWidths.value(column);
        // Called through the base class because QTreeView makes this method protected. In an empty
        // list the heading and the set width alone decide.
        const int cells = m_model->rowCount() ? report->sizeHintForColumn(column) : 0;
        // A position among the growing columns, not a column number: if columns 1 and 3 grow and 3
        // is the fill column, this is 1.
        if (column == m_fillColumn)
            fill = int(wants.size());
        columns.append(column);
        // The least width and the wanted one: with 50 set, a heading of 70 and cells of 120, the
        // pair is 50 and 120.
        wants.push_back({least, std::max({least, header->sectionSizeHint(column), cells})});
    }
    const std::vector<int> widths = ShareColumnRoom(wants, room, fill);
    // Stays set over the whole loop, since every width set here sends sectionResized at once.
    m_sizingColumns = true;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (m_report->columnWidth(columns.at(i)) != widths[size_t(i)])
            m_report->setColumnWidth(columns.at(i), widths[size_t(i)]);
    }
    m_sizingColumns = false;
}

int ListView::columnWidth(int column) const
{
    return m_report->columnWidth(column);
}

void ListView::setView(int view)
{
    if (view < LargeIcons || view > Report)
        return;
    // Asked of the view shown before the change: the other one is hidden and never has it.
    const bool hadFocus = currentItemView()->hasFocus();
    // From here on currentItemView returns the view coming in.
    m_view = view;
    switch (view) {
    case LargeIcons:
        m_icons->setViewMode(QListView::IconMode);
        m_icons->setIconSize(QSize(32, 32));
        m_icons->setGridSize(QSize(96, 72));
        m_icons->setFlow(QListView::LeftToRight);
        m_icons->setWrapping(true);
        m_icons->setWordWrap(true);
        break;
    case SmallIcons:
        m_icons->setViewMode(QListView::ListMode);
        m_icons->setIconSize(QSize(16, 16));
        // Also the size to which the label delegate cuts an item, so a change here changes how
        // much of a long label is seen.
        m_icons->setGridSize(QSize(160, 20));
        m_icons->setFlow(QListView::LeftToRight);
        m_icons->setWrapping(true);
        m_icons->setWordWrap(false);
        break;
    case List:
        m_icons->setViewMode(QListView::ListMode);
        m_icons->setIconSize(QSize(16, 16));
        m_icons->setGridSize(QSize(160, 20));
        // The only difference from the small icons: items run down the view and go on in the next
        // column, instead of running across.
        m_icons->setFlow(QListView::TopToBottom);
        m_icons->setWrapping(true);
        m_icons->setWordWrap(false);
        break;
    default:
        break;
    }
    // Icon mode would otherwise let the user drag items out of their sorted places.
    m_icons->setMovement(QListView::Static);
    // Lays the items out again when the view is resized, so that they wrap at its new edge.
    m_icons->setResizeMode(QListView::Adjust);
    const bool report = view == Report;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *item = m_model->item(row, 0);
        item->setData(item->data(view == LargeIcons ? LargeIconRole : SmallIconRole), Qt::DecorationRole);
    }
    // The view coming in is shown and given the focus before the other is hidden, so that the
    // focus goes from one to the other and not on to the next control of the window.
    QAbstractItemView *shown = currentItemView();
    QAbstractItemView *hidden = report ? static_cast<QAbstractItemView *>(m_icons) : m_report;
    shown->setVisible(true);
    // The proxy has to follow the visible view, or giving the list the focus would send it to a
    // hidden one.
    setFocusProxy(shown);
    if (hadFocus)
        shown->setFocus();
    hidden->setVisible(false);
    // Items may have come and gone and the window may have changed size while the tree was hidden.
    if (report)
        fitColumns();
}

bool ListView::isHeaderHidden() const
{
    return m_view != Report;
}

QAbstractItemView *ListView::currentItemView() const
{
    return m_view == Report ? static_cast<QAbstractItemView *>(m_report) : m_icons;
}

int ListView::addItem(const QString &text, const QIcon &largeIcon, const QIcon &smallIcon, const QVariant &tag,
                      const QStringList &subItems)
{
    QList<QStandardItem *> cells;
    auto *first = new QStandardItem(text);
    first->setData(tag, TagRole);
    first->setData(largeIcon, LargeIconRole);
    first->setData(smallIcon, SmallIconRole);
    first->setData(m_view == LargeIcons ? largeIcon : smallIcon, Qt::DecorationRole);
    first->setData(text.toCaseFolded(), SortRole);
    // Lets edit() open an editor on the label; the other cells are marked as not editable.
    first->setEditable(true);
    cells << first;
    for (int column = 1; column < m_model->columnCount(); ++column) {
        // The list of sub-items starts at column 1: with three columns and one sub-item, column 1
        // gets it and column 2 stays empty. Surplus sub-items are ignored.
        const QString sub = column - 1 < subItems.size() ? subItems.at(column - 1) : QString();
        auto *cell = new QStandardItem(sub);
        cell->setData(sub.toCaseFolded(), SortRole);
        cell->setEditable(false);
        const QVariant alignment = m_model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole);
        if (alignment.isValid())
            cell->setTextAlignment(Qt::Alignment(alignment.toInt()));
        cells << cell;
    }
    // The model owns the cells from here on and deletes them with their row.
    m_model->appendRow(cells);
    // Follows the item through the sort: appended as row 5 and sorted up to row 1, it makes the
    // method return 1.
    const QPersistentModelIndex added(first->index());
    resort();
    fitColumns();
    return added.row();
}

void ListView::clear()
{
    // Removes the rows only; the model's own clear() would take the headings and columns as well.
    m_model->removeRows(0, m_model->rowCount());
    fitColumns();
}

int ListView::count() const
{
    return m_model->rowCount();
}

void ListView::removeItem(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        m_model->removeRow(row);
    fitColumns();
}

QString ListView::text(int row, int column) const
{
    const QStandardItem *item = m_model->item(row, column);
    return item ? item->text() : QString();
}

void ListView::setText(int row, const QString &text)
{
    QStandardItem *item = m_model->item(row, 0);
    if (!item)
        return;
    item->setText(text);
    // The sort key is a separate copy of the text and must change with it, or the item would be
    // sorted by its old label.
    item->setData(text.toCaseFolded(), SortRole);
    // The item may move, so after this call the row number passed in can belong to another one.
    resort();
    fitColumns();
}

QVariant ListView::tag(int row) const
{
    const QStandardItem *item = m_model->item(row, 0);
    return item ? item->data(TagRole) : QVariant();
}

int ListView::findTag(const QVariant &tag) const
{
    // The first match from the top wins when several items carry equal tags.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->item(row, 0)->data(TagRole) == tag)
            return row;
    }
    return -1;
}

QStringList ListView::columnTexts(int column) const
{
    QStringList texts;
    for (int row = 0; row < m_model->rowCount(); ++row)
        texts << text(row, column);
    return texts;
}

int ListView::selectedRow() const
{
    // Reads the current item, not the selection, and does so for either view because they share
    // the model.
    const QModelIndex current = m_icons->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListView::setSelectedRow(int row)
{
    QItemSelectionModel *selection = m_icons->selectionModel();
    if (row < 0 || row >= m_model->rowCount()) {
        // Drops the current item along with the selection, so selectedRow returns -1 afterwards.
        selection->clear();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    // Takes in the whole row, so that the report marks every column and not just the label.
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    currentItemView()->scrollTo(index);
}

void ListView::sortByColumn(int column)
{
    if (column < 0 || column >= m_model->columnCount())
        return;
    // A repeated column turns the order round; a different one keeps the order in force.
    if (column == m_sortKey)
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortKey = column;
    resort();
}

void ListView::resort()
{
    // Compares text, not numbers, so "10" comes before "9" in ascending order. The selection stays
    // with its item, as the model updates its persistent indexes.
    m_model->sort(m_sortKey, m_sortOrder);
    m_report->header()->setSortIndicatorShown(true);
    m_report->header()->setSortIndicator(m_sortKey, m_sortOrder);
}

void ListView::labelEditEnded(const QModelIndex &index, const QString &text)
{
    // Kept as a persistent index, so the edit still finds its item if rows move before the timer
    // fires.
    m_editedItem = index;
    m_editedText = text;
    // After the editor has gone: the owner may show messages and change the list.
    QTimer::singleShot(0, this, [this] { handOnLabelEdit(); });
}

void ListView::handOnLabelEdit()
{
    // Nothing is waiting when finishLabelEdit has already handed the edit on, or when the item was
    // removed meanwhile. This keeps one edit from being reported twice.
    if (!m_editedItem.isValid())
        return;
    const int row = m_editedItem.row();
    // Cleared before the signal, so a receiver that calls finishLabelEdit does not set off the
    // same edit again.
    m_editedItem = QPersistentModelIndex();
    emit labelEdited(row, std::exchange(m_editedText, QString()));
}

void ListView::finishLabelEdit()
{
    const auto views = {static_cast<QAbstractItemView *>(m_icons), static_cast<QAbstractItemView *>(m_report)};
    for (QAbstractItemView *view : views) {
        QWidget *editor = QApplication::focusWidget();
        // An open editor is recognised as the focused widget inside a view; when there is none,
        // only an edit that is already waiting gets handed on.
        if (!editor || editor == view || !view->isAncestorOf(editor))
            continue;
        // The editor's own end, as when it loses the focus: its text is committed, it closes.
        QAbstractItemDelegate *delegate = view->itemDelegate();
        // The view answers by calling setModelData, which stores the text through labelEditEnded.
        // It has to come before closeEditor, which lets the editor go.
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // Reports the edit before this method returns; the timer that labelEditEnded started then
    // finds nothing left to do.
    handOnLabelEdit();
}

bool ListView::startLabelEdit()
{
    const int row = selectedRow();
    if (row < 0)
        return false;
    QAbstractItemView *view = currentItemView();
    view->setFocus();
    view->edit(m_model->index(row, 0));
    return true;
}

bool ListView::startLabelEdit(int row, const QString &text)
{
    if (row < 0 || row >= m_model->rowCount())
        return false;
    setSelectedRow(row);
    startLabelEdit();
    const QModelIndex index = m_model->index(row, 0);
    // The editor exists as soon as edit() returns, and the view gives it out as the widget of that
    // index.
    if (auto *editor = qobject_cast<QLineEdit *>(currentItemView()->indexWidget(index))) {
        // Goes into the editor only, while the item keeps its label; with all of it selected,
        // typing replaces it.
        editor->setText(text);
        editor->selectAll();
    }
    return true;
}
