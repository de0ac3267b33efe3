// The Edit menu's standard commands driven through their menu items: Cut, Copy and Paste on the
// focused text box, editable pick list and rich text box (and nothing on the grid), Find...
// opening the dialog of the current account's kind, and Find Next (F3) walking the register's
// matches from the selected row to "No more transactions match the search.".
#include "registerfixture.h"

#include "shell/editmenu.h"
#include "register/findnext.h"
#include "register/frmfinddialog.h"
#include "register/registereditmenu.h"

#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messageboxscript.h"
#include "ui/picklist.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace RegisterFile;

// Drives the Edit menu's commands through their menu items and checks the effect on the focused
// widget, the clipboard, the find dialogs and the selected register row. init makes a new pane,
// menu model and command wiring for each test and empties both stored find conditions, so no
// search carries over from one test to the next. The text tests use widgets of their own, while
// the find tests open an account in the fixture's pane and compare the selected record number.
class tst_RegisterEditMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { strAppTitle = QStringLiteral("Coinwell"); }
    void init();
    void cleanup();

    void textCommandsActOnFocusedField_data();
    void textCommandsActOnFocusedField();
    void textCommandsLeaveGridAndReadOnlyBoxAlone();
    void findOpensDialogOfAccountKindOnce();
    void findNothingForAccountOfNeitherKind();
    void findNextWalksMatchesThenSaysSearchOver();
    void findNextWithoutLastSearchDoesNothing();

private:
    // The indexes used below are 1 for Cut, 2 for Copy, 3 for Paste, 5 for Find and 6 for Find
    // Next.
    void trigger(int index) { m_menus->item(QStringLiteral("mnuWDE"), index)->trigger(); }
    // The commands act on the application's focus widget, so the window is made active first and
    // the focus is waited for before a test goes on.
    void focus(QWidget *widget)
    {
        QApplication::setActiveWindow(widget->window());
        widget->setFocus();
        // An editable pick list may hand the focus on to its line edit.
        QTRY_VERIFY(QApplication::focusWidget() == widget || widget->isAncestorOf(QApplication::focusWidget()));
    }
    // Gives the record number of the selected row, or 0 for the last row, which is the blank one.
    // A result of 0 therefore means that the selection has moved past the transactions.
    qint32 selected() const
    {
        Grid *grid = m_file.grid();
        return grid->Row() == grid->Rows() - 1 ? 0 : grid->RowData(grid->Row());
    }

    RegisterFixture m_file;
    MenuModel *m_menus = nullptr;
};

void tst_RegisterEditMenu::init()
{
    m_file.setUp();
    strFundFindCondition.clear();
    strInvestmentFindCondition.clear();
    m_menus = new MenuModel(m_file.box.get());
    CreateEditMenu(*m_menus, m_file.box.get());
    // The pane is passed as a function, so the commands ask for it through the fixture instead of
    // holding a pointer taken here.
    ConnectStandardEditCommands(*m_menus, m_file.box.get(), [this] { return m_file.pane.get(); });
    RegisterEditState = 0;
}

void tst_RegisterEditMenu::cleanup()
{
    ClearFindConditions();
    // Runs the deletions that deleteLater has queued while the fixture's box still exists, so they
    // don't fall into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_file.tearDown();
}

void tst_RegisterEditMenu::textCommandsActOnFocusedField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    // "Grocer market", "Grocer" selected unless the length is 0; the clipboard holds "Shop".
    const char *fields[] = {"text box", "pick list", "rich text box"};
    // Five cases for each of three fields give fifteen runs. With length 6, Cut moves "Grocer" to
    // the clipboard and leaves " market"; with length 0 there is nothing to cut, so both the text
    // and the clipboard's "Shop" stay.
    for (const char *field : fields) {
        QTest::addRow("%s, cut", field) << field << 1 << 6 << " market" << "Grocer";
        QTest::addRow("%s, copy", field) << field << 2 << 6 << "Grocer market" << "Grocer";
        QTest::addRow("%s, paste over selection", field) << field << 3 << 6 << "Shop market" << "Shop";
        QTest::addRow("%s, cut without selection", field) << field << 1 << 0 << "Grocer market" << "Shop";
        QTest::addRow("%s, paste at the caret", field) << field << 3 << 0 << "ShopGrocer market" << "Shop";
    }
}

