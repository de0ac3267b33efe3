// The buttons of the payee, category and classification panes (Rename..., Modify..., New...), and
// how the main window hands the panes their menu commands.
#include "details/detailcommands.h"
#include "details/detailspane.h"

#include "shell/frmmain.h"
#include "shell/globals.h"

#include "clsqdf.h"
#include "db/recordset.h"
#include "ui/grid.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "variant/cwlerror.h"

#include <QPushButton>
#include <exception>

namespace {

// Shows a dialog of the seam; a refusal or a failure inside counts as cancelled.
DialogResult openDialog(const QString &name, const QVariantMap &inputs, QWidget *owner)
{
    // The cause goes to the log only, while the user sees a general message. Because the exception
    // ends here, guarded() never sees a dialog's failure and the user isn't told twice.
    try {
        return ModalDialogs::show(name, inputs, owner);
    } catch (const std::exception &e) {
        qWarning("%s failed: %s", qPrintable(name), e.what());
        MessageBox::ask(QStringLiteral("The window cannot be shown. Please contact us."), Msg::OkOnly,
                        Msg::Critical, strAppTitle);
        return {};
    }
}

// A result without a "Cancel" value counts as cancelled, because the default is true: a dialog
// must report Cancel = false explicitly before a caller acts on its other values.
bool accepted(const DialogResult &result)
{
    return result.shown && !result.value(QStringLiteral("Cancel"), true).toBool();
}

// Runs one button's work; what the engine raises is shown, never passed to Qt.
template <class Work>
void guarded(Work &&work)
{
    try {
        work();
    } catch (const std::exception &e) {
        // A CwlError carries its description as a QString, shown as it stands; for other
        // exceptions the cast gives null and the bytes of what() are converted from the local
        // encoding.
        const auto *error = dynamic_cast<const CwlError *>(&e);
        MessageBox::ask(QStringLiteral("The command cannot be completed.\n\n%1")
                            .arg(error ? error->description() : QString::fromLocal8Bit(e.what())),
                        Msg::OkOnly, Msg::Exclamation, strAppTitle);
    }
}

// 0 when the item belongs to the file's first classification (by number), else 1.
qint32 classificationTypeOfItem(qint32 lngItemNumber)
{
    const auto first = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT ClassificationNumber FROM Classification ORDER BY ClassificationNumber LIMIT 1"), {});
    const auto item = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT ClassificationNumber FROM ClassificationItem WHERE ClassificationItemNumber = ?"),
        {Variant::fromLong(lngItemNumber)});
    // With no classification in the file, or no item of that number, there is no row to read and
    // the answer is 0. Otherwise, with classifications 3 and 7, an item of 3 gives 0 and an item
    // of 7 gives 1.
    if (first->AtEOF() || item->AtEOF())
        return 0;
    return first->Fields(QStringLiteral("ClassificationNumber")).toLong()
                   == item->Fields(QStringLiteral("ClassificationNumber")).toLong()
               ? 0
               : 1;
}

}  // namespace

// The pane takes ownership; a command object set earlier is destroyed here.
void DetailsPane::setCommands(std::unique_ptr<DetailCommands> commands)
{
    m_commands = std::move(commands);
}

// The top-level window rather than the pane's own box owns the dialogs; null while there is no
// box.
QWidget *DetailsPane::dialogOwner() const
{
    return box() ? box()->window() : nullptr;
}

void PayeeDetailsPane::cmdPD_Click(int Index)
{
    if (Index != 0)
        return;
    // The title is drawn again only after an accepted dialog, so a cancelled or failed one leaves
    // the pane as it was.
    guarded([this] {
        if (accepted(openDialog(QStringLiteral("frmModifyPayee"), {{QStringLiteral("PayeeNumber"), lngCurrPayeeNumber}},
                                dialogOwner())))
            ShowPayeeDetailsTitle();
    });
}

// lngCurrCategoryNumber holds a category's or a sub-category's number, and isCategory() tells
// which. The dialog and the key it is passed under must therefore be chosen together.
void CategoryDetailsPane::cmdCD_Click(int Index)
{
    guarded([this, Index] {
        if (Index == 0 && isCategory()) {
            const DialogResult result = openDialog(
                QStringLiteral("frmModifyCategory"), {{QStringLiteral("CategoryNumber"), lngCurrCategoryNumber}},
                dialogOwner());
            if (!accepted(result))
                return;
            // Name and type are tested apart since one dialog can change both; a value the dialog
            // leaves out counts as not modified.
            if (result.value(QStringLiteral("NameModified"), false).toBool())
                ShowCategoryDetailsTitle();
            if (result.value(QStringLiteral("TypeModified"), false).toBool())
                ShowCategoryKind();
        } else if (Index == 0) {
            if (accepted(openDialog(QStringLiteral("frmModifySubCategory"),
                                    {{QStringLiteral("SubCategoryNumber"), lngCurrCategoryNumber}}, dialogOwner())))
                ShowCategoryDetailsTitle();
        } else if (Index == 1) {
            // The shown category is only the default: the parent finally chosen comes back in the
            // result and is compared below before the sub-list is touched.
            const DialogResult result = openDialog(QStringLiteral("frmNewSubCategory"),
                                                   {{QStringLiteral("DefaultCategoryNumber"), lngCurrCategoryNumber},
                                                    {QStringLiteral("HasDefaultCategoryNumber"), true}},
                                                   dialogOwner());
            // A sub-category put under another category changes nothing here.
            if (accepted(result) && result.value(QStringLiteral("CategoryNumber")).toInt() == lngCurrCategoryNumber)
                subList()->Update(qdfMTRTNew, result.value(QStringLiteral("SubCategoryNumber")).toInt());
        }
    });
}

