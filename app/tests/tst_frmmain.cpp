// Tests of the main window's load and frame: the window and its menus, the placement and view
// settings read at load, and the resize that places the title strip and the pane boxes in twips.
#include "geometrychecks.h"
#include "testpictures.h"
#include "tst_frmmain_fixture.h"

#include "shell/datafileopen.h"
#include "shell/panelayout.h"
#include "shell/qdsettings.h"
#include "shell/titlestrip.h"
#include "shell/toolbar.h"
#include "details/detailspane.h"
#include "investments/accountitemdetails.h"
#include "investments/investmentmanager.h"
#include "payees/pacpane.h"
#include "reports/chartreportlistpane.h"
#include "views/paymentcalendarpane.h"

#include "db/database.h"
#include "db/recordset.h"

#include "plcommandbutton.h"
#include "ui/chartcontrol.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/twipsgeometry.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QWindow>

namespace {

// Rectangles are compared as text in these tests, so a failed QCOMPARE prints the four numbers of
// both sides.
QString describe(const TwipsRect &r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.width).arg(r.height);
}

// Gives the rectangle in twips that TwipsGeometry holds for the widget, not the pixel geometry Qt
// reports. At 15 twips to the pixel, a strip 25 pixels high reads as 375.
TwipsRect rectOf(QWidget *widget)
{
    return TwipsGeometry::of(widget)->rect();
}

// The rows a grid shows whole in its height.
int wholeRows(const Grid *grid)
{
    // The frame is taken off at top and bottom, and the integer division drops a row that is
    // partly visible. With a height of 200, a frame of 1 and rows of 20, this is 198 / 20 = 9.
    return (grid->height() - 2 * grid->frameWidth()) / grid->verticalHeader()->defaultSectionSize();
}

// A pane whose layout block records the sizes it was laid out with.
class LayoutRecordingPane : public Pane {
public:
    // Fills both callbacks of the block. The minimum of 9000 by 3000 twips is 600 by 200 pixels,
    // below the client sizes used with this pane, so it doesn't decide their layout.
    explicit LayoutRecordingPane(QWidget *box) : m_box(box)
    {
        m_block.minimumSize = [] { return QSizeF(9000, 3000); };
        // The callback captures this object, so the pane must be taken out of the window before it
        // is destroyed.
        m_block.place = [this](const PaneLayoutSize &size) { placed << QSizeF(size.W, size.H); };
    }
    QWidget *box() const override { return m_box; }
    void show(const WindowParameters &) override {}
    const PaneLayoutBlock *layoutBlock() const override { return &m_block; }

    // Sizes in twips, in the order the layouts happened. A test clears the list to count from a
    // known point.
    QList<QSizeF> placed;

private:
    QWidget *m_box;
    PaneLayoutBlock m_block;
};

}  // namespace

// Qt Test runs the private slots in the order they are declared and pairs a slot with the one of
// the same name ending in _data, running it once for each row. Most tests write settings first,
// then load a window, then compare its members, globals and stored texts with the row.
class tst_FrmMain : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test; cleanupTestCase runs once, after the last.
    void initTestCase() { m_env.setUp(); }
    void cleanupTestCase() { m_env.tearDown(); }
    // Runs before each row of a data-driven test as well as before each plain test. Tests such as
    // the first-run one count on starting with no stored settings.
    void init() { m_env.reset(); }

    void showsWithMenusAndHomePane();
    void firstPaintAfterFileOpenedShowsTitleStripOfPaneShown();
    void firstRunOpensMaximisedOverTheScreen();
    void loadAppliesStoredPlacement_data();
    void loadAppliesStoredPlacement();
    void shownFrameTakesStoredPlacement_data();
    void shownFrameTakesStoredPlacement();
    void loadReadsChartOfTheDay_data();
    void loadReadsChartOfTheDay();
    void loadReadsViewSettingsIntoGlobals();
    void resizePlacesTitleStripAndPanesInTwips_data();
    void resizePlacesTitleStripAndPanesInTwips();
    void resizeLaysOutHiddenPanesToo();
    void resizeKeepsWindowOnScreen();
    void neverSmallerThanAPaneMinimum();
    void panesReadableOnACommonScreenAndAtTheLeast_data();
    void panesReadableOnACommonScreenAndAtTheLeast();
    void listsFillTheirPanes_data();
    void listsFillTheirPanes();
    void maximisedWindowKeepsLastNormalPlacement();
    void mainWindowShowsWhole();

private:
    // Form_Load is a separate call after construction and reads the stored settings, so a test
    // must write its settings before calling this. The window comes back loaded but not shown, and
    // the caller owns it.
    std::unique_ptr<frmMain> loadedWindow()
    {
        auto window = std::make_unique<frmMain>();
        window->Form_Load();
        return window;
    }

    // Shows the window in its normal state at a client size of width by height pixels.
    static void showNormalWithClientSize(frmMain &window, int width, int height)
    {
        // The helper returns void because QVERIFY and QCOMPARE leave the function with a plain
        // return. A failed check here ends the helper and marks the test as failed, but control
        // goes back to the caller.
        window.setWindowState(Qt::WindowNoState);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // What the window needs around its client area, such as the menu bar. It is measured after
        // the window is exposed, when the layout has given both their sizes. If the menu bar takes
        // 22 pixels, a client size of 800 by 600 asks for a window of 800 by 622.
        const QSize chrome = window.size() - window.clientArea()->size();
        window.resize(QSize(width, height) + chrome);
        QCoreApplication::processEvents();
        // Confirms that neither the window's minimum nor the screen limit changed the size asked
        // for. The twips expected by the callers are worked out from it.
        QCOMPARE(window.clientArea()->size(), QSize(width, height));
    }

    // Shared by the tests of the class, so what one test changes lasts until the next reset.
    FrmMainEnvironment m_env;
};

