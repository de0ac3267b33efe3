/*
 * Builds a book through clsQdf's table calls: run() stores the accounts, payees, categories,
 * securities and classifications, then the history, the schedules and the budget. The master-data
 * steps file the numbers the engine hands back under the names in the spec tables, and account(),
 * namedPayee() and categoryPair() turn names into those numbers for the rows. write() stores a Txn
 * and then has track() move m_balance, so an amount chosen later can depend on what an account
 * holds by then. Rows therefore come after the master data, in the order in which the balances are
 * to build up.
 */
#include "bookwriter.h"

#include "bookprofile.h"

#include "db/recordset.h"
#include "variant/cwlerror.h"

#include <QStringList>

#include <algorithm>

namespace {

// The raw unit is a ten-thousandth, so 123.45 is passed as 1234500.
Variant money(qint64 tenThousandths)
{
    return Variant(Currency::fromRaw(tenThousandths));
}

// A row without a total counts as 0, so track() moves nothing for it.
qint64 rawAmount(const Variant &total)
{
    return total.isMissing() || total.isNull() ? 0 : total.toCurrency().raw();
}

}  // namespace

// Members are initialised in the order the class declares them, so m_household has to stay
// declared before m_recurringSpecs, which is built from it. chooseRecurring() keeps pointers to
// the elements of m_recurringSpecs and held() compares those addresses, so the vector must not be
// changed or rebuilt once that has run.
BookWriter::BookWriter(clsQdf &qdf, db::Database &database, quint64 seed, int target, const BookSpan &span,
                       Investing investing)
    : m_qdf(qdf), m_db(database), m_random(seed), m_target(target), m_span(span), m_investing(investing),
      m_household(investing == Investing::AsAHousehold), m_recurringSpecs(recurringOf(m_household))
{
}

BookSummary BookWriter::run()
{
    m_summary.firstDate = m_span.firstDay;
    m_summary.lastDate = m_span.lastDay;
    // The order within the batch matters: addPayees() looks up accounts by name for the store
    // cards, so the accounts must be there first.
    batch([&] {
        addAccounts();
        addPayees();
        addCategories();
        addSecurities();
        addClassifications();
    });
    // This comes after addCategories() so that the household's own categories are read back with
    // the defaults. chooseRecurring() in turn needs the account numbers, the named payees and the
    // list of brokers.
    readCategories();
    chooseRecurring();
    readPurposes();
    // write() puts its rows through this one cursor, so it must be open before the first row and
    // stay open until the last.
    m_txCursor = m_db.OpenTable(QStringLiteral("TransactionRecord"));
    // The schedules count among the rows, but come after the history: each carries what its
    // recurring transaction came to last.
    m_reservedRows = scheduleCount();
    writeTransactions();
    batch([&] { addSchedules(); });
    m_reservedRows = 0;
    batch([&] { addBudget(); });
    m_txCursor->Close();
    // The count per account is taken last, when the rows are in the book.
    finishSummary();
    return m_summary;
}

void BookWriter::commitRest()
{
    // Commits one open level of transaction; at level 0 there is nothing to commit and the call
    // does nothing.
    if (db::Workspace::Level() > 0)
        db::Workspace::CommitTrans();
}

// ---- Master data ----

