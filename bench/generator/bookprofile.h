// What the generated household has: its accounts with their banks, the shops and firms it deals
// with (each of one kind, booking that kind's categories), its employers, lenders and clients, the
// money it moves between its accounts, what recurs on fixed days (payroll, loans, bills), its own
// categories, classifications, securities and scheduled transactions. Names only; the writer
// (bookwriter.h) turns them into rows.
#pragma once

#include <QtGlobal>

#include <initializer_list>

#include <utility>
#include <vector>

// Months of the year as bits (bit m for month m), for what fits a season.
constexpr unsigned monthBits(std::initializer_list<int> months)
{
    unsigned bits = 0;
    for (int month : months)
        bits |= 1u << month;
    return bits;
}
inline constexpr unsigned kAnyMonth = 0x1FFEu;

enum class Role {
    Spending,    // income and spending happen here
    Saving,
    Card,
    Asset,
    Loan,        // liabilities paid down from checking
    Lent,        // creditor rights
    Broker,      // an investment account
    BrokerCash,  // the cash account of an investment account
    Business,    // the side business's account: its income and its costs
    Health,      // health savings: the doctor and the pharmacy
    Travel,      // cash for trips
    GiftCards,   // bought at shops with checking, spent at shops
};

struct AccountSpec {
    const char *name;
    qint32 type;
    int openingUnits;
    Role role;
    int spendWeight;     // share of the spending drawn on this account
    int incomeWeight;    // share of the income paid into it
    const char *funder;  // where its money comes from when it runs short (nullptr: nowhere)
    const char *bank;    // the bank or firm that keeps it (nullptr: none, as for cash)
    const char *number;  // the bank's account number
    const char *holders; // the names on the account
    int statementDay = 0; // the day of the month its statement is made up to (0: the month's last day)
    const char *store = nullptr;   // a store's card: the store it buys at, and nowhere else
};

// Money moving between the household's accounts: from, to, the range of the amount, and the
// whole units it is a multiple of (0: to the cent).
struct TransferSpec {
    const char *from;
    const char *to;
    int lo;
    int hi;
    int weight;
    int step = 0;
};

// A category with a sub-category (nullptr: the category itself), how often it is chosen, and the
// months it is bought in (ski wear before the winter trip).
struct CategoryShare {
    const char *category;
    const char *subCategory;
    int weight;
    unsigned months = kAnyMonth;
};

// Whether the share is bought in the month (1 to 12; 0: in any).
constexpr bool inSeason(const CategoryShare &share, int month)
{
    return month == 0 || (share.months & (1u << month)) != 0;
}

// A kind of shop or firm: its payees' names end in the kind's name, and they book only the
// kind's categories, for a bill from lo to hi whole units. A shopping trip at a kind that sells
// many things may be split over its categories. visits is how often the household shops at the
// kind, beside the others (the grocer more often than the furniture store). A till takes no
// paper check; the furniture store and the doctor do. A kind seen by appointment (the doctor) is
// visited on working days only.
struct PayeeKind {
    const char *name;
    int payees;
    int lo;
    int hi;
    bool sellsMany;
    int visits;
    std::vector<CategoryShare> categories;
    bool takesChecks = false;
    bool byAppointment = false;
};

// A payee whose rows book one category and sub-category, for lo to hi whole units, drawn by
// weight among the others of its list: where income other than wages comes from (clients of the
// side business, gifts), what the side business pays for from its own account, and the places of
// a trip.
struct PayeeRows {
    const char *payee;
    const char *category;
    const char *subCategory;
    int lo;
    int hi;
    int weight;
    bool business = false;   // income paid into the business account too
};

// A debt of the household or to it: the account, whom it is owed to or by, and what was owed on
// the book's first day (the account's own opening balance: no money arrives anywhere for it). A
// loan is paid monthly at a fixed amount and charged interest first.
struct DebtSpec {
    const char *account;
    const char *counterparty;
    int principal;            // whole units
    int rateBasisPoints;      // a year's interest (loans only)
    const char *interestCategory;
    const char *interestSubCategory;
    int repaidMonthly = 0;            // money lent that a household gets back each month, whole units
    const char *repaidInto = nullptr;
};

