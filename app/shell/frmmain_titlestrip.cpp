// frmMain: the toolbar's buttons, the title strip's two buttons and the drop-down guard that
// every button dropping a menu shares, so that a second press on a button whose menu is open
// only closes that menu.
#include "shell/frmmain.h"

#include "shell/globals.h"
#include "shell/titlestrip.h"
#include "shell/toolbar.h"

#include "plcommandbutton.h"
#include "qdfenums.h"
#include "ui/modaldialogs.h"

#include <QMenu>
#include <QTimer>
#include <exception>
#include <optional>

namespace {

// Holds the one function that opens drop-down menus. It is returned by reference so that
// setPopupMenu can replace it and DropDownMenu calls whatever is set at that moment. The initial
// one runs QMenu::exec, which returns only when the menu has closed.
frmMain::PopupMenu &popupMenu()
{
    static frmMain::PopupMenu popup = [](QMenu *menu, const QPoint &globalPos) { menu->exec(globalPos); };
    return popup;
}

// Shows a chooser over the main window; nothing was chosen when it is not available, was
// cancelled or failed.
std::optional<QVariantMap> choose(const QString &dialog, const QVariantMap &inputs, QWidget *owner)
{
    DialogResult result;
    try {
        result = ModalDialogs::show(dialog, inputs, owner);
    } catch (const std::exception &error) {
        // A failure gives the same empty result as a cancel, so callers need a single test.
        qWarning("%s failed: %s", qPrintable(dialog), error.what());
        return std::nullopt;
    }
    // A result without a Cancel entry counts as cancelled, because the default is true.
    if (!result.shown || result.value(QStringLiteral("Cancel"), true).toBool())
        return std::nullopt;
    return result.outputs;
}

// The investment type's basic account type of the investment shown, through the shared cursors.
qint32 accountItemBasicAccountType(qint32 lngAccountItemNumber)
{
    if (!grecAccountItem || !grecAccountItemType)
        return qdfBATNone;
    // Two lookups in a row: the item number finds the item, whose type number then finds the type.
    // The index is chosen before each Seek because the key is looked up in it. Both cursors are
    // shared, so they are left on the records found here.
    grecAccountItem->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccountItem->Seek({Variant::fromLong(lngAccountItemNumber)});
    if (grecAccountItem->NoMatch())
        return qdfBATNone;
    const Variant type = grecAccountItem->Fields(QStringLiteral("AccountItemTypeNumber"));
    grecAccountItemType->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccountItemType->Seek({type});
    if (grecAccountItemType->NoMatch())
        return qdfBATNone;
    return grecAccountItemType->Fields(QStringLiteral("BasicAccountType")).toLong();
}

}  // namespace

// Hands back the function that was set, so that a caller can put it back later. An empty function
// brings back the plain QMenu::exec, so DropDownMenu has something to call in either case.
frmMain::PopupMenu frmMain::setPopupMenu(PopupMenu popup)
{
    PopupMenu previous = popupMenu();
    popupMenu() = popup ? std::move(popup) : PopupMenu([](QMenu *menu, const QPoint &at) { menu->exec(at); });
    return previous;
}

// ---- Toolbar ----

void frmMain::tlbToolbar_ButtonClick(const QString &Key)
{
    // Back follows the switch's own history and has no target pane. The other keys are looked up
    // in the button table, and a key that is not there does nothing.
    if (Key == QLatin1String("Back")) {
        m_switch.GoBack();
        return;
    }
    for (const ToolbarButtonDef &def : Toolbar::ButtonDefs()) {
        if (def.key == Key) {
            applyGotoWindow(def.window);
            return;
        }
    }
}

// ---- Title strip buttons ----

