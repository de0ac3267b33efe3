// The investment manager's part of the Edit menu: for the selected row, the account register,
// details, the activities its investment's type allows, price update, share split, modify or
// rename, and delete. Account total and cash balance rows get nothing.
#include "investments/investmentmanager.h"

#include "shell/globals.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "db/recordset.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"

#include <exception>

namespace {

// Runs one part of the menu build and swallows a std::exception from it; anything else thrown
// still leaves the rule. What f changed before it threw stays changed, so calls that must not stop
// one another need a step each.
template <class F>
void step(F &&f)
{
    // A step that fails is skipped; the build goes on.
    try {
        f();
    } catch (const std::exception &) {
    }
}

// Whether the data file pairs this item type with this transaction type: the row's existence is
// the whole answer. The lookup changes the index and position of the shared cursor.
bool allows(qint32 lngItemType, qint32 lngTransactionType)
{
    grecAccountItemTransactionType->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccountItemTransactionType->Seek({Variant::fromLong(lngItemType), Variant::fromLong(lngTransactionType)});
    return !grecAccountItemTransactionType->NoMatch();
}

}  // namespace

std::function<void(MenuModel &menus, bool blnPopup)> InvestmentManagerMenuRule(const InvestmentManager &pane)
{
    // The pane is captured by reference, so it must outlive the returned function. The grid's row
    // is read when the rule runs, not when it is made.
    return [&pane](MenuModel &menus, bool) {
        const Grid *grid = pane.msgIM(1);
        const int row = grid->Row();
        if (row < grid->FixedRows() || row > grid->Rows() - 1 || grid->Rows() == 0)
            return;
        const qint32 number = grid->RowData(row);
        const qint32 kind = grid->TextMatrix(row, grid->Cols() - 1).toInt();
        auto item = [&menus](int index) { return menus.item(QStringLiteral("mnuIME"), index); };
        if (kind != ivrAccount && kind != ivrInvestment && kind != ivrCashAccount)
            return;
        // Copies the visibility of another menu's entry, which therefore has to be settled before
        // this rule runs.
        step([&] { item(0)->setVisible(menus.item(QStringLiteral("mnuWDE"), 3)->Visible()); });
        step([&] { item(1)->setVisible(kind != ivrInvestment); });
        step([&] { item(2)->setVisible(true); });
        if (kind == ivrInvestment) {
            step([&] { item(3)->setVisible(true); });
            // Stays 0 when the record is not found or the lookup throws; the lookups below then
            // run with 0.
            qint32 itemType = 0;
            step([&] {
                grecAccountItem->SetIndex(QStringLiteral("PrimaryIndex"));
                grecAccountItem->Seek({Variant::fromLong(number)});
                if (!grecAccountItem->NoMatch())
                    itemType = grecAccountItem->Fields(QStringLiteral("AccountItemTypeNumber")).toLong();
            });
            // The menu index is the transaction type plus 2, so a type of value 5 drives entry 7.
            // The enum's values and the menu's order must keep in step. With a step for each type,
            // a failed lookup leaves the other entries to be set.
            for (qint32 t = qdfTTBuy; t <= qdfTTTransfer; ++t)
                step([&] { item(t + 2)->setVisible(allows(itemType, t)); });
            step([&] {
                item(15)->setVisible(true);
                item(16)->setVisible(true);
                item(17)->setVisible(true);
            });
            // Split is greyed where the type does not allow it, while the activities above are
            // hidden. Its own step keeps the entry visible if the lookup throws.
            step([&] { item(17)->setEnabled(allows(itemType, qdfTTSplitShares)); });
        }
        step([&] { item(18)->setVisible(true); });
        step([&] {
            item(19)->setVisible(true);
            item(19)->setCaption(kind == ivrInvestment ? QStringLiteral("&Rename...") : QStringLiteral("&Modify..."));
        });
        step([&] {
            item(20)->setVisible(true);
            bool enabled = true;
            if (kind == ivrInvestment) {
                Variant n = Variant::fromLong(number);
                try {
                    // The call answers by throwing: an exception means the item cannot be deleted.
                    // It is caught here and not left to step(), which would skip the
                    // setEnabled(false) below.
                    Qdf().ModifyAccountItemTableRecord(qdfMTRTIfCanDel, gdbQdf.get(), grecAccountItem.get(), &n);
                } catch (const std::exception &) {
                    enabled = false;
                }
            }
            item(20)->setEnabled(enabled);
        });
    };
}
