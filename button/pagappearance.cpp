/*
 * Shows seven float properties of the first selected button in text boxes and writes the edited
 * ones to every selected button. One table ties each property to its getter, setter and text box,
 * and building, loading and applying all walk it by row. Loading ends by forgetting edits, so that
 * only later typing counts, and applying forgets them again once they are written.
 */
#include "pagappearance.h"

#include "plcommandbutton.h"
#include "plmeasuretext.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The pointers to members let one loop serve all rows; editor names the page's field that holds
// the row's text box. A new row also needs the fixed count of 7 raised here, in the loops and in
// lblShow.
struct Row {
    const char* property;
    float (PLCommandButton::*getter)() const;
    void (PLCommandButton::*setter)(float);
    QLineEdit* pagAppearance::*editor;
};

// The rows from top to bottom.
const Row rows[7] = {
    {"WidthHeight1", &PLCommandButton::WidthHeight1, &PLCommandButton::SetWidthHeight1, &pagAppearance::txtWidthHeight1},
    {"WidthHeight2", &PLCommandButton::WidthHeight2, &PLCommandButton::SetWidthHeight2, &pagAppearance::txtWidthHeight2},
    {"WidthHeight3", &PLCommandButton::WidthHeight3, &PLCommandButton::SetWidthHeight3, &pagAppearance::txtWidthHeight3},
    {"FaceTop", &PLCommandButton::FaceTop, &PLCommandButton::SetFaceTop, &pagAppearance::txtFaceTop},
    {"FaceBottom", &PLCommandButton::FaceBottom, &PLCommandButton::SetFaceBottom, &pagAppearance::txtFaceBottom},
    {"FaceLeft", &PLCommandButton::FaceLeft, &PLCommandButton::SetFaceLeft, &pagAppearance::txtFaceLeft},
    {"FaceRight", &PLCommandButton::FaceRight, &PLCommandButton::SetFaceRight, &pagAppearance::txtFaceRight},
};

} // namespace

pagAppearance::pagAppearance(QWidget* parent) : PLPropertyPage(parent)
{
    setWindowTitle(QStringLiteral("Appearance"));
    setSizeInTwips(5625, 2790);
    for (int n = 0; n < 7; ++n) {
        // Rows stand 360 twips apart: the last top is 120 + 360 * 6 = 2280, and its box ends at
        // 2580, inside the page height of 2790.
        const int top = 120 + 360 * n;
        const QLatin1String property(rows[n].property);
        lblShow[n] = addLabel(property + QLatin1String(":"), 120, top);
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String("txt") + property);
        box->setToolTip(PLCommandButton::PropertyDescription(property));
        placeInTwips(box, 3420, top, 1575, 300);
        connect(box, &QLineEdit::textChanged, this, [this, box] { noteEdit(box); });
        // Fills the public txt field of this row; SelectionChanged and ApplyChanges reach the box
        // through the same pointer.
        this->*rows[n].editor = box;
    }
}

void pagAppearance::SelectionChanged()
{
    // setText emits textChanged just as typing does, so the flag marks the changes below as
    // loading.
    mblnLoading = true;
    if (const PLCommandButton* first = firstControl()) {
        for (const Row& row : rows)
            (this->*row.editor)->setText(measureText((first->*row.getter)()));
    }
    mblnLoading = false;
    forgetEdits();
}

void pagAppearance::ApplyChanges()
{
    // Each edited measure is read once; text that is no number leaves its property alone.
    std::optional<float> values[7];
    for (int n = 0; n < 7; ++n) {
        QLineEdit* box = this->*rows[n].editor;
        if (isEdited(box))
            values[n] = measureFromText(box->text());
    }
    for (const QPointer<PLCommandButton>& control : SelectedControls) {
        // A QPointer turns null when its button is destroyed, so a button that went away while the
        // page was open is passed over.
        if (!control)
            continue;
        for (int n = 0; n < 7; ++n) {
            // An empty optional means the box was not edited or held no number. Buttons with
            // differing values therefore keep them unless the user typed a new one.
            if (values[n])
                ((*control).*rows[n].setter)(*values[n]);
        }
    }
    forgetEdits();
}
