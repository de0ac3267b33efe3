#include "bookgenerator.h"

#include "bookrandom.h"
#include "sqlprofile.h"

#include "clsqdf.h"
#include "qdfaccesskey.h"
#include "qdfschema.h"

#include "db/database.h"
#include "db/recordset.h"
#include "ui/messagebox.h"
#include "variant/cwlerror.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Writes are committed in batches: each record operation still runs in its own transaction
// level, but one commit (and one sync of the file) per batch keeps a book of 100,000 rows to
// minutes.
constexpr int kWritesPerCommit = 500;

const QDate kFirstDay(2015, 1, 1);
const QDate kLastDay(2024, 12, 31);

enum class Role {
    Spending,    // income and spending happen here
    Saving,
    Card,
    Asset,
    Loan,        // liabilities paid down from checking
    Lent,        // creditor rights
    Broker,      // an investment account
    BrokerCash,  // the cash account of an investment account
    Other,
};

struct AccountSpec {
    const char *name;
    qint32 type;
    int openingUnits;
    Role role;
    int spendWeight;    // share of the spending drawn on this account
    int incomeWeight;   // share of the income paid into it
};

// Cash accounts come before the investment accounts that settle through them.
const std::vector<AccountSpec> kAccounts = {
    {"Main Checking", qdfATChecking, 4200, Role::Spending, 30, 45},
    {"Joint Checking", qdfATChecking, 1800, Role::Spending, 15, 20},
    {"Business Checking", qdfATChecking, 900, Role::Spending, 6, 15},
    {"Emergency Savings", qdfATSavings, 10000, Role::Saving, 0, 4},
    {"Holiday Savings", qdfATSavings, 650, Role::Saving, 0, 2},
    {"Retirement Cash", qdfATSavings, 2000, Role::BrokerCash, 0, 0},
    {"Money Market", qdfATBank, 15000, Role::Saving, 0, 4},
    {"Brokerage Cash", qdfATBank, 5000, Role::BrokerCash, 0, 0},
    {"Wallet", qdfATCash, 120, Role::Spending, 8, 1},
    {"Petty Cash", qdfATCash, 50, Role::Spending, 2, 0},
    {"Travel Cash", qdfATCash, 0, Role::Spending, 2, 0},
    {"Visa Card", qdfATCreditCard, 0, Role::Card, 20, 1},
    {"Master Card", qdfATCreditCard, 0, Role::Card, 10, 0},
    {"Store Card", qdfATCreditCard, 0, Role::Card, 4, 0},
    {"House", qdfATAsset, 250000, Role::Asset, 0, 0},
    {"Car", qdfATAsset, 18000, Role::Asset, 0, 0},
    {"Mortgage", qdfATLiability, -180000, Role::Loan, 0, 0},
    {"Car Loan", qdfATLiability, -12000, Role::Loan, 0, 0},
    {"Student Loan", qdfATLiability, -9000, Role::Loan, 0, 0},
    {"Loan to Brother", qdfATCreditorRights, 3000, Role::Lent, 0, 0},
    {"Rent Deposit Held", qdfATCreditorRights, 1500, Role::Lent, 0, 0},
    {"Gift Cards", qdfATOther, 100, Role::Other, 2, 0},
    {"Health Savings", qdfATOther, 800, Role::Other, 1, 3},
    {"Brokerage", qdfATInvestment, 0, Role::Broker, 0, 0},
    {"Retirement Fund", qdfATInvestment, 0, Role::Broker, 0, 0},
};

// The cash account of each investment account, by name.
const std::vector<std::pair<const char *, const char *>> kBrokerCash = {
    {"Brokerage", "Brokerage Cash"},
    {"Retirement Fund", "Retirement Cash"},
};

// Money moving between the household's accounts: from, to, and the range of the amount.
struct TransferSpec {
    const char *from;
    const char *to;
    int lo;
    int hi;
    int weight;
};

