// The wizard window driven offscreen: which types it offers, the names it proposes, the path of
// steps with Back, Next and Finish, the captions of the steps for the chosen type, the focus
// memory of each step, Cancel, Help, and a picture of each step.
#include "layoutchecks.h"
#include "nawizardtestsupport.h"
#include "testpictures.h"

#include "ui/helpviewer.h"
#include "ui/scopedseam.h"
#include "variant/cwlerror.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

namespace {

// The order counts as much as the content: offered types are compared with this list as whole
// lists, so it must follow the rows of the type list from top to bottom.
const QStringList kAllTypes = {QStringLiteral("Savings"),   QStringLiteral("Checking"),
                               QStringLiteral("Bank"),      QStringLiteral("Cash"),
                               QStringLiteral("Credit Card"), QStringLiteral("Asset"),
                               QStringLiteral("Liability"), QStringLiteral("Creditor's Rights"),
                               QStringLiteral("Investment"), QStringLiteral("Other")};

// What a step should look like from outside. The defaultCaption is compared with the raw text of
// the button cmdNextOrFinish, ampersand included, so it tells whether the wizard regards this step
// as the last one.
struct StepView {
    qint32 step;
    bool backEnabled;
    QString defaultCaption;
};

// A macro and not a function, so that a failure is reported at the line of the test that used it.
// A failing QCOMPARE returns from the enclosing function, which inside a callback is the callback
// alone. Only the frame of the expected step is looked at; that the other frames are hidden needs
// a check of its own. A braced StepView must be passed in parentheses, or the preprocessor splits
// it at its commas.
#define COMPARE_VIEW(w, expected)                                                                  \
    do {                                                                                           \
        QCOMPARE((w).Step(), (expected).step);                                                     \
        QCOMPARE((w).fraStep[(expected).step]->isVisible(), true);                                 \
        QCOMPARE((w).cmdBack->isEnabled(), (expected).backEnabled);                                \
        QCOMPARE((w).cmdNextOrFinish->text(), (expected).defaultCaption);                          \
    } while (false)

// The ampersand marks the shortcut character of the button and is part of what text() returns, so
// it belongs in the expected caption.
const QString kNext = QStringLiteral("Next &>");
const QString kFinish = QStringLiteral("&Finish");

}  // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. Every test makes its own WizardDataFile and hands runWizard a callback, which
// drives the open window; whatever must be judged after the run is copied into locals captured by
// reference. The result of the wizard is read through wizardResult and outlives a run, so a test
// about it has to consider what an earlier run left there.
class NAWizardStepsTest : public QObject {
    Q_OBJECT

private slots:
    void offersTheAccountTypesOfTheCall_data()
    {
        // The first two columns go into the WizardCall unchanged; the third is the list expected
        // from that pair.
        QTest::addColumn<int>("basicAccountType");
        QTest::addColumn<bool>("onlyCashTypes");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("all") << 15 << false << kAllTypes;
        // Derived from the full list by taking one entry out, so the remaining nine types keep
        // their order.
        QStringList fund = kAllTypes;
        fund.removeAll(QStringLiteral("Investment"));
        QTest::newRow("fund") << 1 << false << fund;
        QTest::newRow("investment") << 2 << false << QStringList{QStringLiteral("Investment")};
        const QStringList cash = {QStringLiteral("Savings"), QStringLiteral("Checking"), QStringLiteral("Bank")};
        // With onlyCashTypes set, the call of type 6 is left with three types. The same flag with
        // type 1 leaves nothing to offer, which is the case of
        // refusesACallThatOffersNoTypeWithoutOpening.
        QTest::newRow("cash account of an investment account") << 6 << true << cash;
    }

