/*
 * Defines the Edit menu and keeps it fitted to the window shown. One table lists the item arrays
 * of the panes; CreateEditMenu registers them behind the standard items, and LoadFlagMenus fills
 * the "&Mark As" submenus from the engine, so it needs the menu to exist. At each opening
 * UpdateEditMenu hides the pane items, lets the rule of the current window show its own, and then
 * gives access keys to items named at run time. Items are found by array name and position, so the
 * order of the captions is part of the contract.
 */
#include "shell/editmenu.h"

#include "shell/gotoitem.h"

#include "clsqdf.h"
#include "ui/accesskeys.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"

#include <QAction>
#include <QMenu>
#include <QSet>

namespace {

// The standard items: 0 is the head that UpdateEditMenu shows and hides, 1 to 3 are Cut, Copy and
// Paste, 4 is a separator, 5 and 6 are Find and Find Next.
const QString kWDE = QStringLiteral("mnuWDE");

// Gives two pairs with the same wording. They take four positions wherever they are spliced in, so
// a changed length moves the items behind them, including the markAsItem numbers below.
QStringList goToDetailsCaptions()
{
    return {QStringLiteral("Classification Item Details:"), QStringLiteral("Classification Sub-item Details:"),
            QStringLiteral("Classification Item Details:"), QStringLiteral("Classification Sub-item Details:")};
}

// For panes without a "&Mark As" submenu: markAsItem and the submenu names keep the defaults of
// the struct.
EditMenuPaneArray plainArray(const QString &name, int window, const QStringList &captions)
{
    EditMenuPaneArray array;
    array.name = name;
    array.window = window;
    array.captions = captions;
    return array;
}

// Each entry holds the array name, the window number and the captions; those with a "&Mark As"
// submenu add its position and the names of its flag array, separator and Void item. Positions
// count from 0 and include separators, so a caption inserted ahead of "&Mark As" means raising the
// number after the list.
QList<EditMenuPaneArray> buildPaneArrays()
{
    const QString sep = QStringLiteral("-");
    QList<EditMenuPaneArray> arrays;

    // Counting to 17: the captions up to "Su&bcategory Details:" take 0 to 11, the four spliced
    // ones 12 to 15, the separator 16, and "&Mark As" is next.
    arrays.append({QStringLiteral("mnuARE"), 1,
                   QStringList{sep, QStringLiteral("&OK"), QStringLiteral("Cance&l"), sep, QStringLiteral("&Edit"),
                               QStringLiteral("&Split..."), sep, QStringLiteral("Acco&unt Register:"),
                               QStringLiteral("&Investment Details:"), QStringLiteral("Pa&yee Details:"),
                               QStringLiteral("Catego&ry Details:"), QStringLiteral("Su&bcategory Details:")}
                       + goToDetailsCaptions()
                       + QStringList{sep, QStringLiteral("&Mark As"), sep, QStringLiteral("&Add to Payment Calendar..."),
                                     QStringLiteral("Mo&ve to..."), sep, QStringLiteral("&Delete"),
                                     QStringLiteral("&New Transaction")},
                   17, QStringLiteral("mnuAREMarkAsFlag"), QStringLiteral("mnuAREMarkAsVoidSepBar"),
                   QStringLiteral("mnuAREMarkAsVoid")});

    arrays.append(plainArray(QStringLiteral("mnuPCE"), 2,
                   QStringList{sep, QStringLiteral("&Edit..."), QStringLiteral("&Reschedule"),
                               QStringLiteral("Enter &Only This One..."), sep, QStringLiteral("&Account Register:"),
                               QStringLiteral("Acco&unt Register:"), QStringLiteral("&Investment Details:"),
                               QStringLiteral("Pa&yee Details:"), QStringLiteral("Cate&gory Details:"),
                               QStringLiteral("&Subcategory Details:")}
                       + goToDetailsCaptions()
                       + QStringList{QStringLiteral("Account &Details:"), sep, QStringLiteral("&Delete"), sep,
                                     QStringLiteral("&Balance...:"), sep,
                                     QStringLiteral("Check All Bills and Deposits Due &up to"),
                                     QStringLiteral("Check All Bills and Deposits Due &On"), sep,
                                     QStringLiteral("Create &New Bill or Deposit for")}));

    arrays.append(plainArray(QStringLiteral("mnuAME"), 3,
                   {sep, QStringLiteral("&Account Register"), QStringLiteral("Account D&etails"), sep,
                    QStringLiteral("&Rename..."), QStringLiteral("&Delete"), sep, QStringLiteral("&New Account...")}));

    arrays.append(plainArray(QStringLiteral("mnuIME"), 4,
                   // Cut, Copy, Paste, Find... and Find Next stand beside these: Increase, Reinvest
                   // Interest and Transfer have no letter left that the menu does not use already.
                   {sep, QStringLiteral("Account Re&gister"), QStringLiteral("&Details"), sep, QStringLiteral("&Buy"),
                    QStringLiteral("Se&ll"), QStringLiteral("Di&vidend"), QStringLiteral("Rei&nvest Dividend"),
                    QStringLiteral("&Interest"), QStringLiteral("Reinvest Interest"), QStringLiteral("&Other Income"),
                    QStringLiteral("Ot&her Expense"), QStringLiteral("Increase"), QStringLiteral("Decre&ase"),
                    QStringLiteral("Transfer"), sep, QStringLiteral("&Update Price..."),
                    QStringLiteral("&Split Shares..."), sep, QStringLiteral("&Modify..."), QStringLiteral("D&elete")}));

    arrays.append(plainArray(QStringLiteral("mnuCRE"), 5,
                   {sep, QStringLiteral("&Show Report/Chart"), sep, QStringLiteral("&Rename..."),
                    QStringLiteral("&Delete")}));

    arrays.append(plainArray(QStringLiteral("mnuPACE"), 6,
                   {sep, QStringLiteral("&Details"), sep, QStringLiteral("&New..."), QStringLiteral("&Modify..."),
                    QStringLiteral("D&elete")}));

    // No spliced captions here: "&Subcategory Details:" is 7, the separator 8 and "&Mark As" 9.
    arrays.append({QStringLiteral("mnuAIDE"), 10,
                   {sep, QStringLiteral("&Edit..."), sep, QStringLiteral("&Account Register:"),
                    QStringLiteral("Acc&ount Register:"), QStringLiteral("Pa&yee Details:"),
                    QStringLiteral("Catego&ry Details:"), QStringLiteral("&Subcategory Details:"), sep,
                    QStringLiteral("&Mark As"), sep, QStringLiteral("Mo&ve to...")},
                   9, QStringLiteral("mnuAIDEMarkAsFlag"), QStringLiteral("mnuAIDEMarkAsVoidSepBar"),
                   QStringLiteral("mnuAIDEMarkAsVoid")});

    // The spliced captions take 8 to 11 and the separator 12, which puts "&Mark As" at 13. The
    // separator's name lacks the "Bar" ending of the other panes; code that looks it up should
    // take it from this entry instead of composing it.
    arrays.append({QStringLiteral("mnuPDE"), 11,
                   QStringList{sep, QStringLiteral("&Edit..."), sep, QStringLiteral("&Account Register:"),
                               QStringLiteral("Acc&ount Register:"), QStringLiteral("&Investment Details:"),
                               QStringLiteral("Catego&ry Details:"), QStringLiteral("&Subcategory Details:")}
                       + goToDetailsCaptions()
                       + QStringList{sep, QStringLiteral("&Mark As"), sep, QStringLiteral("Mo&ve to...")},
                   13, QStringLiteral("mnuPDEMarkAsFlag"), QStringLiteral("mnuPDEMarkAsVoidSep"),
                   QStringLiteral("mnuPDEMarkAsVoid")});

    // Shared by the next two panes, which therefore have the same layout; a change here moves
    // "&Mark As" in both, and both numbers 19 must follow.
    const QStringList detailsTail = QStringList{sep,
                                                QStringLiteral("&Rename..."),
                                                QStringLiteral("&Delete"),
                                                sep,
                                                QStringLiteral("&Edit..."),
                                                sep,
                                                QStringLiteral("&Account Register:")};
    // Two captions, the seven shared ones and five more fill 0 to 13, the spliced four 14 to 17
    // and the separator 18, so "&Mark As" is 19.
    arrays.append({QStringLiteral("mnuCDE"), 12,
                   QStringList{sep, QStringLiteral("&Subcategory Details:")} + detailsTail
                       + QStringList{QStringLiteral("Acc&ount Details:"), QStringLiteral("&Investment Details:"),
                                     QStringLiteral("Pa&yee Details:"), QStringLiteral("Cate&gory Details:"),
                                     QStringLiteral("Su&bcategory Details:")}
                       + goToDetailsCaptions()
                       + QStringList{sep, QStringLiteral("&Mark As"), sep, QStringLiteral("Mo&ve to...")},
                   19, QStringLiteral("mnuCDEMarkAsFlag"), QStringLiteral("mnuCDEMarkAsVoidSepBar"),
                   QStringLiteral("mnuCDEMarkAsVoid")});

    arrays.append({QStringLiteral("mnuCLDE"), 13,
                   QStringList{sep, QStringLiteral("&Sub-item Details:")} + detailsTail
                       + QStringList{QStringLiteral("Acc&ount Register:"), QStringLiteral("&Investment Details:"),
                                     QStringLiteral("Pa&yee Details:"), QStringLiteral("Cate&gory Details:"),
                                     QStringLiteral("Su&bcategory Details:")}
                       + goToDetailsCaptions()
                       + QStringList{sep, QStringLiteral("&Mark As"), sep, QStringLiteral("Mo&ve to...")},
                   19, QStringLiteral("mnuCLDEMarkAsFlag"), QStringLiteral("mnuCLDEMarkAsVoidSepBar"),
                   QStringLiteral("mnuCLDEMarkAsVoid")});

    QStringList budget{sep};
    const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // October to December by their initials: C is Copy's.
    const QString keys = QStringLiteral("123456789OND");
    // The separator holds position 0, so month m sits at m + 1: m = 0 gives "&1 Modify Budget of
    // Jan" at 1, and m = 9 gives "&O Modify Budget of Oct" at 10.
    for (int m = 0; m < 12; ++m)
        budget << QStringLiteral("&%1 Modify Budget of %2").arg(keys.at(m)).arg(QLatin1String(months[m]));
    arrays.append(plainArray(QStringLiteral("mnuBUDE"), 15, budget));

    return arrays;
}

}  // namespace

