// Tests of the main window's toolbar and title strip on a data file made by the engine: the
// toolbar's pane buttons and Back, the strip following the pane shown, the help button handing
// the focus back, choosing another record, and the drop-down guard of the Reports menu.
#include "tst_frmmain_fixture.h"

#include "shell/gridroutines.h"
#include "shell/titlestrip.h"
#include "shell/toolbar.h"

#include "plcommandbutton.h"
#include "ui/helpviewer.h"
#include "ui/menuitem.h"
#include "ui/modaldialogs.h"
#include "ui/scopedseam.h"

#include "db/database.h"
#include "db/recordset.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <optional>
#include <vector>

namespace {

// A pane that counts its showings and keeps the parameters, with one field to take the focus.
// The category details' stand-in records what it shows as that pane's show routine does.
class RecordingPane : public Pane {
public:
    // The field is a child of the box, so Qt deletes it together with the box and the pane must
    // not delete it. The pointer is therefore valid only as long as the window's box is.
    RecordingPane(int window, QWidget *box) : m_window(window), m_box(box), field(new QLineEdit(box)) {}

    QWidget *box() const override { return m_box; }
    void show(const WindowParameters &para) override
    {
        ++shows;
        shownWith = para;
        // A category number arrives in para1 and gives row type 2; with para1 null, the number is
        // taken from para2 and the row type is 3. Parameters "Null 7" thus record row type 3 and
        // number 7. The select-other test relies on these two globals, which plcTB_Click hands to
        // the chooser as its defaults.
        if (m_window == wtCategoryDetails) {
            lngCurrCategoryViewRowType = para.para1.isNull() ? 3 : 2;
            lngCurrCategoryNumber = (para.para1.isNull() ? para.para2 : para.para1).toLong();
        }
    }
    QWidget *defaultFocusControl() const override { return field; }

    int shows = 0;
    WindowParameters shownWith;

private:
    int m_window;
    QWidget *m_box;

public:
    QLineEdit *field;
};

// The first row's first field; record numbers may be negative, so "none" is no number.
std::optional<qint32> firstNumber(const QString &sql)
{
    // Needs gdbQdf open. The query's ORDER BY decides which row counts as the first.
    auto rows = gdbQdf->OpenRecordset(sql);
    if (rows->AtEOF())
        return std::nullopt;
    return rows->Fields(0).toLong();
}

}  // namespace

// Each test gets a fresh window from init, while the data file and the popup handler serve all
// tests. Recording panes take the place of the real ones, so a test can switch panes through the
// toolbar, GotoWindow or the title strip's buttons and then read how often a pane was shown and
// with which parameters.
class tst_FrmMainTitleStrip : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void toolbarButtonsInTheirOrder();
    void toolbarButtonShowsPictureOfItsPaneInTitleStrip();
    void toolbarSwitchesPanesAndGoesBack();
    void toolbarOffersOnlyHomeWithoutFile();
    void titleStripFollowsPaneShown_data();
    void titleStripFollowsPaneShown();
    void helpButtonOpensPageAndGivesFocusBack();
    void selectOtherSwitchesToChosenRecord();
    void selectOtherDoesNothingWhereNoRecordIsShown();
    void secondPressOnlyClosesReportsMenu();
    void reportsMenuDropsOnlyOnLeftPressInChartPane();

private:
    // Puts a recording pane on the window's own box for that pane number. The window receives a
    // plain pointer and m_panes keeps the ownership. Install before switching to the pane, or that
    // showing is not counted.
    RecordingPane *install(int window)
    {
        m_panes.push_back(std::make_unique<RecordingPane>(window, m_window->picWindow(window)));
        m_window->setPane(window, m_panes.back().get());
        return m_panes.back().get();
    }
    void click(const QString &key) { m_window->tlbToolbar()->click(key); }
    // Index 0 is the button that selects another record or drops the Reports menu, index 1 the
    // help button.
    PLCommandButton *button(int index) const { return m_window->picToolbar()->plcTB(index); }

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> m_window;
    std::vector<std::unique_ptr<RecordingPane>> m_panes;
    QList<std::pair<QMenu *, qint32>> m_popups;   // the menu dropped and the button's Status meanwhile
    frmMain::PopupMenu m_previousPopup;
};

