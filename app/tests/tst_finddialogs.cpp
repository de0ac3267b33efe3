// The register's Find dialogs: opening for the account's kind and closing, their pages and
// lists, the From and To dates of every date range, the checks of the extra number and the date
// boxes with their messages, the keys that switch pages, and the keys going back to the register
// when the dialog closes.
#include "registerfixture.h"

#include "register/findnext.h"
#include "register/frmfindfundtransactions.h"
#include "register/frmfindinvestmenttransactions.h"
#include "shell/windowswitch.h"

#include "ui/clock.h"
#include "ui/messageboxscript.h"
#include "ui/picklist.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

using namespace RegisterFile;

// Tests the Find dialogs on a register pane that m_file sets up afresh for each test. Most tests
// go through open(), which turns the pane to an account and shows the dialog of that account's
// kind, then set its boxes directly and read back texts, focus and recorded messages. A loaded
// dialog is kept by the program and not by the test, and it works on the pane, so it must be gone
// before the pane is torn down.
class tst_FindDialogs : public QObject {
    Q_OBJECT

private slots:
    // What the program's start-up gives every message box and list.
    void initTestCase()
    {
        // The message checks compare box titles with this text, and the category list is expected
        // to put the prefix below before a sub-category.
        strAppTitle = QStringLiteral("Coinwell");
        strSubCategoryPrefixInList = QStringLiteral("  -");
    }
    void init()
    {
        m_file.setUp();
    }
    void cleanup()
    {
        ClearFindConditions();
        // deleteLater waits for an event loop that a test never returns to, so the deletions are
        // delivered by hand, while the register still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_file.tearDown();
    }

    void opensDialogOfAccountKindAtFirstPageWithAllDates();
    void reopensExistingDialogWithConditionsKept();
    void unloadedDialogLoadsAfreshWithInitialConditions();
    void categoryListHasExpensesThenIncomesUnderTitles();
    void activityListLeavesOutShareSplits();
    void dateRangeSetsFromAndTo_data();
    void dateRangeSetsFromAndTo();
    void switchingRangesKeepsExtraNumberAndTypedDates();
    void extraNumberCheck_data();
    void extraNumberCheck();
    void dateBoxCheck_data();
    void dateBoxCheck();
    void refusedDateStopsFindNextOnItsPage();
    void leavingBoxForCloseSkipsCheck();
    void ctrlTabSwitchesPagesAround();
    void windowSwitchClosesDialogsThatNoLongerFit();
    void closedDialogGivesKeysBackToRegister_data();
    void closedDialogGivesKeysBackToRegister();

private:
    // Shows the dialog for the account, a new one or the one already loaded, and may return null.
    // If the window does not become active there is only a warning, so tests that do not look at
    // the focus still run.
    FindDialog *open(qint32 account)
    {
        m_file.pane->OpenAccountRegister(account);
        FindDialog *dialog = ShowFindDialog(m_file.box.get(), FindRegisterOf(*m_file.pane));
        if (dialog) {
            QApplication::setActiveWindow(dialog);
            // The focus checks need the dialog to be the active window.
            if (!QTest::qWaitForWindowActive(dialog))
                qWarning("the Find dialog did not become active");
        }
        return dialog;
    }
    // Checking is a fund account; with a dialog of the other class the cast would give null.
    frmFindFundTransactions *openFund() { return qobject_cast<frmFindFundTransactions *>(open(Checking)); }
    static void chooseRange(FindDialog *dialog, const QString &name)
    {
        // Looked up by the whole name, because several ranges begin alike, such as "Last 3 Months"
        // and "Last Several Months". Setting the index makes the dialog fill the date boxes.
        dialog->cboDateRange()->setListIndex(dialog->cboDateRange()->findExact(name));
    }
    static QString dateMessage()
    {
        // Spelled out here instead of taken from the program, so that a changed wording fails the
        // tests.
        return QStringLiteral("Please enter a valid date, such as \"10/1/2000\" or \"10/1/1999\". Type the year with "
                              "four digits; the years 1930 to 1999 can also be typed as 30 to 99, and the years 2000 "
                              "to 2029 as 0 to 29.");
    }
    static QString numberMessage()
    {
        return QStringLiteral("Please enter a number from 1 to 32767.");
    }