const QList<EditMenuPaneArray> &EditMenuPaneArrays()
{
    // Built at the first call and shared from then on, so registering, hiding and key assignment
    // work from the same list and callers may keep the reference.
    static const QList<EditMenuPaneArray> arrays = buildPaneArrays();
    return arrays;
}

// Registers the arrays and commands first and builds the menus from their names afterwards. It
// must run before the other functions here that take the model, since they look up the items
// registered in it.
QMenu *CreateEditMenu(MenuModel &menus, QWidget *parent)
{
    menus.registerArray(kWDE, {QString(), QStringLiteral("Cu&t"), QStringLiteral("&Copy"), QStringLiteral("&Paste"),
                               QStringLiteral("-"), QStringLiteral("&Find..."), QStringLiteral("Find Ne&xt")});
    menus.item(kWDE, 1)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    menus.item(kWDE, 2)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    menus.item(kWDE, 3)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    menus.item(kWDE, 5)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    menus.item(kWDE, 6)->setShortcut(QKeySequence(Qt::Key_F3));

    // Each array goes in as one id ending in "(*)", the standard items ahead of the panes in table
    // order.
    QStringList ids{kWDE + QStringLiteral("(*)")};
    for (const EditMenuPaneArray &pane : EditMenuPaneArrays()) {
        menus.registerArray(pane.name, pane.captions);
        ids << pane.name + QStringLiteral("(*)");
        if (pane.markAsItem < 0)
            continue;
        // Starts with a single item without a caption; LoadFlagMenus gives it the first flag and
        // adds the further ones.
        menus.registerArray(pane.flagArray, {QString()});
        // The separator and the Void item need their own names because the submenu is built from
        // them and LoadFlagMenus inserts the flags ahead of the separator.
        menus.registerCommand({pane.voidSeparator, QStringLiteral("-"), {}, {}});
        menus.registerCommand({pane.voidItem, QStringLiteral("&Void"), {}, {}});
        QMenu *markAs = menus.buildMenu(QStringLiteral("&Mark As"),
                                        {pane.flagArray + QStringLiteral("(*)"), pane.voidSeparator, pane.voidItem},
                                        parent);
        // Hangs the submenu on the caption at markAsItem; a wrong number would attach it to a
        // neighbouring item.
        menus.item(pane.name, pane.markAsItem)->setSubMenu(markAs);
    }
    return menus.buildMenu(QStringLiteral("&Edit"), ids, parent);
}

