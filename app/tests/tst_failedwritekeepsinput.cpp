// A write refused on a full disk, from every form and dialog that writes what the user typed, in
// the loaded main window: the message names the cause once, the form or dialog stays open with
// every typed value, and once there is room the same Enter or OK stores them, once. The split
// editor's Cancel on a full disk closes it, and the transaction keeps the lines it had before.
#include "diskfullcheck.h"
#include "masterdialogfixture.h"
#include "registerwindowfixture.h"

#include "accounts/newaccount.h"
#include "investments/frmnewaccountitem.h"
#include "payees/frmmodify.h"
#include "payees/frmnewcategory.h"
#include "payees/frmnewclassification.h"
#include "payees/frmnewclassificationitem.h"
#include "payees/frmnewpayee.h"
#include "payees/frmnewsubcategory.h"
#include "register/registercommandmenu.h"
#include "transactiondialog/frmedittransaction.h"
#include "transactiondialog/frmsplittransaction.h"

#include "frmnawizard.h"
#include "nawizardtextbox.h"

#include "db/recordset.h"
#include "ui/messageboxscript.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

using namespace RegisterFile;
using MasterDialogTest::DialogDriver;

namespace {

// One value per row of the first data table, carried through the "form" column as an int and cast
// back. Register, TransactionDialog, SplitLine and Wizard have a case of their own in run(); the
// other nine fall to its default branch, which looks them up in dialogForm(). A new value
// therefore needs a data row and an entry in one of those two switches.
enum class Form {
    Register,
    TransactionDialog,
    SplitLine,
    NewPayee,
    NewCategory,
    NewSubCategory,
    NewClassification,
    NewClassificationItem,
    NewInvestment,
    RenamePayee,
    AddToFavorites,
    Customize,
    Wizard,
};

// Returns the first field of the first row as a number, so the query has to yield a row, as an
// aggregate without GROUP BY does. builtInChart() relies on the same reading to fetch a key
// instead of a count.
qint32 count(const QString &sql, const db::Params &params = {})
{
    return gdbQdf->OpenRecordset(sql, params)->Fields(0).toLong();
}

// Reads a box by its class: line edit, multi-line memo or PickList. Any other class yields an
// empty string both before and after the failed write, and the two would compare equal, so a new
// kind of typed box needs its own branch here.
QString textOf(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(box))
        return memo->toPlainText();
    if (const auto *pick = qobject_cast<const PickList *>(box))
        return pick->Text();
    return QString();
}

// Types text into a box as a person does: the focus, all selected, the new text.
void type(QWidget *box, const QString &text)
{
    // The events of the focus change are processed before the first key, so whatever the form does
    // on entering the box is done by the time the text arrives.
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // For a PickList the keys go to the line edit inside it; the other boxes take them directly.
    QWidget *editor = box;
    if (auto *pick = qobject_cast<PickList *>(box))
        editor = pick->lineEdit();
    // Selecting and deleting first makes the typed text replace a default value instead of being
    // added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
}

// What a form shows in its typed boxes, and the button that writes it.
struct Filled {
    // Plain pointers, not owned. Presses::run() reads them again after the first press, even when
    // the form has closed, so the widgets have to outlive that press.
    QList<QWidget *> boxes;
    QWidget *ok = nullptr;
    // Keeps the order of boxes, so that two readings of the same form can be compared entry by
    // entry.
    QStringList texts() const
    {
        QStringList all;
        for (const QWidget *box : boxes)
            all << textOf(box);
        return all;
    }
};

// The two presses of the form's button: the first on a full disk, the second with room again.
struct Presses {
    QStringList typed;          // the boxes before the first press
    QStringList afterFailure;   // and after it
    bool openAfterFailure = false;
    QStringList told;           // the error boxes of the first press
    // Stays -1 when the first press closed the form and no second one was made; that differs from
    // 0, a retry that asked nothing.
    int boxesOfRetry = -1;      // boxes the second press asked

