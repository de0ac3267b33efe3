/*
 * Hosts the two pages as tabs, hands both the same selection and drives their apply cycle. A
 * page's changedChanged signal leads to updateApplyButton, and Apply writes a changed page and
 * then clears its flag, which sends the same signal back.
 */
#include "plpropertypagesdialog.h"

#include "pagappearance.h"
#include "paggeneral.h"
#include "plcommandbutton.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

PLPropertyPagesDialog::PLPropertyPagesDialog(const QList<PLCommandButton*>& controls, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Property Pages"));

    tabPages = new QTabWidget(this);
    General = new pagGeneral;
    Appearance = new pagAppearance;
    tabPages->addTab(General, General->windowTitle());
    tabPages->addTab(Appearance, Appearance->windowTitle());

    auto* buttons = new QDialogButtonBox(this);
    cmdOK = buttons->addButton(QDialogButtonBox::Ok);
    cmdCancel = buttons->addButton(QDialogButtonBox::Cancel);
    cmdApply = buttons->addButton(QDialogButtonBox::Apply);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdApply, &QPushButton::clicked, this, &PLPropertyPagesDialog::Apply);

    // The casts give the braced list one element type; two different page pointers would not
    // deduce.
    for (PLPropertyPage* page : {static_cast<PLPropertyPage*>(General), static_cast<PLPropertyPage*>(Appearance)})
        connect(page, &PLPropertyPage::changedChanged, this, &PLPropertyPagesDialog::updateApplyButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabPages);
    layout->addWidget(buttons);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetSelectedControls(controls);
    // Needed for the initial state: a flag that stays false emits nothing.
    updateApplyButton();
}

void PLPropertyPagesDialog::SetSelectedControls(const QList<PLCommandButton*>& controls)
{
    // Guarded pointers turn null if a button is deleted while the dialog is open.
    QList<QPointer<PLCommandButton>> selection;
    for (PLCommandButton* control : controls)
        selection.append(control);
    for (PLPropertyPage* page : {static_cast<PLPropertyPage*>(General), static_cast<PLPropertyPage*>(Appearance)}) {
        page->SelectedControls = selection;
        page->SelectionChanged();
    }
}

void PLPropertyPagesDialog::Apply()
{
    for (PLPropertyPage* page : {static_cast<PLPropertyPage*>(General), static_cast<PLPropertyPage*>(Appearance)}) {
        if (!page->Changed())
            continue;
        page->ApplyChanges();
        // After the write, since clearing the flag updates cmdApply at once; it stays enabled
        // while the other page still has changes.
        page->SetChanged(false);
    }
}

void PLPropertyPagesDialog::updateApplyButton()
{
    cmdApply->setEnabled(General->Changed() || Appearance->Changed());
}