void tst_FrmMainTitleStrip::initTestCase()
{
    // setUp redirects the paths and sets the start values, so the data file is opened only after
    // it.
    m_env.setUp();
    m_env.openNewDataFile();
    // The window of each test closes without closing the file the others use.
    frmMain::setCloseDataFile([] {});
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));
    // The handler returns at once, so a test is not held up by an open menu. It reads the button's
    // Status during the call, the only moment at which the pressed state can be seen. It goes
    // through m_window when called, so it works with whichever window the running test has made.
    m_previousPopup = frmMain::setPopupMenu([this](QMenu *menu, const QPoint &) {
        m_popups.append({menu, button(0)->Status()});
    });
}

void tst_FrmMainTitleStrip::cleanupTestCase()
{
    // The handler captures this test object, so the former one is put back before the object is
    // destroyed.
    frmMain::setPopupMenu(m_previousPopup);
    frmMain::setCloseDataFile({});
    FrmMainEnvironment::closeDataFile();
    m_env.tearDown();
}

void tst_FrmMainTitleStrip::init()
{
    m_popups.clear();
    m_window = std::make_unique<frmMain>();
    m_window->Form_Load();
    // A maximized window would not keep the geometry set next, so its state is made normal first.
    m_window->setWindowState(Qt::WindowNoState);
    m_window->setGeometry(0, 0, 900, 560);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The start pane enters the history through the event loop. Waiting for that one entry gives
    // the tests a known start: a single switch enables Back, and one step back disables it again.
    QTRY_COMPARE(m_window->windowSwitch().backHistory().Count(), 1);
}

void tst_FrmMainTitleStrip::cleanup()
{
    // The window goes first because it holds plain pointers to the panes that m_panes deletes
    // next. In the other order, a window still using its current pane while closing would reach a
    // deleted object.
    m_window.reset();
    m_panes.clear();
}

void tst_FrmMainTitleStrip::toolbarButtonsInTheirOrder()
{
    QStringList shown;
    // Joins key, caption and tooltip with bars, so one comparison covers all three as well as the
    // order of the buttons.
    for (QAction *action : m_window->tlbToolbar()->buttons())
        shown << action->data().toString() + QLatin1Char('|') + action->text() + QLatin1Char('|') + action->toolTip();
    QCOMPARE(shown, (QStringList{
                        "Back|Back|Back to the Previous Window",
                        "FinanceOfTheDay|Home|Coinwell Home",
                        "AccountRegister|Transactions|Enter or View Transactions",
                        "PaymentCalendar|Bills|Enter or View Scheduled Transactions",
                        "AccountManager|Accounts|Create, Modify or Delete Accounts",
                        "InvestmentManager|Investments|Manage Investment Accounts and Investments",
                        "ChartReport|Reports|View the Report & Chart Gallery",
                        "PayeesAndCategories|Categories|Manage Payees, Categories, and Classifications"}));
}

void tst_FrmMainTitleStrip::toolbarButtonShowsPictureOfItsPaneInTitleStrip()
{
    const int side = m_window->tlbToolbar()->iconSize().height();
    QList<QImage> seen;
    for (const ToolbarButtonDef &def : Toolbar::ButtonDefs()) {
        // The register shows its account type's icon instead.
        if (def.window < 0 || def.window == wtAccountRegister)
            continue;
        // Replaces the real pane, so that the click tests the switch and the picture without
        // running that pane's own show routine.
        install(def.window);
        click(def.key);
        QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(def.window));

        const QImage button = m_window->tlbToolbar()->Buttons(def.key)->icon().pixmap(side, side).toImage();
        const QImage strip = TitleStrip::WindowIconPicture(m_window->picToolbar()->iconPicture(), side).toImage();
        // QImage's comparison also fails on differing pixel formats, so both pictures are brought
        // to the same one. They were already made at the same height, taken from the toolbar's
        // icon size.
        QVERIFY2(button.convertToFormat(QImage::Format_ARGB32) == strip.convertToFormat(QImage::Format_ARGB32),
                 qPrintable(def.key));
        // No two panes look alike.
        QVERIFY2(!seen.contains(strip), qPrintable(def.key));
        seen << strip;
    }
}