void BookWriter::addAccounts()
{
    std::unique_ptr<db::TableCursor> rec = m_db.OpenTable(QStringLiteral("Account"));
    for (const AccountSpec &spec : kAccounts) {
        Variant number;
        Variant cash = Variant::missing();
        // account() throws for a name not yet filed, so a broker's cash account must stand before
        // the investment account in kAccounts.
        for (const auto &[broker, cashName] : kBrokerCash) {
            if (QLatin1String(spec.name) == QLatin1String(broker))
                cash = Variant::fromLong(account(cashName));
        }
        // A debt opens with what was owed: a loan below nothing, money lent above.
        qint64 opening = qint64(spec.openingUnits) * Currency::Scale;
        // For an account that kDebts names, the principal in whole units replaces openingUnits,
        // with the sign taken from the account's type.
        for (const DebtSpec &debt : kDebts) {
            if (QLatin1String(debt.account) == QLatin1String(spec.name))
                opening = qint64(spec.type == qdfATLiability ? -debt.principal : debt.principal) * Currency::Scale;
        }
        const auto text = [](const char *value) {
            return value ? Variant(QString::fromUtf8(value)) : Variant::missing();
        };
        // An investment account's firm has an address and a contact; a bank account its holders.
        const bool broker = spec.type == qdfATInvestment;
        // The address and telephone follow from the number of accounts stored so far, not from a
        // random draw. With four accounts before it, an investment account gets house number 100 +
        // 17 * 4 = 168 and the number 555-0144.
        const PayeeAddress &office = kStreets[m_accounts.size() % kStreets.size()];
        // An investment account is given no opening balance; its money is kept in the cash account
        // passed as cash.
        m_qdf.ModifyAccountTableRecord(
            qdfMTRTNew, &m_db, rec.get(), &number, spec.type, Variant(QString::fromLatin1(spec.name)),
            text(spec.bank), broker ? Variant::missing() : text(spec.holders), text(spec.number),
            Variant(m_span.firstDay),
            broker ? Variant(QStringLiteral("%1 %2, %3").arg(100 + 17 * int(m_accounts.size()))
                                 .arg(QString::fromUtf8(office.street), QString::fromUtf8(office.city)))
                   : Variant::missing(),
            broker ? text(office.postCode) : Variant::missing(), broker ? text("Dana Whitfield") : Variant::missing(),
            broker ? Variant(QStringLiteral("(%1) 555-0%2").arg(QString::fromUtf8(office.areaCode))
                                 .arg(140 + int(m_accounts.size())))
                   : Variant::missing(),
            spec.type == qdfATInvestment ? Variant::missing() : money(opening), Variant::missing(),
            Variant::missing(), Variant::missing(), Variant::missing(), cash, qdfFTVOTByDate);
        const qint32 n = number.toLong();
        m_accounts[QString::fromLatin1(spec.name)] = n;
        m_accountType[n] = spec.type;
        // flagOf() compares each row's date with this day to tell reconciled rows from cleared
        // ones.
        m_reconciledTo[n] = lastStatement(spec.statementDay);
        // Having no entry here keeps an investment account out of the balances: track() skips it
        // and balance() answers 0.
        if (spec.type != qdfATInvestment)
            m_balance[n] = opening;
        ++m_summary.accounts;
        m_role[n] = spec.role;
        // A planned household pays for the side business's costs and its trips apart, and shops
        // with its everyday money: checking, cash and cards.
        const bool apart = m_household && (spec.role == Role::Business || spec.role == Role::Travel);
        // An account is listed once per point of weight, so an even draw from the list finds an
        // account of weight 3 three times as often as one of weight 1. Weight 0 leaves it out.
        for (int i = 0; i < spec.spendWeight && !apart; ++i) {
            m_spendAccounts.push_back(n);
            if (spec.role == Role::Spending || spec.role == Role::Card)
                m_splitAccounts.push_back(n);
        }
        // Income is weighted in the same way, but accounts kept apart for spending still take part
        // here.
        for (int i = 0; i < spec.incomeWeight; ++i)
            m_incomeAccounts.push_back(n);
        // The entry made here is what switches the tracking on: write() updates the day of the
        // last payment just for accounts already in this map.
        if (m_household && spec.role == Role::Spending && spec.type == qdfATCash)
            m_cashLastPaid[n] = m_span.firstDay;
        // The right side is evaluated before the new entry is made (C++17), so size() counts the
        // earlier checking accounts alone: the first starts at check 1001, the second at 3001. The
        // gap keeps their numbers apart for 2000 checks.
        if (spec.type == qdfATChecking)
            m_nextCheck[n] = 1001 + 2000 * static_cast<int>(m_nextCheck.size());
        if (spec.bank)
            m_accountBank[n] = spec.bank;
    }
    rec->Close();
    m_healthAccount = account("Health Savings");
    m_businessAccount = account("Business Checking");
    // A second pass over the accounts, so that a funder may stand later in kAccounts than the
    // account it funds.
    for (const AccountSpec &spec : kAccounts) {
        if (spec.funder)
            m_funder[account(spec.name)] = account(spec.funder);
    }
    for (const auto &[broker, cashName] : kBrokerCash) {
        // The retirement plan reinvests its dividends; the brokerage pays them into its cash.
        Broker &b = m_brokers.emplace_back(Broker{account(broker), account(cashName), {},
                                                  QLatin1String(broker) == QLatin1String("Retirement Fund")});
        // What is stored is the position in kSecurities. addSecurities() fills m_securities,
        // m_price and m_dividendPerShare in the same order, so one index serves all of them.
        for (std::size_t i = 0; i < kSecurities.size(); ++i) {
            if (QLatin1String(kSecurities[i].account) == QLatin1String(broker))
                b.securities.push_back(i);
        }
        // BookRandom cannot draw from an empty list, as its span would be 0 and the remainder
        // undefined, so an empty broker stops the run here.
        if (b.securities.empty())
            throw CwlError(qdfENFatalErr, QStringLiteral("%1 holds no securities.").arg(QLatin1String(broker)));
    }
}

