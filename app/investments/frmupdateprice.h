// frmUpdatePrice ("Update Price"): the price history of one investment (the system price type)
// with its share splits, oldest day first and a split before the price of its day. The user types
// a price for a date (a new day adds a row, a day with a price rewrites it), or deletes a price or
// a split. Every change is one record operation; the list is read again after it and keeps the
// changed row selected.
//
// Seam name "frmUpdatePrice"; inputs BasicAccountType, DefaultAccountItemNumber,
// HasDefaultAccountItemNumber; output Updated (and Cancel, always true).
#pragma once

#include "payees/masterdialog.h"

#include <QDate>

class FieldCommitController;
class Grid;
class PickList;

class frmUpdatePrice : public MasterDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    // The row kinds of the hidden last column.
    enum : qint32 { rkPrice = 0, rkSplit = 1 };

    explicit frmUpdatePrice(QWidget *parent = nullptr);
    ~frmUpdatePrice() override;

    qint32 BasicAccountType = 0;
    qint32 DefaultAccountItemNumber = 0;
    bool HasDefaultAccountItemNumber = false;
    bool Updated = false;

    QLabel *lblAccountItem = nullptr;
    PickList *cboAccountItem = nullptr;
    QLabel *lblDate = nullptr;
    QLineEdit *txtDate = nullptr;
    QLabel *lblPrice = nullptr;
    QLineEdit *txtPrice = nullptr;
    QPushButton *cmdUpdate = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdDelete = nullptr;
    Grid *msgPriceViewTitle = nullptr;
    Grid *msgPriceView = nullptr;

    void cmdUpdate_Click();
    void cmdDelete_Click();
    void FillPriceView();
    qint32 accountItemNumber() const { return mlngAccountItemNumber; }

protected:
    bool prepare() override;

private:
    void ShowCurrentPriceRow();
    void EnableDeletePrice();
    bool CommitUpdatePriceFields();
    void LayoutPriceView();
    // Reads the list again and selects the row of that day and kind (none: the first row).
    void refill(qint32 lngDay, qint32 lngKind);
    int rowOf(qint32 lngDay, qint32 lngKind) const;
    qint32 kindOf(int row) const;

    QLabel *m_border = nullptr;   // around the date and price boxes
    FieldCommitController *m_commit = nullptr;
    qint32 mlngAccountItemNumber = 0;
    bool mblnGridEventsOn = true;
};