void tst_FrmMain::showsWithMenusAndHomePane()
{
    auto window = loadedWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The home pane is entered while events run after the window is shown, so this waits for its
    // history entry instead of checking at once.
    QTRY_COMPARE(window->windowSwitch().backHistory().Count(), 1);

    QCOMPARE(window->windowTitle(), QStringLiteral("Coinwell"));
    QStringList menus;
    for (QAction *action : window->menuBar()->actions())
        menus << action->text();
    QCOMPARE(menus, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Go"),
                                 QStringLiteral("&Reports"), QStringLiteral("&Tools"), QStringLiteral("&Help")}));
    QCOMPARE(window->menuItem(QStringLiteral("mnuHelpAbout"))->Caption(), QStringLiteral("&About Coinwell..."));
    QCOMPARE(window->menus().array(QStringLiteral("mnuAREMarkAsFlag")).size(), 3);

    // Home is shown alone, named in the title strip, and the Edit menu holds the standard items.
    QCOMPARE(window->windowSwitch().lngCurrWindow(), 0);
    // Compares each box with the condition n == 0, so a second visible box fails as surely as a
    // hidden Home.
    for (int n = 0; n < WindowCount; ++n)
        QCOMPARE(window->picWindow(n)->isVisible(), n == 0);
    QVERIFY(window->picToolbar()->isVisible());
    QCOMPARE(window->picToolbar()->lblTB(1)->text(), QStringLiteral("Home"));
    QVERIFY(!window->picToolbar()->lblTB(0)->isVisible());
    QVERIFY(!window->picToolbar()->plcTB(0)->isVisible());
    QVERIFY(window->menuItem(QStringLiteral("mnuGotoWindow"), 0)->Checked());
    QVERIFY(!window->menuItem(QStringLiteral("mnuWDE"), 0)->Visible());
    QVERIFY(window->menuItem(QStringLiteral("mnuWDE"), 3)->Visible());
    QVERIFY(!window->menuItem(QStringLiteral("mnuARE"), 0)->Visible());
    // The single history entry is the pane on show, so there is nothing to go back to. The toolbar
    // button and the menu item are two controls for the same command and both must be disabled.
    QVERIFY(!window->tlbToolbar()->Buttons(QStringLiteral("Back"))->isEnabled());
    QVERIFY(!window->menuItem(QStringLiteral("mnuGotoBack"))->Enabled());
}

void tst_FrmMain::firstPaintAfterFileOpenedShowsTitleStripOfPaneShown()
{
    // A file opened before the window first paints has shown its start pane already.
    m_env.openNewDataFile();
    QdSettings::General::RemindToBackupOnClose.write(false);
    auto window = loadedWindow();
    // The session is started and the pane switched before show, so the window already has a
    // current pane when it is first painted.
    InitDataFileSession(*window);
    window->windowSwitch().GotoWindow(wtAccountManager, Variant::null(), Variant::null(), Variant::null(), false);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Lets work queued by the first paint run before the checks. A late switch to another pane
    // would then show in the title, the current pane or the history count.
    QCoreApplication::processEvents();

    QVERIFY(window->picToolbar()->isVisible());
    QCOMPARE(window->picToolbar()->lblTB(1)->text(), QStringLiteral("Account Manager"));
    QCOMPARE(window->windowSwitch().lngCurrWindow(), qint32(wtAccountManager));
    QCOMPARE(window->windowSwitch().backHistory().Count(), 2);
}

void tst_FrmMain::firstRunOpensMaximisedOverTheScreen()
{
    // Nothing is stored beforehand, so the load falls back on its defaults: position 0, 0 and the
    // whole screen. With the test screen of 1024 by 768 pixels that is 15360 by 11520 twips.
    auto window = loadedWindow();

    QCOMPARE(window->sngNormalLeft, 0.0f);
    QCOMPARE(window->sngNormalTop, 0.0f);
    QCOMPARE(window->sngNormalWidth, float(FrmMainEnvironment::ScreenWidth * 15));
    QCOMPARE(window->sngNormalHeight, float(FrmMainEnvironment::ScreenHeight * 15));
    // The state is tested as a flag because windowState is a combination of bits. The load sets it
    // although the window hasn't been shown yet.
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QVERIFY(window->menuItem(QStringLiteral("mnuChartOfTheDayChartType"), 0)->Checked());
    QVERIFY(!window->menuItem(QStringLiteral("mnuChartOfTheDayCycleShow"))->Checked());
    // A first run reads defaults and writes nothing.
    QVERIFY(!QFile::exists(m_env.settingsPath()));
}

void tst_FrmMain::loadAppliesStoredPlacement_data()
{
    QTest::addColumn<QStringList>("stored");   // Left, Top, Width, Height, WindowState
    QTest::addColumn<QList<float>>("placement");
    // Holds just the maximised and minimised bits, which the test masks out of the window's state.
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("afterLoad");   // the five stored texts after the load

    // At 15 twips to the pixel this is a window at 100, 80 of 600 by 400 pixels. Readable values
    // within range are used and left in the store as they are.
    QTest::newRow("normal window")
        << QStringList{"1500", "1200", "9000", "6000", "0"} << QList<float>{1500, 1200, 9000, 6000}
        << int(Qt::WindowNoState) << QStringList{"1500", "1200", "9000", "6000", "0"};
    // The size is cut to the screen, from 99999 to 15360 and 11520, while the position is taken as
    // stored. The cut applies to the loaded window alone: the stored texts stay at 99999, unlike
    // unreadable values, which are rewritten.
    QTest::newRow("saved on a larger screen")
        << QStringList{"-300", "45000", "99999", "99999", "0"} << QList<float>{-300, 45000, 15360, 11520}
        << int(Qt::WindowNoState) << QStringList{"-300", "45000", "99999", "99999", "0"};
    // A stored state of 1 gives a maximised window, but the text in the store remains 1.
    QTest::newRow("minimised opens maximised")
        << QStringList{"0", "0", "9000", "6000", "1"} << QList<float>{0, 0, 9000, 6000}
        << int(Qt::WindowMaximized) << QStringList{"0", "0", "9000", "6000", "1"};
    // Each value is repaired by itself. Left, Width and WindowState can't be read as numbers, so
    // they take their defaults 0, 15360 and 2, which are also written back; the readable 1200 and
    // 6000 survive.
    QTest::newRow("unreadable values repaired")
        << QStringList{"left", "1200", "wide", "6000", "big"} << QList<float>{0, 1200, 15360, 6000}
        << int(Qt::WindowMaximized) << QStringList{"0", "1200", "15360", "6000", "2"};
}

