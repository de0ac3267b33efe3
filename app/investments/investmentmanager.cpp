// InvestmentManager: the controls, the fill of the grid, the values of its cells, the total, the
// row state, the view menu and the chart.
#include "investments/investmentmanager.h"

#include "register/transactionview.h"
#include "reports/reservedchart.h"
#include "shell/focusmemory.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/panelayout.h"
#include "views/viewbutton.h"

#include "clsqdcr.h"
#include "clsqdf.h"
#include "plcommandbutton.h"
#include "qdfchartenums.h"
#include "qdfenums.h"
#include "qdfheldquantities.h"
#include "qdfholdingvalue.h"
#include "db/database.h"
#include "db/recordset.h"
#include "db/textcompare.h"
#include "ui/busycursor.h"
#include "ui/chartcontrol.h"
#include "ui/grid.h"
#include "ui/messagebox.h"
#include "ui/textmeasurer.h"
#include "ui/twipsgeometry.h"
#include "variant/cwlerror.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

// The column that holds each row's account number as text. Its width is 0, so it is never seen,
// but the sort, the selection and the cell values read it. The row's kind sits in the last column
// in the same way.
constexpr int kAccountCol = 4;
const QString kInvestmentItemsSql = QStringLiteral(
    "SELECT T1.AccountItemNumber FROM AccountItem AS T1,AccountItemType AS T2 "
    "WHERE T1.AccountItemTypeNumber=T2.AccountItemTypeNumber AND T2.BasicAccountType=2");

// The result is a set of bits: callers test it with & against a qdfBAT constant, not with ==.
qint32 basicTypeOf(qint32 lngAccountType)
{
    return Qdf().GetAccountTypeInfo(qdfAccountTypeBasicAccountType, lngAccountType).toLong();
}

// The account row of lngAccountNumber on grecAccount; false when there is none.
bool seekAccount(qint32 lngAccountNumber)
{
    // This moves the shared grecAccount. After true its current record is the account, and callers
    // read the fields straight from it, so no other seek may come between.
    grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccount->Seek({Variant::fromLong(lngAccountNumber)});
    return !grecAccount->NoMatch();
}

// The cash account of an investment account, or 0.
qint32 cashAccountOf(qint32 lngAccountNumber)
{
    // 0 also serves as "no cash account" for the callers, which test the number before they add a
    // row or a value.
    grecAssociatedAccountInfo->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAssociatedAccountInfo->Seek({Variant::fromLong(lngAccountNumber)});
    return grecAssociatedAccountInfo->NoMatch()
               ? 0
               : grecAssociatedAccountInfo->Fields(QStringLiteral("AssociatedAccountNumber")).toLong();
}

// Every cash account of an investment account that is a fund account.
std::vector<qint32> fundCashAccounts()
{
    // DISTINCT matters for the sums: when two investment accounts share cash account 7, the number
    // 7 comes back once and its balance is counted once.
    std::vector<qint32> numbers;
    std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT DISTINCT AssociatedAccountNumber FROM AssociatedAccountInfo"));
    for (; !rs->AtEOF(); rs->MoveNext()) {
        const qint32 number = rs->Fields(0).toLong();
        // The seek has to stand first: the type is read from the record it found, and a number
        // without an account row is skipped.
        if (seekAccount(number) && (basicTypeOf(grecAccount->Fields(QStringLiteral("AccountType")).toLong()) & qdfBATFund))
            numbers.push_back(number);
    }
    return numbers;
}

// Every investment account, by name (namesakes in number order).
std::vector<std::pair<qint32, QString>> investmentAccounts()
{
    std::vector<std::pair<qint32, QString>> accounts;
    std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(QStringLiteral(
        "SELECT AccountNumber, AccountType, AccountName FROM Account ORDER BY AccountName, AccountNumber"));
    for (; !rs->AtEOF(); rs->MoveNext()) {
        // The basic type comes from a lookup by account type, so the accounts are filtered here
        // and not in the SQL.
        if (basicTypeOf(rs->Fields(1).toLong()) & qdfBATInvestment)
            accounts.emplace_back(rs->Fields(0).toLong(), rs->Fields(2).toString());
    }
    return accounts;
}

// Every investment of an investment type, as the file lists them.
std::vector<qint32> investmentItems()
{
    std::vector<qint32> items;
    std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(kInvestmentItemsSql);
    for (; !rs->AtEOF(); rs->MoveNext())
        items.push_back(rs->Fields(0).toLong());
    return items;
}

// A holding's value as its cell writes it: quantity x price (0 without one) to the cent, by the
// data file's one rule, so that it equals what the account's stored value counts for it.
Currency cellValue(double dblQuantity, std::optional<double> price)
{
    return holdingValue(dblQuantity, price.value_or(0.0));
}

// A money figure's text; empty when the figure lies beyond the currency range, so that the rest
// of the fill goes on.
QString moneyText(const std::function<Currency()> &figure)
{
    try {
        return FormatMoneyText(figure());
    } catch (const CwlError &error) {
        // The figure is worked out inside the try, so an overflow in any of its additions ends
        // here as an empty text. Other errors go on to the caller.
        if (error.number() != VbErr::Overflow)
            throw;
        return QString();
    }
}

void place(QWidget *w, double left, double top, double width, double height)
{
    TwipsGeometry::of(w)->Move(left, top, width, height);
}

}  // namespace

