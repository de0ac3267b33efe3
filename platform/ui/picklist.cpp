#include "picklist.h"

#include "changedflag.h"
#include "textlimit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int itemDataRole = Qt::UserRole;

}  // namespace

PickList::PickList(QWidget *parent) : PickList(Style::DropDownCombo, parent) {}

PickList::PickList(Style style, QWidget *parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setInsertPolicy(QComboBox::NoInsert);
    setListStyle(style);
    connect(this, &QComboBox::activated, this, &PickList::onActivated);
    m_changed = ChangedFlag::of(this);
}

void PickList::setListStyle(Style style)
{
    m_style = style;
    const QString text = Text();
    setEditable(style == Style::DropDownCombo);
    setUpEditor();
    if (isEditable() && lineEdit()->text() != text) {
        const QSignalBlocker blocker(lineEdit());
        lineEdit()->setText(text);
    }
}

void PickList::setUpEditor()
{
    if (!isEditable())
        return;
    // Qt gives an editable combo box an inline completer, which would replace typed text with an
    // entry; the windows decide themselves what typed text means.
    setCompleter(nullptr);
    TextLimit::apply(lineEdit(), m_maxLength);
    lineEdit()->setReadOnly(m_locked);
    connect(lineEdit(), &QLineEdit::textEdited, this, &PickList::onTextEdited, Qt::UniqueConnection);
}

void PickList::AddItem(const QString &text, int index)
{
    int position = count();
    if (index >= 0)
        position = qMin(index, count());
    else if (m_sorted)
        position = sortedPosition(text);

    const int selectedBefore = currentIndex();
    const QString textBefore = Text();
    {
        const QSignalBlocker blockSelf(this);
        const QSignalBlocker blockEditor(lineEdit());
        insertItem(position, text);
    }
    m_newIndex = position;
    // Qt selects the first entry put into an empty list; ours stays unselected until chosen.
    if (selectedBefore == -1 && currentIndex() != -1) {
        selectQuietly(-1);
        if (isEditable() && lineEdit()->text() != textBefore) {
            const QSignalBlocker blocker(lineEdit());
            lineEdit()->setText(textBefore);
        }
    }
}

void PickList::RemoveItem(int index)
{
    if (index < 0 || index >= count()) {
        qWarning("PickList::RemoveItem: no entry %d", index);
        return;
    }
    const bool wasSelected = index == currentIndex();
    const QString textBefore = Text();
    {
        const QSignalBlocker blockSelf(this);
        const QSignalBlocker blockEditor(lineEdit());
        removeItem(index);
    }
    m_newIndex = -1;
    if (wasSelected) {
        // The selection goes with its entry; typed text stays in an editable field.
        selectQuietly(-1);
        if (isEditable()) {
            const QSignalBlocker blocker(lineEdit());
            lineEdit()->setText(textBefore);
        }
    }
}

void PickList::Clear()
{
    const bool hadValue = currentIndex() != -1 || !Text().isEmpty();
    {
        const QSignalBlocker blockSelf(this);
        const QSignalBlocker blockEditor(lineEdit());
        clear();
        if (isEditable())
            lineEdit()->clear();
    }
    m_newIndex = -1;
    if (hadValue)
        m_changed->set();
}

void PickList::setList(int index, const QString &text)
{
    if (index < 0 || index >= count())
        return;
    const QSignalBlocker blocker(this);
    setItemText(index, text);
}

qint32 PickList::ItemData(int index) const
{
    return itemData(index, itemDataRole).value<qint32>();
}

void PickList::setItemData(int index, qint32 value)
{
    if (index < 0 || index >= count()) {
        qWarning("PickList::setItemData: no entry %d", index);
        return;
    }
    QComboBox::setItemData(index, value, itemDataRole);
}

int PickList::findExact(const QString &text) const
{
    for (int i = 0; i < count(); ++i) {
        if (itemText(i) == text)
            return i;
    }
    return -1;
}

int PickList::findItemData(qint32 value) const
{
    for (int i = 0; i < count(); ++i) {
        if (ItemData(i) == value)
            return i;
    }
    return -1;
}

void PickList::setListIndex(int index)
{
    if (index < -1 || index >= count()) {
        qWarning("PickList::setListIndex: no entry %d", index);
        return;
    }
    {
        const QSignalBlocker blockSelf(this);
        const QSignalBlocker blockEditor(lineEdit());
        setCurrentIndex(index);
        if (index == -1 && isEditable())
            lineEdit()->clear();
        showStartUnlessFocused();
    }
    emit Click();
}

