// The dialog that shows the command button's two property pages as tabs and applies their
// edits to one or more live buttons: OK applies and closes, Apply applies and stays, Cancel
// closes without applying what is left.
#pragma once

#include "tvnplcmdbtn_export.h"

#include <QDialog>
#include <QList>

class PLCommandButton;
class QPushButton;
class QTabWidget;
class pagAppearance;
class pagGeneral;

class TVNPLCMDBTN_EXPORT PLPropertyPagesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PLPropertyPagesDialog(const QList<PLCommandButton*>& controls, QWidget* parent = nullptr);

    // Gives both pages a new selection and loads it.
    void SetSelectedControls(const QList<PLCommandButton*>& controls);
    // Applies every page that holds edits and clears its Changed flag.
    void Apply();

    QTabWidget* tabPages = nullptr;
    pagGeneral* General = nullptr;
    pagAppearance* Appearance = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdApply = nullptr;

private:
    void updateApplyButton();
};