void ClassificationDetailsPane::cmdCLD_Click(int Index)
{
    guarded([this, Index] {
        if (Index == 0) {
            // Each row pairs a dialog with the key its number goes under, in the order of the row
            // types: type 2 takes row 1, frmModifyClassificationItem with
            // ClassificationItemNumber.
            static const char *const dialogs[][2] = {{"frmModifyClassification", "ClassificationNumber"},
                                                     {"frmModifyClassificationItem", "ClassificationItemNumber"},
                                                     {"frmModifyClassificationSubItem", "ClassificationSubItemNumber"}};
            const int level = lngCurrClassificationViewRowType;
            // Keeps the index level - 1 within the table's three rows; for other row types the
            // button does nothing.
            if (level < 1 || level > 3)
                return;
            if (accepted(openDialog(QString::fromLatin1(dialogs[level - 1][0]),
                                    {{QString::fromLatin1(dialogs[level - 1][1]), lngCurrClassificationNumber}},
                                    dialogOwner())))
                ShowClassificationDetailsTitle();
        } else if (Index == 1 && lngCurrClassificationViewRowType == 2) {
            // The classification type is looked up while the inputs are built, so a query that
            // raises goes to guarded() and the dialog does not open.
            const DialogResult result = openDialog(
                QStringLiteral("frmNewClassificationSubItem"),
                {{QStringLiteral("ClassificationType"), classificationTypeOfItem(lngCurrClassificationNumber)},
                 {QStringLiteral("DefaultClassificationItemNumber"), lngCurrClassificationNumber},
                 {QStringLiteral("HasDefaultClassificationItemNumber"), true}},
                dialogOwner());
            // Only a sub-item put under the shown item is added to the list; one put under another
            // item leaves it unchanged.
            if (accepted(result)
                && result.value(QStringLiteral("ClassificationItemNumber")).toInt() == lngCurrClassificationNumber)
                subList()->Update(qdfMTRTNew, result.value(QStringLiteral("ClassificationSubItemNumber")).toInt());
        }
    });
}

// ---- The main window's part ----

DetailCommandServices MakeDetailCommandServices(frmMain &window)
{
    // The services keep plain pointers to the window and its members, so they must not be used
    // after the window is gone.
    frmMain *main = &window;
    DetailCommandServices services;
    services.menus = &window.menus();
    // The current window is asked for at each call, so the menu follows later window changes.
    services.updateEditMenu = [main](bool blnPopup) {
        main->editMenu().UpdateEditMenu(main->windowSwitch().lngCurrWindow(), blnPopup);
    };
    services.editMenu = [main] { return main->mnuEdit(); };
    services.popupMenu = [](QMenu *menu, const QPoint &at) {
        // The window's popup seam as it stands when the menu pops (tests put their own in).
        const frmMain::PopupMenu show = frmMain::setPopupMenu(nullptr);
        frmMain::setPopupMenu(show);
        show(menu, at);
    };
    services.gotoWindow = [main](qint32 lngWindow, const Variant &p1, const Variant &p2, const Variant &p3) {
        main->windowSwitch().GotoWindow(lngWindow, p1, p2, p3, false);
    };
    // These are the window's own variables, not copies: a change made on either side is seen by
    // the other.
    services.popupActive = &window.blnPopupMenuActive;
    services.popupChosen = &window.objPopupChosenItem;
    services.owner = &window;
    return services;
}

std::unique_ptr<DetailCommands> MakeDetailCommands(frmMain &window, DetailCommandPane pane)
{
    // Read before the pane is moved into the commands below.
    const qint32 lngWindow = pane.window;
    auto commands = std::make_unique<DetailCommands>(std::move(pane), MakeDetailCommandServices(window));
    // The menu rule is registered under the pane's window number here; the caller receives
    // ownership of the commands.
    window.editMenu().setPaneRule(lngWindow, commands->menuRule());
    return commands;
}