void tst_FrmMain::loadAppliesStoredPlacement()
{
    QFETCH(QStringList, stored);
    QFETCH(QList<float>, placement);
    QFETCH(int, state);
    QFETCH(QStringList, afterLoad);
    // The order must match that of the stored and afterLoad columns, which are read by the same
    // index.
    const QStringList keys{"Left", "Top", "Width", "Height", "WindowState"};
    for (int i = 0; i < keys.size(); ++i)
        SettingsStore::write(QStringLiteral("MainForm"), keys.at(i), stored.at(i));

    auto window = loadedWindow();

    QCOMPARE(window->sngNormalLeft, placement.at(0));
    QCOMPARE(window->sngNormalTop, placement.at(1));
    QCOMPARE(window->sngNormalWidth, placement.at(2));
    QCOMPARE(window->sngNormalHeight, placement.at(3));
    // Other state bits, such as the one for an active window, are masked out so that they can't
    // upset the comparison.
    QCOMPARE(int(window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)), state);
    // The stored position is the frame's.
    QCOMPARE(window->pos(), QPoint(qRound(placement.at(0) / 15), qRound(placement.at(1) / 15)));
    // Reads the texts back from the store, which tells a value that was repaired there from one
    // that was merely adjusted in memory.
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(FrmMainEnvironment::read(QStringLiteral("MainForm"), keys.at(i)), afterLoad.at(i));
}

// The stored placement is the outer one: once shown in its normal state, the window's frame, not
// its client area, takes it, so a window as large as the screen fits on it whole; and the frame
// is what the window remembers for the next run.
void tst_FrmMain::shownFrameTakesStoredPlacement_data()
{
    QTest::addColumn<QStringList>("stored");   // Left, Top, Width, Height, WindowState; none: first run
    QTest::addColumn<QRect>("frame");

    // 1500, 1200, 12000 and 9000 twips divided by 15 give the frame at 100, 80 of 800 by 600
    // pixels. The next row stores the same numbers with state 2 and must end at the same frame
    // once restored.
    QTest::newRow("normal") << QStringList{"1500", "1200", "12000", "9000", "0"} << QRect(100, 80, 800, 600);
    QTest::newRow("maximised, then restored")
        << QStringList{"1500", "1200", "12000", "9000", "2"} << QRect(100, 80, 800, 600);
    QTest::newRow("first run, restored: the whole screen")
        << QStringList{} << QRect(0, 0, FrmMainEnvironment::ScreenWidth, FrmMainEnvironment::ScreenHeight);
}

void tst_FrmMain::shownFrameTakesStoredPlacement()
{
    QFETCH(QStringList, stored);
    QFETCH(QRect, frame);
    const QStringList keys{"Left", "Top", "Width", "Height", "WindowState"};
    // The loop runs over the stored list, not the keys, so the empty list of the first-run row
    // writes nothing at all.
    for (int i = 0; i < stored.size(); ++i)
        SettingsStore::write(QStringLiteral("MainForm"), keys.at(i), stored.at(i));

    auto window = loadedWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // For the rows that open maximised this is the restore that brings the normal placement into
    // use. For the row stored as normal the state stays the same.
    window->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();

    // Without frame margins the frame and the client area would be the same rectangle, and the
    // test couldn't tell which of them took the placement.
    QVERIFY(!window->windowHandle()->frameMargins().isNull());
    // The window system may apply the geometry a little later, so the comparison is retried until
    // it holds or times out.
    QTRY_COMPARE(window->frameGeometry(), frame);
    // The remembered placement must be the frame again in twips, so 100 pixels come back as 1500.
    // If it were the client area instead, the window would shrink by its frame from run to run.
    QCOMPARE((QList<float>{window->sngNormalLeft, window->sngNormalTop, window->sngNormalWidth,
                           window->sngNormalHeight}),
             (QList<float>{float(frame.x() * 15), float(frame.y() * 15), float(frame.width() * 15),
                           float(frame.height() * 15)}));
}

void tst_FrmMain::loadReadsChartOfTheDay_data()
{
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<QString>("storedCycle");
    QTest::addColumn<int>("checkedType");
    QTest::addColumn<bool>("cycleChecked");
    QTest::addColumn<QString>("typeAfterLoad");
    QTest::addColumn<QString>("cycleAfterLoad");

    QTest::newRow("valid") << "7" << "True" << 7 << true << "7" << "True";
    // 12 is a number but beyond the menu's items, so it falls back to 0 and the store is
    // rewritten. The lower-case "false" can be read, so its spelling is left alone.
    QTest::newRow("type past the last item") << "12" << "false" << 0 << false << "0" << "false";
    // Neither text can be read. The default written back for the cycle setting is "False" with a
    // capital, which tells a repair from the untouched "false" of the row above.
    QTest::newRow("unreadable") << "pie" << "often" << 0 << false << "0" << "False";
}

