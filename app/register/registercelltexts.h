// RegisterCellTexts: what the viewing account sees of one transaction row read by
// RegisterRowQuery, worked out in memory. Each function gives the text of the transaction field
// accessor of the same name (transactionview.h, classificationview.h) for that row and account,
// through the same rules (transactionview_rules.h), so that a register filled from
// thousands of rows at once shows what the accessors show one row at a time. Names come from the
// tables read for the fill; a reference that the file does not hold raises "no current record",
// as the accessors' seek does.
#pragma once

#include "register/registerrowquery.h"

#include <QString>
#include <QtGlobal>

namespace TransactionView {
class Names;
}

namespace RegisterCellTexts {

using Names = TransactionView::Names;

// The owner's account type; a row whose owner account is missing raises.
qint32 OwnerAccountType(const RegisterRowData &row);

qint32 ActivityForAccount(const RegisterRowData &row, qint32 lngAccountNumber, qint32 lngAccountType,
                          qint32 lngOwnerBasicAccountType);
qint32 IncreaseOrDecreaseType(const RegisterRowData &row, qint32 lngAccountNumber, qint32 lngOwnerAccountType,
                              qint32 lngOwnerBasicAccountType);

// The viewing side's reconcile flag, and its mark.
qint32 ViewingFlag(const RegisterRowData &row, qint32 lngAccountNumber);
QString FlagMark(const RegisterRowData &row, qint32 lngAccountNumber);
QString TotalText(const RegisterRowData &row, qint32 lngBasicAccountType, bool blnShowVoid);
QString BalanceText(const RegisterRowData &row, qint32 lngBasicAccountType);
QString BalanceText(bool blnVoid, const std::optional<Currency> &balance, qint32 lngBasicAccountType);
QString DateText(const RegisterRowData &row);
QString QuantityText(const RegisterRowData &row);
QString PriceText(const RegisterRowData &row);
QString CommissionText(const RegisterRowData &row, qint32 lngOwnerBasicAccountType);

QString PayeeText(const RegisterRowData &row, const Names &names);
QString InvestmentText(const RegisterRowData &row, const Names &names);
QString CategoryText(const RegisterRowData &row, const Names &names, qint32 lngAccountNumber,
                     qint32 lngBasicAccountType, qint32 lngOwnerBasicAccountType);
QString SubCategoryText(const RegisterRowData &row, const Names &names, qint32 lngAccountNumber);
QString FromAccountText(const RegisterRowData &row, const Names &names, qint32 lngBasicAccountType);
QString ToAccountText(const RegisterRowData &row, const Names &names, qint32 lngAccountNumber);
QString MemoText(const RegisterRowData &row, const Names &names, qint32 lngAccountNumber,
                 qint32 lngOwnerBasicAccountType);
// Scheme 0 or 1: the first or second classification's item, or its sub-item.
QString ClassificationText(const RegisterRowData &row, const Names &names, qint32 lngAccountNumber,
                           bool blnShownAsSplit, int scheme, bool subItem);

}  // namespace RegisterCellTexts
