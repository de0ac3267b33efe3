/*
 * Builds a two-option question dialog from a table of texts and sizes: NewKindChooser does the
 * work, and the two classes below merely hand it their Texts. prepare sets the starting choice;
 * Next copies the checked option into FirstChosen and then ends the dialog, while Cancel ends it
 * without touching FirstChosen.
 */
#include "payees/newchoosers.h"

#include "ui/titlefit.h"

#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

const QString frmNewCategoryOrSubCategory::kDialogName = QStringLiteral("frmNewCategoryOrSubCategory");
const QString frmNewClassificationItemOrSubItem::kDialogName = QStringLiteral("frmNewClassificationItemOrSubItem");

namespace {

// The design's width, or wider where the title needs it; the buttons keep to the right edge.
double chooserWidth(const char *caption, double designWidth)
{
    return std::max(designWidth, TitleBarWidthTwips(QString::fromLatin1(caption)));
}

}  // namespace

NewKindChooser::NewKindChooser(QWidget *parent, const Texts &texts)
    : MasterDialog(parent, QString::fromLatin1(texts.formName), QString::fromLatin1(texts.caption),
                   chooserWidth(texts.caption, texts.width), texts.height)
{
    // The base class has already been sized with the same call, so the controls must use this
    // width and not texts.width. At 3765 the options are 3285 wide, Next starts at 1275 and Cancel
    // at 2535.
    const double width = chooserWidth(texts.caption, texts.width);
    optFirst = new QRadioButton(QString::fromLatin1(texts.firstCaption), this);
    optFirst->setObjectName(QString::fromLatin1(texts.firstName));
    place(optFirst, 240, 120, width - 480, 315);
    optSecond = new QRadioButton(QString::fromLatin1(texts.secondCaption), this);
    optSecond->setObjectName(QString::fromLatin1(texts.secondName));
    place(optSecond, 240, 555, width - 480, 315);
    cmdNext = addButton(QStringLiteral("cmdNext"), QStringLiteral("&Next"), width - 2490, texts.height - 435, true);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), width - 1230, texts.height - 435,
                          false);
    connect(cmdNext, &QPushButton::clicked, this, [this] {
        // Stored before finish, so the choice is in place when the opener reads it.
        FirstChosen = optFirst->isChecked();
        finish(true);
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { finish(false); });
}

bool NewKindChooser::prepare()
{
    // Ending the dialog by any way other than Next thus counts as cancelled.
    Cancel = true;
    QRadioButton *chosen = DefaultFirst ? optFirst : optSecond;
    // The two buttons have the same parent, so Qt unchecks the other one by itself.
    chosen->setChecked(true);
    chosen->setFocus();
    return true;
}

frmNewCategoryOrSubCategory::frmNewCategoryOrSubCategory(QWidget *parent)
    : NewKindChooser(parent, {"frmNewCategoryOrSubCategory", "New Category or Subcategory", 3765, 1605,
                              "optNewCategory", "New &category", "optNewSubCategory", "New &subcategory"})
{
}

frmNewClassificationItemOrSubItem::frmNewClassificationItemOrSubItem(QWidget *parent)
    : NewKindChooser(parent, {"frmNewClassificationItemOrSubItem", "New Classification Item or Classification Sub-item",
                              5670, 1590, "optNewClassificationItem", "Add classification item",
                              "optNewClassificationSubItem", "Add classification sub-item"})
{
}