void tst_FrmMainTitleStrip::toolbarSwitchesPanesAndGoesBack()
{
    RecordingPane *bills = install(wtPaymentCalendar);

    click(QStringLiteral("PaymentCalendar"));
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtPaymentCalendar));
    QCOMPARE(bills->shows, 1);
    // The toolbar button and the Goto menu's entry must agree: both are enabled after the switch
    // and both are disabled once Back has used up the history.
    QVERIFY(m_window->tlbToolbar()->Buttons(QStringLiteral("Back"))->isEnabled());
    QVERIFY(m_window->menuItem(QStringLiteral("mnuGotoBack"))->Enabled());
    QVERIFY(m_window->menuItem(QStringLiteral("mnuGotoWindow"), wtPaymentCalendar)->Checked());
    QVERIFY(!m_window->menuItem(QStringLiteral("mnuGotoWindow"), 0)->Checked());

    // The pane shown is not shown again.
    click(QStringLiteral("PaymentCalendar"));
    QCOMPARE(bills->shows, 1);
    // An unknown key is ignored and leaves the current pane in place.
    click(QStringLiteral("NoSuchPane"));
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtPaymentCalendar));

    click(QStringLiteral("Back"));
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtFinanceOfTheDay));
    QVERIFY(!m_window->tlbToolbar()->Buttons(QStringLiteral("Back"))->isEnabled());
    QVERIFY(!m_window->menuItem(QStringLiteral("mnuGotoBack"))->Enabled());
}

void tst_FrmMainTitleStrip::toolbarOffersOnlyHomeWithoutFile()
{
    RecordingPane *accounts = install(wtAccountManager);
    // Moving the pointer out leaves gdbQdf empty, as with no file open, while the database itself
    // stays open in this local variable.
    std::shared_ptr<db::Database> open = std::move(gdbQdf);

    click(QStringLiteral("AccountManager"));

    // Put back before the first check: a failing QCOMPARE returns at once and would leave the
    // following tests without their file.
    gdbQdf = std::move(open);
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtFinanceOfTheDay));
    QCOMPARE(accounts->shows, 0);
}

void tst_FrmMainTitleStrip::titleStripFollowsPaneShown_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("kindShown");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("selectOtherShown");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("toolTip");
    // Where a flag is false, the kind, style and tooltip columns are only fillers; the test does
    // not compare them.
    QTest::newRow("account manager") << int(wtAccountManager) << false << QString() << false << 0 << QString();
    QTest::newRow("category details") << int(wtCategoryDetails) << true << "Category Details:" << true
                                      << int(plcStandard) << "Select Another Category";
    // This pane's button drops the Reports menu, whereas the one in the category details opens a
    // chooser.
    QTest::newRow("one chart or report") << int(wtChartReportDetails) << false << QString() << true
                                         << int(plcCustom) << "Select Another Report or Chart";
}

void tst_FrmMainTitleStrip::titleStripFollowsPaneShown()
{
    QFETCH(int, window);
    QFETCH(bool, kindShown);
    QFETCH(QString, kind);
    QFETCH(bool, selectOtherShown);
    QFETCH(int, style);
    QFETCH(QString, toolTip);
    install(window);

    m_window->windowSwitch().GotoWindow(window, Variant::null(), Variant::null(), Variant::null(), false);

    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(window));
    TitleStrip *strip = m_window->picToolbar();
    // Picture numbers run one ahead of window numbers, so window 4 would show picture 5.
    QCOMPARE(strip->iconPicture(), window + 1);
    QCOMPARE(strip->lblTB(0)->isVisible(), kindShown);
    if (kindShown)
        QCOMPARE(strip->lblTB(0)->text(), kind);
    QCOMPARE(button(0)->isVisible(), selectOtherShown);
    if (selectOtherShown) {
        QCOMPARE(button(0)->Style(), qint32(style));
        QCOMPARE(button(0)->toolTip(), toolTip);
    }
    if (window == wtAccountManager)
        QCOMPARE(LabelTag(strip->lblTB(1)), QStringLiteral("Account Manager"));
}

void tst_FrmMainTitleStrip::helpButtonOpensPageAndGivesFocusBack()
{
    RecordingPane *accounts = install(wtAccountManager);
    click(QStringLiteral("AccountManager"));
    // Focus reaches the field only after events have run. Without this wait, the check at the end
    // could not tell focus given back from focus that was still on its way.
    QTRY_VERIFY(accounts->field->hasFocus());

    QStringList topics;
    // Stands in for the help viewer until the test ends: it notes the topic and reports success,
    // so no help page opens.
    ScopedSeam<HelpViewer> help([&](const QString &topic) {
        topics << topic;
        return true;
    });
    QTest::mouseClick(button(1), Qt::LeftButton);

    // The space in the page's name is passed on encoded, as %20.
    QCOMPARE(topics, QStringList{QStringLiteral("Account%20Manager.htm")});
    runWhatWasSetOff();
    QVERIFY(accounts->field->hasFocus());
    QVERIFY(!button(1)->hasFocus());
}

