// The reports and the payees and categories panes as the main window's load leaves them: one
// button per report group stacked under the first, the remembered group pressed (repaired when
// it names no button), the reports list's fixed columns, and the remembered list type and views.
#include "tst_frmmain_fixture.h"
#include "testpictures.h"

#include "views/listpanes.h"

#include "plcmdbtnconstants.h"
#include "plcommandbutton.h"
#include "ui/grid.h"

#include <QLabel>

// Writes settings, loads a main window and then compares three things that have to agree: the
// controls of the pane, the global that holds the current choice and the setting as it stands
// after the load. Settings must be written before loaded(), since the load is what reads and
// repairs them. init() resets the environment before each test and data row, and the row without a
// stored key depends on that.
class tst_PaneSetupLists : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_env.setUp(); }
    void cleanupTestCase() { m_env.tearDown(); }
    void init() { m_env.reset(); }

    void createsOneButtonPerGroupStackedWithoutGaps();
    void remembersGroupOrFallsBackToFirst_data();
    void remembersGroupOrFallsBackToFirst();
    void reportsListHasMarkAndHiddenColumns();
    void listTypeAndViewsAreKeptOrRepaired_data();
    void listTypeAndViewsAreKeptOrRepaired();
    void viewButtonNamesClassificationViewAfterLoad();

private:
    std::unique_ptr<frmMain> loaded()
    {
        auto window = std::make_unique<frmMain>();
        window->Form_Load();
        return window;
    }
    // Returns null when the pane is missing or of another class; the tests check this before they
    // touch a control.
    static ChartReportPane *reports(const frmMain &window)
    {
        return dynamic_cast<ChartReportPane *>(window.pane(wtChartReport));
    }
    static PayeesAndCategoriesPane *lists(const frmMain &window)
    {
        return dynamic_cast<PayeesAndCategoriesPane *>(window.pane(wtPayeesAndCategories));
    }

    FrmMainEnvironment m_env;
};

void tst_PaneSetupLists::createsOneButtonPerGroupStackedWithoutGaps()
{
    auto window = loaded();
    // The pane built when asked for is laid out with the window's first placement.
    window->resize(1000, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    ChartReportPane *pane = reports(*window);
    QVERIFY(pane);
    // The order on the screen is not the order of the tags: the fifth button carries tag 7 and the
    // last one tag 4. No button carries tag 5. The doubled ampersand keeps the caption from
    // turning it into an access key.
    const struct {
        const char *caption;
        const char *tag;
    } expected[] = {{"Spending Habits", "0"}, {"What I Have", "1"}, {"What I Owe", "2"},       {"Investments", "3"},
                    {"Budgets", "7"},         {"Basic Reports && Charts", "6"}, {"My Favorites", "4"}};
    QCOMPARE(pane->typeButtonCount(), 7);
    for (int i = 0; i < 7; ++i) {
        PLCommandButton *button = pane->plcCRChartReportType(i);
        QCOMPARE(button->Caption(), QString::fromLatin1(expected[i].caption));
        QCOMPARE(button->property("Tag").toString(), QString::fromLatin1(expected[i].tag));
        // Sharing the first button's left edge makes the buttons one column, so the check below
        // needs to look at the vertical position alone.
        QCOMPARE(button->x(), pane->plcCRChartReportType(0)->x());
        if (i > 0) {
            const PLCommandButton *above = pane->plcCRChartReportType(i - 1);
            // An exact match rules out both a gap and an overlap: the top of a button is the top
            // of the one above plus its height.
            QCOMPARE(button->y(), above->y() + above->height());
            // A child widget created under a parent that is already visible stays hidden until it
            // is shown, so the added buttons are checked one by one.
            QVERIFY(!button->isHidden());
        }
    }
    savePicture(window->picWindow(wtChartReport), QSize(700, 400), "pane_reports.png");
}

// The stored value is a group's tag, while "pressed" is the index of a button. The two differ for
// most of the valid rows, which would expose a load that mixes them up.
void tst_PaneSetupLists::remembersGroupOrFallsBackToFirst_data()
{
    QTest::addColumn<QString>("stored");   // empty: no key
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QString>("afterLoad");
    QTest::addColumn<QString>("heading");
    // With no key the first group is pressed but nothing is written, so the key is still missing
    // afterwards. The invalid values below are overwritten with "0" instead.
    QTest::newRow("no key") << "" << 0 << "<missing>" << "Spending Habits";
    QTest::newRow("reserved group") << "5" << 0 << "0" << "Spending Habits";
    QTest::newRow("no such group") << "9" << 0 << "0" << "Spending Habits";
    QTest::newRow("not a number") << "abc" << 0 << "0" << "Spending Habits";
    // Tag 7 is higher than the last button index, 6, so a range check against the number of
    // buttons would wrongly reject it. It belongs to button 4.
    QTest::newRow("budgets, highest number") << "7" << 4 << "7" << "Budgets";
    QTest::newRow("my favorites") << "4" << 6 << "4" << "My Favorites";
    // The caption needs "&&" to show one ampersand, but the heading label must hold the plain text
    // with a single one.
    QTest::newRow("ampersand shown once") << "6" << 5 << "6" << "Basic Reports & Charts";
}

void tst_PaneSetupLists::remembersGroupOrFallsBackToFirst()
{
    QFETCH(QString, stored);
    QFETCH(int, pressed);
    QFETCH(QString, afterLoad);
    QFETCH(QString, heading);
    // An empty string stands for an absent key and is not stored, so that the load meets a key
    // that was never written.
    if (!stored.isEmpty())
        SettingsStore::write(QStringLiteral("ChartReport"), QStringLiteral("ChartReportType"), stored);
    auto window = loaded();
    ChartReportPane *pane = reports(*window);
    QVERIFY(pane);
    // Goes through the whole column of buttons, so a second button left down fails as surely as
    // the wrong one pressed.
    for (int i = 0; i < pane->typeButtonCount(); ++i)
        QCOMPARE(pane->plcCRChartReportType(i)->Status(), i == pressed ? qint32(plcDown) : qint32(plcUp));
    QCOMPARE(pane->lblCR(2)->text(), heading);
    // The global holds the tag and not the index: with "7" stored, button 4 is down and the global
    // is 7.
    QCOMPARE(lngChartReportType, pane->plcCRChartReportType(pressed)->property("Tag").toInt());
    QCOMPARE(FrmMainEnvironment::read(QStringLiteral("ChartReport"), QStringLiteral("ChartReportType")), afterLoad);
}

void tst_PaneSetupLists::reportsListHasMarkAndHiddenColumns()
{
    auto window = loaded();
    ChartReportPane *pane = reports(*window);
    QVERIFY(pane);
    Grid *grid = pane->msgCR(0);
    // The 16-pixel mark at 15 twips a pixel and an "X" of 105 twips.
    QCOMPARE(grid->ColWidth(0), 16 * 15 + 105.0);
    // The last column stays in the grid at width zero, and the list has no rows yet: the load
    // prepares the columns without filling them.
    QCOMPARE(grid->ColWidth(grid->Cols() - 1), 0.0);
    QCOMPARE(grid->Rows(), 0);
}

// Each setting has a fallback of its own: the list type goes to 1, the payee view to 3 and the
// category view to 1.
void tst_PaneSetupLists::listTypeAndViewsAreKeptOrRepaired_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("afterLoad");
    QTest::newRow("second classification") << "PayeesAndCategories" << "PayeesAndCategoriesType" << "3" << 3 << "3";
    // The four list type buttons are numbered 0 to 3, so 4 is the first value past them and -1 the
    // first below.
    QTest::newRow("list type past buttons") << "PayeesAndCategories" << "PayeesAndCategoriesType" << "4" << 1 << "1";
    QTest::newRow("list type negative") << "PayeesAndCategories" << "PayeesAndCategoriesType" << "-1" << 1 << "1";
    QTest::newRow("list type not a number") << "PayeesAndCategories" << "PayeesAndCategoriesType" << "x" << 1 << "1";
    QTest::newRow("payee view past menu") << "PayeeView" << "ViewType" << "4" << 3 << "3";
    QTest::newRow("payee view phones") << "PayeeView" << "ViewType" << "1" << 1 << "1";
    QTest::newRow("category view past menu") << "CategoryView" << "ViewType" << "2" << 1 << "1";
    // Zero is a valid choice here and must survive the load, not be taken for a missing or
    // unreadable value.
    QTest::newRow("classification just items") << "ClassificationView" << "ViewType" << "0" << 0 << "0";
}

