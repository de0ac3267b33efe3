// The Go, Tools and Help menus: each command reaches its pane, its dialog, the help viewer, the
// browser or the calculator, or says why it cannot.
#include "tst_frmmain_fixture.h"

#include "shell/currentaccount.h"
#include "shell/datafileopen.h"
#include "shell/gotoolshelpmenu.h"
#include "shell/versioncheck.h"

#include "qdfenums.h"
#include "ui/helpviewer.h"
#include "ui/menuitem.h"
#include "ui/modaldialogs.h"
#include "ui/programlauncher.h"
#include "ui/scopedseam.h"
#include "ui/urlopener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <vector>

namespace {

// A pane that counts its showings and keeps the parameters.
class RecordingPane : public Pane {
public:
    explicit RecordingPane(QWidget *box) : m_box(box) {}
    QWidget *box() const override { return m_box; }
    // Only the parameters of the latest showing are kept, while the count covers all of them since
    // the pane was made.
    void show(const WindowParameters &para) override
    {
        ++shows;
        shownWith = para;
    }

    int shows = 0;
    WindowParameters shownWith;

private:
    // Borrowed from the main window, which owns the box; never deleted here.
    QWidget *m_box;
};

// Needs the data file open and the global recordsets set, as it adds the record through
// grecAccount. The number of the new account comes back through the Variant passed by address.
qint32 addAccount(qint32 accountType, const QString &name)
{
    Variant number;
    Qdf().ModifyAccountTableRecord(qdfMTRTNew, gdbQdf.get(), grecAccount.get(), &number, accountType, Variant(name));
    return number.toLong();
}

const QString kNoHelp = QStringLiteral("This edition of the program has no help file. Please contact us.");

}  // namespace

class tst_GoToolsHelpMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void goItemShowsItsPaneOnce_data();
    void goItemShowsItsPaneOnce();
    void goRegisterTakesCurrentAccountElseLeavesChoiceToSwitch();
    void goBackReturnsToPreviousPane();
    void toolsBudgetShowsBudgetOnce();
    void calculatorStartsFirstProgramFoundOnPath();
    void calculatorOnThePathIsStartedOrWhyNotIsSaid_data();
    void calculatorOnThePathIsStartedOrWhyNotIsSaid();
    void optionsRefreshReminderOnlyOnHomeWhenDaysChanged_data();
    void optionsRefreshReminderOnlyOnHomeWhenDaysChanged();
    void helpPagesOpenOrSayWhatIsMissing_data();
    void helpPagesOpenOrSayWhatIsMissing();
    void helpForCurrentWindowOpensPaneTopic();
    void webPagesLieUnderMakerSiteSetting();
    void aboutAndVersionCheckAreReachedFromHelp();

private:
    frmMain &window() { return *m_window; }
    // For items known by name alone. Those of the Go menu share one name and are fetched with
    // menuItem() and the pane's number.
    void trigger(const QString &id) { m_window->menuItem(id)->trigger(); }
    qint32 currentWindow() { return m_window->windowSwitch().lngCurrWindow(); }

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> m_window;
    // Owns the panes. m_pane below finds the same objects by window number, and its entries 7 and
    // 8 stay null.
    std::vector<std::unique_ptr<RecordingPane>> m_panes;
    std::array<RecordingPane *, WindowCount> m_pane{};
    qint32 m_firstAccount = 0;
    qint32 m_secondAccount = 0;
};

// Runs once, and the order counts: the environment first, then the data file, then the recordsets
// that addAccount() uses. All the tests share this file and its two accounts.
void tst_GoToolsHelpMenu::initTestCase()
{
    m_env.setUp();
    // The version check later asks a port on this machine. A proxy set on the system could answer
    // in its place.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    m_env.openNewDataFile();
    SetGlobalRecordsets(true);
    // Added first, and so the account expected in the register when none is current.
    m_firstAccount = addAccount(qdfATChecking, QStringLiteral("Everyday"));
    m_secondAccount = addAccount(qdfATSavings, QStringLiteral("Rainy Day"));
    // Every test destroys its own window but the data file must last for all of them, so the
    // window's closing action is made to do nothing.
    frmMain::setCloseDataFile([] {});
}