// A payee with, most of the time, an address and a telephone number (people have none), and
// with the household's account number where it sends bills; at a given address, or near home.
qint32 BookWriter::addPayee(db::TableCursor &rec, const QString &name, bool withAddress, bool billsUs, bool shop,
                            const PayeeAddress *at)
{
    Variant number;
    const Variant none = Variant::missing();
    // The second part is padded to six digits: draws of 345 and 78 give 345-000078.
    const Variant account = billsUs ? Variant(QStringLiteral("%1-%2")
                                                  .arg(m_random.between(100, 999))
                                                  .arg(m_random.between(0, 999999), 6, 10, QLatin1Char('0')))
                                    : none;
    if (withAddress) {
        // The shops and the town's own firms are near home (the first street's area code); the
        // others anywhere.
        const bool near = shop || name.startsWith(QLatin1String("Springfield "))
                          || name.startsWith(QLatin1String("City "));
        // The first street matches its own area code, so this list has at least one entry even for
        // a payee near home.
        std::vector<PayeeAddress> streets;
        for (const PayeeAddress &street : kStreets) {
            if (!near || QLatin1String(street.areaCode) == QLatin1String(kStreets.front().areaCode))
                streets.push_back(street);
        }
        // A given address wins over the choice by nearness, and then no street is drawn; the house
        // number and the telephone are still drawn.
        const PayeeAddress &address = at ? *at : m_random.pick(streets);
        m_qdf.ModifyPayeeTableRecord(
            qdfMTRTNew, &m_db, &rec, &number, Variant(name), Variant(QString::fromUtf8(address.province)),
            Variant(QString::fromUtf8(address.city)),
            Variant(QStringLiteral("%1 %2").arg(m_random.between(1, 2400)).arg(QString::fromUtf8(address.street))),
            Variant(QString::fromUtf8(address.postCode)),
            Variant(QStringLiteral("(%1) 555-%2").arg(QString::fromUtf8(address.areaCode))
                        .arg(m_random.between(100, 9999), 4, 10, QLatin1Char('0'))),
            none, none, account);
    } else {
        // Without an address the payee keeps just its town; province, street, postcode and
        // telephone stay missing. The account number is passed on all the same.
        m_qdf.ModifyPayeeTableRecord(qdfMTRTNew, &m_db, &rec, &number, Variant(name), none,
                                     Variant(QStringLiteral("Springfield")), none, none, none, none, none, account);
    }
    ++m_summary.payees;
    return number.toLong();
}

