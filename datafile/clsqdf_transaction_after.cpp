// The transaction record operation after a write or a delete: share splits, prices, quantities
// and the running balances of every account the transaction touched.
#include "clsqdf.h"

#include "qdffundorder.h"
#include "qdfsharesplit.h"
#include "qdftransactionop.h"

#include "variant/cwlerror.h"

namespace {

QdfTransactionServices *g_replacement = nullptr;

bool isVoid(qint32 recordType)
{
    return (recordType & qdfTRTVoid) != 0;
}

bool isSplitLine(qint32 recordType)
{
    return (recordType & qdfTRTSplit) != 0;
}

bool sameMoment(const Variant &a, const Variant &b)
{
    return a.toDate() == b.toDate() && a.toTime() == b.toTime();
}

}  // namespace

bool qdfIsPricedType(qint32 type)
{
    return type == qdfTTBuy || type == qdfTTSell || type == qdfTTReinvestDivident || type == qdfTTReinvestInterest;
}

bool qdfIsQuantityInType(qint32 type)
{
    return type == qdfTTBuy || type == qdfTTReinvestDivident || type == qdfTTReinvestInterest || type == qdfTTIncrease;
}

bool qdfIsQuantityOutType(qint32 type)
{
    return type == qdfTTSell || type == qdfTTDecrease || type == qdfTTTransfer;
}

bool qdfIsCashType(qint32 type)
{
    return type == qdfTTBuy || type == qdfTTSell || type == qdfTTDivident || type == qdfTTInterest
           || type == qdfTTOtherIncome || type == qdfTTOtherExpense;
}

void QdfTransactionServices::calcBalance(clsQdf &qdf, db::Database *dbQdf, qint32 lngCalcType,
                                         const Variant &varAccountNumber, qint32 lngFundViewOrderType,
                                         const Variant &varPara, const Variant &varAccountItemNumber)
{
    qdf.CalcBalance(lngCalcType, dbQdf, varAccountNumber, lngFundViewOrderType, varPara, varAccountItemNumber);
}

void QdfTransactionServices::updatePrice(clsQdf &qdf, db::Database *dbQdf, qint32 lngUpdateType,
                                         const Variant &varTransactionRecordNumber,
                                         const Variant &varAccountItemNumber, const Variant &varDate)
{
    qdf.UpdatePrice(lngUpdateType, dbQdf, varTransactionRecordNumber, varAccountItemNumber, varDate);
}

void QdfTransactionServices::applyShareSplit(clsQdf &qdf, db::Database *dbQdf, qint32 lngAccountItemNumber,
                                             const QDate &dtmDate, qint32 lngUnitsBefore, qint32 lngUnitsAfter)
{
    ApplyShareSplit(qdf, dbQdf, lngAccountItemNumber, dtmDate, lngUnitsBefore, lngUnitsAfter);
}

QdfTransactionServices &QdfTransactionServices::current()
{
    static QdfTransactionServices real;
    return g_replacement ? *g_replacement : real;
}

void QdfTransactionServices::replaceForTesting(QdfTransactionServices *services)
{
    g_replacement = services;
}

void QdfTransactionOperation::calcBalance(qint32 type, const Variant &account, const Variant &para,
                                          const Variant &item)
{
    const bool fund = type == qdfCBTFundReCalcTransaction || type == qdfCBTFundReCalcAllTransaction
                      || type == qdfCBTFundReCalcAllTransactionForAllAccount;
    QdfTransactionServices::current().calcBalance(m_qdf, &database(), type, account,
                                                  fund ? m_args.lngFundViewOrderType : qint32(qdfFTVOTNone), para,
                                                  item);
}

void QdfTransactionOperation::updatePrice(qint32 type, const Variant &transaction, const Variant &item,
                                          const Variant &date)
{
    QdfTransactionServices::current().updatePrice(m_qdf, &database(), type, transaction, item, date);
}

// Where a fund account's running balances may have changed, in the caller's register order.
Variant QdfTransactionOperation::fundKey(const QdfTransactionValues &side) const
{
    switch (m_args.lngFundViewOrderType) {
    case qdfFTVOTByDate: return Variant(side.date.toDate());
    case qdfFTVOTByNumber: return Variant(side.number);
    case qdfFTVOTByEntryOrder: return Variant::fromLong(m_number);
    default: return Variant();   // no key: the service refuses the order
    }
}

