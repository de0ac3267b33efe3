// RegisterCells: the cell writers of the register rows and the balance values under the grid.
#include "register/registercells.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "register/registercelltexts.h"
#include "register/transactionview.h"
#include "register/transactionview_names.h"

#include "clsqdf.h"
#include "qdfshowntext.h"
#include "db/recordset.h"
#include "ui/grid.h"
#include "ui/textmeasurer.h"
#include "variant/cwlerror.h"

#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <array>

#include <optional>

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

namespace {

// Rows read at once for the rows the grid is about to draw: a page and some, so that scrolling
// by a page reads one set. Rows needed one after another (every row written at once) read twice
// as many each time, up to the most.
constexpr int kRowsReadForDrawing = 128;
constexpr int kMostRowsReadAtOnce = 4096;
// Rows above the one needed that are read with it: the rows just above a page drawn scrolling up.
constexpr int kRowsReadAbove = 16;

}  // namespace

RegisterCells::RegisterCells(Grid *grid) : m_grid(grid) {}

RegisterCells::~RegisterCells()
{
    dropDeferredRows();
    if (m_grid)
        m_grid->setRowFiller(nullptr);
}

void RegisterCells::setGrid(Grid *grid)
{
    dropDeferredRows();
    if (m_grid)
        m_grid->setRowFiller(nullptr);
    m_grid = grid;
}

void RegisterCells::deferRows(int first, int last)
{
    dropDeferredRows();
    m_deferred = std::make_unique<Deferred>();
    m_deferring = true;
    m_grid->setRowFiller([this](int row) { fillDeferredRow(row); });
    m_grid->setRowsPending(first, last);
}

void RegisterCells::endDeferring()
{
    m_deferring = false;
    if (!m_deferred)
        return;
    if (!m_grid || m_grid->pendingRowCount() == 0) {
        m_deferred.reset();
        return;
    }
    // The rows not written stay so until the grid needs them; what was read for those drawn goes.
    m_deferred->held = Held();
    m_deferred->names.reset();
    m_deferred->lastRead = -1;
}

void RegisterCells::fillDeferredRows()
{
    if (m_deferred && m_grid)
        m_grid->fillPendingRows();
    m_deferred.reset();
}

void RegisterCells::dropDeferredRows()
{
    m_deferring = false;
    if (m_deferred && m_grid)
        m_grid->dropPendingRows();
    m_deferred.reset();
}

void RegisterCells::readRowsForDrawing(int lngRow)
{
    Deferred &deferred = *m_deferred;
    // Needed right after the last set read (every row being written in turn): a larger set.
    const bool following = deferred.lastRead >= 0 && lngRow > deferred.lastRead && lngRow <= deferred.lastRead + 1 + kRowsReadAbove;
    deferred.readCount = following ? std::min(deferred.readCount * 2, kMostRowsReadAtOnce) : kRowsReadForDrawing;
    const int first = following ? lngRow : std::max(m_grid->FixedRows(), lngRow - kRowsReadAbove);
    std::vector<qint32> numbers;
    numbers.reserve(static_cast<size_t>(deferred.readCount + kRowsReadAbove));
    int last = lngRow;
    for (int row = first; row < m_grid->Rows() && row <= lngRow + deferred.readCount; ++row) {
        if (m_grid->isRowPending(row) || row == lngRow) {
            numbers.push_back(m_grid->RowData(row));
            last = row;
        }
    }
    deferred.lastRead = last;
    deferred.held = Held();
    fillHeld(deferred.held, RegisterRowQuery::ReadSome(numbers, lngCurrAccountNumber));
    // The names as they are now, as any writer between loads takes them.
    if (const TransactionView::Names *active = TransactionView::Names::active())
        deferred.names = *active;
    else
        deferred.names.emplace();
}

void RegisterCells::writeDeferredRow(int lngRow, const RegisterRowData &row)
{
    const Owner owner = ownerOf(row);
    // What the load writes of a row: its cells, its text column, then its balance (fund) or its
    // activity and price (investment).
    writeRowCells(lngRow, row, owner);
    writeRowTextCells(lngRow, row, owner);
    if (IsFundRegister())
        writeBalanceCell(lngRow, (row.recordType & qdfTRTVoid) != 0, row.balance, true);
    else
        writeInvestmentCells(lngRow, row, owner);
}