void tst_GoToolsHelpMenu::cleanupTestCase()
{
    frmMain::setCloseDataFile({});
    FrmMainEnvironment::closeDataFile();
    m_env.tearDown();
}

void tst_GoToolsHelpMenu::init()
{
    // Removes what an earlier test stored, such as the list of calculators or the web site. The
    // write on the next line has to follow it or it would be lost with the file.
    QFile::remove(m_env.settingsPath());
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));
    SetCurrentAccount(0, false);
    m_window = std::make_unique<frmMain>();
    m_window->Form_Load();
    for (int n = 0; n < WindowCount; ++n) {
        // These two windows get no recording pane, so a test must not use m_pane[7] or m_pane[8].
        if (n == 7 || n == 8)
            continue;
        m_panes.push_back(std::make_unique<RecordingPane>(m_window->picWindow(n)));
        m_pane[n] = m_panes.back().get();
        // The window gets a plain pointer and m_panes keeps the ownership, so cleanup() has to
        // destroy the window first.
        m_window->setPane(n, m_pane[n]);
    }
    // Every test starts from this pane. goBackReturnsToPreviousPane() also depends on there being
    // nothing to go back to from here.
    m_window->windowSwitch().GotoWindow(wtFinanceOfTheDay, Variant::null(), Variant::null(), Variant::null(), false);
    QCOMPARE(currentWindow(), qint32(wtFinanceOfTheDay));
}

void tst_GoToolsHelpMenu::cleanup()
{
    // The window goes before the panes because it still points to them. m_pane is emptied last so
    // that no pointer to a destroyed pane is left over.
    m_window.reset();
    m_panes.clear();
    m_pane = {};
    SetCurrentAccount(0, false);
}

// The home pane is left out because each test starts on it, so its item would show nothing new.
// Budget is reached from the Tools menu and has a test of its own.
void tst_GoToolsHelpMenu::goItemShowsItsPaneOnce_data()
{
    QTest::addColumn<int>("pane");
    QTest::newRow("Account Register") << int(wtAccountRegister);
    QTest::newRow("Payment Calendar") << int(wtPaymentCalendar);
    QTest::newRow("Account Manager") << int(wtAccountManager);
    QTest::newRow("Investment Manager") << int(wtInvestmentManager);
    QTest::newRow("Reports & Charts") << int(wtChartReport);
    QTest::newRow("Payees & Categories") << int(wtPayeesAndCategories);
}

void tst_GoToolsHelpMenu::goItemShowsItsPaneOnce()
{
    QFETCH(int, pane);
    // The window number is also the index of the menu item, so one value finds the item, the pane
    // and the expected current window.
    MenuItem *item = window().menuItem(QStringLiteral("mnuGotoWindow"), pane);
    item->trigger();
    QCOMPARE(currentWindow(), qint32(pane));
    QCOMPARE(m_pane[pane]->shows, 1);
    QVERIFY(item->Checked());
    QVERIFY(window().menuItem(QStringLiteral("mnuGotoBack"))->Enabled());

    // The pane already shown is not shown again.
    item->trigger();
    QCOMPARE(m_pane[pane]->shows, 1);

    window().menuItem(QStringLiteral("mnuGotoWindow"), wtFinanceOfTheDay)->trigger();
    QCOMPARE(currentWindow(), qint32(wtFinanceOfTheDay));
}

void tst_GoToolsHelpMenu::goRegisterTakesCurrentAccountElseLeavesChoiceToSwitch()
{
    // No current account: the switch is asked with no account and picks the first.
    window().menuItem(QStringLiteral("mnuGotoWindow"), wtAccountRegister)->trigger();
    QCOMPARE(m_pane[wtAccountRegister]->shownWith.para1.toLong(), m_firstAccount);

    // Leaves the register first: choosing the pane already shown does nothing, so without this the
    // second choice would not pass the new account on.
    trigger(QStringLiteral("mnuGotoBack"));
    SetCurrentAccount(m_secondAccount, true);
    QCOMPARE(lngCurrAccountNumber, m_secondAccount);
    window().menuItem(QStringLiteral("mnuGotoWindow"), wtAccountRegister)->trigger();
    // One showing for each choice from the menu; going back led to the home pane and added none.
    QCOMPARE(m_pane[wtAccountRegister]->shows, 2);
    QCOMPARE(m_pane[wtAccountRegister]->shownWith.para1.toLong(), m_secondAccount);
}

