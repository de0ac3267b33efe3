// PaymentCalendar: the balance forecast — one row per fund account that the ticked occurrences
// touch, its balance now and after entering them. The projected balances are kept exact beside
// the grid; the cells show them rounded.
#include "calendar/paymentcalendar.h"

#include "calendar/schedulefacts.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "views/panesetup.h"
#include "views/paymentcalendarpane.h"

#include "clsqdf.h"
#include "db/database.h"
#include "db/forwardreader.h"
#include "db/recordset.h"
#include "db/textcompare.h"
#include "ui/busycursor.h"
#include "ui/grid.h"
#include "ui/twips.h"

namespace {

// What a forecast row needs of an account. A default one, with found false, stands for an account
// that is not in the file, so found is tested before the balance is used.
struct AccountState {
    bool found = false;
    Currency balance;
    qint32 accountType = 0;
    // Bit flags worked out from accountType; the code tests single bits such as qdfBATFund and
    // qdfBATLiability.
    qint32 basic = 0;
};

AccountState accountStateOf(const Currency &balance, qint32 accountType)
{
    AccountState a;
    a.found = true;
    a.balance = balance;
    a.accountType = accountType;
    a.basic = BasicAccountTypeOf(accountType);
    return a;
}

// Seeks in the shared grecAccount, so its index is set before each seek and its current record
// moves. A number with no record gives a state with found false.
AccountState readAccount(qint32 lngAccountNumber)
{
    grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccount->Seek({Variant::fromLong(lngAccountNumber)});
    if (grecAccount->NoMatch())
        return AccountState();
    return accountStateOf(grecAccount->Fields(QStringLiteral("Balance")).toCurrency(),
                          grecAccount->Fields(QStringLiteral("AccountType")).toLong());
}

// The accounts a rebuild shows, with their names, read with one query rather than a few seeks
// for each row.
struct NamedAccount {
    AccountState state;
    QString name;
};

// Only the keys of wanted matter here, not its sums. The whole table is read once and filtered; a
// wanted account that is not in the file is missing from the result, so callers look it up with
// find.
std::map<qint32, NamedAccount> readAccounts(const std::map<qint32, Currency> &wanted)
{
    std::map<qint32, NamedAccount> accounts;
    if (wanted.empty())
        return accounts;
    // Read as it comes, without a recordset's copy: every showing reads it.
    db::ForwardReader rs(*gdbQdf, QStringLiteral("SELECT AccountNumber, AccountName, AccountType, Balance FROM Account"));
    while (rs.Next()) {
        const qint32 number = rs.LongOrNull(0).toLong();
        if (wanted.count(number)) {
            const Currency balance = CurrencyAt(rs, 3);
            accounts[number] = {accountStateOf(balance, rs.LongOrNull(2).toLong()), rs.Text(1)};
        }
    }
    return accounts;
}

// A cell's text fitted to its column: (column, text) -> what the cell shows.
using ForecastFit = std::function<QString(int col, const QString &text)>;

// The cells of a forecast row but its balance now: the account, Low and the balance after.
void writeForecastCells(Grid *grid, int row, const AccountState &a, const QString &name, const Currency &projected,
                        const ForecastFit &fit)
{
    // A liability's balance is kept with the opposite sign to the one shown: a stored -300.00
    // appears as 300.00. The sign is turned for the visible cell only.
    const bool liability = (a.basic & qdfBATLiability) != 0;
    // Low looks at both ends: an account at 50.00 now and -20.00 afterwards is low, and so is one
    // at -20.00 now that the ticks bring back to 50.00. Zero is not low.
    const bool low = !liability && a.accountType != qdfATCreditorRights &&
                     (a.balance < Currency() || projected < Currency());
    grid->setTextMatrix(row, fcAccount, fit(fcAccount, name));
    grid->setTextMatrix(row, fcLow, low ? QStringLiteral("Low") : QString());
    grid->setTextMatrix(row, fcAfter, fit(fcAfter, (liability ? -projected : projected).format(2, true)));
    // Kept with the stored sign and not cut to a column, unlike the balance after.
    grid->setTextMatrix(row, fcHidden, projected.format(2, true));
}

// Apart from the other cells because ticking changes only the balance after: addToForecastRow
// writes this cell once, when it makes the row.
void writeForecastBefore(Grid *grid, int row, const AccountState &a, const ForecastFit &fit)
{
    const bool liability = (a.basic & qdfBATLiability) != 0;
    grid->setTextMatrix(row, fcBefore, fit(fcBefore, (liability ? -a.balance : a.balance).format(2, true)));
}

// Rows are found by the account number in their row data, which sorting does not upset as a
// remembered row number would be; -1 when the account has no row.
int rowOfAccount(const Grid *grid, qint32 account)
{
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
        if (grid->RowData(row) == account)
            return row;
    }
    return -1;
}

}  // namespace