const std::vector<TransferSpec> kTransfers = {
    {"Main Checking", "Emergency Savings", 50, 800, 8},
    {"Main Checking", "Holiday Savings", 20, 300, 4},
    {"Main Checking", "Visa Card", 100, 2500, 10},
    {"Main Checking", "Master Card", 50, 1500, 6},
    {"Joint Checking", "Store Card", 20, 400, 3},
    {"Main Checking", "Mortgage", 900, 1400, 6},
    {"Main Checking", "Car Loan", 250, 450, 3},
    {"Joint Checking", "Student Loan", 100, 300, 2},
    {"Main Checking", "Wallet", 20, 300, 8},
    {"Joint Checking", "Travel Cash", 50, 500, 1},
    {"Emergency Savings", "Main Checking", 100, 1500, 2},
    {"Money Market", "Main Checking", 200, 3000, 2},
    {"Main Checking", "Brokerage Cash", 500, 5000, 5},
    {"Business Checking", "Retirement Cash", 300, 3000, 3},
    {"Main Checking", "Loan to Brother", 100, 1000, 1},
    {"Loan to Brother", "Joint Checking", 50, 500, 1},
    {"Rent Deposit Held", "Main Checking", 100, 800, 1},
    {"Main Checking", "Health Savings", 50, 400, 2},
    {"Main Checking", "House", 500, 8000, 1},
    {"Business Checking", "Main Checking", 500, 4000, 4},
    {"Brokerage Cash", "Money Market", 200, 4000, 1},
};

const std::vector<const char *> kPayeeFirst = {"Green", "Maple", "Harbor", "Summit", "River", "Oak", "Silver",
                                               "Cedar", "Pine", "Golden", "North", "Lake"};
const std::vector<const char *> kPayeeSecond = {"Grocers", "Pharmacy", "Hardware", "Diner", "Motors",
                                                "Utilities", "Books"};

struct CategorySpec {
    const char *name;
    qint32 type;
    std::vector<const char *> subs;
};

// Added to the default categories that every new file has.
const std::vector<CategorySpec> kOwnCategories = {
    {"Side Business", qdfCTIncome, {"Consulting", "Sales", "Royalties"}},
    {"Hobbies", qdfCTExpense, {"Photography", "Garden", "Music"}},
    {"Subscriptions", qdfCTExpense, {"Streaming", "Software", "Magazines"}},
};

struct SecuritySpec {
    const char *name;
    const char *code;
    qint32 itemType;   // a built-in investment type: 0 Stock, 9 Common
};

const std::vector<SecuritySpec> kSecurities = {
    {"Northwind Industries", "NWI", 0},  {"Contoso Power", "CTP", 0},      {"Fabrikam Steel", "FBS", 0},
    {"Tailspin Air", "TSA", 0},          {"Litware Systems", "LWS", 0},    {"Adatum Pharma", "ADP", 0},
    {"Proseware Media", "PRM", 0},       {"Woodgrove Bank", "WGB", 0},     {"Lucerne Foods", "LCF", 0},
    {"Margie Travel", "MGT", 0},         {"Trey Research", "TRR", 0},      {"Wingtip Toys", "WTT", 0},
    {"Alpine Ski House", "ASH", 0},      {"Coho Vineyard", "CHV", 0},      {"Fourth Coffee", "FTC", 0},
    {"Humongous Insurance", "HMI", 0},   {"Blue Yonder Rail", "BYR", 0},   {"Graphic Design Fund", "GDF", 9},
    {"City Power and Light", "CPL", 9},  {"Global Index Fund", "GIF", 9},
};

// The securities that split their shares two for one, and when (a fraction of the ten years).
const std::vector<std::pair<int, double>> kShareSplits = {{0, 0.30}, {5, 0.55}, {11, 0.80}};

Variant missing()
{
    return Variant::missing();
}

Variant money(qint64 tenThousandths)
{
    return Variant(Currency::fromRaw(tenThousandths));
}

// The arguments of one transaction write; whatever is left missing is not passed.
struct Txn {
    qint32 type = qdfTTNone;
    Variant account = missing();
    Variant item = missing();
    qint32 recordType = 255;
    Variant date = missing();
    Variant number = missing();
    Variant toAccount = missing();
    Variant payee = missing();
    Variant category = missing();
    Variant subCategory = missing();
    qint32 flag = qdfTFTNone;
    Variant quantity = missing();
    Variant price = missing();
    Variant total = missing();
    Variant comment = missing();
    Variant parent = missing();
    qint32 frequency = 255;
    Variant stepCount = missing();
};

