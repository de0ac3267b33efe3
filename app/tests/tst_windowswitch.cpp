// Tests of the window switch: scripted switches and Back over fake panes on a real data file
// made by the engine, checking the pane shown, the parameters, the Back history, refusals, the
// signals frmMain acts on and the focus given back.
#include "shell/windowswitch.h"

#include "clsqdf.h"
#include "shell/globals.h"
#include "qdfaccesskey.h"
#include "ui/busycursor.h"
#include "ui/messageboxscript.h"

#include "db/database.h"
#include "db/recordset.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A parameter as the check left it: Null, a number, or a text in quotes. The check writes
// numbers of the key field's own size; they compare as numbers.
QString describe(const Variant &value)
{
    // Null is tested before the fallback to toLong(), so a missing parameter never reads as a
    // number. The quotes keep the type visible: 7 gives 7, while the text 7 gives "7".
    if (value.isNull())
        return QStringLiteral("Null");
    if (value.isString())
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    return QString::number(value.toLong());
}

QString describe(const WindowParameters &para)
{
    return describe(para.para1) + QLatin1Char(' ') + describe(para.para2) + QLatin1Char(' ') + describe(para.para3);
}

// A pane that records what the switch does to it. Its box holds three edit fields: first (the
// default control), second (the fallback) and third.
class FakePane : public Pane {
public:
    // The box is a child of frm, so the form deletes it, not the pane. ws and log are kept by
    // reference: the switch must exist before the panes are made, and no pane may be shown once it
    // is gone.
    FakePane(int window, QWidget *frm, const WindowSwitch &ws, QStringList &log)
        : m_window(window), m_ws(ws), m_log(log), m_box(new QWidget(frm))
    {
        m_box->setGeometry(0, 40, 400, 200);
        // Hidden explicitly, because Qt shows a child along with its parent unless the child was
        // hidden by a call. Otherwise frm->show() in the focus test would bring up all the boxes
        // at once.
        m_box->hide();
        first = new QLineEdit(m_box);
        second = new QLineEdit(m_box);
        third = new QLineEdit(m_box);
        second->move(0, 30);
        third->move(0, 60);
    }

    QWidget *box() const override { return m_box; }
    void show(const WindowParameters &para) override
    {
        // The switch and the signal test write to this same list, so its order tells whether a
        // pane was asked, shown or reported first.
        m_log << QStringLiteral("show %1").arg(m_window);
        shownWith = para;
        ++shows;
        // This and the next three values are taken during the call, because the switch has changed
        // them again by the time a test can look.
        currWindowSeen = m_ws.lngCurrWindow();
        busySeen = BusyCursor::isBusy();
        changingSeen = m_ws.blnChangingWindow();
        // isHidden() asks about the box's own state. isVisible() would also be false whenever the
        // form itself is not on screen, as in most tests here.
        ownBoxVisibleSeen = !m_box->isHidden();
    }
    bool leaveCheck() override
    {
        // Logged before the answer is given, so a test can tell a pane that was never asked from
        // one whose refusal was ignored.
        m_log << QStringLiteral("leave %1").arg(m_window);
        return mayLeave;
    }
    QWidget *defaultFocusControl() const override { return first; }
    QWidget *fallbackFocusControl() const override { return second; }

    QLineEdit *first;
    QLineEdit *second;
    QLineEdit *third;
    bool mayLeave = true;
    int shows = 0;
    WindowParameters shownWith;
    // These four start with values that the switch test does not expect (-1, false, false, true),
    // so its checks cannot pass unless show() really ran.
    qint32 currWindowSeen = -1;
    bool busySeen = false;
    bool changingSeen = false;
    bool ownBoxVisibleSeen = true;

private:
    int m_window;
    const WindowSwitch &m_ws;
    QStringList &m_log;
    QWidget *m_box;
};

// There is no pane for 7 or 8. The map is filled from this list, so pane() throws
// std::out_of_range for a number that is not in it.
const int kPanes[] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15};

}  // namespace

