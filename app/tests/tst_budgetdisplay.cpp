// The budget pane as a person sees and clicks it: a click on a row's name makes that row the one
// the panel and "Set" act on; amounts show whole, in the month boxes and in the grid's columns,
// and an amount too wide for its box shows its start with the whole amount in the tooltip, never
// its end; names the grid cannot hold end in an ellipsis.
#include "budgetfixture.h"

#include "ui/figurebox.h"
#include "ui/messageboxscript.h"
#include "ui/picklist.h"
#include "ui/twips.h"

#include <QLabel>
#include <QPushButton>

using namespace BudgetTest;

namespace {

const QChar kEllipsis(0x2026);

}  // namespace

class tst_BudgetDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpBudgetCases(m_env); }
    void cleanupTestCase() { tearDownBudgetCases(m_env); }
    void init() { m_s.openInMonthView(m_env); }
    void cleanup() { m_s.close(); }

    void clickOnANameMakesItsRowTheOneSetWritesTo();
    void amountsShowWholeInTheBoxesAndTheGrid();
    void amountTooWideForItsBoxShowsItsStart();
    void namesCutAtTheMinimumSizeEndInAnEllipsis();
    void namesTakeTheRoomTheAmountsLeave();

private:
    void clickCell(int row, int col)
    {
        Grid *g = m_s.grid();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, g->cellRect(row, col).center()));
    }
    void set(const QString &amount)
    {
        BudgetPane *p = m_s.pane();
        m_s.typeInto(p->txtBUD(0), amount);
        QTest::mouseClick(p->cmdBUD(1), Qt::LeftButton);
    }

    FrmMainEnvironment m_env;
    Session m_s;
};

void tst_BudgetDisplay::clickOnANameMakesItsRowTheOneSetWritesTo()
{
    const Numbers &n = numbers();
    m_s.showBudget();
    BudgetPane *p = m_s.pane();
    Grid *g = m_s.grid();
    m_s.select(n.car, bvrExpenseCategory, 4);
    const int dining = m_s.rowOf(n.dining, bvrExpenseSubCategory);
    clickCell(dining, 0);
    QCOMPARE(g->Row(), dining);
    QCOMPARE(g->Col(), 1);   // as a drag from the names: the first amount column
    QCOMPARE(p->lblBud(1)->text(), QStringLiteral("Dining"));
    MessageBoxScript script;
    set(QStringLiteral("70"));
    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(stored(true, n.dining), QStringList(12, QStringLiteral("70")).join(QLatin1Char(' ')));
    QCOMPARE(stored(false, n.car), QStringLiteral("none"));
    QCOMPARE(g->TextMatrix(dining, 12), QStringLiteral("70"));

    // A section's title is made current too, and the panel then takes nothing.
    const int title = m_s.rowOf(n.salary, bvrIncomeCategory) - 1;
    QCOMPARE(g->TextMatrix(title, g->Cols() - 1), QString::number(bvrIncomeTitle));
    clickCell(title, 0);
    QCOMPARE(g->Row(), title);
    QVERIFY(!p->cmdBUD(1)->isEnabled());
    // The totals' names are no row to take.
    clickCell(1, 0);
    QCOMPARE(g->Row(), title);
}

void tst_BudgetDisplay::amountsShowWholeInTheBoxesAndTheGrid()
{
    const Numbers &n = numbers();
    m_s.showBudget();
    BudgetPane *p = m_s.pane();
    Grid *g = m_s.grid();
    m_s.select(n.car, bvrExpenseCategory);
    set(QStringLiteral("99999999.99"));
    QCOMPARE(stored(false, n.car), QStringList(12, QStringLiteral("99999999.99")).join(QLatin1Char(' ')));
    const QString whole = QStringLiteral("99,999,999.99");
    const int car = m_s.rowOf(n.car, bvrExpenseCategory);
    for (int m = 1; m <= 12; ++m) {
        QLineEdit *box = p->txtBUD(m);
        QCOMPARE(box->text(), whole);
        QVERIFY2(FigureBox::textFits(box), qPrintable(box->objectName()));
        QCOMPARE(box->toolTip(), QString());
        // The columns widened with the total the save made: no '#' marks where there is room.
        for (const int row : {1, car}) {
            QCOMPARE(g->TextMatrix(row, m), whole);
            QCOMPARE(g->shownText(row, m), whole);
        }
    }
}

void tst_BudgetDisplay::amountTooWideForItsBoxShowsItsStart()
{
    const Numbers &n = numbers();
    m_s.showBudget();
    BudgetPane *p = m_s.pane();
    m_s.select(n.car, bvrExpenseCategory);
    set(QStringLiteral("900000000000"));
    const QString whole = QStringLiteral("900,000,000,000");
    for (int m = 1; m <= 12; ++m) {
        QLineEdit *box = p->txtBUD(m);
        QCOMPARE(box->text(), whole);
        QVERIFY(!FigureBox::textFits(box));
        // The start shows ("900,000,0..."), not the end ("...000,000,000"), and the tooltip holds it all.
        QCOMPARE(box->cursorPosition(), 0);
        QCOMPARE(box->toolTip(), whole);
    }
    // Saved from its box: the box shows its start again once left, its text still all selected.
    m_s.typeInto(p->txtBUD(3), QStringLiteral("800000000000"));
    m_s.grid()->setFocus();
    QCOMPARE(stored(false, n.car).section(QLatin1Char(' '), 2, 2), QStringLiteral("800000000000"));
    QLineEdit *march = p->txtBUD(3);
    QCOMPARE(march->text(), QStringLiteral("800,000,000,000"));
    QCOMPARE(march->cursorPosition(), 0);
    QCOMPARE(march->toolTip(), march->text());
    // With the focus it edits as any box: the cursor goes where the user puts it.
    march->setFocus();
    march->end(false);
    QCOMPARE(march->cursorPosition(), march->text().size());
}

void tst_BudgetDisplay::namesCutAtTheMinimumSizeEndInAnEllipsis()
{
    m_s.showBudget();
    m_s.window->resize(m_s.window->minimumSize());
    QCoreApplication::processEvents();
    Grid *g = m_s.grid();
    const QString name = QStringLiteral("Total Expense Categories:");
    QCOMPARE(g->TextMatrix(1, 0), name);
    const QString shown = g->shownText(1, 0);
    QVERIFY2(shown.endsWith(kEllipsis) && name.startsWith(shown.chopped(1)), qPrintable(shown));
    QVERIFY(shown.size() > 5);
}

void tst_BudgetDisplay::namesTakeTheRoomTheAmountsLeave()
{
    // By year one amount column leaves the grid room beside it: the names take all of it, up to
    // a pixel and the grid lines, rather than stop at the longest name with empty grid beside.
    lngBudgetViewType = 2;
    m_s.showBudget();
    Grid *g = m_s.grid();
    double used = 0;
    for (int col = 0; col < g->Cols() - 1; ++col)
        used += g->ColWidth(col);
    const double left = g->viewportWidthTwips() - used;
    QVERIFY2(left >= 0 && left < Twips::fromPixelsX(g->GridLineWidth() * g->Cols() + 1), qPrintable(QString::number(left)));
    QCOMPARE(g->shownText(1, 0), g->TextMatrix(1, 0));
}

QTEST_MAIN(tst_BudgetDisplay)
#include "tst_budgetdisplay.moc"
