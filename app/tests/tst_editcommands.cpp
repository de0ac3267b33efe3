// Enabling of the Edit menu's standard items and of the register's OK when the menu opens: Cut,
// Copy and Paste by the focused control, its selection, its lock and the clipboard; Find... and
// Find Next by the register's rows and the last searches; OK by whether the edit can be entered.
#include "shell/editcommands.h"
#include "shell/editmenu.h"
#include "shell/globals.h"
#include "shell/pane.h"

#include "qdfenums.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/picklist.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// The kinds of control that can have the focus when the menu opens. None stands for no focused
// control and is passed on as a null pointer.
enum class Control { None, TextBox, LockedTextBox, EditablePickList, LockedPickList, DropDownList, RichText,
                     LockedRichText, Grid, Button };

}  // namespace

// Each test builds a small window with the Edit menu and a grid, sets the globals that the rules
// read, calls EnableEditCommands() and compares the items. The focused control is handed over as
// an argument, so no window is shown and no real focus is needed.
class tst_EditCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clipboardItemsFollowFocusedControl_data();
    void clipboardItemsFollowFocusedControl();
    void comboBoxLineEditCountsAsItsComboBox();
    void findItemsFollowRowsAndLastSearch_data();
    void findItemsFollowRowsAndLastSearch();
    void okFollowsWhetherEditCanBeEntered_data();
    void okFollowsWhetherEditCanBeEntered();
    void hiddenOkKeepsItsState();

private:
    // Gives the state of the standard items as five digits in the order Cut, Copy, Paste, Find...
    // and Find Next. Index 4 is left out because it is the separator, and index 0 because it is
    // not one of these commands. With only Cut and Copy enabled the result is 11000.
    QString enabledStandardItems() const
    {
        QString text;
        for (int index : {1, 2, 3, 5, 6})
            text += m_menus->item(QStringLiteral("mnuWDE"), index)->Enabled() ? QLatin1Char('1') : QLatin1Char('0');
        return text;
    }
    QWidget *makeControl(Control kind, bool selected);
    // Sizes the grid as a register has it: a heading row, the transactions and the blank row for a
    // new one. Three transactions give five rows, none gives two.
    Grid *registerGrid(int transactionRows)
    {
        m_grid->setRows(1 + transactionRows + 1);
        return m_grid;
    }

    // Owns the menus, the grid and every control the tests make, as their parent. The plain
    // pointers below are valid only until cleanup() resets it.
    std::unique_ptr<QWidget> m_window;
    MenuModel *m_menus = nullptr;
    Grid *m_grid = nullptr;
};

void tst_EditCommands::init()
{
    m_window = std::make_unique<QWidget>();
    m_menus = new MenuModel(m_window.get());
    CreateEditMenu(*m_menus, m_window.get());
    m_grid = new Grid(m_window.get());
    m_grid->setCols(2);
    m_grid->setRows(2);
    m_grid->setFixedRows(1);
    // These globals outlive a test, so each one starts from the same state: no edit, no activity,
    // a fund account and no earlier search.
    RegisterEditState = 0;
    lngEditActivity = qdfTTNone;
    blnEditHasAccountItem = false;
    lngCurrBasicAccountType = qdfBATFundAssets;
    strFundFindCondition.clear();
    strInvestmentFindCondition.clear();
    // The clipboard belongs to the whole desktop session. Text left on it by another program or an
    // earlier row would enable Paste.
    QGuiApplication::clipboard()->clear();
}

void tst_EditCommands::cleanup()
{
    RegisterEditState = 0;
    lngEditActivity = qdfTTNone;
    blnEditHasAccountItem = false;
    strFundFindCondition.clear();
    strInvestmentFindCondition.clear();
    QGuiApplication::clipboard()->clear();
    // Deletes the window along with the menu model and the grid, which init() then makes afresh.
    m_window.reset();
}

// Returns a control of the given kind with text in it, optionally selected. The new ones are
// children of the window and must not be deleted by the caller; the grid is the shared one from
// init().
QWidget *tst_EditCommands::makeControl(Control kind, bool selected)
{
    QWidget *parent = m_window.get();
    switch (kind) {
    case Control::None:
        return nullptr;
    case Control::TextBox:
    case Control::LockedTextBox: {
        auto *box = new QLineEdit(QStringLiteral("Grocer"), parent);
        // Locked and unlocked boxes differ only in this flag, so a different result can come only
        // from the lock.
        box->setReadOnly(kind == Control::LockedTextBox);
        if (selected)
            box->setSelection(0, 3);
        return box;
    }
    case Control::EditablePickList:
    case Control::LockedPickList:
    case Control::DropDownList: {
        // Only the drop-down list style lacks an editable text. The other two are the same combo
        // box, one of them locked.
        auto *list = new PickList(kind == Control::DropDownList ? PickList::Style::DropDownList
                                                                : PickList::Style::DropDownCombo,
                                  parent);
        list->AddItem(QStringLiteral("Grocer"));
        // Choosing the entry puts its text into the control, so that there is something to select.
        list->setListIndex(0);
        list->setLocked(kind == Control::LockedPickList);
        if (selected)
            list->selectAllText();
        return list;
    }
    case Control::RichText:
    case Control::LockedRichText: {
        auto *rich = new QTextEdit(parent);
        rich->setPlainText(QStringLiteral("Report"));
        rich->setReadOnly(kind == Control::LockedRichText);
        if (selected)
            rich->selectAll();
        return rich;
    }
    case Control::Grid:
        return m_grid;
    case Control::Button:
        return new QPushButton(QStringLiteral("OK"), parent);
    }
    // Every enumerator returns inside the switch; this only gives the function a result for any
    // other value.
    return nullptr;
}

