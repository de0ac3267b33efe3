// frmNewPaymentCalendarTransaction: asks whether the new scheduled transaction is a bill, a
// deposit or a transfer, then hands over to the transaction dialog, which writes it.
#pragma once

#include "ui/prepareddialog.h"

#include <QDate>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

class frmNewPaymentCalendarTransaction : public PreparedDialog {
public:
    static const QString kDialogName;
    // Registers the dialog with the dialog seam: in DefaultTransactionDate; out Cancel and
    // TransactionRecordNumber.
    static void ensureRegistered();

    explicit frmNewPaymentCalendarTransaction(QWidget *parent = nullptr);

    QDate DefaultTransactionDate;
    bool Cancel = true;
    qint32 TransactionRecordNumber = 0;

    QRadioButton *optTransactionType(int index) const { return m_opt.at(static_cast<size_t>(index)); }
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdNext_Click();

protected:
    bool prepare() override;

private:
    std::array<QRadioButton *, 3> m_opt{};
};