void tst_GoToolsHelpMenu::goBackReturnsToPreviousPane()
{
    window().menuItem(QStringLiteral("mnuGotoWindow"), wtAccountManager)->trigger();
    window().menuItem(QStringLiteral("mnuGotoWindow"), wtPaymentCalendar)->trigger();
    trigger(QStringLiteral("mnuGotoBack"));
    QCOMPARE(currentWindow(), qint32(wtAccountManager));
    // Going back must not itself be remembered as a move. If it were, this second step would
    // return to the Payment Calendar instead of the home pane.
    trigger(QStringLiteral("mnuGotoBack"));
    QCOMPARE(currentWindow(), qint32(wtFinanceOfTheDay));
    QVERIFY(!window().menuItem(QStringLiteral("mnuGotoBack"))->Enabled());
}

void tst_GoToolsHelpMenu::toolsBudgetShowsBudgetOnce()
{
    trigger(QStringLiteral("mnuToolsBudget"));
    QCOMPARE(currentWindow(), qint32(wtBudget));
    QCOMPARE(m_pane[wtBudget]->shows, 1);
    // The same command again, with Budget already on top, must leave the count at 1.
    trigger(QStringLiteral("mnuToolsBudget"));
    QCOMPARE(m_pane[wtBudget]->shows, 1);
}

void tst_GoToolsHelpMenu::calculatorStartsFirstProgramFoundOnPath()
{
    QTemporaryDir bin;
    const QString calculator = bin.filePath(QStringLiteral("my-calc"));
    QFile file(calculator);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // The file has to be executable, or the search would not take it for a program.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Three entries parted by semicolons. The first does not exist, the second is a full path with
    // a space before it that has to be dropped, and the third, sh, could be found too but must not
    // be reached.
    QdSettings::General::Calculators.write(QStringLiteral("no-such-calculator-here; ") + calculator + QStringLiteral(";sh"));

    QStringList started;
    // Stands in for the real start and notes the program. Returning true reports success, so no
    // message may follow.
    ScopedSeam<ProgramLauncher> launcher([&](const QString &program, const QStringList &) {
        started << program;
        return true;
    });
    MessageBoxScript boxes;
    trigger(QStringLiteral("mnuToolsCalculator"));
    QCOMPARE(started, QStringList{calculator});
    QCOMPARE(boxes.asked().size(), 0);
}

void tst_GoToolsHelpMenu::calculatorOnThePathIsStartedOrWhyNotIsSaid_data()
{
    QTest::addColumn<QStringList>("scripts");  // name=first line of the script, in the folder on PATH
    QTest::addColumn<QString>("ran");          // the script whose mark must appear, "" for none
    QTest::addColumn<QString>("message");      // the start of the warning, "" for none
    QTest::addColumn<QString>("reason");       // what the warning must also say
    // The scripts are listed with xcalc first, yet kcalc must run, because the program's own list
    // decides and has kcalc earlier.
    QTest::newRow("first of the list found")
        << QStringList{QStringLiteral("xcalc=#!/bin/sh"), QStringLiteral("kcalc=#!/bin/sh")}
        << QStringLiteral("kcalc") << QString() << QString();
    QTest::newRow("none found") << QStringList{} << QString()
                                << QStringLiteral("Cannot run the calculator: no calculator program was found on "
                                                  "the search path.\r\n\r\nPlease install one, for example "
                                                  "gnome-calculator. The programs looked for are: gnome-calculator, "
                                                  "kcalc, galculator, mate-calc, qalculate-gtk, xcalc.")
                                << QString();
    // The script is there and executable, so the search finds it, but its interpreter does not
    // exist and the start itself fails. The %1 stands for the temporary folder, whose path is
    // known only when the test runs.
    QTest::newRow("found but fails to start")
        << QStringList{QStringLiteral("mate-calc=#!/no/such/interpreter")} << QString()
        << QStringLiteral("Cannot run the calculator \"%1/mate-calc\". The possible reasons are:\r\n\r\n")
        << QStringLiteral("No such file or directory");
}

