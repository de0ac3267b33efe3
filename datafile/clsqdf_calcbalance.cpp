// CalcBalance: the one entry that brings stored balances up to date. It checks its arguments,
// opens its own transaction level and cursors and hands the work to the fund routines
// (clsqdf_fundbalance.cpp) or the investment routines.
#include "clsqdf.h"

#include "qdffundbook.h"

#include "variant/cwlerror.h"

#include <memory>

namespace {

// Being noreturn, this lets code after a failed check rely on never being reached, and
// longArgument needs no return after its catch block.
[[noreturn]] void raise(long number, const QString &description)
{
    throw CwlError(number, description);
}

// Tests only for an argument that was left out. A Null or Empty value gets past this and is judged
// later, by longArgument for the numbers or by the called routine for varPara.
void requireArgument(const Variant &value, const char *what)
{
    if (value.isMissing())
        raise(qdfENWantingPara, QStringLiteral("CalcBalance needs the %1.").arg(QLatin1String(what)));
}

// Empty converts to 0; Null and text that is no number do not convert.
qint32 longArgument(const Variant &value, const char *what)
{
    try {
        // A failed conversion is turned into qdfENInvalidPara with the argument's name in the
        // text, so the caller gets the same error number whatever number toLong raised. An Empty
        // account number is not refused here and goes on as account 0.
        return value.toLong();
    } catch (const CwlError &) {
        raise(qdfENInvalidPara, QStringLiteral("The %1 is not a number.").arg(QLatin1String(what)));
    }
}

// CalcBalance lets qdfFTVOTNone through for the calculations that take no order, so each fund case
// has to call this itself before it uses the order.
void requireOrder(qint32 lngFundViewOrderType)
{
    if (lngFundViewOrderType == qdfFTVOTNone)
        raise(qdfENInvalidPara, QStringLiteral("A fund balance needs the register's order."));
}

// The numbers of the accounts that a query of the form "SELECT AccountNumber FROM Account ..."
// returns, read before the loop so that the loop's writes cannot change what it visits.
std::vector<qint32> accountNumbers(db::Database &database, const QString &sql)
{
    std::vector<qint32> numbers;
    std::unique_ptr<db::Recordset> rows = database.OpenRecordset(sql);
    for (; !rows->AtEOF(); rows->MoveNext())
        numbers.push_back(rows->Fields(0).toLong());
    rows->Close();
    return numbers;
}

}  // namespace