    RegisterFixture m_file;
};

void tst_FindDialogs::opensDialogOfAccountKindAtFirstPageWithAllDates()
{
    // datePage is the index of the Date tab, which differs by kind: 1 in the fund dialog, 0 in the
    // investment one.
    struct Case {
        qint32 account;
        bool fund;
        QStringList tabs;
        int datePage;
    };
    const Case cases[] = {
        {Checking, true, {"Categories", "Date", "Payee", "Number", "Comment"}, 1},
        {Brokerage, false, {"Date", "Activity", "Investment", "Comment"}, 0},
    };
    // The fund dialog stays loaded while the investment one opens, so both are there for the
    // unloading at the end.
    for (const Case &c : cases) {
        FindDialog *dialog = open(c.account);
        QVERIFY(dialog);
        QCOMPARE(dialog->kind(), c.fund ? FindKind::Fund : FindKind::Investment);
        QCOMPARE(bool(qobject_cast<frmFindFundTransactions *>(dialog)), c.fund);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Find"));
        QVERIFY(!dialog->isModal());
        QStringList tabs;
        for (int i = 0; i < dialog->tbsCondition()->count(); ++i)
            tabs << dialog->tbsCondition()->tabText(i);
        QCOMPARE(tabs, c.tabs);
        QCOMPARE(dialog->tbsCondition()->currentIndex(), 0);
        // The pages share one place in the dialog, so only the current tab's page may be visible.
        for (int i = 0; i < dialog->pageCount(); ++i)
            QCOMPARE(dialog->picCondition(i)->isVisible(), i == 0);
        QVERIFY(dialog->picCondition(c.datePage)->isAncestorOf(dialog->txtFromDate()));
        QCOMPARE(dialog->cboDateRange()->Text(), QStringLiteral("All Dates"));
        QCOMPARE(dialog->cboDateRange()->List(1), QStringLiteral("Custom Date"));
        QCOMPARE(dialog->cboDateRange()->List(2), QStringLiteral("All to Date"));
        QCOMPARE(dialog->cboDateRange()->ListCount(), 16);
        // isHidden() asks about the box itself. isVisible() would be false in the fund dialog
        // anyway, because its Date page is not the one shown.
        QVERIFY(dialog->txtDateRangeExtInfo()->isHidden());
        QVERIFY(dialog->lblDateRangeExtInfo(0)->isHidden());
        // The casts give the boxes and labels one common type, which the braced list needs.
        for (QWidget *w : {static_cast<QWidget *>(dialog->txtFromDate()), static_cast<QWidget *>(dialog->txtToDate()),
                           static_cast<QWidget *>(dialog->lblFromDate()), static_cast<QWidget *>(dialog->lblToDate())})
            QVERIFY(!w->isEnabled());
        QCOMPARE(dialog->txtFromDate()->text(), QString());
        QVERIFY(dialog->optMemoNoLimit()->isChecked());
        // Empty until a search has run.
        QVERIFY(dialog->strLastFindCondition().isEmpty());
    }
    // The window switch closes the one that no longer fits; an account of neither kind gets none.
    UnloadFindDialogs(true, false);
    // The first flag is for the fund dialog and the second for the investment one, so (true,
    // false) removes only the first.
    QVERIFY(!LoadedFindDialog(FindKind::Fund));
    QVERIFY(LoadedFindDialog(FindKind::Investment));
}

void tst_FindDialogs::reopensExistingDialogWithConditionsKept()
{
    frmFindFundTransactions *dialog = openFund();
    dialog->optNumberIs()->setChecked(true);
    dialog->txtNumber()->setText("101");
    // Card is another account of the fund kind; the same pointer shows that the dialog was reused
    // and not rebuilt.
    QCOMPARE(open(Card), dialog);
    QVERIFY(dialog->optNumberIs()->isChecked());
    QCOMPARE(dialog->txtNumber()->text(), QStringLiteral("101"));
}

