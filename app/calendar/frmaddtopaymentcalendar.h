// frmAddToPaymentCalendar: copies one register transaction, with its split lines, into a new
// scheduled transaction with a frequency, a next due date and an optional expiration date. The
// schedule and its lines are written in one transaction: a line that cannot be written leaves
// nothing behind, and the dialog stays open with what was typed.
#pragma once

#include "ui/prepareddialog.h"

#include <QDate>

class FieldCommitController;
class PickList;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAddToPaymentCalendar : public PreparedDialog {
public:
    static const QString kDialogName;
    // Registers the dialog with the dialog seam: in TransactionRecordNumber, out Success.
    static void ensureRegistered();

    explicit frmAddToPaymentCalendar(QWidget *parent = nullptr);
    ~frmAddToPaymentCalendar() override;

    qint32 TransactionRecordNumber = 0;
    bool Success = false;
    qint32 NewTransactionRecordNumber = 0;

    PickList *cboFrequencyType = nullptr;
    QLineEdit *txtNextDueDate = nullptr;
    QLineEdit *txtLastDueDate = nullptr;
    QLineEdit *txtFrequencyExtInfo = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    bool CheckScheduleFields();
    void cmdOK_Click();

protected:
    bool prepare() override;

private:
    void frequencyChosen();
    bool checkField(QLineEdit *box);
    // Writes the schedule; false when the write failed and the dialog stays open to try again.
    bool write();

    QDate m_sourceDate;
    FieldCommitController *m_commit = nullptr;
};