void RegisterCells::fillDeferredRow(int lngRow)
{
    if (!m_deferred)
        return;
    const RegisterRowData *row = findHeld(m_deferred->held, m_grid->RowData(lngRow));
    QString failure;
    try {
        if (!row) {
            readRowsForDrawing(lngRow);
            row = findHeld(m_deferred->held, m_grid->RowData(lngRow));
            // A transaction the file no longer holds is one being taken out of the register (its
            // row is written with the others just before it is removed): it shows nothing.
            if (!row)
                return;
        }
        const TransactionView::NamesScope names(*m_deferred->names);
        writeDeferredRow(lngRow, *row);
    } catch (const CwlError &e) {
        failure = QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description());
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        // The grid may be drawing: the register is given up once the waiting events are answered.
        dropDeferredRows();
        QTimer::singleShot(0, m_grid, [this, failure] {
            if (deferredFailure)
                deferredFailure(failure);
        });
        return;
    }
    if (m_grid->pendingRowCount() == 0 && !m_deferring)
        m_deferred.reset();
}

void RegisterCells::setBalanceLabels(QLabel *endingValue, QLabel *cashValue)
{
    m_endingValue = endingValue;
    m_cashValue = cashValue;
}

void RegisterCells::holdRows(std::vector<RegisterRowData> rows, bool blnEveryRow)
{
    m_held = Held();
    m_heldEveryRow = blnEveryRow;
    fillHeld(m_held, std::move(rows));
}

void RegisterCells::fillHeld(Held &into, std::vector<RegisterRowData> rows)
{
    into.rows = std::move(rows);
    const std::vector<RegisterRowData> &held = into.rows;
    if (held.empty())
        return;
    const auto [least, most] = std::minmax_element(held.begin(), held.end(), [](const auto &a, const auto &b) {
        return a.recordNumber < b.recordNumber;
    });
    const qint64 span = qint64(most->recordNumber) - least->recordNumber + 1;
    // A table at most a few times the rows' count; a later row of the same number wins, as an
    // insert into the hash would.
    if (span <= 4 * qint64(held.size()) + 1024) {
        into.firstNumber = least->recordNumber;
        into.byNumber.assign(static_cast<size_t>(span), -1);
        for (size_t i = 0; i < held.size(); ++i)
            into.byNumber[static_cast<size_t>(held[i].recordNumber - into.firstNumber)] = static_cast<qint32>(i);
        return;
    }
    into.sparse.reserve(static_cast<qsizetype>(held.size()));
    for (size_t i = 0; i < held.size(); ++i)
        into.sparse.insert(held[i].recordNumber, static_cast<qsizetype>(i));
}

void RegisterCells::releaseRows()
{
    m_held = Held();
    m_heldEveryRow = false;
}

const RegisterRowData *RegisterCells::heldRow(qint32 lngRecordNumber) const
{
    return findHeld(m_held, lngRecordNumber);
}

const RegisterRowData *RegisterCells::findHeld(const Held &held, qint32 lngRecordNumber)
{
    if (!held.byNumber.empty()) {
        const qint64 at = qint64(lngRecordNumber) - held.firstNumber;
        if (at < 0 || at >= qint64(held.byNumber.size()))
            return nullptr;
        const qint32 place = held.byNumber[static_cast<size_t>(at)];
        return place < 0 ? nullptr : &held.rows[static_cast<size_t>(place)];
    }
    const auto found = held.sparse.constFind(lngRecordNumber);
    return found == held.sparse.constEnd() ? nullptr : &held.rows[static_cast<size_t>(*found)];
}

const RegisterRowData &RegisterCells::rowOf(int lngRow)
{
    const qint32 number = m_grid->RowData(lngRow);
    if (const RegisterRowData *held = heldRow(number))
        return *held;
    std::optional<RegisterRowData> read = RegisterRowQuery::ReadOne(number, lngCurrAccountNumber);
    if (!read)
        throw CwlError(3021, QStringLiteral("No current record."));
    m_single = std::move(*read);
    return m_single;
}

RegisterCells::Owner RegisterCells::ownerOf(const RegisterRowData &row)
{
    Owner owner;
    owner.accountType = RegisterCellTexts::OwnerAccountType(row);
    auto basic = m_basicTypes.constFind(owner.accountType);
    if (basic == m_basicTypes.constEnd())
        basic = m_basicTypes.insert(owner.accountType, BasicTypeOf(owner.accountType));
    owner.basicAccountType = *basic;
    return owner;
}