// Returns true whenever it returns at all: failures leave as raised errors, and a calculation type
// not listed in the switch changes nothing and still gives true. Which of the Variant arguments
// must be present depends on the type, so each case checks its own before it calls a routine.
bool clsQdf::CalcBalance(qint32 lngCalcType, db::Database *dbQdf, const Variant &varAccountNumber,
                         qint32 lngFundViewOrderType, const Variant &varPara, const Variant &varAccountItemNumber)
{
    if (!dbQdf)
        raise(qdfENInvalidPara, QStringLiteral("No data file is given."));
    if (lngFundViewOrderType != qdfFTVOTNone && !IsValidFundTransactionViewOrderType(lngFundViewOrderType))
        raise(qdfENInvalidPara, QStringLiteral("%1 is not a register order.").arg(lngFundViewOrderType));

    // Our own level: a failure rolls back this call's writes only, and the caller's rollback
    // takes them with it. The guard also rolls back on every raised error below.
    db::Transaction transaction;
    // The cursors are declared after the transaction, so when an error unwinds the call they are
    // destroyed first and the guard rolls back after them. Keep that order. All six are opened for
    // every type, even where a case uses none of them.
    std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
    std::unique_ptr<db::TableCursor> recAccountItem = dbQdf->OpenTable(QStringLiteral("AccountItem"));
    std::unique_ptr<db::TableCursor> recBalanceInfo = dbQdf->OpenTable(QStringLiteral("BalanceInfo"));
    std::unique_ptr<db::TableCursor> recLatestPriceInfo = dbQdf->OpenTable(QStringLiteral("LatestPriceInfo"));
    std::unique_ptr<db::TableCursor> recSplitTransactionInfo =
        dbQdf->OpenTable(QStringLiteral("SplitTransactionInfo"));
    std::unique_ptr<db::TableCursor> recTransactionRecord = dbQdf->OpenTable(QStringLiteral("TransactionRecord"));

    const QString investmentAccounts =
        QStringLiteral("SELECT AccountNumber FROM Account WHERE AccountType=%1").arg(qdfATInvestment);

    switch (lngCalcType) {
    case qdfCBTFundReCalcTransaction: {
        requireArgument(varAccountNumber, "account number");
        requireArgument(varPara, "start key");
        requireOrder(lngFundViewOrderType);
        const qint32 account = longArgument(varAccountNumber, "account number");
        // The routine borrows the cursors as plain pointers; ownership stays with the unique_ptrs
        // here, and the cursors are closed after the switch.
        RecalcFundBalanceFrom(dbQdf, recAccount.get(), recTransactionRecord.get(), recBalanceInfo.get(),
                              recSplitTransactionInfo.get(), account, lngFundViewOrderType, varPara);
        break;
    }
    case qdfCBTFundReCalcAllTransaction: {
        requireArgument(varAccountNumber, "account number");
        requireOrder(lngFundViewOrderType);
        const qint32 account = longArgument(varAccountNumber, "account number");
        RecalcFundBalanceAll(dbQdf, recAccount.get(), recTransactionRecord.get(), recBalanceInfo.get(),
                             recSplitTransactionInfo.get(), account, lngFundViewOrderType);
        break;
    }
    // The account number and varPara are not looked at for this type, and the routine gets the
    // database in place of the open cursors.
    case qdfCBTFundReCalcAllTransactionForAllAccount:
        requireOrder(lngFundViewOrderType);
        RecalcFundBalancesOfBook(*dbQdf, lngFundViewOrderType);   // the book in a few passes
        break;
    case qdfCBTInvestmentAccountItemQuantityChange:
    case qdfCBTInvestmentAccountItemPriceChange: {
        requireArgument(varAccountNumber, "account number");
        requireArgument(varPara, lngCalcType == qdfCBTInvestmentAccountItemQuantityChange ? "quantity change"
                                                                                           : "price change");
        requireArgument(varAccountItemNumber, "investment number");
        const qint32 account = longArgument(varAccountNumber, "account number");
        const qint32 item = longArgument(varAccountItemNumber, "investment number");
        if (lngCalcType == qdfCBTInvestmentAccountItemQuantityChange) {
            AddQuantityChangeToBalance(dbQdf, recAccount.get(), recAccountItem.get(), recLatestPriceInfo.get(),
                                       account, varPara, item);
        } else {
            AddPriceChangeToBalance(dbQdf, recAccount.get(), recAccountItem.get(), recLatestPriceInfo.get(), account,
                                    varPara, item);
        }
        break;
    }
    case qdfCBTInvestmentAccountItemPriceChangeForAllAccount: {
        requireArgument(varPara, "price change");
        requireArgument(varAccountItemNumber, "investment number");
        const qint32 item = longArgument(varAccountItemNumber, "investment number");
        // Each investment account gets the same varPara and investment number. An error in one
        // account also undoes the accounts done before it, because the commit is reached only
        // after the loop. With no investment account the loop does nothing.
        for (const qint32 account : accountNumbers(*dbQdf, investmentAccounts))
            AddPriceChangeToBalance(dbQdf, recAccount.get(), recAccountItem.get(), recLatestPriceInfo.get(), account,
                                    varPara, item);
        break;
    }
    case qdfCBTInvestmentReCalcBalanceByAllTransaction: {
        requireArgument(varAccountNumber, "account number");
        const qint32 account = longArgument(varAccountNumber, "account number");
        RecalcInvestmentAccountBalance(dbQdf, recAccount.get(), recAccountItem.get(), recLatestPriceInfo.get(),
                                       account);
        break;
    }
    case qdfCBTInvestmentReCalcBalanceByAllTransactionForAllAccount:
        // The whole list goes over in one call, unlike the price change above, which calls once
        // per account.
        RecalcInvestmentAccountBalances(dbQdf, recAccount.get(), recAccountItem.get(),
                                        accountNumbers(*dbQdf, investmentAccounts));
        break;
    default:
        break;   // nothing to recalculate: the empty level is committed
    }

    // Reached only when the chosen case raised nothing; after an error the unique_ptrs dispose of
    // the cursors instead.
    recTransactionRecord->Close();
    recSplitTransactionInfo->Close();
    recLatestPriceInfo->Close();
    recBalanceInfo->Close();
    recAccountItem->Close();
    recAccount->Close();
    transaction.commit();
    return true;
}