void tst_FrmMain::loadReadsChartOfTheDay()
{
    QFETCH(QString, storedType);
    QFETCH(QString, storedCycle);
    QFETCH(int, checkedType);
    QFETCH(bool, cycleChecked);
    QFETCH(QString, typeAfterLoad);
    QFETCH(QString, cycleAfterLoad);
    SettingsStore::write(QStringLiteral("ChartOfTheDay"), QStringLiteral("ChartType"), storedType);
    SettingsStore::write(QStringLiteral("ChartOfTheDay"), QStringLiteral("CycleShow"), storedCycle);

    auto window = loadedWindow();

    QCOMPARE(lngChartOfTheDayType, checkedType);
    // Compares each item's check mark with its own index, so exactly the expected type may be
    // checked and a stale second mark fails.
    for (MenuItem *item : window->menus().array(QStringLiteral("mnuChartOfTheDayChartType")))
        QCOMPARE(item->Checked(), item->index() == checkedType);
    QCOMPARE(window->menuItem(QStringLiteral("mnuChartOfTheDayCycleShow"))->Checked(), cycleChecked);
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("ChartOfTheDay"), QStringLiteral("ChartType")), typeAfterLoad);
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("ChartOfTheDay"), QStringLiteral("CycleShow")), cycleAfterLoad);
}

void tst_FrmMain::loadReadsViewSettingsIntoGlobals()
{
    // One setting, the global the load fills from it, and what both must hold afterwards. The
    // pointer lets a single loop check variables that have nothing else in common.
    struct Case {
        const char *section;
        const char *key;
        const char *stored;   // nullptr: missing
        qint32 *global;
        qint32 expected;
        const char *afterLoad;
    };
    // The rows mix four outcomes. A valid value is kept; one out of range, such as 7 for
    // InvestmentOrderType, is replaced by the default and rewritten; unreadable text, such as x,
    // is treated the same way; a missing key gives the default but stays missing. The range
    // belongs to the setting: 2 is accepted for BudgetView but becomes 1 for ClassificationView.
    const Case cases[] = {
        {"TransactionView", "FundOrderType", "2", &FundOrderType, 2, "2"},
        {"TransactionView", "InvestmentOrderType", "7", &InvestmentOrderType, 0, "0"},
        {"TransactionView", "DateRangeType", nullptr, &DateRangeType, 2, "<missing>"},
        {"TransactionView", "RangeType", "1", &RangeType, 1, "1"},
        {"TransactionView", "AppearanceType", nullptr, &AppearanceType, 1, "<missing>"},
        {"PaymentCalendarTransactionView", "ViewType", "2", &lngPaymentCalendarViewType, 2, "2"},
        {"AccountView", "ViewType", "-1", &lngAccountViewType, 3, "3"},
        {"InvestmentView", "ViewType", "1", &lngInvestmentViewType, 1, "1"},
        {"ChartReport", "ChartReportType", "5", &lngChartReportType, 0, "0"},
        {"PayeesAndCategories", "PayeesAndCategoriesType", "3", &lngPayeesAndCategoriesType, 3, "3"},
        {"PayeeView", "ViewType", nullptr, &lngPayeeViewType, 3, "<missing>"},
        {"CategoryView", "ViewType", "0", &lngCategoryViewType, 0, "0"},
        {"ClassificationView", "ViewType", "2", &lngClassificationViewType, 1, "1"},
        {"BudgetView", "ViewType", "2", &lngBudgetViewType, 2, "2"},
        {"BudgetView", "RangeType", "x", &lngBudgetViewRangeType, 1, "1"},
    };
    // The settings are written together before one load. That works because no two rows share both
    // section and key, though several share the key ViewType.
    for (const Case &c : cases) {
        if (c.stored)
            SettingsStore::write(QString::fromLatin1(c.section), QString::fromLatin1(c.key), QString::fromLatin1(c.stored));
    }
    // Handled apart from the table, whose globals are qint32 while this one is compared with
    // false.
    SettingsStore::write(QStringLiteral("TransactionView"), QStringLiteral("ShowTransactionEditArea"),
                         QStringLiteral("False"));

    auto window = loadedWindow();

    for (const Case &c : cases) {
        const QString where = QStringLiteral("%1/%2").arg(QLatin1String(c.section), QLatin1String(c.key));
        // The message names the section and key, since a plain comparison inside the loop wouldn't
        // say which row failed.
        QVERIFY2(*c.global == c.expected, qPrintable(where + QStringLiteral(" holds %1").arg(*c.global)));
        QCOMPARE(FrmMainEnvironment::read(QString::fromLatin1(c.section), QString::fromLatin1(c.key)),
                 QString::fromLatin1(c.afterLoad));
    }
    QCOMPARE(ShowTransactionEditArea, false);
}

void tst_FrmMain::resizePlacesTitleStripAndPanesInTwips_data()
{
    QTest::addColumn<QSize>("client");
    // The help button keeps a fixed distance from the right edge: 12000 - 495 = 11505 and 15000 -
    // 495 = 14505.
    QTest::addColumn<double>("helpLeft");
    // This button is fixed to the right edge as well, at 12000 - 1770 = 10230 and 15000 - 1770 =
    // 13230.
    QTest::addColumn<double>("selectOtherLeft");
    // The title starts at 555 and ends 120 twips before the left edge of plcTB(0). For 800 pixels
    // that is 10230 - 120 - 555 = 9555, so the title takes up the change in width.
    QTest::addColumn<double>("titleWidth");
    // 800 pixels are 12000 twips. The window is never narrower than its panes, so the strip below
    // its own minimum is tried in the pane layout's tests.
    QTest::newRow("800 by 600") << QSize(800, 600) << 11505.0 << 10230.0 << 9555.0;
    QTest::newRow("1000 by 700") << QSize(1000, 700) << 14505.0 << 13230.0 << 12555.0;
}

