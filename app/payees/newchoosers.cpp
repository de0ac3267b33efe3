#include "payees/newchoosers.h"

#include <QPushButton>
#include <QRadioButton>

const QString frmNewCategoryOrSubCategory::kDialogName = QStringLiteral("frmNewCategoryOrSubCategory");
const QString frmNewClassificationItemOrSubItem::kDialogName = QStringLiteral("frmNewClassificationItemOrSubItem");

NewKindChooser::NewKindChooser(QWidget *parent, const Texts &texts)
    : MasterDialog(parent, QString::fromLatin1(texts.formName), QString::fromLatin1(texts.caption), texts.width,
                   texts.height)
{
    optFirst = new QRadioButton(QString::fromLatin1(texts.firstCaption), this);
    optFirst->setObjectName(QString::fromLatin1(texts.firstName));
    place(optFirst, 240, 120, texts.width - 480, 315);
    optSecond = new QRadioButton(QString::fromLatin1(texts.secondCaption), this);
    optSecond->setObjectName(QString::fromLatin1(texts.secondName));
    place(optSecond, 240, 555, texts.width - 480, 315);
    cmdNext = addButton(QStringLiteral("cmdNext"), QStringLiteral("&Next"), texts.width - 2490, texts.height - 435, true);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), texts.width - 1230,
                          texts.height - 435, false);
    connect(cmdNext, &QPushButton::clicked, this, [this] {
        FirstChosen = optFirst->isChecked();
        finish(true);
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { finish(false); });
}

bool NewKindChooser::prepare()
{
    Cancel = true;
    QRadioButton *chosen = DefaultFirst ? optFirst : optSecond;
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