void tst_PaneSetupLists::listTypeAndViewsAreKeptOrRepaired()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(int, expected);
    QFETCH(QString, afterLoad);
    SettingsStore::write(section, key, stored);
    auto window = loaded();
    PayeesAndCategoriesPane *pane = lists(*window);
    QVERIFY(pane);
    // The list type shows in a global and in the pressed button, while the three views show as the
    // checked entry of a menu, so the two kinds are read back differently.
    if (section == QLatin1String("PayeesAndCategories")) {
        QCOMPARE(lngPayeesAndCategoriesType, expected);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(pane->plcPACPayeesAndCategoriesType(i)->Status(), i == expected ? qint32(plcDown) : qint32(plcUp));
    } else {
        // Turns the section into the index of its menu: 0 for payees, 1 for categories and 2 for
        // the remaining case, classifications.
        const int menu = section == QLatin1String("PayeeView") ? 0 : section == QLatin1String("CategoryView") ? 1 : 2;
        QCOMPARE(pane->checkedView(menu), expected);
    }
    QCOMPARE(FrmMainEnvironment::read(section, key), afterLoad);
}

// The caption depends on two settings together, the list type and the view saved for that kind of
// list, so both are stored before the load.
void tst_PaneSetupLists::viewButtonNamesClassificationViewAfterLoad()
{
    SettingsStore::write(QStringLiteral("PayeesAndCategories"), QStringLiteral("PayeesAndCategoriesType"),
                         QStringLiteral("0"));
    SettingsStore::write(QStringLiteral("ClassificationView"), QStringLiteral("ViewType"), QStringLiteral("0"));
    auto window = loaded();
    PayeesAndCategoriesPane *pane = lists(*window);
    QVERIFY(pane);
    // The ampersand in front of "View" marks the access key and is part of the caption text that
    // is compared.
    QCOMPARE(pane->plcPAC(0)->Caption(), QStringLiteral("&View: Just Classification Items"));
    savePicture(window->picWindow(wtPayeesAndCategories), QSize(700, 400), "pane_payeesandcategories.png");
}

QTEST_MAIN(tst_PaneSetupLists)
#include "tst_panesetup_lists.moc"
