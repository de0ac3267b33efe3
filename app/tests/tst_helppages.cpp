// The help pages installed beside the program: every topic that the program asks for has its
// page, the pages' links lead to pages, and F1 opens the program's own help window on the page
// of the pane shown; the quick tour is named so in the Help menu, the window and the contents.
#include "tst_frmmain_fixture.h"

#include "shell/datafileclose.h"
#include "shell/datafileopen.h"
#include "shell/focusmemory.h"
#include "shell/gotoolshelpmenu.h"
#include "shell/windowswitch.h"

#include "ui/helptopics.h"
#include "ui/helpviewer.h"
#include "ui/helpwindow.h"
#include "ui/menuitem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>

namespace {

// Turns a topic's address into a file path, so pages can be read and compared without a browser.
QString pageFile(const QString &topic)
{
    return HelpViewer::topicUrl(topic).toLocalFile();
}

// A page that can't be opened gives an empty text, the same as an empty page; the callers treat
// both as missing.
QString readPage(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The pages a page links to, as files; web addresses are left out.
QStringList linkedPages(const QString &path)
{
    // Captures the address up to a "#" or the closing quote: "budget.htm#top" gives "budget.htm".
    // A link within the page, such as "#top", has nothing before the "#" and doesn't match.
    static const QRegularExpression href(QStringLiteral("href=\"([^\"#]+)[^\"]*\""));
    QStringList pages;
    for (const QRegularExpressionMatch &link : href.globalMatch(readPage(path))) {
        // Links are relative to the page they stand in, so they are resolved against its own
        // address.
        const QUrl target = QUrl::fromLocalFile(path).resolved(QUrl(link.captured(1)));
        if (target.isLocalFile())
            pages << target.toLocalFile();
    }
    return pages;
}

}  // namespace

// Keeps one environment for all tests, while a test that needs a window opens its own book and
// window through openWindowOnANewBook(); cleanup() destroys the window and then closes the file.
class TestHelpPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { env.setUp(); }
    void cleanupTestCase() { env.tearDown(); }
    void cleanup()
    {
        // The window goes before its data file, which is why the close gets no window.
        window.reset();
        CloseDataFile(nullptr);
    }

    void everyTopicTheProgramAsksForHasItsPage();
    void linksLeadToPagesAndContentsReachesEveryTopic();
    void f1OpensTheHelpWindowOnThePanesPage();
    void anotherBooksHelpLeadsBackToNoneOfTheLastOnes();
    void quickTourIsNamedSoWhereverItShows_data();
    void quickTourIsNamedSoWhereverItShows();

private:
    // A new book open in a main window that is shown and active.
    bool openWindowOnANewBook()
    {
        // The file comes first, then the window is loaded, and the session is set up on the loaded
        // window before it is shown. The result is false if the window doesn't become active, and
        // then the key presses would be of no use.
        env.openNewDataFile();
        window = std::make_unique<frmMain>();
        window->Form_Load();
        InitDataFileSession(*window);
        window->show();
        return QTest::qWaitForWindowActive(window.get());
    }

    // Declared before the window, so it is destroyed after it.
    FrmMainEnvironment env;
    std::unique_ptr<frmMain> window;
};