void tst_FrmMainTitleStrip::selectOtherSwitchesToChosenRecord()
{
    RecordingPane *details = install(wtCategoryDetails);
    const std::optional<qint32> firstCategory = firstNumber(QStringLiteral(
        "SELECT CategoryNumber FROM Category WHERE CategoryType<>2 ORDER BY CategoryNumber"));
    const std::optional<qint32> firstSubCategory =
        firstNumber(QStringLiteral("SELECT SubCategoryNumber FROM SubCategory ORDER BY SubCategoryNumber"));
    // Both values are dereferenced next, which is undefined for an empty optional.
    QVERIFY(firstCategory && firstSubCategory);
    const qint32 category = *firstCategory;
    const qint32 subCategory = *firstSubCategory;
    m_window->windowSwitch().GotoWindow(wtCategoryDetails, Variant::fromLong(category), Variant::null(),
                                        Variant::null(), false);
    QCOMPARE(details->shows, 1);

    struct Answer {
        QVariantMap outputs;
        int showsAfter;
        QString para;   // the parameters shown last, as "para1 para2"
    };
    // The order matters, since each answer starts from the record the one before left. Cancelling,
    // or choosing the record already shown, keeps the count at 1. The subcategory, row type 3,
    // travels in para2 and makes it 2. Row type 5 travels in para1 like row type 2, and returning
    // to the category makes it 3.
    const Answer answers[] = {
        {{{"Cancel", true}}, 1, QStringLiteral("%1 Null").arg(category)},
        {{{"Cancel", false}, {"CategoryNumber", category}, {"CategoryViewRowType", 2}}, 1,
         QStringLiteral("%1 Null").arg(category)},
        {{{"Cancel", false}, {"CategoryNumber", subCategory}, {"CategoryViewRowType", 3}}, 2,
         QStringLiteral("Null %1").arg(subCategory)},
        {{{"Cancel", false}, {"CategoryNumber", category}, {"CategoryViewRowType", 5}}, 3,
         QStringLiteral("%1 Null").arg(category)},
    };
    for (const Answer &answer : answers) {
        QVariantMap inputs;
        ScopedDialog chooser(QStringLiteral("frmOtherCategory"), [&](const QVariantMap &in, QWidget *) {
            inputs = in;
            return answer.outputs;
        });
        const qint32 currentNumber = lngCurrCategoryNumber;
        const qint32 currentRowType = lngCurrCategoryViewRowType;

        m_window->plcTB_Click(0);

        QCOMPARE(inputs.value(QStringLiteral("DefaultCategoryNumber")).toInt(), currentNumber);
        QCOMPARE(inputs.value(QStringLiteral("DefaultCategoryViewRowType")).toInt(), currentRowType);
        QCOMPARE(inputs.value(QStringLiteral("HasDefaultCategoryNumber")).toBool(), true);
        QCOMPARE(details->shows, answer.showsAfter);
        const auto text = [](const Variant &v) { return v.isNull() ? QStringLiteral("Null") : QString::number(v.toLong()); };
        // After an answer that shows nothing, shownWith still holds the parameters of the last
        // showing, so the expected text repeats them.
        QCOMPARE(text(details->shownWith.para1) + QLatin1Char(' ') + text(details->shownWith.para2), answer.para);
        // Whatever the answer, the focus is back in the pane.
        runWhatWasSetOff();
        QVERIFY(details->field->hasFocus());
    }
}

void tst_FrmMainTitleStrip::selectOtherDoesNothingWhereNoRecordIsShown()
{
    install(wtAccountManager);
    click(QStringLiteral("AccountManager"));
    int asked = 0;
    const QStringList choosers{"frmOtherAccount", "frmOtherAccountItem", "frmOtherPayee", "frmOtherCategory",
                               "frmOtherClassification"};
    std::vector<std::unique_ptr<ScopedDialog>> scoped;
    for (const QString &name : choosers)
        scoped.push_back(std::make_unique<ScopedDialog>(name, [&](const QVariantMap &, QWidget *) {
            ++asked;
            return QVariantMap{};
        }));

    m_window->plcTB_Click(0);

    QCOMPARE(asked, 0);
    QCOMPARE(m_window->windowSwitch().lngCurrWindow(), qint32(wtAccountManager));
}

