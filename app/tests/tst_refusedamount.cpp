// One wording for an amount that a field refuses, wherever it is typed: a register's amount, a
// budget month and the new-account wizard's opening balance say the same of a text that is no
// amount, and an amount outside a field's limits is told them in that same wording.
#include "budgetfixture.h"
#include "validatortestfixture.h"

#include "accounts/newaccount.h"
#include "register/amountvalidators.h"

#include "frmnawizard.h"
#include "nawizardtextbox.h"

#include "ui/messageboxscript.h"

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace BudgetTest;

namespace {

enum Field { RegisterAmount, BudgetMonth, WizardOpeningBalance };

}  // namespace

class tst_RefusedAmount : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpBudgetCases(m_env);
        frmMain::setCloseDataFile([] {});
    }
    void cleanupTestCase()
    {
        m_session.close();
        frmMain::setCloseDataFile({});
        m_env.tearDown();
    }
    void init() { m_session.openInMonthView(m_env); }
    void cleanup() { m_session.close(); }

    void everyFieldSaysItInOneWording_data();
    void everyFieldSaysItInOneWording();

private:
    // The register's amount field of a bill, as its editor checks it when the field is left.
    static QString refusalOfRegister(const QString &typed)
    {
        ValidatorTest::FieldWindow window;
        if (!window.showActive())
            return QStringLiteral("window not shown");
        QLineEdit *amount = window.addLineEdit();
        MessageBoxScript boxes;
        window.type(amount, typed);
        if (ValidateAmountText(0, amount, false, false, nullptr, nullptr, nullptr, 0, 255))
            return QStringLiteral("accepted");
        return boxes.lastText();
    }

    // March of the Food category's budget, left for the grid.
    QString refusalOfBudget(const QString &typed)
    {
        m_session.showBudget();
        m_session.select(numbers().food, bvrExpenseCategory);
        MessageBoxScript boxes;
        m_session.typeInto(m_session.pane()->txtBUD(3), typed);
        m_session.grid()->setFocus();
        return boxes.asked().isEmpty() ? QStringLiteral("accepted") : boxes.lastText();
    }

    // The wizard's opening balance of a new savings account, then Finish.
    QString refusalOfWizard(const QString &typed)
    {
        MessageBoxScript boxes;
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<frmNAWizard *>(QApplication::activeModalWidget());
            if (!w)
                return;
            ran = true;
            const QList<QListWidgetItem *> savings =
                w->lstAccountType->findItems(QStringLiteral("Savings"), Qt::MatchExactly);
            if (!savings.isEmpty())
                w->lstAccountType->setCurrentItem(savings.first());
            QTest::mouseClick(w->cmdNextOrFinish, Qt::LeftButton);   // to the name
            QTest::mouseClick(w->cmdNextOrFinish, Qt::LeftButton);   // to the opening balance
            QWidget *balance = w->txtOpeningBalance;
            balance->setFocus();
            QTest::keyClick(balance, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(balance, typed);
            QTest::mouseClick(w->cmdNextOrFinish, Qt::LeftButton);   // Finish
            if (w->isVisible())
                w->reject();
        });
        const NewAccountResult created = RunNewAccountWizard(m_session.window.get());
        if (!ran)
            return QStringLiteral("no wizard");
        return created.hasAccount || boxes.asked().isEmpty() ? QStringLiteral("accepted") : boxes.lastText();
    }

    FrmMainEnvironment m_env;
    Session m_session;
};

void tst_RefusedAmount::everyFieldSaysItInOneWording_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("said");
    const QString noAmount = QStringLiteral("Please enter a valid amount.");
    QTest::newRow("register, letters") << int(RegisterAmount) << "abc" << noAmount;
    QTest::newRow("budget, letters") << int(BudgetMonth) << "abc" << noAmount;
    QTest::newRow("wizard, letters") << int(WizardOpeningBalance) << "abc" << noAmount;
    QTest::newRow("wizard, exponent form") << int(WizardOpeningBalance) << "1e9" << noAmount;
    QTest::newRow("register, below its limits") << int(RegisterAmount) << "-5"
                                                << "Please enter a valid amount from 0.00 to 99,999,999.99.";
    QTest::newRow("budget, below its limit") << int(BudgetMonth) << "-5" << "Please enter a valid amount of 0 or more.";
}

void tst_RefusedAmount::everyFieldSaysItInOneWording()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, said);
    QString text;
    switch (field) {
    case RegisterAmount: text = refusalOfRegister(typed); break;
    case BudgetMonth: text = refusalOfBudget(typed); break;
    case WizardOpeningBalance: text = refusalOfWizard(typed); break;
    }
    QCOMPARE(text, said);
}

QTEST_MAIN(tst_RefusedAmount)
#include "tst_refusedamount.moc"