// What a fill reads once for all its rows and the total: every holding's quantity, the investment
// accounts and the investments (the prices are kept as the rows ask for them). A guard inside
// another leaves the reads to the outer one; the reads end with the guard that made them.
struct InvestmentManager::FillReads {
    // Only the guard that finds m_fillHeld empty becomes the owner. An inner guard neither reads
    // nor clears anything.
    explicit FillReads(InvestmentManager &pane) : m_pane(pane), m_owner(!pane.m_fillHeld)
    {
        if (!m_owner)
            return;
        // All reads that can throw come before the pane is marked as filled. If one fails, the
        // constructor does not complete and the destructor will not run, so m_fillHeld must not
        // have been set by then: later lookups would take stale data for current.
        std::vector<std::pair<qint32, QString>> accounts = investmentAccounts();
        std::vector<qint32> items = investmentItems();
        m_pane.m_fillHeld = HeldQuantities(gdbQdf.get());
        m_pane.m_fillAccounts = std::move(accounts);
        m_pane.m_fillItems = std::move(items);
    }
    ~FillReads()
    {
        if (!m_owner)
            return;
        // From here on the lookups ask the data file again. The prices go too, so that the next
        // fill sees a price changed in between.
        m_pane.m_fillHeld.reset();
        m_pane.m_fillAccounts.reset();
        m_pane.m_fillItems.reset();
        m_pane.m_fillPrices.clear();
    }
    // A copy would count as a second owner and clear the reads while the first still needs them.
    FillReads(const FillReads &) = delete;
    FillReads &operator=(const FillReads &) = delete;

    InvestmentManager &m_pane;
    bool m_owner;
};

InvestmentManager::InvestmentManager(QWidget *box) : InvestmentManagerPane(box)
{
    createControls();
}

InvestmentManager::~InvestmentManager()
{
    // Takes back the redraw function that createControls registered. It captures this pane and
    // must not be called once the pane is gone.
    SetPaneChartRedraw(qdfCRSTARESPortfolioValue, {});
}

void InvestmentManager::createControls()
{
    // Runs once, from the constructor. The controls are children of the box, so Qt deletes them
    // with it. No data is read here: the handlers and the first fill do that later.
    QWidget *b = box();
    Grid *grid = msgIM(1);
    FollowFocusWithSelectionColors(grid);
    m_plcIM = new PLCommandButton(b);
    m_plcIM->setObjectName(QStringLiteral("plcIM0"));
    ReadStoredButtonSettings(m_plcIM, QStringLiteral("plcIM(0)"));
    SetViewButtonStyle(m_plcIM);
    m_plcIM->SetCaption(QStringLiteral("&View: Investment Accounts"));
    m_plcIM->setFocusPolicy(Qt::NoFocus);
    FocusMemory::setPassesFocusOn(m_plcIM);
    FocusMemory::HandFocusBack(m_plcIM, m_plcIM, [this] {
        // The service is looked up at the time of the call, so it may be set after the pane is
        // built, or not at all.
        if (m_services.restoreWindowFocus)
            m_services.restoreWindowFocus();
    });
    place(m_plcIM, 120, 120, 4560, 315);
    place(msgIM(0), 120, 435, 4560, 315);

    // An invalid colour leaves the label's background as it is; the caption and the total use
    // that.
    auto label = [b](int index, const QString &caption, const QColor &back) {
        auto *l = new QLabel(caption, b);
        l->setObjectName(QStringLiteral("lblIM%1").arg(index));
        if (back.isValid()) {
            l->setAutoFillBackground(true);
            QPalette p = l->palette();
            p.setColor(QPalette::Window, back);
            l->setPalette(p);
        }
        return l;
    };
    m_lblIM[0] = label(0, QString(), QColor(220, 215, 180));
    m_lblIM[3] = label(3, QString(), QColor(240, 235, 230));
    m_lblIM[4] = label(4, QString(), QColor(240, 235, 230));
    m_lblIM[1] = label(1, QStringLiteral("Total Investment Value:"), QColor());
    m_lblIM[2] = label(2, QStringLiteral("0.00"), QColor());
    m_lblIM[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(m_lblIM[0], 120, 0, 4560, 315);
    // The caption as wide as its text in the pane's font.
    place(m_lblIM[1], 150, 0, std::max(1815.0, SampleColumnWidth(m_lblIM[1]->font(), m_lblIM[1]->text() + QLatin1Char('X'))),
          195);
    place(m_lblIM[2], 0, 0, 1695, 195);
    place(m_lblIM[3], 120, 0, 4560, 555);
    place(m_lblIM[4], 0, 0, 5715, 1575);
    for (int i = 0; i < 8; ++i) {
        auto *shadow = new QFrame(b);
        shadow->setObjectName(QStringLiteral("shpIM%1").arg(i));
        shadow->setAutoFillBackground(true);
        QPalette p = shadow->palette();
        p.setColor(QPalette::Window, QColor(150, 180, 150));
        shadow->setPalette(p);
        m_shpIM[static_cast<size_t>(i)] = shadow;
        place(shadow, 0, 0, 60, 60);
    }
    const char *const captions[] = {"Go To", "Details", "New...", "Delete", "Update Price...", "Split Shares..."};
    for (int i = 0; i < 6; ++i) {
        auto *button = new QPushButton(QString::fromLatin1(captions[i]), b);
        button->setObjectName(QStringLiteral("cmdIM%1").arg(i));
        // The last two buttons are 2235 twips wide, twice the 1095 of the others and 45 more.
        place(button, 0, 0, i >= 4 ? 2235 : 1095, 315);
        m_cmdIM[static_cast<size_t>(i)] = button;
        // The position in the captions is the number that cmdIM_Click and m_cmdIM go by, so a new
        // order of captions has to be followed there.
        QObject::connect(button, &QPushButton::clicked, button, [this, i] { cmdIM_Click(i); });
    }
    m_mscIM = new ChartControl(b);
    m_mscIM->setObjectName(QStringLiteral("mscIM0"));
    place(m_mscIM, 0, 120, 5715, 3000);
    // A right click on the portfolio chart opens the chart view menu of its definition.
    QObject::connect(m_mscIM, &ChartControl::MouseUp, m_mscIM, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &at) {
        if (button != Qt::RightButton)
            return;
        // No exception may leave a handler that Qt calls, so a failed lookup simply ends the
        // click.
        try {
            const qint32 number = GetReservedChartReportSubTypeNumber(qdfCRSTARESPortfolioValue);
            lngCurrChartReportSubTypeNumber = number;
            PopupChartViewMenu(number, m_mscIM->mapToGlobal(at));
        } catch (const std::exception &) {
        }
    });
    // Siblings stack in the order they were made, and the view button is older than these labels.
    // Without lowering them the coloured areas would be drawn over it.
    for (QWidget *w : {static_cast<QWidget *>(m_lblIM[0]), static_cast<QWidget *>(m_lblIM[3]),
                       static_cast<QWidget *>(m_lblIM[4])})
        w->lower();

    // The view menu: two views and the submenu of investment accounts.
    m_mnuInvestmentView = new QMenu(QStringLiteral("Investment View"), b);
    m_mnuInvestmentView->setObjectName(QStringLiteral("mnuInvestmentView"));
    const char *const views[] = {"Investment &Accounts", "&Investments", "Investment A&ccount"};
    for (int i = 0; i < 3; ++i) {
        QAction *item = m_mnuInvestmentView->addAction(QString::fromLatin1(views[i]));
        // The first two entries are views with a check mark and a handler. The third only opens
        // the submenu, whose accounts carry the marks instead.
        item->setCheckable(i < 2);
        m_viewItems[static_cast<size_t>(i)] = item;
        if (i < 2)
            QObject::connect(item, &QAction::triggered, m_mnuInvestmentView, [this, i] { mnuInvestmentViewType_Click(i); });
    }
    m_mnuInvestmentAccount = new QMenu(b);
    m_mnuInvestmentAccount->setObjectName(QStringLiteral("mnuInvestmentAccount"));
    m_viewItems[2]->setMenu(m_mnuInvestmentAccount);
    // One connection on the menu serves all its entries, so LoadInvestmentAccountMenu can clear
    // and rebuild them without connecting each anew.
    QObject::connect(m_mnuInvestmentAccount, &QMenu::triggered, m_mnuInvestmentAccount,
                     [this](QAction *item) { mnuInvestmentAccount_Click(item); });

    // Grid events: the row state follows the selection; a right click pops the Edit menu.
    QObject::connect(grid, &Grid::EnterCell, grid, [this] {
        // A fill switches the flag off, because it passes through many cells. It refreshes the row
        // state itself at the end.
        if (blnRegisterGridEventsOn)
            RefreshInvestmentRowState();
    });
    QObject::connect(grid, &Grid::MouseUp, grid, [this, grid](Qt::MouseButton button, Qt::KeyboardModifiers,
                                                               const QPoint &at) {
        if (button != Qt::RightButton)
            return;
        const int row = grid->rowAtPoint(at);
        if (row >= grid->FixedRows() && row < grid->Rows())
            rightClickRow(row, grid->viewport()->mapToGlobal(at));
    });
    SetPaneChartRedraw(qdfCRSTARESPortfolioValue, [this] { DrawInvestmentManagerChart(); });
    // Hides the account numbers in both the title grid and the list, whose columns have to stay in
    // step.
    grid->setColWidth(kAccountCol, 0);
    msgIM(0)->setColWidth(kAccountCol, 0);
}

