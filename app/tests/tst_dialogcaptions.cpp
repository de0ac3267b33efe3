// Every dialog of the program, and its splash and please-wait windows, shows its captions whole
// in the screen's font: no caption is cut by its control or runs under the one beside it or up
// against the field it names, no control lies on its frame's caption, every control stays inside
// the dialog, and the title bar has room for the whole title. The dialogs are prepared and shown
// as their openers show them, on each page or step that has captions of its own. The investment
// dialogs have their own caption test.
#include "accessiblechecks.h"
#include "captionchecks.h"
#include "transactiondialogfixture.h"

#include "accounts/accountchoosers.h"
#include "accounts/frmbalance.h"
#include "accounts/frmmodifyaccount.h"
#include "accounts/frmmoveto.h"
#include "budget/frmautobudget.h"
#include "calendar/frmaddtopaymentcalendar.h"
#include "calendar/frmnewpaymentcalendartransaction.h"
#include "payees/choosedialogs.h"
#include "payees/frmmodify.h"
#include "payees/frmmodifyclassification.h"
#include "payees/frmnewcategory.h"
#include "payees/frmnewclassification.h"
#include "payees/frmnewclassificationitem.h"
#include "payees/frmnewpayee.h"
#include "payees/frmnewsubcategory.h"
#include "payees/frmother.h"
#include "payees/newchoosers.h"
#include "register/findnext.h"
#include "register/frmfindfundtransactions.h"
#include "register/frmfindinvestmenttransactions.h"
#include "reports/frmmodifychartreport.h"
#include "shell/frmabout.h"
#include "shell/frmbackup.h"
#include "shell/frmnewversion.h"
#include "shell/frmoptions.h"
#include "shell/frmsplash.h"
#include "shell/versioncheck.h"

#include "clsnawizard.h"
#include "frmaddtofavorites.h"
#include "frmcustomize.h"
#include "frmmessage.h"
#include "frmnawizard.h"
#include "frmnewpassword.h"
#include "frmpassword.h"

#include "ui/modaldialogs.h"

#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace RegisterFile;

namespace {

// Brings D's prepare out as a public member, so that preparedOrNone can call it from outside the
// dialog. The constructors are inherited and nothing is added or overridden, so the dialog under
// test behaves as D itself. It works for a dialog whose prepare is public or protected; a private
// one could not be named here.
template <class D>
class Prepared : public D {
public:
    using D::D;
    using D::prepare;
};

// One value for each way of opening that a row of the table can ask for. The value travels through
// the test data as an int and is cast back in rowFaults. A new value needs a case in openOwned, or
// a branch of its own in open or rowFaults, and a row in captionsWhole_data; without a case or
// branch its row ends as "the dialog did not open".
enum Opening {
    Split,
    ScheduleEdit,
    DueBillEnterAll,
    Balance,
    AutoBudgetDialog,
    Customize,
    AddToPaymentCalendar,
    NewScheduledTransaction,
    // Shown as constructed: their captions do not depend on the data file.
    NewPayee,
    NewCategory,
    NewClassification,
    NewCategoryOrSubCategory,
    RenameReport,
    Backup,
    AddToFavorites,
    NewClassificationItemOrSubItem,
    About,
    CheckingVersion,
    Splash,
    Repairing,
    // Prepared over the data file.
    MoveOwnAccount,
    MoveToAccount,
    MoveCashAccount,
    ModifyFundAccount,
    ModifyInvestmentAccount,
    ChooseSpecificAccount,
    SelectAnAccount,
    ChooseSpecificPayee,
    ChooseSpecificCategory,
    SelectPayee,
    SelectCategory,
    SelectClassification,
    RenamePayee,
    ModifyCategory,
    RenameSubCategory,
    RenameClassification,
    RenameClassificationItem,
    RenameClassificationSubItem,
    NewSubCategory,
    NewClassificationItem,
    NewClassificationSubItem,
    Password,
    NewPasswordReplacing,
    NewPasswordFirst,
    NewPasswordReEntry,
    NewVersion,
    // On the page given beside them.
    Options,
    FindFund,
    FindInvestment,
    // Opened through the seam, modal; the step given beside it.
    NewAccountWizard,
};

// Record numbers for the extra records that init adds. The first three are met through the names
// they share with other records; kSubItem is also used directly, as the record that
// RenameClassificationSubItem opens.
constexpr qint32 kSecondGrocer = 4;
constexpr qint32 kFoodIncome = 1003;
constexpr qint32 kSecondEveryday = 6;
constexpr qint32 kSubItem = 111;

}  // namespace