QString RegisterCells::flagMark(const RegisterRowData &row)
{
    const qint32 flag = RegisterCellTexts::ViewingFlag(row, lngCurrAccountNumber);
    auto mark = m_flagMarks.constFind(flag);
    if (mark == m_flagMarks.constEnd())
        mark = m_flagMarks.insert(flag, RegisterCellTexts::FlagMark(row, lngCurrAccountNumber));
    return *mark;
}

bool RegisterCells::holdsEveryRow() const
{
    if (m_heldEveryRow)
        return true;
    for (int row = m_grid->FixedRows(); row <= m_grid->Rows() - 2; ++row) {
        if (!heldRow(m_grid->RowData(row)))
            return false;
    }
    return true;
}

bool RegisterCells::digitsAlike(const QFont &font) const
{
    if (!m_digitsAlike || !(font == m_digitsFont)) {
        m_digitsFont = font;
        const double zero = TextMeasurer::widthTwips(QStringLiteral("0"), font);
        bool alike = true;
        for (char digit = '1'; digit <= '9' && alike; ++digit)
            alike = TextMeasurer::widthTwips(QString(QLatin1Char(digit)), font) == zero;
        // No pair of digits or separators drawn closer or wider than alone.
        alike = alike && TextMeasurer::widthTwips(QStringLiteral("-9,876,543.2101"), font) ==
                             TextMeasurer::widthTwips(QStringLiteral("-0,000,000.0000"), font);
        m_digitsAlike = alike;
    }
    return *m_digitsAlike;
}

namespace {

// The shape of a number text (each digit made a 0), or "" for any other text.
QString NumberShape(const QString &text)
{
    QString shape = text;
    for (QChar &c : shape) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QLatin1Char('0');
        else if (c != QLatin1Char(',') && c != QLatin1Char('.') && c != QLatin1Char('-'))
            return QString();
    }
    return shape;
}

}  // namespace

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
        cache.shapes.clear();
        cache.width = width;
        cache.font = font;
    }
    const auto known = cache.texts.constFind(text);
    if (known != cache.texts.constEnd())
        return *known;
    // LimitedStr (a reserve of two blanks, points when cut) gives back a text that fits whole
    // with its reserve unchanged, but only after measuring each of its prefixes: one measure
    // of the whole text settles most cells, and amounts and balances, nearly all different,
    // are settled by their shape when the font draws its digits alike.
    static const QString reserve(2, QLatin1Char(' '));
    const QString shape = NumberShape(text);
    if (!shape.isEmpty() && digitsAlike(font)) {
        auto fits = cache.shapes.constFind(shape);
        if (fits == cache.shapes.constEnd())
            fits = cache.shapes.insert(shape, TextMeasurer::widthTwips(shape + reserve, font) <= width);
        if (*fits)
            return text;
    }
    const QString cut = TextMeasurer::widthTwips(text + reserve, font) <= width
                            ? text
                            : Qdf().LimitedStr(text, font, width, true, 2, false, true);
    if (cache.texts.size() < kMostKept)
        cache.texts.insert(text, cut);
    return cut;
}

void RegisterCells::setCell(int lngRow, int lngCol, const QString &text)
{
    // Most rows leave one amount column, and many their number, empty: a cell that shows nothing
    // gets no item, which the grid would make, announce and later free for each of them.
    if (text.isEmpty() && m_grid->isTextEmpty(lngRow, lngCol))
        return;
    m_grid->setTextMatrix(lngRow, lngCol, text);
}

QString RegisterCells::dateText(const RegisterRowData &row)
{
    if (m_dateFormat != strDateFormat) {
        m_dates.clear();
        m_dateFormat = strDateFormat;
    }
    auto known = m_dates.constFind(row.date);
    if (known == m_dates.constEnd())
        known = m_dates.insert(row.date, RegisterCellTexts::DateText(row));
    return *known;
}

namespace {

// The names for the writers: those read for the fill when there are any, else read here.
class WriterNames {
public:
    WriterNames()
    {
        if (!TransactionView::Names::active())
            m_scope.emplace();
    }

private:
    std::optional<TransactionView::NamesScope> m_scope;
};

}  // namespace

void RegisterCells::WriteRowCells(int lngRow)
{
    const RegisterRowData &row = rowOf(lngRow);
    writeRowCells(lngRow, row, ownerOf(row));
}

