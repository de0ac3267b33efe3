// What the generated household has: its accounts, the money it moves between them, its own
// categories, classifications, securities and scheduled transactions. Names only; the writer
// (bookwriter.h) turns them into rows.
#pragma once

#include <QtGlobal>

#include <utility>
#include <vector>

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
    int spendWeight;     // share of the spending drawn on this account
    int incomeWeight;    // share of the income paid into it
    const char *funder;  // where its money comes from when it runs short (nullptr: nowhere)
};

// Money moving between the household's accounts: from, to, and the range of the amount.
struct TransferSpec {
    const char *from;
    const char *to;
    int lo;
    int hi;
    int weight;
};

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
};

// A scheduled transaction: a payment or deposit with its payee, category and sub-category, or a
// transfer (no payee), recurring by frequency and step count, for an amount from lo to hi;
// endsAfterMonths > 0 gives it a last due date that many months after its next one.
struct ScheduleSpec {
    const char *payee;
    qint32 type;
    const char *account;
    const char *toAccount;
    const char *category;
    const char *subCategory;
    qint32 frequency;
    int stepCount;
    int lo;
    int hi;
    int endsAfterMonths;
};

extern const std::vector<AccountSpec> kAccounts;
extern const std::vector<std::pair<const char *, const char *>> kBrokerCash;   // investment account, its cash
extern const std::vector<TransferSpec> kTransfers;
extern const std::vector<const char *> kPayeeFirst;
extern const std::vector<const char *> kPayeeSecond;
extern const std::vector<CategorySpec> kOwnCategories;
extern const std::vector<ClassificationSpec> kClassifications;
extern const std::vector<SecuritySpec> kSecurities;
extern const std::vector<std::pair<int, double>> kShareSplits;   // security, when (a fraction of the span)
extern const std::vector<ScheduleSpec> kSchedules;