void tst_FindDialogs::unloadedDialogLoadsAfreshWithInitialConditions()
{
    frmFindFundTransactions *dialog = openFund();
    // A QPointer turns null when its object is deleted, which a plain pointer could not show.
    QPointer<FindDialog> first = dialog;
    dialog->optNumberIs()->setChecked(true);
    chooseRange(dialog, "Current Month");
    dialog->cmdClose()->click();
    // Closing only schedules the deletion; this carries it out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(!LoadedFindDialog(FindKind::Fund));
    frmFindFundTransactions *again = openFund();
    // Neither the option nor the range chosen before closing is remembered.
    QVERIFY(again->optNumberNoLimit()->isChecked());
    QCOMPARE(again->cboDateRange()->Text(), QStringLiteral("All Dates"));
}

void tst_FindDialogs::categoryListHasExpensesThenIncomesUnderTitles()
{
    frmFindFundTransactions *dialog = openFund();
    PickList *list = dialog->cboCategories();
    QStringList entries;
    QStringList kinds;
    // The row-type list is a hidden companion of the category list: the same index in both belongs
    // to one row, so they must be filled in step.
    for (int i = 0; i < list->ListCount(); ++i) {
        entries << list->List(i);
        kinds << dialog->cboCategoriesRowType()->List(i);
    }
    // The reserved transfers from and to deleted accounts are categories of their type too.
    QCOMPARE(entries, (QStringList{strReservedExpenseTitle, "Food", strSubCategoryPrefixInList + "Fruit",
                                   "Xfer to Deleted Account", strReservedIncomeTitle, "Salary",
                                   "Xfer from Deleted Account"}));
    // Read against the entries above: 4 and 1 mark the expense and income titles, 5 and 2 the
    // categories below them, and 6 the sub-category Fruit.
    QCOMPARE(kinds, (QStringList{"4", "5", "6", "5", "1", "2", "2"}));
    QCOMPARE(list->ItemData(1), 1001);
    QCOMPARE(list->ItemData(2), 2001);
    // Row 0 is a title and no category, so the first real category, Food, is the one chosen at the
    // start.
    QCOMPARE(list->ListIndex(), 1);
    QVERIFY(dialog->cboCategoriesRowType()->isHidden());
    QCOMPARE(dialog->cboPayees()->Text(), QStringLiteral("Employer"));
}