void tst_RegisterEditMenu::textCommandsActOnFocusedField()
{
    QFETCH(QString, field);
    QFETCH(int, command);
    QFETCH(int, selectionLength);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *line = new QLineEdit(&window);
    auto *pick = new PickList(&window);
    pick->setEditable(true);
    auto *rich = new QTextEdit(&window);
    for (QWidget *w : {static_cast<QWidget *>(line), static_cast<QWidget *>(pick), static_cast<QWidget *>(rich)})
        layout->addWidget(w);
    window.show();
    QGuiApplication::clipboard()->setText(QStringLiteral("Shop"));
    const QString start = QStringLiteral("Grocer market");

    // Reads the text back from whichever widget the row names, so the comparison after the command
    // is the same for all three.
    std::function<QString()> read;
    if (field == "rich text box") {
        rich->setPlainText(start);
        QTextCursor cursor = rich->textCursor();
        cursor.setPosition(0);
        // The anchor stays at 0 and the caret moves to the length: 6 selects "Grocer", while 0
        // leaves a bare caret at the start.
        cursor.setPosition(selectionLength, QTextCursor::KeepAnchor);
        rich->setTextCursor(cursor);
        focus(rich);
        read = [rich] { return rich->toPlainText(); };
    } else {
        QLineEdit *box = field == "pick list" ? pick->lineEdit() : line;
        box->setText(start);
        // For the pick list the focus goes to the list itself, not to its line edit, so the
        // command has to find the text box inside it.
        focus(field == "pick list" ? static_cast<QWidget *>(pick) : box);
        // Set after the focus, because taking the focus can change what a line edit has selected.
        box->setSelection(0, selectionLength);
        // setText leaves the caret at the end, but the paste case expects "ShopGrocer market", so
        // the caret has to be at 0.
        if (selectionLength == 0)
            box->setCursorPosition(0);
        read = [box] { return box->text(); };
    }

    trigger(command);

    QCOMPARE(read(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void tst_RegisterEditMenu::textCommandsLeaveGridAndReadOnlyBoxAlone()
{
    m_file.pane->OpenAccountRegister(Checking);
    QLineEdit readOnly(QStringLiteral("locked"));
    readOnly.setReadOnly(true);
    readOnly.show();
    // Cut and Paste are the two commands that could change something. The clipboard is filled
    // again in each pass, so text cut by mistake would show up in place of "Shop".
    for (int command : {1, 3}) {
        QGuiApplication::clipboard()->setText(QStringLiteral("Shop"));
        focus(m_file.grid());
        trigger(command);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Shop"));
        QCOMPARE(m_file.listed().size(), size_t(5));

        focus(&readOnly);
        readOnly.selectAll();
        trigger(command);
        QCOMPARE(readOnly.text(), QStringLiteral("locked"));
    }
    // Copy from a read-only box is allowed.
    trigger(2);
    // The read-only box still has the focus and its whole text selected from the last pass of the
    // loop.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("locked"));
}

void tst_RegisterEditMenu::findOpensDialogOfAccountKindOnce()
{
    const struct {
        Account account;
        FindKind kind;
    } cases[] = {{Checking, FindKind::Fund}, {Brokerage, FindKind::Investment}};
    for (const auto &c : cases) {
        m_file.pane->OpenAccountRegister(c.account);
        trigger(5);
        FindDialog *dialog = LoadedFindDialog(c.kind);
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->isModal(), false);
        // A second Find must bring back the dialog already loaded, so the pointer has to be the
        // same as before.
        trigger(5);
        QCOMPARE(LoadedFindDialog(c.kind), dialog);
    }
}

void tst_RegisterEditMenu::findNothingForAccountOfNeitherKind()
{
    SetCurrentAccount(0, false);
    // Set by hand to 0, which is neither the fund nor the investment kind. Both commands must then
    // do nothing, without even a message.
    lngCurrBasicAccountType = 0;
    MessageBoxScript script;
    trigger(5);
    trigger(6);
    QVERIFY(!LoadedFindDialog(FindKind::Fund));
    QVERIFY(!LoadedFindDialog(FindKind::Investment));
    QCOMPARE(script.asked().size(), 0);
}

void tst_RegisterEditMenu::findNextWalksMatchesThenSaysSearchOver()
{
    m_file.pane->OpenAccountRegister(Checking);
    // The last search: payee Grocer (the check and the split, in date order).
    SetLastFindCondition(FindKind::Fund, FindCondition{QStringLiteral(" AND 1=1 AND PayeeNumber=2"), {}});
    // The deposit comes before both matches, so the walk goes from the deposit to the check, then
    // to the split, then to the blank row with the message.
    m_file.grid()->setRow(m_file.rowOf(rDeposit));
    MessageBoxScript script;
    // One answer for each of the two messages expected below; the final check on unscripted shows
    // that no further box came up.
    script.answer(Msg::Ok).answer(Msg::Ok);

    trigger(6);
    QCOMPARE(selected(), m_file.rows.at(rCheck));
    trigger(6);
    QCOMPARE(selected(), m_file.rows.at(rSplit));
    QCOMPARE(script.asked().size(), 0);

    trigger(6);
    QCOMPARE(selected(), 0);
    QCOMPARE(script.lastText(), QStringLiteral("No more transactions match the search."));
    // From the blank row it says so again and stays there.
    trigger(6);
    QCOMPARE(selected(), 0);
    QCOMPARE(script.asked().size(), 2);
    QCOMPARE(script.unscripted(), 0);
}

void tst_RegisterEditMenu::findNextWithoutLastSearchDoesNothing()
{
    m_file.pane->OpenAccountRegister(Checking);
    m_file.grid()->setRow(m_file.rowOf(rDeposit));
    MessageBoxScript script;
    trigger(6);
    // init left both find conditions empty, so the selection stays where it was. This differs from
    // a search that has run out, which moves to the blank row and says so.
    QCOMPARE(selected(), m_file.rows.at(rDeposit));
    QCOMPARE(script.asked().size(), 0);
}

QTEST_MAIN(tst_RegisterEditMenu)
#include "tst_registereditmenu.moc"