qint32 InvestmentManager::rowType(int row) const
{
    // addRow wrote the kind here as text; it decides what RowData means for the row.
    const Grid *grid = msgIM(1);
    return grid->TextMatrix(row, grid->Cols() - 1).toInt();
}

qint32 InvestmentManager::rowAccountNumber(int row) const
{
    return msgIM(1)->TextMatrix(row, kAccountCol).toInt();
}

bool InvestmentManager::rowSelected() const
{
    // An empty grid, or a current row outside the data rows, counts as no selection. Ask this
    // before reading the data of the current row.
    const Grid *grid = msgIM(1);
    return grid->Rows() > grid->FixedRows() && grid->Row() >= grid->FixedRows() && grid->Row() < grid->Rows();
}

// ---- View type ----

bool InvestmentManager::SetInvestmentViewType(qint32 lngType, qint32 lngRefill, qint32 lngAccountNumber)
{
    // Marks one of the two plain views, or neither for view 2, whose mark is set on the account's
    // own entry.
    for (int i = 0; i < 3; ++i)
        m_viewItems[static_cast<size_t>(i)]->setChecked(i == lngType && i < 2);
    // The caption keeps its first six characters and takes the view's name without its access key:
    // from "&View: Investment Accounts" and "&Investments" it becomes "&View: Investments". A type
    // outside 0 to 2 takes the nearest entry's name.
    const QString prefix = m_plcIM->Caption().left(6);
    const QAction *chosen = m_viewItems.at(static_cast<size_t>(std::clamp(lngType, 0, 2)));
    m_plcIM->SetCaption((prefix.startsWith(QStringLiteral("&View")) ? prefix : QStringLiteral("&View:")) +
                        QLatin1Char(' ') + StripAccessKeys(chosen->text()));
    lngInvestmentViewType = lngType;
    // The account is replaced only for the view of one account; the other views leave the last
    // chosen one in place.
    if (lngType == 2)
        m_viewAccountNumber = lngAccountNumber;
    lngIMAccountNumber = m_viewAccountNumber;
    // Rebuilt after the type and the account are set, because the check marks of the entries
    // depend on both.
    LoadInvestmentAccountMenu();
    // 0 and 1 both fill the grid. Any other value sets the view alone, and the result tells the
    // caller that the rows are still those from before.
    if (lngRefill == 0 || lngRefill == 1) {
        FillInvestmentManager();
        return true;
    }
    return false;
}