void tst_FrmMainTitleStrip::secondPressOnlyClosesReportsMenu()
{
    install(wtChartReportDetails);
    m_window->windowSwitch().GotoWindow(wtChartReportDetails, Variant::null(), Variant::null(), Variant::null(), false);
    QVERIFY(button(0)->isVisible());

    // The first press drops the menu, holding the button down while it is open.
    QTest::mouseClick(button(0), Qt::LeftButton);
    QCOMPARE(m_popups.size(), 1);
    QCOMPARE(m_popups.at(0).first, m_window->mnuChartReport());
    QCOMPARE(m_popups.at(0).second, qint32(plcDown));
    QCOMPARE(button(0)->Status(), qint32(plcUp));
    QCOMPARE(m_window->mobjDroppedMenu(), m_window->mnuChartReport());
    // The count covers one tick. The first tick takes it from 1 to 0 with the menu still
    // remembered; the second forgets the menu and stops the timer.
    QCOMPARE(m_window->mlngDropDownGuardCount(), 1);
    QVERIFY(m_window->tmrQd(0)->isActive());

    // A press before the first tick is the press that closed the menu.
    QTest::mouseClick(button(0), Qt::LeftButton);
    // Still one menu: the press was used up in clearing the guard, so the next press is free to
    // drop the menu again.
    QCOMPARE(m_popups.size(), 1);
    QCOMPARE(m_window->mobjDroppedMenu(), static_cast<QMenu *>(nullptr));
    QCOMPARE(m_window->mlngDropDownGuardCount(), 0);
    QVERIFY(!m_window->tmrQd(0)->isActive());

    // After the first tick a press drops the menu again; the second tick ends the guard.
    QTest::mouseClick(button(0), Qt::LeftButton);
    QCOMPARE(m_popups.size(), 2);
    // Calls the timer's handler directly, so the tick comes at a known point and the test does not
    // depend on the timer's interval.
    m_window->tmrQd_Timer(0);
    QCOMPARE(m_window->mlngDropDownGuardCount(), 0);
    QCOMPARE(m_window->mobjDroppedMenu(), m_window->mnuChartReport());
    QTest::mouseClick(button(0), Qt::LeftButton);
    QCOMPARE(m_popups.size(), 3);
    m_window->tmrQd_Timer(0);
    m_window->tmrQd_Timer(0);
    QCOMPARE(m_window->mobjDroppedMenu(), static_cast<QMenu *>(nullptr));
    QVERIFY(!m_window->tmrQd(0)->isActive());

    // A guard left by another menu never takes the press.
    QMenu other;
    // Drops a different menu through the same button, so the guard now remembers that one.
    m_window->DropDownMenu(button(0), &other);
    QTest::mouseClick(button(0), Qt::LeftButton);
    // Three Reports menus from above, the other menu, and the Reports menu just dropped make five.
    QCOMPARE(m_popups.size(), 5);
    QCOMPARE(m_popups.last().first, m_window->mnuChartReport());
}

void tst_FrmMainTitleStrip::reportsMenuDropsOnlyOnLeftPressInChartPane()
{
    install(wtChartReportDetails);
    m_window->windowSwitch().GotoWindow(wtChartReportDetails, Variant::null(), Variant::null(), Variant::null(), false);
    QTest::mouseClick(button(0), Qt::RightButton);
    QCOMPARE(m_popups.size(), 0);

    // The second argument is the mouse button, 1 for the left one.
    m_window->plcTB_MouseDown(0, 1, 0, 0, 0);
    QCOMPARE(m_popups.size(), 1);
    // Two ticks end the guard. Otherwise it could swallow the press further down, and a count
    // staying at 1 would prove nothing about the pane.
    m_window->tmrQd_Timer(0);
    m_window->tmrQd_Timer(0);

    install(wtChartReport);
    click(QStringLiteral("ChartReport"));
    m_window->plcTB_MouseDown(0, 1, 0, 0, 0);
    // Unchanged at 1: in the gallery pane the same left press drops no menu.
    QCOMPARE(m_popups.size(), 1);
}

QTEST_MAIN(tst_FrmMainTitleStrip)
#include "tst_frmmain_titlestrip.moc"