struct Category {
    qint32 number;
    std::vector<qint32> subs;
};

class BookWriter {
public:
    BookWriter(clsQdf &qdf, db::Database &database, quint64 seed, int target)
        : m_qdf(qdf), m_db(database), m_random(seed), m_target(target)
    {
    }

    BookSummary run()
    {
        m_summary.firstDate = kFirstDay;
        m_summary.lastDate = kLastDay;
        batch([&] {
            addAccounts();
            addPayees();
            addCategories();
            addSecurities();
        });
        readCategories();
        m_txCursor = m_db.OpenTable(QStringLiteral("TransactionRecord"));
        writeTransactions();
        m_txCursor->Close();
        finishSummary();
        return m_summary;
    }

private:
    // ---- Master data ----

    void addAccounts()
    {
        std::unique_ptr<db::TableCursor> rec = m_db.OpenTable(QStringLiteral("Account"));
        for (const AccountSpec &spec : kAccounts) {
            Variant number;
            Variant cash = missing();
            for (const auto &[broker, cashName] : kBrokerCash) {
                if (QLatin1String(spec.name) == QLatin1String(broker))
                    cash = Variant::fromLong(m_accounts.at(QString::fromLatin1(cashName)));
            }
            m_qdf.ModifyAccountTableRecord(
                qdfMTRTNew, &m_db, rec.get(), &number, spec.type, Variant(QString::fromLatin1(spec.name)),
                missing(), missing(), missing(), Variant(kFirstDay), missing(), missing(), missing(), missing(),
                spec.type == qdfATInvestment ? missing() : money(qint64(spec.openingUnits) * Currency::Scale),
                missing(), missing(), missing(), missing(), cash, qdfFTVOTByDate);
            m_accounts[QString::fromLatin1(spec.name)] = number.toLong();
            ++m_summary.accounts;
            for (int i = 0; i < spec.spendWeight; ++i)
                m_spendAccounts.push_back(number.toLong());
            for (int i = 0; i < spec.incomeWeight; ++i)
                m_incomeAccounts.push_back(number.toLong());
            if (spec.type == qdfATChecking)
                m_nextCheck[number.toLong()] = 1001 + 2000 * static_cast<int>(m_nextCheck.size());
        }
        rec->Close();
        for (const auto &[broker, cashName] : kBrokerCash)
            m_brokers.push_back({m_accounts.at(QString::fromLatin1(broker)), m_accounts.at(QString::fromLatin1(cashName))});
    }

    void addPayees()
    {
        std::unique_ptr<db::TableCursor> rec = m_db.OpenTable(QStringLiteral("Payee"));
        for (const char *first : kPayeeFirst) {
            for (const char *second : kPayeeSecond) {
                Variant number;
                const QString name = QStringLiteral("%1 %2").arg(QLatin1String(first), QLatin1String(second));
                m_qdf.ModifyPayeeTableRecord(qdfMTRTNew, &m_db, rec.get(), &number, Variant(name), missing(),
                                             Variant(QStringLiteral("Springfield")));
                m_payees.push_back(number.toLong());
                ++m_summary.payees;
            }
        }
        rec->Close();
    }

    void addCategories()
    {
        std::unique_ptr<db::TableCursor> category = m_db.OpenTable(QStringLiteral("Category"));
        std::unique_ptr<db::TableCursor> sub = m_db.OpenTable(QStringLiteral("SubCategory"));
        for (const CategorySpec &spec : kOwnCategories) {
            Variant number;
            m_qdf.ModifyCategoryTableRecord(qdfMTRTNew, &m_db, category.get(), &number, qdfCACommon, spec.type,
                                            Variant(QString::fromLatin1(spec.name)));
            ++m_summary.categories;
            for (const char *name : spec.subs) {
                Variant subNumber;
                m_qdf.ModifySubCategoryTableRecord(qdfMTRTNew, &m_db, sub.get(), &subNumber, number,
                                                   Variant(QString::fromLatin1(name)));
                ++m_summary.subCategories;
            }
        }
        sub->Close();
        category->Close();
    }