void InvestmentManager::LoadInvestmentAccountMenu()
{
    m_mnuInvestmentAccount->clear();
    // Before a file is open there is nothing to list.
    if (!gdbQdf || !grecAccount) {
        m_viewItems[2]->setVisible(false);
        return;
    }
    std::vector<std::pair<qint32, QString>> accounts;
    try {
        // A failed read is treated like a file without investment accounts: the submenu stays
        // empty and its entry is hidden.
        accounts = investmentAccounts();
    } catch (const std::exception &) {
        accounts.clear();
    }
    for (const auto &[number, name] : accounts) {
        QAction *item = m_mnuInvestmentAccount->addAction(name);
        // The entry carries the account number because names can repeat, and the click has to find
        // the right account.
        item->setData(number);
        item->setCheckable(true);
        item->setChecked(lngInvestmentViewType == 2 && number == m_viewAccountNumber);
    }
    m_viewItems[2]->setVisible(!accounts.empty());
}

void InvestmentManager::mnuInvestmentViewType_Click(int Index)
{
    // Qt has toggled the item already: the view decides the check marks.
    if (Index == lngInvestmentViewType) {
        m_viewItems[static_cast<size_t>(Index)]->setChecked(true);
        return;
    }
    // The account number 0 is not stored, as Index is 0 or 1 here.
    SetInvestmentViewType(Index, 1, 0);
}

void InvestmentManager::mnuInvestmentAccount_Click(QAction *item)
{
    const qint32 account = item->data().toInt();
    // Choosing the account already shown needs no refill, only the check mark that Qt has just
    // toggled off.
    if (lngInvestmentViewType == 2 && account == m_viewAccountNumber) {
        item->setChecked(true);
        return;
    }
    // This rebuilds the menu, which deletes the entry that was clicked. The number was copied out
    // before, and item must not be used afterwards.
    SetInvestmentViewType(2, 1, account);
}

// ---- Fill ----

void InvestmentManager::addRow(qint32 lngRowData, qint32 lngAccount, qint32 lngType)
{
    // Appends a row at the end; the sort gives it its place later. The name in column 0 is not
    // written here but when the columns are laid out.
    Grid *grid = msgIM(1);
    const int row = grid->Rows();
    grid->setRows(row + 1);
    // The record number, account and kind have to be in place before the cells are filled, because
    // FillInvestmentRowCells reads them back from the grid.
    grid->setRowData(row, lngRowData);
    grid->setTextMatrix(row, kAccountCol, QString::number(lngAccount));
    grid->setTextMatrix(row, grid->Cols() - 1, QString::number(lngType));
    FillInvestmentRowCells(row);
}

void InvestmentManager::AddInvestmentAccountRows(qint32 lngAccountNumber)
{
    // Builds one account's group: a heading, a row per traded investment, the cash account if
    // there is one, and the total.
    addRow(lngAccountNumber, lngAccountNumber, ivrAccount);
    for (qint32 item : fillItems())
        AddInvestmentHoldingRow(item, lngAccountNumber);
    // The cash row's data is the cash account, while its hidden column holds the investment
    // account. With account 5 and cash account 9 the row has data 9 and column value 5, which
    // keeps it in the group of account 5 when sorted.
    if (const qint32 cash = cashAccountOf(lngAccountNumber))
        addRow(cash, lngAccountNumber, ivrCashAccount);
    addRow(lngAccountNumber, lngAccountNumber, ivrAccountTotal);
}

void InvestmentManager::AddInvestmentHoldingRow(qint32 lngAccountItemNumber, qint32 lngAccountNumber)
{
    // Only what the account has traded; a holding sold out keeps its row.
    if (lngAccountNumber != 0 && !heldQuantity(lngAccountNumber, lngAccountItemNumber))
        return;
    // Account 0 stands for the view by investment, which skips the test above and lists an
    // investment even when nobody has traded it. For a real account the test asks whether a
    // quantity exists, not whether it differs from 0.
    addRow(lngAccountItemNumber, lngAccountNumber, ivrInvestment);
}

std::vector<std::pair<qint32, QString>> InvestmentManager::fillAccounts() const
{
    // Inside a fill this copies the list already read; outside one it runs the query at each call.
    return m_fillAccounts ? *m_fillAccounts : investmentAccounts();
}

std::vector<qint32> InvestmentManager::fillItems() const
{
    return m_fillItems ? *m_fillItems : investmentItems();
}

std::optional<double> InvestmentManager::latestPrice(qint32 lngAccountItemNumber) const
{
    // The price is remembered only while a fill holds its reads, so a call at another time finds
    // the price of that moment.
    if (m_fillHeld) {
        const auto found = m_fillPrices.find(lngAccountItemNumber);
        if (found != m_fillPrices.end())
            return found->second;
    }
    std::optional<double> price;
    try {
        // A price that cannot be read counts as no price, and the row is still shown.
        price = Qdf().LatestPrice(grecLatestPriceInfo.get(), lngAccountItemNumber);
    } catch (const CwlError &) {
        price.reset();
    }
    // A missing price is kept as well, so that an investment without one is not looked up again
    // for each account.
    if (m_fillHeld)
        m_fillPrices.emplace(lngAccountItemNumber, price);
    return price;
}

std::optional<double> InvestmentManager::rowQuantity(qint32 lngAccountNumber, qint32 lngAccountItemNumber) const
{
    if (lngInvestmentViewType != 1)
        return heldQuantity(lngAccountNumber, lngAccountItemNumber);
    // Stays empty until some account has traded the investment, which separates "no activity" from
    // a quantity that has come down to 0. With holdings of 10, none and 2.5 the sum is 12.5.
    std::optional<double> sum;
    for (const auto &[account, name] : fillAccounts()) {
        if (const std::optional<double> held = heldQuantity(account, lngAccountItemNumber))
            sum = sum.value_or(0.0) + *held;
    }
    return sum;
}

