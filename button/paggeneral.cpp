/*
 * Loads eight properties of the first selected button into lists, text boxes and a check box, and
 * writes back only the editors the user changed, to every selected button. The constructor builds
 * the editors and connects each to noteEdit, which ApplyChanges later consults through isEdited.
 * Loading runs under mblnLoading and ends with forgetEdits, so filling the page does not count as
 * editing. For the lists, the item index is itself the property value, so the order of their items
 * must not change.
 */
#include "paggeneral.h"

#include "plcommandbutton.h"
#include "pldropdownlist.h"
#include "plmeasuretext.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Twips of the page's grid.
constexpr int labelLeft = 120;
// The editors share the right edge 2640 + 2415 = 5055 twips.
constexpr int editorLeft = 2640;
constexpr int editorWidth = 2415;
constexpr int listHeight = 315;
constexpr int boxHeight = 300;
// Both tables go by row from top to bottom, not by the index of lblGeneral.
constexpr int labelTops[8] = {120, 510, 885, 1275, 1665, 2040, 2430, 2820};
constexpr int editorTops[8] = {120, 505, 890, 1275, 1660, 2045, 2430, 2820};

// Numbers the items from 0 in the order given, so the second suffix of cboStyle becomes "1 -
// Custom" at index 1. ApplyChanges passes that index to the setter, so an item put in the middle
// would shift the values after it.
void fillList(QComboBox* list, std::initializer_list<const char*> suffixes)
{
    int value = 0;
    for (const char* suffix : suffixes)
        list->addItem(QString::number(value++) + QLatin1String(suffix));
    // Needed because a combo box picks its first item by itself when items are added to an empty
    // one.
    list->setCurrentIndex(-1); // no pick until a selection is loaded
}

// A value the list cannot show leaves its pick as it was.
void showInList(QComboBox* list, qint32 value)
{
    // With the two items of cboStyle, 0 and 1 are shown while -1 and 2 are passed over;
    // setCurrentIndex would clear the pick for such an index.
    if (value >= 0 && value < list->count())
        list->setCurrentIndex(value);
}

} // namespace

pagGeneral::pagGeneral(QWidget* parent) : PLPropertyPage(parent)
{
    setWindowTitle(QStringLiteral("General"));
    setSizeInTwips(5625, 3360);

    // Rows from top to bottom; each editor stands in the row of its label.
    lblGeneral[0] = addLabel(QStringLiteral("Style:"), labelLeft, labelTops[0]);
    lblGeneral[1] = addLabel(QStringLiteral("Enabled:"), labelLeft, labelTops[1]);
    // From here the label index departs from the row: BorderStyle is label 5 but stands in the
    // third row, so it takes labelTops[2].
    lblGeneral[5] = addLabel(QStringLiteral("BorderStyle:"), labelLeft, labelTops[2]);
    lblGeneral[6] = addLabel(QStringLiteral("BorderWidth:"), labelLeft, labelTops[3]);
    lblGeneral[2] = addLabel(QStringLiteral("Caption:"), labelLeft, labelTops[4]);
    lblGeneral[3] = addLabel(QStringLiteral("CaptionAlign:"), labelLeft, labelTops[5]);
    lblGeneral[4] = addLabel(QStringLiteral("PictureAlign:"), labelLeft, labelTops[6]);
    lblGeneral[7] = addLabel(QStringLiteral("CaptionPictureDistance:"), labelLeft, labelTops[7]);

    // Created in row order, which is the tab order.
    cboStyle = addList(editorTops[0], "Style");
    chkEnabled = new QCheckBox(this);
    chkEnabled->setObjectName(QStringLiteral("chkEnabled"));
    chkEnabled->setToolTip(PLCommandButton::PropertyDescription(QStringLiteral("Enabled")));
    // The check box has no text of its own, as its label stands to the left, so it is only 195
    // twips wide.
    placeInTwips(chkEnabled, editorLeft, editorTops[1], 195, boxHeight);
    connect(chkEnabled, &QCheckBox::stateChanged, this, [this] { noteEdit(chkEnabled); });
    cboBorderStyle = addList(editorTops[2], "BorderStyle");
    txtBorderWidth = addTextBox(editorLeft, editorTops[3], editorWidth, "BorderWidth");
    txtCaption = addTextBox(editorLeft, editorTops[4], editorWidth, "Caption");
    cboCaptionAlign = addList(editorTops[5], "CaptionAlign");
    cboPictureAlign = addList(editorTops[6], "PictureAlign");
    // This box starts further right to leave room for its long label, and 4020 + 1035 = 5055 keeps
    // the common right edge.
    txtCaptionPictureDistance = addTextBox(4020, editorTops[7], 1035, "CaptionPictureDistance");

    // The lists are already connected, but activated is emitted only for a pick by the user, so
    // filling them notes no edit.
    fillList(cboStyle, {" - Standard", " - Custom"});
    fillList(cboBorderStyle, {" - Solid", " - Dash", " - Dot", " - DashDot", " - DashDotDot",
                              " - Invisible", " - InsideSolid"});
    // Both alignment lists hold the same fourteen items, 0 to 13; AlignMiddle, for one, is 9.
    for (QComboBox* list : {static_cast<QComboBox*>(cboCaptionAlign), static_cast<QComboBox*>(cboPictureAlign)}) {
        fillList(list, {" - AlignNone", " - AlignTop", " - AlignBottom", " - AlignLeft",
                        " - AlignRight", " - AlignTopLeft", " - AlignTopMiddle", " - AlignTopRight",
                        " - AlignMiddleLeft", " - AlignMiddle", " - AlignMiddleRight",
                        " - AlignBottomLeft", " - AlignBottomMiddle", " - AlignBottomRight"});
    }
}