// Each test, and each data row, runs between init() and cleanup() with its own data file, form,
// switch and panes. Only the engine object and the global account type live on, and init() sets
// the latter back.
class WindowSwitchTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> folder;
    clsQdf engine;
    std::shared_ptr<db::Database> dbQdf;
    // Read by the provider at every call, so a test can take the data file away after init() by
    // setting this to false, with the database itself still open.
    bool fileOpen = true;
    std::unique_ptr<QWidget> frm;
    // Owned by frm, so this pointer is valid only from init() to cleanup().
    QPushButton *helpButton = nullptr;
    std::unique_ptr<WindowSwitch> ws;
    std::map<int, std::unique_ptr<FakePane>> panes;
    QStringList log;

    // Only for windows in kPanes; the reference is good until cleanup() clears the map.
    FakePane &pane(int window) { return *panes.at(window); }

    // Parameters not given are Null. Three Nulls do not ask for the first record: a pane shown
    // before gets its last parameters again, so go(window) depends on what the test did earlier.
    void go(qint32 window, const Variant &p1 = Variant::null(), const Variant &p2 = Variant::null(),
            const Variant &p3 = Variant::null())
    {
        ws->GotoWindow(window, p1, p2, p3, false);
    }

    // The history as "window:para1" entries (the first parameter only where it is set).
    QString history() const
    {
        QStringList entries;
        for (const BackEntry &entry : ws->backHistory().entries()) {
            QString text = QString::number(entry.window);
            // Only the first parameter is written, and without its type: 11 with payee 4 gives
            // "11:4" for the number and for the text alike. Tests that care about the type count
            // the entries instead.
            if (!entry.para.para1.isNull())
                text += QLatin1Char(':') + entry.para.para1.toString();
            entries << text;
        }
        return entries.join(QLatin1Char(' '));
    }

    QList<int> visibleBoxes() const
    {
        // The map is ordered by window number, so the result is ascending whatever the order in
        // which the boxes were shown.
        QList<int> shown;
        for (const auto &[window, p] : panes) {
            if (!p->box()->isHidden())
                shown << window;
        }
        return shown;
    }

    // The engine puts the number of the new record into the Variant passed by address, and that
    // number is returned. The other add functions work the same way.
    qint32 addAccount(const char *name, qint32 type = qdfATChecking)
    {
        auto rec = dbQdf->OpenTable(QStringLiteral("Account"));
        Variant number;
        engine.ModifyAccountTableRecord(qdfMTRTNew, dbQdf.get(), rec.get(), &number, type, QString::fromLatin1(name));
        return number.toLong();
    }
    // The same engine routine as for adding, but here the Variant carries the number in. The run
    // of vMissing() only fills the places up to the last argument, which is passed by position.
    void deleteAccount(qint32 number)
    {
        auto rec = dbQdf->OpenTable(QStringLiteral("Account"));
        Variant key(number);
        engine.ModifyAccountTableRecord(qdfMTRTDel, dbQdf.get(), rec.get(), &key, qdfATNone, vMissing(), vMissing(),
                                        vMissing(), vMissing(), vMissing(), vMissing(), vMissing(), vMissing(),
                                        vMissing(), vMissing(), vMissing(), vMissing(), vMissing(), vMissing(),
                                        vMissing(), qdfFTVOTByDate);
    }
    qint32 addPayee(const char *name)
    {
        auto rec = dbQdf->OpenTable(QStringLiteral("Payee"));
        Variant number;
        engine.ModifyPayeeTableRecord(qdfMTRTNew, dbQdf.get(), rec.get(), &number, QString::fromLatin1(name));
        return number.toLong();
    }
    void deletePayee(qint32 number)
    {
        auto rec = dbQdf->OpenTable(QStringLiteral("Payee"));
        Variant key(number);
        engine.ModifyPayeeTableRecord(qdfMTRTDel, dbQdf.get(), rec.get(), &key);
    }
    qint32 addCategory(const char *name)
    {
        auto rec = dbQdf->OpenTable(QStringLiteral("Category"));
        Variant number;
        engine.ModifyCategoryTableRecord(qdfMTRTNew, dbQdf.get(), rec.get(), &number, qdfCACommon, qdfCTExpense,
                                         QString::fromLatin1(name));
        return number.toLong();
    }
    // The parent's number goes in as a Variant, so the category must have been added first.
    qint32 addSubCategory(qint32 category, const char *name)
    {
        auto rec = dbQdf->OpenTable(QStringLiteral("SubCategory"));
        Variant number;
        engine.ModifySubCategoryTableRecord(qdfMTRTNew, dbQdf.get(), rec.get(), &number, Variant(category),
                                            QString::fromLatin1(name));
        return number.toLong();
    }
    qint32 addClassification(const char *name)
    {
        auto rec = dbQdf->OpenTable(QStringLiteral("Classification"));
        Variant number;
        engine.ModifyClassificationTableRecord(qdfMTRTNew, dbQdf.get(), rec.get(), &number, QString::fromLatin1(name));
        return number.toLong();
    }
    qint32 addClassificationItem(qint32 classification, const char *name)
    {
        auto rec = dbQdf->OpenTable(QStringLiteral("ClassificationItem"));
        Variant number;
        engine.ModifyClassificationItemTableRecord(qdfMTRTNew, dbQdf.get(), rec.get(), &number,
                                                   Variant(classification), QString::fromLatin1(name));
        return number.toLong();
    }
    // Reads the first field without testing for an empty result, so the query must yield a row
    // even on an empty table. MIN and COUNT without GROUP BY do.
    qint32 lowest(const char *sql)
    {
        auto rs = dbQdf->OpenRecordset(QString::fromLatin1(sql));
        return rs->Fields(0).toLong();
    }

