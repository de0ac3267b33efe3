// A data file for the register tests and a register pane on a box of its own: a checking account
// with a deposit, a check, a transfer to the credit card, a split (one line transferring to the
// credit card) and a void bill; a credit card with a charge; a liability with a loan; an
// investment account with a buy and a sell settled through its savings cash account, a share
// split, and a scheduled bill that no register lists. The running balances are the engine's own,
// recalculated once by date.
#pragma once

#include "transactionfieldsfixture.h"

#include "shell/currentaccount.h"
#include "register/editarea.h"
#include "shell/globals.h"
#include "plcommandbutton.h"
#include "views/registerpane.h"

#include "ui/clock.h"
#include "ui/grid.h"
#include "ui/textmeasurer.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <map>
#include <memory>

namespace RegisterFile {

enum Account : qint32 { Checking = 1, Card = 2, Loan = 3, Brokerage = 4, Savings = 5 };

enum Row {
    rDeposit,
    rCheck,
    rTransferToCard,
    rSplit,
    rSplitFood,
    rSplitToCard,
    rVoidBill,
    rScheduled,
    rCharge,
    rLoan,
    rSavingsDeposit,
    rBuy,
    rShareSplit,
    rSell,
};

}  // namespace RegisterFile

class RegisterFixture : public TransactionFieldsFixture {
public:
    static constexpr qint32 kSplitCategory = -32760;

    // The file and a shown pane; the view options at their load defaults but for all dates. The
    // file is built once per test program and copied for each test.
    void setUp()
    {
        Clock::setForTests(QDateTime(QDate(2026, 3, 20), QTime(9, 0)));
        SetCurrentAccount(0, false);
        static QTemporaryDir folder;
        static std::map<RegisterFile::Row, qint32> built;
        const QString kept = folder.filePath(QStringLiteral("Register.cwl"));
        if (built.empty()) {
            build();
            keepAsAndOpenCopy(kept);
            built = rows;
        } else {
            openCopy(kept);
            rows = built;
        }

        makePane();
        FundOrderType = 0;
        InvestmentOrderType = 0;
        DateRangeType = 0;
        RangeType = 0;
        AppearanceType = 1;
        ShowTransactionEditArea = true;
        lngEditActivity = 255;
    }

