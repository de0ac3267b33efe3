// The texts a person reads, spelt as meant, each as its window shows it: the activity names and
// the commission title that the engine's lookups answer misspelt ("Divident", "Commision") show
// corrected in the register, its cash account's memo line, the investment details, the
// transaction and find dialogs, while the engine keeps its answers and the names a user owns
// (an investment, a sub-category) show exactly as stored. The program's own captions and
// messages are spelt right where they were not.
#include "transactiondialogfixture.h"

#include "investments/accountitemdetails.h"
#include "investments/frmbuyinvestment.h"
#include "payees/frmmodify.h"
#include "payees/frmother.h"
#include "register/editarea.h"
#include "register/frmfinddialog.h"
#include "register/frmfindinvestmenttransactions.h"
#include "reports/frmmodifychartreport.h"
#include "shell/frmabout.h"
#include "shell/frmnewversion.h"
#include "shell/gridroutines.h"
#include "shell/panelayout.h"

#include "qdfenums.h"
#include "ui/grid.h"
#include "ui/messageboxscript.h"
#include "ui/picklist.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace RegisterFile;

namespace {

// The investment columns of the register and the payee column of a fund register.
constexpr int iActivity = 2, cPayee = 2;

// One value for each text under test. A data row carries it as an int, and shown() turns it into
// the text by opening the window concerned.
enum Shown {
    RegisterDividend,
    RegisterReinvestDividend,
    RegisterActivityList,
    RegisterCommissionCaption,
    RegisterDesignedCommissionCaption,
    CashAccountMemoLine,
    InvestmentDetailsActivity,
    TransactionDialogActivity,
    TransactionDialogCommissionCaption,
    FindInvestmentActivityList,
    BuyDialogCommissionCaption,
    UsersSubCategory,
    EngineAnswer,
    StoredDefaultSubCategories,
    DialogWithoutActivity,
    DialogLiabilityTransfer,
    SplitLineLiabilityTransfer,
    SelectClassificationCaption,
    NewVersionNewsLink,
    RenamePayeeEmpty,
    RenameReportEmpty,
};

// The using-declaration makes the dialog's OK handler public, so a test can call it without
// showing the dialog or clicking.
template <class D>
class Clickable : public D {
public:
    using D::cmdOK_Click;
};

// The entries of a pick list, joined by "|".
QString entries(const PickList *list)
{
    // Joining the entries lets one comparison check their texts, number and order together.
    QStringList texts;
    for (int i = 0; i < list->ListCount(); ++i)
        texts << list->List(i);
    return texts.join(QLatin1Char('|'));
}

}  // namespace

// Each row gets fresh data from init(), then shown() opens one window and returns the text found
// there. A window that cannot be reached gives a text in angle brackets, so the comparison fails
// with the cause in view.
class TestShownTexts : public QObject, public TransactionDialogFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { tearDownDialogs(); }

    void shownAsMeant_data();
    void shownAsMeant();

private:
    QString shown(Shown what);
    QString registerLine(qint32 account, qint32 record, int col, int line);
    template <class D>
    static QString refusalOfEmptyName();
    QString refusalOfDialogTransfer();
    QString refusalOfSplitTransfer();

    // Numbers of the records that init() adds, kept by name so that the windows opened later can
    // refer to the same records.
    enum : qint32 { kDividendFund = 701, kCommisionSub = 2002, kDebtor = 7, kSecondLoan = 8 };
    // Set by init() for every row, since the numbers are handed out when the transactions are
    // added.
    qint32 m_dividend = 0;
    qint32 m_reinvest = 0;
    qint32 m_commisionDeposit = 0;
};

void TestShownTexts::init()
{
    setUpDialogs();
    // An investment whose owner named it with the engine's spelling, its dividend paid into the
    // cash account and reinvested; a deposit under the default sub-category "Commision".
    addInvestment(kDividendFund, 9, QStringLiteral("Divident Fund"));
    // The dividend touches two accounts: it belongs to Brokerage and pays into Savings, so the
    // same record number can be looked up in either register.
    m_dividend = addTransaction({.type = qdfTTDivident, .account = Brokerage, .item = kDividendFund,
                                 .date = QDate(2026, 3, 12), .toOrFund = Savings, .total = money("6")});
    // One share at 5 makes the total of 5. It is dated a day after the dividend, which puts it
    // second in the investment details.
    m_reinvest = addTransaction({.type = qdfTTReinvestDivident, .account = Brokerage, .item = kDividendFund,
                                 .date = QDate(2026, 3, 13), .quantity = 1, .price = 5, .total = money("5")});
    // Added ahead of the deposit that refers to it by number.
    addSubCategory(kCommisionSub, 1002, QStringLiteral("Commision"));
    m_commisionDeposit = addTransaction({.type = qdfTTIncrease, .account = Checking, .date = QDate(2026, 3, 14),
                                         .payee = 1, .category = 1002, .subCategory = kCommisionSub,
                                         .total = money("40")});
    // These two accounts serve the refused transfers: one is the creditor's rights side of the
    // dialog's, the other the second liability of the split line's.
    addAccount(kDebtor, qdfATCreditorRights, QStringLiteral("Lent to Sam"));
    addAccount(kSecondLoan, qdfATLiability, QStringLiteral("Mortgage"));
    // Comes last, so that the recalculation covers all the accounts and transactions added above.
    Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(),
                      qdfFTVOTByDate);
}