    // stillOpen: whether the form is still there to be tried again.
    void run(const Filled &form, const std::function<bool()> &stillOpen, MessageBoxScript &boxes)
    {
        // Read back from the boxes instead of taken from the test's own strings, so the later
        // comparison is between two readings of the form, whatever formatting it applied to an
        // amount.
        typed = form.texts();
        {
            // The disk is full only as long as this object lives. The inner block ends its life
            // right after the click, so the checks below and the second press run with room again.
            DiskFullCheck::FullDisk full;
            QTest::mouseClick(form.ok, Qt::LeftButton);
        }
        // Collected before the second press, so that only messages of the failed write are in the
        // list.
        told = DiskFullCheck::criticalTexts(boxes);
        openAfterFailure = stillOpen();
        afterFailure = form.texts();
        if (!openAfterFailure)
            return;
        // The script's list keeps growing, so the retry's share is a difference: with one box from
        // the failure, before is 1, and a silent retry leaves the size at 1 and gives 0.
        const qsizetype before = boxes.asked().size();
        QTest::mouseClick(form.ok, Qt::LeftButton);
        boxesOfRetry = int(boxes.asked().size() - before);
    }
};

// A dialog reached through its seam: what is typed into which of its boxes, and the query that
// counts the records holding it.
struct DialogForm {
    // The name handed to ModalDialogs::show(). It can differ from objectName, by which the
    // DialogDriver is told which dialog to drive: Customize uses frmCustomizeChartReport for the
    // one and frmCustomize for the other.
    QString seam;
    QString objectName;
    QVariantMap inputs;
    // Filled in this order, which is also the order of the values compared after the failure.
    QList<std::pair<QString, QString>> typed;   // box name, text
    // A complete query without parameters, run after the dialog has closed. It names the typed
    // values, so it must be changed together with the typed list above.
    QString stored;
    // Runs inside the open dialog, ahead of the first typed box. An empty function is skipped.
    std::function<void(QDialog *)> before = {};  // a choice made before typing
    // Runs before the dialog is opened, so that the dialog finds the records in place.
    std::function<void()> setUp = {};             // what the book needs for the dialog
};

// Takes the lowest matching number, which makes the choice repeatable. The Customize entry calls
// this twice, once for the dialog's input and once for its query, and both have to name the same
// row.
qint32 builtInChart()
{
    return count(QStringLiteral("SELECT MIN(ChartReportSubTypeNumber) FROM ChartReportSubType "
                                "WHERE ChartReportSubTypeAttr = 1 AND ChartReportType = 0"));
}