Currency InvestmentManager::investmentRowValue(qint32 lngAccountNumber, qint32 lngAccountItemNumber) const
{
    const std::optional<double> price = latestPrice(lngAccountItemNumber);
    if (lngInvestmentViewType != 1)
        return cellValue(heldQuantity(lngAccountNumber, lngAccountItemNumber).value_or(0.0), price);
    // By investment, the holdings of every account, each valued by itself: the row equals what
    // the accounts count for it, not the summed quantity valued at once.
    Currency sum;
    // Example, taking rounding to the nearest cent: three accounts with 1 share each at 3.333 give
    // 3 x 3.33 = 9.99, while 3 shares valued at once would give 10.00.
    for (const auto &[account, name] : fillAccounts()) {
        if (const std::optional<double> held = heldQuantity(account, lngAccountItemNumber))
            sum += cellValue(*held, price);
    }
    return sum;
}

Currency InvestmentManager::accountValue(qint32 lngAccountNumber) const
{
    // An account that is not found counts as zero. The fields read below belong to the record this
    // seek stops at.
    if (!seekAccount(lngAccountNumber))
        return Currency();
    // An account without the investment bit, such as a cash account, brings its stored balance. An
    // investment account is worked out from its holdings instead.
    if (!(basicTypeOf(grecAccount->Fields(QStringLiteral("AccountType")).toLong()) & qdfBATInvestment))
        return MoneyAsShown(grecAccount->Fields(QStringLiteral("Balance")).toCurrency());
    // The sum of the account's rows, which is what its stored value counts.
    Currency sum;
    for (qint32 item : fillItems()) {
        if (const std::optional<double> held = heldQuantity(lngAccountNumber, item))
            sum += cellValue(*held, latestPrice(item));
    }
    return sum;
}

Currency InvestmentManager::cashBalanceValue() const
{
    Currency sum;
    for (qint32 cash : fundCashAccounts())
        sum += accountValue(cash);
    return sum;
}

Currency InvestmentManager::totalInvestmentValue() const
{
    // The sum of what the view lists: by investment, each one's holdings added before it is
    // valued; by account, each account's holdings valued one by one.
    Currency sum;
    // Both branches add up the same rounded holdings, by investment or by account, so a change of
    // view leaves the total as it was. The view of one account also gets the total of all
    // investment accounts.
    if (lngInvestmentViewType == 1) {
        for (qint32 item : fillItems())
            sum += investmentRowValue(0, item);
    } else {
        for (const auto &[account, name] : fillAccounts())
            sum += accountValue(account);
    }
    // Cash is added once per fund account. A cash account of another type has its row in the list
    // but no part in this total.
    return sum + cashBalanceValue();
}

std::optional<double> InvestmentManager::heldQuantity(qint32 lngAccountNumber, qint32 lngAccountItemNumber) const
{
    // During a fill the map is complete, so a pair that is not in it has no activity and no query
    // is needed.
    if (m_fillHeld) {
        const auto found = m_fillHeld->find({lngAccountNumber, lngAccountItemNumber});
        if (found == m_fillHeld->end())
            return std::nullopt;
        return found->second;
    }
    try {
        // Outside a fill the quantity is asked for by itself, and an error from the data file
        // counts as no activity.
        return Qdf().TotalQuantity(gdbQdf.get(), lngAccountNumber, lngAccountItemNumber);
    } catch (const CwlError &) {
        return std::nullopt;
    }
}

void InvestmentManager::AddInvestmentCashBalanceRow()
{
    // The row sums up several accounts, so it has no record or account number of its own and
    // carries 0 for both.
    if (!fundCashAccounts().empty())
        addRow(0, 0, ivrCashBalance);
}

void InvestmentManager::FillInvestmentManager()
{
    Grid *grid = msgIM(1);
    BusyCursor busy;
    // The flag is shared with other code and is put back to the value found here, not to true, so
    // that a caller who had switched the events off keeps them off. The grid's redraw setting is
    // treated alike.
    const bool eventsOn = blnRegisterGridEventsOn;
    blnRegisterGridEventsOn = false;
    const bool redraw = grid->Redraw();
    grid->setRedraw(false);
    ClearGrid(grid, false);
    grid->setRows(0);
    // The widest name was measured for the old rows; the layout below has to measure again.
    m_nameNeed.reset();
    bool failed = false;
    // Each row's quantity comes from one read of every holding, not a query per row; the total
    // reads the same.
    std::optional<FillReads> reads;
    if (gdbQdf) {
        try {
            // The guard is declared outside the try so that it lasts to the end of the function,
            // where the total uses the same reads. If making it throws, reads stays empty and no
            // row is added.
            reads.emplace(*this);
            if (lngInvestmentViewType == 0) {
                for (const auto &[number, name] : *m_fillAccounts)
                    AddInvestmentAccountRows(number);
            } else if (lngInvestmentViewType == 1) {
                for (qint32 item : *m_fillItems)
                    AddInvestmentHoldingRow(item, 0);
                // Cash has no place under a single investment, so this view gathers it in one row
                // of its own.
                AddInvestmentCashBalanceRow();
            } else {
                AddInvestmentAccountRows(m_viewAccountNumber);
            }
        } catch (const std::exception &e) {
            // The rows added so far stay; the failure is reported once, not per row.
            qWarning("Investment manager: the fill stopped: %s", e.what());
            failed = true;
        }
    }
    try {
        // Gives the grid a current row before the sort, which tries to keep the selection.
        if (grid->Rows() > 0)
            grid->setRow(0);
        sortKeepingSelection();
        // The 1 forces the names to be written even when the column width has not changed; until
        // now the new rows have none.
        LayoutInvestmentManagerColumns(1);
        // Names longer or shorter than before change the room the grid asks of the chart.
        if (m_placedGridWidth && *m_placedGridWidth != gridWidthWanted())
            picWindow_Resize(box(), nullptr, layoutBlock(), 0);
        // A fill ends on the first row. A caller that wants the old row back selects it
        // afterwards.
        if (grid->Rows() > 0)
            SelectGridRow(sgrRowNumber, grid, blnRegisterGridEventsOn, true, 0, 0, 0, 0);
    } catch (const std::exception &e) {
        qWarning("Investment manager: the rows were not sorted: %s", e.what());
        failed = true;
    }
    grid->setRedraw(redraw);
    blnRegisterGridEventsOn = eventsOn;
    try {
        // These steps have a try of their own and run even if the fill or the sort failed. The row
        // state is refreshed by hand because the grid's events were off while the row was chosen.
        ShowTotalInvestmentValue();
        DrawInvestmentManagerChart();
        RefreshInvestmentRowState();
    } catch (const std::exception &e) {
        qWarning("Investment manager: %s", e.what());
        failed = true;
    }
    // Asked last, when the grid and the flags are back in order, and once however many steps
    // failed.
    if (failed)
        MessageBox::ask(QStringLiteral("Cannot show all investments. Please contact us."), Msg::OkOnly,
                        Msg::Critical, strAppTitle);
}