void RegisterCells::WriteRowTextCells(int lngRow)
{
    const WriterNames names;
    const RegisterRowData &row = rowOf(lngRow);
    writeRowTextCells(lngRow, row, ownerOf(row));
}

void RegisterCells::WriteInvestmentCells(int lngRow)
{
    const WriterNames names;
    const RegisterRowData &row = rowOf(lngRow);
    writeInvestmentCells(lngRow, row, ownerOf(row));
}

void RegisterCells::writeRowCells(int lngRow, const RegisterRowData &row, const Owner &owner)
{
    using namespace RegisterCellTexts;
    const QString mark = flagMark(row);
    if (IsFundRegister()) {
        setCell(lngRow, kNumberCol, row.number);
        setCell(lngRow, kDateCol, dateText(row));
        setCell(lngRow, kFlagCol, mark);
        // The two amount columns are equally wide, so one fit serves either.
        const QString amount = fitted(TotalText(row, lngCurrBasicAccountType, false), kDecreaseCol);
        const bool decreases = IncreaseOrDecreaseType(row, lngCurrAccountNumber, owner.accountType,
                                                      owner.basicAccountType) == qdfIODTDecrease;
        setCell(lngRow, kDecreaseCol, decreases ? amount : QString());
        setCell(lngRow, kIncreaseCol, decreases ? QString() : amount);
        return;
    }
    setCell(lngRow, kInvDateCol, dateText(row));
    setCell(lngRow, kFlagCol, mark);
    setCell(lngRow, kInvQuantityCol, fitted(QuantityText(row), kInvQuantityCol));
    setCell(lngRow, kInvTotalCol, fitted(TotalText(row, lngCurrBasicAccountType, true), kInvTotalCol));
}

void RegisterCells::writeRowTextCells(int lngRow, const RegisterRowData &row, const Owner &owner)
{
    using namespace RegisterCellTexts;
    const TransactionView::Names &names = *TransactionView::Names::active();
    const qint32 account = lngCurrAccountNumber;
    // The lines are gathered first and joined into one text made at its length: a text grown
    // line by line was copied again at nearly every line, for every row of a load.
    constexpr int kMostLines = 5;
    std::array<QString, kMostLines> lines;
    int count = 0;
    const auto addLine = [&lines, &count](const QString &line) { lines[static_cast<size_t>(count++)] = line; };
    const auto joined = [&lines, &count] {
        qsizetype length = count - 1;
        for (int i = 0; i < count; ++i)
            length += lines[static_cast<size_t>(i)].size();
        if (count == 1)
            return lines[0];
        QString text;
        text.reserve(length);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                text += kLineBreak;
            text += lines[static_cast<size_t>(i)];
        }
        return text;
    };
    if (IsFundRegister()) {
        addLine(fitted(PayeeText(row, names), kFundTextCol));
        if (AllDetails()) {
            const QString category =
                CategoryText(row, names, account, lngCurrBasicAccountType, owner.basicAccountType);
            addLine(fitted(category.isEmpty() ? category
                                              : WithSubEntry(category, SubCategoryText(row, names, account)),
                           kFundTextCol));
            const bool split = category == strReservedSplit;
            const size_t classifications = names.schemes.size();
            for (int scheme = 0; scheme < 2 && static_cast<size_t>(scheme) < classifications; ++scheme) {
                // A split says "Split" once for its categories, and again only for a classification
                // that its lines use: three lines of "Split" told nothing.
                if (split && !std::binary_search(row.splitLineClassifications.begin(),
                                                 row.splitLineClassifications.end(),
                                                 names.schemes[static_cast<size_t>(scheme)])) {
                    addLine(QString());
                    continue;
                }
                const QString item = ClassificationText(row, names, account, split, scheme, false);
                addLine(fitted(item.isEmpty()
                                   ? item
                                   : WithSubEntry(item, ClassificationText(row, names, account, split, scheme, true)),
                               kFundTextCol));
            }
            addLine(fitted(MemoText(row, names, account, owner.basicAccountType), kFundTextCol));
        }
        setCell(lngRow, kFundTextCol, joined());
        return;
    }
    addLine(fitted(InvestmentText(row, names), kInvTextCol));
    if (AllDetails()) {
        QString other = ToAccountText(row, names, account);
        if (other.isEmpty())
            other = FromAccountText(row, names, lngCurrBasicAccountType);
        addLine(fitted(other, kInvTextCol));
        addLine(fitted(MemoText(row, names, account, owner.basicAccountType), kInvTextCol));
    }
    setCell(lngRow, kInvTextCol, joined());
}

