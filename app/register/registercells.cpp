// RegisterCells: the cell writers of the register rows and the balance values under the grid.
#include "registercells.h"

#include "classificationview.h"
#include "globals.h"
#include "gridroutines.h"
#include "transactionview.h"
#include "transactionview_names.h"

#include "clsqdf.h"
#include "db/recordset.h"
#include "ui/grid.h"

#include <QLabel>

namespace {

constexpr int kNumberCol = 0;
constexpr int kDateCol = 1;
constexpr int kFundTextCol = 2;
constexpr int kFlagCol = 3;
constexpr int kDecreaseCol = 4;
constexpr int kIncreaseCol = 5;
constexpr int kBalanceCol = 6;

constexpr int kInvDateCol = 0;
constexpr int kInvTextCol = 1;
constexpr int kInvActivityCol = 2;
constexpr int kInvQuantityCol = 4;
constexpr int kInvPriceCol = 5;
constexpr int kInvTotalCol = 6;

const QChar kLineBreak(QChar(13));

bool AllDetails()
{
    return AppearanceType != 0;
}

qint32 BasicTypeOf(qint32 lngAccountType)
{
    return Qdf().GetAccountTypeInfo(qdfAccountTypeBasicAccountType, lngAccountType).toLong();
}

// "a" alone, or "a: b" when the second part shows.
QString WithSubEntry(const QString &main, const QString &sub)
{
    return sub.isEmpty() ? main : main + QStringLiteral(": ") + sub;
}

}  // namespace

bool IsFundRegister()
{
    return (lngCurrBasicAccountType & qdfBATFund) != 0;
}

RegisterCells::RegisterCells(Grid *grid) : m_grid(grid) {}

void RegisterCells::setBalanceLabels(QLabel *endingValue, QLabel *cashValue)
{
    m_endingValue = endingValue;
    m_cashValue = cashValue;
}

qint32 RegisterCells::accountTypeOf(qint32 lngAccountNumber)
{
    const auto known = m_accountTypes.constFind(lngAccountNumber);
    if (known != m_accountTypes.constEnd())
        return *known;
    grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccount->Seek({Variant::fromLong(lngAccountNumber)});
    // A missing owner raises "no current record" here, which the caller reports.
    const qint32 type = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
    m_accountTypes.insert(lngAccountNumber, type);
    return type;
}

RegisterCells::Owner RegisterCells::seekRow(int lngRow)
{
    grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
    grecTransactionRecord->Seek({Variant::fromLong(m_grid->RowData(lngRow))});
    Owner owner;
    owner.accountType = accountTypeOf(grecTransactionRecord->Fields(QStringLiteral("AccountNumber")).toLong());
    owner.basicAccountType = BasicTypeOf(owner.accountType);
    return owner;
}

QString RegisterCells::fitted(const QString &text, int col) const
{
    if (text.isEmpty())
        return text;
    constexpr qsizetype kMostKept = 20000;   // bounds the memory a register of unique memos takes
    const double width = m_grid->ColWidth(col);
    const QFont font = m_grid->font();
    FitCache &cache = m_fits[col];
    if (cache.width != width || !(cache.font == font)) {
        cache.texts.clear();
        cache.width = width;
        cache.font = font;
    }
    const auto known = cache.texts.constFind(text);
    if (known != cache.texts.constEnd())
        return *known;
    const QString cut = Qdf().LimitedStr(text, font, width, true, 2, false, true);
    if (cache.texts.size() < kMostKept)
        cache.texts.insert(text, cut);
    return cut;
}

void RegisterCells::WriteRowCells(int lngRow)
{
    writeRowCells(lngRow, seekRow(lngRow));
}

void RegisterCells::WriteRowTextCells(int lngRow)
{
    const Owner owner = seekRow(lngRow);
    if (m_wholeRows) {
        writeRowCells(lngRow, owner);
        if (!IsFundRegister())
            writeInvestmentCells(lngRow, owner);
        ++m_wholeRowsWritten;
    }
    writeRowTextCells(lngRow, owner);
}

void RegisterCells::WriteInvestmentCells(int lngRow)
{
    writeInvestmentCells(lngRow, seekRow(lngRow));
}

void RegisterCells::beginWholeRows()
{
    m_wholeRows = true;
    m_wholeRowsWritten = 0;
}

int RegisterCells::endWholeRows()
{
    m_wholeRows = false;
    return m_wholeRowsWritten;
}