// Builds the description at the moment of the call, and two entries query the book while doing so;
// the book must be open by then, which init() sees to. The forms that run() handles itself get an
// empty description.
DialogForm dialogForm(Form form)
{
    switch (form) {
    case Form::NewPayee:
        return {frmNewPayee::kDialogName, frmNewPayee::kDialogName, {},
                {{"txtName", "Corner Shop"}, {"txtPhoneNumber", "555 0101"}},
                "SELECT COUNT(*) FROM Payee WHERE PayeeName = 'Corner Shop' AND PhoneNumber = '555 0101'"};
    case Form::NewCategory:
        return {frmNewCategory::kDialogName, frmNewCategory::kDialogName,
                {{QStringLiteral("DefaultCategoryType"), qint32(qdfCTExpense)}},
                {{"txtName", "Garden"}, {"txtComment", "plants"}},
                "SELECT COUNT(*) FROM Category WHERE CategoryName = 'Garden' AND Comment = 'plants'"};
    case Form::NewSubCategory:
        // The parent category is only passed as a default, never typed. The query asks for
        // CategoryNumber 1001 as well, so the new record must have taken that default over.
        return {frmNewSubCategory::kDialogName, frmNewSubCategory::kDialogName,
                {{QStringLiteral("DefaultCategoryNumber"), 1001}, {QStringLiteral("HasDefaultCategoryNumber"), true}},
                {{"txtName", "Seeds"}},
                "SELECT COUNT(*) FROM SubCategory WHERE SubCategoryName = 'Seeds' AND CategoryNumber = 1001"};
    case Form::NewClassification:
        return {frmNewClassification::kDialogName, frmNewClassification::kDialogName, {}, {{"cboName", "Places"}},
                "SELECT COUNT(*) FROM Classification WHERE ClassificationName = 'Places'"};
    case Form::NewClassificationItem:
        // The dialog needs a classification to add the item to, so setUp creates one. Its name,
        // Family members, returns in the message expected by this form's data row, and the two
        // have to stay the same.
        return {frmNewClassificationItem::kDialogName, frmNewClassificationItem::kDialogName,
                {{QStringLiteral("ClassificationType"), 0}}, {{"txtName", "Ann"}},
                "SELECT COUNT(*) FROM ClassificationItem WHERE ClassificationItemName = 'Ann'", {},
                [] { TransactionFieldsFixture::addClassification(1, QStringLiteral("Family members")); }};
    case Form::NewInvestment:
        return {frmNewAccountItem::kDialogName, frmNewAccountItem::kDialogName,
                {{QStringLiteral("BasicAccountType"), qint32(qdfBATInvestment)}},
                {{"txtName", "Globex"}, {"txtCode", "GBX"}},
                "SELECT COUNT(*) FROM AccountItem WHERE AccountItemName = 'Globex' AND AccountItemCode = 'GBX'",
                [](QDialog *d) {
                    // Picks the first type in the list with a real click. The click goes to the
                    // viewport because visualItemRect() gives viewport coordinates.
                    auto *types = d->findChild<QListWidget *>(QStringLiteral("lstAccountItemType"));
                    QTest::mouseClick(types->viewport(), Qt::LeftButton, {},
                                      types->visualItemRect(types->item(0)).center());
                }};
    case Form::RenamePayee:
        // The query ties the new name to payee number 2, so a second payee created under that name
        // would not count as the rename.
        return {frmModifyPayee::kDialogName, frmModifyPayee::kDialogName, {{QStringLiteral("PayeeNumber"), 2}},
                {{"txtNewName", "Greengrocer"}},
                "SELECT COUNT(*) FROM Payee WHERE PayeeNumber = 2 AND PayeeName = 'Greengrocer'"};
    case Form::AddToFavorites:
        // DefaultName differs from the typed name, and the query looks for the typed one: a
        // favorite stored under the default would leave the count at 0.
        return {QStringLiteral("frmAddToFavorites"), QStringLiteral("frmAddToFavorites"),
                {{QStringLiteral("ChartReportSubTypeNumber"), builtInChart()},
                 {QStringLiteral("DefaultName"), QStringLiteral("Where it goes")}},
                {{"cboName", "My spending"}},
                "SELECT COUNT(*) FROM ChartReportSubType WHERE ChartReportType = 4 "
                "AND ChartReportSubTypeName = 'My spending'"};
    case Form::Customize:
        return {QStringLiteral("frmCustomizeChartReport"), QStringLiteral("frmCustomize"),
                {{QStringLiteral("ChartReportSubTypeNumber"), builtInChart()}}, {{"txtTitle", "My own title"}},
                QStringLiteral("SELECT COUNT(*) FROM ChartReportSubType WHERE ChartReportSubTypeNumber = %1 "
                               "AND Title = 'My own title'")
                    .arg(builtInChart())};
    default:
        return {};
    }
}

}  // namespace

// QObject has to come first among the bases, as moc requires. The fixture brings the window, the
// book and the register helpers used below.
class tst_FailedWriteKeepsInput : public QObject, public RegisterWindowFixture {
    Q_OBJECT

private slots:
    // Qt Test finds its functions among the private slots of the test class itself, so the
    // fixture's set-up and tear-down are forwarded through slots declared here.
    void initTestCase() { RegisterWindowFixture::initTestCase(); }
    void cleanupTestCase() { RegisterWindowFixture::cleanupTestCase(); }
    void init();
    void cleanup() { RegisterWindowFixture::cleanup(); }

    void typedValuesSurviveAFailedWriteAndARetryStoresThemOnce_data();
    void typedValuesSurviveAFailedWriteAndARetryStoresThemOnce();

    void splitEditorCancelOnAFullDiskClosesAndKeepsTheLines_data();
    void splitEditorCancelOnAFullDiskClosesAndKeepsTheLines();

private:
    // Drives a dialog opened through its seam; true when it showed.
    bool inDialog(const QString &seam, const QString &objectName, const QVariantMap &inputs,
                  const std::function<void(QDialog *)> &action)
    {
        // The driver exists before show() is called, so that it is waiting when the modal dialog
        // comes up. The action runs while show() is still under way, which is why callers may
        // capture their locals by reference.
        DialogDriver driver(objectName, action);
        ModalDialogs::show(seam, inputs, m_window.get());
        // A dialog that showed but was marked as hung counts as not driven.
        return driver.shown && !driver.hung;
    }
    // Fills the form and presses its button twice; stored: how many records hold what was typed.
    void run(Form form, Presses &presses, MessageBoxScript &boxes, qint32 &stored);
};