void RegisterCells::writeInvestmentCells(int lngRow, const RegisterRowData &row, const Owner &owner)
{
    using namespace RegisterCellTexts;
    const TransactionView::Names &names = *TransactionView::Names::active();
    const qint32 activity =
        ActivityForAccount(row, lngCurrAccountNumber, lngCurrAccountType, owner.basicAccountType);
    QStringList activityLines{shownLookupText(
        Qdf().GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeName, activity, lngCurrBasicAccountType,
                                                 QString(), false)
            .toString())};
    QStringList priceLines{fitted(PriceText(row), kInvPriceCol)};
    if (AllDetails()) {
        const QString category =
            CategoryText(row, names, lngCurrAccountNumber, lngCurrBasicAccountType, owner.basicAccountType);
        if (!category.isEmpty()) {
            activityLines << fitted(category, kInvActivityCol);
            const QString sub = SubCategoryText(row, names, lngCurrAccountNumber);
            if (!sub.isEmpty())
                activityLines << fitted(strSubCategoryPrefixInList + sub, kInvActivityCol);
        }
        const QString commission = CommissionText(row, owner.basicAccountType);
        if (!commission.isEmpty())
            priceLines << fitted(commission, kInvPriceCol);
    }
    setCell(lngRow, kInvActivityCol, activityLines.join(kLineBreak));
    setCell(lngRow, kInvPriceCol, priceLines.join(kLineBreak));
}

void RegisterCells::writeBalanceCell(int lngRow, bool blnVoid, const std::optional<Currency> &balance,
                                     bool blnEvenIfShown)
{
    // A cell that already shows the balance keeps it: after a write only the balances from the
    // changed transaction on move, and formatting and measuring thousands of unchanged ones is
    // what a refresh would otherwise cost. A cell found empty was cleared or its row made anew.
    const qint32 record = m_grid->RowData(lngRow);
    const ShownBalance now{blnVoid, balance};
    if (!blnEvenIfShown) {
        const auto shown = m_shownBalances.constFind(record);
        if (shown != m_shownBalances.constEnd() && *shown == now && !m_grid->isTextEmpty(lngRow, kBalanceCol))
            return;
    }
    setCell(lngRow, kBalanceCol,
                          fitted(RegisterCellTexts::BalanceText(blnVoid, balance, lngCurrBasicAccountType),
                                 kBalanceCol));
    m_shownBalances.insert(record, now);
}

void RegisterCells::WriteBalanceCell(int lngRow)
{
    const RegisterRowData &row = rowOf(lngRow);
    writeBalanceCell(lngRow, (row.recordType & qdfTRTVoid) != 0, row.balance, true);
}

void RegisterCells::refreshColumn(void (RegisterCells::*writer)(int))
{
    GridRedrawOff redrawOff(m_grid);
    const WriterNames names;
    if (m_deferring) {
        // The rows the load left are written whole when needed, with the columns as they are then.
        for (int row = m_grid->FixedRows(); row <= m_grid->Rows() - 2; ++row) {
            if (!m_grid->isRowPending(row))
                (this->*writer)(row);
        }
        return;
    }
    // Between loads any row may have changed: the account's rows are read again, all at once,
    // and what was held before is given back afterwards.
    struct Restore {
        RegisterCells *cells;
        std::optional<Held> before;
        ~Restore()
        {
            if (before)
                cells->m_held = std::move(*before);
        }
    } restore{this, std::nullopt};
    if (!holdsEveryRow()) {
        restore.before = std::move(m_held);
        // Rows not yet written are read when they are drawn: only the written ones are read here,
        // by their numbers when they are a few of the account's rows.
        std::vector<qint32> written;
        if (m_grid->pendingRowCount() > 0) {
            for (int row = m_grid->FixedRows(); row <= m_grid->Rows() - 2; ++row) {
                if (!m_grid->isRowPending(row))
                    written.push_back(m_grid->RowData(row));
            }
        }
        if (m_grid->pendingRowCount() > 0 && written.size() <= kMostRowsReadAtOnce)
            holdRows(RegisterRowQuery::ReadSome(written, lngCurrAccountNumber));
        else
            holdRows(RegisterRowQuery::ReadAccount(lngCurrAccountNumber));
    }
    // The last row is the blank row of a new transaction, which shows nothing.
    for (int row = m_grid->FixedRows(); row <= m_grid->Rows() - 2; ++row) {
        if (!m_grid->isRowPending(row))
            (this->*writer)(row);
    }
}