// Runs two checks, captions and screen reader names, over one table of openings. For each row
// QTest calls init, then the test, which opens the dialog and hands it to the check, then cleanup.
// Ownership differs by kind: most dialogs sit in m_owned, the Find dialogs are released by
// UnloadFindDialogs, and the wizard lives inside its own modal show.
class TestDialogCaptions : public QObject, public TransactionDialogFixture {
    Q_OBJECT
private slots:
    // QTest calls this before each row, not once for the class, so the records below are added
    // anew for every dialog and a row can't lean on what another row left.
    void init()
    {
        // Comes first: the add calls that follow put their records into what this sets up.
        setUpDialogs();
        // Names that two records share, for the Choose dialogs; a sub-item to rename.
        addPayee(kSecondGrocer, QStringLiteral("Grocer"));
        // Shares its name but not its type with the expense category: the ChooseSpecificCategory
        // row asks for "Food" with the expense type as its default.
        addCategory(kFoodIncome, qdfCTIncome, QStringLiteral("Food"));
        addAccount(kSecondEveryday, qdfATSavings, QStringLiteral("Everyday"));
        addClassificationSubItem(kSubItem, kItem1, QStringLiteral("Kitchen"));
    }
    // The order matters: the windows go first, then the deletions still waiting in the event
    // queue, and the fixture's data last, so that no dialog outlives what it was prepared over.
    void cleanup()
    {
        // Destroys the row's dialog now, rather than when the next row assigns a new one, because
        // the data under it is about to go.
        m_owned.reset();
        // The Find dialogs come from ShowFindDialog and never enter m_owned, so the reset above
        // does not reach them.
        UnloadFindDialogs(true, true);
        // Conditions are kept apart from the dialogs; clearing them starts the next Find row with
        // none set.
        ClearFindConditions();
        // An object given to deleteLater is destroyed only when its posted event is handled.
        // Sending those events here ends such objects while the fixture still stands, instead of
        // during the next row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tearDownDialogs();
    }

    void captionsWhole_data();
    void captionsWhole();
    // Borrows the caption table, so a row added there is checked for both captions and names.
    void screenReaderNamesEveryControl_data() { captionsWhole_data(); }
    void screenReaderNamesEveryControl();

private:
    // The dialog (or window) shown on its page, or none when it closed at once.
    QWidget *open(Opening opening, int page);
    // Returns null in two cases: when prepare refuses, and for the Find dialogs and the wizard,
    // which are opened elsewhere. The caller can't tell them apart and reports both as not opened.
    std::unique_ptr<QWidget> openOwned(Opening opening);
    // The wizard on its step, checked while its modal show runs.
    QStringList wizardFaults(int step, const std::function<QStringList(QWidget *)> &check);
    // The faults that check finds in the dialog of the row.
    QStringList rowFaults(const std::function<QStringList(QWidget *)> &check);

    // Keeps the dialog alive after open has returned a plain pointer to it; the pointer is good
    // until cleanup resets this or another open replaces it.
    std::unique_ptr<QWidget> m_owned;
};