void InvestmentManager::UpdateInvestmentManagerAfterChange(qint32 lngChangeType, qint32, qint32)
{
    // Every change is brought in by a refill that keeps the selected row: the grid then equals a
    // fresh fill in every cell, whatever changed.
    if (lngChangeType != qdfMTRTNew && lngChangeType != qdfMTRTEdit && lngChangeType != qdfMTRTDel)
        return;
    Grid *grid = msgIM(1);
    const bool had = rowSelected();
    // The record number alone does not name a row: the heading and the total of account 5 both
    // carry 5, and an investment can stand under several accounts. Data, kind and account together
    // are needed.
    const qint32 data = had ? grid->RowData(grid->Row()) : 0;
    const qint32 type = had ? rowType(grid->Row()) : 0;
    const qint32 account = had ? grid->TextMatrix(grid->Row(), kAccountCol).toInt() : 0;
    FillInvestmentManager();
    if (had && grid->Rows() > 0) {
        SelectGridRow(sgrRecordKey2Key3, grid, blnRegisterGridEventsOn, true, data, type, account, 0);
        // The fill refreshed the state for the first row; this does it for the row just selected.
        RefreshInvestmentRowState();
    }
}

void InvestmentManager::sortKeepingSelection()
{
    Grid *grid = msgIM(1);
    // Fewer than two rows need no order. This also covers a fill without an open file, which
    // leaves no rows, so that gdbQdf is not used below.
    if (grid->Rows() < 2)
        return;
    // The names the comparison needs, read once.
    m_accountNames.clear();
    m_itemNames.clear();
    {
        std::unique_ptr<db::Recordset> rs =
            gdbQdf->OpenRecordset(QStringLiteral("SELECT AccountNumber, AccountName FROM Account"));
        // Comparisons then work from these maps and need no seek, however often the sort asks for
        // the same name.
        for (; !rs->AtEOF(); rs->MoveNext())
            m_accountNames[rs->Fields(0).toLong()] = rs->Fields(1).toString();
    }
    {
        std::unique_ptr<db::Recordset> rs =
            gdbQdf->OpenRecordset(QStringLiteral("SELECT AccountItemNumber, AccountItemName FROM AccountItem"));
        for (; !rs->AtEOF(); rs->MoveNext())
            m_itemNames[rs->Fields(0).toLong()] = rs->Fields(1).toString();
    }
    const qint32 view = lngInvestmentViewType;
    // Names compare without regard to letter case, as the data file compares them.
    auto byName = [](const QString &a, const QString &b) {
        // Brings the result down to -1, 0 or 1 for the grid's sort.
        const int c = db::compareText(a, b);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    };
    auto itemName = [this, grid](int row) { return m_itemNames[grid->RowData(row)]; };
    SortGridKeepSelection(grid, blnRegisterGridEventsOn, true, true, true, [=, this](int r1, int r2) {
        const qint32 t1 = rowType(r1), t2 = rowType(r2);
        if (view == 1) {
            // The cash balance goes below all investments, whatever their names.
            if (t1 == ivrCashBalance)
                return t2 == ivrCashBalance ? 0 : 1;
            if (t2 == ivrCashBalance)
                return -1;
            return byName(itemName(r1), itemName(r2));
        }
        if (view == 0) {
            // Each row of a group, the cash row and the total included, has the investment account
            // in the hidden column, so whole groups move together.
            const int accounts = byName(m_accountNames[grid->TextMatrix(r1, kAccountCol).toInt()],
                                         m_accountNames[grid->TextMatrix(r2, kAccountCol).toInt()]);
            if (accounts != 0)
                return accounts;
            // Namesake accounts keep their groups apart by number.
            const qint32 a1 = grid->TextMatrix(r1, kAccountCol).toInt(), a2 = grid->TextMatrix(r2, kAccountCol).toInt();
            if (a1 != a2)
                return a1 < a2 ? -1 : 1;
        }
        // Within one account the order is heading, investments by name, cash account, total. The
        // order of the tests matters: cash against total is settled by the total's test, which
        // puts cash first, so the cash tests only have investments left to beat.
        if (t1 == ivrAccount)
            return -1;
        if (t2 == ivrAccount)
            return 1;
        if (t1 == ivrAccountTotal)
            return 1;
        if (t2 == ivrAccountTotal)
            return -1;
        if (t1 == ivrCashAccount)
            return 1;
        if (t2 == ivrCashAccount)
            return -1;
        return byName(itemName(r1), itemName(r2));
    });
}