QString PickList::Text() const
{
    if (isEditable())
        return lineEdit()->text();
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

void PickList::setText(const QString &text)
{
    if (!isEditable()) {
        // Entries only: the text can only name one of them.
        const int index = findExact(text);
        if (index < 0) {
            qWarning("PickList::setText: \"%s\" is not an entry of a drop-down list", qPrintable(text));
            return;
        }
        if (index != currentIndex())
            setListIndex(index);
        return;
    }
    if (lineEdit()->text() == text)
        return;
    {
        const QSignalBlocker blockEditor(lineEdit());
        lineEdit()->setText(text);
        showStartUnlessFocused();
    }
    const int match = findExact(text);
    if (match != currentIndex())
        selectQuietly(match);
    emit Change();
}

void PickList::setMaxLength(int length)
{
    m_maxLength = qMax(0, length);
    if (isEditable())
        TextLimit::apply(lineEdit(), m_maxLength);
}

void PickList::setLocked(bool locked)
{
    m_locked = locked;
    if (isEditable())
        lineEdit()->setReadOnly(locked);
}

int PickList::SelStart() const
{
    if (!isEditable())
        return 0;
    return lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
}

void PickList::setSelStart(int start)
{
    if (isEditable())
        lineEdit()->setCursorPosition(qBound(0, start, static_cast<int>(lineEdit()->text().size())));
}

int PickList::SelLength() const
{
    return isEditable() ? static_cast<int>(lineEdit()->selectedText().size()) : 0;
}

void PickList::setSelLength(int length)
{
    if (!isEditable())
        return;
    const int start = lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
    lineEdit()->setSelection(start, qBound(0, length, static_cast<int>(lineEdit()->text().size()) - start));
}

QString PickList::SelText() const
{
    return isEditable() ? lineEdit()->selectedText() : QString();
}

void PickList::selectAllText()
{
    if (isEditable())
        lineEdit()->selectAll();
}

bool PickList::DataChanged() const
{
    return m_changed->isSet();
}

void PickList::setDataChanged(bool changed)
{
    if (changed)
        m_changed->set();
    else
        m_changed->clear();
}

void PickList::showPopup()
{
    if (m_locked)
        return;
    emit DropDown();
    // A DropDown handler may have moved the focus or disabled the field (a refused check).
    if (isVisible() && isEnabled())
        QComboBox::showPopup();
}

void PickList::keyPressEvent(QKeyEvent *event)
{
    if (m_locked) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_F4:
            event->ignore();
            return;
        default:
            if (!isEditable() && !event->text().isEmpty()) {
                event->ignore();
                return;
            }
        }
    }
    QComboBox::keyPressEvent(event);
}

void PickList::wheelEvent(QWheelEvent *event)
{
    // Turning the wheel over a field on the way to somewhere else must not change its value.
    if (!hasFocus() || m_locked) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void PickList::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // Not for the field's own list or another window: the user comes back to the text as it was.
    // A check that refused the field has given it the focus back with its text selected.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        showStartUnlessFocused();
}

void PickList::showStartUnlessFocused()
{
    if (isEditable() && !hasFocus())
        lineEdit()->setCursorPosition(0);
}

int PickList::widthForText(qreal textWidth) const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Measured on a field wide enough for its parts, whatever its present size.
    constexpr int kProbe = 400;
    option.rect.setWidth(kProbe);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The editor keeps 2 pixels clear at each side of its text and a pixel for the cursor; a
    // list-only field draws its text with as much room.
    constexpr int kEditorMargins = 2 + 2 + 1;
    int margins = kEditorMargins;
    if (isEditable()) {
        const QMargins text = lineEdit()->textMargins();
        margins += text.left() + text.right();
    }
    return static_cast<int>(std::ceil(textWidth)) + margins + (kProbe - field.width());
}

void PickList::onTextEdited(const QString &text)
{
    const int match = findExact(text);
    if (match != currentIndex())
        selectQuietly(match);
    emit Change();
}

void PickList::onActivated(int)
{
    emit Click();
}

void PickList::selectQuietly(int index)
{
    // Moves the selection without Click and without touching what the user typed.
    const QSignalBlocker blockSelf(this);
    if (!isEditable()) {
        setCurrentIndex(index);
        return;
    }
    const QSignalBlocker blockEditor(lineEdit());
    const QString text = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    setCurrentIndex(index);
    if (lineEdit()->text() != text) {
        lineEdit()->setText(text);
        lineEdit()->setCursorPosition(cursor);
    }
}

int PickList::sortedPosition(const QString &text) const
{
    // After the entries that sort before it or equal to it, so equal names keep their order.
    for (int i = 0; i < count(); ++i) {
        if (QString::compare(itemText(i), text, Qt::CaseInsensitive) > 0)
            return i;
    }
    return count();
}
