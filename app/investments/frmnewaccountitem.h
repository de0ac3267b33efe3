// frmNewAccountItem ("New Investment"): creates one investment of a type picked from the
// investment types of the data file. The fields that the chosen type lacks (par value, maturity
// date) are disabled and ignored by OK. Names are unique within one type only.
//
// Seam name "frmNewAccountItem"; inputs BasicAccountType and DefaultName; outputs Cancel and
// AccountItemNumber.
#pragma once

#include "payees/newrecorddialog.h"

#include "variant/variant.h"

class FieldCommitController;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

class frmNewAccountItem : public NewRecordDialog {
    Q_OBJECT
public:
    static const QString kDialogName;

    explicit frmNewAccountItem(QWidget *parent = nullptr);
    ~frmNewAccountItem() override;

    qint32 BasicAccountType = 0;
    qint32 AccountItemNumber = 0;

    QLabel *lblAccountItemType = nullptr;
    QListWidget *lstAccountItemType = nullptr;
    QLabel *lblAccountItemTypeComment = nullptr;
    QLabel *lblName = nullptr;
    QLineEdit *txtName = nullptr;
    QLabel *lblCode = nullptr;
    QLineEdit *txtCode = nullptr;
    QLabel *lblParValue = nullptr;
    QLineEdit *txtParValue = nullptr;
    QLabel *lblMaturityDate = nullptr;
    QLineEdit *txtMaturityDate = nullptr;
    QLabel *lblComment = nullptr;
    QPlainTextEdit *txtComment = nullptr;

protected:
    bool prepareLists() override;
    void showDefaultName() override;
    QString nameText() const override;
    void setNameText(const QString &text) override;
    QString emptyNameMessage() const override;
    bool beforeWrite(const QString &name) override;
    qint32 write(const QString &name) override;
    void setNumber(qint32 number) override { AccountItemNumber = number; }
    std::optional<QString> refusal(long errorNumber, const QString &name) const override;
    QString tableFullMessage() const override;
    QString failureMessage() const override;

private:
    void lstAccountItemType_Click();
    bool txtParValue_LostFocus();
    bool txtMaturityDate_LostFocus();

    FieldCommitController *m_commit = nullptr;
    Variant m_parValue;
    Variant m_maturityDate;
};
