// Tab in the loaded main window: on every pane with a column or bar of command buttons, Tab runs
// from the pane's starting control through its controls and back round to it, and Shift+Tab runs
// the same round backwards; no control holds the focus for good.
#include "investmentfixture.h"
#include "tst_frmmain_fixture.h"

#include "shell/datafileopen.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "ui/grid.h"
#include "ui/listview.h"

#include <QApplication>
#include <QTest>

namespace {

constexpr qint32 kPayee = 7;

QString nameOf(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("<none>");
    const QString name = widget->objectName();
    return name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name;
}

}  // namespace

class TestTabCycleWindow : public QObject, public InvestmentFixture {
    Q_OBJECT
private slots:
    void initTestCase() { m_env.setUp(); }
    void cleanupTestCase()
    {
        close();
        m_env.tearDown();
    }
    void init();
    void cleanup()
    {
        window.reset();
        close();
    }

    void tabRunsRoundThePane_data();
    void tabRunsRoundThePane();
    void selectionLooksFocusedOnlyWhileFocused_data();
    void selectionLooksFocusedOnlyWhileFocused();

private:
    // The controls that key reaches from the focus, one press at a time, up to the press that
    // comes back to where it began; the start first. Empty when it never comes back.
    static QList<QWidget *> round(Qt::KeyboardModifiers modifiers)
    {
        QWidget *start = QApplication::focusWidget();
        QList<QWidget *> reached{start};
        for (int press = 0; press < 60; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            QApplication::processEvents();
            QWidget *now = QApplication::focusWidget();
            if (now == start)
                return reached;
            reached << now;
        }
        qWarning().noquote() << "never back to" << nameOf(start) << "; the last reached:" << nameOf(reached.last());
        return {};
    }

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> window;
};

void TestTabCycleWindow::init()
{
    m_env.reset();
    openInvestmentFile();
    addPayee(kPayee, QStringLiteral("Grocer"));
    strAppTitle = QStringLiteral("Coinwell");
    window = std::make_unique<frmMain>();
    window->Form_Load();
    window->resize(1000, 650);
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    InitDataFileSession(*window);
}

void TestTabCycleWindow::tabRunsRoundThePane_data()
{
    QTest::addColumn<qint32>("pane");
    QTest::addColumn<qint32>("record");
    QTest::addColumn<QString>("lastButton");   // a control the round must pass: the pane's last button
    QTest::newRow("payment calendar") << qint32(wtPaymentCalendar) << 0 << "cmdPC5";
    QTest::newRow("account manager") << qint32(wtAccountManager) << 0 << "cmdAM3";
    QTest::newRow("investment manager") << qint32(wtInvestmentManager) << 0 << "cmdIM5";
    QTest::newRow("reports") << qint32(wtChartReport) << 0 << "cmdCR0";
    QTest::newRow("payees and categories") << qint32(wtPayeesAndCategories) << 0 << "cmdPAC1";
    QTest::newRow("account details") << qint32(wtAccountDetails) << qint32(CashA) << "cmdAD2";
    QTest::newRow("investment details") << qint32(wtAccountItemDetails) << qint32(Beta) << "cmdAID0";
    QTest::newRow("payee details") << qint32(wtPayeeDetails) << kPayee << "cmdPD0";
    QTest::newRow("category details") << qint32(wtCategoryDetails) << 1 << "msgCD2";
    QTest::newRow("chart details") << qint32(wtChartReportDetails) << 1 << "cmdCRD1";
}

void TestTabCycleWindow::tabRunsRoundThePane()
{
    QFETCH(qint32, pane);
    QFETCH(qint32, record);
    QFETCH(QString, lastButton);
    window->windowSwitch().GotoWindow(pane, record ? Variant::fromLong(record) : Variant::null(), Variant::null(),
                                      Variant::null(), false);
    QApplication::processEvents();
    QCOMPARE(window->windowSwitch().lngCurrWindow(), pane);
    window->windowSwitch().RestoreWindowFocus();
    QApplication::processEvents();
    QWidget *start = QApplication::focusWidget();
    QVERIFY(start);

    const QList<QWidget *> forward = round(Qt::NoModifier);
    QVERIFY(forward.size() > 1);
    QStringList names;
    for (QWidget *control : forward) {
        QVERIFY2(window->pane(pane)->box()->isAncestorOf(control), qPrintable(nameOf(control)));
        names << nameOf(control);
    }
    QVERIFY2(names.contains(lastButton), qPrintable(names.join(QLatin1String(", "))));

    QCOMPARE(QApplication::focusWidget(), start);
    const QList<QWidget *> backward = round(Qt::ShiftModifier);
    QList<QWidget *> expected{start};
    for (qsizetype i = forward.size() - 1; i > 0; --i)
        expected << forward.at(i);
    QCOMPARE(backward, expected);
}

// A list's selected row is dark only while the list has the focus; once Tab has moved on, it turns
// pale as in every other list, so that only the focused control looks focused.
void TestTabCycleWindow::selectionLooksFocusedOnlyWhileFocused_data()
{
    QTest::addColumn<qint32>("pane");
    QTest::addColumn<QString>("list");
    QTest::newRow("account manager") << qint32(wtAccountManager) << "lvwAM0";
    QTest::newRow("budget") << qint32(wtBudget) << "msgBUD0";
}

void TestTabCycleWindow::selectionLooksFocusedOnlyWhileFocused()
{
    QFETCH(qint32, pane);
    QFETCH(QString, list);
    window->windowSwitch().GotoWindow(pane, Variant::null(), Variant::null(), Variant::null(), false);
    QApplication::processEvents();
    QWidget *box = window->pane(pane)->box();
    QWidget *control = box->findChild<QWidget *>(list);
    QVERIFY(control);
    auto *listView = qobject_cast<ListView *>(control);
    QWidget *focusTarget = listView ? listView->currentItemView() : control;
    const auto selectionColor = [&] {
        if (listView)
            return listView->currentItemView()->palette().color(QPalette::Active, QPalette::Highlight);
        return static_cast<Grid *>(control)->BackColorSel();
    };

    focusTarget->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), focusTarget);
    QCOMPARE(selectionColor(), QColor(40, 105, 155));

    QTest::keyClick(focusTarget, Qt::Key_Tab);
    QApplication::processEvents();
    QVERIFY(QApplication::focusWidget() != focusTarget);
    QCOMPARE(selectionColor(), QColor(210, 230, 240));
}

QTEST_MAIN(TestTabCycleWindow)
#include "tst_tabcycle_window.moc"
