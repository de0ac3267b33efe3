// The list, label and focus routines of the grid and control routines.
#include "shell/gridroutines.h"

#include "shell/globals.h"
#include "clsqdf.h"
#include "shell/focusmemory.h"
#include "ui/picklist.h"
#include "ui/textmeasurer.h"
#include "ui/twipsgeometry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The dynamic property under which setLabelTag stores the full text and LabelTag reads it; both
// must use the same name.
const char *const kTag = "Tag";

// Gives the horizontal part alone; the caller adds the vertical one. Any code other than 1 or 2
// means left.
Qt::Alignment horizontalAlignment(int lngAlignment)
{
    switch (lngAlignment) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

}  // namespace

void AddComboItem(PickList *list, const QString &strText, qint32 lngCode, bool blnSelect)
{
    list->AddItem(strText);
    // Asked for right after adding, because in a sorted list the new entry need not be the last,
    // and both the code and the selection must go to its real place.
    const int newIndex = list->NewIndex();
    list->setItemData(newIndex, lngCode);
    if (blnSelect && newIndex != list->ListIndex())
        list->setListIndex(newIndex);
}

void AddComboItem(QListWidget *list, const QString &strText, qint32 lngCode, bool blnSelect)
{
    auto *item = new QListWidgetItem(strText);
    // Set before the item joins the list, so that the entry has its code by the time a selection
    // change is signalled. From addItem on, the list owns the item.
    item->setData(Qt::UserRole, lngCode);
    list->addItem(item);   // a sorting list puts it at its place
    const int newIndex = list->row(item);
    if (blnSelect && newIndex != list->currentRow())
        list->setCurrentRow(newIndex);
}

qint32 ListItemData(const QListWidget *list, int index)
{
    const QListWidgetItem *item = list->item(index);
    // An index outside the list gives 0, which a caller cannot tell from an entry whose code is 0.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

QString LabelTag(const QLabel *label)
{
    // A label whose Tag was never set gives an empty text, so fitting it leaves the caption empty,
    // or just the colon.
    return label->property(kTag).toString();
}

void setLabelTag(QLabel *label, const QString &text)
{
    label->setProperty(kTag, text);
}

void FitLabelCaption(QLabel *label, int lngAlignment, bool blnAddColon, bool blnAddSuspensionPoints)
{
    const QString colon = blnAddColon ? QStringLiteral(":") : QString();
    // setAlignment replaces both directions at once, so the label's vertical alignment is carried
    // over.
    label->setAlignment(horizontalAlignment(lngAlignment) | (label->alignment() & Qt::AlignVertical_Mask));
    const QString full = LabelTag(label);
    const QFont font = label->font();
    const double width = TwipsGeometry::of(label)->Width();
    // The colon counts towards the width: a text of 900 twips with a colon of 60 does not fit a
    // label of 950, though the text alone would. LimitedStr then gets the text without the colon
    // and is told by blnAddColon to allow for it.
    if (TextMeasurer::widthTwips(full + colon, font) <= width)
        label->setText(full + colon);
    else
        label->setText(Qdf().LimitedStr(full, font, width, false, 0, blnAddColon, blnAddSuspensionPoints));
}

void SetLabelText(QLabel *label, const QString &strText, bool blnFit, int lngAlignment, bool blnAddColon,
                  bool blnAddSuspensionPoints)
{
    // Stored first, because FitLabelCaption takes its text from the Tag and not from a parameter.
    setLabelTag(label, strText);
    if (blnFit)
        FitLabelCaption(label, lngAlignment, blnAddColon, blnAddSuspensionPoints);
}

void SetFocusAndSelect(QWidget *control)
{
    if (!CanTakeFocus(control))
        return;
    // The focus comes before the selection, so that what the control does on gaining it cannot
    // undo the selection. A control of none of the kinds below gets just the focus.
    control->setFocus(Qt::OtherFocusReason);
    if (auto *pick = qobject_cast<PickList *>(control)) {
        if (pick->listStyle() != PickList::Style::DropDownList)
            pick->selectAllText();
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // A combo box that is not editable has no line edit to select in.
        if (combo->isEditable() && combo->lineEdit())
            combo->lineEdit()->selectAll();
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->selectAll();
    } else if (auto *text = qobject_cast<QTextEdit *>(control)) {
        text->selectAll();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(control)) {
        plain->selectAll();
    }
}