// Runs before each data row. The register row and the transaction dialog row store the same memo
// and the same 12.34 and each expects a count of 1, so they cannot share one book.
void tst_FailedWriteKeepsInput::init()
{
    showWindowOnACopy();
    MasterDialogTest::setProgramGlobals();
}

void tst_FailedWriteKeepsInput::typedValuesSurviveAFailedWriteAndARetryStoresThemOnce_data()
{
    // The enum travels as an int, which needs no metatype registration; QFETCH has to name the
    // same type.
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("first");   // the first sentence of the one message
    QTest::newRow("register") << int(Form::Register) << "Cannot save the transaction.";
    QTest::newRow("transaction dialog") << int(Form::TransactionDialog) << "Cannot save the transaction.";
    QTest::newRow("split editor's line") << int(Form::SplitLine) << "Cannot save the split line.";
    QTest::newRow("New Payee") << int(Form::NewPayee) << "Cannot create the payee.";
    QTest::newRow("New Category") << int(Form::NewCategory) << "Cannot create the category.";
    QTest::newRow("New Subcategory") << int(Form::NewSubCategory) << "Cannot create the subcategory.";
    QTest::newRow("New Classification") << int(Form::NewClassification) << "Cannot create the classification.";
    QTest::newRow("New classification item") << int(Form::NewClassificationItem)
                                             << "Cannot create the Family members item.";
    QTest::newRow("New Investment") << int(Form::NewInvestment) << "Cannot create the investment.";
    QTest::newRow("Rename Payee") << int(Form::RenamePayee) << "Cannot modify the payee name.";
    QTest::newRow("Add to Favorites") << int(Form::AddToFavorites) << "Cannot add the favorite.";
    QTest::newRow("Customize") << int(Form::Customize) << "Cannot change the report or chart settings.";
    // The account name inside this message is the one typed in the wizard case of run() and
    // searched for by its query; the three must agree.
    QTest::newRow("new account wizard") << int(Form::Wizard) << "Cannot create the account \"Holiday fund\".";
}

void tst_FailedWriteKeepsInput::typedValuesSurviveAFailedWriteAndARetryStoresThemOnce()
{
    QFETCH(int, form);
    QFETCH(QString, first);
    MessageBoxScript boxes;
    Presses presses;
    // Starts at a value no count can have, so a query that was never reached cannot pass for a
    // stored record.
    qint32 stored = -1;
    run(Form(form), presses, boxes, stored);
    // A failed QCOMPARE or QVERIFY inside run() returns only from the function or lambda it stands
    // in. Without this check the test would go on comparing half-filled results.
    if (QTest::currentTestFailed())
        return;

    // Compares the whole list, so a missing message fails as surely as a second one.
    QCOMPARE(presses.told, QStringList{DiskFullCheck::message(first)});
    QVERIFY2(presses.openAfterFailure, "the form closed on the failed write");
    // Two empty lists would be equal, so the next comparison means something only if boxes were
    // read at all.
    QVERIFY(!presses.typed.isEmpty());
    QCOMPARE(presses.afterFailure, presses.typed);
    QCOMPARE(presses.boxesOfRetry, 0);
    // Exactly one: 0 would mean that the retry stored nothing, 2 that the refused write had left a
    // record behind as well.
    QCOMPARE(stored, 1);
}

