// The transaction record operation behind clsQdf::ModifyTransactionRecordTableRecord, split
// along its stages: arguments and the row (clsqdf_transaction_row.cpp), schedule row and check
// number (clsqdf_transaction_schedule.cpp), prices and balances after a write
// (clsqdf_transaction_after.cpp) and the delete (clsqdf_transaction_delete.cpp).
//
// Internal to the engine.
#pragma once

#include "cwlf_export.h"
#include "qdffundorder.h"
#include "qdfrecordop.h"

#include "variant/variant.h"

#include <QDate>
#include <QString>

#include <map>
#include <utility>
#include <vector>

class clsQdf;

// The balance, price and share-split services the operation calls after a write. The engine
// uses the real ones; a test may put a recording stand-in in their place to see which calls a
// write makes, in which order.
class CWLF_EXPORT QdfTransactionServices {
public:
    virtual ~QdfTransactionServices() = default;
    virtual void calcBalance(clsQdf &qdf, db::Database *dbQdf, qint32 lngCalcType, const Variant &varAccountNumber,
                             qint32 lngFundViewOrderType, const Variant &varPara, const Variant &varAccountItemNumber);
    virtual void updatePrice(clsQdf &qdf, db::Database *dbQdf, qint32 lngUpdateType,
                             const Variant &varTransactionRecordNumber, const Variant &varAccountItemNumber,
                             const Variant &varDate);
    virtual void applyShareSplit(clsQdf &qdf, db::Database *dbQdf, qint32 lngAccountItemNumber, const QDate &dtmDate,
                                 qint32 lngUnitsBefore, qint32 lngUnitsAfter);

    // The services in use: the real ones unless a test has put others in (nullptr restores them).
    static QdfTransactionServices &current();
    static void replaceForTesting(QdfTransactionServices *services);
};

// What the stages know of one side of the row: before the call (old) or as written (new).
struct QdfTransactionValues {
    qint32 type = 0;
    qint32 recordType = 0;
    qint32 flag = 0;
    Variant account = Variant::null();   // Long or Null
    qint32 accountType = -1;             // -1 without an account
    Variant item = Variant::null();
    Variant toAccount = Variant::null();
    Variant category = Variant::null();
    bool splitParent = false;
    Variant date;                        // date with any time of day
    QString number;
    double quantity = 0;
    double price = 0;
    qint32 splitTermQuantity = 0;        // a share split's ratio as whole numbers; 0 when unusable
    qint32 splitTermPrice = 0;

    bool hasAccount() const { return !account.isNull(); }
    bool hasItem() const { return !item.isNull(); }
    bool hasToAccount() const { return !toAccount.isNull(); }
    bool isInvestmentAccount() const;
};

struct QdfTransactionArguments {
    qint32 lngTransactionType = 255;
    Variant varAccountNumber, varAccountItemNumber;
    qint32 lngTransactionRecordType = 255;
    Variant varTransactionDate, varTransactionNumber, varToOrFundAccountNumber, varPayeeNumber,
        varCategoryNumber, varSubCategoryNumber, varClassification1ItemNumber, varClassification1SubItemNumber,
        varClassification2ItemNumber, varClassification2SubItemNumber;
    qint32 lngTransactionFlagType = 255;
    Variant varQuantity, varPrice, varTotal, varComment, varParentTransactionRecordNumber;
    qint32 lngFrequencyType = 255;
    Variant varFrequencyExtInfo, varLastDueDate;
    qint32 lngFundViewOrderType = -1;
};

class QdfTransactionOperation : public QdfRecordOperation {
public:
    QdfTransactionOperation(clsQdf &qdf, qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *rec,
                            Variant *varNumber, QdfTransactionArguments args);

    // After a New or Edit has run: the row written and the record type it was given (0 when
    // none ran).
    qint32 rowNumber() const { return m_number; }
    qint32 writtenRecordType() const { return m_new.recordType; }

protected:
    Variant takeNewNumber() override;
    void initNewRow(db::TableCursor &rec, qint32 number) override;
    void checkNewArguments() override;
    void readStoredValues(db::TableCursor &rec) override;
    void writeFields(db::TableCursor &rec) override;
    qint32 writtenNumber(db::TableCursor &rec, qint32 number) override;
    void afterWrite(db::TableCursor &rec, qint32 number) override;
    std::vector<QString> deleteStatements() const override;
    void deleteRow(qint32 number) override;

private:
    // Arguments and the row.
    void readOldValues(db::TableCursor &rec);
    void checkOldRow() const;
    qint32 accountTypeOf(const Variant &account) const;
    bool isSplitCategory(const Variant &category) const;
    static void writeReference(db::TableCursor &rec, const QString &field, const Variant &value);
    void readNewValues(db::TableCursor &rec);

    // Split lines.
    void splitLines();
    void tieLineToParent();
    void removeFormerLines();
    void linesFollowParent();
    void editedLine();
    void spreadVoidState();

    // Schedule row and check number.
    void writeSchedule();
    void advanceCheckNumber();

    // Prices and balances.
    struct BalanceCall;
    using BalancePlan = std::vector<BalanceCall>;
    void afterWriteFollowUps();
    void afterDeleteFollowUps();
    void applyNewShareSplit();
    void undoShareSplit();
    void oldSideBalances(BalancePlan &plan) const;
    void newSideBalances(BalancePlan &plan) const;
    void planFundRecalc(BalancePlan &plan, const Variant &account, const QdfTransactionValues &side) const;
    void runBalances(const BalancePlan &plan);

    // Investment holdings (account, investment) that a plain row moves.
    using Holding = std::pair<qint32, qint32>;
    std::vector<Holding> movedHoldings(const QdfTransactionValues &side) const;
    void noteHeldBefore();
    void planHolding(BalancePlan &plan, const Variant &account, const Variant &item) const;
    void valueHoldings(BalancePlan &plan) const;
    void repriceLines(bool ofParent);
    Variant fundKey(const QdfTransactionValues &side) const;
    FundOrderKey orderKey(const QdfTransactionValues &side) const;
    void calcBalance(qint32 type, const Variant &account = Variant::missing(), const Variant &para = Variant::missing(),
                     const Variant &item = Variant::missing());
    void updatePrice(qint32 type, const Variant &transaction = Variant::missing(),
                     const Variant &item = Variant::missing(), const Variant &date = Variant::missing());

    clsQdf &m_qdf;
    db::TableCursor *const m_cursor;
    const QdfTransactionArguments m_args;
    bool m_isEdit = false;
    qint32 m_number = 0;
    QdfTransactionValues m_old;
    QdfTransactionValues m_new;
    // The quantities of the holdings that the stored row moved, read before it changed.
    std::map<Holding, double> m_heldBefore;
};

// Type groups of the stored transaction types.
bool qdfIsPricedType(qint32 type);
bool qdfIsQuantityInType(qint32 type);
bool qdfIsQuantityOutType(qint32 type);
bool qdfIsCashType(qint32 type);
