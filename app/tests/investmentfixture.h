// The investment file of the investment panes' tests: three investment accounts (Broker A with
// the fund cash account Cash A, "broker b" whose cash account is the investment account Zeta
// Fund, Zeta Fund without one) and investments held (Beta, in two accounts and through a split
// with two lines), sold out (Alpha), never traded (Gamma), unpriced (Delta), with only Other
// Income (Omega), and a bond never traded (Treasury). Built once per test program, copied for
// each test.
#pragma once

#include "transactionfieldsfixture.h"

#include "shell/globals.h"

#include "db/database.h"
#include "db/recordset.h"

#include <QTemporaryDir>

// Tests call openInvestmentFile, which goes through build on the first call and afterwards reopens
// the kept result. Building writes accounts, their cash links, investments and transactions
// through the base class's helpers and direct SQL, then has Qdf recalculate balances and store
// prices. Everything goes to the data file open in gdbQdf, so that file must be open before
// typeOfAttr or the inserts run. Tests refer to the rows by the enum numbers, which build passes
// on as the record numbers.
class InvestmentFixture : public TransactionFieldsFixture {
public:
    // Unscoped with a fixed underlying type, so the names pass straight to qint32 parameters
    // without a cast.
    enum : qint32 { BrokerA = 1, BrokerB = 2, Zeta = 3, CashA = 4 };
    enum : qint32 { Beta = 10, Alpha = 11, Gamma = 12, Delta = 13, Omega = 14, Treasury = 15 };

    void openInvestmentFile()
    {
        // Both statics belong to the program, not to one fixture object: later fixtures find the
        // built file, and the folder lasts until the program exits.
        static QTemporaryDir folder;
        static bool built = false;
        const QString kept = folder.filePath(QStringLiteral("Investments.cwl"));
        if (!built) {
            build();
            keepAsAndOpenCopy(kept);
            // Set last, so a build left by an exception is tried again by the next test instead of
            // a missing file being copied.
            built = true;
        } else {
            openCopy(kept);
        }
    }

    // Reads the type number from the open file instead of assuming one; only types of basic
    // account type 2 are considered, and the first match counts.
    static qint32 typeOfAttr(qint32 attr)
    {
        return Variant(gdbQdf->OpenRecordset(QStringLiteral("SELECT AccountItemTypeNumber FROM AccountItemType WHERE "
                                                            "AccountItemTypeAttr=? AND BasicAccountType=2"),
                                             {Variant::fromLong(attr)})
                           ->Fields(0))
            .toLong();
    }

    void build()
    {
        openNewFile();
        addAccount(BrokerA, qdfATInvestment, QStringLiteral("Broker A"));
        // The small b matters to sorting: a binary comparison puts this name after Zeta Fund, one
        // that ignores case puts it between Broker A and Zeta Fund.
        addAccount(BrokerB, qdfATInvestment, QStringLiteral("broker b"));
        addAccount(Zeta, qdfATInvestment, QStringLiteral("Zeta Fund"));
        addAccount(CashA, qdfATSavings, QStringLiteral("Cash A"));
        for (auto [account, cash] : {std::pair{BrokerA, CashA}, std::pair{BrokerB, Zeta}})
            exec(QStringLiteral("INSERT INTO AssociatedAccountInfo (AccountNumber, AssociatedAccountNumber) VALUES (?, ?)"),
                 {Variant::fromLong(account), Variant::fromLong(cash)});
        const qint32 stock = typeOfAttr(qdfAITAInvestmentStock);
        addInvestment(Beta, stock, QStringLiteral("Beta"));
        addInvestment(Alpha, stock, QStringLiteral("Alpha"));
        addInvestment(Gamma, stock, QStringLiteral("Gamma"));
        addInvestment(Delta, stock, QStringLiteral("Delta"));
        addInvestment(Omega, stock, QStringLiteral("Omega"));
        addInvestment(Treasury, typeOfAttr(qdfAITAInvestmentBond), QStringLiteral("Treasury"));
        addTransaction({.type = qdfTTIncrease, .account = CashA, .date = QDate(2026, 1, 2), .total = money("1000")});
        addTransaction({.type = qdfTTBuy, .account = BrokerA, .item = Beta, .date = QDate(2026, 1, 5), .toOrFund = CashA,
                        .quantity = 10, .price = 5, .total = money("50")});
        addTransaction({.type = qdfTTBuy, .account = BrokerB, .item = Beta, .date = QDate(2026, 1, 5), .quantity = 4,
                        .price = 5, .total = money("20")});
        addTransaction({.type = qdfTTBuy, .account = BrokerA, .item = Alpha, .date = QDate(2026, 1, 6), .toOrFund = CashA,
                        .quantity = 3, .price = 7, .total = money("21")});
        addTransaction({.type = qdfTTSell, .account = BrokerA, .item = Alpha, .date = QDate(2026, 1, 8), .toOrFund = CashA,
                        .quantity = 3, .price = 7, .total = money("21")});
        // Bought at price 0, and left out of the price updates below, so two units are held
        // without a price.
        addTransaction({.type = qdfTTBuy, .account = Zeta, .item = Delta, .date = QDate(2026, 1, 9), .quantity = 2,
                        .price = 0, .total = money("0")});
        addTransaction({.type = qdfTTOtherIncome, .account = BrokerA, .item = Omega, .date = QDate(2026, 1, 10),
                        .toOrFund = CashA, .total = money("8")});
        // A split in the cash account whose two lines buy one Beta each for Broker A.
        const qint32 parent = addTransaction({.type = qdfTTDecrease, .account = CashA, .date = QDate(2026, 1, 12),
                                              .category = -32760, .total = money("10")});
        // The parent comes first because each link row needs its number. Two lines of 1 at 5 make
        // up its total of 10, and bring Broker A's Beta from 10 to 12.
        for (int i = 0; i < 2; ++i) {
            const qint32 line = addTransaction({.type = qdfTTBuy, .account = BrokerA, .item = Beta,
                                                .recordType = qdfTRTSplit, .date = QDate(2026, 1, 12), .toOrFund = CashA,
                                                .quantity = 1, .price = 5, .total = money("5")});
            exec(QStringLiteral("INSERT INTO SplitTransactionInfo (TransactionRecordNumber, SplitTransactionRecordNumber) "
                                "VALUES (?, ?)"),
                 {Variant::fromLong(parent), Variant::fromLong(line)});
        }
        Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(), qdfFTVOTByDate);
        // The prices must stay double literals: 5 beside 2.5 would give pairs of different types,
        // and the list would not compile.
        for (auto [item, price] : {std::pair{Beta, 5.0}, std::pair{Alpha, 7.0}, std::pair{Omega, 2.5}})
            Qdf().UpdatePrice(qdfUPTUserUpdate, gdbQdf.get(), Variant::missing(), Variant::fromLong(item),
                              Variant(QDate(2026, 1, 15)), Variant::fromLong(lngDefaultPriceTypeNumber), qdfPSTUpdate,
                              Variant(price));
        // Runs after the price updates, so the stored prices are in the file when the investment
        // balances are worked out.
        Qdf().CalcBalance(qdfCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, gdbQdf.get());
    }
};