// How a recurring amount moves: steady; a raise each January; a tenth either way of the amount,
// to the cent (the weekly shop); with the seasons (heating, cooling, watering); what a card owes;
// a loan's payment with its interest; a savings account's interest at a yearly rate (amountCents
// is then the rate in basis points); cash drawn to bring a cash account up to amountCents, in
// twenties.
enum class Recurs {
    Steady, YearlyRaise, Varying, Heating, Cooling, Watering, CardBalance, LoanPayment, Interest, TopUp
};

// A transaction that recurs on fixed days, stepped as the payment calendar steps a schedule's due
// date (so that what the calendar shows next is what the book's history shows before it). It
// first falls due on the span's first day that fits: for the frequencies counted in days (daily,
// weekly, every other week, every four weeks) the first of weekday `day` (1 Monday to 7 Sunday);
// twice a month, day `day` (1 to 13) and 15 days later; for those counted in months or years,
// day `day` (1 to 28, or 31 for the month's last day, never scheduled) of a month that is a whole
// number of periods from firstMonth. Listed in the order a sparse book keeps them (see
// BookWriter::chooseRecurring).
struct RecurringSpec {
    const char *payee;        // nullptr: a move between own accounts
    qint32 type;
    const char *account;
    const char *toAccount;
    const char *category;
    const char *subCategory;
    qint32 frequency;
    int stepCount;            // every so many days, weeks, months, quarters or years (1 for the others)
    int day;
    int firstMonth;
    qint64 amountCents;
    Recurs recurs;
    bool scheduled;           // the payment calendar holds it as a schedule
    int endsAfterMonths;      // > 0: the schedule's last due date, so many months after its next (a
                              // loan's schedule ends when the loan is paid off)
    // The savings its money is drawn from on the day, in whole hundreds, and the purpose that the
    // draw's memo names (nullptr: paid from what the account holds).
    const char *drawnFrom = nullptr;
    const char *purpose = nullptr;
};

// The household's own rule, at a day's or a month's end: when the account holds more than above,
// what it holds beyond keeps goes to another account, in whole hundreds (checking's surplus to
// savings, the business's profit to the family), as far as that may hold (upTo; 0: any amount);
// what it may not goes on by the account's next rule.
struct SweepSpec {
    const char *from;
    const char *to;
    int keeps;
    int above;
    bool monthly;   // at the month's end only
    int upTo = 0;
};

// A payee's address.
struct PayeeAddress {
    const char *street;
    const char *city;
    const char *province;
    const char *postCode;
    const char *areaCode;
};

// A trip of the household, each year: the travel cash is filled from the savings on its first
// day (up to cash, in twenties) and what is paid on arrival is paid (the stay at a lodge); the
// trip's days are spent at its places, away from home, each payment marked with the trip, from
// the travel cash while it lasts and else on the card.
struct TripSpec {
    const char *name;       // the memo of the cash drawn for it
    int month;
    int day;
    int days;
    int cash;
    const char *savings;
    const char *travelCash;
    const char *card;
    const char *season;     // the "Holiday Trips" sub-item
    PayeeAddress destination;
    std::vector<PayeeRows> places;
    std::vector<PayeeRows> onArrival;
};

// An asset's value, estimated each year on its day: raised by rateBasisPoints of it (lowered by a
// negative rate: the car loses value), by a whole number of roundTo units and at least one, with
// a memo and no one paid, in the category a household gives it (nullptr: none).
struct ValuationSpec {
    const char *account;
    int month;
    int day;
    int rateBasisPoints;
    int roundTo;
    const char *memo;
    const char *category = nullptr;
    const char *subCategory = nullptr;
};

// The house's improvement, paid once, a fraction `at` into the book's span, to a contractor from
// checking, its money drawn from savings that day.
struct HouseSpec {
    const char *house;
    const char *contractor;
    const char *improvement;   // the improvement's memo
    const char *paidFrom;
    const char *drawnFrom;
    int improvementUnits;
    double at;
    const char *project;       // the "Home Renovation" sub-item it is part of
};