    // Besides the list itself, this pins the opening state: step 0, Back disabled, the first row
    // current and the focus in the list, so that the keyboard works at once whatever types the
    // call allows.
    void offersTheAccountTypesOfTheCall()
    {
        QFETCH(int, basicAccountType);
        QFETCH(bool, onlyCashTypes);
        QFETCH(QStringList, offered);
        WizardDataFile file;
        QStringList shown;
        runWizard(
            file.db.get(),
            [&](frmNAWizard &w) {
                shown = offeredTypes(w);
                COMPARE_VIEW(w, (StepView{0, false, kNext}));
                QCOMPARE(w.lstAccountType->currentRow(), 0);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.lstAccountType));
            },
            WizardCall{QStringLiteral("help"), basicAccountType, QString(), onlyCashTypes});
        // Compared after the run, on the copy: a failure here ends the test itself, where one in
        // the callback would end only the callback.
        QCOMPARE(shown, offered);
    }

    // The refusal has to come as an exception out of runWizard. The number starts at 0, so a run
    // that raises nothing fails the comparison, and the callback does nothing but record that a
    // window was opened.
    void refusesACallThatOffersNoTypeWithoutOpening()
    {
        WizardDataFile file;
        bool opened = false;
        long raised = 0;
        try {
            runWizard(file.db.get(), [&](frmNAWizard &) { opened = true; },
                      WizardCall{QString(), 1, QString(), true});
        } catch (const CwlError &e) {
            raised = e.number();
        }
        QCOMPARE(raised, long(qdfENInvalidPara));
        QVERIFY(!opened);
        // A refused call must not leave a result that claims an account was created.
        QCOMPARE(wizardResult().hasAccount, false);
    }

    // The search starts at the number of accounts of the type plus one and goes up until a name is
    // free. With Savings1 and Savings3 the count is 2, so the first candidate is Savings3; it is
    // taken, and Savings4 is proposed although Savings2 is free.
    void proposesTheTypeNameWithTheFirstFreeNumberFromItsCount_data()
    {
        QTest::addColumn<QStringList>("savingsAccounts");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("none yet") << QStringList{} << QStringLiteral("Savings1");
        QTest::newRow("a gap is not filled") << QStringList{"Savings1", "Savings3"} << QStringLiteral("Savings4");
        // Two accounts make Savings3 the first candidate. The existing savings3 blocks it despite
        // its small letter, so names are compared without regard to case; Mine matches no
        // candidate but still counts.
        QTest::newRow("taken in other letter case") << QStringList{"Mine", "savings3"} << QStringLiteral("Savings4");
        // Here Savings1 is free, yet the count of 2 starts the search at Savings3, so numbers
        // below the start are never tried.
        QTest::newRow("next numbers taken") << QStringList{"Savings2", "Savings3"} << QStringLiteral("Savings4");
    }

    void proposesTheTypeNameWithTheFirstFreeNumberFromItsCount()
    {
        QFETCH(QStringList, savingsAccounts);
        QFETCH(QString, proposed);
        WizardDataFile file;
        for (const QString &name : savingsAccounts)
            file.addAccount(qdfATSavings, name);
        // The same names under another type do not count.
        file.addAccount(qdfATChecking, QStringLiteral("Checking1"));
        QString savings;
        QString checking;
        // Both proposals are read while the wizard is still on step 0: choosing a type already
        // fills the name field of the step that follows.
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            savings = w.txtAccountName->text();
            chooseType(w, QStringLiteral("Checking"));
            checking = w.txtAccountName->text();
        });
        QCOMPARE(savings, proposed);
        // One checking account exists, so the search for that type starts at 2, however many
        // savings accounts the row has added.
        QCOMPARE(checking, QStringLiteral("Checking2"));
    }

    // The search has an upper limit. With 10000 savings accounts it starts at Savings10001, and
    // its ten thousandth candidate is Savings20000, which is taken too; the field is then left
    // empty rather than filled with a name in use.
    void givesUpProposingAfterTenThousandTakenNames()
    {
        WizardDataFile file;
        // 10000 savings accounts, named Savings10001 to Savings20000: every candidate is taken.
        file.addAccountRange(1, 10000, qdfATSavings, QStringLiteral("Savings"), 10000);
        QString savings;
        QString bank;
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            savings = w.txtAccountName->text();
            chooseType(w, QStringLiteral("Bank"));
            bank = w.txtAccountName->text();
        });
        QCOMPARE(savings, QString());
        // Giving up for one type does not spoil the next: there is no bank account, so the count
        // of 0 gives Bank1.
        QCOMPARE(bank, QStringLiteral("Bank1"));
    }

    // A name passed in the call replaces the numbered proposal altogether. Travel already belongs
    // to a checking account, yet it is proposed without a number both for Checking, where it is
    // taken, and for Cash.
    void proposesTheCallersNameForEveryTypeEvenWhenTaken()
    {
        WizardDataFile file;
        file.addAccount(qdfATChecking, QStringLiteral("Travel"));
        QStringList proposals;
        runWizard(
            file.db.get(),
            [&](frmNAWizard &w) {
                for (const QString &type : {QStringLiteral("Checking"), QStringLiteral("Cash")}) {
                    chooseType(w, type);
                    proposals << w.txtAccountName->text();
                }
            },
            WizardCall{QStringLiteral("help"), qdfBATFund, QStringLiteral("Travel")});
        // The extra parentheses keep the comma inside the braces from being read as a third macro
        // argument.
        QCOMPARE(proposals, (QStringList{"Travel", "Travel"}));
    }

    // Step numbers name the frames and are not a running count: for a checking account the path is
    // 0, 1, 3, and Back from 3 returns to 1. Step 3 is the last, hence the Finish caption there.
    void pathOfAFundAccountSkipsTheCashAccountStep()
    {
        WizardDataFile file;
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            chooseType(w, QStringLiteral("Checking"));
            COMPARE_VIEW(w, (StepView{0, false, kNext}));
            next(w);
            COMPARE_VIEW(w, (StepView{1, true, kNext}));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.txtAccountName));
            next(w);
            COMPARE_VIEW(w, (StepView{3, true, kFinish}));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.txtOpeningBalance));
            back(w);
            COMPARE_VIEW(w, (StepView{1, true, kNext}));
            back(w);
            COMPARE_VIEW(w, (StepView{0, false, kNext}));
            // COMPARE_VIEW has only shown that the frame of step 0 is visible, so the two frames
            // visited before are checked here for having been hidden again.
            QCOMPARE(w.fraStep[1]->isVisible(), false);
            QCOMPARE(w.fraStep[3]->isVisible(), false);
        });
    }

    // Step 2 exists only for this type, and its answer decides whether another step follows.
    // Without a cash account there is no balance to ask for, so step 2 itself becomes the last one
    // and its button turns to Finish; with one, step 3 comes next.
    void pathOfAnInvestmentAccountFollowsTheCashAccountAnswer()
    {
        WizardDataFile file;
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            chooseType(w, QStringLiteral("Investment"));
            next(w);
            next(w);
            COMPARE_VIEW(w, (StepView{2, true, kNext}));
            QVERIFY(w.optHasAssociatedAccount->isChecked());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.optHasAssociatedAccount));
            click(w.optHasnotAssociatedAccount);
            COMPARE_VIEW(w, (StepView{2, true, kFinish}));
            QCOMPARE(w.cboAssociatedAccountType->isEnabled(), false);
            // Changing the answer back must restore both effects, the Next caption and the enabled
            // choice of cash account type.
            click(w.optHasAssociatedAccount);
            COMPARE_VIEW(w, (StepView{2, true, kNext}));
            QCOMPARE(w.cboAssociatedAccountType->isEnabled(), true);
            next(w);
            COMPARE_VIEW(w, (StepView{3, true, kFinish}));
            back(w);
            COMPARE_VIEW(w, (StepView{2, true, kNext}));
        });
    }

    void doubleClickOnATypeMovesToTheNameStep()
    {
        WizardDataFile file;
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            QListWidgetItem *asset = typeEntry(w, QStringLiteral("Asset"));
            // visualItemRect gives viewport coordinates, which is why the mouse events go to the
            // viewport and not to the list widget.
            const QPoint at = w.lstAccountType->visualItemRect(asset).center();
            QTest::mouseClick(w.lstAccountType->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(w.lstAccountType->viewport(), Qt::LeftButton, {}, at);
            COMPARE_VIEW(w, (StepView{1, true, kNext}));
            // Asset1 shows that the double click moved on with the type under the mouse and not
            // with the one chosen when the window opened.
            QCOMPARE(w.txtAccountName->text(), QStringLiteral("Asset1"));
        });
    }

    // The rows differ in more than the type's name: a liability asks for opening debts instead of
    // a balance, and an investment account asks for the balance of its associated cash account,
    // since that is where the amount belongs.
    void relabelsTheStepsForTheChosenType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("nameStep");
        QTest::addColumn<QString>("amountStep");
        QTest::addColumn<QString>("amountLabel");
        QTest::addColumn<QString>("comment");   // the type's description, spelt right on screen
        QTest::newRow("savings") << "Savings" << "What would you like to name this savings account?"
                                 << "What is the opening balance of this savings account?" << "&Opening balance:"
                                 << "Use it for a savings account. Create one account for each savings account you "
                                    "have at a bank.";
        QTest::newRow("credit card") << "Credit Card" << "What would you like to name this credit card account?"
                                     << "What is the opening balance of this credit card account?"
                                     << "&Opening balance:"
                                     << "Use it for a credit card account. Create one account for each credit card "
                                        "you have at a bank. If the card cannot be overdrawn, or you do not want to "
                                        "track its overdraft, create a savings, checking or bank account instead.";
        QTest::newRow("liability") << "Liability" << "What would you like to name this liability account?"
                                   << "What are the opening debts of this liability account?" << "&Opening debts:"
                                   << "Use it for your liabilities, such as money you borrow from others or a loan "
                                      "from a bank. You need one liability account for your personal loans; create a "
                                      "separate liability account for each of your other loans.";
        QTest::newRow("investment") << "Investment" << "What would you like to name this investment account?"
                                    << "What is the opening balance of the associated cash account?"
                                    << "&Opening balance:"
                                    << "Use it for your investments, such as stocks and bonds. You need one "
                                       "investment account for your common investments; create a separate investment "
                                       "account for each securities account and each foreign currency savings "
                                       "account you have.";
    }

    void relabelsTheStepsForTheChosenType()
    {
        QFETCH(QString, type);
        QFETCH(QString, nameStep);
        QFETCH(QString, amountStep);
        QFETCH(QString, amountLabel);
        QFETCH(QString, comment);
        WizardDataFile file;
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            // From another type first, so that every caption is rewritten.
            chooseType(w, type == QStringLiteral("Savings") ? QStringLiteral("Credit Card") : QStringLiteral("Savings"));
            chooseType(w, type);
            QCOMPARE(w.lblAccountTypeComment->text(), comment);
            QCOMPARE(w.lblAccountNameStep->text(), nameStep);
            QCOMPARE(w.lblOpeningBalanceStep->text(), amountStep);
            QCOMPARE(w.lblOpeningBalance->text(), amountLabel);
            // Only the investment account passes through the cash account step, so its question
            // and its choices are compared for that row alone. The three cash types must appear in
            // this order with the first one chosen.
            if (type == QStringLiteral("Investment")) {
                QCOMPARE(w.lblAssociatedAccountStep->text(),
                         QStringLiteral("Does this investment account have an associated cash account?"));
                QStringList cashTypes;
                for (int i = 0; i < w.cboAssociatedAccountType->count(); ++i)
                    cashTypes << w.cboAssociatedAccountType->itemText(i);
                QCOMPARE(cashTypes, (QStringList{"Savings", "Checking", "Bank"}));
                QCOMPARE(w.cboAssociatedAccountType->currentIndex(), 0);
            }
        });
    }

    // The wizard remembers an accepted name per type. Savings gets Rainy day, Cash still starts
    // from its own proposal Cash1, and choosing Savings again brings Rainy day back instead of
    // Savings1.
    void backToTheTypeKeepsTheAcceptedNameOfEachType()
    {
        WizardDataFile file;
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            next(w);
            // typeText is given no control, so the text depends on Next having put the focus in
            // the name field; the same holds for the amount two lines further on.
            typeText(QStringLiteral("Rainy day"));
            next(w);
            typeText(QStringLiteral("12"));
            back(w);
            QCOMPARE(w.txtAccountName->text(), QStringLiteral("Rainy day"));
            back(w);
            chooseType(w, QStringLiteral("Cash"));
            QCOMPARE(w.txtAccountName->text(), QStringLiteral("Cash1"));
            chooseType(w, QStringLiteral("Savings"));
            QCOMPARE(w.txtAccountName->text(), QStringLiteral("Rainy day"));
            // A remembered name comes back selected as a whole, just as a fresh proposal does, so
            // typing replaces it.
            QCOMPARE(w.txtAccountName->selectedText(), QStringLiteral("Rainy day"));
            // The amount stays as it was left, tidied.
            QCOMPARE(w.txtOpeningBalance->text(), QStringLiteral("12.00"));
        });
    }

    // Each way to the name step, as words: "next", "return" (the key, on the control that has the
    // focus), "back", "choose TYPE", "double-click TYPE".
    void everyArrivalAtTheNameStepSelectsTheWholeName_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("default type, Next") << QStringList{"next"} << QStringLiteral("Savings1");
        QTest::newRow("default type, Return") << QStringList{"return"} << QStringLiteral("Savings1");
        QTest::newRow("another type, Next") << QStringList{"choose Checking", "next"} << QStringLiteral("Checking1");
        QTest::newRow("double-click on a type") << QStringList{"double-click Asset"} << QStringLiteral("Asset1");
        QTest::newRow("Back to the type, then Next")
            << QStringList{"next", "back", "next"} << QStringLiteral("Savings1");
        // A savings account has no step 2, so two times Next ends on step 3 and Back leads
        // straight to the name.
        QTest::newRow("Back from the opening balance")
            << QStringList{"next", "next", "back"} << QStringLiteral("Savings1");
        // The same three presses after choosing Investment turn round at step 2 instead, which
        // covers the other way back to the name step.
        QTest::newRow("Back from the cash account step")
            << QStringList{"choose Investment", "next", "next", "back"} << QStringLiteral("Investment1");
    }

    void everyArrivalAtTheNameStepSelectsTheWholeName()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, proposed);
        WizardDataFile file;
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            // Plays the words of the row one after the other. Anything that is not one of the
            // first four forms is taken as a double click, so a new word needs a branch of its own
            // before the last one.
            for (const QString &action : path) {
                if (action == QLatin1String("next")) {
                    next(w);
                } else if (action == QLatin1String("return")) {
                    pressKey(Qt::Key_Return);
                } else if (action == QLatin1String("back")) {
                    back(w);
                } else if (action.startsWith(QLatin1String("choose "))) {
                    // Skips the 7 characters of "choose " including the blank; what remains is the
                    // type name, which may itself contain blanks.
                    chooseType(w, action.mid(7));
                } else {
                    // Skips the 13 characters of "double-click " with its blank. The check that
                    // follows stops the callback on a missing entry before its rectangle is asked
                    // for.
                    QListWidgetItem *entry = typeEntry(w, action.mid(13));
                    QVERIFY(entry);
                    const QPoint at = w.lstAccountType->visualItemRect(entry).center();
                    QTest::mouseClick(w.lstAccountType->viewport(), Qt::LeftButton, {}, at);
                    QTest::mouseDClick(w.lstAccountType->viewport(), Qt::LeftButton, {}, at);
                }
            }
            QCOMPARE(w.Step(), 1);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.txtAccountName));
            QCOMPARE(w.txtAccountName->selectedText(), proposed);
            // Typed straight away, without selecting first: the name is replaced, not added to.
            QTest::keyClicks(w.txtAccountName, QStringLiteral("Rainy"));
            QCOMPARE(w.txtAccountName->text(), QStringLiteral("Rainy"));
        });
    }

    // The focus memory is tested with controls other than those a step starts with. Step 2 starts
    // on optHasAssociatedAccount, so finding the focus first on the cash type box and later on
    // optHasnotAssociatedAccount proves that the last used control was remembered, and that the
    // memory follows a later change.
    void eachStepGivesTheFocusBackToTheControlLastUsedThere()
    {
        WizardDataFile file;
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            chooseType(w, QStringLiteral("Investment"));
            next(w);
            next(w);
            chooseCashType(w, QStringLiteral("Bank"));
            next(w);
            back(w);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.cboAssociatedAccountType));
            QCOMPARE(w.cboAssociatedAccountType->currentText(), QStringLiteral("Bank"));
            click(w.optHasnotAssociatedAccount);
            back(w);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.txtAccountName));
            next(w);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.optHasnotAssociatedAccount));
        });
    }

    // The type list's chosen row is filled otherwise while the list has the focus than once Tab
    // has taken it to Help, as in the program's other lists: a person sees where the arrow keys
    // act. (A focus frame of the platform style alone is a line one shade darker.)
    void typeListShowsWhetherItHasTheFocus()
    {
        WizardDataFile file;
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            QListWidget *list = w.lstAccountType;
            // The focus may arrive only after further events, so the comparison is repeated until
            // it holds or times out; a picture taken too early would show the wrong fill.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list));
            // A point of the row's fill, clear of its text and of any frame.
            const QRect row = list->visualItemRect(list->currentItem());
            const QPoint fill(row.right() - 4, row.center().y());
            // Grabs the viewport anew at each call, so the same point can be compared before,
            // during and after the loss of the focus.
            const auto fillColour = [&] { return list->viewport()->grab().toImage().pixelColor(fill); };
            const QColor focused = fillColour();
            pressKey(Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.cmdHelp));
            const QColor unfocused = fillColour();
            // Lightness runs from 0 to 255, so a difference above 60 is plain to the eye, whatever
            // the hues are. The message gives both colours, as the numbers alone would say little.
            QVERIFY2(std::abs(focused.lightness() - unfocused.lightness()) > 60,
                     qPrintable(QStringLiteral("%1 with the focus, %2 without").arg(focused.name(), unfocused.name())));
            pressKey(Qt::Key_Backtab);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list));
            // Getting exactly the first colour back ties the difference to the focus and not to
            // some other change in the window.
            QCOMPARE(fillColour(), focused);
        });
    }

    // A screen reader names the kind list by the question above it, as it names the other
    // fields by their captions; Qt names a list by nothing else.
    void screenReaderNamesTheKindListByItsQuestion()
    {
        WizardDataFile file;
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            // The interface belongs to Qt and must not be deleted here; it can be null when a
            // widget has none, hence the check before its use.
            QAccessibleInterface *list = QAccessible::queryAccessibleInterface(w.lstAccountType);
            QVERIFY(list);
            QCOMPARE(list->text(QAccessible::Name), QStringLiteral("What kind of account would you like to set up?"));
        });
    }

    // Leaving the name step by Back checks the name just as Next would need to. Three blanks are
    // cut down to nothing, which counts as empty: one message appears, the step stays at 1 and the
    // focus returns to the field.
    void backWithAnEmptyNameSaysSoAndStays()
    {
        WizardDataFile file;
        MessageBoxScript script;
        // The answer has to be ready before the run, because the message box comes up while the
        // callback is pressing Back.
        script.answer(Msg::Ok);
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            next(w);
            typeText(QStringLiteral("   "));
            back(w);
            QCOMPARE(w.Step(), 1);
            QCOMPARE(w.txtAccountName->text(), QString());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.txtAccountName));
        });
        QCOMPARE(askedTexts(script), QStringList{QStringLiteral("Account name cannot be empty.")});
        // first() needs an entry; the comparison above has already ended the test if there was not
        // exactly one message.
        QCOMPARE(script.asked().first().icon, Msg::Exclamation);
        QCOMPARE(script.asked().first().title, QStringLiteral("Coinwell"));
    }

    void cancelEscapeAndCloseBoxCreateNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("onStep");
        // Three ways to leave, each from the first step and from the last, give six rows.
        for (const char *how : {"Cancel", "Escape", "close box"}) {
            QTest::addRow("%s on step 0", how) << QString::fromLatin1(how) << 0;
            QTest::addRow("%s on step 3", how) << QString::fromLatin1(how) << 3;
        }
    }

    void cancelEscapeAndCloseBoxCreateNothing()
    {
        QFETCH(QString, how);
        QFETCH(int, onStep);
        WizardDataFile file;
        // A finished run first: its numbers stay readable, its flags are cleared.
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            // The default type has no cash account step, so the presses lead from 0 to 1, from 1
            // to 3, and the third one is Finish.
            next(w);
            next(w);
            next(w);
        });
        // A copy, since the second run changes the stored result. If the first run had created
        // nothing, the later checks would prove nothing, so its success is checked before going
        // on.
        const WizardResult before = wizardResult();
        QVERIFY(before.hasAccount);
        const qint32 accounts = file.accountCount();

        runWizard(file.db.get(), [&](frmNAWizard &w) {
            // Goes by the step number and not by a count of presses: step 3 is reached after two,
            // as step 2 is skipped.
            while (w.Step() < onStep)
                next(w);
            if (how == QStringLiteral("Cancel"))
                click(w.cmdCancel);
            else if (how == QStringLiteral("Escape"))
                pressKey(Qt::Key_Escape);
            else
                w.close();
            QVERIFY(!w.isVisible());
        });
        // Nothing may have been added to the data file, even from step 3, where all the answers
        // were already given.
        QCOMPARE(file.accountCount(), accounts);
        const WizardResult after = wizardResult();
        QCOMPARE(after.hasAccount, false);
        QCOMPARE(after.hasCashAccount, false);
        // The account number of the finished run survives the cancelled one. A caller must
        // therefore look at hasAccount before using the number.
        QCOMPARE(after.account, before.account);
    }

    void helpOpensItsTopicOrSaysThereIsNoHelp_data()
    {
        QTest::addColumn<QString>("helpFile");
        QTest::addColumn<bool>("viewerStarts");
        QTest::addColumn<QStringList>("topics");
        QTest::addColumn<QStringList>("messages");
        // The viewer receives the topic with its blanks percent-encoded, while the message for a
        // failed start shows the same page name with plain blanks.
        const QStringList topic{QStringLiteral("Deep%20understanding%20accounts.htm")};
        // The viewer would start in this row, but it must not even be asked: no topic is expected,
        // only the message.
        QTest::newRow("no help file") << QString() << true << QStringList{}
                                      << QStringList{"This edition of the program has no help file. Please "
                                                     "contact us."};
        QTest::newRow("help") << QStringLiteral("help") << true << topic << QStringList{};
        QTest::newRow("viewer fails") << QStringLiteral("help") << false << topic
                                      << QStringList{"The help viewer could not be started to show the page "
                                                     "\"Deep understanding accounts.htm\"."};
    }

    void helpOpensItsTopicOrSaysThereIsNoHelp()
    {
        QFETCH(QString, helpFile);
        QFETCH(bool, viewerStarts);
        QFETCH(QStringList, topics);
        QFETCH(QStringList, messages);
        WizardDataFile file;
        QStringList opened;
        // Takes the place of the real viewer during the test, so that no window opens. It notes
        // the topic before it reports success or failure, which is why the failing row expects a
        // topic as well as a message.
        ScopedSeam<HelpViewer> viewer([&](const QString &topic) {
            opened << topic;
            return viewerStarts;
        });
        MessageBoxScript script;
        script.answer(Msg::Ok);
        runWizard(
            file.db.get(),
            [&](frmNAWizard &w) {
                next(w);
                click(w.cmdHelp);
                // Help is a side trip: whether the viewer opens, fails or is missing, the wizard
                // stays open on the same step.
                QCOMPARE(w.Step(), 1);
                QVERIFY(w.isVisible());
            },
            WizardCall{helpFile, qdfBATAll, QString(), false});
        QCOMPARE(opened, topics);
        QCOMPARE(askedTexts(script), messages);
    }

    // Each step of an investment account as a person sees it: the step's frame and the buttons
    // whole inside the window, nothing lying on another, every caption and the title whole.
    void eachStepShowsWhole()
    {
        WizardDataFile file;
        runWizard(file.db.get(), [&](frmNAWizard &w) {
            // Investment is the type whose path has all four steps, so the loop counter and the
            // step number agree all the way.
            chooseType(w, QStringLiteral("Investment"));
            for (int step = 0; step < 4; ++step) {
                QCOMPARE(w.Step(), step);
                // Gathers the findings of the three checks into one list, so a single failure
                // reports everything wrong with the step.
                const QStringList faults =
                    LayoutChecks::layoutFaults(&w) + CaptionChecks::cutTitle(&w) +
                    LayoutChecks::notShownWhole(&w, {w.fraStep[size_t(step)], w.cmdHelp, w.cmdBack,
                                                     w.cmdNextOrFinish, w.cmdCancel});
                // Saved before the verdict, so that a step with faults still leaves its picture to
                // look at.
                savePicture(&w, QStringLiteral("wizard_step%1").arg(step));
                QVERIFY2(faults.isEmpty(),
                         qPrintable(QStringLiteral("step %1: ").arg(step) + faults.join(QStringLiteral("; "))));
                // On step 3 the button is Finish; pressing it would end the wizard instead of
                // moving on.
                if (step < 3)
                    next(w);
            }
        });
    }
};

// Supplies main with a QApplication, which widgets need. The moc file is included below because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(NAWizardStepsTest)
#include "tst_nawizard_steps.moc"