namespace {

// Settles a dialog whose fields are already filled in: prepare reads them, so a caller must set
// them before passing the dialog here. When prepare returns false the dialog is destroyed on
// return and the caller gets null.
template <class D>
std::unique_ptr<QDialog> preparedOrNone(std::unique_ptr<D> d)
{
    if (!d->prepare())
        return nullptr;
    // Moves the pointer into one to QDialog. Deleting through the base is correct because
    // QWidget's destructor is virtual.
    return d;
}

// What a person would find wrong with the dialog's captions, each as "check: name: text".
QStringList dialogFaults(QWidget *d)
{
    // Taken before the checks and whatever their result, so a failing row has its picture too.
    CaptionChecks::savePicture(d);
    QStringList faults = CaptionChecks::captionFaults(d) + CaptionChecks::cutTitle(d);
    // Whatever room the captions took, every control stays inside its parent and the dialog.
    for (QWidget *w : d->findChildren<QWidget *>()) {
        QWidget *parent = w->parentWidget();
        // Both rectangles are in the parent's coordinates, so they compare without mapping. In a
        // parent 300 wide, a control at x 240 and 60 wide fills 240 to 299 and passes; at x 250 it
        // reaches 309 and is reported. A visible control of no size is reported as well, since
        // QRect contains no null rectangle. Hidden controls are skipped, and so are parts of other
        // containers, such as a list's viewport, which may lie beyond their parent by design.
        if (w->isVisibleTo(d) && (parent == d || qobject_cast<QGroupBox *>(parent)) &&
            !parent->rect().contains(w->geometry()))
            faults << QStringLiteral("outside: ") + w->objectName();
    }
    return faults;
}

}  // namespace