// ---- Names ----

bool InvestmentManager::LayoutInvestmentManagerColumns(qint32 lngRefit)
{
    Grid *grid = msgIM(1);
    const double old = grid->ColWidth(0);
    // The figures keep their widths; the names take the room they leave.
    FitGridColumns(msgIM(0), grid, nameColumnFit(), 0);
    // 0 rewrites the names only if the column's width has changed, 1 does so in any case, and
    // another value never does. The result tells whether they were rewritten.
    if ((lngRefit == 0 && grid->ColWidth(0) != old) || lngRefit == 1) {
        RefitInvestmentManagerNames();
        return true;
    }
    return false;
}

std::vector<GridColumnFit> InvestmentManager::nameColumnFit()
{
    const Grid *grid = msgIM(1);
    const QFont font = grid->font();
    const double least = SampleColumnWidth(font, QStringLiteral("NameX"));
    // Measuring looks up every row's name, so the width is kept until a fill resets it or the text
    // measurer reports a new generation.
    if (!m_nameNeed || m_nameNeed->first != TextMeasurer::generation()) {
        double need = std::max(least, TextColumnWidth(msgIM(0)->font(), msgIM(0)->TextMatrix(0, 0)));
        // The full names are measured, not the cell texts, which may have been shortened. The
        // column can therefore grow again when there is room.
        for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
            need = std::max(need, TextColumnWidth(font, investmentRowName(row)));
        m_nameNeed = std::make_pair(TextMeasurer::generation(), need);
    }
    // One column takes part in the fit: column 0, at least as wide as the sample and at most as
    // wide as its longest name or the heading asks.
    return {{0, least, m_nameNeed->second}};
}

// FillInvestmentManager compares this with the width last placed and lays the pane out again when
// they differ.
double InvestmentManager::gridWidthWanted() { return GridWidthForColumns(msgIM(1), nameColumnFit()); }

void InvestmentManager::RefitInvestmentManagerNames()
{
    Grid *grid = msgIM(1);
    // A fill calls this with redraw already off, so the old setting is restored instead of
    // switching it on.
    const bool redraw = grid->Redraw();
    grid->setRedraw(false);
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
        FitInvestmentNameCell(row);
    grid->setRedraw(redraw);
}

QString InvestmentManager::investmentRowName(int row) const
{
    const Grid *grid = msgIM(1);
    const qint32 data = grid->RowData(row);
    // Rows left from a file since closed name nothing.
    if (!grecAccount || !grecAccountItem)
        return QString();
    switch (rowType(row)) {
    // For both kinds the row's data is an account number: the investment account itself or its
    // cash account. The look-up moves grecAccount, and a number that is not found gives an empty
    // name.
    case ivrAccount:
    case ivrCashAccount:
        if (seekAccount(data))
            return grecAccount->Fields(QStringLiteral("AccountName")).toString();
        break;
    case ivrInvestment:
        grecAccountItem->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccountItem->Seek({Variant::fromLong(data)});
        if (!grecAccountItem->NoMatch())
            return grecAccountItem->Fields(QStringLiteral("AccountItemName")).toString();
        break;
    case ivrAccountTotal:
        return QStringLiteral("Total Account Value");
    case ivrCashBalance:
        return QStringLiteral("Cash Balance");
    default:
        break;
    }
    return QString();
}

void InvestmentManager::FitInvestmentNameCell(int row)
{
    Grid *grid = msgIM(1);
    // Starts from the full name each time. Fitting the text already in the cell would cut a
    // shortened name further and never lengthen it.
    const QString name = investmentRowName(row);
    grid->setTextMatrix(row, 0, Qdf().LimitedStr(name, grid->font(), grid->ColWidth(0), true, 2, false, true));
}

// ---- Values ----

void InvestmentManager::FillInvestmentRowCells(int row)
{
    Grid *grid = msgIM(1);
    const QFont font = grid->font();
    const clsQdf &qdf = Qdf();
    // Texts are fitted to the column as it is now, so the widths of the figure columns have to be
    // set before the rows are filled.
    auto put = [&](int col, const QString &text) {
        grid->setTextMatrix(row, col, qdf.LimitedStr(text, font, grid->ColWidth(col), true, 2, false, true));
    };
    const qint32 data = grid->RowData(row);
    switch (rowType(row)) {
    case ivrAccount:
        // A heading shows its name and nothing else; the account's figure stands in its total row.
        for (int c = 1; c <= 3; ++c)
            put(c, QString());
        break;
    case ivrInvestment: {
        const qint32 account = grid->TextMatrix(row, kAccountCol).toInt();
        const std::optional<double> quantity = rowQuantity(account, data);
        // A holding sold out has a quantity and shows it as a number; the other text is for an
        // investment never traded.
        put(2, quantity ? FormatQuantity(*quantity).toString() : NoActivityText());
        const std::optional<double> price = latestPrice(data);
        // Without a price this cell says so, while the value beside it is worked out with a price
        // of 0.
        put(1, price ? FormatPriceText(*price) : QStringLiteral("<No Price>"));
        put(3, moneyText([&] { return investmentRowValue(account, data); }));
        break;
    }
    // Each total adds the figures as the rows above it show them.
    case ivrCashAccount:
        put(2, QString());
        put(1, QString());
        put(3, moneyText([&] { return accountValue(data); }));
        break;
    case ivrAccountTotal: {
        put(2, QString());
        put(1, QString());
        put(3, moneyText([&] {
                // With holdings worth 9.99 and a cash balance of 100.00 the total reads 109.99. If
                // the sum overflows, this cell alone stays empty.
                Currency sum = accountValue(data);
                if (const qint32 cash = cashAccountOf(data))
                    sum += accountValue(cash);
                return sum;
            }));
        break;
    }
    case ivrCashBalance:
        put(2, QString());
        put(1, QString());
        // Uses the same function as the grand total, so the two cannot disagree about the cash.
        put(3, moneyText([&] { return cashBalanceValue(); }));
        break;
    default:
        break;
    }
}

