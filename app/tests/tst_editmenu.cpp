// Tests of the Edit menu's item sets: hiding every pane item, showing the standard items, the
// Mark As flag items taken from the engine, and the head and tail of a rebuild.
#include "shell/editmenu.h"

#include "clsqdf.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <memory>

namespace {

// The visibility of every item of an array, as a text such as "1101".
QString visibility(const MenuModel &menus, const QString &arrayName)
{
    // One digit for each item in the order of its array, so a digit's position is the item's
    // index.
    QString text;
    for (MenuItem *item : menus.array(arrayName))
        text += item->Visible() ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// The captions shown in a Mark As submenu, in order ("-" for a separator).
QStringList submenuCaptions(QMenu *menu)
{
    // Separators have no caption of their own, so they are shown as a dash to make their place in
    // the list comparable.
    QStringList captions;
    for (QAction *action : menu->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

}  // namespace

// Each test works on a fresh menu from CreateEditMenu(). Most set or rebuild the visibility of
// whole arrays and compare it as a row of digits. The Mark As submenus have their flag items only
// after LoadFlagMenus(), so tests that look at those call it first.
class tst_EditMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuHoldsStandardItemsThenEveryPaneArray();
    void hideEditMenuItemsHidesOnlyPaneItems();
    void showStandardEditItemsLeavesHeadItemAlone();
    void loadFlagMenusFillsEveryMarkAsSubmenu();
    void flagValueIsReadFromTagWhateverTheIndex();
    void secondLoadFlagMenusAddsNothing();
    void popupRebuildHidesStandardItemsAndPaneSeparators();
    void menuBarRebuildShowsStandardItemsAndRunsPaneRule();
    void paneItemsLeaveTheStandardItemsTheirKeys_data();
    void paneItemsLeaveTheStandardItemsTheirKeys();

private:
    // Parent of the menu model, so resetting it in cleanup() ends the life of m_menus, and m_edit
    // must not be used after that either.
    std::unique_ptr<QWidget> m_window;
    MenuModel *m_menus = nullptr;
    QMenu *m_edit = nullptr;
    // Source of the flags for LoadFlagMenus(). Unlike the menu it is not renewed by init() but
    // shared by all tests.
    clsQdf m_engine;
};

void tst_EditMenu::init()
{
    m_window = std::make_unique<QWidget>();
    m_menus = new MenuModel(m_window.get());
    m_edit = CreateEditMenu(*m_menus, m_window.get());
}

void tst_EditMenu::cleanup()
{
    m_window.reset();
}

void tst_EditMenu::menuHoldsStandardItemsThenEveryPaneArray()
{
    // The standard array comes first: a head item without a caption at index 0, then the commands,
    // with a separator at index 4.
    QStringList expected{QString(), QStringLiteral("Cu&t"), QStringLiteral("&Copy"), QStringLiteral("&Paste"),
                         QStringLiteral("-"), QStringLiteral("&Find..."), QStringLiteral("Find Ne&xt")};
    // Begins with the seven standard items and adds each pane's captions. The total must equal the
    // number of actions in the menu, so an item outside the known arrays would be noticed.
    int itemCount = 7;
    for (const EditMenuPaneArray &pane : EditMenuPaneArrays()) {
        expected += pane.captions;
        itemCount += static_cast<int>(pane.captions.size());
    }
    QStringList shown;
    // Reads the captions from the menu's own actions, which checks the order in which the arrays
    // follow one another as well as their content.
    for (QAction *action : m_edit->actions())
        shown << MenuItem::fromAction(action)->Caption();
    QCOMPARE(shown, expected);

    // The arrays as the panes know them: sizes, and a few captions exactly as the window has them.
    const QList<std::pair<QString, int>> sizes{{QStringLiteral("mnuARE"), 24},  {QStringLiteral("mnuPCE"), 25},
                                                {QStringLiteral("mnuAME"), 8},   {QStringLiteral("mnuIME"), 21},
                                                {QStringLiteral("mnuCRE"), 5},   {QStringLiteral("mnuPACE"), 6},
                                                {QStringLiteral("mnuAIDE"), 12}, {QStringLiteral("mnuPDE"), 16},
                                                {QStringLiteral("mnuCDE"), 22},  {QStringLiteral("mnuCLDE"), 22},
                                                {QStringLiteral("mnuBUDE"), 13}};
    // Panes address their items by index, so a change in an array's size would shift what those
    // indexes mean.
    for (const auto &[name, size] : sizes)
        QCOMPARE(m_menus->array(name).size(), size);
    QCOMPARE(m_menus->item(QStringLiteral("mnuIME"), 13)->Caption(), QStringLiteral("Decre&ase"));
    QCOMPARE(m_menus->item(QStringLiteral("mnuPCE"), 19)->Caption(), QStringLiteral("&Balance...:"));
    QCOMPARE(m_menus->item(QStringLiteral("mnuCLDE"), 9)->Caption(), QStringLiteral("Acc&ount Register:"));
    QCOMPARE(m_menus->item(QStringLiteral("mnuCDE"), 9)->Caption(), QStringLiteral("Acc&ount Details:"));
    QCOMPARE(m_menus->item(QStringLiteral("mnuBUDE"), 10)->Caption(), QStringLiteral("&O Modify Budget of Oct"));
    QCOMPARE(m_menus->item(QStringLiteral("mnuWDE"), 6)->shortcut(), QKeySequence(Qt::Key_F3));
    QCOMPARE(itemCount, static_cast<int>(m_edit->actions().size()));
}

void tst_EditMenu::hideEditMenuItemsHidesOnlyPaneItems()
{
    // The flag arrays must be filled before hiding, or there would be nothing to show that they
    // are spared.
    LoadFlagMenus(*m_menus, m_engine);
    // One standard item and one flag item are hidden beforehand. They must still be hidden
    // afterwards, so the call is shown neither to hide nor to show anything outside the pane
    // arrays.
    m_menus->item(QStringLiteral("mnuWDE"), 0)->setVisible(false);
    m_menus->item(QStringLiteral("mnuPDEMarkAsFlag"), 1)->setVisible(false);

    HideEditMenuItems(*m_menus);

    for (const EditMenuPaneArray &pane : EditMenuPaneArrays())
        QCOMPARE(visibility(*m_menus, pane.name), QString(pane.captions.size(), QLatin1Char('0')));
    QCOMPARE(visibility(*m_menus, QStringLiteral("mnuWDE")), QStringLiteral("0111111"));
    QCOMPARE(visibility(*m_menus, QStringLiteral("mnuAREMarkAsFlag")), QStringLiteral("111"));
    // The middle 0 is the flag hidden above; its neighbours remain visible.
    QCOMPARE(visibility(*m_menus, QStringLiteral("mnuPDEMarkAsFlag")), QStringLiteral("101"));
    QVERIFY(m_menus->item(QStringLiteral("mnuAREMarkAsVoid"))->Visible());
}

void tst_EditMenu::showStandardEditItemsLeavesHeadItemAlone()
{
    // Hiding turns off indexes 1 to 6 and leaves the head item visible, which gives 1000000.
    ShowStandardEditItems(*m_menus, false);
    QCOMPARE(visibility(*m_menus, QStringLiteral("mnuWDE")), QStringLiteral("1000000"));

    // With the head item hidden first, showing the others must not bring it back.
    m_menus->item(QStringLiteral("mnuWDE"), 0)->setVisible(false);
    ShowStandardEditItems(*m_menus, true);
    QCOMPARE(visibility(*m_menus, QStringLiteral("mnuWDE")), QStringLiteral("0111111"));
}

void tst_EditMenu::loadFlagMenusFillsEveryMarkAsSubmenu()
{
    LoadFlagMenus(*m_menus, m_engine);

    const QStringList expected{QStringLiteral("&Unreconciled"), QStringLiteral("&Cleared"),
                               QStringLiteral("&Reconciled"), QStringLiteral("-"), QStringLiteral("&Void")};
    for (const EditMenuPaneArray &pane : EditMenuPaneArrays()) {
        // A negative index marks a pane without a Mark As item, so there is no submenu to check.
        if (pane.markAsItem < 0)
            continue;
        QMenu *markAs = m_menus->item(pane.name, pane.markAsItem)->subMenu();
        QVERIFY2(markAs, qPrintable(pane.name));
        QCOMPARE(submenuCaptions(markAs), expected);
        const QList<MenuItem *> flags = m_menus->array(pane.flagArray);
        // Only the three flags belong to the array. The separator and Void also stand in the
        // submenu but are not part of it.
        QCOMPARE(flags.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(flags.at(i)->Visible());
            // The Tag holds the flag's value as text, 0 to 2 in the order of the captions.
            QCOMPARE(flags.at(i)->Tag(), QString::number(i));
        }
    }
}

// Looks the item up by its caption and takes the value from its Tag, without relying on the
// position in the array. The start value of -1 makes the test fail if the caption is not found.
void tst_EditMenu::flagValueIsReadFromTagWhateverTheIndex()
{
    LoadFlagMenus(*m_menus, m_engine);
    int reconciled = -1;
    for (MenuItem *item : m_menus->array(QStringLiteral("mnuCLDEMarkAsFlag"))) {
        if (item->Caption() == QLatin1String("&Reconciled"))
            reconciled = item->Tag().toInt();
    }
    QCOMPARE(reconciled, 2);
}

void tst_EditMenu::secondLoadFlagMenusAddsNothing()
{
    LoadFlagMenus(*m_menus, m_engine);
    // The repeated call must find the submenus already filled; otherwise the captions compared
    // below would appear twice.
    LoadFlagMenus(*m_menus, m_engine);

    QMenu *markAs = m_menus->item(QStringLiteral("mnuARE"), 17)->subMenu();
    QCOMPARE(submenuCaptions(markAs), (QStringList{QStringLiteral("&Unreconciled"), QStringLiteral("&Cleared"),
                                                   QStringLiteral("&Reconciled"), QStringLiteral("-"),
                                                   QStringLiteral("&Void")}));
    QCOMPARE(m_menus->array(QStringLiteral("mnuBUDE")).size(), 13);
    QCOMPARE(m_menus->array(QStringLiteral("mnuAIDEMarkAsFlag")).size(), 3);
}

void tst_EditMenu::popupRebuildHidesStandardItemsAndPaneSeparators()
{
    EditMenuBuilder builder(*m_menus);
    // The register's rule shows its items, its separator only in the menu bar form.
    builder.setPaneRule(1, [](MenuModel &menus, bool) {
        // The rule tells the two forms of the menu apart by whether Paste is visible, so the
        // builder has to set the standard items before it runs the rule.
        menus.item(QStringLiteral("mnuARE"), 0)->setVisible(menus.item(QStringLiteral("mnuWDE"), 3)->Visible());
        menus.item(QStringLiteral("mnuARE"), 4)->setVisible(true);
    });

    builder.UpdateEditMenu(1, true);

    QCOMPARE(visibility(*m_menus, QStringLiteral("mnuWDE")), QStringLiteral("0000000"));
    // Of the 24 items only index 4, which the rule shows unconditionally, is visible. The
    // separator at index 0 stays hidden because Paste is hidden in a popup.
    QCOMPARE(visibility(*m_menus, QStringLiteral("mnuARE")), QStringLiteral("000010000000000000000000"));
    for (const EditMenuPaneArray &pane : EditMenuPaneArrays())
        QVERIFY2(!m_menus->item(pane.name, 0)->Visible(), qPrintable(pane.name));
}

// Registers a rule for pane 3 and records what it sees while it runs, because the head item's
// state differs between the middle and the end of a rebuild.
void tst_EditMenu::menuBarRebuildShowsStandardItemsAndRunsPaneRule()
{
    EditMenuBuilder builder(*m_menus);
    bool headVisibleDuringRule = false;
    builder.setPaneRule(3, [&](MenuModel &menus, bool popup) {
        QVERIFY(!popup);
        headVisibleDuringRule = menus.item(QStringLiteral("mnuWDE"), 0)->Visible();
        menus.item(QStringLiteral("mnuAME"), 0)->setVisible(menus.item(QStringLiteral("mnuWDE"), 3)->Visible());
        menus.item(QStringLiteral("mnuAME"), 7)->setVisible(true);
    });

    builder.UpdateEditMenu(3, false);

    // The head item is visible while the rule runs and hidden by the time the rebuild returns, as
    // the leading 0 below shows.
    QVERIFY(headVisibleDuringRule);
    QCOMPARE(visibility(*m_menus, QStringLiteral("mnuWDE")), QStringLiteral("0111111"));
    QCOMPARE(visibility(*m_menus, QStringLiteral("mnuAME")), QStringLiteral("10000001"));

    // A pane without a rule (Home) offers only the standard items.
    builder.UpdateEditMenu(0, false);
    // The items shown by the rebuild before must be gone again: every rebuild starts by hiding all
    // pane items, even for a pane that has no rule to run.
    QCOMPARE(visibility(*m_menus, QStringLiteral("mnuAME")), QStringLiteral("00000000"));
    QCOMPARE(visibility(*m_menus, QStringLiteral("mnuWDE")), QStringLiteral("0111111"));
}

// The menu bar's Edit menu shows Cut, Copy, Paste, Find... and Find Next on every pane: no item
// of a pane takes one of their access keys, or the key would pick neither.
void tst_EditMenu::paneItemsLeaveTheStandardItemsTheirKeys_data()
{
    QTest::addColumn<QString>("array");
    // Empty in every row. A text here would make the test expect a clash in that array and give
    // the reason for it.
    QTest::addColumn<QString>("knownFault");
    for (const EditMenuPaneArray &pane : EditMenuPaneArrays()) {
        QTest::newRow(qPrintable(pane.name)) << pane.name << QString();
    }
}

void tst_EditMenu::paneItemsLeaveTheStandardItemsTheirKeys()
{
    QFETCH(QString, array);
    QFETCH(QString, knownFault);
    // Qt turns a caption's marked letter into a key sequence, so Cu&t gives Alt+T. A caption
    // without a mark gives an empty sequence, which the loops skip.
    const auto keyOf = [](const QString &caption) { return QKeySequence::mnemonic(caption); };
    QHash<QKeySequence, QString> standard;
    for (int index = 1; index <= 6; ++index) {
        const QString caption = m_menus->item(QStringLiteral("mnuWDE"), index)->Caption();
        if (!keyOf(caption).isEmpty())
            standard.insert(keyOf(caption), caption);
    }
    // The five keys are T, C, P, F and X. Two standard items with the same key would overwrite
    // each other in the hash and make it smaller.
    QCOMPARE(standard.size(), 5);
    // Clashes are collected instead of stopping at the first, so a failure names each pair. Hidden
    // items are checked as well, since a pane may show them later.
    QStringList taken;
    for (MenuItem *item : m_menus->array(array)) {
        const QKeySequence key = keyOf(item->Caption());
        if (!key.isEmpty() && standard.contains(key))
            taken << item->Caption() + QStringLiteral(" and ") + standard.value(key);
    }
    // An expected failure has to be announced before the check it applies to.
    if (!knownFault.isEmpty())
        QEXPECT_FAIL("", qPrintable(knownFault), Continue);
    QVERIFY2(taken.isEmpty(), qPrintable(taken.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_EditMenu)
#include "tst_editmenu.moc"