void tst_FindDialogs::activityListLeavesOutShareSplits()
{
    auto *dialog = qobject_cast<frmFindInvestmentTransactions *>(open(Brokerage));
    QVERIFY(dialog);
    QList<qint32> values;
    for (int i = 0; i < dialog->cboTransactionTypes()->ListCount(); ++i)
        values << dialog->cboTransactionTypes()->ItemData(i);
    // The whole list is compared, so the order counts and an activity added or left out fails the
    // test.
    QCOMPARE(values, (QList<qint32>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    QCOMPARE(dialog->cboTransactionTypes()->ListIndex(), 0);
    QCOMPARE(dialog->cboInvestments()->Text(), QStringLiteral("Acme"));
}

void tst_FindDialogs::dateRangeSetsFromAndTo_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("typedFrom");
    QTest::addColumn<bool>("typedTo");
    // A day in mid-month, so that ranges ending today differ from those ending with the month:
    // 3/20 against 3/31.
    const QDate mar(2026, 3, 20);
    QTest::newRow("all dates") << mar << "All Dates" << "" << "" << false << false;
    QTest::newRow("all to date") << mar << "All to Date" << "" << "3/20/2026" << false << false;
    // February 2024 has 29 days, so the last day has to come from the calendar.
    QTest::newRow("current month, leap February") << QDate(2024, 2, 10) << "Current Month" << "2/1/2024"
                                                  << "2/29/2024" << false << false;
    QTest::newRow("current year") << mar << "Current Year" << "1/1/2026" << "12/31/2026" << false << false;
    QTest::newRow("month to date") << mar << "Month to Date" << "3/1/2026" << "3/20/2026" << false << false;
    QTest::newRow("year to date") << mar << "Year to Date" << "1/1/2026" << "3/20/2026" << false << false;
    // One month back from January also steps the year back, to December 2004.
    QTest::newRow("previous month in January") << QDate(2005, 1, 15) << "Previous Month" << "12/1/2004"
                                               << "12/31/2004" << false << false;
    QTest::newRow("previous year") << mar << "Previous Year" << "1/1/2025" << "12/31/2025" << false << false;
    // Today is one of the 30 days, so From lies 29 days back: 3/20 less 29 days is 2/19.
    QTest::newRow("last 30 days") << mar << "Last 30 Days" << "2/19/2026" << "3/20/2026" << false << false;
    // The current month is one of the three: February, January, December. From is the first day of
    // the earliest, here in the year before.
    QTest::newRow("last 3 months in February") << QDate(2005, 2, 10) << "Last 3 Months" << "12/1/2004"
                                               << "2/10/2005" << false << false;
    QTest::newRow("last 6 months") << mar << "Last 6 Months" << "10/1/2025" << "3/20/2026" << false << false;
    // April 2025 to March 2026 makes twelve months with the current one counted; going back twelve
    // would wrongly start in March.
    QTest::newRow("last 12 months") << mar << "Last 12 Months" << "4/1/2025" << "3/20/2026" << false << false;
    QTest::newRow("all to one date") << mar << "All to One Date" << "" << "" << false << true;
    // The extra number starts at 30 here, which gives the same dates as "Last 30 Days".
    QTest::newRow("last several days") << mar << "Last Several Days" << "2/19/2026" << "3/20/2026" << false
                                       << false;
    // Here it starts at 3: January, February and March.
    QTest::newRow("last several months") << mar << "Last Several Months" << "1/1/2026" << "3/20/2026" << false
                                         << false;
    // The only range where both dates can be typed; with no earlier range to take dates from, both
    // boxes are empty.
    QTest::newRow("custom") << mar << "Custom Date" << "" << "" << true << true;
}

void tst_FindDialogs::dateRangeSetsFromAndTo()
{
    QFETCH(QDate, today);
    QFETCH(QString, range);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, typedFrom);
    QFETCH(bool, typedTo);
    // Half an hour before midnight: the hour must not push a range into the next day.
    Clock::setForTests(QDateTime(today, QTime(23, 30)));
    FindDialog *dialog = openFund();
    chooseRange(dialog, range);
    QCOMPARE(dialog->txtFromDate()->text(), from);
    QCOMPARE(dialog->txtToDate()->text(), to);
    QCOMPARE(dialog->txtFromDate()->isEnabled(), typedFrom);
    QCOMPARE(dialog->lblFromDate()->isEnabled(), typedFrom);
    QCOMPARE(dialog->txtToDate()->isEnabled(), typedTo);
    const bool several = range.startsWith("Last Several");
    // The Date page is not the current one here, so the box's own hidden state is checked and not
    // its visibility.
    QCOMPARE(!dialog->txtDateRangeExtInfo()->isHidden(), several);
    if (several) {
        QCOMPARE(dialog->lblDateRangeExtInfo(0)->text(), QStringLiteral("Last"));
        QCOMPARE(dialog->lblDateRangeExtInfo(1)->text(),
                 range.endsWith("Days") ? QStringLiteral("Days") : QStringLiteral("Months"));
        // The starting number depends on the unit, 30 for days and 3 for months, as long as
        // nothing is in the box yet.
        QCOMPARE(dialog->txtDateRangeExtInfo()->text(), range.endsWith("Days") ? "30" : "3");
    }
}