void tst_FrmMain::resizePlacesTitleStripAndPanesInTwips()
{
    QFETCH(QSize, client);
    QFETCH(double, helpLeft);
    QFETCH(double, selectOtherLeft);
    QFETCH(double, titleWidth);
    auto window = loadedWindow();
    showNormalWithClientSize(*window, client.width(), client.height());

    const double width = client.width() * 15.0;
    // The toolbar's height is measured, not written as a number, because its size hint can vary
    // with style and font. The positions below it are derived from this value.
    const double toolbarHeight = rectOf(window->tlbToolbar()).height;
    QCOMPARE(toolbarHeight, window->tlbToolbar()->sizeHint().height() * 15.0);
    QCOMPARE(describe(rectOf(window->picToolbar())), describe(TwipsRect{0, toolbarHeight, width, 375}));
    // The title strip is 375 twips high, or 25 pixels, and the pane boxes begin right below it.
    // With a toolbar of 40 pixels, top would be 600 + 375 = 975 and the boxes 9000 - 975 = 8025
    // high in a client area of 600 pixels.
    const double top = toolbarHeight + 375;
    const TwipsRect box{0, top, width, client.height() * 15.0 - top};
    // The boxes lie on top of one another with the same rectangle, and the hidden ones are checked
    // too, so switching panes needs no new placement.
    for (int n = 0; n < WindowCount; ++n)
        QCOMPARE(describe(rectOf(window->picWindow(n))), describe(box));
    // The comparisons above use twips; this one checks that the widget's real pixel geometry
    // follows them.
    QCOMPARE(window->picWindow(0)->geometry(), box.toPixels());

    TitleStrip *strip = window->picToolbar();
    QCOMPARE(rectOf(strip->plcTB(1)).left, helpLeft);
    QCOMPARE(rectOf(strip->plcTB(0)).left, selectOtherLeft);
    QCOMPARE(rectOf(strip->lblTB(1)).left, 555.0);
    QCOMPARE(rectOf(strip->lblTB(1)).width, titleWidth);
}

void tst_FrmMain::resizeLaysOutHiddenPanesToo()
{
    auto window = loadedWindow();
    // Declared after the window, so it is destroyed before the window is. The window is given a
    // plain pointer to it, which is why the pane is detached at the end of the test.
    LayoutRecordingPane budget(window->picWindow(wtBudget));
    window->setPane(wtBudget, &budget);
    showNormalWithClientSize(*window, 1000, 600);
    // Drops the layouts made while the window was shown and brought to its first size, so that the
    // list below holds just those of the second resize.
    budget.placed.clear();

    showNormalWithClientSize(*window, 800, 600);

    // Shows that the recorded layout reached a pane that wasn't on show.
    QVERIFY(!window->picWindow(wtBudget)->isVisible());
    const double boxHeight = rectOf(window->picWindow(wtBudget)).height;
    // 800 pixels are 12000 twips (a box below its pane's minimum is tried in the pane layout's tests).
    QCOMPARE(budget.placed, (QList<QSizeF>{QSizeF(12000, boxHeight)}));
    // Asked directly, the pane is laid out again at the same size.
    window->picWindow_Resize(wtBudget);
    // The second entry equals the first: a direct call lays the pane out even when its size hasn't
    // changed.
    QCOMPARE(budget.placed, (QList<QSizeF>{QSizeF(12000, boxHeight), QSizeF(12000, boxHeight)}));
    // Boxes 7 and 8 hold only their overlay, fitted to the screen less the title strip.
    QCOMPARE(describe(rectOf(window->lblWDWindowOverlay(7))),
             describe(TwipsRect{0, 0, FrmMainEnvironment::ScreenWidth * 15.0, FrmMainEnvironment::ScreenHeight * 15.0 - 375}));
    // Takes the pane out while it still exists, so the window isn't left with a pointer to a
    // destroyed object.
    window->setPane(wtBudget, nullptr);
}

void tst_FrmMain::neverSmallerThanAPaneMinimum()
{
    auto window = loadedWindow();
    window->setWindowState(Qt::WindowNoState);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // Asks for 4800 by 3600 twips, less than the panes need, so the window's own minimum has to
    // stop the resize.
    window->resize(320, 240);
    QCoreApplication::processEvents();

    // Every real pane's box holds its pane whole, so no pane is clipped.
    for (int n = 0; n < WindowCount; ++n) {
        // A box may have no pane, a pane no layout block, and a block no minimum; such boxes are
        // passed over because there is nothing to compare.
        const PaneLayoutBlock *block = window->pane(n) ? window->pane(n)->layoutBlock() : nullptr;
        if (!block || !block->minimumSize)
            continue;
        const QSizeF minimum = block->minimumSize();
        const TwipsRect box = rectOf(window->picWindow(n));
        // Both sides are in twips. The message carries the pane number and the two sizes, as the
        // loop covers many panes.
        QVERIFY2(box.width >= minimum.width() && box.height >= minimum.height(),
                 qPrintable(QStringLiteral("pane %1: box %2x%3, minimum %4x%5")
                                .arg(n).arg(box.width).arg(box.height).arg(minimum.width()).arg(minimum.height())));
    }
}

void tst_FrmMain::panesReadableOnACommonScreenAndAtTheLeast_data()
{
    QTest::addColumn<QSize>("size");            // the window's; empty: its minimum
    QTest::addColumn<int>("forecastRows");      // the balance forecast shows at least
    QTest::addColumn<int>("transactionRows");   // the investment's transaction list shows at least
    // The minimum row uses an empty QSize as a marker, since the window's minimum is known only
    // after it is loaded.
    QTest::newRow("1280 by 900") << QSize(1280, 900) << 8 << 14;
    QTest::newRow("the window's minimum") << QSize() << 3 << 4;
}

