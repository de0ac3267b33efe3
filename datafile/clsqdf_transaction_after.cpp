// The transaction record operation after a write or a delete: share splits, prices, quantities
// and the running balances of every account the transaction touched.
#include "clsqdf.h"

#include "qdffundorder.h"
#include "qdfholdingvalue.h"
#include "qdfsharesplit.h"
#include "qdftransactionop.h"

#include "variant/cwlerror.h"

#include <set>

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

// What a holding holds now; one without any counted transaction holds nothing.
double heldQuantity(const clsQdf &qdf, db::Database &database, const std::pair<qint32, qint32> &holding)
{
    try {
        return qdf.TotalQuantity(&database, holding.first, holding.second);
    } catch (const CwlError &e) {
        if (e.number() != qdfENHasNotTransaction)
            throw;
        return 0.0;
    }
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
    if (!o.isInvestmentAccount()) {
        if (o.hasAccount())
            planFundRecalc(plan, o.account, o);
        if (o.hasToAccount() && o.type == qdfTTTransfer)
            planFundRecalc(plan, o.toAccount, o);
        return;
    }
    for (const Holding &holding : movedHoldings(o))
        planHolding(plan, Variant::fromLong(holding.first), Variant::fromLong(holding.second));
    if (o.hasToAccount() && qdfIsCashType(o.type))
        planFundRecalc(plan, o.toAccount, o);
}

// Adds the row's effect.
void QdfTransactionOperation::newSideBalances(BalancePlan &plan) const
{
    const QdfTransactionValues &n = m_new;
    if (isVoid(n.recordType))
        return;
    if (!n.isInvestmentAccount()) {
        planFundRecalc(plan, n.account, n);
        if (n.hasToAccount() && n.type == qdfTTTransfer)
            planFundRecalc(plan, n.toAccount, n);
        return;
    }
    for (const Holding &holding : movedHoldings(n))
        planHolding(plan, Variant::fromLong(holding.first), Variant::fromLong(holding.second));
    if (n.hasToAccount() && qdfIsCashType(n.type))
        planFundRecalc(plan, n.toAccount, n);
}

// The holdings whose quantity a counted row of an investment account moves: its own account's,
// and for a transfer of units the receiving account's too.
std::vector<QdfTransactionOperation::Holding>
QdfTransactionOperation::movedHoldings(const QdfTransactionValues &side) const
{
    std::vector<Holding> holdings;
    const bool counted = side.recordType == qdfTRTCommon || side.recordType == qdfTRTSplit;
    if (!counted || !side.isInvestmentAccount() || !side.hasItem())
        return holdings;
    const qint32 item = side.item.toLong();
    if (qdfIsQuantityInType(side.type) || qdfIsQuantityOutType(side.type))
        holdings.emplace_back(side.account.toLong(), item);
    if (side.type == qdfTTTransfer && side.hasToAccount())
        holdings.emplace_back(side.toAccount.toLong(), item);
    return holdings;
}

// Before a plain row changes or goes: what the holdings it moves hold, to the last bit, so that
// the change of each can be valued exactly afterwards (qdfholdingvalue.h).
void QdfTransactionOperation::noteHeldBefore()
{
    m_heldBefore.clear();
    if (m_old.recordType != qdfTRTCommon)
        return;   // split lines, schedules and void rows are not valued holding by holding
    for (const Holding &holding : movedHoldings(m_old))
        m_heldBefore[holding] = heldQuantity(m_qdf, database(), holding);
}

// A holding's change of quantity, planned once however many sides move it; valueHoldings
// fills in the change.
void QdfTransactionOperation::planHolding(BalancePlan &plan, const Variant &account, const Variant &item) const
{
    for (const BalanceCall &call : plan) {
        if (call.type == qdfCBTInvestmentAccountItemQuantityChange && call.account.toLong() == account.toLong()
            && call.item.toLong() == item.toLong())
            return;
    }
    plan.push_back({qdfCBTInvestmentAccountItemQuantityChange, account, Variant::missing(), item, {}});
}

// Each planned holding gets its change of quantity: what it holds now less what it held before
// the row changed (noted then, or for a holding the stored row did not move, the quantity
// without the row). A holding that did not change is left out. When the value routine, which
// takes the quantity before as the quantity now less the change, would not get the earlier
// figure back to the last bit, the account is valued afresh instead, once, in place of all its
// holdings' changes.
void QdfTransactionOperation::valueHoldings(BalancePlan &plan) const
{
    std::set<qint32> afresh;
    for (BalanceCall &call : plan) {
        if (call.type != qdfCBTInvestmentAccountItemQuantityChange)
            continue;
        const Holding holding{call.account.toLong(), call.item.toLong()};
        const auto noted = m_heldBefore.find(holding);
        const double before = noted != m_heldBefore.end()
                                  ? noted->second
                                  : m_qdf.TotalQuantityWithout(&database(), holding.first, holding.second, m_number);
        const double now = heldQuantity(m_qdf, database(), holding);
        const double change = now - before;
        if (!isExactlyUndone(now, change, before))
            afresh.insert(holding.first);
        else if (change != 0)
            call.para = Variant(change);   // else left missing: nothing to value
    }

    BalancePlan valued;
    std::set<qint32> revalued;
    for (const BalanceCall &call : plan) {
        if (call.type == qdfCBTInvestmentAccountItemQuantityChange) {
            const qint32 account = call.account.toLong();
            if (afresh.count(account)) {
                if (revalued.insert(account).second)
                    valued.push_back({qdfCBTInvestmentReCalcBalanceByAllTransaction, call.account, Variant::missing(),
                                      Variant::missing(), {}});
                continue;
            }
            if (call.para.isMissing())
                continue;
        }
        valued.push_back(call);
    }
    plan = std::move(valued);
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
    valueHoldings(plan);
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
    valueHoldings(plan);
    runBalances(plan);
    if (o.isInvestmentAccount() && o.hasItem() && qdfIsPricedType(o.type))
        updatePrice(qdfUPTAutoUpdateByDelTransaction, Variant::missing(), o.item, Variant(o.date.toDate()));
}