// Builds the dialog the row asks for in three steps: construct it, set the fields its opener would
// set, then prepare it. Kinds that need no data skip the last two. The result is not shown yet;
// open does that.
std::unique_ptr<QWidget> TestDialogCaptions::openOwned(Opening opening)
{
    // There is no default label, so a compiler that warns about unhandled enum values can point at
    // a new Opening left out here.
    switch (opening) {
    case Split: {
        auto d = std::make_unique<SplitTransactionUnderTest>();
        d->AccountNumber = Checking;
        d->ParentAccountTransactionType = qdfTTDecrease;
        d->ParentAccountEditTransactionType = qdfMTRTEdit;
        d->TotalValue = money("120");
        return preparedOrNone(std::move(d));
    }
    case ScheduleEdit:
    case DueBillEnterAll: {
        // Both rows open the same scheduled record. ScheduleEdit edits the record itself, while
        // DueBillEnterAll enters it as a new transaction on a given date, with the flag that shows
        // the extra button.
        auto d = std::make_unique<EditTransactionUnderTest>();
        if (opening == ScheduleEdit) {
            d->EditTransactionType = qdfMTRTEdit;
            d->TransactionRecordNumber = rows[rScheduled];
        } else {
            d->EditTransactionType = qdfMTRTNew;
            d->EnterPaymentCalendarTransactionWork = true;
            d->ShowCmdAllDonotEnterNow = true;
            d->TransactionRecordNumber = rows[rScheduled];
            // A fixed date, like the one for NewScheduledTransaction, keeps the row the same
            // whatever day the test runs.
            d->TransactionDate = QDate(2026, 3, 10);
        }
        return preparedOrNone(std::move(d));
    }
    case Balance: {
        auto d = std::make_unique<Prepared<frmBalance>>();
        d->AccountNumber = Checking;
        return preparedOrNone(std::move(d));
    }
    case AutoBudgetDialog:
        // Constructed without prepare, as the other kinds returned directly by make_unique are, so
        // such a dialog can't come back null from here.
        return std::make_unique<frmAutoBudget>();
    case Customize:
        return std::make_unique<frmCustomize>();
    case AddToPaymentCalendar: {
        auto d = std::make_unique<Prepared<frmAddToPaymentCalendar>>();
        d->TransactionRecordNumber = rows[rSplit];
        return preparedOrNone(std::move(d));
    }
    case NewScheduledTransaction: {
        auto d = std::make_unique<Prepared<frmNewPaymentCalendarTransaction>>();
        d->DefaultTransactionDate = QDate(2026, 3, 20);
        return preparedOrNone(std::move(d));
    }
    case NewPayee:
        return std::make_unique<frmNewPayee>();
    case NewCategory:
        return std::make_unique<frmNewCategory>();
    case NewClassification:
        return std::make_unique<frmNewClassification>();
    case NewCategoryOrSubCategory:
        return std::make_unique<frmNewCategoryOrSubCategory>();
    case RenameReport:
        return std::make_unique<frmModifyChartReport>();
    case Backup:
        return std::make_unique<frmBackup>();
    case AddToFavorites:
        return std::make_unique<frmAddToFavorites>();
    case NewClassificationItemOrSubItem:
        return std::make_unique<frmNewClassificationItemOrSubItem>();
    case About:
        return std::make_unique<Cwl::frmAbout>();
    case CheckingVersion:
        return std::make_unique<frmCheckLatestVersionMessage>();
    case Splash:
        return std::make_unique<frmSplash>();
    case Repairing:
        return std::make_unique<frmMessage>();
    case MoveOwnAccount:
    case MoveToAccount:
    case MoveCashAccount: {
        auto d = std::make_unique<Prepared<frmMoveTo>>();
        // Two settings give three rows. MoveOwnAccount and MoveToAccount take the same transfer
        // and differ in MoveAccountNumber, true for the first and false for the second.
        // MoveCashAccount takes the purchase instead, with the flag false.
        d->TransactionRecordNumber = rows[opening == MoveCashAccount ? rBuy : rTransferToCard];
        d->MoveAccountNumber = opening == MoveOwnAccount;
        return preparedOrNone(std::move(d));
    }
    case ModifyFundAccount:
    case ModifyInvestmentAccount: {
        auto d = std::make_unique<Prepared<frmModifyAccount>>();
        // The kind of account decides which captions the one dialog class shows, hence a row for a
        // fund account and a row for an investment account.
        d->AccountNumber = opening == ModifyFundAccount ? Checking : Brokerage;
        return preparedOrNone(std::move(d));
    }
    case ChooseSpecificAccount: {
        auto d = std::make_unique<Prepared<frmChooseSpecificAccount>>();
        // The name alone is given, not a number: init has added a second account called
        // "Everyday", so there are two to choose between.
        d->AccountName = QStringLiteral("Everyday");
        d->BasicAccountType = qdfBATFund;
        return preparedOrNone(std::move(d));
    }
    case SelectAnAccount: {
        auto d = std::make_unique<Prepared<frmOtherAccount>>();
        d->DefaultNumber = Checking;
        // The flag goes with the number: the default has to be declared present as well as set.
        // The sub-category and sub-item dialogs below take theirs in the same way.
        d->HasDefaultNumber = true;
        return preparedOrNone(std::move(d));
    }
    case ChooseSpecificPayee: {
        auto d = std::make_unique<Prepared<frmChooseSpecificPayee>>();
        d->PayeeName = QStringLiteral("Grocer");
        return preparedOrNone(std::move(d));
    }
    case ChooseSpecificCategory: {
        auto d = std::make_unique<Prepared<frmChooseSpecificCategory>>();
        d->CategoryName = QStringLiteral("Food");
        d->DefaultCategoryType = qdfCTExpense;
        return preparedOrNone(std::move(d));
    }
    case SelectPayee:
        return preparedOrNone(std::make_unique<Prepared<frmOtherPayee>>());
    case SelectCategory:
        return preparedOrNone(std::make_unique<Prepared<frmOtherCategory>>());
    case SelectClassification:
        return preparedOrNone(std::make_unique<Prepared<frmOtherClassification>>());
    case RenamePayee: {
        auto d = std::make_unique<Prepared<frmModifyPayee>>();
        d->PayeeNumber = kFoodPayee;
        return preparedOrNone(std::move(d));
    }
    case ModifyCategory: {
        auto d = std::make_unique<Prepared<frmModifyCategory>>();
        d->CategoryNumber = 1001;
        return preparedOrNone(std::move(d));
    }
    case RenameSubCategory: {
        auto d = std::make_unique<Prepared<frmModifySubCategory>>();
        d->SubCategoryNumber = 2001;
        return preparedOrNone(std::move(d));
    }
    case RenameClassification: {
        auto d = std::make_unique<Prepared<frmModifyClassification>>();
        d->ClassificationNumber = kClass1;
        return preparedOrNone(std::move(d));
    }
    case RenameClassificationItem: {
        auto d = std::make_unique<Prepared<frmModifyClassificationItem>>();
        d->ClassificationItemNumber = kItem1;
        return preparedOrNone(std::move(d));
    }
    case RenameClassificationSubItem: {
        auto d = std::make_unique<Prepared<frmModifyClassificationSubItem>>();
        // The sub-item that init added for this row.
        d->ClassificationSubItemNumber = kSubItem;
        return preparedOrNone(std::move(d));
    }
    case NewSubCategory: {
        auto d = std::make_unique<Prepared<frmNewSubCategory>>();
        d->DefaultCategoryNumber = 1001;
        d->HasDefaultCategoryNumber = true;
        return preparedOrNone(std::move(d));
    }
    case NewClassificationItem:
        return preparedOrNone(std::make_unique<Prepared<frmNewClassificationItem>>());
    case NewClassificationSubItem: {
        auto d = std::make_unique<Prepared<frmNewClassificationSubItem>>();
        d->DefaultClassificationItemNumber = kItem1;
        d->HasDefaultClassificationItemNumber = true;
        return preparedOrNone(std::move(d));
    }
    case Password: {
        auto d = std::make_unique<Prepared<frmPassword>>();
        d->setFileName(QStringLiteral("/home/someone/My Family.cwl"));
        return preparedOrNone(std::move(d));
    }
    case NewPasswordReplacing:
    case NewPasswordFirst:
    case NewPasswordReEntry: {
        auto d = std::make_unique<Prepared<frmNewPassword>>();
        // Only the first-password row is given no old password. The re-entry row starts exactly
        // like the replacing one; open takes it on to its second step once it is shown.
        d->setOldPassword(opening == NewPasswordFirst ? QString() : QStringLiteral("secret"));
        return preparedOrNone(std::move(d));
    }
    case NewVersion: {
        auto d = std::make_unique<frmHasNewVersion>();
        // This dialog has no prepare step here; its contents come through this call, which has to
        // precede showing it. The notes hold a line break, so the text to fit runs over two lines.
        d->SetPara(9, 12, 3, QStringLiteral("https://example.com/news"), QStringLiteral("https://example.com/get"),
                   QStringLiteral("Faster reports.\nA new chart."));
        return d;
    }
    case Options:
        return std::make_unique<frmOptions>();
    case FindFund:
    case FindInvestment:
    case NewAccountWizard:
        // These three are not built here: open gets the Find dialogs from the register pane, and
        // rowFaults sends the wizard to wizardFaults before open is reached.
        break;
    }
    return nullptr;
}