void tst_FrmMain::panesReadableOnACommonScreenAndAtTheLeast()
{
    QFETCH(QSize, size);
    // The larger screen must be in place before the window is loaded. On the usual test screen of
    // 1024 by 768 a window of 1280 by 900 would be cut down.
    ScreenSize::setForTests(QSize(1280, 900));
    // The guard restores the usual screen however the function is left, including the early return
    // of a failed QVERIFY, so later tests don't run on the larger one.
    const auto screen = qScopeGuard([] {
        ScreenSize::setForTests(QSize(FrmMainEnvironment::ScreenWidth, FrmMainEnvironment::ScreenHeight));
    });
    m_env.openNewDataFile();
    auto window = loadedWindow();
    InitDataFileSession(*window);
    window->windowSwitch().GotoWindow(wtInvestmentManager, Variant::null(), Variant::null(), Variant::null(), false);
    window->setWindowState(Qt::WindowNoState);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->resize(size.isEmpty() ? window->minimumSize() : size);
    QCoreApplication::processEvents();
    // Makes sure the named size was really reached; otherwise the row counts below would be
    // measured on a different window.
    if (!size.isEmpty())
        QCOMPARE(window->size(), size);

    // dynamic_cast gives null if the slot holds no pane or one of another type, which the check
    // below turns into a failure before the pointers are used.
    auto *calendar = dynamic_cast<PaymentCalendarPane *>(window->pane(wtPaymentCalendar));
    auto *details = dynamic_cast<AccountItemDetails *>(window->pane(wtAccountItemDetails));
    auto *investments = dynamic_cast<InvestmentManager *>(window->pane(wtInvestmentManager));
    QVERIFY(calendar && details && investments);
    // QVERIFY2 returns from the lambda alone. A failure is recorded and the checks that follow
    // still run.
    const auto atLeast = [](const Grid *grid, int rows, const char *what) {
        QVERIFY2(wholeRows(grid) >= rows, qPrintable(QStringLiteral("%1: %2 rows whole, %3 wanted")
                                                         .arg(QLatin1String(what)).arg(wholeRows(grid)).arg(rows)));
    };
    QFETCH(int, forecastRows);
    QFETCH(int, transactionRows);
    // The calendar and the item details aren't on show here. Their grids can be measured because a
    // resize lays out hidden panes too.
    atLeast(calendar->msgPC(3), forecastRows, "balance forecast");
    atLeast(details->msgAID(1), transactionRows, "investment transactions");

    // The panel under the portfolio chart is painted as far down as its shadow and buttons go.
    QCOMPARE(investments->lblIM(4)->geometry().bottom() + 1, investments->shpIM(4)->geometry().top());
    QCOMPARE(investments->lblIM(4)->height(), investments->shpIM(5)->height());

    // The portfolio chart as the sample's investments draw it: every legend entry whole.
    ChartControl *chart = investments->mscIM(0);
    const QStringList labels{QStringLiteral("Stock"), QStringLiteral("Common"),
                             QStringLiteral("Associated Cash Accounts")};
    // Repainting is switched off before the type, data and labels are set and on again after the
    // title. Events then run, so the legend examined below belongs to the finished chart.
    chart->SetRepaint(false);
    chart->SetShowLegend(true);
    chart->SetChartType(ChartControl::Bar2d);
    chart->SetLegendFont(QApplication::font());
    // One row of three columns, matching the three labels by position.
    chart->SetChartData({{76000, 11000, 67}});
    // The chart counts columns from 1, hence c + 1. SetColumn picks the column that SetColumnLabel
    // then names.
    for (int c = 0; c < int(labels.size()); ++c) {
        chart->SetColumn(c + 1);
        chart->SetColumnLabel(labels.at(c));
    }
    chart->SetTitleText(QStringLiteral("Investment Value:87,499.72"));
    chart->SetRepaint(true);
    QCoreApplication::processEvents();
    const ChartLegend *legend = chart->legend();
    QVERIFY(legend->isVisible());
    // Compares the texts as the legend shows them, so a label that was shortened or left out fails
    // even though the chart was given the full text.
    QCOMPARE(legend->shownTexts(), labels);
    QVERIFY(!legend->placement().cut);
    QVERIFY(chart->rect().contains(legend->geometry()));
}

void tst_FrmMain::listsFillTheirPanes_data()
{
    QTest::addColumn<QSize>("size");   // the window's; empty: its minimum
    QTest::addColumn<int>("transactionRows");   // a detail pane's transaction list shows at least
    QTest::addColumn<int>("subListRows");       // a category's or an item's sub-list shows at least
    // The row counts are lower limits, not exact values, so a layout that shows more rows still
    // passes.
    QTest::newRow("1280 by 900") << QSize(1280, 900) << 14 << 16;
    QTest::newRow("the window's minimum") << QSize() << 3 << 6;
}

