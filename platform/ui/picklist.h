// PickList: an editable or drop-down-list field with a list of entries, each carrying a 32-bit
// number (ItemData), with the behaviour the program's windows are written for:
//
// - No inline completion and no insertion on Enter: what the user types stays as typed.
// - ListIndex follows typed text: the first entry equal to it (exactly, letter case included),
//   else -1. Typing raises Change, never Click.
// - Click is raised whenever an entry becomes the selection: picked by the user (mouse, arrow
//   keys, wheel) or set by the program through setListIndex(), even to the index it already had.
//   The windows guard their Click handlers with flags while they fill lists, and rely on this.
// - Sorted lists insert each new entry at its place without regard to letter case.
// - setListIndex(-1) clears the selection and the text. A MaxLength of 0 means no limit.
// - The wheel changes the selection only while the field has the focus.
// - A field shows its text from the start whenever it does not have the focus: after the program
//   sets its text or selection, and when the user leaves it (Qt would leave a long text scrolled
//   to its end, its start hidden).
#pragma once

#include "variant/platform_export.h"

#include <QComboBox>

class ChangedFlag;

class CWLPLATFORM_EXPORT PickList : public QComboBox {
    Q_OBJECT
public:
    enum class Style {
        DropDownCombo = 0,  // typed text or an entry
        DropDownList = 2,   // entries only
    };

    explicit PickList(QWidget *parent = nullptr);
    explicit PickList(Style style, QWidget *parent = nullptr);

    Style listStyle() const { return m_style; }
    void setListStyle(Style style);
    bool Sorted() const { return m_sorted; }
    void setSorted(bool sorted) { m_sorted = sorted; }

    // Entries.
    void AddItem(const QString &text, int index = -1);  // at index, else at its sorted place or the end
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    void setList(int index, const QString &text);
    int NewIndex() const { return m_newIndex; }  // the index of the entry added last, -1 after a removal
    qint32 ItemData(int index) const;
    void setItemData(int index, qint32 value);
    using QComboBox::setItemData;
    int findExact(const QString &text) const;    // first entry equal to text, letter case included
    int findItemData(qint32 value) const;

    // The selection and the text.
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index);
    QString Text() const;
    void setText(const QString &text);

    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    bool Locked() const { return m_locked; }
    void setLocked(bool locked);

    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void selectAllText();

    bool DataChanged() const;
    void setDataChanged(bool changed);

    void showPopup() override;

    // The width in pixels at which the field shows a text of textWidth pixels whole in its own
    // style: the text, its editor's margins, the frame and the drop-down button.
    int widthForText(qreal textWidth) const;

signals:
    void Change();    // the text changed by typing or by setText()
    void Click();     // an entry became the selection (user or program)
    void DropDown();  // the list is about to open

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showStartUnlessFocused();
    void setUpEditor();
    void onTextEdited(const QString &text);
    void onActivated(int index);
    void selectQuietly(int index);
    int sortedPosition(const QString &text) const;

    Style m_style = Style::DropDownCombo;
    bool m_sorted = false;
    bool m_locked = false;
    int m_newIndex = -1;
    int m_maxLength = 0;
    QString m_tag;
    ChangedFlag *m_changed = nullptr;
};