// How the household deals with a payee of what recurs: in person in town (which waits while the
// family is away on a trip), whether it takes a paper check, and whether it is a visit by
// appointment (the cleaner, the dentist), kept on a working day, rather than a shop, which is shut
// only on Christmas Day and New Year's Day. Payees not listed take checks and are paid wherever
// the family is, on any day (a direct debit).
struct PayeeHabit {
    const char *payee;
    bool inTown;
    bool takesChecks;
    bool appointment = false;
};

// A routine that a planned household keeps at another frequency than the benchmark books, which
// step some of theirs several periods at once (every two weeks as weekly twice): at one of the
// frequencies that the transaction dialog offers, each period once, on day `day` (see
// RecurringSpec).
struct HouseholdTiming {
    const char *payee;
    qint32 frequency;
    int day;
};

// A category of the household's own, or a default one (by its name) that it adds sub-categories
// to.
struct CategorySpec {
    const char *name;
    qint32 type;
    std::vector<const char *> subs;
};

struct ClassificationSpec {
    const char *name;
    std::vector<std::pair<const char *, std::vector<const char *>>> items;   // item, its sub-items
};

struct SecuritySpec {
    const char *name;
    const char *code;
    qint32 itemType;   // a built-in investment type: 0 Stock, 9 Common
    int yieldBasisPoints;   // what it pays out in a year, of its holding's value
    const char *account;    // the investment account that holds it
};

// A payment planned once, some days after the book's last day, for an amount from lo to hi
// whole units.
struct OneOffSpec {
    const char *payee;
    qint32 type;
    const char *account;
    const char *category;
    const char *subCategory;
    int lo;
    int hi;
};

// A classification item, with a sub-item or alone (nullptr), that a transaction may carry in
// the months given, drawn by weight among the others that fit.
struct Tag {
    const char *item;
    const char *subItem;
    int weight;
    unsigned months = kAnyMonth;
};

// What a kind of transaction is for: the rows of a payee (nullptr: any) in a category and
// sub-category (nullptr: any of the category), in the months given, carry whom they were for
// (the first classification) whomPercent of the time, and what they were part of (the second)
// whatPercent of the time, each a tag that fits the row's month. The first purpose that fits a
// row is its own; a row that none fits carries no item.
struct Purpose {
    const char *payee;
    const char *category;
    const char *subCategory;
    int whomPercent;
    std::vector<Tag> whom;
    int whatPercent;
    std::vector<Tag> what;
    unsigned months = kAnyMonth;
};

extern const std::vector<AccountSpec> kAccounts;
extern const std::vector<std::pair<const char *, const char *>> kBrokerCash;   // investment account, its cash
extern const std::vector<TransferSpec> kTransfers;
extern const std::vector<const char *> kPayeeFirst;
extern const std::vector<PayeeKind> kPayeeKinds;
extern const std::vector<PayeeRows> kIncomeSources;
extern const std::vector<PayeeRows> kBusinessCosts;
extern const std::vector<SweepSpec> kSweeps;
extern const std::vector<std::pair<const char *, int>> kMonthlyAllowances;   // category, whole units
extern const std::vector<TripSpec> kTrips;
extern const std::vector<ValuationSpec> kValuations;
extern const HouseSpec kHouse;
extern const std::vector<PayeeHabit> kPayeeHabits;
extern const std::vector<DebtSpec> kDebts;
extern const std::vector<const char *> kPeople;   // payees without an address
extern const std::vector<RecurringSpec> kRecurring;
extern const std::vector<HouseholdTiming> kHouseholdTimings;
extern const std::vector<PayeeAddress> kStreets;
extern const std::vector<CategorySpec> kOwnCategories;
extern const std::vector<ClassificationSpec> kClassifications;
extern const std::vector<SecuritySpec> kSecurities;
extern const std::vector<std::pair<int, double>> kShareSplits;   // security, when (a fraction of the span)
extern const std::vector<OneOffSpec> kOneOffs;
extern const std::vector<Purpose> kPurposes;
