// BookWriter: writes one generated book into an open new data file, through the engine's record
// operations, in batches of one commit each. Its parts: the master data and the row writer
// (bookwriter.cpp), the days' events with the household's own money moves (bookevents.cpp), what
// recurs on fixed days with the debts (bookrecurring.cpp), the classifications, schedules and
// budget (bookplans.cpp), and the rules that a planned household keeps (bookhousehold.cpp).
//
// The writer follows every fund account's balance as the engine will store it, so that the
// household pays for what it buys: an investment's cash account is filled before a buy, a cash
// account before it is spent from, a card or a loan is paid down only as far as it is owed, and a
// savings account gives only what it holds.
#pragma once

#include "bookgenerator.h"
#include "bookprofile.h"
#include "bookrandom.h"

#include "clsqdf.h"

#include "db/database.h"
#include "variant/variant.h"

#include <array>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <utility>
#include <vector>

// The arguments of one transaction write; whatever is left missing is not passed.
struct Txn {
    qint32 type = qdfTTNone;
    Variant account = Variant::missing();
    Variant item = Variant::missing();
    qint32 recordType = 255;
    Variant date = Variant::missing();
    Variant number = Variant::missing();
    Variant toAccount = Variant::missing();
    Variant payee = Variant::missing();
    Variant category = Variant::missing();
    Variant subCategory = Variant::missing();
    Variant class1Item = Variant::missing();
    Variant class1SubItem = Variant::missing();
    Variant class2Item = Variant::missing();
    Variant class2SubItem = Variant::missing();
    qint32 flag = qdfTFTNone;
    Variant quantity = Variant::missing();
    Variant price = Variant::missing();
    Variant total = Variant::missing();
    Variant comment = Variant::missing();
    Variant parent = Variant::missing();
    qint32 frequency = 255;
    Variant stepCount = Variant::missing();
    Variant lastDueDate = Variant::missing();
};

// The due date after date of a schedule of the frequency (FrequencyTypeConstants) and step
// count, as the payment calendar steps it; an invalid date for one that does not recur.
QDate stepDueDate(const QDate &date, qint32 frequency, int stepCount);

// The public holidays (New Year's Day, Independence Day, Christmas Day); the days shops are shut
// (Christmas Day and New Year's Day); a working day (Monday to Friday, no public holiday).
bool isPublicHoliday(const QDate &date);
bool shopsShutOn(const QDate &date);
bool isWorkingDay(const QDate &date);

class BookWriter {
public:
    BookWriter(clsQdf &qdf, db::Database &database, quint64 seed, int target, const BookSpan &span,
               Investing investing);

    BookSummary run();
    void commitRest();

private:
    struct Category {
        qint32 number;
        std::vector<qint32> subs;
    };
    struct Broker {
        qint32 account;
        qint32 cash;
        std::vector<std::size_t> securities;   // what it holds (kSecurities' indexes)
        bool reinvests;                        // its dividends buy more shares
    };
    // A recurring transaction that the book holds: when it falls due next, and what it came to
    // last (which its schedule carries).
    struct Recurring {
        const RecurringSpec *spec;
        QDate next;
        qint64 lastAmount = 0;
    };
    // A classification tag found in the file: the item and sub-item (0: none), its months.
    struct FileTag {
        qint32 item;
        qint32 subItem;
        int weight;
        unsigned months;
    };
    // A purpose (kPurposes) by the numbers of its payee (0: any), category and sub-category
    // (0: any).
    struct FilePurpose {
        qint32 payee;
        qint32 category;
        qint32 subCategory;
        unsigned months;
        int percent[2];
        std::vector<FileTag> tags[2];
    };
    using Holding = std::pair<qint32, std::size_t>;   // investment account, security
    enum Event { Spend, Earn, Transfer, Split, Void, Buy, Sell, Dividend, Reinvest, EventCount };
    // How often each kind of event happens, in percent, in the order of Event.
    static constexpr std::array<int, EventCount> kEventMix = {52, 10, 14, 6, 2, 7, 3, 4, 2};
    // The same for a planned household, whose investments, money moves, trips and house keep days
    // of their own: its events are its shopping, the side business's income and its refunds.
    static constexpr std::array<int, EventCount> kHouseholdMix = {76, 2, 0, 10, 2, 0, 0, 0, 0};
    // Of a planned household's shopping, how much is the side business's.
    static constexpr int kBusinessCostPercent = 8;