// Opens the form, fills it, lets Presses::run() make the two presses and then counts the matching
// records. The results go out through the reference parameters, because the checks made here can
// leave the function early.
void tst_FailedWriteKeepsInput::run(Form form, Presses &presses, MessageBoxScript &boxes, qint32 &stored)
{
    // Keeps processing events until the dialog is hidden or the time runs out, so a close that
    // comes slightly after the click is accepted.
    const auto closedAfterRetry = [](QDialog *d) { QTRY_VERIFY(!d->isVisible()); };
    // Returns a function, not a value, because visibility has to be read after the first press and
    // not when the arguments are built.
    const auto visible = [](QDialog *d) { return [d] { return d->isVisible(); }; };
    const QString typedMemo = QStringLiteral("Typed on a full disk");
    switch (form) {
    case Form::Register: {
        openRegister(Checking);
        beginNewInGrid();
        if (QTest::currentTestFailed())
            return;
        type(pane()->txtARTE(1), typedMemo);
        type(pane()->txtARTE(5), QStringLiteral("12.34"));
        // The register's entry is no dialog, so being still open means that RegisterEditState is
        // not 0. The third box, txtARTE(2), is not typed into here but has to keep its content
        // too.
        presses.run({{pane()->txtARTE(1), pane()->txtARTE(5), pane()->txtARTE(2)}, pane()->cmdARTE(2)},
                    [] { return RegisterEditState != 0; }, boxes);
        QCOMPARE(RegisterEditState, 0);
        stored = count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE Comment = ? AND Total = ?"),
                       {Variant(typedMemo), Variant(TransactionFieldsFixture::money("12.34"))});
        return;
    }
    case Form::TransactionDialog: {
        const bool shown = inDialog(QStringLiteral("frmEditTransaction"), QStringLiteral("frmEditTransaction"),
                                    {{QStringLiteral("EditTransactionType"), qint32(qdfMTRTNew)},
                                     {QStringLiteral("BasicAccountType"), qint32(qdfBATFund)},
                                     {QStringLiteral("DefaultAccountNumber"), qint32(Checking)},
                                     {QStringLiteral("HasDefaultAccountNumber"), true},
                                     {QStringLiteral("TransactionType"), qint32(qdfTTDecrease)},
                                     {QStringLiteral("TransactionDate"), QDate(2026, 3, 20)}},
                                    [&](QDialog *d) {
                                        auto *dialog = qobject_cast<frmEditTransaction *>(d);
                                        type(dialog->txtET(1), typedMemo);
                                        type(dialog->txtET(5), QStringLiteral("12.34"));
                                        // cboET(0) is compared along with the typed boxes although
                                        // the test leaves it alone, so a value the dialog filled
                                        // in by itself must survive the failure as well.
                                        presses.run({{dialog->txtET(1), dialog->txtET(5), dialog->cboET(0)},
                                                     dialog->cmdOK},
                                                    visible(d), boxes);
                                        closedAfterRetry(d);
                                    });
        QVERIFY(shown);
        stored = count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE Comment = ? AND Total = ?"),
                       {Variant(typedMemo), Variant(TransactionFieldsFixture::money("12.34"))});
        return;
    }
    case Form::SplitLine: {
        // The editor of a new transaction, as the register's category field opens it.
        Qdf().ModifyTempSplitTransactionRecord(qdfMTSTRTDelAllTempSplit, gdbQdf.get());
        // The leftover temporary split lines were cleared just before, so the count at the end of
        // this case can find only a line entered here.
        const bool shown = inDialog(QStringLiteral("frmSplitTransaction"), QStringLiteral("frmSplitTransaction"),
                                    {{QStringLiteral("AccountNumber"), qint32(Checking)},
                                     {QStringLiteral("IsPaymentCalendarTransaction"), false},
                                     {QStringLiteral("ParentAccountEditTransactionType"), qint32(qdfMTRTNew)},
                                     {QStringLiteral("ParentAccountTransactionType"), qint32(qdfTTDecrease)},
                                     {QStringLiteral("TotalValue"), QVariant::fromValue(Currency())}},
                                    [&](QDialog *d) {
                                        auto *editor = qobject_cast<frmSplitTransaction *>(d);
                                        QTest::mouseClick(editor->cmdNew, Qt::LeftButton);
                                        // 1 while a new line is being entered, and 0 again once
                                        // the line is accepted.
                                        QCOMPARE(editor->SplitEditState, 1);
                                        type(editor->txtST(0), typedMemo);
                                        type(editor->txtST(1), QStringLiteral("7.50"));
                                        // The line's edit is the form here.
                                        presses.run({{editor->txtST(0), editor->txtST(1)}, editor->cmdEditOK},
                                                    [editor] { return editor->SplitEditState != 0; }, boxes);
                                        QCOMPARE(editor->SplitEditState, 0);
                                        // Done is pressed only after the line's edit has ended; it
                                        // closes the editor, whose opening call returns after
                                        // that.
                                        QTest::mouseClick(editor->cmdDone, Qt::LeftButton);
                                        closedAfterRetry(d);
                                    });
        QVERIFY(shown);
        // The parent transaction is never entered here, so the line is looked for under the
        // temporary split type.
        stored = count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType = ? "
                                      "AND Comment = ? AND Total = ?"),
                       {Variant::fromLong(qdfTRTTempSplit), Variant(typedMemo),
                        Variant(TransactionFieldsFixture::money("7.50"))});
        return;
    }
    // Serves the forms described by dialogForm(). Its place ahead of the Wizard case does no harm:
    // default is taken only when no label matches.
    default: {
        const DialogForm spec = dialogForm(form);
        if (spec.setUp)
            spec.setUp();
        const bool shown = inDialog(spec.seam, spec.objectName, spec.inputs, [&](QDialog *d) {
            if (spec.before)
                spec.before(d);
            Filled filled;
            for (const auto &[name, text] : spec.typed) {
                // Boxes are found by object name; a name that no longer exists fails the test with
                // that name in the message.
                QWidget *box = d->findChild<QWidget *>(name);
                QVERIFY2(box, qPrintable(name));
                type(box, text);
                filled.boxes << box;
            }
            // The dialogs handled here share the object name cmdOK for the button that writes.
            filled.ok = d->findChild<QPushButton *>(QStringLiteral("cmdOK"));
            presses.run(filled, visible(d), boxes);
            closedAfterRetry(d);
        });
        QVERIFY(shown);
        stored = count(spec.stored);
        return;
    }
    case Form::Wizard: {
        // The wizard is opened by its own function instead of ModalDialogs::show(), so inDialog()
        // does not fit and the driver is set up here, again before the opening call.
        DialogDriver driver(QStringLiteral("frmNAWizard"), [&](QDialog *d) {
            auto *wizard = qobject_cast<frmNAWizard *>(d);
            // The account type is found by its exact visible text, not by position, so a change in
            // the list's order does no harm.
            const QList<QListWidgetItem *> savings =
                wizard->lstAccountType->findItems(QStringLiteral("Savings"), Qt::MatchExactly);
            QVERIFY(!savings.isEmpty());
            QTest::mouseClick(wizard->lstAccountType->viewport(), Qt::LeftButton, {},
                              wizard->lstAccountType->visualItemRect(savings.first()).center());
            QTest::mouseClick(wizard->cmdNextOrFinish, Qt::LeftButton);
            type(wizard->txtAccountName, QStringLiteral("Holiday fund"));
            QTest::mouseClick(wizard->cmdNextOrFinish, Qt::LeftButton);
            // The same button moves on and finishes. This makes sure that the next press, the one
            // on the full disk, is the one that writes and not another step forward.
            QVERIFY(wizard->LastStep());
            type(wizard->txtOpeningBalance, QStringLiteral("250.00"));
            // The name was typed on an earlier step and is compared together with the balance, so
            // the failure may not clear the steps already passed either.
            presses.run({{wizard->txtAccountName, wizard->txtOpeningBalance}, wizard->cmdNextOrFinish}, visible(d), boxes);
            closedAfterRetry(d);
        });
        RunNewAccountWizard(m_window.get(), qdfBATFund, false);
        QVERIFY(driver.shown && !driver.hung);
        stored = count(QStringLiteral("SELECT COUNT(*) FROM Account WHERE AccountName = 'Holiday fund' "
                                      "AND OpeningBalance = ?"),
                       {Variant(TransactionFieldsFixture::money("250"))});
    }
    }
}