// Every column but the account's is fitted as an amount. The function keeps this calendar's
// pointer, so it must not outlive the calendar.
std::function<QString(int, const QString &)> PaymentCalendar::forecastFit()
{
    return [this](int col, const QString &text) { return fitCell(forecast(), col, text, col != fcAccount); };
}

// The exact figure, not the cell's rounded text; nothing for an account without a forecast row.
std::optional<Currency> PaymentCalendar::projectedBalance(qint32 lngAccountNumber) const
{
    const auto found = m_projected.find(lngAccountNumber);
    if (found == m_projected.end())
        return std::nullopt;
    return found->second;
}

// The account's entry in m_projected must be set first: the lookup here would otherwise insert a
// zero and show it as the balance.
void PaymentCalendar::writeForecastRow(int row, qint32 account)
{
    writeForecastCells(forecast(), row, readAccount(account), AccountNameOf(account), m_projected[account],
                       forecastFit());
}

// Adds a signed amount to one account's projection and keeps the row and its m_projected entry in
// step. Accounts that are missing or not funds are passed over, so they never get a row.
void PaymentCalendar::addToForecastRow(qint32 lngAccountNumber, Currency amount)
{
    const AccountState a = readAccount(lngAccountNumber);
    if (!a.found || !(a.basic & qdfBATFund))
        return;
    Grid *grid = forecast();
    int row = rowOfAccount(grid, lngAccountNumber);
    if (row >= 0) {
        const Currency projected = m_projected[lngAccountNumber] + amount;
        m_projected[lngAccountNumber] = projected;
        // An equal balance alone does not end the row: ticks of 30.00 and -30.00 cancel out, yet
        // the account is still touched. The costlier search through the ticks runs only when the
        // balances match, as when 100.00 went to 70.00 and the untick brings it back.
        if (projected == a.balance && !isAccountInCheckedDues(lngAccountNumber)) {
            m_projected.erase(lngAccountNumber);
            if (grid->Rows() - grid->FixedRows() == 1)
                grid->setRows(grid->FixedRows());
            else
                grid->RemoveItem(row);
            return;
        }
    } else {
        grid->setRows(grid->Rows() + 1);
        row = grid->Rows() - 1;
        grid->setRowData(row, lngAccountNumber);
        writeForecastBefore(grid, row, a, forecastFit());
        // The first amount starts from the account's present balance; later ones build on the
        // projection.
        m_projected[lngAccountNumber] = a.balance + amount;
    }
    writeForecastRow(row, lngAccountNumber);
}

// Answers from the ticks stored in CheckInfo, so a tick just taken off must be gone from there
// before this is asked. Each schedule is read once however many of its days are ticked, and one
// that no longer exists counts for nothing.
bool PaymentCalendar::isAccountInCheckedDues(qint32 lngAccountNumber) const
{
    std::unique_ptr<db::Recordset> rs =
        gdbQdf->OpenRecordset(QStringLiteral("SELECT DISTINCT TransactionRecordNumber FROM CheckInfo"));
    std::vector<qint32> schedules;
    for (; !rs->AtEOF(); rs->MoveNext())
        schedules.push_back(rs->Fields(0).toLong());
    for (qint32 schedule : schedules) {
        const std::optional<ScheduleFacts> facts = ReadScheduleFacts(schedule);
        if (facts && facts->touches(lngAccountNumber))
            return true;
    }
    return false;
}

// Enters one occurrence in the forecast, or takes it out when sign is negative, by the same
// amounts with their signs turned. A schedule that cannot be found changes nothing.
void PaymentCalendar::applyOccurrence(qint32 lngScheduleNumber, int sign)
{
    const std::optional<ScheduleFacts> facts = ReadScheduleFacts(lngScheduleNumber);
    if (!facts)
        return;
    for (const auto &[account, amount] : facts->forecastAmounts())
        addToForecastRow(account, sign < 0 ? -amount : amount);
}