void tst_EditCommands::clipboardItemsFollowFocusedControl_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");   // Cut, Copy, Paste
    // In the expected digits Cut needs a selection and an unlocked text, Copy needs just the
    // selection, and Paste needs clipboard text and an unlocked field. A locked box with both
    // therefore gives 010, and a drop-down list gives 000 even with both.
    const struct {
        const char *name;
        Control control;
        bool selected;
        const char *clipboard;
        const char *expected;
    } cases[] = {
        {"text box, no selection, empty clipboard", Control::TextBox, false, "", "000"},
        {"text box, selection", Control::TextBox, true, "", "110"},
        {"text box, clipboard", Control::TextBox, false, "Acme", "001"},
        {"locked text box, selection and clipboard", Control::LockedTextBox, true, "Acme", "010"},
        {"editable pick list, selection", Control::EditablePickList, true, "", "110"},
        {"locked pick list, selection and clipboard", Control::LockedPickList, true, "Acme", "010"},
        {"drop-down list, selection and clipboard", Control::DropDownList, true, "Acme", "000"},
        {"rich text, selection and clipboard", Control::RichText, true, "Acme", "111"},
        {"read-only report, selection and clipboard", Control::LockedRichText, true, "Acme", "010"},
        {"grid", Control::Grid, false, "Acme", "000"},
        {"button", Control::Button, false, "Acme", "000"},
        {"no focused control", Control::None, false, "Acme", "000"},
    };
    for (const auto &c : cases)
        QTest::newRow(c.name) << int(c.control) << c.selected << QString::fromLatin1(c.clipboard)
                              << QString::fromLatin1(c.expected);
}

void tst_EditCommands::clipboardItemsFollowFocusedControl()
{
    QFETCH(int, control);
    QFETCH(bool, selected);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    // An empty text means that the clipboard stays as init() cleared it.
    if (!clipboard.isEmpty())
        QGuiApplication::clipboard()->setText(clipboard);
    const QWidget *focused = makeControl(static_cast<Control>(control), selected);
    // Everything enabled before: the rule must disable what does not apply.
    for (MenuItem *item : m_menus->array(QStringLiteral("mnuWDE")))
        item->setEnabled(true);
    // A pane other than the register is used, so both find items have to go off even though a grid
    // is passed; hence the two zeros added to the expected text.
    EnableEditCommands(*m_menus, wtPayeeDetails, focused, m_grid);
    QCOMPARE(enabledStandardItems(), expected + QStringLiteral("00"));
}

// In an editable combo box the inner line edit is the widget that has the focus. The rule has to
// find the list around it, or it would miss the list's lock.
void tst_EditCommands::comboBoxLineEditCountsAsItsComboBox()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("Acme"));
    auto *list = static_cast<PickList *>(makeControl(Control::EditablePickList, true));
    EnableEditCommands(*m_menus, wtAccountDetails, list->lineEdit(), nullptr);
    // Selection and clipboard text are both there, so all three clipboard items are on; the find
    // items are off outside the register.
    QCOMPARE(enabledStandardItems(), QStringLiteral("11100"));
    // Locking leaves the selection in place, so Copy stays enabled while Cut and Paste go off.
    list->setLocked(true);
    EnableEditCommands(*m_menus, wtAccountDetails, list->lineEdit(), nullptr);
    QCOMPARE(enabledStandardItems(), QStringLiteral("01000"));
}