void BookWriter::addPayees()
{
    std::unique_ptr<db::TableCursor> rec = m_db.OpenTable(QStringLiteral("Payee"));
    // The shops: a kind's payees take the first words in turn, each kind from its own start.
    std::map<QString, qint32> shops;
    // m_kindPayees gets one list per kind, even for a kind without payees, so that its index is
    // the kind's index in kPayeeKinds.
    for (std::size_t kind = 0; kind < kPayeeKinds.size(); ++kind) {
        const PayeeKind &spec = kPayeeKinds[kind];
        std::vector<qint32> &ofKind = m_kindPayees.emplace_back();
        for (int i = 0; i < spec.payees; ++i) {
            // Each kind starts three words after the one before and wraps at the end: the payees
            // of kind 2 take words 6, 7, 8 and so on. A kind must not have more payees than there
            // are words, or its names would repeat.
            const char *first = kPayeeFirst[(kind * 3 + std::size_t(i)) % kPayeeFirst.size()];
            const QString name = QStringLiteral("%1 %2").arg(QLatin1String(first), QLatin1String(spec.name));
            const qint32 n = addPayee(*rec, name, m_random.percent(75), false, true);
            shops[name] = n;
            ofKind.push_back(n);
            m_payeeKind[n] = kind;
            if (spec.sellsMany)
                m_splitPayees.push_back(n);
        }
    }
    // A store's card buys at its store.
    for (const AccountSpec &spec : kAccounts) {
        if (!spec.store)
            continue;
        // The store must be spelled as the shop was named above, first word and kind together. A
        // change to kPayeeFirst, or to the order of the kinds, can therefore make this look-up
        // fail.
        const auto store = shops.find(QString::fromUtf8(spec.store));
        if (store == shops.end())
            throw CwlError(qdfENFatalErr, QStringLiteral("The book has no shop %1.").arg(QString::fromUtf8(spec.store)));
        m_storeOf[account(spec.name)] = store->second;
    }
    // The positions of two kinds are found by name, so that kPayeeKinds can be reordered freely; a
    // renamed kind would leave its member unset here.
    for (std::size_t kind = 0; kind < kPayeeKinds.size(); ++kind) {
        if (QLatin1String(kPayeeKinds[kind].name) == QLatin1String("Pharmacy"))
            m_pharmacyKind = kind;
        if (QLatin1String(kPayeeKinds[kind].name) == QLatin1String("Medical Center"))
            m_doctorKind = kind;
    }
    // Employers, lenders, banks, clients and the payees of what recurs and of the schedules, each
    // once.
    std::vector<const char *> named;
    // kRecurring serves here in place of m_recurringSpecs because a planned household changes the
    // timings alone, not the payees.
    for (const RecurringSpec &spec : kRecurring)
        named.push_back(spec.payee);
    for (const DebtSpec &spec : kDebts)
        named.push_back(spec.counterparty);
    // The names gathered up to here, payees of what recurs and parties to debts, are those that
    // send bills. Lists added above this line get an account number, lists added below do not.
    const std::size_t billers = named.size();
    for (const AccountSpec &spec : kAccounts)
        named.push_back(spec.bank);
    for (const PayeeRows &spec : kIncomeSources)
        named.push_back(spec.payee);
    for (const OneOffSpec &spec : kOneOffs)
        named.push_back(spec.payee);
    for (const PayeeRows &spec : kBusinessCosts)
        named.push_back(spec.payee);
    named.push_back(kHouse.contractor);
    for (std::size_t i = 0; i < named.size(); ++i) {
        // Some specs have no payee or bank; they become an empty name and are skipped. A name that
        // comes up again is skipped too, so its first place in the list decides whether it counts
        // as a biller.
        const QString name = QString::fromUtf8(named[i] ? named[i] : "");
        if (name.isEmpty() || m_namedPayees.count(name))
            continue;
        const bool person = std::any_of(kPeople.begin(), kPeople.end(),
                                        [&](const char *p) { return name == QString::fromUtf8(p); });
        // A person gets neither an address nor an account number, even when a debt names them.
        m_namedPayees[name] = addPayee(*rec, name, !person, !person && i < billers, false);
    }
    // The places of a planned household's trips, where they are.
    for (const TripSpec &trip : kTrips) {
        for (const auto *places : {&trip.onArrival, &trip.places}) {
            for (const PayeeRows &place : *places) {
                const QString name = QString::fromUtf8(place.payee);
                // A place visited on two trips is stored once, at the destination of the first
                // trip that lists it. Without a planned household these names are not filed, and
                // namedPayee() would throw for them.
                if (m_household && !m_namedPayees.count(name))
                    m_namedPayees[name] = addPayee(*rec, name, true, false, false, &trip.destination);
            }
        }
    }
    rec->Close();
}