void RegisterCells::writeRowCells(int lngRow, const Owner &owner)
{
    const db::TableCursor &rec = *grecTransactionRecord;
    const QString flagMark = TransactionFlagField(fgtMark, rec, lngCurrAccountNumber).toString();
    if (IsFundRegister()) {
        m_grid->setTextMatrix(lngRow, kNumberCol, TransactionNumberField(fgtText, rec).toString());
        m_grid->setTextMatrix(lngRow, kDateCol, TransactionDateText(rec));
        m_grid->setTextMatrix(lngRow, kFlagCol, flagMark);
        // The two amount columns are equally wide, so one fit serves either.
        const QString amount =
            fitted(TransactionTotalField(fgtText, rec, lngCurrBasicAccountType, false).toString(), kDecreaseCol);
        const bool decreases = TransactionIncreaseOrDecreaseType(rec, lngCurrAccountNumber, owner.accountType,
                                                                 owner.basicAccountType) == qdfIODTDecrease;
        m_grid->setTextMatrix(lngRow, kDecreaseCol, decreases ? amount : QString());
        m_grid->setTextMatrix(lngRow, kIncreaseCol, decreases ? QString() : amount);
        return;
    }
    m_grid->setTextMatrix(lngRow, kInvDateCol, TransactionDateText(rec));
    m_grid->setTextMatrix(lngRow, kFlagCol, flagMark);
    m_grid->setTextMatrix(lngRow, kInvQuantityCol, fitted(TransactionQuantityText(rec), kInvQuantityCol));
    m_grid->setTextMatrix(lngRow, kInvTotalCol,
                          fitted(TransactionTotalField(fgtText, rec, lngCurrBasicAccountType, true).toString(),
                                 kInvTotalCol));
}

void RegisterCells::writeRowTextCells(int lngRow, const Owner &owner)
{
    const db::TableCursor &rec = *grecTransactionRecord;
    QStringList lines;
    if (IsFundRegister()) {
        lines << fitted(TransactionPayeeField(fgtText, rec).toString(), kFundTextCol);
        if (AllDetails()) {
            const QString category = TransactionCategoryField(fgtText, rec, lngCurrAccountNumber,
                                                              lngCurrBasicAccountType, owner.basicAccountType, false)
                                         .toString();
            QString categoryLine;
            if (!category.isEmpty())
                categoryLine =
                    WithSubEntry(category, TransactionSubCategoryField(fgtText, rec, lngCurrAccountNumber).toString());
            lines << fitted(categoryLine, kFundTextCol);
            const bool split = category == strReservedSplit;
            const TransactionView::Names *names = TransactionView::Names::active();
            const long classifications =
                names ? static_cast<long>(names->schemes.size()) : grecClassification->RecordCount();
            if (classifications > 0) {
                const QString item = TransactionClassification1ItemField(fgtText, rec, lngCurrAccountNumber, split)
                                         .toString();
                lines << fitted(item.isEmpty() ? item
                                               : WithSubEntry(item, TransactionClassification1SubItemField(
                                                                        fgtText, rec, lngCurrAccountNumber, split)
                                                                        .toString()),
                                kFundTextCol);
            }
            if (classifications > 1) {
                const QString item = TransactionClassification2ItemField(fgtText, rec, lngCurrAccountNumber, split)
                                         .toString();
                lines << fitted(item.isEmpty() ? item
                                               : WithSubEntry(item, TransactionClassification2SubItemField(
                                                                        fgtText, rec, lngCurrAccountNumber, split)
                                                                        .toString()),
                                kFundTextCol);
            }
            lines << fitted(TransactionMemoText(rec, lngCurrAccountNumber, owner.basicAccountType), kFundTextCol);
        }
        m_grid->setTextMatrix(lngRow, kFundTextCol, lines.join(kLineBreak));
        return;
    }
    lines << fitted(TransactionInvestmentField(fgtText, rec).toString(), kInvTextCol);
    if (AllDetails()) {
        QString account = TransactionToAccountField(fgtText, rec, lngCurrAccountNumber).toString();
        if (account.isEmpty())
            account = TransactionFromAccountField(fgtText, rec, lngCurrBasicAccountType).toString();
        lines << fitted(account, kInvTextCol);
        lines << fitted(TransactionMemoText(rec, lngCurrAccountNumber, owner.basicAccountType), kInvTextCol);
    }
    m_grid->setTextMatrix(lngRow, kInvTextCol, lines.join(kLineBreak));
}