// One line of a register cell; -1 for its last line.
QString TestShownTexts::registerLine(qint32 account, qint32 record, int col, int line)
{
    // Opens the register anew on each call, so the grid holds the account asked for whatever was
    // open before.
    pane->OpenAccountRegister(account);
    // Starts below the fixed heading rows, which carry no transaction.
    for (int row = grid()->FixedRows(); row < grid()->Rows(); ++row) {
        if (grid()->RowData(row) == record) {
            // A cell holds its lines in one text, parted by character 13. Splitting gives at least
            // one part even for an empty cell, so last() has something to return.
            const QStringList lines = grid()->TextMatrix(row, col).split(QChar(13));
            // value() gives an empty text when the cell has fewer lines than asked for, where
            // plain indexing would fail.
            return line < 0 ? lines.last() : lines.value(line);
        }
    }
    return QStringLiteral("<not listed>");
}

// A rename dialog's OK with a name of blanks only.
template <class D>
QString TestShownTexts::refusalOfEmptyName()
{
    // The script exists before the dialog acts, so the refusal is recorded instead of waiting for
    // a person to close a box.
    MessageBoxScript boxes;
    Clickable<D> d;
    // Blanks rather than nothing, so the row also shows that the name is judged without its
    // surrounding spaces.
    d.txtNewName->setText(QStringLiteral("   "));
    d.cmdOK_Click();
    return boxes.lastText();
}

// A transfer between a liability and a creditor's rights account, refused by the dialog.
QString TestShownTexts::refusalOfDialogTransfer()
{
    MessageBoxScript boxes;
    EditTransactionUnderTest d;
    d.EditTransactionType = qdfMTRTNew;
    d.TransactionType = qdfTTTransfer;
    d.BasicAccountType = qdfBATFund;
    d.HasDefaultAccountNumber = true;
    // The loan is the side the transfer starts from; the creditor's rights account is picked in
    // the list below.
    d.DefaultAccountNumber = Loan;
    d.TransactionDate = QDate(2026, 3, 20);
    if (!d.prepare())
        return QStringLiteral("<not prepared>");
    show(d);
    PickList *to = d.cboET(3);
    to->setListIndex(to->findExact(QStringLiteral("Lent to Sam")));
    d.txtET(5)->setText(QStringLiteral("10"));
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    // The refused OK leaves the dialog open, so it is closed here by hand.
    d.reject();
    return boxes.lastText();
}

// A split line of a loan payment that transfers to another liability.
QString TestShownTexts::refusalOfSplitTransfer()
{
    MessageBoxScript boxes;
    SplitTransactionUnderTest d;
    d.AccountNumber = Loan;
    d.ParentAccountTransactionType = qdfTTDecrease;
    d.ParentAccountEditTransactionType = qdfMTRTNew;
    d.TotalValue = money("10");
    if (!d.prepare())
        return QStringLiteral("<not prepared>");
    show(d);
    QTest::mouseClick(d.cmdNew, Qt::LeftButton);
    // The first list must say that the line is a transfer before the second can be used to name an
    // account, Mortgage here.
    d.cboST(0)->setListIndex(d.cboST(0)->findExact(strReservedTransfer));
    d.cboST(1)->setListIndex(d.cboST(1)->findExact(QStringLiteral("Mortgage")));
    type(d.txtST(1), QStringLiteral("10"));
    QTest::mouseClick(d.cmdEditOK, Qt::LeftButton);
    // Taken before the edit is cancelled and the dialog rejected, so a box raised by either could
    // not replace the refusal's text.
    const QString said = boxes.lastText();
    QTest::mouseClick(d.cmdEditCancel, Qt::LeftButton);
    d.reject();
    return said;
}