void QdfTransactionOperation::applyNewShareSplit()
{
    if (!m_isEdit) {
        QdfTransactionServices::current().applyShareSplit(m_qdf, &database(), m_new.item.toLong(), m_new.date.toDate(),
                                                          m_new.splitTermQuantity, m_new.splitTermPrice);
        return;
    }
    // Undoes the old ratio and applies the new one in one pass.
    QdfTransactionServices::current().applyShareSplit(m_qdf, &database(), m_new.item.toLong(), m_new.date.toDate(),
                                                      m_old.splitTermPrice * m_new.splitTermQuantity,
                                                      m_old.splitTermQuantity * m_new.splitTermPrice);
}

void QdfTransactionOperation::undoShareSplit()
{
    // A damaged ratio cannot be undone; the row still goes.
    if (!m_old.hasItem() || m_old.splitTermQuantity == 0 || m_old.splitTermPrice == 0)
        return;
    QdfTransactionServices::current().applyShareSplit(m_qdf, &database(), m_old.item.toLong(), m_old.date.toDate(),
                                                      m_old.splitTermPrice, m_old.splitTermQuantity);
}

// One balance call of a plain transaction, held until both sides are known so that an account
// named on both is recalculated once.
struct QdfTransactionOperation::BalanceCall {
    qint32 type = 0;
    Variant account;
    Variant para;
    Variant item = Variant::missing();
    FundOrderKey position;   // a fund recalculation's start, compared in the register order
};

// The side's start key as a FundOrderKey: only the order's first key is filled, as only it
// decides where a recalculation starts.
FundOrderKey QdfTransactionOperation::orderKey(const QdfTransactionValues &side) const
{
    switch (m_args.lngFundViewOrderType) {
    case qdfFTVOTByDate: return FundOrderKey{side.date.toDate(), QString(), 0};
    case qdfFTVOTByNumber: return FundOrderKey{QDate(), side.number, 0};
    default: return FundOrderKey{};   // the row's own number on both sides, or no key at all
    }
}

// A recalculation rewrites every running balance from its start on and trusts those before it,
// so of two for one account the one from the earlier start leaves what both would have left. It
// keeps the place of the first: the calls for other accounts do not touch this one's figures.
void QdfTransactionOperation::planFundRecalc(BalancePlan &plan, const Variant &account,
                                             const QdfTransactionValues &side) const
{
    const FundOrderKey position = orderKey(side);
    if (!account.isNull()) {
        for (BalanceCall &call : plan) {
            if (call.type != qdfCBTFundReCalcTransaction || call.account.isNull()
                || call.account.toLong() != account.toLong())
                continue;
            if (compareFundOrder(m_args.lngFundViewOrderType, position, call.position) < 0) {
                call.para = fundKey(side);
                call.position = position;
            }
            return;
        }
    }
    plan.push_back({qdfCBTFundReCalcTransaction, account, fundKey(side), Variant::missing(), position});
}

void QdfTransactionOperation::runBalances(const BalancePlan &plan)
{
    for (const BalanceCall &call : plan)
        calcBalance(call.type, call.account, call.para, call.item);
}

// Takes the old row's effect away (nothing of a void row counted).
void QdfTransactionOperation::oldSideBalances(BalancePlan &plan) const
{
    const QdfTransactionValues &o = m_old;
    if (isVoid(o.recordType))
        return;
    const auto quantityChange = [&](const Variant &account, double change) {
        plan.push_back({qdfCBTInvestmentAccountItemQuantityChange, account, Variant(change), o.item, {}});
    };
    if (o.hasAccount()) {
        if (!o.isInvestmentAccount())
            planFundRecalc(plan, o.account, o);
        else if (o.hasItem() && qdfIsQuantityInType(o.type))
            quantityChange(o.account, -o.quantity);
        else if (o.hasItem() && qdfIsQuantityOutType(o.type))
            quantityChange(o.account, o.quantity);
    }
    if (o.hasToAccount()) {
        if (!o.isInvestmentAccount()) {
            if (o.type == qdfTTTransfer)
                planFundRecalc(plan, o.toAccount, o);
        } else if (qdfIsCashType(o.type)) {
            planFundRecalc(plan, o.toAccount, o);
        } else if (o.type == qdfTTTransfer && o.hasItem()) {
            quantityChange(o.toAccount, -o.quantity);
        }
    }
}