void frmMain::plcTB_Click(int Index)
{
    // Button 1 is the help button and leaves before the focus call at the end. Button 0 offers
    // another record of the kind the current pane shows.
    if (Index == 1) {
        m_switch.ShowHelpForCurrentWindow();
        return;
    }
    if (Index != 0)
        return;

    // Read once before a chooser opens, so the choice goes to the pane the button was pressed for.
    const qint32 window = m_switch.lngCurrWindow();
    const Variant null = Variant::null();
    // An exception from a lookup or from the pane change is logged here, and the focus is still
    // restored below.
    try {
        switch (window) {
        case wtAccountRegister:
        case wtAccountDetails:
            if (auto out = choose(QStringLiteral("frmOtherAccount"),
                                  {{QStringLiteral("DefaultAccountNumber"), lngCurrAccountNumber},
                                   {QStringLiteral("HasDefaultAccountNumber"), true}},
                                  this)) {
                const qint32 chosen = out->value(QStringLiteral("AccountNumber")).toInt();
                // Choosing the account already shown does not load the pane again; the other
                // choosers below follow the same rule.
                if (chosen != lngCurrAccountNumber)
                    m_switch.GotoWindow(window, Variant::fromLong(chosen), null, null, false);
            }
            break;
        case wtAccountItemDetails:
            // The basic account type is looked up before choose is entered, so an error in that
            // lookup is caught by this method and not by choose.
            if (auto out = choose(QStringLiteral("frmOtherAccountItem"),
                                  {{QStringLiteral("BasicAccountType"), accountItemBasicAccountType(lngCurrAccountItemNumber)},
                                   {QStringLiteral("DefaultAccountItemNumber"), lngCurrAccountItemNumber},
                                   {QStringLiteral("HasDefaultAccountItemNumber"), true}},
                                  this)) {
                const qint32 chosen = out->value(QStringLiteral("AccountItemNumber")).toInt();
                if (chosen != lngCurrAccountItemNumber)
                    m_switch.GotoWindow(window, Variant::fromLong(chosen), null, null, false);
            }
            break;
        case wtPayeeDetails:
            if (auto out = choose(QStringLiteral("frmOtherPayee"),
                                  {{QStringLiteral("DefaultPayeeNumber"), lngCurrPayeeNumber},
                                   {QStringLiteral("HasDefaultPayeeNumber"), true}},
                                  this)) {
                const qint32 chosen = out->value(QStringLiteral("PayeeNumber")).toInt();
                if (chosen != lngCurrPayeeNumber)
                    m_switch.GotoWindow(window, Variant::fromLong(chosen), null, null, false);
            }
            break;
        case wtCategoryDetails:
            if (auto out = choose(QStringLiteral("frmOtherCategory"),
                                  {{QStringLiteral("DefaultCategoryNumber"), lngCurrCategoryNumber},
                                   {QStringLiteral("DefaultCategoryViewRowType"), lngCurrCategoryViewRowType},
                                   {QStringLiteral("HasDefaultCategoryNumber"), true}},
                                  this)) {
                const qint32 chosen = out->value(QStringLiteral("CategoryNumber")).toInt();
                const qint32 rowType = out->value(QStringLiteral("CategoryViewRowType")).toInt();
                // Number and row type must both match to count as unchanged. The row type also
                // decides which argument carries the number: 7 with row type 2 goes in the first,
                // 7 with row type 3 in the second.
                if (chosen == lngCurrCategoryNumber && rowType == lngCurrCategoryViewRowType)
                    break;
                // Row types 2 and 5 are categories, the others sub-categories.
                if (rowType == 2 || rowType == 5)
                    m_switch.GotoWindow(window, Variant::fromLong(chosen), null, null, false);
                else
                    m_switch.GotoWindow(window, null, Variant::fromLong(chosen), null, false);
            }
            break;
        case wtClassificationDetails:
            if (auto out = choose(QStringLiteral("frmOtherClassification"),
                                  {{QStringLiteral("DefaultClassificationNumber"), lngCurrClassificationNumber},
                                   {QStringLiteral("DefaultClassificationViewRowType"),
                                    lngCurrClassificationViewRowType},
                                   {QStringLiteral("HasDefaultClassificationNumber"), true}},
                                  this)) {
                const qint32 chosen = out->value(QStringLiteral("ClassificationNumber")).toInt();
                const qint32 rowType = out->value(QStringLiteral("ClassificationViewRowType")).toInt();
                if (chosen == lngCurrClassificationNumber && rowType == lngCurrClassificationViewRowType)
                    break;
                // Row types 1, 2 and 3 put the number in the first, second or third argument and
                // leave the other two null. With another row type the pane stays as it is.
                const Variant number = Variant::fromLong(chosen);
                if (rowType == 1)
                    m_switch.GotoWindow(window, number, null, null, false);
                else if (rowType == 2)
                    m_switch.GotoWindow(window, null, number, null, false);
                else if (rowType == 3)
                    m_switch.GotoWindow(window, null, null, number, false);
            }
            break;
        default:
            break;
        }
    } catch (const std::exception &error) {
        qWarning("Select other failed: %s", error.what());
    }
    // Reached after a choice, a cancel, a caught error and on panes without a chooser, so the
    // focus does not stay on the button.
    m_switch.RestoreWindowFocus();
}