// The property name gives both the object name, such as "cboStyle", and the tooltip. The three
// connections share mlngDropDownListIndex: the first two store the pick before it can change, and
// the last compares against it.
PLDropDownList* pagGeneral::addList(int top, const char* property)
{
    auto* list = new PLDropDownList(this);
    list->setObjectName(QLatin1String("cbo") + QLatin1String(property));
    list->setToolTip(PLCommandButton::PropertyDescription(QLatin1String(property)));
    placeInTwips(list, editorLeft, top, editorWidth, listHeight);
    connect(list, &PLDropDownList::DropDown, this, [this, list] { mlngDropDownListIndex = list->currentIndex(); });
    // A key can change the pick without opening the list, so the old index has to be stored on
    // this path too.
    connect(list, &PLDropDownList::aboutToPickWhileClosed, this,
            [this, list] { mlngDropDownListIndex = list->currentIndex(); });
    // Opened at 2, picking 2 again notes nothing, while picking 3 notes an edit. One stored index
    // serves all the lists because it is set afresh just before each pick.
    connect(list, &QComboBox::activated, this, [this, list] {
        if (list->currentIndex() != mlngDropDownListIndex)
            noteEdit(list);
    });
    return list;
}

// Unlike a list, a text box notes every change of its text, even one that ends in the text it
// began with.
QLineEdit* pagGeneral::addTextBox(int left, int top, int width, const char* property)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String("txt") + QLatin1String(property));
    box->setToolTip(PLCommandButton::PropertyDescription(QLatin1String(property)));
    placeInTwips(box, left, top, width, boxHeight);
    connect(box, &QLineEdit::textChanged, this, [this, box] { noteEdit(box); });
    return box;
}

void pagGeneral::SelectionChanged()
{
    // setText and setCheckState below emit the same signals as the user's own changes, so the flag
    // has to be up before the first of them.
    mblnLoading = true;
    // Several buttons never share one caption.
    txtCaption->setEnabled(SelectedControls.size() <= 1);
    // Without a first control the editors keep what they showed, but the edits are still forgotten
    // below.
    if (const PLCommandButton* first = firstControl()) {
        showInList(cboStyle, first->Style());
        chkEnabled->setCheckState(first->Enabled() ? Qt::Checked : Qt::Unchecked);
        showInList(cboBorderStyle, first->BorderStyle());
        txtBorderWidth->setText(measureText(first->BorderWidth()));
        txtCaption->setText(first->Caption());
        showInList(cboCaptionAlign, first->CaptionAlign());
        showInList(cboPictureAlign, first->PictureAlign());
        txtCaptionPictureDistance->setText(measureText(first->CaptionPictureDistance()));
    }
    mblnLoading = false;
    forgetEdits();
}

void pagGeneral::ApplyChanges()
{
    // Text that is no number leaves its property alone on every button.
    const auto borderWidth = isEdited(txtBorderWidth) ? measureFromText(txtBorderWidth->text()) : std::nullopt;
    const auto distance = isEdited(txtCaptionPictureDistance)
                              ? measureFromText(txtCaptionPictureDistance->text())
                              : std::nullopt;
    // The count is tested here as well as in SelectionChanged, so one caption is not written to
    // several buttons even if the box was edited. It counts the entries of SelectedControls,
    // including those whose button is gone.
    const bool writeCaption = isEdited(txtCaption) && SelectedControls.size() <= 1;

    // Writes a list's index through the given setter if the user changed the pick. An index of -1,
    // a list without a pick, is never passed on as a value.
    auto applyList = [this](PLCommandButton& control, void (PLCommandButton::*setter)(qint32),
                            const QComboBox* list) {
        if (isEdited(list) && list->currentIndex() >= 0)
            (control.*setter)(list->currentIndex());
    };

    for (const QPointer<PLCommandButton>& control : SelectedControls) {
        // The entry is null once its button has been destroyed; the remaining buttons are still
        // written.
        if (!control)
            continue;
        applyList(*control, &PLCommandButton::SetStyle, cboStyle);
        if (isEdited(chkEnabled))
            control->SetEnabled(chkEnabled->checkState() == Qt::Checked);
        applyList(*control, &PLCommandButton::SetBorderStyle, cboBorderStyle);
        if (borderWidth)
            control->SetBorderWidth(*borderWidth);
        if (writeCaption)
            control->SetCaption(txtCaption->text());
        applyList(*control, &PLCommandButton::SetCaptionAlign, cboCaptionAlign);
        applyList(*control, &PLCommandButton::SetPictureAlign, cboPictureAlign);
        if (distance)
            control->SetCaptionPictureDistance(*distance);
    }
    // After this a second call writes nothing until an editor is changed again.
    forgetEdits();
}