void tst_FindDialogs::switchingRangesKeepsExtraNumberAndTypedDates()
{
    FindDialog *dialog = openFund();   // today 3/20/2026
    chooseRange(dialog, "Last Several Days");
    chooseRange(dialog, "Last Several Months");
    // A number already in the box stays when the unit changes, so 30 days become 30 months. The
    // current month is the first of them, which puts From in October 2023.
    QCOMPARE(dialog->txtDateRangeExtInfo()->text(), QStringLiteral("30"));
    QCOMPARE(dialog->txtFromDate()->text(), QStringLiteral("10/1/2023"));   // 29 months back
    chooseRange(dialog, "Current Month");
    // Custom Date takes over the dates of the range before it as a start for typing. To is 3/31,
    // the end of the month, and not today.
    chooseRange(dialog, "Custom Date");
    QCOMPARE(dialog->txtFromDate()->text(), QStringLiteral("3/1/2026"));
    QCOMPARE(dialog->txtToDate()->text(), QStringLiteral("3/31/2026"));
    QVERIFY(dialog->txtFromDate()->isEnabled());
    chooseRange(dialog, "Current Month");
    // From has no meaning in this range, so it is emptied and locked, while To keeps its date and
    // can be typed in.
    chooseRange(dialog, "All to One Date");
    QCOMPARE(dialog->txtFromDate()->text(), QString());
    QVERIFY(!dialog->txtFromDate()->isEnabled());
    QCOMPARE(dialog->txtToDate()->text(), QStringLiteral("3/31/2026"));
    QVERIFY(dialog->txtToDate()->isEnabled());
    // A count the check would refuse leaves the From date empty without a word.
    MessageBoxScript boxes;
    dialog->txtDateRangeExtInfo()->setText("abc");
    chooseRange(dialog, "Last Several Days");
    QCOMPARE(dialog->txtFromDate()->text(), QString());
    // Choosing a range never complains; the message is left to the check, which runs later.
    QCOMPARE(boxes.asked().size(), qsizetype(0));
}

void tst_FindDialogs::extraNumberCheck_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    // An empty box is filled with 1, and one day counted with today is today itself.
    QTest::newRow("empty is one") << "Last Several Days" << "" << true << "1" << "3/20/2026";
    // The upper limit still gives a date: 32766 days before 3/20/2026 is 7/4/1936.
    QTest::newRow("largest") << "Last Several Days" << "32767" << true << "32767" << "7/4/1936";
    // 2.5 counts as 2, the even neighbour, so From is yesterday. The box keeps 2.5 as typed and
    // loses only the spaces around it.
    QTest::newRow("half to even") << "Last Several Days" << " 2.5 " << true << "2.5" << "3/19/2026";
    QTest::newRow("months") << "Last Several Months" << "12" << true << "12" << "4/1/2025";
    // For a refused number From keeps the date of the starting number: 30 days reach back to
    // 2/19/2026.
    QTest::newRow("zero") << "Last Several Days" << "0" << false << "0" << "2/19/2026";
    QTest::newRow("too big") << "Last Several Days" << "32768" << false << "32768" << "2/19/2026";
    QTest::newRow("not a number") << "Last Several Days" << "abc" << false << "abc" << "2/19/2026";
    // Before the earliest date a file keeps: refused rather than a From date that cannot be.
    QTest::newRow("months before year 100") << "Last Several Months" << "32767" << false << "32767" << "1/1/2026";
}

void tst_FindDialogs::extraNumberCheck()
{
    QFETCH(QString, range);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, text);
    QFETCH(QString, from);
    FindDialog *dialog = openFund();
    chooseRange(dialog, range);
    dialog->txtDateRangeExtInfo()->setText(typed);
    MessageBoxScript boxes;
    // Setting the text does not run the check, so it is called directly and the focus plays no
    // part in the result.
    QCOMPARE(dialog->ValidateDateFields(), accepted);
    QCOMPARE(dialog->txtDateRangeExtInfo()->text(), text);
    QCOMPARE(dialog->txtFromDate()->text(), from);
    if (accepted) {
        QCOMPARE(boxes.asked().size(), qsizetype(0));
    } else {
        // All refusals share this message, also the one for 32767 months, which is inside the
        // stated limits but reaches back about 2730 years.
        QCOMPARE(boxes.lastText(), numberMessage());
        QCOMPARE(boxes.asked().last().icon, Msg::Exclamation);
        QCOMPARE(boxes.asked().last().title, strAppTitle);
        // The refused box gets the focus with its whole text selected, so the next key typed
        // replaces it.
        QCOMPARE(QApplication::focusWidget(), dialog->txtDateRangeExtInfo());
        QCOMPARE(dialog->txtDateRangeExtInfo()->selectedText(), text);
    }
}