void frmMain::plcTB_GotFocus(int Index)
{
    // The switch parks the focus on the help button while it changes panes; outside a switch the
    // button hands the focus back to the pane.
    if (Index == 1 && !m_switch.blnChangingWindow())
        m_switch.RestoreWindowFocus();
}

void frmMain::plcTB_MouseDown(int Index, short Button, short, float, float)
{
    // On the chart and report pane button 0 drops the Reports menu at the press. The click that
    // follows finds no chooser for this pane in plcTB_Click and only restores the focus.
    if (Index != 0 || m_switch.lngCurrWindow() != wtChartReportDetails || !(Button & 1))
        return;
    PLCommandButton *button = m_titleStrip->plcTB(0);
    // The guard is asked first; otherwise the press that closed the menu would open it again at
    // once.
    if (DropDownGuardTakesPress(button, m_mnuChartReport))
        return;
    DropDownMenu(button, m_mnuChartReport);
    m_switch.RestoreWindowFocus();
}

void frmMain::plcTB_MouseUp(int Index, short, short, float, float)
{
    if (Index != 1)
        m_switch.RestoreWindowFocus();
}

// ---- Drop-down guard ----

bool frmMain::DropDownGuardTakesPress(PLCommandButton *button, QMenu *menu)
{
    // Takes the press only while the guard is armed and for the same menu. A press for another
    // menu is let through, and DropDownMenu then arms the guard for that one.
    if (m_dropDownGuardCount == 0 || m_droppedMenu != menu)
        return false;
    // Taking a press ends the guard, so the next press on the button drops the menu again.
    m_tmrQd0->stop();
    button->SetStatus(plcUp);
    m_droppedMenu = nullptr;
    m_dropDownGuardCount = 0;
    return true;
}

// The opener blocks while the menu is open, so the guard is armed after the menu has closed and
// covers the press that closed it. Arming it earlier would let the time run out while the user is
// still reading the menu.
void frmMain::DropDownMenu(PLCommandButton *button, QMenu *menu)
{
    button->SetStatus(plcDown);
    // The menu's top left corner goes to the button's lower left corner.
    popupMenu()(menu, button->mapToGlobal(QPoint(0, button->height())));
    button->SetStatus(plcUp);
    // Stopping and starting again gives this menu a full interval, even if the timer still ran for
    // an earlier one.
    m_tmrQd0->stop();
    m_droppedMenu = menu;
    m_dropDownGuardCount = 1;
    m_tmrQd0->start();
}

void frmMain::tmrQd_Timer(int Index)
{
    if (Index != 0)
        return;
    // DropDownMenu sets the count to 1. The first tick makes it 0, which already lets presses
    // through; the next tick stops the timer and forgets the menu.
    if (m_dropDownGuardCount > 0) {
        --m_dropDownGuardCount;
        return;
    }
    m_tmrQd0->stop();
    m_droppedMenu = nullptr;
    m_dropDownGuardCount = 0;
}