// Adds the row's effect.
void QdfTransactionOperation::newSideBalances(BalancePlan &plan) const
{
    const QdfTransactionValues &n = m_new;
    if (isVoid(n.recordType))
        return;
    const auto quantityChange = [&](const Variant &account, double change) {
        plan.push_back({qdfCBTInvestmentAccountItemQuantityChange, account, Variant(change), n.item, {}});
    };
    if (!n.isInvestmentAccount())
        planFundRecalc(plan, n.account, n);
    else if (n.hasItem() && qdfIsQuantityInType(n.type))
        quantityChange(n.account, n.quantity);
    else if (n.hasItem() && qdfIsQuantityOutType(n.type))
        quantityChange(n.account, -n.quantity);
    if (n.hasToAccount()) {
        if (!n.isInvestmentAccount()) {
            if (n.type == qdfTTTransfer)
                planFundRecalc(plan, n.toAccount, n);
        } else if (qdfIsCashType(n.type)) {
            planFundRecalc(plan, n.toAccount, n);
        } else if (n.type == qdfTTTransfer && n.hasItem()) {
            quantityChange(n.toAccount, n.quantity);
        }
    }
}

// After a date change of a split: the system prices of the old date and of the new one follow
// the lines that are priced trades.
void QdfTransactionOperation::repriceLines(bool ofParent)
{
    const QString sql =
        ofParent ? QStringLiteral("SELECT T1.TransactionRecordNumber, T1.AccountItemNumber, T1.TransactionType, "
                                  "T1.TransactionRecordType FROM TransactionRecord AS T1 "
                                  "JOIN SplitTransactionInfo AS T2 ON T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber "
                                  "WHERE T2.TransactionRecordNumber=? AND T1.TransactionType NOT IN (10, 11, 12) "
                                  "ORDER BY T1.TransactionRecordNumber")
                 : QStringLiteral("SELECT T1.TransactionRecordNumber, T1.AccountItemNumber, T1.TransactionType, "
                                  "T1.TransactionRecordType FROM TransactionRecord AS T1 "
                                  "JOIN SplitTransactionInfo AS T2 ON T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber "
                                  "JOIN SplitTransactionInfo AS T3 ON T2.TransactionRecordNumber=T3.TransactionRecordNumber "
                                  "WHERE T3.SplitTransactionRecordNumber=? AND T1.TransactionRecordNumber<>? "
                                  "AND T1.TransactionType NOT IN (10, 11, 12) ORDER BY T1.TransactionRecordNumber");
    db::Params params{Variant::fromLong(m_number)};
    if (!ofParent)
        params.push_back(Variant::fromLong(m_number));
    struct Line {
        Variant number, item;
        qint32 type, recordType;
    };
    std::vector<Line> lines;
    {
        std::unique_ptr<db::Recordset> rs = database().OpenRecordset(sql, params);
        for (; !rs->AtEOF(); rs->MoveNext())
            lines.push_back({Variant::fromLong(rs->Fields(0).toLong()), rs->Fields(1), rs->Fields(2).toLong(),
                             rs->Fields(3).toLong()});
    }
    for (const Line &line : lines) {
        if (line.item.isNull() || !qdfIsPricedType(line.type))
            continue;
        const Variant item = Variant::fromLong(line.item.toLong());
        updatePrice(qdfUPTAutoUpdateByDelTransaction, Variant::missing(), item, Variant(m_old.date.toDate()));
        updatePrice(isVoid(line.recordType) ? qdfUPTAutoUpdateByVoidTransaction : qdfUPTAutoUpdateByTransaction,
                    line.number);
    }
}