void tst_FrmMain::listsFillTheirPanes()
{
    QFETCH(QSize, size);
    QFETCH(int, transactionRows);
    QFETCH(int, subListRows);
    ScreenSize::setForTests(QSize(1280, 900));
    const auto screen = qScopeGuard([] {
        ScreenSize::setForTests(QSize(FrmMainEnvironment::ScreenWidth, FrmMainEnvironment::ScreenHeight));
    });
    m_env.openNewDataFile();
    // The records get the fixed number 1 so that the detail panes can be opened by it further
    // down.
    gdbQdf->Execute(QStringLiteral("INSERT INTO Payee (PayeeNumber, PayeeName) VALUES (1, 'Corner Grocery')"));
    // Adds a classification only if the table is empty. The item inserted next takes its parent
    // from MIN(ClassificationNumber), so at least one must exist by then, whether it came with the
    // new file or from here.
    gdbQdf->Execute(QStringLiteral("INSERT INTO Classification (ClassificationNumber, ClassificationName) "
                                   "SELECT 1, 'Project' WHERE NOT EXISTS (SELECT * FROM Classification)"));
    gdbQdf->Execute(QStringLiteral("INSERT INTO ClassificationItem (ClassificationItemNumber, ClassificationNumber, "
                                   "ClassificationItemName) SELECT 1, MIN(ClassificationNumber), 'Holiday House' "
                                   "FROM Classification"));
    // Takes the category from SubCategory so that the pane opened later has a sub-list to show.
    // MIN over an empty table gives one row holding null, which the next check catches.
    const Variant category =
        gdbQdf->OpenRecordset(QStringLiteral("SELECT MIN(CategoryNumber) FROM SubCategory"))->Fields(0);
    QVERIFY(!category.isNull());
    auto window = loadedWindow();
    InitDataFileSession(*window);
    window->setWindowState(Qt::WindowNoState);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->resize(size.isEmpty() ? window->minimumSize() : size);
    QCoreApplication::processEvents();

    // Faults are gathered as text and reported together at the end, so one run shows the problems
    // of all the panes tested.
    QStringList faults;
    // Switches to the pane, lets the pending events lay it out, and returns it for the caller to
    // cast. Measuring before the events have run could read old geometry.
    const auto go = [&](qint32 pane, const Variant &p1 = Variant::null(), const Variant &p2 = Variant::null()) {
        window->windowSwitch().GotoWindow(pane, p1, p2, Variant::null(), false);
        QCoreApplication::processEvents();
        return window->pane(pane);
    };
    // Controls of one column that must not run into each other.
    const auto apart = [&](const QString &pane, const QList<QWidget *> &controls) {
        // Tests each pair once, since j starts after i, and skips hidden controls. The geometries
        // are relative to the parent, so the controls compared must share one. Controls that
        // merely touch don't count: one ending at row 99 and the next starting at row 100 don't
        // intersect.
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j)
                if (controls[i]->isVisible() && controls[j]->isVisible() &&
                    controls[i]->geometry().intersects(controls[j]->geometry()))
                    faults << QStringLiteral("%1: %2 over %3")
                                  .arg(pane, controls[i]->objectName(), controls[j]->objectName());
    };
    // The last control of a column ends within margin pixels of its panel's bottom.
    const auto reaches = [&](const QString &what, QWidget *last, QWidget *panel, int margin) {
        // Both bottoms are the last pixel row inside the rectangle, so their difference is the
        // distance itself. A panel ending at 599 and a list ending at 588 give 11, a fault for a
        // margin of 8 but not for 12.
        const int gap = panel->geometry().bottom() - last->geometry().bottom();
        if (gap > margin)
            faults << QStringLiteral("%1 ends %2 px above its panel's bottom").arg(what).arg(gap);
    };
    // Unlike the check of the same name in the test above, this one adds to the faults and doesn't
    // fail at once.
    const auto atLeast = [&](const QString &what, const Grid *grid, int rows) {
        if (wholeRows(grid) < rows)
            faults << QStringLiteral("%1: %2 rows whole, %3 wanted").arg(what).arg(wholeRows(grid)).arg(rows);
    };

    // The reports list shows the 18 basic reports whole, and the longest description whole.
    auto *reports = dynamic_cast<ChartReportListPane *>(go(wtChartReport));
    QVERIFY(reports);
    Grid *list = reports->msgCR(0);
    reports->SelectChartReportType(qdfCRTBasicChartReport, 1);
    QCoreApplication::processEvents();
    QCOMPARE(list->Rows(), 18);
    // Asked for at the named size alone; at the window's minimum the list may have to scroll.
    if (!size.isEmpty())
        atLeast(QStringLiteral("reports list"), list, 18);
    // Sorted by the length of the comment, longest first, so the first record names the report
    // whose description needs the most room.
    const auto longest = gdbQdf->OpenRecordset(QStringLiteral(
        "SELECT ChartReportType, ChartReportSubTypeNumber FROM ChartReportSubType ORDER BY LENGTH(Comment) DESC"));
    reports->SelectChartReportType(longest->Fields(0).toLong(), 1);
    // The report is looked up by the number kept in RowData, because its row in the grid needn't
    // equal its number.
    for (int r = 0; r < list->Rows(); ++r)
        if (list->RowData(r) == longest->Fields(1).toLong())
            list->setRow(r);
    // Called after the row is set, so that the description label follows the new selection before
    // it is measured.
    reports->RefreshChartReportRowState();
    QCoreApplication::processEvents();
    QLabel *description = reports->lblCR(3);
    // Proves that a long description is really on show. With a short or empty one the height check
    // below would say nothing.
    QVERIFY(description->text().size() > 150);
    // heightForWidth gives the height the wrapped text needs at the label's present width. If that
    // is more than the label has, the last lines are cut off.
    if (description->heightForWidth(description->width()) > description->height())
        faults << QStringLiteral("reports list: description cut");
    reaches(QStringLiteral("reports list's description"), description, reports->lblCR(0), 8);
    apart(QStringLiteral("reports list"), {reports->lblCR(1), reports->msgCR(0), description, reports->lblCR(4)});

    // The payees and categories list runs down to 180 twips above its panel's bottom.
    auto *pac = dynamic_cast<PACPane *>(go(wtPayeesAndCategories));
    QVERIFY(pac);
    // 180 twips at 15 to the pixel are the 12 pixels allowed here.
    reaches(QStringLiteral("payees and categories list"), pac->msgPAC(1), pac->lblPAC(0), 12);
    apart(QStringLiteral("payees and categories"),
          QList<QWidget *>{pac->plcPAC(0), pac->msgPAC(0), pac->msgPAC(1), pac->lblPAC(1)});

    // The detail panes: the transaction list takes the larger share of the height and the total
    // bar ends level with the panel; a sub-list runs down to the memo at the panel's bottom.
    const struct {
        const char *name;
        qint32 window;
        // Which parameter names the record depends on the pane: payee and category numbers go in
        // p1, while the classification item goes in p2 with p1 null.
        Variant p1, p2;
        // Index of the label that serves as total bar, which is 13 in the payee pane and 8 in the
        // other two.
        int totalBar;
    } details[] = {{"payee details", wtPayeeDetails, Variant::fromLong(1), Variant::null(), 13},
                   {"category details", wtCategoryDetails, category, Variant::null(), 8},
                   {"classification details", wtClassificationDetails, Variant::null(), Variant::fromLong(1), 8}};
    for (const auto &d : details) {
        // The three panes share the base DetailsPane, so one loop can reach their controls by the
        // same accessors. A null result means that the slot holds something else.
        auto *pane = dynamic_cast<DetailsPane *>(go(d.window, d.p1, d.p2));
        QVERIFY(pane);
        const QString name = QLatin1String(d.name);
        QWidget *bar = pane->lbl(d.totalBar);
        atLeast(name + QStringLiteral(" transactions"), pane->transactionGrid(), transactionRows);
        // The margin of 0 asks for the bar to end level with the panel, where the memo below is
        // allowed 8 pixels.
        reaches(name + QStringLiteral(" total bar"), bar, pane->lbl(0), 0);
        apart(name, QList<QWidget *>{pane->msc(0), pane->transactions().members().header, pane->transactionGrid(), bar});
        // The sub-list and memo checks below apply to the category and classification panes; the
        // payee pane is done here.
        if (d.window == wtPayeeDetails)
            continue;
        QVERIFY(pane->subListGrid()->isVisible());
        atLeast(name + QStringLiteral(" sub-list"), pane->subListGrid(), subListRows);
        reaches(name + QStringLiteral(" memo"), pane->textBox(0), pane->lbl(0), 8);
        apart(name, QList<QWidget *>{pane->cmd(1), pane->lbl(3), pane->subListGrid(), pane->lbl(5), pane->textBox(0)});
    }
    // Saved before the final check, so the picture is there to look at when the faults make the
    // test fail. It shows the last pane visited.
    savePicture(window.get(), QStringLiteral("frmmain"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void tst_FrmMain::resizeKeepsWindowOnScreen()
{
    auto window = loadedWindow();
    window->setWindowState(Qt::WindowNoState);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // Larger than the test screen of 1024 by 768 both ways, so width and height must each be held
    // back.
    window->resize(1500, 1200);
    QCoreApplication::processEvents();

    QVERIFY2(window->width() <= FrmMainEnvironment::ScreenWidth, qPrintable(QString::number(window->width())));
    QVERIFY2(window->height() <= FrmMainEnvironment::ScreenHeight, qPrintable(QString::number(window->height())));
    // The remembered size is that of the frame, so it is compared with frameGeometry and not with
    // the window's own width, which leaves the frame out.
    QCOMPARE(window->sngNormalWidth, float(window->frameGeometry().width() * 15));
    QCOMPARE(window->sngNormalHeight, float(window->frameGeometry().height() * 15));
}

void tst_FrmMain::maximisedWindowKeepsLastNormalPlacement()
{
    auto window = loadedWindow();
    window->setWindowState(Qt::WindowNoState);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The frame at 100, 80, 780 by 560.
    window->setGeometry(QRect(100, 80, 780, 560).marginsRemoved(window->windowHandle()->frameMargins()));
    QCoreApplication::processEvents();
    // A copy taken in the normal state, to compare with after the window is maximised. 780 and 560
    // pixels at 15 twips give the 11700 and 8400 checked next.
    const QList<float> normal{window->sngNormalLeft, window->sngNormalTop, window->sngNormalWidth,
                              window->sngNormalHeight};
    QCOMPARE(normal.at(2), 11700.0f);
    QCOMPARE(normal.at(3), 8400.0f);

    window->setWindowState(Qt::WindowMaximized);
    // Waits until the window has really grown past its normal width. Comparing sooner could pass
    // merely because the maximised size hadn't arrived yet.
    QTRY_VERIFY(window->width() > 780);

    QCOMPARE((QList<float>{window->sngNormalLeft, window->sngNormalTop, window->sngNormalWidth,
                           window->sngNormalHeight}),
             normal);
}

// The window with its home pane at a small client size, as a person sees it: the toolbar, the
// title strip and the pane whole inside the window, nothing lying on another.
void tst_FrmMain::mainWindowShowsWhole()
{
    auto window = loadedWindow();
    showNormalWithClientSize(*window, 900, 560);
    // The home pane is entered after the window is shown; checking the geometry before that would
    // look at an empty box.
    QTRY_COMPARE(window->windowSwitch().backHistory().Count(), 1);
    QCoreApplication::processEvents();

    // Joins two kinds of findings, faulty geometry and parts not shown whole, so that both appear
    // in the failure message.
    const QStringList faults =
        LayoutChecks::geometryFaults(window.get()) +
        LayoutChecks::notShownWhole(window.get(), {window->tlbToolbar(), window->picToolbar(), window->picWindow(0)});
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// Supplies main with a QApplication, which the widgets need, and runs the slots. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(tst_FrmMain)
#include "tst_frmmain.moc"
