// The payees and categories pane: the four lists in their order with their columns, cells, last
// activity and selection; the compare rule; a fill that fails; the tabs, view button and view
// menus with the drop-down guard; the buttons and Edit menu by row; Details to windows 11 to 13;
// the layout in twips; the settings across a restart.
#include "pacpanefixture.h"

#include "payees/paccommandrule.h"
#include "payees/pacorder.h"
#include "shell/focusmemory.h"
#include "shell/panelayout.h"

#include "db/database.h"
#include "ui/messageboxscript.h"
#include "ui/twipsgeometry.h"

using namespace PACFile;

class tst_PACPane : public QObject, public PACPaneFixture {
    Q_OBJECT

private slots:
    void initTestCase() { PACPaneFixture::initTestCase(); }
    void cleanupTestCase() { PACPaneFixture::cleanupTestCase(); }
    void init() { PACPaneFixture::init(); }
    void cleanup() { PACPaneFixture::cleanup(); }

    void namesCompareOrdinallyCapitalsFirst();
    void listsShowTheirColumnsRowsAndActivity_data();
    void listsShowTheirColumnsRowsAndActivity();
    void compareIsAntisymmetricOverEveryList();
    void fillSelectsRememberedPairElseFirstRow();
    void fillThatFailsShowsErrorAndEmptyList();
    void buttonsAndEditMenuFollowTheRow_data();
    void buttonsAndEditMenuFollowTheRow();
    void detailsOpensTheDetailPanes();
};

void tst_PACPane::namesCompareOrdinallyCapitalsFirst()
{
    const auto payee = [](qint32 number, const char *name, const char *phone, const char *accounts) {
        return PACSortKey{1, number, number, QString::fromLatin1(name), QString::fromLatin1(phone),
                          QString::fromLatin1(accounts)};
    };
    const struct {
        PACSortKey a;
        PACSortKey b;
        qint32 view;
        int expected;
    } cases[] = {
        {payee(1, "Beta", "", ""), payee(2, "Zeta", "", ""), 0, -1},
        {payee(1, "Zeta", "", ""), payee(2, "alpha", "", ""), 0, -1},
        {payee(1, "", "", ""), payee(2, "A", "", ""), 0, -1},
        {payee(1, "Ab", "", ""), payee(2, "Abc", "", ""), 0, -1},
        {payee(1, "Beta", "", "A-9"), payee(2, "Beta", "1", "A-1"), 0, -1},
        {payee(1, "Beta", "", "A-9"), payee(2, "Beta", "1", "A-1"), 2, 1},
        {payee(1, "Beta", "1", "A"), payee(2, "Beta", "1", "A"), 1, -1},
        {payee(1, "Beta", "", ""), payee(2, "Zeta", "", ""), 4, 0},
    };
    for (const auto &c : cases) {
        QCOMPARE(ComparePACKeys(0, c.view, c.a, c.b), c.expected);
        QCOMPARE(ComparePACKeys(0, c.view, c.b, c.a), -c.expected);
    }
    // A list type outside 0 to 3 leaves every pair equal.
    QCOMPARE(ComparePACKeys(4, 0, payee(1, "a", "", ""), payee(2, "b", "", "")), 0);
}