QString TestShownTexts::shown(Shown what)
{
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point out a new Shown value without a case.
    switch (what) {
    case RegisterDividend:
        return registerLine(Brokerage, m_dividend, iActivity, 0);
    case RegisterReinvestDividend:
        return registerLine(Brokerage, m_reinvest, iActivity, 0);
    case RegisterActivityList:
        pane->OpenAccountRegister(Brokerage);
        return entries(pane->cboARTE(11));
    case RegisterCommissionCaption:
    case RegisterDesignedCommissionCaption: {
        auto *area = new TransactionEditArea(*pane);
        // The designed caption is read before the edit area is opened and set up. After the setup
        // for a buy the same label has a colon, so reading later would give the other row's text.
        if (what == RegisterDesignedCommissionCaption)
            return LabelTag(pane->lblARTE(9));
        openWithEditArea(*area, Brokerage, true);
        area->SetupTransactionEditFields(qdfTTBuy, true);
        return pane->lblARTE(9)->text();
    }
    case CashAccountMemoLine:
        // The dividend's record seen from the account it was paid into. Its last line joins the
        // corrected activity with the fund's name as stored, hence "Dividend Divident Fund".
        return registerLine(Savings, m_dividend, cPayee, -1);
    case InvestmentDetailsActivity: {
        // Declared before the details built on it, so it is destroyed after them.
        QWidget detailsBox;
        detailsBox.resize(1000, 560);
        AccountItemDetails details(&detailsBox);
        PaneLayoutBlock block = *details.layoutBlock();
        // Lays out the box by hand from a copy of the details' layout block before it is shown.
        picWindow_Resize(&detailsBox, nullptr, &block, 0);
        detailsBox.show();
        details.ShowAccountItemDetails(kDividendFund);
        const Grid *g = details.msgAID(1);
        QStringList activities;
        // Column 2 of every row below the headings is collected, so an extra or missing
        // transaction changes the joined text too.
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            activities << g->TextMatrix(r, 2);
        return activities.join(QLatin1Char('|'));
    }
    case TransactionDialogActivity:
    case TransactionDialogCommissionCaption: {
        EditTransactionUnderTest d;
        d.EditTransactionType = qdfMTRTEdit;
        // The activity is read from the plain dividend and the commission's caption from the
        // reinvested one, the record that has a quantity and a price.
        d.TransactionRecordNumber = what == TransactionDialogActivity ? m_dividend : m_reinvest;
        if (!d.prepare())
            return QStringLiteral("<not prepared>");
        show(d);
        // Copied out before reject(), while the controls still show the transaction.
        const QString text = what == TransactionDialogActivity ? d.cboET(12)->Text() : d.lblET(9)->text();
        d.reject();
        return text;
    }
    case FindInvestmentActivityList: {
        pane->OpenAccountRegister(Brokerage);
        FindDialog *find = ShowFindDialog(box.get(), FindRegisterOf(*pane));
        // The cast gives null both for no dialog and for one of another kind, and either case ends
        // in "<no dialog>".
        auto *investment = qobject_cast<frmFindInvestmentTransactions *>(find);
        const QString list = investment ? entries(investment->cboTransactionTypes()) : QStringLiteral("<no dialog>");
        // Only a dialog that was opened is closed, and only after its list has been read.
        if (find)
            find->close();
        return list;
    }
    case BuyDialogCommissionCaption: {
        frmBuyInvestment d;
        return d.lblBI(5)->text();
    }
    case UsersSubCategory:
        return registerLine(Checking, m_commisionDeposit, cPayee, 1);
    case EngineAnswer:
        // Asks the engine directly, past the windows: one lookup by activity and one by column
        // title. Both must keep their old spelling, which shows that the correction happens on
        // display.
        return Qdf()
                   .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeName, qdfTTDivident,
                                                       qdfBATInvestment, QString(), false)
                   .toString() +
               QLatin1Char('|') +
               Qdf()
                   .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeColumnString, qdfTTBuy,
                                                       qdfBATInvestment, QStringLiteral("Commission"), true)
                   .toString();
    case StoredDefaultSubCategories:
        // Read by SQL, so neither the engine's lookups nor a window can alter the text on its way.
        return value(QStringLiteral("SELECT SubCategoryName FROM SubCategory WHERE SubCategoryNumber=?"),
                     {Variant::fromLong(kCommisionSub)})
                   .toString() +
               QLatin1Char('|') +
               QString::number(count(QStringLiteral("SELECT TransactionType FROM TransactionRecord "
                                                    "WHERE TransactionRecordNumber=?"),
                                     {Variant::fromLong(m_dividend)}));
    case DialogWithoutActivity: {
        MessageBoxScript boxes;
        EditTransactionUnderTest d;
        d.EditTransactionType = qdfMTRTNew;
        // 255 matches no activity in the list, so OK has to refuse even though account, date and
        // memo are given.
        d.TransactionType = 255;
        d.BasicAccountType = qdfBATInvestment;
        d.HasDefaultAccountNumber = true;
        d.DefaultAccountNumber = Brokerage;
        d.TransactionDate = QDate(2026, 3, 20);
        if (!d.prepare())
            return QStringLiteral("<not prepared>");
        show(d);
        d.txtET(1)->setText(QStringLiteral("a memo"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        d.reject();
        return boxes.lastText();
    }
    case DialogLiabilityTransfer:
        return refusalOfDialogTransfer();
    case SplitLineLiabilityTransfer:
        return refusalOfSplitTransfer();
    case SelectClassificationCaption: {
        // The caption is in place once the dialog is constructed, so it is neither prepared nor
        // shown.
        frmOtherClassification d;
        return d.lblChoose->text();
    }
    case NewVersionNewsLink: {
        frmHasNewVersion d;
        return d.lblNews->text();
    }
    case RenamePayeeEmpty:
        return refusalOfEmptyName<frmModifyPayee>();
    case RenameReportEmpty:
        return refusalOfEmptyName<frmModifyChartReport>();
    }
    // Reached only for a number outside Shown; the empty text matches no row's expected one.
    return QString();
}

