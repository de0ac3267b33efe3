// The budget pane at the edge of the currency range: an amount that would take a row's quarter
// or year, a total row's month, quarter or year beyond the range is refused by "Set" and by a
// month box, nothing written, with a message that names the largest amount accepted (which is
// then accepted); a file that already holds such amounts opens the pane with the error in the
// cells that overflow, and lowering an amount mends it.
#include "budgetfixture.h"

#include "ui/messageboxscript.h"
#include "ui/picklist.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace BudgetTest;

namespace {

const QString kHuge = QStringLiteral("900000000000000");
const QString kTooLargeQuick =
    QStringLiteral("This budget amount is too large: the largest amount that can be set here is %1.");
const QString kTooLarge =
    QStringLiteral("This budget amount is too large: the largest amount accepted here is %1.");
// The largest amount a month may take beside 900,000,000,000,000 in another month of the type.
const QString kBesideHuge = QStringLiteral("22,337,203,685,477.58");

}  // namespace

class tst_BudgetLimits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpBudgetCases(m_env); }
    void cleanupTestCase() { tearDownBudgetCases(m_env); }
    void init() { m_s.openInMonthView(m_env); }
    void cleanup() { m_s.close(); }

    void setRefusesAnAmountThatTakesATotalOutOfRange_data();
    void setRefusesAnAmountThatTakesATotalOutOfRange();
    void monthBoxRefusesAnAmountThatTakesATotalOutOfRange();
    void budgetHoldingSuchAmountsOpensAndIsMendedByLowering_data();
    void budgetHoldingSuchAmountsOpensAndIsMendedByLowering();

private:
    FrmMainEnvironment m_env;
    Session m_s;
};

void tst_BudgetLimits::setRefusesAnAmountThatTakesATotalOutOfRange_data()
{
    QTest::addColumn<QString>("carJanuary");  // stored before, empty for none
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("period");          // 0 month, 4 year
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("expected");    // the target's stored row, or the largest amount offered
    // Twelve times the largest amount per month is the largest year the expense total can show:
    // 922,337,203,685,477.5807 / 12. The message offers it in cents, less the fraction of a cent.
    const QString largest = QStringLiteral("76861433640456.465");
    const QString offered = QStringLiteral("76,861,433,640,456.46");
    QTest::newRow("largest year") << "" << "car" << largest << 0 << false
                                  << QStringList(12, largest).join(QLatin1Char(' '));
    QTest::newRow("a ten-thousandth more") << "" << "car" << largest + QLatin1Char('1') << 0 << false << offered;
    QTest::newRow("the amount offered") << "" << "car" << offered << 0 << false
                                        << QStringList(12, QStringLiteral("76861433640456.46")).join(QLatin1Char(' '));
    QTest::newRow("every month") << "" << "car" << kHuge << 0 << false << offered;
    QTest::newRow("beyond the currency range") << "" << "car" << "1,000,000,000,000,000" << 0 << false << offered;
    QTest::newRow("once a year") << "" << "car" << kHuge << 4 << true
                                 << kHuge + QStringLiteral(" 0 0 0 0 0 0 0 0 0 0 0");
    // A type's year total may reach the largest currency amount itself, to the last ten-thousandth.
    const QString largestAmount = QStringLiteral("922337203685477.5807");
    QTest::newRow("the largest amount once a year") << "" << "car" << largestAmount << 4 << true
                                                    << largestAmount + QStringLiteral(" 0 0 0 0 0 0 0 0 0 0 0");
    QTest::newRow("once a year on a second category") << kHuge << "food" << kHuge << 4 << true << kBesideHuge;
    QTest::newRow("the rest of the total on a second category")
        << kHuge << "food" << QStringLiteral("22337203685477.5807") << 4 << true
        << QStringLiteral("22337203685477.5807 0 0 0 0 0 0 0 0 0 0 0");
    QTest::newRow("on a sub-category") << kHuge << "groceries" << kHuge << 4 << true << kBesideHuge;
    QTest::newRow("income has its own total") << kHuge << "salary" << kHuge << 4 << true
                                              << kHuge + QStringLiteral(" 0 0 0 0 0 0 0 0 0 0 0");
}

void tst_BudgetLimits::setRefusesAnAmountThatTakesATotalOutOfRange()
{
    QFETCH(QString, carJanuary);
    QFETCH(QString, target);
    QFETCH(QString, amount);
    QFETCH(int, period);
    QFETCH(bool, checked);
    QFETCH(QString, expected);
    const Numbers &n = numbers();
    if (!carJanuary.isEmpty())
        setBudget(false, n.car, {carJanuary});
    m_s.showBudget();
    BudgetPane *p = m_s.pane();
    const bool sub = target == QLatin1String("groceries");
    const qint32 number = target == QLatin1String("car")    ? n.car
                          : target == QLatin1String("food") ? n.food
                          : sub                             ? n.groceries
                                                            : n.salary;
    m_s.select(number, sub ? bvrExpenseSubCategory
                           : target == QLatin1String("salary") ? bvrIncomeCategory : bvrExpenseCategory);
    p->cboBUD(0)->setListIndex(period);
    p->chkBUD(0)->setChecked(checked);
    const QString before = allBudgetRows();
    MessageBoxScript script;
    m_s.typeInto(p->txtBUD(0), amount);
    QTest::mouseClick(p->cmdBUD(1), Qt::LeftButton);
    if (!expected.contains(QLatin1Char(' '))) {
        QCOMPARE(script.asked().size(), 1);
        QCOMPARE(script.lastText(), kTooLargeQuick.arg(expected));
        QCOMPARE(allBudgetRows(), before);
        QVERIFY(p->txtBUD(0)->hasFocus());
        return;
    }
    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(stored(sub, number), expected);
    // Every view shows it: the largest figure, the total's year, still fits.
    for (int view : {1, 2, 0}) {
        p->SetBudgetViewType(view, 1);
        QCOMPARE(script.asked().size(), 0);
        for (int row = 1; row < m_s.grid()->Rows(); ++row)
            QVERIFY(m_s.grid()->TextMatrix(row, 1) != BudgetAmounts::OverflowText());
    }
}