    void addSecurities()
    {
        std::unique_ptr<db::TableCursor> rec = m_db.OpenTable(QStringLiteral("AccountItem"));
        for (const SecuritySpec &spec : kSecurities) {
            Variant number;
            m_qdf.ModifyAccountItemTableRecord(qdfMTRTNew, &m_db, rec.get(), &number,
                                               Variant::fromLong(spec.itemType), Variant(QString::fromLatin1(spec.name)),
                                               Variant(QString::fromLatin1(spec.code)));
            m_securities.push_back(number.toLong());
            m_price.push_back(double(m_random.between(1000, 20000)) / 100.0);
            ++m_summary.investments;
        }
        rec->Close();
    }

    // The user categories of the file (the defaults and ours) with their sub-categories.
    void readCategories()
    {
        std::map<qint32, Category> byNumber;
        {
            std::unique_ptr<db::Recordset> rs = m_db.OpenRecordset(QStringLiteral(
                "SELECT CategoryNumber, CategoryType FROM Category WHERE CategoryAttr=0 ORDER BY CategoryNumber"));
            for (; !rs->AtEOF(); rs->MoveNext()) {
                const qint32 number = rs->Fields(0).toLong();
                byNumber[number] = {number, {}};
                (rs->Fields(1).toLong() == qdfCTIncome ? m_incomeCategories : m_expenseCategories).push_back(number);
            }
        }
        {
            std::unique_ptr<db::Recordset> rs = m_db.OpenRecordset(QStringLiteral(
                "SELECT CategoryNumber, SubCategoryNumber FROM SubCategory ORDER BY SubCategoryNumber"));
            for (; !rs->AtEOF(); rs->MoveNext()) {
                auto it = byNumber.find(rs->Fields(0).toLong());
                if (it != byNumber.end())
                    it->second.subs.push_back(rs->Fields(1).toLong());
            }
        }
        m_categories = std::move(byNumber);
        std::unique_ptr<db::Recordset> split = m_db.OpenRecordset(
            QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=%1").arg(qdfCAReservedSplit));
        if (split->AtEOF())
            throw CwlError(qdfENFatalErr, QStringLiteral("The new file has no Split category."));
        m_splitCategory = split->Fields(0).toLong();
        if (m_incomeCategories.empty() || m_expenseCategories.empty())
            throw CwlError(qdfENFatalErr, QStringLiteral("The new file has no income or expense categories."));
    }

    // ---- Transactions ----

    void writeTransactions()
    {
        const int days = static_cast<int>(kFirstDay.daysTo(kLastDay)) + 1;
        // Typed prices: weekly on the 100,000 book, fewer on small ones.
        const int updatesPerSecurity = std::clamp(m_target / 200, 4, 520);
        const int priceInterval = std::max(1, days / updatesPerSecurity);
        std::vector<int> splitDays;
        for (const auto &[index, at] : kShareSplits)
            splitDays.push_back(static_cast<int>(days * at));

        batch([&] { addScheduledBills(); });
        for (int day = 0; day < days && m_summary.transactions < m_target; ++day) {
            const QDate date = kFirstDay.addDays(day);
            batch([&] {
                if (day % priceInterval == priceInterval / 2)
                    updatePrices(date);
                for (std::size_t i = 0; i < splitDays.size(); ++i) {
                    if (splitDays[i] == day)
                        shareSplit(kShareSplits[i].first, date);
                }
                const qint64 dueByToday = qint64(m_target) * (day + 1) / days;
                while (m_summary.transactions < dueByToday)
                    event(date);
            });
        }
    }

    // Runs a group of writes inside the open batch, committing the batch once it holds enough
    // transactions or groups (the rest is committed by commitRest).
    template <typename F>
    void batch(F &&writes)
    {
        if (db::Workspace::Level() == 0)
            db::Workspace::BeginTrans();
        writes();
        if (++m_groupsSinceCommit >= kWritesPerCommit
            || m_summary.transactions - m_committedAt >= kWritesPerCommit) {
            db::Workspace::CommitTrans();
            m_groupsSinceCommit = 0;
            m_committedAt = m_summary.transactions;
        }
    }

public:
    void commitRest()
    {
        if (db::Workspace::Level() > 0)
            db::Workspace::CommitTrans();
    }

private:
    qint32 write(const Txn &t)
    {
        Variant number;
        m_qdf.ModifyTransactionRecordTableRecord(
            qdfMTRTNew, &m_db, m_txCursor.get(), &number, t.type, t.account, t.item, t.recordType, t.date, t.number,
            t.toAccount, t.payee, t.category, t.subCategory, missing(), missing(), missing(), missing(), t.flag,
            t.quantity, t.price, t.total, t.comment, t.parent, t.frequency, t.stepCount, missing(), qdfFTVOTByDate);
        const qint32 n = number.toLong();
        if (m_summary.firstTransaction == 0)
            m_summary.firstTransaction = n;
        m_summary.lastTransaction = n;
        ++m_summary.transactions;
        return n;
    }

    qint32 ownFlag()
    {
        const int draw = m_random.between(0, 99);
        return draw < 70 ? qdfTFTReconciled : draw < 85 ? qdfTFTCleared : qdfTFTUnreconciled;
    }

    Variant payee() { return Variant::fromLong(m_random.pick(m_payees)); }

    // A category of the kind with, most of the time, one of its sub-categories.
    std::pair<Variant, Variant> category(bool income)
    {
        const qint32 number = m_random.pick(income ? m_incomeCategories : m_expenseCategories);
        const Category &c = m_categories.at(number);
        Variant sub = Variant::null();
        if (!c.subs.empty() && m_random.percent(80))
            sub = Variant::fromLong(m_random.pick(c.subs));
        return {Variant::fromLong(number), sub};
    }

    void addScheduledBills()
    {
        const char *bills[] = {"Electricity", "Water & Sewage", "Telephone", "Cable/Satellite/Pay TV",
                               "Refuse Collection", "Rent"};
        const qint32 account = m_accounts.at(QStringLiteral("Main Checking"));
        for (const char *bill : bills) {
            Txn t;
            t.type = qdfTTDecrease;
            t.account = Variant::fromLong(account);
            t.recordType = qdfTRTPaymentCalendar;
            t.date = Variant(kFirstDay.addDays(m_random.between(0, 27)));
            t.payee = payee();
            t.category = Variant::fromLong(billsCategory());
            t.subCategory = subCategoryNamed(bill);
            t.total = money(m_random.cents(30, 250));
            t.frequency = qdfFTMonthly;
            t.stepCount = Variant::fromLong(1);
            write(t);
            ++m_summary.scheduled;
        }
    }

    qint32 billsCategory()
    {
        std::unique_ptr<db::Recordset> rs = m_db.OpenRecordset(
            QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryName='Bills' AND CategoryType=1"));
        return rs->AtEOF() ? m_expenseCategories.front() : rs->Fields(0).toLong();
    }

    Variant subCategoryNamed(const char *name)
    {
        std::unique_ptr<db::Recordset> rs = m_db.OpenRecordset(
            QStringLiteral("SELECT SubCategoryNumber FROM SubCategory WHERE SubCategoryName=? AND CategoryNumber=?"),
            {Variant(QString::fromLatin1(name)), Variant::fromLong(billsCategory())});
        return rs->AtEOF() ? Variant::null() : Variant::fromLong(rs->Fields(0).toLong());
    }

    enum Event { Spend, Earn, Transfer, Split, Void, Buy, Sell, Dividend, Reinvest, EventCount };

    void event(const QDate &date)
    {
        static const std::vector<int> weights = {52, 10, 14, 6, 2, 7, 3, 4, 2};
        switch (m_random.weighted(weights)) {
        case Spend: spend(date); break;
        case Earn: earn(date); break;
        case Transfer: transfer(date); break;
        case Split: split(date); break;
        case Void: voided(date); break;
        case Buy: buy(date); break;
        case Sell: sell(date); break;
        case Dividend: dividend(date, false); break;
        case Reinvest: dividend(date, true); break;
        default: break;
        }
    }

    Txn spending(const QDate &date, qint32 account)
    {
        Txn t;
        t.type = qdfTTDecrease;
        t.account = Variant::fromLong(account);
        t.date = Variant(date);
        t.payee = payee();
        std::tie(t.category, t.subCategory) = category(false);
        t.flag = ownFlag();
        t.total = money(m_random.percent(90) ? m_random.cents(2, 180) : m_random.cents(180, 2500));
        auto check = m_nextCheck.find(account);
        if (check != m_nextCheck.end() && m_random.percent(15)) {
            t.number = Variant(QString::number(check->second++));
            ++m_summary.checks;
        } else if (check != m_nextCheck.end() && m_random.percent(10)) {
            t.type = qdfTTATM;
            t.number = Variant(QStringLiteral("ATM"));
        }
        if (m_random.percent(10))
            t.comment = Variant(QStringLiteral("Receipt %1").arg(m_random.between(1000, 99999)));
        return t;
    }

    void spend(const QDate &date)
    {
        write(spending(date, m_random.pick(m_spendAccounts)));
        ++m_summary.plain;
    }

    void earn(const QDate &date)
    {
        Txn t;
        t.type = qdfTTIncrease;
        t.account = Variant::fromLong(m_random.pick(m_incomeAccounts));
        t.date = Variant(date);
        t.payee = payee();
        std::tie(t.category, t.subCategory) = category(true);
        t.flag = ownFlag();
        t.total = money(m_random.cents(200, 4800));
        write(t);
        ++m_summary.plain;
    }

    void transfer(const QDate &date)
    {
        std::vector<int> weights;
        for (const TransferSpec &spec : kTransfers)
            weights.push_back(spec.weight);
        const TransferSpec &spec = kTransfers[static_cast<std::size_t>(m_random.weighted(weights))];
        Txn t;
        t.type = qdfTTTransfer;
        t.account = Variant::fromLong(m_accounts.at(QString::fromLatin1(spec.from)));
        t.toAccount = Variant::fromLong(m_accounts.at(QString::fromLatin1(spec.to)));
        t.date = Variant(date);
        t.flag = ownFlag() + qdfTFTToOrFundAccountTransactionFlag * ownFlag();
        t.total = money(m_random.cents(spec.lo, spec.hi));
        write(t);
        ++m_summary.transfers;
    }

    // A shopping trip split over two to four categories, now and then with part of it put aside
    // in savings by a transfer line.
    void split(const QDate &date)
    {
        const qint32 account = m_random.pick(m_spendAccounts);
        const int lines = m_random.between(2, 4);
        std::vector<qint64> amounts;
        qint64 total = 0;
        for (int i = 0; i < lines; ++i) {
            amounts.push_back(m_random.cents(3, 150));
            total += amounts.back();
        }
        const bool withTransfer = m_summary.splitParents % 4 == 0;
        if (withTransfer) {
            amounts.push_back(m_random.cents(20, 200));
            total += amounts.back();
        }

        Txn parent;
        parent.type = qdfTTDecrease;
        parent.account = Variant::fromLong(account);
        parent.date = Variant(date);
        parent.payee = payee();
        parent.category = Variant::fromLong(m_splitCategory);
        parent.flag = ownFlag();
        parent.total = money(total);
        const qint32 parentNumber = write(parent);
        ++m_summary.splitParents;

        for (std::size_t i = 0; i < amounts.size(); ++i) {
            Txn line;
            line.account = Variant::fromLong(account);
            line.recordType = qdfTRTSplit;
            line.parent = Variant::fromLong(parentNumber);
            line.total = money(amounts[i]);
            if (withTransfer && i + 1 == amounts.size()) {
                line.type = qdfTTTransfer;
                line.toAccount = Variant::fromLong(m_accounts.at(QStringLiteral("Holiday Savings")));
                line.flag = parent.flag;
            } else {
                line.type = qdfTTDecrease;
                std::tie(line.category, line.subCategory) = category(false);
            }
            write(line);
            ++m_summary.splitLines;
        }
    }

    // A payment entered and then voided.
    void voided(const QDate &date)
    {
        const qint32 number = write(spending(date, m_random.pick(m_spendAccounts)));
        Variant n = Variant::fromLong(number);
        m_qdf.ModifyTransactionRecordTableRecord(qdfMTRTEdit, &m_db, m_txCursor.get(), &n, qdfTTNone, missing(),
                                                 missing(), qdfTRTVoid, missing(), missing(), missing(), missing(),
                                                 missing(), missing(), missing(), missing(), missing(), missing(),
                                                 qdfTFTNone, missing(), missing(), missing(), missing(), missing(),
                                                 255, missing(), missing(), qdfFTVOTByDate);
        ++m_summary.voids;
    }

    // ---- Investments ----

    struct Broker {
        qint32 account;
        qint32 cash;
    };

    const Broker &broker() { return m_brokers[m_random.percent(70) ? 0 : 1]; }

    // Today's price of a security, to the cent, moving a little around its last typed price.
    double tradePrice(std::size_t security)
    {
        const double price = m_price[security] * (1.0 + double(m_random.between(-100, 100)) / 10000.0);
        return std::max(0.01, std::round(price * 100.0) / 100.0);
    }

    Txn trade(qint32 type, const Broker &b, std::size_t security, const QDate &date, int quantity)
    {
        const double price = tradePrice(security);
        Txn t;
        t.type = type;
        t.account = Variant::fromLong(b.account);
        t.item = Variant::fromLong(m_securities[security]);
        t.toAccount = Variant::fromLong(b.cash);
        t.date = Variant(date);
        t.flag = ownFlag();
        t.quantity = Variant(double(quantity));
        t.price = Variant(price);
        t.total = money(qint64(std::llround(price * 100.0)) * quantity * 100);
        return t;
    }

    void buy(const QDate &date)
    {
        const Broker &b = broker();
        const std::size_t security = static_cast<std::size_t>(m_random.between(0, int(m_securities.size()) - 1));
        const int quantity = m_random.between(1, 60);
        write(trade(qdfTTBuy, b, security, date, quantity));
        m_held[{b.account, security}] += quantity;
        ++m_summary.buys;
    }

    // A holding of the account, if it has any.
    bool pickHolding(const Broker &b, std::size_t &security)
    {
        std::vector<std::size_t> held;
        for (const auto &[key, quantity] : m_held) {
            if (key.first == b.account && quantity > 0)
                held.push_back(key.second);
        }
        if (held.empty())
            return false;
        security = m_random.pick(held);
        return true;
    }

    void sell(const QDate &date)
    {
        const Broker &b = broker();
        std::size_t security = 0;
        if (!pickHolding(b, security)) {
            buy(date);
            return;
        }
        qint64 &held = m_held[{b.account, security}];
        const int quantity = m_random.between(1, static_cast<int>(std::min<qint64>(held, 40)));
        write(trade(qdfTTSell, b, security, date, quantity));
        held -= quantity;
        ++m_summary.sells;
    }

    void dividend(const QDate &date, bool reinvested)
    {
        const Broker &b = broker();
        std::size_t security = 0;
        if (!pickHolding(b, security)) {
            buy(date);
            return;
        }
        const qint64 held = m_held[{b.account, security}];
        if (reinvested) {
            Txn t = trade(qdfTTReinvestDivident, b, security, date, m_random.between(1, 3));
            t.toAccount = missing();
            write(t);
            m_held[{b.account, security}] += t.quantity.toLong();
        } else {
            Txn t;
            t.type = qdfTTDivident;
            t.account = Variant::fromLong(b.account);
            t.item = Variant::fromLong(m_securities[security]);
            t.toAccount = Variant::fromLong(b.cash);
            t.date = Variant(date);
            t.flag = ownFlag();
            t.total = money(std::max<qint64>(1, held * m_random.between(5, 60)) * 100);
            write(t);
        }
        ++m_summary.dividends;
    }

    void shareSplit(std::size_t security, const QDate &date)
    {
        Txn t;
        t.type = qdfTTSplitShares;
        t.item = Variant::fromLong(m_securities[security]);
        t.date = Variant(date);
        t.quantity = Variant(1.0);
        t.price = Variant(2.0);
        write(t);
        for (auto &[key, quantity] : m_held) {
            if (key.second == security)
                quantity *= 2;
        }
        m_price[security] /= 2.0;
        ++m_summary.shareSplits;
    }

    void updatePrices(const QDate &date)
    {
        for (std::size_t i = 0; i < m_securities.size(); ++i) {
            m_price[i] = std::max(0.5, std::round(m_price[i] * (1.0 + double(m_random.between(-600, 700)) / 10000.0)
                                                  * 100.0) / 100.0);
            m_qdf.UpdatePrice(qdfUPTUserUpdate, &m_db, missing(), Variant::fromLong(m_securities[i]), Variant(date),
                              Variant::fromLong(0), qdfPSTUpdate, Variant(m_price[i]));
            ++m_summary.priceUpdates;
        }
    }

    void finishSummary()
    {
        std::unique_ptr<db::Recordset> rs = m_db.OpenRecordset(
            QStringLiteral("SELECT AccountNumber, COUNT(*) FROM BalanceInfo GROUP BY AccountNumber "
                           "ORDER BY COUNT(*) DESC, AccountNumber LIMIT 1"));
        if (!rs->AtEOF()) {
            m_summary.largestAccount = rs->Fields(0).toLong();
            m_summary.largestAccountRows = rs->Fields(1).toLong();
        }
    }

    clsQdf &m_qdf;
    db::Database &m_db;
    BookRandom m_random;
    const int m_target;
    BookSummary m_summary;
    std::unique_ptr<db::TableCursor> m_txCursor;
    int m_groupsSinceCommit = 0;
    int m_committedAt = 0;

    std::map<QString, qint32> m_accounts;
    std::vector<qint32> m_spendAccounts;
    std::vector<qint32> m_incomeAccounts;
    std::map<qint32, int> m_nextCheck;
    std::vector<Broker> m_brokers;
    std::vector<qint32> m_payees;
    std::map<qint32, Category> m_categories;
    std::vector<qint32> m_incomeCategories;
    std::vector<qint32> m_expenseCategories;
    qint32 m_splitCategory = 0;
    std::vector<qint32> m_securities;
    std::vector<double> m_price;
    std::map<std::pair<qint32, std::size_t>, qint64> m_held;
};

// Collects what the engine would show in a box, so that a failure is raised with its text and
// no box waits for a person.
class SilentMessages {
public:
    SilentMessages()
    {
        m_previous = MessageBox::setHandler([this](const MessageRequest &request) {
            m_texts << request.text;
            return request.defaultAnswer();
        });
    }
    ~SilentMessages() { MessageBox::setHandler(m_previous); }
    QString texts() const { return m_texts.join(QLatin1Char('\n')); }

private:
    QStringList m_texts;
    MessageBox::Handler m_previous;
};

}  // namespace

BookSummary generateBook(const QString &path, const QString &password, quint64 seed, int transactionCount)
{
    if (transactionCount < 0)
        throw CwlError(qdfENInvalidPara, QStringLiteral("A book needs a transaction count of 0 or more."));
    if (QFile::exists(path))
        throw CwlError(db::Err::DatabaseExists, QStringLiteral("%1 exists already.").arg(path));

    SilentMessages messages;
    clsQdf qdf;
    std::shared_ptr<db::Database> database = qdf.CreateQdf(path, QString::fromLatin1(kQdfAccessKey), true);
    if (!database)
        throw CwlError(db::Err::CannotOpen, QStringLiteral("The book %1 could not be made: %2").arg(path, messages.texts()));

    BookSummary summary;
    try {
        BookWriter writer(qdf, *database, seed, transactionCount);
        // CWL_BENCH_PROFILE_SQL=1 prints where the generator's time went, statement by statement.
        std::unique_ptr<SqlProfile> profile;
        if (qEnvironmentVariableIntValue("CWL_BENCH_PROFILE_SQL") != 0)
            profile = std::make_unique<SqlProfile>(database->handle());
        try {
            summary = writer.run();
            writer.commitRest();
            if (profile)
                qInfo("%s", qPrintable(profile->report()));
            profile.reset();
        } catch (...) {
            while (db::Workspace::Level() > 0)
                db::Workspace::Rollback();
            throw;
        }
        qdf.CloseQdf(database.get());
        database.reset();
        if (!password.isEmpty()) {
            std::shared_ptr<db::Database> keyed =
                db::Database::Open(path, QByteArray(kQdfAccessKey), &QdfSchema());
            keyed->Rekey(QByteArray(kQdfAccessKey), QByteArray(kQdfAccessKey) + password.toUtf8());
            keyed->Close();
        }
    } catch (...) {
        if (database)
            database->Close();
        database.reset();
        QFile::remove(path);
        throw;
    }
    return summary;
}