    // ---- bookwriter.cpp: master data, rows, batches ----
    void addAccounts();
    void addPayees();
    void addCategories();
    void addSecurities();
    void readCategories();
    qint32 write(const Txn &t);
    Txn plainRow(qint32 type, qint32 account, const QDate &date, qint32 payee,
                 const std::pair<Variant, Variant> &category, qint64 amount) const;
    const PayeeRows &pickRows(const std::vector<PayeeRows> &list,
                              const std::function<bool(const PayeeRows &)> &fits);
    void track(const Txn &t);
    // Runs a group of writes inside the open batch, committing the batch once it holds enough
    // transactions or groups (the rest is committed by commitRest). Each record operation still
    // runs in its own transaction level, but one commit (and one sync of the file) per batch
    // keeps a book of 100,000 rows to minutes.
    template <typename F>
    void batch(F &&writes)
    {
        constexpr int kWritesPerCommit = 500;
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
    void finishSummary();
    qint32 account(const char *name) const;
    qint64 balance(qint32 account) const;
    qint32 flagOf(qint32 account, const QDate &date) const;
    QDate lastStatement(int statementDay) const;
    qint32 addPayee(db::TableCursor &rec, const QString &name, bool withAddress, bool billsUs, bool shop,
                    const PayeeAddress *at = nullptr);
    qint32 namedPayee(const char *name) const;
    std::pair<Variant, Variant> kindCategory(std::size_t kind, const char *onlyCategory = nullptr);
    std::pair<Variant, Variant> categoryPair(const char *category, const char *subCategory);
    qint32 categoryNamed(const char *name) const;
    Variant subCategoryNamed(qint32 category, const char *name) const;

    // ---- bookevents.cpp: the days ----
    void writeTransactions();
    void event(const QDate &date);
    Txn spending(const QDate &date, qint32 account);
    qint32 pickShop();
    bool opensOn(std::size_t kind) const;
    qint32 shopFor(qint32 account);
    std::vector<std::size_t> pickDistinct(const std::vector<CategoryShare> &shares, int count);
    void spend(const QDate &date);
    qint32 spendingAccount(const QDate &date);
    void earn(const QDate &date);
    void transfer(const QDate &date);
    void split(const QDate &date);
    void voided(const QDate &date);
    bool fund(qint32 account, qint64 amount, const QDate &date, int depth = 0);
    qint32 payingAccount(qint32 account, qint64 amount, const QDate &date, qint64 kept = 0);
    qint64 cashOnHand(qint32 account) const;
    void markWithdrawal(Txn &t) const;
    void moveMoney(qint32 from, qint32 to, qint64 amount, const QDate &date,
                   const Variant &payee = Variant::missing(), const Variant &memo = Variant::missing());
    const Broker &broker();
    double tradePrice(std::size_t security);
    Txn brokerRow(qint32 type, const Broker &b, std::size_t security, const QDate &date);
    Txn trade(qint32 type, const Broker &b, std::size_t security, const QDate &date, double quantity, double price);
    static double priceInWholeCents(double price, double quantity);
    void buy(const QDate &date);
    void bought(const Broker &b, std::size_t security, const QDate &date, qint64 quantity, double price);
    bool pickHolding(const Broker &b, std::size_t &security);
    void sell(const QDate &date);
    bool sellSome(const Broker &b, const QDate &date);
    void dividend(const QDate &date, bool reinvested);
    void invest(const QDate &date);
    static bool paysDividendOn(std::size_t security, const QDate &date);
    void payDividends(const QDate &date);
    void payDividend(const Broker &b, std::size_t security, const QDate &date, qint64 amount, bool reinvested);
    void shareSplit(std::size_t security, const QDate &date);
    void typePrice(std::size_t security, const QDate &date);
    void updatePrices(const QDate &date);

    // ---- bookrecurring.cpp: payroll, loans, bills on fixed days; the debts ----
    void chooseRecurring();
    void recurring(const QDate &date);
    QDate firstDue(const RecurringSpec &spec) const;
    QDate nextDue(const RecurringSpec &spec) const;
    static QDate stepRecurring(const RecurringSpec &spec, const QDate &due);
    static QDate bookedOn(const RecurringSpec &spec, const QDate &due);
    static std::vector<RecurringSpec> recurringOf(bool household);
    static const PayeeHabit *habitOf(const char *payee);
    QDate loanPaidOff(const RecurringSpec &spec, const QDate &next, qint64 payment) const;
    qint64 recurringAmount(const RecurringSpec &spec, const QDate &date);
    qint64 payLoan(const RecurringSpec &spec, const QDate &date);
    qint64 payRecurring(const RecurringSpec &spec, const QDate &date);
    const Recurring *held(const RecurringSpec &spec) const;
    Variant debtPayee(qint32 from, qint32 to) const;

    // ---- bookplans.cpp: classifications, schedules, budget ----
    void addClassifications();
    void readPurposes();
    void classify(Txn &t, qint32 payee = 0);
    void addSchedule(const Txn &t, const QDate &next, qint32 frequency, int stepCount, const QDate &lastDue);
    void addSchedules();
    int scheduleCount() const;
    void addBudget();
    void noteSpending(const Txn &t, int sign = 1);

    // ---- bookhousehold.cpp: a planned household's rules ----
    void householdDay(const QDate &date);
    void householdDayEnd(const QDate &date);
    void householdIncome(const QDate &date);
    bool businessCost(const QDate &date);
    const TripSpec *tripOn(const QDate &date) const;
    void startTrip(const TripSpec &trip, const QDate &date);
    void tripDay(const TripSpec &trip, const QDate &date, int purchases, bool withinAllowance = false);
    void tripPurchase(const TripSpec &trip, const QDate &date, const PayeeRows &place, bool bought);
    void revalue(const ValuationSpec &spec, const QDate &date);
    void improveHouse(const QDate &date);
    void drawFor(const char *savings, qint32 to, qint64 amount, const QDate &date, const char *purpose);
    void topUpCash(const QDate &date);
    qint64 withinMeans(qint64 amount) const;
    bool allowanceSpent(qint32 category);
    void useAllowance(const Txn &t);
    std::pair<Variant, Variant> projectTag(const char *item, const char *subItem) const;

    clsQdf &m_qdf;
    db::Database &m_db;
    BookRandom m_random;
    const int m_target;
    const BookSpan m_span;
    const Investing m_investing;
    // A planned household (the sample): its money follows its rules (bookhousehold.cpp) rather than
    // chance, and it spends within its means.
    const bool m_household;
    BookSummary m_summary;
    std::unique_ptr<db::TableCursor> m_txCursor;
    int m_groupsSinceCommit = 0;
    int m_reservedRows = 0;                     // the schedules, written after the history they follow
    int m_committedAt = 0;

    std::map<QString, qint32> m_accounts;
    std::map<qint32, qint32> m_funder;          // account, the account that fills it
    std::map<qint32, qint64> m_balance;         // fund accounts, as the engine stores them
    std::map<qint32, qint32> m_accountType;
    std::map<qint32, std::pair<QDate, qint64>> m_drawnToday;   // cash account, the day and what was drawn
    std::map<qint32, QDate> m_cashLastPaid;     // a planned household's everyday cash, the last day it paid
    std::map<qint32, QDate> m_reconciledTo;     // account, the last statement day it is reconciled to
    std::vector<qint32> m_spendAccounts;
    std::vector<qint32> m_splitAccounts;        // a planned household's shopping trips are paid from these
    std::map<qint32, Role> m_role;
    std::vector<qint32> m_incomeAccounts;
    std::map<qint32, int> m_nextCheck;
    std::vector<Broker> m_brokers;
    std::map<qint32, std::size_t> m_payeeKind;  // shop, its kind in kPayeeKinds
    std::vector<qint32> m_splitPayees;          // the shops of kinds that sell many things
    std::vector<std::vector<qint32>> m_kindPayees;   // per kind, its shops
    std::map<QString, qint32> m_namedPayees;    // employers, lenders, banks, clients, the schedules' payees
    std::map<qint32, qint32> m_storeOf;         // a store's card, the store
    std::map<qint32, const char *> m_accountBank;   // account, its bank's name
    qint32 m_healthAccount = 0;
    qint32 m_businessAccount = 0;
    std::size_t m_pharmacyKind = 0;
    std::size_t m_doctorKind = 0;
    std::map<qint32, qint32> m_debtPayee;       // debt account, whom it is owed to or by
    const std::vector<RecurringSpec> m_recurringSpecs;   // kRecurring, at the household's timings
    std::vector<Recurring> m_recurring;         // what recurs in this book (of m_recurringSpecs)
    std::set<std::pair<qint32, qint32>> m_recurringMoves;   // (from, to) that recur, left out of the random moves
    int m_spendCredit = 0;                      // recurring rows not yet stood in for by random events
    int m_earnCredit = 0;
    std::set<qint32> m_payrollAccounts;         // where recurring income is paid
    int m_transferCredit = 0;
    qint64 m_incomeScale = 1;                   // random income grows with the book's density
    std::map<qint32, qint64> m_allowanceUsed;   // a planned household's shopping this month, by category
    int m_allowanceMonth = 0;
    std::map<qint32, Category> m_categories;
    std::map<QString, qint32> m_categoryByName;
    std::map<std::pair<QString, QString>, std::pair<Variant, Variant>> m_categoryPairs;   // by names, found once
    std::vector<qint32> m_incomeCategories;
    std::vector<qint32> m_expenseCategories;
    qint32 m_splitCategory = 0;
    // per classification: (item, sub-item or "") by name, its numbers
    std::vector<std::map<std::pair<QString, QString>, std::pair<qint32, qint32>>> m_tagNumbers;
    std::vector<FilePurpose> m_purposes;
    QDate m_today;                              // the day whose events are being written
    // (category, sub-category or 0): amount in each month of the last year
    std::map<std::pair<qint32, qint32>, std::array<qint64, 12>> m_lastYear;
    std::vector<qint32> m_securities;
    std::vector<double> m_price;
    std::map<Holding, double> m_held;           // shares held, fractions of reinvested dividends included
    std::map<Holding, QDate> m_paidUpTo;        // the day up to which a holding's dividends were paid
    std::vector<qint64> m_dividendPerShare;     // a quarter's dividend of one share, in ten-thousandths
    std::set<std::size_t> m_splitSecurities;    // those that have split
};