void tst_EditCommands::findItemsFollowRowsAndLastSearch_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("basicType");
    QTest::addColumn<int>("transactionRows");
    QTest::addColumn<QString>("fundCondition");
    QTest::addColumn<QString>("investmentCondition");
    QTest::addColumn<QString>("expected");   // Find..., Find Next
    // One text serves for both searches, because the rows vary only in whether a condition is
    // present.
    const QString cond = QStringLiteral("PayeeNumber = 2");
    // Find... needs at least one transaction in the register. Find Next also needs an earlier
    // search of the account's own kind: a fund account with only an investment condition gives 10.
    // With no transactions both stay off, whatever was searched.
    const struct {
        const char *name;
        qint32 window;
        qint32 basicType;
        int rows;
        bool fundSearched;
        bool investmentSearched;
        const char *expected;
    } cases[] = {
        {"blank row only", wtAccountRegister, qdfBATFundAssets, 0, true, true, "00"},
        {"one transaction, no search yet", wtAccountRegister, qdfBATFundAssets, 1, false, false, "10"},
        {"fund account after a fund search", wtAccountRegister, qdfBATFundLiability, 3, true, false, "11"},
        {"fund account after an investment search", wtAccountRegister, qdfBATFundAssets, 3, false, true, "10"},
        {"investment account after a fund search", wtAccountRegister, qdfBATInvestmentAssets, 3, true, false, "10"},
        {"investment account after its search", wtAccountRegister, qdfBATInvestmentAssets, 3, false, true, "11"},
        {"other pane", wtPaymentCalendar, qdfBATFundAssets, 3, true, true, "00"},
        {"home pane", wtFinanceOfTheDay, qdfBATFundAssets, 3, true, true, "00"},
    };
    for (const auto &c : cases)
        QTest::newRow(c.name) << int(c.window) << int(c.basicType) << c.rows
                              << (c.fundSearched ? cond : QString()) << (c.investmentSearched ? cond : QString())
                              << QString::fromLatin1(c.expected);
}

void tst_EditCommands::findItemsFollowRowsAndLastSearch()
{
    QFETCH(int, window);
    QFETCH(int, basicType);
    QFETCH(int, transactionRows);
    QFETCH(QString, fundCondition);
    QFETCH(QString, investmentCondition);
    QFETCH(QString, expected);
    // The account type and the conditions reach the rule through globals and not as arguments, so
    // they must be set before the call.
    lngCurrBasicAccountType = basicType;
    strFundFindCondition = fundCondition;
    strInvestmentFindCondition = investmentCondition;
    // Without a focused control the clipboard items are all off, which leaves the last two digits
    // to carry the result.
    EnableEditCommands(*m_menus, window, nullptr, registerGrid(transactionRows));
    QCOMPARE(enabledStandardItems(), QStringLiteral("000") + expected);
}

void tst_EditCommands::okFollowsWhetherEditCanBeEntered_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("basicType");
    QTest::addColumn<int>("activity");
    QTest::addColumn<bool>("hasItem");
    QTest::addColumn<bool>("expected");
    // States 1 and 2 both count as an open edit, and 0 as none. An activity must be chosen as
    // well, and a buy also needs its investment, while other income in the same account does not.
    const struct {
        const char *name;
        qint32 state;
        qint32 basicType;
        qint32 activity;
        bool hasItem;
        bool expected;
    } cases[] = {
        {"buy before the investment", 1, qdfBATInvestmentAssets, qdfTTBuy, false, false},
        {"buy with the investment", 1, qdfBATInvestmentAssets, qdfTTBuy, true, true},
        {"other income needs no investment", 2, qdfBATInvestmentAssets, qdfTTOtherIncome, false, true},
        {"fund account, activity chosen", 1, qdfBATFundAssets, qdfTTDecrease, false, true},
        {"fund account, no activity", 1, qdfBATFundAssets, qdfTTNone, false, false},
        {"no edit open", 0, qdfBATFundAssets, qdfTTDecrease, false, false},
    };
    for (const auto &c : cases)
        QTest::newRow(c.name) << int(c.state) << int(c.basicType) << int(c.activity) << c.hasItem << c.expected;
}

void tst_EditCommands::okFollowsWhetherEditCanBeEntered()
{
    QFETCH(int, state);
    QFETCH(int, basicType);
    QFETCH(int, activity);
    QFETCH(bool, hasItem);
    QFETCH(bool, expected);
    RegisterEditState = state;
    lngCurrBasicAccountType = basicType;
    lngEditActivity = activity;
    blnEditHasAccountItem = hasItem;
    MenuItem *ok = m_menus->item(QStringLiteral("mnuARE"), 1);
    // The item must be visible, because the rule leaves a hidden OK as it is.
    ok->setVisible(true);
    // Starts from the opposite of the expected state, so the row passes only if the rule really
    // sets the item.
    ok->setEnabled(!expected);
    EnableEditCommands(*m_menus, wtAccountRegister, nullptr, registerGrid(1));
    QCOMPARE(ok->Enabled(), expected);
}

// State, activity and the fund account from init() would together allow OK. That it stays disabled
// shows that a hidden item is skipped.
void tst_EditCommands::hiddenOkKeepsItsState()
{
    RegisterEditState = 1;
    lngEditActivity = qdfTTDecrease;
    MenuItem *ok = m_menus->item(QStringLiteral("mnuARE"), 1);
    ok->setVisible(false);
    ok->setEnabled(false);
    EnableEditCommands(*m_menus, wtAccountRegister, nullptr, registerGrid(1));
    QCOMPARE(ok->Enabled(), false);
    // Another pane never touches it.
    ok->setVisible(true);
    // The item is visible now, so only the pane can be the reason that it is left alone.
    EnableEditCommands(*m_menus, wtPayeeDetails, nullptr, registerGrid(1));
    QCOMPARE(ok->Enabled(), false);
}

QTEST_MAIN(tst_EditCommands)
#include "tst_editcommands.moc"