void TestHelpPages::everyTopicTheProgramAsksForHasItsPage()
{
    // The program's own setting has to point to the help folder beside the executable, since the
    // tests read the pages from there.
    QCOMPARE(strHelpFile, QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help")));
    const QStringList topics = HelpTopics::all();
    // The panes and the Help menu take their topics from the list.
    QStringList asked{HelpContentsTopic()};
    // Pane numbers without a topic give an empty text and are skipped.
    for (int pane = 0; pane <= 15; ++pane) {
        if (!FocusMemory::HelpTopic(pane).isEmpty())
            asked << FocusMemory::HelpTopic(pane);
    }
    for (const QString &topic : asked)
        QVERIFY2(topics.contains(topic), qPrintable(topic));
    // The contents topic and 14 panes. The fixed number catches a pane that loses its topic, which
    // the loop above would pass over in silence.
    QCOMPARE(asked.size(), 15);

    for (const QString &topic : topics) {
        const QString html = readPage(pageFile(topic));
        QVERIFY2(!html.isEmpty(), qPrintable(pageFile(topic)));
        QVERIFY2(html.contains(QStringLiteral("<title>Coinwell Help: ")), qPrintable(topic));
        QVERIFY2(html.contains(QStringLiteral("<h1>")), qPrintable(topic));
        // This would be an ampersand escaped twice, which a reader sees as "&amp;".
        QVERIFY2(!html.contains(QStringLiteral("&amp;amp;")), qPrintable(topic));
    }
}

void TestHelpPages::linksLeadToPagesAndContentsReachesEveryTopic()
{
    const QDir folder(strHelpFile);
    const QStringList pages = folder.entryList({QStringLiteral("*.htm")}, QDir::Files);
    // There may be more pages than topics, but not fewer.
    QVERIFY(pages.size() >= HelpTopics::all().size());
    for (const QString &name : pages) {
        for (const QString &target : linkedPages(folder.filePath(name)))
            QVERIFY2(QFileInfo(target).isFile(), qPrintable(name + QStringLiteral(" links to ") + target));
    }
    // Every topic can be found from the contents page by following links.
    QSet<QString> reached{pageFile(QString::fromLatin1(HelpTopics::Contents))};
    // Pages found but not yet read. A page is entered in reached when it is queued, not when it is
    // read, so pages that link to each other are read once and the loop ends.
    QStringList toRead(reached.begin(), reached.end());
    while (!toRead.isEmpty()) {
        for (const QString &target : linkedPages(toRead.takeFirst())) {
            if (!reached.contains(target)) {
                reached.insert(target);
                toRead << target;
            }
        }
    }
    for (const QString &topic : HelpTopics::all())
        QVERIFY2(reached.contains(pageFile(topic)), qPrintable(topic));
}

void TestHelpPages::f1OpensTheHelpWindowOnThePanesPage()
{
    QVERIFY(openWindowOnANewBook());

    QTest::keyClick(window.get(), Qt::Key_F1);
    HelpWindow *help = HelpWindow::current();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    // Whichever pane the new book opens on; its topic is needed again for the Back step at the
    // end.
    const int pane = window->windowSwitch().lngCurrWindow();
    QCOMPARE(help->page(), HelpViewer::topicUrl(FocusMemory::HelpTopic(pane)));
    // An address alone doesn't prove that the page was loaded, so some text must be there.
    QVERIFY(help->browser()->toPlainText().size() > 100);

    window->windowSwitch().GotoWindow(wtBudget, Variant::null(), Variant::null(), Variant::null(), false);
    // The help window may have become the active one, so the main window is brought back before
    // the next key.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F1);
    // The second F1 reuses the window, which is what gives Back a page to return to.
    QCOMPARE(HelpWindow::current(), help);
    QCOMPARE(help->page(), HelpViewer::topicUrl(QString::fromLatin1(HelpTopics::Budget)));
    QVERIFY(help->windowTitle().startsWith(QStringLiteral("Coinwell Help: Budget")));
    help->backAction()->trigger();
    QCOMPARE(help->page(), HelpViewer::topicUrl(FocusMemory::HelpTopic(pane)));
}

// A book opened after help was read in another: its first page has no Back (nor Forward) to the
// pages of the book before, whether the window was closed in between or stayed open.
void TestHelpPages::anotherBooksHelpLeadsBackToNoneOfTheLastOnes()
{
    QVERIFY(openWindowOnANewBook());
    const auto goTo = [this](qint32 pane) {
        window->windowSwitch().GotoWindow(pane, Variant::null(), Variant::null(), Variant::null(), false);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    };
    // The second round goes on with the same main window and help window, with pages from the
    // first round already read.
    for (const bool closedBetween : {true, false}) {
        goTo(wtAccountManager);
        QTest::keyClick(window.get(), Qt::Key_F1);
        goTo(wtBudget);
        QTest::keyClick(window.get(), Qt::Key_F1);
        HelpWindow *help = HelpWindow::current();
        QVERIFY(help);
        // Two different pages were shown, so there is a history to lose; without it the checks
        // below would prove nothing.
        QVERIFY(help->backAction()->isEnabled());
        if (closedBetween) {
            help->closeAction()->trigger();
            QTRY_VERIFY(!help->isVisible());
        }

        // Starts a new session on the same window, as opening a book does, without making another
        // file.
        InitDataFileSession(*window);
        goTo(wtFinanceOfTheDay);
        QTest::keyClick(window.get(), Qt::Key_F1);
        // Closing keeps the window object, so its history would last into the next book if it were
        // not cleared.
        QCOMPARE(HelpWindow::current(), help);
        QCOMPARE(help->page(), HelpViewer::topicUrl(FocusMemory::HelpTopic(wtFinanceOfTheDay)));
        QVERIFY2(!help->backAction()->isEnabled(), closedBetween ? "closed between" : "open between");
        QVERIFY(!help->forwardAction()->isEnabled());
    }
}

void TestHelpPages::quickTourIsNamedSoWhereverItShows_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("text");
    // The menu texts keep the "&" that marks the access key; the texts in the help window have
    // none.
    QTest::newRow("Help menu, the command's caption") << "menu item" << "Q&uick Tour";
    QTest::newRow("Help menu, the entry shown") << "menu entry" << "Q&uick Tour";
    QTest::newRow("help window, its title") << "window title" << "Coinwell Help: Quick Tour";
    QTest::newRow("help window, the page's heading") << "page heading" << "Quick Tour";
    QTest::newRow("contents, the link to the tour") << "contents link" << "Quick Tour of Coinwell";
}