// Reaches the pane arrays only. The standard items and the contents of the "&Mark As" submenus
// keep their visibility.
void HideEditMenuItems(MenuModel &menus)
{
    for (const EditMenuPaneArray &pane : EditMenuPaneArrays()) {
        for (MenuItem *item : menus.array(pane.name))
            item->setVisible(false);
    }
}

// Begins at 1 because item 0 is the head, which UpdateEditMenu handles itself.
void ShowStandardEditItems(MenuModel &menus, bool blnVisible)
{
    for (int index = 1; index <= 6; ++index)
        menus.item(kWDE, index)->setVisible(blnVisible);
}

// Puts the engine's transaction flags into every "&Mark As" submenu at matching positions. With
// three flags, the first goes into the item that CreateEditMenu registered, and the other two get
// new items in each flag array. On a second call the first flag is written again, then the item
// found at position 1 ends the work.
void LoadFlagMenus(MenuModel &menus, const clsQdf &engine)
{
    struct FlagArray {
        QString name;
        QMenu *submenu;
        QAction *separator;
    };
    // Gathered once, so that the loop over the flags need not look up the submenus and separators
    // again for each one.
    QList<FlagArray> flagArrays;
    for (const EditMenuPaneArray &pane : EditMenuPaneArrays()) {
        if (pane.markAsItem >= 0)
            flagArrays.append({pane.flagArray, menus.item(pane.name, pane.markAsItem)->subMenu(),
                               menus.item(pane.voidSeparator)->action()});
    }

    const CollectionPtr flags = engine.GetTransactionFlagTypeInfo(qdfTransactionFlagTypeCollection, 0).toCollection();
    int position = 0;
    for (const Variant &entry : flags->items()) {
        const qint32 flag = entry.toLong();
        if (position > 0) {
            // The window keeps its items for its lifetime: an item that exists already means the
            // flags were loaded before, and a second set must not be stacked on the first.
            if (menus.item(flagArrays.first().name, position))
                return;
            for (const FlagArray &array : std::as_const(flagArrays)) {
                // One item is added to each array per position, so the new item's index equals
                // position; the lookups further down depend on that.
                MenuItem *created = menus.addArrayItem(array.name, QString());
                // Ahead of the separator and "&Void", so the flags stay in the engine's order.
                if (array.submenu)
                    array.submenu->insertAction(array.separator, created->action());
            }
        }
        // The first array serves as the model: the engine is asked for the name once per flag, and
        // the other arrays copy caption and tag from here.
        MenuItem *first = menus.item(flagArrays.first().name, position);
        first->setVisible(true);
        first->setCaption(QStringLiteral("&")
                          + engine.GetTransactionFlagTypeInfo(qdfTransactionFlagTypeName, flag).toString());
        // The tag carries the engine's flag number, which need not equal the item's position in
        // the menu.
        first->setTag(QString::number(flag));
        for (qsizetype a = 1; a < flagArrays.size(); ++a) {
            MenuItem *copy = menus.item(flagArrays.at(a).name, position);
            copy->setVisible(true);
            copy->setCaption(first->Caption());
            copy->setTag(first->Tag());
        }
        ++position;
    }
}