// Gets the dialog, shows it, and only then moves it to the page or step wanted, so the checks see
// it as a user would after clicking there. The page counts for the Find and Options dialogs and is
// ignored for the rest. The caller does not own the result.
QWidget *TestDialogCaptions::open(Opening opening, int page)
{
    QWidget *d = nullptr;
    if (opening == FindFund || opening == FindInvestment) {
        // The register has to be open first, because the Find dialog is asked for by the register
        // that the pane shows. A fund account leads to the fund form, the brokerage account to the
        // investment one.
        pane->OpenAccountRegister(opening == FindFund ? Checking : Brokerage);
        d = ShowFindDialog(box.get(), FindRegisterOf(*pane));
    } else {
        m_owned = openOwned(opening);
        d = m_owned.get();
    }
    // Stops before anything is shown when prepare has refused.
    if (!d)
        return nullptr;
    // Dialogs go through the fixture's show; plain windows have no such path and are shown
    // directly. Those must also be exposed before their captions are measured, and one that isn't
    // within the wait counts as not opened.
    if (auto *dialog = qobject_cast<QDialog *>(d)) {
        show(*dialog);
    } else {
        d->show();
        if (!QTest::qWaitForWindowExposed(d))
            return nullptr;
    }
    if (auto *find = qobject_cast<FindDialog *>(d))
        find->tbsCondition()->setCurrentIndex(page);
    else if (auto *options = qobject_cast<frmOptions *>(d))
        options->tbsOptions->setCurrentIndex(page);
    // The keys go to whatever control has the focus, so this must follow the showing above. Return
    // then submits the entry, which is what leads to the step under test.
    if (opening == NewPasswordReEntry) {
        // The first entry taken, the dialog asks for it again.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Changing the page or submitting an entry leaves layout and paint events waiting; handling
    // them here makes the checks measure final positions.
    QApplication::processEvents();
    return d;
}

// The modal show does not return until the wizard closes, so the work is queued beforehand and
// runs inside the wizard's own event loop. It walks to the step, runs the check, stores the faults
// and closes the wizard, which lets the show return.
QStringList TestDialogCaptions::wizardFaults(int step, const std::function<QStringList(QWidget *)> &check)
{
    RegisterNAWizardDialog();
    // Starts as a failure that the queued work overwrites. If no wizard is found, this text stays
    // and the row fails instead of passing with an empty list.
    QStringList faults{QStringLiteral("the wizard did not open")};
    // A zero timer fires on the next turn of an event loop, and that loop is the one the modal
    // show starts below.
    QTimer::singleShot(0, this, [&] {
        auto *wizard = qobject_cast<frmNAWizard *>(QApplication::activeModalWidget());
        if (!wizard)
            return;
        // An investment type puts every step on the path.
        for (int i = 0; i < wizard->lstAccountType->count(); ++i) {
            // The entry is matched by the type stored with it, not by its text or place in the
            // list. The click goes to the viewport because visualItemRect answers in the
            // viewport's coordinates.
            QListWidgetItem *entry = wizard->lstAccountType->item(i);
            if (entry->data(Qt::UserRole).toInt() == qdfATInvestment)
                QTest::mouseClick(wizard->lstAccountType->viewport(), Qt::LeftButton, {},
                                  wizard->lstAccountType->visualItemRect(entry).center());
        }
        // Step 0 needs no click; for step 2 the button is clicked on steps 0 and 1 and left alone
        // once Step() is 2. The last step is therefore reached without pressing the button there,
        // where it would finish the wizard. A disabled button ends the walk early.
        while (wizard->Step() < step && wizard->cmdNextOrFinish->isEnabled())
            wizard->cmdNextOrFinish->click();
        // Ending on another step gives a fault that names it, so a walk cut short isn't taken for
        // a checked page.
        faults = wizard->Step() == step ? check(wizard)
                                        : QStringList{QStringLiteral("the wizard stopped at step %1").arg(wizard->Step())};
        // Ends the modal loop without creating an account. It has to come after the check, which
        // needs the wizard still visible.
        wizard->reject();
    });
    // Blocks until the queued work closes the wizard. The database goes over as a bare pointer and
    // stays owned by gdbQdf. Asking for all account types keeps the investment type among the
    // choices that the walk looks for.
    ModalDialogs::show(QString::fromLatin1(kNAWizardDialogName),
                       {{QStringLiteral("QdfDb"), QVariant::fromValue(static_cast<void *>(gdbQdf.get()))},
                        {QStringLiteral("BasicAccountType"), int(qdfBATAll)}});
    return faults;
}

void TestDialogCaptions::captionsWhole_data()
{
    // The column names and types must match the QFETCH lines in rowFaults. Plain ints spare the
    // enum from being registered as a meta type.
    QTest::addColumn<int>("opening");
    QTest::addColumn<int>("page");
    // The page is the tab index for Options and Find and the step for the wizard, both counted
    // from 0; elsewhere it is 0 and unused. So "Find, fund: Payee" with 2 opens the third tab.
    const struct {
        const char *name;
        Opening opening;
        int page;
    } rowsOfTable[] = {
        {"Split Transaction", Split, 0},
        {"Edit Scheduled Transaction", ScheduleEdit, 0},
        {"a due bill, with Don't Enter Any Now", DueBillEnterAll, 0},
        {"Balance", Balance, 0},
        {"AutoBudget", AutoBudgetDialog, 0},
        {"Customize Report/Chart", Customize, 0},
        {"Add to Payment Calendar", AddToPaymentCalendar, 0},
        {"New Scheduled Transaction", NewScheduledTransaction, 0},
        {"New Payee", NewPayee, 0},
        {"New Category", NewCategory, 0},
        {"New Classification", NewClassification, 0},
        {"New category or sub-category", NewCategoryOrSubCategory, 0},
        {"Rename Report/Chart", RenameReport, 0},
        {"Backup", Backup, 0},
        {"Add to Favorites", AddToFavorites, 0},
        {"New classification item or sub-item", NewClassificationItemOrSubItem, 0},
        {"About", About, 0},
        {"checking for the latest version", CheckingVersion, 0},
        {"the splash window", Splash, 0},
        {"repairing a data file", Repairing, 0},
        {"Move Transaction, its account", MoveOwnAccount, 0},
        {"Move Transaction, the to account", MoveToAccount, 0},
        {"Move Transaction, the cash account", MoveCashAccount, 0},
        {"Modify Account, a fund account", ModifyFundAccount, 0},
        {"Modify Account, an investment account", ModifyInvestmentAccount, 0},
        {"Choose a Specific Account", ChooseSpecificAccount, 0},
        {"Select Account", SelectAnAccount, 0},
        {"Choose a Specific Payee", ChooseSpecificPayee, 0},
        {"Choose a Specific Category", ChooseSpecificCategory, 0},
        {"Select Payee", SelectPayee, 0},
        {"Select Category", SelectCategory, 0},
        {"Select Classification", SelectClassification, 0},
        {"Rename Payee", RenamePayee, 0},
        {"Modify Category", ModifyCategory, 0},
        {"Rename Subcategory", RenameSubCategory, 0},
        {"Rename Classification", RenameClassification, 0},
        {"Rename classification item", RenameClassificationItem, 0},
        {"Rename classification sub-item", RenameClassificationSubItem, 0},
        {"New Subcategory", NewSubCategory, 0},
        {"New classification item", NewClassificationItem, 0},
        {"New classification sub-item", NewClassificationSubItem, 0},
        {"Password", Password, 0},
        {"New Password, replacing one", NewPasswordReplacing, 0},
        {"New Password, the first", NewPasswordFirst, 0},
        {"New Password, entered again", NewPasswordReEntry, 0},
        {"a new version", NewVersion, 0},
        {"Options, General", Options, 0},
        {"Options, Transaction Edit", Options, 1},
        {"Options, Payment Calendar", Options, 2},
        {"Find, fund: Categories", FindFund, 0},
        {"Find, fund: Date", FindFund, 1},
        {"Find, fund: Payee", FindFund, 2},
        {"Find, fund: Number", FindFund, 3},
        {"Find, fund: Comment", FindFund, 4},
        {"Find, investment: Date", FindInvestment, 0},
        {"Find, investment: Activity", FindInvestment, 1},
        {"Find, investment: Investment", FindInvestment, 2},
        {"Find, investment: Comment", FindInvestment, 3},
        {"New account wizard: the type", NewAccountWizard, 0},
        {"New account wizard: the name", NewAccountWizard, 1},
        {"New account wizard: the cash account", NewAccountWizard, 2},
        {"New account wizard: the opening balance", NewAccountWizard, 3},
    };
    for (const auto &row : rowsOfTable)
        QTest::newRow(row.name) << int(row.opening) << row.page;
}

// Shared by both tests, which differ only in the check they pass. QFETCH reads the row that is
// running, so this can be called only from a test that uses the table.
QStringList TestDialogCaptions::rowFaults(const std::function<QStringList(QWidget *)> &check)
{
    QFETCH(int, opening);
    QFETCH(int, page);
    // Goes its own way because the wizard can be checked only while its show is still running,
    // whereas the others stay open after open returns.
    if (opening == NewAccountWizard)
        return wizardFaults(page, check);
    QWidget *d = open(Opening(opening), page);
    // A dialog that never opened becomes a fault, so its row can't pass unchecked.
    if (!d)
        return {QStringLiteral("the dialog did not open")};
    return check(d);
}

void TestDialogCaptions::captionsWhole()
{
    // All faults of the dialog are gathered and joined into one message, so a single run shows
    // everything wrong with the row rather than the first thing found.
    const QStringList faults = rowFaults(dialogFaults);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// A screen reader can tell every control of the dialog on its page by its role, and a button or
// a text box by its name (AccessibleChecks).
void TestDialogCaptions::screenReaderNamesEveryControl()
{
    // Runs through the same opening steps as the caption test, with the accessibility check in
    // place of dialogFaults.
    const QStringList faults = rowFaults(AccessibleChecks::faults);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestDialogCaptions)
#include "tst_dialogcaptions.moc"