// The closing steps after rows change. Names already read are passed in and only the missing ones
// looked up, before the sort, so that the compare reads no file.
void PaymentCalendar::forecastTail(std::map<qint32, QString> names)
{
    Grid *grid = forecast();
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
        if (!names.count(grid->RowData(row)))
            names.emplace(grid->RowData(row), AccountNameOf(grid->RowData(row)));
    }
    SortGridKeepSelection(grid, blnRegisterGridEventsOn, true, false, false, [&](int r1, int r2) {
        const qint32 a = grid->RowData(r1);
        const qint32 b = grid->RowData(r2);
        const int byName = db::compareText(names[a], names[b]);
        if (byName != 0)
            return byName < 0 ? -1 : 1;
        // Accounts whose names compare equal fall back on their numbers, which gives them a fixed
        // order.
        return a < b ? -1 : a > b ? 1 : 0;
    });
    arrangeForecastColumns(names);
    selectFirstRow(grid);
    updateEditMenu(false);
}

// Without names the rows' own are looked up, provided a file is open. Full names are needed
// because a cell may hold a cut one, which could not grow again when the column widens.
void PaymentCalendar::arrangeForecastColumns(std::map<qint32, QString> names)
{
    Grid *grid = forecast();
    if (names.empty() && gdbQdf) {
        for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
            names.emplace(grid->RowData(row), AccountNameOf(grid->RowData(row)));
    }
    // The account column takes what the other columns leave.
    const double minimum = sampleWidth(grid->font(), QStringLiteral("帐户X"));
    double others = 0;
    // The last column is left out of the sum. With 6000 twips inside and 4500 in the others, the
    // account gets 1500, or the sample's width if that is more.
    for (int col = 1; col < grid->Cols() - 1; ++col)
        others += grid->ColWidth(col);
    const double inside = GridInsideWidthTwips(grid);
    SetPairedColWidth(m_pane.msgPC(2), grid, fcAccount, std::max(minimum, inside - others));
    // Done after the width is set, since fitCell cuts to the column's present width.
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
        grid->setTextMatrix(row, fcAccount, fitCell(grid, fcAccount, names[grid->RowData(row)], false));
}

// A mode other than 0 or 1 still adds the amounts but skips the sort and column fitting and
// returns false, so false does not mean that nothing changed.
bool PaymentCalendar::AddToBalanceForecast(qint32 lngScheduleNumber, int lngMode)
{
    try {
        BusyCursor busy;
        applyOccurrence(lngScheduleNumber, 1);
        if (lngMode != 0 && lngMode != 1)
            return false;
        forecastTail();
        return true;
    } catch (const std::exception &error) {
        qWarning("Payment calendar: forecast not updated: %s", error.what());
        return false;
    }
}

// The mirror of AddToBalanceForecast, with the same modes. The tick should have left CheckInfo
// before the call, or a row back at its present balance is kept as still touched.
bool PaymentCalendar::RemoveFromBalanceForecast(qint32 lngScheduleNumber, int lngMode)
{
    try {
        BusyCursor busy;
        applyOccurrence(lngScheduleNumber, -1);
        if (lngMode != 0 && lngMode != 1)
            return false;
        forecastTail();
        return true;
    } catch (const std::exception &error) {
        qWarning("Payment calendar: forecast not updated: %s", error.what());
        return false;
    }
}

void PaymentCalendar::RebuildBalanceForecast()
{
    rebuildForecast(nullptr, nullptr);
}

