// frmNewClassification ("Add Classification"): creates one classification, the head of a scheme
// of items and sub-items. The name is typed into, or picked from, a combo box whose one
// suggestion is "Family members"; the box has no typing limit, so OK refuses a name longer than
// the field takes by the name rule, with its message.
//
// Seam name "frmNewClassification"; no inputs; outputs Cancel and ClassificationNumber.
#pragma once

#include "payees/newrecorddialog.h"

class PickList;
class QPlainTextEdit;

class frmNewClassification : public NewRecordDialog {
    Q_OBJECT
public:
    static const QString kDialogName;

    explicit frmNewClassification(QWidget *parent = nullptr);

    qint32 ClassificationNumber = 0;

    PickList *cboName = nullptr;
    QPlainTextEdit *txtComment = nullptr;

protected:
    QString nameText() const override;
    void setNameText(const QString &text) override;
    QString emptyNameMessage() const override;
    qint32 write(const QString &name) override;
    void setNumber(qint32 number) override { ClassificationNumber = number; }
    std::optional<QString> refusal(long errorNumber, const QString &name) const override;
    QString tableFullMessage() const override;
    QString failureMessage() const override;
};