// Keeps one rule per window: setting a second one replaces the first, so the two never both run.
void EditMenuBuilder::setPaneRule(int window, PaneRule rule)
{
    for (auto &entry : m_rules) {
        if (entry.first == window) {
            entry.second = std::move(rule);
            return;
        }
    }
    m_rules.append({window, std::move(rule)});
}

// Order matters: hide everything, let the window's rule show what applies, then hand out the
// access keys. A rule can thus count on its pane's items being hidden when it starts. A window
// without a rule shows no pane items.
void EditMenuBuilder::UpdateEditMenu(int lngCurrWindow, bool blnPopup)
{
    // Stays visible while the rest is rearranged: for a right-click menu the standard items are
    // hidden as well, and without the head nothing would be visible until the rule has run.
    MenuItem *head = m_menus.item(kWDE, 0);
    head->setVisible(true);
    // The menu bar's menu shows Cut to Find Next; the right-click menu leaves them out.
    ShowStandardEditItems(m_menus, !blnPopup);
    HideEditMenuItems(m_menus);
    for (const auto &entry : std::as_const(m_rules)) {
        if (entry.first == lngCurrWindow && entry.second)
            entry.second(m_menus, blnPopup);
    }
    head->setVisible(false);
    // Has to follow the rule, because it goes by the visibility and the named-item property that
    // the items have by then.
    giveNamedItemsAccessKeys();
}

// Works in two passes: it first collects the letters of fixed captions, then fits the named items
// around them. In one pass a named item could be given a letter that a fixed item further down
// already uses.
void EditMenuBuilder::giveNamedItemsAccessKeys()
{
    // The standard items' letters are always taken, shown or not; then every shown item's.
    QSet<QChar> taken;
    for (MenuItem *item : m_menus.array(kWDE)) {
        if (const QChar key = AccessKeyOf(item->Caption()); !key.isNull())
            taken.insert(key);
    }
    QList<MenuItem *> named;
    for (const EditMenuPaneArray &pane : EditMenuPaneArrays()) {
        for (MenuItem *item : m_menus.array(pane.name)) {
            if (!item->Visible())
                continue;
            // A named item's present caption is not counted as taken, since it is about to be
            // replaced.
            if (item->property(kNamedItemProperty).isValid())
                named << item;
            else if (const QChar key = AccessKeyOf(item->Caption()); !key.isNull())
                taken.insert(key);
        }
    }
    // Starts from the name kept in the property, not from the caption, so a key given at an
    // earlier opening does not stay in the text.
    for (MenuItem *item : named)
        item->setCaption(CaptionWithFreeAccessKey(item->property(kNamedItemProperty).toString(), taken));
}