void RegisterCells::writeInvestmentCells(int lngRow, const Owner &owner)
{
    const db::TableCursor &rec = *grecTransactionRecord;
    const qint32 activity =
        TransactionActivityForAccount(rec, lngCurrAccountNumber, lngCurrAccountType, owner.basicAccountType);
    QStringList activityLines{
        Qdf().GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeName, activity, lngCurrBasicAccountType,
                                                 QString(), false)
            .toString()};
    QStringList priceLines{fitted(TransactionPriceText(rec), kInvPriceCol)};
    if (AllDetails()) {
        const QString category = TransactionCategoryField(fgtText, rec, lngCurrAccountNumber, lngCurrBasicAccountType,
                                                          owner.basicAccountType, false)
                                     .toString();
        if (!category.isEmpty()) {
            activityLines << fitted(category, kInvActivityCol);
            const QString sub = TransactionSubCategoryField(fgtText, rec, lngCurrAccountNumber).toString();
            if (!sub.isEmpty())
                activityLines << fitted(strSubCategoryPrefixInList + sub, kInvActivityCol);
        }
        const QString commission = TransactionCommissionText(rec, owner.basicAccountType);
        if (!commission.isEmpty())
            priceLines << fitted(commission, kInvPriceCol);
    }
    m_grid->setTextMatrix(lngRow, kInvActivityCol, activityLines.join(kLineBreak));
    m_grid->setTextMatrix(lngRow, kInvPriceCol, priceLines.join(kLineBreak));
}

void RegisterCells::WriteBalanceCell(int lngRow)
{
    grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
    grecTransactionRecord->Seek({Variant::fromLong(m_grid->RowData(lngRow))});
    m_grid->setTextMatrix(
        lngRow, kBalanceCol,
        fitted(TransactionBalanceText(*grecTransactionRecord, lngCurrAccountNumber, lngCurrBasicAccountType),
               kBalanceCol));
}

void RegisterCells::refreshColumn(void (RegisterCells::*writer)(int))
{
    GridRedrawOff redrawOff(m_grid);
    TransactionView::NamesScope names;
    // The last row is the blank row of a new transaction, which shows nothing.
    for (int row = m_grid->FixedRows(); row <= m_grid->Rows() - 2; ++row)
        (this->*writer)(row);
}

void RegisterCells::RefreshTextColumns()
{
    refreshColumn(&RegisterCells::WriteRowTextCells);
}

void RegisterCells::RefreshBalanceColumn()
{
    // Every balance moves after a write, so the whole column is rewritten each time: from one
    // read of the account's stored balances rather than two seeks per row. The texts are those of
    // TransactionBalanceText (WriteBalanceCell), which a test holds them to.
    GridRedrawOff redrawOff(m_grid);
    struct Stored {
        bool isVoid = false;
        Variant balance;
    };
    QHash<qint32, Stored> stored;
    const Variant account = Variant::fromLong(lngCurrAccountNumber);
    std::unique_ptr<db::Recordset> rows = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT t.TransactionRecordNumber AS N, t.TransactionRecordType AS T, b.Balance AS B "
                       "FROM TransactionRecord t LEFT JOIN BalanceInfo b "
                       "ON b.TransactionRecordNumber = t.TransactionRecordNumber AND b.AccountNumber = ? "
                       "WHERE t.AccountNumber = ? OR t.ToOrFundAccountNumber = ?"),
        {account, account, account});
    for (; !rows->AtEOF(); rows->MoveNext()) {
        stored.insert(rows->Fields(QStringLiteral("N")).toLong(),
                      {(rows->Fields(QStringLiteral("T")).toLong() & qdfTRTVoid) != 0,
                       rows->CurrencyField(QStringLiteral("B"))});
    }
    const bool assets = (lngCurrBasicAccountType & qdfBATAssets) != 0;
    for (int row = m_grid->FixedRows(); row <= m_grid->Rows() - 2; ++row) {
        const auto found = stored.constFind(m_grid->RowData(row));
        if (found == stored.constEnd()) {
            WriteBalanceCell(row);   // a row the file no longer holds: its seek reports it
            continue;
        }
        QString text;
        if (found->isVoid) {
            text = QStringLiteral("*Void*");
        } else if (!found->balance.isNull()) {
            const Currency balance = found->balance.toCurrency();
            text = FormatMoneyText(assets ? balance : -balance);
        }
        m_grid->setTextMatrix(row, kBalanceCol, fitted(text, kBalanceCol));
    }
}

void RegisterCells::RefreshInvestmentColumns()
{
    refreshColumn(&RegisterCells::WriteInvestmentCells);
}

namespace {

// The account's stored balance; what a liability account owes shows positive.
QString AccountBalanceText(qint32 lngAccountNumber)
{
    grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccount->Seek({Variant::fromLong(lngAccountNumber)});
    Currency balance = grecAccount->Fields(QStringLiteral("Balance")).toCurrency();
    if (BasicTypeOf(grecAccount->Fields(QStringLiteral("AccountType")).toLong()) & qdfBATLiability)
        balance = -balance;
    return FormatMoneyText(balance);
}

}  // namespace

void RegisterCells::ShowRegisterBalances()
{
    if (m_endingValue)
        SetLabelText(m_endingValue, AccountBalanceText(lngCurrAccountNumber), true, 0, false, true);
    if (blnCurrHasAssociatedAccount && m_cashValue)
        SetLabelText(m_cashValue, AccountBalanceText(lngCurrAssociatedAccountNumber), true, 0, false, true);
}