void QdfTransactionOperation::afterWriteFollowUps()
{
    const QdfTransactionValues &n = m_new;
    const QdfTransactionValues &o = m_old;
    const bool voidChanged = m_isEdit && isVoid(n.recordType) != isVoid(o.recordType);
    const bool dateChanged = m_isEdit && !sameMoment(n.date, o.date);

    // Voiding or unvoiding a category line changes what its split counts, so it is not passed
    // over with the lines that change nothing.
    const bool voidedLine = voidChanged && isSplitLine(n.recordType);
    const bool changesNothing = (n.recordType & qdfTRTPaymentCalendar) != 0 || n.recordType == qdfTRTTempSplit
                                || n.recordType == qdfTRTSaveTempSplit
                                || (isSplitLine(n.recordType) && (n.type == qdfTTIncrease || n.type == qdfTTDecrease));
    if (changesNothing && !voidedLine)
        return;

    if (n.type == qdfTTSplitShares) {
        updatePrice(qdfUPTAutoUpdateByAllTransaction, Variant::missing(), n.item);
        calcBalance(qdfCBTInvestmentReCalcBalanceByAllTransactionForAllAccount);
        return;
    }
    if (m_isEdit && !isSplitLine(n.recordType) && o.splitParent && !n.splitParent) {
        updatePrice(qdfUPTAutoUpdateByAllTransactionForAllAccountItem);
        calcBalance(qdfCBTFundReCalcAllTransactionForAllAccount);
        calcBalance(qdfCBTInvestmentReCalcBalanceByAllTransactionForAllAccount);
        return;
    }
    if (m_isEdit && !isSplitLine(n.recordType) && n.splitParent) {
        if (dateChanged)
            repriceLines(true);
        if (voidChanged)
            updatePrice(qdfUPTAutoUpdateByAllTransactionForAllAccountItem);
        calcBalance(qdfCBTFundReCalcAllTransactionForAllAccount);
        calcBalance(qdfCBTInvestmentReCalcBalanceByAllTransactionForAllAccount);
        return;
    }
    if (m_isEdit && isSplitLine(n.recordType)) {
        if (n.isInvestmentAccount()) {
            if (o.hasItem() && qdfIsPricedType(o.type))
                updatePrice(qdfUPTAutoUpdateByDelTransaction, Variant::missing(), o.item, Variant(o.date.toDate()));
            if (n.hasItem() && qdfIsPricedType(n.type))
                updatePrice(isVoid(n.recordType) ? qdfUPTAutoUpdateByVoidTransaction : qdfUPTAutoUpdateByTransaction,
                            Variant::fromLong(m_number));
        }
        if (dateChanged)
            repriceLines(false);
        if (voidChanged)
            updatePrice(qdfUPTAutoUpdateByAllTransactionForAllAccountItem);
        calcBalance(qdfCBTFundReCalcAllTransactionForAllAccount);
        calcBalance(qdfCBTInvestmentReCalcBalanceByAllTransactionForAllAccount);
        return;
    }

    // A plain transaction: the old position and account lose it, the new ones gain it; the
    // quantity changes are valued before the prices move.
    BalancePlan plan;
    if (m_isEdit)
        oldSideBalances(plan);
    newSideBalances(plan);
    runBalances(plan);
    if (n.isInvestmentAccount()) {
        if (m_isEdit && o.hasItem() && qdfIsPricedType(o.type))
            updatePrice(qdfUPTAutoUpdateByDelTransaction, Variant::missing(), o.item, Variant(o.date.toDate()));
        if (n.hasItem() && qdfIsPricedType(n.type))
            updatePrice(isVoid(n.recordType) ? qdfUPTAutoUpdateByVoidTransaction : qdfUPTAutoUpdateByTransaction,
                        Variant::fromLong(m_number));
    }
}

void QdfTransactionOperation::afterDeleteFollowUps()
{
    const QdfTransactionValues &o = m_old;
    if ((o.recordType & qdfTRTPaymentCalendar) != 0 || o.recordType == qdfTRTTempSplit
        || o.recordType == qdfTRTSaveTempSplit || o.recordType == qdfTRTDelete)
        return;
    if (o.type == qdfTTSplitShares) {
        updatePrice(qdfUPTAutoUpdateByAllTransaction, Variant::missing(), o.item);
        calcBalance(qdfCBTInvestmentReCalcBalanceByAllTransactionForAllAccount);
        return;
    }
    if (o.splitParent) {
        updatePrice(qdfUPTAutoUpdateByAllTransactionForAllAccountItem);
        calcBalance(qdfCBTFundReCalcAllTransactionForAllAccount);
        calcBalance(qdfCBTInvestmentReCalcBalanceByAllTransactionForAllAccount);
        return;
    }
    if (isSplitLine(o.recordType) && (o.type == qdfTTIncrease || o.type == qdfTTDecrease))
        return;
    BalancePlan plan;
    oldSideBalances(plan);
    runBalances(plan);
    if (o.isInvestmentAccount() && o.hasItem() && qdfIsPricedType(o.type))
        updatePrice(qdfUPTAutoUpdateByDelTransaction, Variant::missing(), o.item, Variant(o.date.toDate()));
}
