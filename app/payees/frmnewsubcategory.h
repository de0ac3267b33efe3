// frmNewSubCategory ("New Subcategory"): creates one subcategory under a common category picked
// from a list of both sections, each behind its title row. A title row is never the parent: the
// selection steps off it onto the first category below when the list is left, at set-up and on
// OK. Without any common category the dialog tells so and closes at once.
//
// Seam name "frmNewSubCategory"; inputs DefaultCategoryNumber, HasDefaultCategoryNumber and
// DefaultName; outputs Cancel, CategoryNumber (the parent used, set once OK passed the name
// check) and SubCategoryNumber.
#pragma once

#include "payees/newrecorddialog.h"

class PickList;
class QLineEdit;
class QPlainTextEdit;

class frmNewSubCategory : public NewRecordDialog {
    Q_OBJECT
public:
    static const QString kDialogName;

    explicit frmNewSubCategory(QWidget *parent = nullptr);

    qint32 DefaultCategoryNumber = 0;
    bool HasDefaultCategoryNumber = false;
    qint32 CategoryNumber = 0;
    qint32 SubCategoryNumber = 0;

    PickList *cboCategory = nullptr;
    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtComment = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool prepareLists() override;
    void showDefaultName() override;
    QString nameText() const override;
    void setNameText(const QString &text) override;
    QString emptyNameMessage() const override;
    bool beforeWrite(const QString &name) override;
    qint32 write(const QString &name) override;
    void setNumber(qint32 number) override { SubCategoryNumber = number; }
    std::optional<QString> refusal(long errorNumber, const QString &name) const override;
    QString tableFullMessage() const override;
    QString failureMessage() const override;

private:
    // Moves the selection off a title row onto the first category under it.
    void skipTitleRow();

    QString m_parentName;
};
