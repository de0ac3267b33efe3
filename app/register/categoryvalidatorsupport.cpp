// The shared reads and the split editor of the category and classification validators.
#include "register/categoryvalidatorsupport.h"

#include "register/combovalidatorsupport.h"

#include "clsqdf.h"
#include "shell/globals.h"

#include "ui/picklist.h"

#include <QVariant>
#include <exception>

namespace CategoryValidator {

using ComboValidator::readLong;

// Each read replaces its default only when it succeeds: an account whose type is read but whose
// basic type lookup throws keeps its accountType and a basicAccountType of 0, which the bit tests
// below treat as not a fund account.
EditorAccount readEditorAccount(qint32 lngAccountNumber)
{
    EditorAccount account;
    if (const std::optional<qint32> type = readLong(grecAccount.get(), lngAccountNumber, QStringLiteral("AccountType"))) {
        account.accountType = *type;
        try {
            account.basicAccountType =
                Qdf().GetAccountTypeInfo(qdfAccountTypeBasicAccountType, *type, QString()).toLong();
        } catch (const std::exception &) {
        }
    }
    return account;
}

namespace {

// The conversion to a number can throw as well, and then the answer counts as no decrease.
bool decreases(const Variant &answer)
{
    try {
        return answer.toLong() == qdfIODTDecrease;
    } catch (const std::exception &) {
        return false;
    }
}

}  // namespace

// Fund accounts are looked up by accountType, the others by basicAccountType through the effect on
// the fund account. A failed lookup ends as income.
qint32 categoryTypeGuess(const EditorAccount &account, qint32 lngTransactionType)
{
    try {
        if (account.basicAccountType & qdfBATFund)
            return decreases(Qdf().GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeIncreaseOrDecreaseType,
                                                                      lngTransactionType, account.accountType,
                                                                      QString()))
                       ? qdfCTExpense
                       : qdfCTIncome;
        return decreases(Qdf().GetBasicAccountTransactionTypeInfo(
                   qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType, lngTransactionType,
                   account.basicAccountType, QString(), false))
                   ? qdfCTExpense
                   : qdfCTIncome;
    } catch (const std::exception &) {
        return qdfCTIncome;
    }
}

// Both branches ask by basicAccountType, unlike categoryTypeGuess, which asks by accountType for
// fund accounts. A failed lookup returns false.
bool expenseFirst(const EditorAccount &account, qint32 lngTransactionType)
{
    const qint32 info = (account.basicAccountType & qdfBATFund)
                            ? qint32(qdfBasicAccountTransactionTypeIncreaseOrDecreaseType)
                            : qint32(qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType);
    try {
        return decreases(Qdf().GetBasicAccountTransactionTypeInfo(info, lngTransactionType, account.basicAccountType,
                                                                   QString(), false));
    } catch (const std::exception &) {
        return false;
    }
}

// Moves grecCategory to the sought row, so a caller that depends on its position must seek again.
// A missing row, a Null field and a failed read all come back as nullopt.
std::optional<qint32> categoryAttr(qint32 lngCategoryNumber)
{
    return readLong(grecCategory.get(), lngCategoryNumber, QStringLiteral("CategoryAttr"));
}

std::optional<qint32> categoryType(qint32 lngCategoryNumber)
{
    return readLong(grecCategory.get(), lngCategoryNumber, QStringLiteral("CategoryType"));
}

// Either test is enough. When the attribute is unreadable or its lookup throws, the category type
// still decides, and with neither readable the category counts as not reserved.
bool isReservedCategory(qint32 lngCategoryNumber)
{
    const std::optional<qint32> attr = categoryAttr(lngCategoryNumber);
    if (attr) {
        try {
            if (Qdf().GetCategoryInfo(qdfCategoryIfIsReserved, *attr, 0, false).toBool())
                return true;
        } catch (const std::exception &) {
        }
    }
    const std::optional<qint32> type = categoryType(lngCategoryNumber);
    return type && *type == qdfCTReserved;
}

// Writes curTotal only for a qdfMTRTNew edit that came in with 0: if the editor ends with 120, a
// total of 0 becomes 120 while a total of 50 stays 50.
bool runSplitEditor(PickList *field, qint32 lngAccountNumber, bool blnPaymentCalendar, qint32 lngEditTransactionType,
                    qint32 lngTransactionType, Currency &curTotal)
{
    const ComboValidator::DialogAnswer answer = ComboValidator::openDialog(
        QStringLiteral("frmSplitTransaction"),
        {{QStringLiteral("AccountNumber"), lngAccountNumber},
         {QStringLiteral("IsPaymentCalendarTransaction"), blnPaymentCalendar},
         {QStringLiteral("ParentAccountEditTransactionType"), lngEditTransactionType},
         {QStringLiteral("ParentAccountTransactionType"), lngTransactionType},
         {QStringLiteral("TotalValue"), QVariant::fromValue(curTotal)}},
        field);
    // Leaves before curTotal is touched, so a cancelled split keeps the caller's total.
    if (answer.cancelled)
        return false;
    if (curTotal.isZero() && lngEditTransactionType == qdfMTRTNew) {
        const QVariant total = answer.outputs.value(QStringLiteral("TotalValue"));
        // An absent TotalValue is an invalid QVariant that cannot convert, so curTotal then stays
        // 0.
        if (total.canConvert<Currency>())
            curTotal = total.value<Currency>();
    }
    return true;
}

bool isSplitMarker(const QString &text)
{
    // Without the first test an empty field would equal an empty marker name and be taken for a
    // split.
    return !strReservedSplit.isEmpty() && text == strReservedSplit;
}

bool showsSplitMarker(const PickList *field)
{
    // The null test lets callers pass optional fields unchecked.
    return field && isSplitMarker(field->Text());
}

}  // namespace CategoryValidator