void tst_FindDialogs::dateBoxCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text");
    // 05 falls in 0 to 29 and becomes 2005; 45 in the next row falls in 30 to 99 and becomes 1945.
    QTest::newRow("two-digit year 05") << "5/3/05" << true << "5/3/2005";
    QTest::newRow("two-digit year 45") << "5/3/45" << true << "5/3/1945";
    // Blanks count as empty, and an empty box leaves that end of the range open.
    QTest::newRow("empty is no bound") << "  " << true << "";
    // February 2005 has 28 days, so day 30 runs two days over, into March 2.
    QTest::newRow("day carries over") << "2/30/2005" << true << "3/2/2005";
    QTest::newRow("no year") << "5/3" << false << "5/3";
    // A refused text also loses the spaces around it.
    QTest::newRow("not a date") << " abc " << false << "abc";
}

void tst_FindDialogs::dateBoxCheck()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, text);
    FindDialog *dialog = openFund();
    chooseRange(dialog, "Custom Date");
    // Both boxes, the To box with a From box that is fine; From later than To is accepted.
    for (QLineEdit *box : {dialog->txtFromDate(), dialog->txtToDate()}) {
        // Both boxes are set again on each pass; otherwise the text typed into From on the first
        // pass would be checked again on the second.
        dialog->txtFromDate()->setText("12/31/2030");
        dialog->txtToDate()->setText("1/1/2000");
        box->setText(typed);
        // A new script for each box, so the count of one message below is for this box alone.
        MessageBoxScript boxes;
        QCOMPARE(dialog->ValidateDateFields(), accepted);
        QCOMPARE(box->text(), text);
        if (accepted) {
            QCOMPARE(boxes.asked().size(), qsizetype(0));
        } else {
            QCOMPARE(boxes.asked().size(), qsizetype(1));
            QCOMPARE(boxes.lastText(), dateMessage());
            QCOMPARE(QApplication::focusWidget(), box);
        }
    }
}

void tst_FindDialogs::refusedDateStopsFindNextOnItsPage()
{
    frmFindFundTransactions *dialog = openFund();
    chooseRange(dialog, "Custom Date");
    dialog->txtFromDate()->setText("abc");
    // A real condition on another page: the search has something to look for, so only the refused
    // date can stop it.
    dialog->optNumberIs()->setChecked(true);
    dialog->txtNumber()->setText("101");
    // The Number page is shown, which hides the date box, so the check has to switch pages before
    // it can give the box the focus.
    dialog->tbsCondition()->setCurrentIndex(3);
    // A search that ran could move the register to another row.
    const int row = m_file.grid()->Row();
    MessageBoxScript boxes;
    dialog->cmdFind()->click();
    QCOMPARE(boxes.asked().size(), qsizetype(1));
    QCOMPARE(boxes.lastText(), dateMessage());
    // The refused box is shown on its page with the focus; no search ran.
    QCOMPARE(dialog->tbsCondition()->currentIndex(), 1);
    QVERIFY(dialog->picCondition(1)->isVisible());
    QCOMPARE(QApplication::focusWidget(), dialog->txtFromDate());
    QCOMPARE(m_file.grid()->Row(), row);
    // The condition of a search is not recorded when the check refuses it.
    QVERIFY(dialog->strLastFindCondition().isEmpty());
}