void RegisterCells::RefreshTextColumns()
{
    refreshColumn(&RegisterCells::WriteRowTextCells);
}

namespace {

// The balances read for a refresh, found by record number. Record numbers are handed out one
// after another, so a table indexed by them is direct and small; a lookup per row in a hash is
// what a refresh of a long register would otherwise spend its time on. Numbers spread far apart
// (a file whose rows came from elsewhere) fall back to the hash.
class BalanceTable {
public:
    explicit BalanceTable(const std::vector<RegisterRowQuery::RegisterBalance> &read)
    {
        qint32 highest = -1;
        bool negative = false;
        for (const RegisterRowQuery::RegisterBalance &balance : read) {
            highest = std::max(highest, balance.recordNumber);
            negative = negative || balance.recordNumber < 0;
        }
        m_direct = !negative && qint64(highest) <= 4 * qint64(read.size()) + 4096;
        if (m_direct)
            m_table.assign(static_cast<std::size_t>(highest + 1), nullptr);
        else
            m_hash.reserve(static_cast<qsizetype>(read.size()));
        // A void transaction is read last and shows "*Void*" whatever balance it may still have.
        for (const RegisterRowQuery::RegisterBalance &balance : read) {
            if (m_direct)
                m_table[static_cast<std::size_t>(balance.recordNumber)] = &balance;
            else
                m_hash.insert(balance.recordNumber, &balance);
        }
    }

    const RegisterRowQuery::RegisterBalance *find(qint32 record) const
    {
        if (m_direct)
            return record >= 0 && std::size_t(record) < m_table.size() ? m_table[std::size_t(record)] : nullptr;
        return m_hash.value(record, nullptr);
    }

private:
    bool m_direct = true;
    std::vector<const RegisterRowQuery::RegisterBalance *> m_table;
    QHash<qint32, const RegisterRowQuery::RegisterBalance *> m_hash;
};

}  // namespace

void RegisterCells::RefreshBalanceColumn()
{
    GridRedrawOff redrawOff(m_grid);
    const double width = m_grid->ColWidth(kBalanceCol);
    const QFont font = m_grid->font();
    // Texts cut to another width may fit now, or no longer fit: then every cell is written anew.
    const bool everyCell = width != m_balanceWidth || !(font == m_balanceFont);
    m_balanceWidth = width;
    m_balanceFont = font;
    if (everyCell)
        m_shownBalances.clear();
    // Grown once for every row rather than rehashed again and again as a load's rows come.
    // Rows not yet written take their balance when they are drawn.
    m_shownBalances.reserve(std::max<qsizetype>(m_shownBalances.size(), m_grid->Rows() - m_grid->pendingRowCount()));
    if (m_deferring) {
        for (int row = m_grid->FixedRows(); row <= m_grid->Rows() - 2; ++row) {
            if (!m_grid->isRowPending(row))
                WriteBalanceCell(row);
        }
        return;
    }
    if (holdsEveryRow()) {
        for (int row = m_grid->FixedRows(); row <= m_grid->Rows() - 2; ++row) {
            if (m_grid->isRowPending(row))
                continue;
            const RegisterRowData &held = *heldRow(m_grid->RowData(row));
            writeBalanceCell(row, (held.recordType & qdfTRTVoid) != 0, held.balance, everyCell);
        }
        return;
    }
    // Every balance may have moved after a write: one read of the account's stored balances
    // rather than a read per row.
    const std::vector<RegisterRowQuery::RegisterBalance> read = RegisterRowQuery::ReadBalances(lngCurrAccountNumber);
    const BalanceTable stored(read);
    for (int row = m_grid->FixedRows(); row <= m_grid->Rows() - 2; ++row) {
        if (m_grid->isRowPending(row))
            continue;
        const RegisterRowQuery::RegisterBalance *found = stored.find(m_grid->RowData(row));
        if (!found)
            WriteBalanceCell(row);   // no balance: read the row (one the file no longer holds raises)
        else
            writeBalanceCell(row, found->isVoid, found->balance, everyCell);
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