void TestShownTexts::shownAsMeant_data()
{
    QTest::addColumn<int>("what");
    QTest::addColumn<QString>("text");
    // A local table keeps each row's name, case and expected text side by side; the loop at the
    // end turns the entries into Qt Test rows.
    const struct {
        const char *name;
        Shown what;
        const char *text;
    } rows[] = {
        {"register, a dividend's activity", RegisterDividend, "Dividend"},
        {"register, a reinvested dividend's activity", RegisterReinvestDividend, "Reinvest Dividend"},
        {"register, the activity list", RegisterActivityList,
         "Buy|Sell|Dividend|Reinvest Dividend|Interest|Reinvest Interest|Other Income|Other Expense|Increase|"
         "Decrease|Transfer"},
        {"register, the commission's caption for a buy", RegisterCommissionCaption, "Commission:"},
        {"register, the commission's designed caption", RegisterDesignedCommissionCaption, "Commission"},
        {"cash account, the memo line of a dividend", CashAccountMemoLine, "Dividend Divident Fund"},
        {"investment details, the activities", InvestmentDetailsActivity, "Dividend|Reinvest Dividend"},
        {"transaction dialog, the activity", TransactionDialogActivity, "Dividend"},
        // Its key the first free letter: the cash account's caption above has the C.
        {"transaction dialog, the commission's caption", TransactionDialogCommissionCaption, "C&ommission:"},
        {"find investment transactions, the activities", FindInvestmentActivityList,
         "Buy|Sell|Dividend|Reinvest Dividend|Interest|Reinvest Interest|Other Income|Other Expense|Increase|"
         "Decrease|Transfer"},
        {"buy dialog, the commission's caption", BuyDialogCommissionCaption, "&Commission:"},
        {"a user's sub-category named as stored", UsersSubCategory, "Salary: Commision"},
        {"the engine's lookups answer as before", EngineAnswer, "Divident|Commision"},
        {"the stored rows keep their texts", StoredDefaultSubCategories, "Commision|4"},
        {"transaction dialog, no activity chosen", DialogWithoutActivity, "Please choose an activity first."},
        {"transaction dialog, liability to creditor's rights", DialogLiabilityTransfer,
         "Money cannot be transferred between two liability or creditor's rights accounts."},
        {"split line, liability to liability", SplitLineLiabilityTransfer,
         "Money cannot be transferred between two liability or creditor's rights accounts."},
        {"Select Classification, its caption", SelectClassificationCaption,
         "&Select a classification, a classification item or a sub-item below, and then click the OK button."},
        {"a new version, the news link", NewVersionNewsLink, "Click here for more information..."},
        {"Rename Payee, an empty name", RenamePayeeEmpty, "Payee name cannot be empty."},
        {"Rename Report/Chart, an empty name", RenameReportEmpty, "The report/chart name cannot be empty."},
    };
    // The case goes in as an int to match its column, since the enum is not a registered metatype.
    for (const auto &row : rows)
        QTest::newRow(row.name) << int(row.what) << QString::fromUtf8(row.text);
}

void TestShownTexts::shownAsMeant()
{
    QFETCH(int, what);
    // QTEST compares the result with the current row's "text" column, so the expected value needs
    // no fetch of its own.
    QTEST(shown(Shown(what)), "text");
}

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(TestShownTexts)
#include "tst_showntexts.moc"
