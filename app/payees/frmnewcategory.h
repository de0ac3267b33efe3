// frmNewCategory ("New Category"): creates one income or expense category. A name is refused
// when a category of the chosen type has it or a reserved category does; the user may then
// change the name or the type.
//
// Seam name "frmNewCategory"; inputs DefaultCategoryType (1 preselects Expense, anything else
// Income) and DefaultName; outputs Cancel and CategoryNumber.
#pragma once

#include "payees/newrecorddialog.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

class frmNewCategory : public NewRecordDialog {
    Q_OBJECT
public:
    static const QString kDialogName;

    explicit frmNewCategory(QWidget *parent = nullptr);

    qint32 DefaultCategoryType = 0;
    qint32 CategoryNumber = 0;

    QGroupBox *fraCategoryType = nullptr;
    QRadioButton *optIncomeType = nullptr;
    QRadioButton *optExpenseType = nullptr;
    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtComment = nullptr;

protected:
    bool prepareLists() override;
    void showDefaultName() override;
    QString nameText() const override;
    void setNameText(const QString &text) override;
    QString emptyNameMessage() const override;
    qint32 write(const QString &name) override;
    void setNumber(qint32 number) override { CategoryNumber = number; }
    std::optional<QString> refusal(long errorNumber, const QString &name) const override;
    QString tableFullMessage() const override;
    QString failureMessage() const override;
};