void InvestmentManager::ShowTotalInvestmentValue()
{
    QString text = FormatMoneyText(Currency());
    if (gdbQdf) {
        // Inside a fill this guard finds the reads there and uses them. Called by itself, it reads
        // once for the whole sum.
        const FillReads reads(*this);
        text = moneyText([this] { return totalInvestmentValue(); });
    }
    SetLabelText(m_lblIM[2], text, true, 1, false, true);
}

void InvestmentManager::RefreshInvestmentRowState()
{
    if (m_services.updateEditMenu)
        m_services.updateEditMenu(false);
    EnableInvestmentManagerCommands();
    Grid *grid = msgIM(1);
    if (!rowSelected()) {
        // With nothing selected all three values are 0, so that no command works on a row that has
        // gone.
        m_currRowData = m_currRowType = m_currAccountNumber = 0;
    } else {
        m_currRowData = grid->RowData(grid->Row());
        m_currRowType = rowType(grid->Row());
        // In the view by investment the rows carry account 0, so the account noted before is left
        // as it is.
        if (lngInvestmentViewType != 1)
            m_currAccountNumber = grid->TextMatrix(grid->Row(), kAccountCol).toInt();
    }
    // The same three values under their shared names; the two sets have to stay equal.
    lngIMRowData = m_currRowData;
    lngIMKeyColumnValue1 = m_currRowType;
    lngIMKeyColumnValue2 = m_currAccountNumber;
}

void InvestmentManager::EnableInvestmentManagerCommands()
{
    const Grid *grid = msgIM(1);
    const qint32 type = rowSelected() ? rowType(grid->Row()) : 0;
    m_cmdIM[0]->setEnabled(type == ivrAccount || type == ivrCashAccount);
    m_cmdIM[1]->setEnabled(type == ivrAccount || type == ivrInvestment || type == ivrCashAccount);
    m_cmdIM[2]->setEnabled(true);
    // Totals and the cash balance are not records, so they can be neither opened nor deleted. An
    // investment needs the further check below.
    bool canDelete = type == ivrAccount || type == ivrCashAccount;
    if (type == ivrInvestment) {
        Variant number = Variant::fromLong(grid->RowData(grid->Row()));
        try {
            // Asks for the check alone: it throws when the investment cannot be deleted, and the
            // exception is the answer, not a failure to report.
            Qdf().ModifyAccountItemTableRecord(qdfMTRTIfCanDel, gdbQdf.get(), grecAccountItem.get(), &number);
            canDelete = true;
        } catch (const std::exception &) {
            canDelete = false;
        }
    }
    m_cmdIM[3]->setEnabled(canDelete);
    bool items = false;
    bool splits = false;
    if (gdbQdf) {
        // One row is enough to enable a button. If a query fails, its button stays disabled, while
        // an answer already found for the first one is kept.
        try {
            items = !gdbQdf->OpenRecordset(kInvestmentItemsSql)->AtEOF();
            // Splitting needs more than an investment: its type has to allow transaction type 1.
            splits = !gdbQdf
                          ->OpenRecordset(QStringLiteral(
                              "SELECT T1.AccountItemNumber FROM AccountItem AS T1,AccountItemType AS T2,"
                              "AccountItemTransactionType AS T3 WHERE T1.AccountItemTypeNumber=T2.AccountItemTypeNumber "
                              "AND T2.BasicAccountType=2 AND T3.AccountItemTypeNumber=T2.AccountItemTypeNumber AND "
                              "T3.TransactionType=1"))
                          ->AtEOF();
        } catch (const std::exception &) {
        }
    }
    m_cmdIM[4]->setEnabled(items);
    m_cmdIM[5]->setEnabled(splits);
}

void InvestmentManager::DrawInvestmentManagerChart()
{
    // Without an open file there is nothing to draw, and the chart keeps what it shows.
    if (!gdbQdf || !grecChartReportSubType)
        return;
    try {
        AppQdcr().ShowChartReport(gdbQdf.get(), *grecChartReportSubType,
                                  GetReservedChartReportSubTypeNumber(qdfCRSTARESPortfolioValue), m_mscIM, nullptr);
    } catch (const std::exception &e) {
        // The area stays as it is; a chart is no reason to stop the pane.
        qWarning("Investment manager: the chart was not drawn: %s", e.what());
    }
}

void InvestmentManager::ShowInvestmentManager()
{
    LoadInvestmentAccountMenu();
    // The remembered account may be missing from the file now open, or no longer be an investment
    // account. The view then falls back to the list of all accounts.
    if (lngInvestmentViewType == 2) {
        bool valid = false;
        try {
            // The order counts: the file has to be open before the seek, and the seek has to
            // succeed before the type is read.
            valid = gdbQdf && seekAccount(m_viewAccountNumber) &&
                    (basicTypeOf(grecAccount->Fields(QStringLiteral("AccountType")).toLong()) & qdfBATInvestment);
        } catch (const std::exception &) {
            valid = false;
        }
        if (!valid)
            lngInvestmentViewType = 0;
    }
    // Goes through the normal change of view, which also sets the caption, rebuilds the menu for
    // the view just settled and fills the grid.
    SetInvestmentViewType(lngInvestmentViewType, 1, m_viewAccountNumber);
}