void tst_FailedWriteKeepsInput::splitEditorCancelOnAFullDiskClosesAndKeepsTheLines_data()
{
    // Both ways out of the editor go through the same test body; only the key or click inside the
    // full-disk block differs.
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

// The split's edit in the register: a line deleted in the editor while there is room, then Cancel
// (or Escape) on a full disk. The editor closes without a word; the edit's lines are the ones it
// had, so that an Enter with room again stores the split with both its lines.
void tst_FailedWriteKeepsInput::splitEditorCancelOnAFullDiskClosesAndKeepsTheLines()
{
    QFETCH(bool, escape);
    openRegister(Checking);
    const int row = rowOf(rSplit);
    QVERIFY(row > 0);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at(row));
    // The first click selects the row and the double click opens it for editing, which the next
    // check confirms.
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at(row));
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));
    const QString linesQuery = QStringLiteral(
        "SELECT COUNT(*) FROM SplitTransactionInfo WHERE TransactionRecordNumber = ?");
    // The starting point for the check at the end: the split has two lines before anything is
    // touched.
    QCOMPARE(count(linesQuery, {Variant::fromLong(m_file.rows.at(rSplit))}), 2);

    MessageBoxScript boxes;
    // Starts as true, so that the test fails if the driver's action never gets as far as reading
    // the real state.
    bool openAfterCancel = true;
    DialogDriver driver(QStringLiteral("frmSplitTransaction"), [&](QDialog *d) {
        auto *editor = qobject_cast<frmSplitTransaction *>(d);
        Grid *lines = editor->msgTransactionView;
        // The first row after the fixed ones is the first line of the split, the one to be
        // deleted.
        lines->setRow(lines->FixedRows());
        // The answer has to be waiting before the click, since the question is asked while the
        // click is being handled.
        boxes.answer(Msg::Yes);
        QTest::mouseClick(editor->cmdDelete, Qt::LeftButton);
        // The grid has one row more than its fixed rows and lines together. With one fixed row,
        // for example, 3 rows give 3 - 1 - 1 = 1 line left of the two.
        QCOMPARE(lines->Rows() - lines->FixedRows() - 1, 1);
        {
            DiskFullCheck::FullDisk full;
            if (escape)
                QTest::keyClick(lines, Qt::Key_Escape);
            else
                QTest::mouseClick(editor->cmdCancel, Qt::LeftButton);
        }
        // Read here, while the driver still has the dialog at hand, and without waiting: the
        // editor must have closed by the time the click or key returns.
        openAfterCancel = editor->isVisible();
    });
    // Opens the editor from the register's menu, and the driver's action runs during this call.
    // The driver therefore has to be constructed above it.
    trigger(QStringLiteral("mnuARE"), RegisterCommandMenu::itemSplit);
    QVERIFY(driver.shown);
    QVERIFY2(!openAfterCancel, "the split editor stayed open");
    QCOMPARE(boxes.asked().size(), 1);   // the delete's question alone
    // Leaving the split editor must not end the edit of the transaction it belongs to.
    QCOMPARE(RegisterEditState, qint32(qdfMTRTEdit));

    // With room again, a change of the memo is entered: the split keeps both its lines.
    type(pane()->txtARTE(1), QStringLiteral("changed after the cancel"));
    QTest::mouseClick(pane()->cmdARTE(2), Qt::LeftButton);
    QCOMPARE(RegisterEditState, 0);
    // Still only the question about the delete, so the Enter with room again brought up no box.
    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordNumber = ? "
                                  "AND Comment = 'changed after the cancel'"),
                   {Variant::fromLong(m_file.rows.at(rSplit))}),
             1);
    // The line deleted in the editor is still there, because Cancel threw the deletion away.
    QCOMPARE(count(linesQuery, {Variant::fromLong(m_file.rows.at(rSplit))}), 2);
    // The number of lines alone would not show that they are the old ones. The join goes from the
    // split's link rows to the records of the lines and looks for their amounts, 70 and 50.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord AS T JOIN SplitTransactionInfo AS S "
                                  "ON T.TransactionRecordNumber = S.SplitTransactionRecordNumber "
                                  "WHERE S.TransactionRecordNumber = ? AND T.Total IN (?, ?)"),
                   {Variant::fromLong(m_file.rows.at(rSplit)), Variant(TransactionFieldsFixture::money("70")),
                    Variant(TransactionFieldsFixture::money("50"))}),
             2);
}

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_FailedWriteKeepsInput)
#include "tst_failedwritekeepsinput.moc"