    // The rows of the file, their running balances recalculated once by date.
    void build()
    {
        using namespace RegisterFile;
        openNewFile();
        addAccount(Checking, qdfATChecking, QStringLiteral("Everyday"));
        addAccount(Card, qdfATCreditCard, QStringLiteral("Visa"));
        addAccount(Loan, qdfATLiability, QStringLiteral("Car Loan"));
        addAccount(Brokerage, qdfATInvestment, QStringLiteral("Brokerage"));
        addAccount(Savings, qdfATSavings, QStringLiteral("Reserve"));
        exec(QStringLiteral("INSERT INTO AssociatedAccountInfo (AccountNumber, AssociatedAccountNumber) VALUES (?, ?)"),
             {Variant::fromLong(Brokerage), Variant::fromLong(Savings)});
        addPayee(1, QStringLiteral("Employer"));
        addPayee(2, QStringLiteral("Grocer"));
        addCategory(1001, qdfCTExpense, QStringLiteral("Food"));
        addCategory(1002, qdfCTIncome, QStringLiteral("Salary"));
        addSubCategory(2001, 1001, QStringLiteral("Fruit"));
        addInvestment(700, 9, QStringLiteral("Acme"));

        auto add = [this](Row key, TransactionRow row) { rows[key] = addTransaction(row); };
        add(rDeposit, {.type = qdfTTIncrease, .account = Checking, .date = QDate(2026, 3, 1), .payee = 1,
                       .category = 1002, .total = money("1000")});
        add(rCheck, {.type = qdfTTDecrease, .account = Checking, .date = QDate(2026, 3, 3), .number = "101",
                     .payee = 2, .category = 1001, .subCategory = 2001, .total = money("50"),
                     .comment = "weekly"});
        add(rTransferToCard, {.type = qdfTTTransfer, .account = Checking, .date = QDate(2026, 3, 5),
                              .toOrFund = Card, .total = money("200")});
        add(rSplit, {.type = qdfTTDecrease, .account = Checking, .date = QDate(2026, 3, 7), .payee = 2,
                     .category = kSplitCategory, .total = money("120")});
        add(rSplitFood, {.type = qdfTTDecrease, .account = Checking, .recordType = qdfTRTSplit,
                         .date = QDate(2026, 3, 7), .category = 1001, .total = money("70")});
        add(rSplitToCard, {.type = qdfTTTransfer, .account = Checking, .recordType = qdfTRTSplit,
                           .date = QDate(2026, 3, 7), .toOrFund = Card, .total = money("50")});
        add(rVoidBill, {.type = qdfTTDecrease, .account = Checking, .recordType = qdfTRTVoid,
                        .date = QDate(2026, 3, 9), .total = money("30")});
        add(rScheduled, {.type = qdfTTDecrease, .account = Checking, .recordType = qdfTRTPaymentCalendar,
                         .date = QDate(2026, 3, 10), .total = money("15")});
        add(rCharge, {.type = qdfTTDecrease, .account = Card, .date = QDate(2026, 3, 4), .payee = 2,
                      .category = 1001, .total = money("80")});
        add(rLoan, {.type = qdfTTDecrease, .account = Loan, .date = QDate(2026, 3, 2), .total = money("500")});
        add(rSavingsDeposit, {.type = qdfTTIncrease, .account = Savings, .date = QDate(2026, 3, 1),
                              .total = money("1000")});
        add(rBuy, {.type = qdfTTBuy, .account = Brokerage, .item = 700, .date = QDate(2026, 3, 2),
                   .toOrFund = Savings, .quantity = 10, .price = 12.5, .total = money("130")});
        add(rShareSplit, {.type = qdfTTSplitShares, .account = Brokerage, .item = 700, .date = QDate(2026, 3, 6),
                          .quantity = 10});
        add(rSell, {.type = qdfTTSell, .account = Brokerage, .item = 700, .date = QDate(2026, 3, 10),
                    .toOrFund = Savings, .quantity = 4, .price = 15, .total = money("55")});
        for (Row line : {rSplitFood, rSplitToCard})
            exec(QStringLiteral("INSERT INTO SplitTransactionInfo (TransactionRecordNumber, "
                                "SplitTransactionRecordNumber) VALUES (?, ?)"),
                 {Variant::fromLong(rows[rSplit]), Variant::fromLong(rows[line])});
        Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(),
                          qdfFTVOTByDate);
    }

    void tearDown()
    {
        pane.reset();
        box.reset();
        SetCurrentAccount(0, false);
        close();
        Clock::reset();
    }

    // The pane laid out roughly as the main window would: a wide grid, the side buttons to its
    // right, the edit area under it.
    void makePane()
    {
        pane.reset();
        box = std::make_unique<QWidget>();
        box->resize(1560, 760);
        lngMaxFundTransactionTypeCount =
            Qdf().GetBasicAccountTypeInfo(qdfBasicAccountTypeMaxTransactionTypeCount, qdfBATFund).toLong();
        pane = std::make_unique<RegisterPane>(box.get());
        pane->SetUp();
        pane->msgAR(0)->setGeometry(0, 0, 1400, 420);
        for (int i = 0; i <= 4; ++i)
            pane->cmdAR(i)->move(1414, pane->cmdAR(i)->y());
        pane->lblAR(6)->move(1410, pane->lblAR(6)->y());
        pane->lblAR(5)->move(0, 430);
        for (int i = 0; i < pane->activityButtonCount(); ++i)
            pane->plcARActivity(i)->setGeometry(4 + i * 84, 434, 80, 26);
        for (int i = 1; i <= 4; ++i)
            pane->lblAR(i)->move(pane->lblAR(i)->x(), 720);
        box->show();
    }

    Grid *grid() const { return pane->msgAR(0); }

    // Opens the account's register with the edit area in forms (true) or in-grid mode.
    void openWithEditArea(TransactionEditArea &area, qint32 account, bool forms)
    {
        ShowTransactionEditArea = forms;
        pane->OpenAccountRegister(account);
        area.ApplyTransactionEditMode(forms);
    }

    // The transaction rows of the grid, top to bottom, by fixture name.
    std::vector<RegisterFile::Row> listed() const
    {
        std::vector<RegisterFile::Row> names;
        for (int row = grid()->FixedRows(); row < grid()->Rows() - 1; ++row) {
            for (const auto &[key, number] : rows) {
                if (number == grid()->RowData(row))
                    names.push_back(key);
            }
        }
        return names;
    }

    // The grid row of a transaction; -1 when not listed.
    int rowOf(RegisterFile::Row key) const
    {
        for (int row = grid()->FixedRows(); row < grid()->Rows() - 1; ++row) {
            if (grid()->RowData(row) == rows.at(key))
                return row;
        }
        return -1;
    }

    // The lines of a cell.
    QStringList lines(RegisterFile::Row key, int col) const
    {
        return grid()->TextMatrix(rowOf(key), col).split(QChar(13));
    }

    std::map<RegisterFile::Row, qint32> rows;
    std::unique_ptr<QWidget> box;
    std::unique_ptr<RegisterPane> pane;
};
