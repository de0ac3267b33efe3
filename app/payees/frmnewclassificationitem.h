// frmNewClassificationItem and frmNewClassificationSubItem: create one item of classification 1
// or 2, or one sub-item under an item picked from a sorted list. ClassificationType 0 picks the
// first Classification row by number, 1 the second; the captions, label and messages name that
// classification as it is called now. Without it (or, for a sub-item, without any item) the
// dialog closes at once, without a message.
//
// Seam names as the classes. Item: inputs ClassificationType and DefaultName; outputs Cancel and
// ClassificationItemNumber. Sub-item: inputs ClassificationType, DefaultClassificationItemNumber,
// HasDefaultClassificationItemNumber and DefaultName; outputs Cancel, ClassificationItemNumber
// (the parent used, set once OK passed the name check) and ClassificationSubItemNumber.
#pragma once

#include "payees/newrecorddialog.h"

class PickList;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class frmNewClassificationItem : public NewRecordDialog {
    Q_OBJECT
public:
    static const QString kDialogName;

    explicit frmNewClassificationItem(QWidget *parent = nullptr);

    qint32 ClassificationType = 0;
    qint32 ClassificationItemNumber = 0;

    QLabel *lblClassificationName = nullptr;
    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtComment = nullptr;

protected:
    bool prepareLists() override;
    void showDefaultName() override;
    QString nameText() const override;
    void setNameText(const QString &text) override;
    QString emptyNameMessage() const override;
    qint32 write(const QString &name) override;
    void setNumber(qint32 number) override { ClassificationItemNumber = number; }
    std::optional<QString> refusal(long errorNumber, const QString &name) const override;
    QString tableFullMessage() const override;
    QString failureMessage() const override;

private:
    qint32 m_classificationNumber = 0;
    QString m_classificationName;
};

class frmNewClassificationSubItem : public NewRecordDialog {
    Q_OBJECT
public:
    static const QString kDialogName;

    explicit frmNewClassificationSubItem(QWidget *parent = nullptr);

    qint32 ClassificationType = 0;
    qint32 DefaultClassificationItemNumber = 0;
    bool HasDefaultClassificationItemNumber = false;
    qint32 ClassificationItemNumber = 0;
    qint32 ClassificationSubItemNumber = 0;

    QLabel *lblChooseClassificationItem = nullptr;
    PickList *cboClassificationItem = nullptr;
    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtComment = nullptr;

protected:
    bool prepareLists() override;
    void showDefaultName() override;
    QString nameText() const override;
    void setNameText(const QString &text) override;
    QString emptyNameMessage() const override;
    bool beforeWrite(const QString &name) override;
    qint32 write(const QString &name) override;
    void setNumber(qint32 number) override { ClassificationSubItemNumber = number; }
    std::optional<QString> refusal(long errorNumber, const QString &name) const override;
    QString tableFullMessage() const override;
    QString failureMessage() const override;

private:
    QString m_classificationName;
};