private slots:
    // The order matters: the data file first, then the form, then the switch, and last the panes,
    // which need both the form as parent and the switch to look at.
    void init()
    {
        // A new folder for each test, so the fixed file name never meets a file left by an earlier
        // one.
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        // Takes any message box raised while the file is made; its last text then explains the
        // failure if no database comes back.
        MessageBoxScript noMessages;
        dbQdf = engine.CreateQdf(folder->filePath(QStringLiteral("switch.cwl")), QString::fromLatin1(kQdfAccessKey),
                                 false);
        QVERIFY2(dbQdf, qPrintable(noMessages.lastText()));
        fileOpen = true;

        frm = std::make_unique<QWidget>();
        frm->resize(400, 260);
        helpButton = new QPushButton(QStringLiteral("?"), frm.get());
        ws = std::make_unique<WindowSwitch>();
        ws->setDatabaseProvider([this] { return fileOpen ? dbQdf.get() : nullptr; });
        // The button sits directly on the form and in no pane's box, so it stays a possible holder
        // of the focus while boxes are hidden and shown.
        ws->setFocusParking(helpButton);
        log.clear();
        panes.clear();
        for (int window : kPanes) {
            panes[window] = std::make_unique<FakePane>(window, frm.get(), *ws, log);
            ws->setPane(window, panes[window].get());
        }
        // A global that the signal test changes; without this its value would carry over into the
        // tests that run after it.
        lngCurrBasicAccountType = qdfBATNone;
    }

    void cleanup()
    {
        // The switch goes first because it was given plain pointers to the panes and the help
        // button. The form follows the panes and takes the boxes with it.
        ws.reset();
        panes.clear();
        frm.reset();
        // Null when init() failed to make the file. The database is closed before the folder is
        // reset, since that deletes the file on disk.
        if (dbQdf)
            dbQdf->Close();
        dbQdf.reset();
        folder.reset();
    }

    void withoutDataFileOnlyHomeCanBeShown()
    {
        fileOpen = false;
        // The empty log below shows that the refusal comes before the leave check: the pane on
        // show is not even asked.
        go(wtAccountManager);
        // With a file open, Back on an empty history could lead home. Here it must do nothing, or
        // the log would hold an entry.
        ws->GoBack();
        QCOMPARE(log, QStringList());
        QCOMPARE(history(), QString());

        go(wtFinanceOfTheDay);
        // A new switch already stands on window 0, so going there asks pane 0 to leave and then
        // shows it again.
        QCOMPARE(log, QStringList({"leave 0", "show 0"}));
        QCOMPARE(history(), QStringLiteral("0"));
        QCOMPARE(visibleBoxes(), QList<int>({0}));
    }

    void switchShowsOnlyTargetAfterItsShowRoutine()
    {
        // A first switch, so that the second has a pane to leave whose number is not the starting
        // 0.
        go(wtAccountManager);
        go(wtChartReport);
        QCOMPARE(ws->lngCurrWindow(), qint32(wtChartReport));
        QCOMPARE(visibleBoxes(), QList<int>({5}));
        // Home is not in the history, although the switch started on it: only switches made add an
        // entry.
        QCOMPARE(history(), QStringLiteral("3 5"));
        // The show routine still sees the pane being left, its own box not yet shown, and the
        // switch under way with the hourglass up.
        QCOMPARE(pane(5).currWindowSeen, qint32(wtAccountManager));
        QCOMPARE(pane(5).ownBoxVisibleSeen, false);
        QCOMPARE(pane(5).busySeen, true);
        QCOMPARE(pane(5).changingSeen, true);
        QCOMPARE(BusyCursor::isBusy(), false);
        QCOMPARE(ws->blnChangingWindow(), false);
    }

    void sameVisitCollapsesOtherParametersAddEntry()
    {
        const qint32 grocer = addPayee("Grocer");
        const qint32 baker = addPayee("Baker");
        go(wtPayeeDetails, Variant(grocer));
        go(wtPayeeDetails, Variant(grocer));
        // Shown twice but entered once: a repeated visit is not skipped, since the pane must run
        // its show routine again.
        QCOMPARE(pane(11).shows, 2);
        QCOMPARE(ws->backHistory().Count(), 1);
        go(wtPayeeDetails, Variant(baker));
        QCOMPARE(ws->backHistory().Count(), 2);
        // A number and a text holding it are different visits.
        go(wtPayeeDetails, Variant(QString::number(baker)));
        QCOMPARE(ws->backHistory().Count(), 3);
    }

    void backWalksHistoryThenHome()
    {
        go(wtAccountManager);
        go(wtChartReport);
        go(wtPayeesAndCategories);
        // Created after the three switches, so it counts only the signals that Back sends.
        QSignalSpy back(ws.get(), &WindowSwitch::backEnabledChanged);

        ws->GoBack();
        QCOMPARE(ws->lngCurrWindow(), qint32(wtChartReport));
        QCOMPARE(history(), QStringLiteral("3 5"));
        ws->GoBack();
        QCOMPARE(ws->lngCurrWindow(), qint32(wtAccountManager));
        QCOMPARE(history(), QStringLiteral("3"));
        // Only "3" is left, so there is no earlier entry to return to. Back then shows home and
        // puts it in place of that entry, giving "0" and not "3 0".
        ws->GoBack();
        QCOMPARE(ws->lngCurrWindow(), qint32(wtFinanceOfTheDay));
        QCOMPARE(history(), QStringLiteral("0"));
        QCOMPARE(describe(pane(0).shownWith), QStringLiteral("Null Null Null"));
        QCOMPARE(visibleBoxes(), QList<int>({0}));

        // One signal for each Back: true with "3 5" left, false with "3" and false with "0". So
        // the signal says whether an earlier entry exists, yet the third GoBack() still worked
        // after a false.
        QCOMPARE(back.count(), 3);
        QCOMPARE(back.at(0).at(0).toBool(), true);
        QCOMPARE(back.at(1).at(0).toBool(), false);
        QCOMPARE(back.at(2).at(0).toBool(), false);
        QCOMPARE(ws->canGoBack(), false);
    }

    void leaveChecks_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("switches");
        QTest::newRow("payee details refuses") << 11 << false << false;
        QTest::newRow("account details refuses") << 9 << false << false;
        QTest::newRow("budget refuses") << 15 << false << false;
        QTest::newRow("payee details agrees") << 11 << true << true;
        QTest::newRow("register refuses") << 1 << false << false;
        // In this row and the next the pane answers no and the switch goes ahead: these panes are
        // asked, but their answer does not count.
        QTest::newRow("account manager never refuses") << 3 << false << true;
        QTest::newRow("chart or report never refuses") << 14 << false << true;
    }

    void leaveChecks()
    {
        QFETCH(int, from);
        QFETCH(bool, answer);
        QFETCH(bool, switches);
        // The register and the two details panes cannot be shown on empty tables, so each starting
        // pane gets its record here.
        addAccount("Checking");
        addPayee("Grocer");
        go(from);
        // Makes sure the starting pane really came up. Otherwise a row that expects a refusal
        // could pass without having tested one.
        QCOMPARE(ws->lngCurrWindow(), qint32(from));
        const QString before = history();
        pane(from).mayLeave = answer;
        // Both spies and the cleared log begin after the arrival at the starting pane, so they
        // hold the tested switch alone.
        QSignalSpy print(ws.get(), &WindowSwitch::filePrintEnabledChanged);
        QSignalSpy title(ws.get(), &WindowSwitch::titleStripChanged);
        log.clear();

        go(wtChartReport);

        // True for every row, whether or not the answer counts, and it comes before anything else
        // the switch logs.
        QCOMPARE(log.first(), QStringLiteral("leave %1").arg(from));
        QCOMPARE(ws->lngCurrWindow(), qint32(switches ? wtChartReport : from));
        QCOMPARE(visibleBoxes(), QList<int>({switches ? 5 : from}));
        // From window 3 the history "3" becomes "3 5"; after a refusal it must be exactly what it
        // was.
        QCOMPARE(history(), switches ? before + QStringLiteral(" 5") : before);
        QCOMPARE(print.count(), switches ? 1 : 0);
        QCOMPARE(title.count(), switches ? 1 : 0);
        QCOMPARE(BusyCursor::isBusy(), false);
    }

    void parametersOfMissingRecordsAreReplaced()
    {
        const qint32 grocer = addPayee("Grocer");
        const qint32 baker = addPayee("Baker");
        // The expected fallback is the payee with the lowest number, so the two are sorted instead
        // of relying on the order in which they were added.
        const qint32 first = std::min(grocer, baker);
        const qint32 second = std::max(grocer, baker);

        // No parameters, and none remembered from an earlier visit: the first payee is used.
        go(wtPayeeDetails);
        QCOMPARE(describe(pane(11).shownWith), QStringLiteral("%1 Null Null").arg(first));
        // A text that holds an existing number is accepted and stays a text, hence the quotes
        // below. The 7 is dropped, as this pane uses only its first parameter.
        go(wtPayeeDetails, Variant(QString::number(second)), Variant(7));
        QCOMPARE(describe(pane(11).shownWith), QStringLiteral("\"%1\" Null Null").arg(second));
        // A payee's name is not looked up; like the unknown number 32000 below, it leads to the
        // first payee.
        go(wtPayeeDetails, Variant(QStringLiteral("Baker")));
        QCOMPARE(describe(pane(11).shownWith), QStringLiteral("%1 Null Null").arg(first));
        go(wtPayeeDetails, Variant(32000));
        QCOMPARE(describe(pane(11).shownWith), QStringLiteral("%1 Null Null").arg(first));
        // The switch remembers the parameters as corrected, not the 32000 that was asked for.
        QCOMPARE(describe(ws->windowPara(wtPayeeDetails)), QStringLiteral("%1 Null Null").arg(first));

        // Three Nulls: the parameters the pane was shown with last.
        go(wtPayeeDetails, Variant(second));
        // Another pane in between, so the last visit really is a return and must bring back the
        // second payee, not the first.
        go(wtAccountManager);
        go(wtPayeeDetails);
        QCOMPARE(pane(11).shownWith.para1.toLong(), second);
    }

    void emptyTablesRefuseTheirPanesSilently_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("account details") << 9;
        QTest::newRow("investment details") << 10;
        QTest::newRow("payee details") << 11;
        QTest::newRow("classification details") << 13;
        QTest::newRow("chart or report") << 14;
    }

    void emptyTablesRefuseTheirPanesSilently()
    {
        QFETCH(int, window);
        // A new file comes with rows in this table, unlike the tables behind the other rows of
        // this test, so it is emptied to have the chart or report pane refused too.
        dbQdf->Execute(QStringLiteral("DELETE FROM ChartReportSubType"));
        go(wtAccountManager);
        MessageBoxScript messages;
        QSignalSpy print(ws.get(), &WindowSwitch::filePrintEnabledChanged);

        // A parameter is given on purpose: with an empty table there is no first record to replace
        // it with, so the switch must refuse.
        go(window, Variant(1));

        QCOMPARE(ws->lngCurrWindow(), qint32(wtAccountManager));
        QCOMPARE(pane(window).shows, 0);
        QCOMPARE(history(), QStringLiteral("3"));
        // Silent is the point here. The register is the one that explains itself with a message,
        // as the next test shows.
        QCOMPARE(messages.asked().size(), 0);
        QCOMPARE(print.count(), 0);
    }

    void registerWithoutAccountsOffersNewAccount()
    {
        go(wtAccountManager);
        int offered = 0;
        // This command only counts and adds no account, so the register still has nothing to show
        // after it has run.
        ws->setNewAccountCommand([&] { ++offered; });
        {
            // Kept in its own block, so this script is gone before the second one below is set up.
            MessageBoxScript messages;
            messages.answer(Msg::Ok);
            go(wtAccountRegister);
            QCOMPARE(offered, 1);
            QCOMPARE(messages.lastText(),
                     QStringLiteral("To use the Account Register, you must create at least one account."));
            QCOMPARE(int(messages.asked().first().icon), int(Msg::Information));
            QCOMPARE(ws->lngCurrWindow(), qint32(wtAccountManager));
        }

        // Now the command does add accounts, during the switch itself. No message follows, which
        // shows that the tables are looked at again after the command and that the message is only
        // for when there is still no account.
        ws->setNewAccountCommand([&] {
            ++offered;
            addAccount("Savings", qdfATSavings);
            addAccount("Cash", qdfATCash);
        });
        MessageBoxScript none;
        go(wtAccountRegister, Variant(123));
        QCOMPARE(offered, 2);
        QCOMPARE(none.asked().size(), 0);
        QCOMPARE(ws->lngCurrWindow(), qint32(wtAccountRegister));
        // Account 123 does not exist, so the account with the lowest number takes its place.
        QCOMPARE(pane(1).shownWith.para1.toLong(), lowest("SELECT MIN(AccountNumber) FROM Account"));
    }

    void categoryDetailsStandsOnNonReservedRecords()
    {
        const qint32 food = addCategory("Food");
        const qint32 bread = addSubCategory(food, "Bread");
        // Category type 2 marks the reserved categories; the pane must never stand on one, so the
        // expected first record is sought among the others.
        const qint32 firstCategory = lowest("SELECT MIN(CategoryNumber) FROM Category WHERE CategoryType<>2");
        const qint32 reserved = lowest("SELECT MIN(CategoryNumber) FROM Category WHERE CategoryType=2");

        go(wtCategoryDetails);
        QCOMPARE(describe(pane(12).shownWith), QStringLiteral("%1 Null Null").arg(firstCategory));
        // With both given, the category wins and the subcategory is dropped, although it exists.
        go(wtCategoryDetails, Variant(food), Variant(bread));
        QCOMPARE(describe(pane(12).shownWith), QStringLiteral("%1 Null Null").arg(food));
        // A subcategory alone keeps its place as second parameter; the category it belongs to is
        // not filled in.
        go(wtCategoryDetails, Variant::null(), Variant(bread));
        QCOMPARE(describe(pane(12).shownWith), QStringLiteral("Null %1 Null").arg(bread));
        go(wtCategoryDetails, Variant(reserved));
        QCOMPARE(describe(pane(12).shownWith), QStringLiteral("%1 Null Null").arg(firstCategory));
        // No such subcategory: the fallback is a category, so the number moves to the first
        // parameter and the second becomes Null.
        go(wtCategoryDetails, Variant::null(), Variant(bread + 100));
        QCOMPARE(describe(pane(12).shownWith), QStringLiteral("%1 Null Null").arg(firstCategory));
    }

    void classificationDetailsLooksUpFirstParameterGiven()
    {
        const qint32 home = addClassification("Home");
        const qint32 kitchen = addClassificationItem(home, "Kitchen");
        // The first parameter is Null, so the second decides; the 5 after it is dropped.
        go(wtClassificationDetails, Variant::null(), Variant(kitchen), Variant(5));
        QCOMPARE(describe(pane(13).shownWith), QStringLiteral("Null %1 Null").arg(kitchen));
        // The first parameter given decides even when its record is missing. The existing item is
        // not tried next; the pane falls back to the first classification.
        go(wtClassificationDetails, Variant(home + 50), Variant(kitchen));
        QCOMPARE(describe(pane(13).shownWith), QStringLiteral("%1 Null Null").arg(home));
    }

    void backSkipsPanesWhoseRecordsAreGone()
    {
        const qint32 checking = addAccount("Checking");
        const qint32 grocer = addPayee("Grocer");
        go(wtAccountRegister, Variant(checking));
        go(wtPayeeDetails, Variant(grocer));
        go(wtAccountDetails, Variant(checking));
        go(wtAccountManager);
        deleteAccount(checking);
        // Confirms that the account is gone; otherwise Back would rightly stop at window 9.
        QCOMPARE(lowest("SELECT COUNT(*) FROM Account"), 0);

        ws->GoBack();
        QCOMPARE(ws->lngCurrWindow(), qint32(wtPayeeDetails));
        // Before Back the history was 1, 11, 9 and 3. Window 9 is passed over for want of an
        // account, and the register's entry, which lies before the payee, is dropped as well, so
        // no later Back can land on it.
        QCOMPARE(history(), QStringLiteral("11:%1").arg(grocer));
    }

    void backToDeletedRecordShowsFirstOfItsTable()
    {
        const qint32 grocer = addPayee("Grocer");
        const qint32 baker = addPayee("Baker");
        go(wtPayeeDetails, Variant(grocer));
        go(wtPayeeDetails, Variant(baker));
        go(wtAccountManager);
        deletePayee(baker);

        // The history here is grocer, baker, window 3. Unlike an empty table, a single missing
        // record does not make Back skip the entry: the pane is shown with the first payee left.
        ws->GoBack();
        QCOMPARE(ws->lngCurrWindow(), qint32(wtPayeeDetails));
        QCOMPARE(pane(11).shownWith.para1.toLong(), grocer);
        // The entry gone back to now names the same payee as the one before it: they collapse.
        QCOMPARE(history(), QStringLiteral("11:%1").arg(grocer));
    }

    void signalsFollowTheSwitchInOrder()
    {
        const qint32 checking = addAccount("Checking");
        // Both signals carry one bool and log the same text, so only their position tells them
        // apart: the print signal comes before "show", the Back signal after "title".
        for (auto signal : {&WindowSwitch::filePrintEnabledChanged, &WindowSwitch::backEnabledChanged}) {
            connect(ws.get(), signal, this, [this](bool on) { log << QStringLiteral("bool %1").arg(on); });
        }
        connect(ws.get(), &WindowSwitch::titleStripChanged, this,
                [this](const TitleStripSetting &s) { log << QStringLiteral("title %1").arg(s.window); });
        connect(ws.get(), &WindowSwitch::findDialogsToClose, this,
                [this](bool fund, bool investment) { log << QStringLiteral("find %1 %2").arg(fund).arg(investment); });
        connect(ws.get(), &WindowSwitch::goMenuCheckChanged, this,
                [this](qint32 w) { log << QStringLiteral("go %1").arg(w); });
        connect(ws.get(), &WindowSwitch::editMenuUpdateRequested, this,
                [this](qint32 w) { log << QStringLiteral("edit %1").arg(w); });
        connect(ws.get(), &WindowSwitch::chartReportMenuChecksRequested, this, [this] { log << "reports"; });

        // The fake register does not set this global, so the test does. With fund assets the
        // signal is "find 0 1": the investment dialog is to close and the fund dialog may stay.
        lngCurrBasicAccountType = qdfBATFundAssets;
        go(wtAccountRegister, Variant(checking));
        QCOMPARE(log, QStringList({"leave 0", "bool 0", "show 1", "title 1", "bool 0", "find 0 1", "go 1", "edit 1",
                                   "reports"}));

        log.clear();
        lngCurrBasicAccountType = qdfBATInvestmentAssets;
        go(wtAccountRegister, Variant(checking), Variant(3));
        // Entry 5 of the sequence above is the find signal. With investment assets its two flags
        // change places.
        QCOMPARE(log.mid(5, 1), QStringList({"find 1 0"}));
        QCOMPARE(describe(pane(1).shownWith), QStringLiteral("%1 Null Null").arg(checking));

        log.clear();
        go(wtBudget);
        // The first three entries (leave, print signal, show) are skipped. Back is now enabled
        // because the two register visits collapsed into one entry and the budget is the second.
        // Away from the register both find dialogs are to close.
        QCOMPARE(log.mid(3), QStringList({"title 15", "bool 1", "find 1 1", "go 15", "edit 15", "reports"}));
    }

    void titleStripNamesEachPane()
    {
        const TitleStripSetting investment = TitleStripFor(wtInvestmentManager);
        QCOMPARE(investment.nameText, QStringLiteral("Investment Manager"));
        QCOMPARE(investment.iconPicture, 5);
        QCOMPARE(investment.selectOtherVisible, false);

        const TitleStripSetting payee = TitleStripFor(wtPayeeDetails);
        QCOMPARE(payee.kindLabelVisible, true);
        QCOMPARE(payee.kindCaption, QStringLiteral("Payee Details:"));
        QCOMPARE(payee.refitName, true);
        // Checks for a null QString, which Qt keeps apart from an empty one: a name set to ""
        // would fail here.
        QCOMPARE(payee.nameText.isNull(), true);
        QCOMPARE(payee.selectOtherToolTip, QStringLiteral("Select Another Payee"));

        const TitleStripSetting report = TitleStripFor(wtChartReportDetails);
        QCOMPARE(report.kindLabelVisible, false);
        QCOMPARE(report.refitName, false);
        QCOMPARE(report.nameText.isNull(), true);
        QCOMPARE(report.selectOtherStyle, 1);

        // Left to the show routines: the register's icon, the investment details' caption and tooltip.
        QCOMPARE(TitleStripFor(wtAccountRegister).iconPicture, 0);
        QCOMPARE(TitleStripFor(wtAccountItemDetails).kindCaption.isNull(), true);
        QCOMPARE(TitleStripFor(wtAccountItemDetails).selectOtherToolTip.isNull(), true);

        // After the kind label the name starts at 600 + 1500 + 30 = 2130; in place it starts at
        // 600. Both end 120 short of the 9000, at 8880, so the widths are 6750 and 8280.
        const TitleNameLabelSpan afterKind = TitleNameLabelSpanFor({600, 60, 1500, 300}, 9000, true);
        QCOMPARE(afterKind.left, 2130.0);
        QCOMPARE(afterKind.width, 6750.0);
        const TitleNameLabelSpan inPlace = TitleNameLabelSpanFor({600, 60, 1500, 300}, 9000, false);
        QCOMPARE(inPlace.left, 600.0);
        QCOMPARE(inPlace.width, 8280.0);
    }

    void focusReturnsWhereTheUserLeftIt()
    {
        // Qt gives a widget the focus only in an active window, so this test, unlike the others,
        // shows the form and waits for it.
        frm->show();
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));
        go(wtAccountManager);
        QCOMPARE(QApplication::focusWidget(), pane(3).first);
        // Neither the default nor the fallback control, so finding the focus here again after Back
        // can only come from the switch's memory.
        pane(3).third->setFocus();

        go(wtChartReport);
        QCOMPARE(QApplication::focusWidget(), pane(5).first);
        // Parking the focus on the help button while switching left the slot of pane 3 alone.
        QCOMPARE(ws->focusMemory().LastFocusControl(wtAccountManager), pane(3).third);

        ws->GoBack();
        QCOMPARE(QApplication::focusWidget(), pane(3).third);
    }
};

// The test class is declared in a .cpp file with Q_OBJECT, so the generated moc source has to be
// included after it, as below, for the slots to be found.
QTEST_MAIN(WindowSwitchTest)
#include "tst_windowswitch.moc"
