// The two choosers that the New command of the payees and categories pane asks first:
// frmNewCategoryOrSubCategory ("New Category or Subcategory") and
// frmNewClassificationItemOrSubItem ("New Classification Item or Classification Sub-item").
// They only return the choice; Next confirms it, Cancel, Esc and the close box leave Cancel true.
//
// Seam names as the classes; inputs DefaultNewCategory / DefaultNewClassificationItem; outputs
// Cancel and NewCategory / NewClassificationItem.
#pragma once

#include "payees/masterdialog.h"

class QRadioButton;

class NewKindChooser : public MasterDialog {
    Q_OBJECT
public:
    // True preselects the first option (the category or the item), false the second.
    bool DefaultFirst = false;
    // Whether the first option was chosen; meaningful only when Cancel is false.
    bool FirstChosen = false;

    QRadioButton *optFirst = nullptr;
    QRadioButton *optSecond = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    struct Texts {
        const char *formName;
        const char *caption;
        double width, height;
        const char *firstName, *firstCaption, *secondName, *secondCaption;
    };
    NewKindChooser(QWidget *parent, const Texts &texts);
    bool prepare() override;
};

class frmNewCategoryOrSubCategory : public NewKindChooser {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmNewCategoryOrSubCategory(QWidget *parent = nullptr);
};

class frmNewClassificationItemOrSubItem : public NewKindChooser {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmNewClassificationItemOrSubItem(QWidget *parent = nullptr);
};