void tst_GoToolsHelpMenu::calculatorOnThePathIsStartedOrWhyNotIsSaid()
{
    QFETCH(QStringList, scripts);
    QFETCH(QString, ran);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    QTemporaryDir bin;
    for (const QString &script : scripts) {
        // Splits at the first "=": "kcalc=#!/bin/sh" gives the name "kcalc" here and the line
        // "#!/bin/sh" below.
        const QString name = script.section(QLatin1Char('='), 0, 0);
        QFile file(bin.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A calculator that leaves a mark of its run beside itself.
        file.write(script.section(QLatin1Char('='), 1).toUtf8() + "\necho started > \"$0.ran\"\n");
        // Closed before the menu is used, so that the text is written out and the system does not
        // refuse to run a file still open for writing.
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QByteArray path = qgetenv("PATH");
    // Only the temporary folder is searched, so a calculator installed on the machine cannot
    // change the result. The script still works because echo is built into the shell, which is
    // named by its full path.
    qputenv("PATH", QFile::encodeName(bin.path()));
    MessageBoxScript boxes;
    trigger(QStringLiteral("mnuToolsCalculator"));
    // Restored before the checks, since a failing one returns at once and would leave later tests
    // with the short path.
    qputenv("PATH", path);

    if (ran.isEmpty()) {
        QCOMPARE(boxes.asked().size(), 1);
        const MessageRequest &said = boxes.asked().first();
        // arg() is called only when there is a %1 to fill, as it warns about a text without one.
        // Only the start is compared, because the reasons come after it.
        QVERIFY2(said.text.startsWith(message.contains(QLatin1String("%1")) ? message.arg(bin.path()) : message),
                 qPrintable(said.text));
        // A row without a reason passes here, since every text contains the empty string.
        QVERIFY2(said.text.contains(reason), qPrintable(said.text));
        QCOMPARE(said.icon, Msg::Exclamation);
        QCOMPARE(said.title, QStringLiteral("Coinwell"));
    } else {
        QCOMPARE(boxes.asked().size(), 0);
        // The calculator runs as a process of its own and leaves its mark some time after the menu
        // command returns, so the check is repeated until the file appears.
        QTRY_VERIFY(QFileInfo::exists(bin.filePath(ran + QStringLiteral(".ran"))));
    }
    for (const QString &script : scripts) {
        const QString name = script.section(QLatin1Char('='), 0, 0);
        // A script that should not have run must have left no mark. When ran is empty this covers
        // every script of the row.
        if (name != ran)
            QVERIFY(!QFileInfo::exists(bin.filePath(name + QStringLiteral(".ran"))));
    }
}

// The reminder is refreshed only when both hold: the days changed and the home pane is on top. The
// last two rows each take one of these away.
void tst_GoToolsHelpMenu::optionsRefreshReminderOnlyOnHomeWhenDaysChanged_data()
{
    QTest::addColumn<bool>("daysChanged");
    QTest::addColumn<int>("pane");
    QTest::addColumn<int>("refreshes");
    QTest::newRow("days changed, home shown") << true << int(wtFinanceOfTheDay) << 1;
    QTest::newRow("days changed, other pane") << true << int(wtAccountManager) << 0;
    QTest::newRow("days unchanged, home shown") << false << int(wtFinanceOfTheDay) << 0;
}

void tst_GoToolsHelpMenu::optionsRefreshReminderOnlyOnHomeWhenDaysChanged()
{
    QFETCH(bool, daysChanged);
    QFETCH(int, pane);
    // In the rows for the home pane this chooses the pane already shown and so changes nothing.
    window().menuItem(QStringLiteral("mnuGotoWindow"), pane)->trigger();
    int opened = 0;
    QWidget *owner = nullptr;
    // Takes the place of the real dialog and answers with the flag under the same name that the
    // real one uses.
    ScopedDialog options(QStringLiteral("frmOptions"), [&](const QVariantMap &, QWidget *o) {
        ++opened;
        owner = o;
        return QVariantMap{{QStringLiteral("RemindAdvanceDaysSettingChanged"), daysChanged}};
    });
    int refreshes = 0;
    const BillsDueReminderUpdater previous = SetBillsDueReminderUpdater([&] { ++refreshes; });
    trigger(QStringLiteral("mnuToolsOptions"));
    // Put back before the checks, which may return early; the updater refers to the local counter
    // and must not outlive this method.
    SetBillsDueReminderUpdater(previous);

    QCOMPARE(opened, 1);
    QCOMPARE(owner, static_cast<QWidget *>(m_window.get()));
    QTEST(refreshes, "refreshes");
    QCOMPARE(currentWindow(), qint32(pane));
}

void tst_GoToolsHelpMenu::helpPagesOpenOrSayWhatIsMissing_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("folderState");   // none (the edition has no help), missing, empty, full
    QTest::addColumn<QStringList>("topicsShown");
    QTest::addColumn<QStringList>("pagesBrowsed");
    QTest::addColumn<QString>("message");   // the start of the one message, or "" for none

    // Only the beginnings of the messages are given, because the path that follows lies in a
    // temporary folder and differs on each run.
    const QString noFolder = QStringLiteral("The help for Coinwell cannot be found: the folder");
    const QString noPage = QStringLiteral("The help page \"");
    QTest::newRow("contents") << "mnuHelpFinder" << "full" << QStringList{"index.htm"} << QStringList() << "";
    QTest::newRow("contents, no help") << "mnuHelpFinder" << "none" << QStringList() << QStringList() << kNoHelp;
    QTest::newRow("contents, no folder") << "mnuHelpFinder" << "missing" << QStringList() << QStringList() << noFolder;
    QTest::newRow("contents, no page") << "mnuHelpFinder" << "empty" << QStringList() << QStringList()
                                       << noPage + "index.htm\"";
    QTest::newRow("vevivivu") << "mnuHelpQuickInduction" << "full" << QStringList{"Vevivivu.htm"} << QStringList()
                              << "";
    // With no help in the edition this item stays silent, while mnuHelpFinder shows kNoHelp for
    // the same state.
    QTest::newRow("vevivivu, no help") << "mnuHelpQuickInduction" << "none" << QStringList() << QStringList() << "";
    QTest::newRow("vevivivu, no page") << "mnuHelpQuickInduction" << "empty" << QStringList() << QStringList()
                                       << noPage + "Vevivivu.htm\"";
    QTest::newRow("faq") << "mnuHelpFAQ" << "full" << QStringList{"faq.htm"} << QStringList() << "";
    QTest::newRow("faq, no folder") << "mnuHelpFAQ" << "missing" << QStringList() << QStringList() << noFolder;
}

void tst_GoToolsHelpMenu::helpPagesOpenOrSayWhatIsMissing()
{
    QFETCH(QString, item);
    QFETCH(QString, folderState);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("help"));
    // For "missing" the folder is not made although strHelpFile will still name it. For "empty" it
    // is made but gets no pages.
    if (folderState != QLatin1String("missing"))
        QVERIFY(QDir().mkpath(folder));
    if (folderState == QLatin1String("full")) {
        for (const char *page : {"index.htm", "Vevivivu.htm", "faq.htm"}) {
            QFile file(QDir(folder).filePath(QString::fromLatin1(page)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<html></html>");
        }
    }
    const QString savedHelp = strHelpFile;
    // An empty path is how the program knows an edition without help, which differs from a path
    // whose folder is not there.
    strHelpFile = folderState == QLatin1String("none") ? QString() : folder;

    QStringList topics;
    // Returning true says that the viewer showed the page, so the browser must not be used as
    // well; pagesBrowsed is empty in every row.
    ScopedSeam<HelpViewer> viewer([&](const QString &topic) {
        topics << topic;
        return true;
    });
    QStringList browsed;
    ScopedSeam<UrlOpener> browser([&](const QUrl &url) {
        // Only the file name is kept, as the folder in front of it changes from run to run.
        browsed << QFileInfo(url.toLocalFile()).fileName();
        return true;
    });
    MessageBoxScript boxes;
    trigger(item);
    // The global is restored before the checks so that an early return cannot hand this folder to
    // later tests.
    strHelpFile = savedHelp;

    QTEST(topics, "topicsShown");
    QTEST(browsed, "pagesBrowsed");
    QFETCH(QString, message);
    // An empty message in the row means that no box may appear; otherwise there must be exactly
    // one.
    QCOMPARE(boxes.asked().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QVERIFY2(boxes.lastText().startsWith(message), qPrintable(boxes.lastText()));
        QCOMPARE(boxes.asked().first().title, QStringLiteral("Coinwell"));
    }
}

void tst_GoToolsHelpMenu::helpForCurrentWindowOpensPaneTopic()
{
    QStringList topics;
    ScopedSeam<HelpViewer> viewer([&](const QString &topic) {
        topics << topic;
        return true;
    });
    // Budget is brought to the top first, since the topic asked for depends on the current pane.
    trigger(QStringLiteral("mnuToolsBudget"));
    trigger(QStringLiteral("mnuHelpForCurrentWindow"));
    QCOMPARE(topics, QStringList{QStringLiteral("Budget.htm")});
}

void tst_GoToolsHelpMenu::webPagesLieUnderMakerSiteSetting()
{
    QList<QUrl> opened;
    ScopedSeam<UrlOpener> browser([&](const QUrl &url) {
        opened << url;
        return true;
    });
    const QStringList items{QStringLiteral("mnuHelpCWLHomePage"), QStringLiteral("mnuHelpTVNHomepage"),
                            QStringLiteral("mnuHelpFAQsOnWebsite")};
    // The first round runs with no site stored, because init() removed the settings file, and so
    // shows the default addresses.
    for (const QString &item : items)
        trigger(item);
    // The site as a mirror would set it, without the final "/".
    QdSettings::General::WebSite.write(QStringLiteral("https://mirror.example.org/tvn"));
    // The same window is used again, so the setting has to be read on each command and not once at
    // the start.
    for (const QString &item : items)
        trigger(item);

    // Three addresses for each round, in the order of items. The missing "/" has to be added: a
    // site ending in "/tvn" gives "/tvn/cwl/" for the first item and "/tvn/" for the second.
    QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("https://www.tessivane.com/cwl/")),
                                  QUrl(QStringLiteral("https://www.tessivane.com/")),
                                  QUrl(QStringLiteral("https://www.tessivane.com/cwl/faq.htm")),
                                  QUrl(QStringLiteral("https://mirror.example.org/tvn/cwl/")),
                                  QUrl(QStringLiteral("https://mirror.example.org/tvn/")),
                                  QUrl(QStringLiteral("https://mirror.example.org/tvn/cwl/faq.htm"))}));
}