void tst_BudgetLimits::monthBoxRefusesAnAmountThatTakesATotalOutOfRange()
{
    const Numbers &n = numbers();
    m_s.showBudget();
    BudgetPane *p = m_s.pane();
    m_s.select(n.car, bvrExpenseCategory);
    MessageBoxScript script;
    m_s.typeInto(p->txtBUD(1), kHuge);
    m_s.typeInto(p->txtBUD(2), kHuge);  // leaving January saves it
    QCOMPARE(script.asked().size(), 0);
    const QString before = allBudgetRows();
    // Beyond what the year's total can show, and beyond the currency range itself: both name the
    // largest amount February can take beside January.
    for (const QString &text : {kHuge, QStringLiteral("1000000000000000")}) {
        m_s.typeInto(p->txtBUD(2), text);
        m_s.grid()->setFocus();
        QCOMPARE(script.lastText(), kTooLarge.arg(kBesideHuge));
        QCOMPARE(allBudgetRows(), before);
        QCOMPARE(stored(false, n.car), kHuge + QStringLiteral(" 0 0 0 0 0 0 0 0 0 0 0"));
        QVERIFY(p->txtBUD(2)->hasFocus());
        QVERIFY(ChangedFlag::of(p->txtBUD(2))->isSet());
    }
    QCOMPARE(script.asked().size(), 2);
    QCOMPARE(m_s.grid()->TextMatrix(1, 1), QStringLiteral("900,000,000,000,000"));
    // The amount offered is taken.
    m_s.typeInto(p->txtBUD(2), kBesideHuge);
    m_s.grid()->setFocus();
    QCOMPARE(script.asked().size(), 2);
    QCOMPARE(stored(false, n.car), kHuge + QStringLiteral(" 22337203685477.58 0 0 0 0 0 0 0 0 0 0"));
    QCOMPARE(m_s.grid()->TextMatrix(1, 2), kBesideHuge);
}

void tst_BudgetLimits::budgetHoldingSuchAmountsOpensAndIsMendedByLowering_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("car");        // Car's first value cell
    QTest::addColumn<QString>("expense");    // the expense total's
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("lowered");    // the expense total's after Car's January is 100
    QTest::addColumn<QString>("mended");     // after Car is set to 100 a month
    QTest::addColumn<QString>("carMended");
    QTest::newRow("month") << 0 << "900,000,000,000,000" << "Overflow" << "1,500" << "900,000,000,000,100"
                           << "900,000,000,000,100" << "100";
    QTest::newRow("quarter") << 1 << "Overflow" << "Overflow" << "4,500" << "Overflow" << "900,000,000,000,300"
                             << "300";
    QTest::newRow("year") << 2 << "Overflow" << "Overflow" << "18,000" << "Overflow" << "900,000,000,001,200"
                          << "1,200";
}

void tst_BudgetLimits::budgetHoldingSuchAmountsOpensAndIsMendedByLowering()
{
    QFETCH(int, view);
    QFETCH(QString, car);
    QFETCH(QString, expense);
    QFETCH(QString, income);
    QFETCH(QString, lowered);
    QFETCH(QString, mended);
    QFETCH(QString, carMended);
    const Numbers &n = numbers();
    // Stored by the record operations, which check each amount alone.
    setBudget(false, n.car, QStringList(12, kHuge));
    setBudget(false, n.food, {kHuge});
    setBudget(false, n.salary, QStringList(12, QStringLiteral("1500")));
    lngBudgetViewType = view;
    MessageBoxScript script;
    m_s.showBudget();
    QCOMPARE(script.asked().size(), 0);
    Grid *g = m_s.grid();
    BudgetPane *p = m_s.pane();
    QCOMPARE(g->Rows(), 13);
    QCOMPARE(g->TextMatrix(m_s.rowOf(n.car, bvrExpenseCategory), 1), car);
    QCOMPARE(g->TextMatrix(1, 1), expense);
    QCOMPARE(g->TextMatrix(2, 1), income);
    QCOMPARE(g->TextMatrix(m_s.rowOf(n.salary, bvrIncomeCategory), 1), income);
    m_s.select(n.car, bvrExpenseCategory);
    QVERIFY(p->txtBUD(1)->isEnabled());
    QCOMPARE(p->txtBUD(12)->text(), QStringLiteral("900,000,000,000,000"));
    // Lowering one month is let through although the year stays out of range.
    m_s.typeInto(p->txtBUD(1), QStringLiteral("100"));
    m_s.grid()->setFocus();
    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(stored(false, n.car).section(QLatin1Char(' '), 0, 1), QStringLiteral("100 ") + kHuge);
    QCOMPARE(g->TextMatrix(1, 1), lowered);
    m_s.typeInto(p->txtBUD(0), QStringLiteral("100"));
    QTest::mouseClick(p->cmdBUD(1), Qt::LeftButton);
    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(stored(false, n.car), QStringList(12, QStringLiteral("100")).join(QLatin1Char(' ')));
    QCOMPARE(g->TextMatrix(1, 1), mended);
    QCOMPARE(g->TextMatrix(m_s.rowOf(n.car, bvrExpenseCategory), 1), carMended);
}

QTEST_MAIN(tst_BudgetLimits)
#include "tst_budgetlimits.moc"