void TestHelpPages::quickTourIsNamedSoWhereverItShows()
{
    QFETCH(QString, where);
    QVERIFY(openWindowOnANewBook());

    MenuItem *item = window->menuItem(QStringLiteral("mnuHelpQuickInduction"));
    // Stays empty if the text isn't found, and then the comparison at the end fails.
    QString shown;
    if (where == QLatin1String("menu item")) {
        shown = item->Caption();
    } else if (where == QLatin1String("menu entry")) {
        // Looks at the menu as built, not at the MenuItem, so a hidden entry or one with an old
        // text is noticed.
        auto *help = window->findChild<QMenu *>(QStringLiteral("mnuHelp"));
        QVERIFY(help);
        for (QAction *action : help->actions()) {
            if (action->isVisible() && action->text().contains(QStringLiteral("Tour")))
                shown = action->text();
        }
    } else {
        item->trigger();
        HelpWindow *help = HelpWindow::current();
        QVERIFY(help);
        QCOMPARE(help->page(), HelpViewer::topicUrl(QString::fromLatin1(HelpTopics::QuickTour)));
        if (where == QLatin1String("window title")) {
            shown = help->windowTitle();
        } else if (where == QLatin1String("page heading")) {
            // The heading is the first line of the page's plain text.
            shown = help->browser()->toPlainText().section(QLatin1Char('\n'), 0, 0);
        } else {
            // The tour page is open now, so the contents are reached from there as a reader would.
            // If several lines match, the last one counts.
            help->contentsAction()->trigger();
            const QStringList lines = help->browser()->toPlainText().split(QLatin1Char('\n'));
            for (const QString &line : lines) {
                if (line.contains(QStringLiteral("Tour")) || line.contains(QStringLiteral("Vevivivu")))
                    shown = line.trimmed();
            }
        }
    }
    // Compares with the "text" column of the current data row.
    QTEST(shown, "text");
}

QTEST_MAIN(TestHelpPages)
#include "tst_helppages.moc"