void tst_GoToolsHelpMenu::aboutAndVersionCheckAreReachedFromHelp()
{
    QList<QWidget *> aboutOwners;
    ScopedDialog about(QStringLiteral("frmAbout"), [&](const QVariantMap &, QWidget *owner) {
        aboutOwners << owner;
        return QVariantMap();
    });
    trigger(QStringLiteral("mnuHelpAbout"));
    // One entry, the main window: the dialog was opened once and with the right owner.
    QCOMPARE(aboutOwners, QList<QWidget *>{m_window.get()});

    // Nothing listens at the site: the check ends in its no-answer message.
    QTcpServer probe;
    // Listening without naming a port gets a free one from the system. Once the probe is closed
    // nothing answers there, so the check fails without reaching any outside network.
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    QdSettings::General::WebSite.write(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    MessageBoxScript boxes;
    trigger(QStringLiteral("mnuHelpCheckLatestVersion"));
    // Looked at straight after the command, so the check has to be over, with its message shown,
    // by the time trigger() returns.
    QCOMPARE(boxes.asked().size(), 1);
    QVERIFY2(boxes.lastText().startsWith(QStringLiteral("Cannot get the latest version information of Coinwell")),
             qPrintable(boxes.lastText()));
}

QTEST_MAIN(tst_GoToolsHelpMenu)
#include "tst_gotoolshelpmenu.moc"
