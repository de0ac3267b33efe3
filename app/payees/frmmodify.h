// frmModifyPayee ("Rename Payee"), frmModifyCategory ("Modify Category") and
// frmModifySubCategory ("Rename Subcategory"): the rename dialogs of renamedialog.h for payees,
// categories and subcategories. The category dialog also switches the category between income
// and expense; a change of type alone is written, and NameModified and TypeModified say what
// changed. It never opens on a reserved category. Payee names may repeat, so the payee dialog
// words no refusal but the empty name.
//
// Seam names as the classes; inputs PayeeNumber, CategoryNumber or SubCategoryNumber; outputs
// Cancel and, for categories, NameModified and TypeModified.
#pragma once

#include "payees/renamedialog.h"

class QGroupBox;
class QRadioButton;

class frmModifyPayee : public RenameDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmModifyPayee(QWidget *parent = nullptr);

    qint32 PayeeNumber = 0;

protected:
    std::optional<QString> readRecord() override;
    void write(const QString &newName) override;
    std::optional<QString> refusal(long, const QString &) const override { return std::nullopt; }
    QString emptyNameMessage() const override;
    QString failureMessage() const override;
};

class frmModifyCategory : public RenameDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmModifyCategory(QWidget *parent = nullptr);

    qint32 CategoryNumber = 0;
    bool NameModified = false;
    bool TypeModified = false;

    QGroupBox *fraCategoryType = nullptr;
    QRadioButton *optIncomeType = nullptr;
    QRadioButton *optExpenseType = nullptr;

protected:
    std::optional<QString> readRecord() override;
    bool unchanged(const QString &newName) const override;
    void write(const QString &newName) override;
    std::optional<QString> refusal(long errorNumber, const QString &newName) const override;
    QString emptyNameMessage() const override;
    QString failureMessage() const override;
    void written(const QString &newName) override;

private:
    qint32 chosenType() const;
    qint32 m_oldType = 0;
};

class frmModifySubCategory : public RenameDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmModifySubCategory(QWidget *parent = nullptr);

    qint32 SubCategoryNumber = 0;

protected:
    std::optional<QString> readRecord() override;
    void write(const QString &newName) override;
    std::optional<QString> refusal(long errorNumber, const QString &newName) const override;
    QString emptyNameMessage() const override;
    QString failureMessage() const override;
};