void tst_FindDialogs::leavingBoxForCloseSkipsCheck()
{
    FindDialog *dialog = openFund();
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // A box on a hidden page cannot take the focus, so the Date page is opened first.
    dialog->tbsCondition()->setCurrentIndex(1);
    chooseRange(dialog, "Custom Date");
    MessageBoxScript boxes;

    // Leaving for another box checks at once.
    dialog->txtFromDate()->setFocus();
    QTest::keyClicks(dialog->txtFromDate(), "abc");
    dialog->txtToDate()->setFocus();
    // Lets whatever the focus change posted run before the outcome is read.
    QCoreApplication::processEvents();
    QCOMPARE(boxes.lastText(), dateMessage());
    // The focus came back from the To box to the refused one.
    QCOMPARE(QApplication::focusWidget(), dialog->txtFromDate());

    // Leaving for Close does not: the dialog closes over the refused text.
    QPointer<FindDialog> closing = dialog;
    dialog->cmdClose()->setFocus();
    QCoreApplication::processEvents();
    // Still the one message from before: going to Close has added none.
    QCOMPARE(boxes.asked().size(), qsizetype(1));
    QTest::mouseClick(dialog->cmdClose(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(closing.isNull());
    // The click itself did not run the check either, though "abc" was still in the box.
    QCOMPARE(boxes.asked().size(), qsizetype(1));
}

void tst_FindDialogs::ctrlTabSwitchesPagesAround()
{
    FindDialog *dialog = openFund();
    // The keys go to a button and not to the dialog, as they would when a control inside has the
    // focus.
    QWidget *target = dialog->cmdFind();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int page;
    };
    // The steps build on each other: each starts on the page where the one before ended. Shift
    // with Tab can arrive as Key_Tab or as Key_Backtab, and both must go back a page.
    const Step steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 4},   // first to last
        {Qt::Key_Tab, Qt::ControlModifier, 0},                       // last to first
        {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::AltModifier, 0},     // Alt held: not ours
    };
    for (const Step &s : steps) {
        QTest::keyClick(target, s.key, s.mods);
        QCOMPARE(dialog->tbsCondition()->currentIndex(), s.page);
        for (int i = 0; i < dialog->pageCount(); ++i)
            QCOMPARE(dialog->picCondition(i)->isVisible(), i == s.page);
    }
    // Esc is no Cancel: the dialog stays.
    QTest::keyClick(target, Qt::Key_Escape);
    // A QDialog closes on Esc by default, so the dialog has to hold that key back.
    QVERIFY(dialog->isVisible());
}

void tst_FindDialogs::windowSwitchClosesDialogsThatNoLongerFit()
{
    // A window switch of the test's own, with no main window: the dialogs follow its signal, which
    // the test sends itself.
    WindowSwitch windowSwitch;
    FollowWindowSwitch(windowSwitch);
    // Opening the fund dialog does not close the investment one; only the signal does.
    FindDialog *investment = open(Brokerage);
    FindDialog *fund = open(Checking);
    QVERIFY(investment && fund);
    // The register turned to a fund account: the investment dialog goes, the fund one stays.
    emit windowSwitch.findDialogsToClose(false, true);
    QVERIFY(!LoadedFindDialog(FindKind::Investment));
    QCOMPARE(LoadedFindDialog(FindKind::Fund), fund);
    // Both flags are set, but the investment dialog is already gone, so only the fund one is left
    // to close.
    emit windowSwitch.findDialogsToClose(true, true);
    QVERIFY(!LoadedFindDialog(FindKind::Fund));
    // Loaded afresh by the next "Find...".
    FindDialog *again = open(Checking);
    QVERIFY(again);
    QVERIFY(again->strLastFindCondition().isEmpty());
}

void tst_FindDialogs::closedDialogGivesKeysBackToRegister_data()
{
    QTest::addColumn<bool>("byFrame");
    QTest::newRow("its Close button") << false;
    QTest::newRow("the frame's close box") << true;
}

void tst_FindDialogs::closedDialogGivesKeysBackToRegister()
{
    QFETCH(bool, byFrame);
    // open() is not used here: the grid must hold the focus before the dialog appears, or there
    // would be nothing to give the keys back to.
    m_file.pane->OpenAccountRegister(Checking);
    m_file.box->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_file.box.get()));
    Grid *grid = m_file.grid();
    grid->setFocus();
    // The fixed rows come first, so their count is the index of the first row below them, which
    // leaves room to move down.
    grid->setRow(grid->FixedRows());
    FindDialog *dialog = ShowFindDialog(m_file.box.get(), FindRegisterOf(*m_file.pane));
    QVERIFY(QTest::qWaitForWindowActive(dialog));

    // The two ways of closing take different paths into the dialog: close() acts as the window
    // frame does, the click goes through the button.
    if (byFrame)
        dialog->close();
    else
        QTest::mouseClick(dialog->cmdClose(), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // Qt counts the register's window active at once; what the window system says comes after.
    QCoreApplication::processEvents();

    // The next key, wherever the application sends it, moves the register's row.
    QVERIFY(QTest::qWaitForWindowActive(m_file.box.get()));
    // The focus is back on the grid itself, not merely somewhere in the register's window.
    QCOMPARE(QApplication::focusWidget(), grid);
    const int row = grid->Row();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(grid->Row(), row + 1);
}

QTEST_MAIN(tst_FindDialogs)
#include "tst_finddialogs.moc"