// The household's own categories, and its own sub-categories of default ones.
void BookWriter::addCategories()
{
    std::unique_ptr<db::TableCursor> category = m_db.OpenTable(QStringLiteral("Category"));
    std::unique_ptr<db::TableCursor> sub = m_db.OpenTable(QStringLiteral("SubCategory"));
    for (const CategorySpec &spec : kOwnCategories) {
        Variant number;
        // Name and type are matched together, so a category of the same name but the other type
        // does not count. When a default one matches, the sub-categories below are hung on it and
        // no new category is counted.
        std::unique_ptr<db::Recordset> existing = m_db.OpenRecordset(
            QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryName=? AND CategoryType=?"),
            {Variant(QString::fromLatin1(spec.name)), Variant::fromLong(spec.type)});
        if (!existing->AtEOF()) {
            number = Variant::fromLong(existing->Fields(0).toLong());
        } else {
            m_qdf.ModifyCategoryTableRecord(qdfMTRTNew, &m_db, category.get(), &number, qdfCACommon, spec.type,
                                            Variant(QString::fromLatin1(spec.name)));
            ++m_summary.categories;
        }
        // These are added without a look-up, so a spec should list just those that its category
        // lacks.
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

void BookWriter::addSecurities()
{
    std::unique_ptr<db::TableCursor> rec = m_db.OpenTable(QStringLiteral("AccountItem"));
    for (const SecuritySpec &spec : kSecurities) {
        Variant number;
        m_qdf.ModifyAccountItemTableRecord(qdfMTRTNew, &m_db, rec.get(), &number, Variant::fromLong(spec.itemType),
                                           Variant(QString::fromLatin1(spec.name)),
                                           Variant(QString::fromLatin1(spec.code)));
        m_securities.push_back(number.toLong());
        // First prices run from 10.00 through 200.00.
        const qint64 cents = m_random.between(1000, 20000);
        m_price.push_back(double(cents) / 100.0);
        // A quarter of its yield on the first price, to the tenth of a cent (so that a share
        // split halves it exactly).
        const qint64 perShare = cents * spec.yieldBasisPoints / 400;
        // Rounds to the nearest 10 ten-thousandths, so 1623 becomes 1620. A yield too small for
        // that still pays 10, and 0 means that the security pays no dividend.
        m_dividendPerShare.push_back(spec.yieldBasisPoints > 0 ? std::max<qint64>(10, (perShare + 5) / 10 * 10) : 0);
        ++m_summary.investments;
    }
    rec->Close();
}

// The user categories of the file (the defaults and ours) with their sub-categories.
void BookWriter::readCategories()
{
    std::map<qint32, Category> byNumber;
    {
        std::unique_ptr<db::Recordset> rs = m_db.OpenRecordset(QStringLiteral(
            "SELECT CategoryNumber, CategoryType, CategoryName FROM Category WHERE CategoryAttr=0 "
            "ORDER BY CategoryNumber"));
        for (; !rs->AtEOF(); rs->MoveNext()) {
            const qint32 number = rs->Fields(0).toLong();
            byNumber[number] = {number, {}};
            // Rows come in order of number, so if two categories share a name, the one with the
            // higher number is found by it.
            m_categoryByName[rs->Fields(2).toString()] = number;
            (rs->Fields(1).toLong() == qdfCTIncome ? m_incomeCategories : m_expenseCategories).push_back(number);
        }
    }
    {
        std::unique_ptr<db::Recordset> rs = m_db.OpenRecordset(QStringLiteral(
            "SELECT CategoryNumber, SubCategoryNumber FROM SubCategory ORDER BY SubCategoryNumber"));
        for (; !rs->AtEOF(); rs->MoveNext()) {
            // Sub-categories of categories left out by the query above find no entry and are
            // dropped.
            auto it = byNumber.find(rs->Fields(0).toLong());
            if (it != byNumber.end())
                it->second.subs.push_back(rs->Fields(1).toLong());
        }
    }
    m_categories = std::move(byNumber);
    // The category for split rows is found by its attribute, not its name.
    std::unique_ptr<db::Recordset> split = m_db.OpenRecordset(
        QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=%1").arg(qdfCAReservedSplit));
    if (split->AtEOF())
        throw CwlError(qdfENFatalErr, QStringLiteral("The new file has no Split category."));
    m_splitCategory = split->Fields(0).toLong();
    // Both lists must hold something before a category can be drawn from them, so an unsuitable
    // file stops the run before any transaction is written.
    if (m_incomeCategories.empty() || m_expenseCategories.empty())
        throw CwlError(qdfENFatalErr, QStringLiteral("The new file has no income or expense categories."));
}

qint32 BookWriter::categoryNamed(const char *name) const
{
    // Throws for an unknown name, so a misspelled spec ends the run instead of giving a row
    // without a category.
    const auto it = m_categoryByName.find(QString::fromUtf8(name));
    if (it == m_categoryByName.end())
        throw CwlError(qdfENFatalErr, QStringLiteral("The book has no category %1.").arg(QString::fromUtf8(name)));
    return it->second;
}

Variant BookWriter::subCategoryNamed(qint32 category, const char *name) const
{
    // The category is part of the condition because different categories may have sub-categories
    // of the same name. Null means that there is none; categoryPair() turns that into an error.
    std::unique_ptr<db::Recordset> rs = m_db.OpenRecordset(
        QStringLiteral("SELECT SubCategoryNumber FROM SubCategory WHERE SubCategoryName=? AND CategoryNumber=?"),
        {Variant(QString::fromUtf8(name)), Variant::fromLong(category)});
    return rs->AtEOF() ? Variant::null() : Variant::fromLong(rs->Fields(0).toLong());
}

// ---- Rows ----

qint32 BookWriter::write(const Txn &t)
{
    Variant number;
    m_qdf.ModifyTransactionRecordTableRecord(
        qdfMTRTNew, &m_db, m_txCursor.get(), &number, t.type, t.account, t.item, t.recordType, t.date, t.number,
        t.toAccount, t.payee, t.category, t.subCategory, t.class1Item, t.class1SubItem, t.class2Item,
        t.class2SubItem, t.flag, t.quantity, t.price, t.total, t.comment, t.parent, t.frequency, t.stepCount,
        t.lastDueDate, qdfFTVOTByDate);
    // The engine has filled in the new row's number. The first one is remembered while the summary
    // still holds 0, the last one each time.
    const qint32 n = number.toLong();
    if (m_summary.firstTransaction == 0)
        m_summary.firstTransaction = n;
    m_summary.lastTransaction = n;
    ++m_summary.transactions;
    if (!t.class1Item.isMissing() || !t.class2Item.isMissing())
        ++m_summary.classified;
    // The balance has to move before the next row is chosen: card payments, top-ups and loan
    // interest are worked out from it.
    track(t);
    noteSpending(t);
    // Transfers and withdrawals are other types and do not count as paying with cash, nor do the
    // lines of a split; its parent does.
    if (t.type == qdfTTDecrease && (t.recordType == 255 || t.recordType == qdfTRTCommon)) {
        const auto cash = m_cashLastPaid.find(t.account.toLong());
        if (cash != m_cashLastPaid.end())
            cash->second = t.date.toDate();
    }
    return n;
}

// A row of income or spending in the account, with the payee and the category (and sub-category)
// given, marked as the account's statements have it.
Txn BookWriter::plainRow(qint32 type, qint32 account, const QDate &date, qint32 payee,
                         const std::pair<Variant, Variant> &category, qint64 amount) const
{
    // Fields not set here keep Txn's defaults, so the caller can add a check number or classes
    // before passing the row to write().
    Txn t;
    t.type = type;
    t.account = Variant::fromLong(account);
    t.date = Variant(date);
    t.payee = Variant::fromLong(payee);
    std::tie(t.category, t.subCategory) = category;
    t.flag = flagOf(account, date);
    t.total = money(amount);
    return t;
}

// One of the list's payees that fits, by their weights.
const PayeeRows &BookWriter::pickRows(const std::vector<PayeeRows> &list,
                                      const std::function<bool(const PayeeRows &)> &fits)
{
    // A payee that does not fit gets weight 0 instead of being left out, so that the index drawn
    // still points into list. With weights 3, 0, 2 a draw of 3 uses up the first, passes the
    // second and picks the third. At least one payee must fit with a weight above 0, since
    // weighted() cannot draw from a total of 0.
    std::vector<int> weights;
    for (const PayeeRows &rows : list)
        weights.push_back(fits(rows) ? rows.weight : 0);
    return list[static_cast<std::size_t>(m_random.weighted(weights))];
}

// Moves the fund balances as the engine does for the row just written: a split's parent pays the
// whole amount and only its lines in other accounts (transfer lines) count there; schedules
// count nowhere; a trade moves its cash account.
void BookWriter::track(const Txn &t)
{
    if (t.recordType != 255 && t.recordType != qdfTRTCommon && t.recordType != qdfTRTSplit)
        return;
    // For example, a parent of 100 with a transfer line of 30 takes 100 from the paying account,
    // and the line then adds 30 to the other account without taking it from the first again.
    const bool line = t.recordType == qdfTRTSplit;
    const qint64 amount = rawAmount(t.total);
    const auto move = [&](const Variant &account, qint64 by) {
        if (account.isMissing() || account.isNull())
            return;
        // Accounts without an entry, such as the investment accounts, are passed over, and no
        // entry is made for them.
        auto it = m_balance.find(account.toLong());
        if (it != m_balance.end())
            it->second += by;
    };
    switch (t.type) {
    case qdfTTDecrease:
    case qdfTTATM:
    case qdfTTCheck:
        if (!line)
            move(t.account, -amount);
        break;
    case qdfTTIncrease:
        if (!line)
            move(t.account, amount);
        break;
    case qdfTTTransfer:
        if (!line)
            move(t.account, -amount);
        // Unlike the paying side, this runs for split lines too, as it is the one part of a split
        // that reaches another account.
        move(t.toAccount, amount);
        break;
    // In a trade the cash account stands in toAccount: a purchase takes from it, a sale or a
    // dividend adds to it.
    case qdfTTBuy:
        move(t.toAccount, -amount);
        break;
    case qdfTTSell:
    case qdfTTDivident:
        move(t.toAccount, amount);
        break;
    default:
        break;
    }
}

qint32 BookWriter::account(const char *name) const
{
    // at() throws for an unknown name; addAccounts() must have filed it first.
    return m_accounts.at(QString::fromLatin1(name));
}

qint64 BookWriter::balance(qint32 account) const
{
    const auto it = m_balance.find(account);
    return it == m_balance.end() ? 0 : it->second;
}

// How a row of the account stands on its day: reconciled up to the account's last statement that
// the household has had (a week after its day), cleared after it, and not yet cleared in the
// book's last days.
qint32 BookWriter::flagOf(qint32 account, const QDate &date) const
{
    constexpr int kNotYetCleared = 3;   // days
    // With a book ending on 31 December, rows of the 29th through the 31st are not yet cleared.
    // The last statement lies at least seven days before the end, so the two ranges do not
    // overlap.
    if (date > m_span.lastDay.addDays(-kNotYetCleared))
        return qdfTFTUnreconciled;
    const auto statement = m_reconciledTo.find(account);
    return statement != m_reconciledTo.end() && date <= statement->second ? qdfTFTReconciled : qdfTFTCleared;
}

// The last statement day (of the month, 0 for its last day) at least a week before the book's
// last day: the last statement the household has reconciled.
QDate BookWriter::lastStatement(int statementDay) const
{
    const QDate received = m_span.lastDay.addDays(-7);
    // For a book ending on 10 March and statement day 5, the limit is 3 March; 5 March is too
    // late, so the answer is 5 February. The month before always lies under the limit, so the loop
    // ends by its second pass. A day that the month lacks becomes its last day.
    for (QDate month(received.year(), received.month(), 1);; month = month.addMonths(-1)) {
        const int day = statementDay <= 0 ? month.daysInMonth() : std::min(statementDay, month.daysInMonth());
        const QDate statement(month.year(), month.month(), day);
        if (statement <= received)
            return statement;
    }
}

qint32 BookWriter::namedPayee(const char *name) const
{
    // Throws for a name that addPayees() did not store, so a new spec table with payees has to be
    // added to its list as well.
    return m_namedPayees.at(QString::fromUtf8(name));
}

// The category and sub-category (Null when none) of these names, looked up once.
std::pair<Variant, Variant> BookWriter::categoryPair(const char *category, const char *subCategory)
{
    const std::pair<QString, QString> key{QString::fromUtf8(category),
                                          QString::fromUtf8(subCategory ? subCategory : "")};
    // Without this cache each row would cost queries for the same few pairs. A pair is stored
    // after both names are found, so a failed look-up leaves no entry.
    const auto known = m_categoryPairs.find(key);
    if (known != m_categoryPairs.end())
        return known->second;
    const qint32 number = categoryNamed(category);
    Variant sub = Variant::null();
    if (subCategory) {
        sub = subCategoryNamed(number, subCategory);
        if (sub.isNull())
            throw CwlError(qdfENFatalErr, QStringLiteral("The book has no sub-category %1 of %2.")
                                              .arg(key.second, key.first));
    }
    return m_categoryPairs[key] = {Variant::fromLong(number), sub};
}

// One of the categories a shop of the kind books in the month, by their weights (of onlyCategory's
// sub-categories alone, when it is given).
std::pair<Variant, Variant> BookWriter::kindCategory(std::size_t kind, const char *onlyCategory)
{
    // m_today must already be the day of the row, as the season is judged by its month.
    const std::vector<CategoryShare> &shares = kPayeeKinds[kind].categories;
    std::vector<int> weights;
    for (const CategoryShare &share : shares) {
        const bool fits = (!onlyCategory || QLatin1String(share.category) == QLatin1String(onlyCategory))
                          && inSeason(share, m_today.month());
        // Shares that do not fit stay in the list with weight 0, which keeps the weights in step
        // with shares.
        weights.push_back(fits ? share.weight : 0);
    }
    // Caught here because weighted() needs a total above 0; the message names the kind at fault.
    if (std::all_of(weights.begin(), weights.end(), [](int weight) { return weight == 0; }))
        throw CwlError(qdfENFatalErr, QStringLiteral("A %1 sells nothing of that in the month.")
                                          .arg(QLatin1String(kPayeeKinds[kind].name)));
    const CategoryShare &share = shares[static_cast<std::size_t>(m_random.weighted(weights))];
    return categoryPair(share.category, share.subCategory);
}

void BookWriter::finishSummary()
{
    // Where accounts tie for the most rows, the lowest number wins, so the same book gives the
    // same summary. With no rows at all the fields stay as they were.
    std::unique_ptr<db::Recordset> rs = m_db.OpenRecordset(
        QStringLiteral("SELECT AccountNumber, COUNT(*) FROM BalanceInfo GROUP BY AccountNumber "
                       "ORDER BY COUNT(*) DESC, AccountNumber LIMIT 1"));
    if (!rs->AtEOF()) {
        m_summary.largestAccount = rs->Fields(0).toLong();
        m_summary.largestAccountRows = rs->Fields(1).toLong();
    }
}