// Builds the forecast anew from all ticks. RefreshDueList passes the schedules and tick counts it
// has just read; a null pointer makes this read them itself, while an empty count map means that
// nothing is ticked.
void PaymentCalendar::rebuildForecast(const std::map<qint32, NamedScheduleFacts> *known,
                                      const std::map<qint32, qint64> *tickCounts)
{
    BusyCursor busy;
    Grid *grid = forecast();
    // The grid lays its rows out and draws once, when the rows are written, not as each cell is
    // written; rows it has already are written over (every cell of a row is written).
    std::optional<GridRedrawOff> quiet(grid);
    m_projected.clear();
    try {
        // Each schedule read once however many of its occurrences are ticked; each account's
        // amounts summed exactly, then its row made once. Every account summed is touched by a
        // tick, so it keeps its row, as ticking one occurrence after another would leave it.
        std::map<qint32, qint64> read;
        if (!tickCounts) {
            std::unique_ptr<db::Recordset> rs =
                gdbQdf->OpenRecordset(QStringLiteral("SELECT TransactionRecordNumber FROM CheckInfo"));
            for (; !rs->AtEOF(); rs->MoveNext())
                ++read[rs->Fields(0).toLong()];
        }
        const std::map<qint32, qint64> &ticks = tickCounts ? *tickCounts : read;
        std::vector<qint32> order;
        std::map<qint32, Currency> sums;
        const std::map<qint32, std::vector<TransferLine>> lines =
            ticks.empty() ? std::map<qint32, std::vector<TransferLine>>() : ReadTickedTransferLines();
        for (const auto &[schedule, count] : ticks) {
            // Caught schedule by schedule, so that one that cannot be read is logged and the
            // others still count.
            try {
                std::optional<ScheduleFacts> facts;
                // With no known map the iterator is only a placeholder; known is tested before it
                // is compared.
                const auto found = known ? known->find(schedule) : std::map<qint32, NamedScheduleFacts>::const_iterator();
                if (known && found != known->end())
                    facts = found->second.facts;
                else
                    facts = ReadScheduleFacts(schedule);
                if (!facts)
                    continue;
                const auto own = lines.find(schedule);
                for (const auto &[account, amount] :
                     facts->forecastAmounts(own == lines.end() ? std::vector<TransferLine>() : own->second)) {
                    if (!sums.count(account))
                        order.push_back(account);
                    // Three ticked days of a -250.00 schedule add -750.00 in one step; an account
                    // at 1000.00 is then projected at 250.00.
                    sums[account] += amount * count;
                }
            } catch (const std::exception &error) {
                qWarning("Payment calendar: a tick left out of the forecast: %s", error.what());
            }
        }
        const std::map<qint32, NamedAccount> accounts = readAccounts(sums);
        std::map<qint32, QString> names;
        const ForecastFit fit = forecastFit();
        // Points into accounts, which stays unchanged until the rows are written. The same test
        // for funds as in addToForecastRow decides who gets a row.
        std::vector<std::pair<qint32, const NamedAccount *>> shown;
        for (qint32 account : order) {
            const auto found = accounts.find(account);
            if (found != accounts.end() && (found->second.state.basic & qdfBATFund))
                shown.emplace_back(account, &found->second);
        }
        // The rows made at once, or those there kept for as many.
        grid->setRows(grid->FixedRows() + static_cast<int>(shown.size()));
        int row = grid->FixedRows();
        for (const auto &[account, named] : shown) {
            const AccountState &a = named->state;
            grid->setRowData(row, account);
            writeForecastBefore(grid, row, a, fit);
            const Currency projected = a.balance + sums[account];
            m_projected[account] = projected;
            writeForecastCells(grid, row, a, named->name, projected, fit);
            names.emplace(account, named->name);
            ++row;
        }
        // Redraw comes back before the closing steps, because fitting the account column measures
        // the rows' height to tell whether a scroll bar takes some of the width.
        quiet.reset();
        forecastTail(std::move(names));
    } catch (const std::exception &error) {
        qWarning("Payment calendar: forecast not rebuilt: %s", error.what());
        // Rows and projections are dropped together, so that no balance is answered for an account
        // that is not shown.
        ClearGrid(grid, false);
        m_projected.clear();
    }
}

// Drops what the calendar holds of the file's data. The sample widths stay, as they depend on
// fonts alone.
void PaymentCalendar::ClearForClosedFile()
{
    ClearGrid(dueList(), false);
    // Otherwise the fill would still describe rows of the closed file.
    m_dueFill.reset();
    ClearGrid(forecast(), false);
    m_projected.clear();
    m_fitters.clear();
    m_digitsEven.reset();
    for (int r = monthGrid()->FixedRows(); r < monthGrid()->Rows(); ++r) {
        for (int c = 0; c < monthGrid()->Cols(); ++c)
            monthGrid()->setCellPicture(r, c, QPixmap());
    }
    // Last, so that the buttons see the emptied due list and those that need a selected row go
    // off.
    UpdatePaymentCalendarButtons();
}