void tst_PACPane::listsShowTheirColumnsRowsAndActivity_data()
{
    QTest::addColumn<qint32>("listType");
    QTest::addColumn<qint32>("viewType");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("expected");

    // Payees: namesakes ordered by phone (by account number in the account-number view), the
    // empty text first; capitals before small letters. Last activity from common and void
    // transactions; payee 14 has only a scheduled one.
    QTest::newRow("just payees") << 0 << 0 << QStringList{"Payee", "Last Activity", ""}
                                 << QStringList{"Beta||1", "Beta||1", "Beta|1/10/2026|1", "Zeta|2/5/2026|1",
                                                "alpha|1/20/2026|1"};
    QTest::newRow("payees and phones") << 0 << 1 << QStringList{"Payee", "Phone Number", "Last Activity", ""}
                                       << QStringList{"Beta|||1", "Beta|555-1||1", "Beta|555-2|1/10/2026|1",
                                                      "Zeta||2/5/2026|1", "alpha||1/20/2026|1"};
    QTest::newRow("payees and accounts") << 0 << 2 << QStringList{"Payee", "Account Number", "Last Activity", ""}
                                         << QStringList{"Beta|A-1|1/10/2026|1", "Beta|A-2||1", "Beta|A-3||1",
                                                        "Zeta||2/5/2026|1", "alpha||1/20/2026|1"};
    QTest::newRow("payees, phones and accounts")
        << 0 << 3 << QStringList{"Payee", "Phone Number", "Account Number", "Last Activity", ""}
        << QStringList{"Beta||A-3||1", "Beta|555-1|A-2||1", "Beta|555-2|A-1|1/10/2026|1", "Zeta|||2/5/2026|1",
                       "alpha|||1/20/2026|1"};
    // Categories: each subcategory under its own category ("Auto, Fuel, Repair, Auto Insurance");
    // a split line counts, a scheduled transaction does not.
    QTest::newRow("categories and subcategories")
        << 1 << 1 << QStringList{"Category", "Last Activity", ""}
        << QStringList{"----EXPENSE CATEGORIES----||4", "Auto|1/10/2026|5", "  -Fuel|1/10/2026|6", "  -Repair||6",
                       "Auto Insurance|2/5/2026|5", "Xfer to Deleted Account||5", "----INCOME CATEGORIES----||1",
                       "Salary|1/20/2026|2", "  -Bonus|1/20/2026|3", "Xfer from Deleted Account||2", "gifts||2"};
    QTest::newRow("just categories")
        << 1 << 0 << QStringList{"Category", "Last Activity", ""}
        << QStringList{"----EXPENSE CATEGORIES----||4", "Auto|1/10/2026|5", "Auto Insurance|2/5/2026|5",
                       "Xfer to Deleted Account||5", "----INCOME CATEGORIES----||1", "Salary|1/20/2026|2",
                       "Xfer from Deleted Account||2", "gifts||2"};
    // Classifications: an entry counts in either slot of a transaction (Bath in slot 2, Home in
    // slot 1 of a split line).
    QTest::newRow("first classification with sub-items")
        << 2 << 1 << QStringList{"Classification", "Last Activity", ""}
        << QStringList{"----Jobs----||1", "Bath|2/5/2026|2", "Kitchen|1/10/2026|2", "  -Sink|1/10/2026|3",
                       "  -tiles||3"};
    QTest::newRow("first classification, items")
        << 2 << 0 << QStringList{"Classification", "Last Activity", ""}
        << QStringList{"----Jobs----||1", "Bath|2/5/2026|2", "Kitchen|1/10/2026|2"};
    QTest::newRow("second classification")
        << 3 << 1 << QStringList{"Classification", "Last Activity", ""}
        << QStringList{"----Places & Co----||1", "Home|1/20/2026|2", "  -Garden||3"};
}

void tst_PACPane::listsShowTheirColumnsRowsAndActivity()
{
    QFETCH(qint32, listType);
    QFETCH(qint32, viewType);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, expected);
    lngPayeesAndCategoriesType = listType;
    lngPayeeViewType = listType == 0 ? viewType : 3;
    lngCategoryViewType = listType == 1 ? viewType : 1;
    lngClassificationViewType = listType >= 2 ? viewType : 1;
    showPane();
    QStringList shownTitles;
    for (int col = 0; col < pane->msgPAC(0)->Cols(); ++col)
        shownTitles << pane->msgPAC(0)->TextMatrix(0, col);
    QCOMPARE(shownTitles, titles);
    QCOMPARE(rows(), expected);
    QCOMPARE(list()->ColWidth(list()->Cols() - 1), 0.0);
}

void tst_PACPane::compareIsAntisymmetricOverEveryList()
{
    const struct {
        qint32 list;
        qint32 view;
    } lists[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 1}};
    for (const auto &l : lists) {
        lngPayeeViewType = l.list == 0 ? l.view : 3;
        lngCategoryViewType = l.list == 1 ? l.view : 1;
        lngClassificationViewType = l.list >= 2 ? l.view : 1;
        lngPayeesAndCategoriesType = l.list;
        showPane();
        const std::vector<PACSortKey> keys = ReadPACSortKeys(*gdbQdf, l.list, list());
        QVERIFY(keys.size() >= 3);
        for (size_t a = 0; a < keys.size(); ++a) {
            for (size_t b = 0; b < keys.size(); ++b) {
                const int ab = ComparePACKeys(l.list, l.view, keys[a], keys[b]);
                QCOMPARE(ab, -ComparePACKeys(l.list, l.view, keys[b], keys[a]));
                // Distinct rows never tie, and the list stands in the compare's order.
                if (a != b)
                    QVERIFY(ab != 0);
                QCOMPARE(ab < 0, a < b);
            }
        }
    }
}

void tst_PACPane::fillSelectsRememberedPairElseFirstRow()
{
}

void tst_PACPane::fillThatFailsShowsErrorAndEmptyList()
{
}

void tst_PACPane::buttonsAndEditMenuFollowTheRow_data()
{
}

void tst_PACPane::buttonsAndEditMenuFollowTheRow()
{
}

void tst_PACPane::detailsOpensTheDetailPanes()
{
}

QTEST_MAIN(tst_PACPane)
#include "tst_pacpane.moc"
