// The investment details pane's part of the Edit menu: for the selected transaction row, Edit...,
// the registers of both its accounts, its payee, category and sub-category, Mark As seen from
// its own account, and Move to.... Shown only while the transactions grid has the focus.
#include "investments/accountitemdetails.h"

#include "shell/globals.h"
#include "shell/gotoitem.h"

#include "db/recordset.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"

#include <QApplication>

namespace {

template <class F>
void step(F &&f)
{
    // A step that fails is skipped; the build goes on.
    try {
        f();
    } catch (const std::exception &) {
    }
}

bool present(const Variant &v) { return !v.isNull() && !v.isEmpty() && !v.isMissing(); }

}  // namespace

std::function<void(MenuModel &menus, bool blnPopup)> AccountItemDetailsMenuRule(const AccountItemDetails &pane)
{
    return [&pane](MenuModel &menus, bool) {
        const Grid *grid = pane.msgAID(1);
        if (QApplication::focusWidget() != grid)
            return;
        const int row = grid->Row();
        if (row < grid->FixedRows() || row > grid->Rows() - 1 || grid->Rows() <= grid->FixedRows())
            return;
        grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
        grecTransactionRecord->Seek({Variant::fromLong(grid->RowData(row))});
        if (grecTransactionRecord->NoMatch())
            return;
        const db::TableCursor &t = *grecTransactionRecord;
        const Variant own = t.Fields(QStringLiteral("AccountNumber"));
        const Variant other = t.Fields(QStringLiteral("ToOrFundAccountNumber"));
        const Variant payee = t.Fields(QStringLiteral("PayeeNumber"));
        const Variant category = t.Fields(QStringLiteral("CategoryNumber"));
        const Variant subCategory = t.Fields(QStringLiteral("SubCategoryNumber"));
        qint32 flag = t.Fields(QStringLiteral("TransactionFlagType")).toLong();
        // The own side views: the price mark off, then its low four bits.
        if (flag >= 128)
            flag -= 128;
        flag &= 15;
        const bool isVoid = (t.Fields(QStringLiteral("TransactionRecordType")).toLong() & 1) != 0;

        auto item = [&menus](int index) { return menus.item(QStringLiteral("mnuAIDE"), index); };
        step([&] { item(0)->setVisible(menus.item(QStringLiteral("mnuWDE"), 3)->Visible()); });
        step([&] {
            item(1)->setVisible(true);
            item(2)->setVisible(true);
        });
        if (present(own))
            step([&] { ShowGotoItem(*item(3), GotoKind::Account, own.toLong()); });
        if (present(other))
            step([&] { ShowGotoItem(*item(4), GotoKind::Account, other.toLong()); });
        if (present(payee))
            step([&] { ShowGotoItem(*item(5), GotoKind::Payee, payee.toLong()); });
        if (present(category))
            step([&] { ShowGotoItem(*item(6), GotoKind::Category, category.toLong()); });
        if (present(subCategory))
            step([&] { ShowGotoItem(*item(7), GotoKind::SubCategory, subCategory.toLong()); });
        step([&] {
            item(8)->setVisible(true);
            item(9)->setVisible(true);
            for (MenuItem *f : menus.array(QStringLiteral("mnuAIDEMarkAsFlag")))
                f->setChecked(f->Tag().toInt() == flag);
            menus.item(QStringLiteral("mnuAIDEMarkAsVoid"))->setChecked(isVoid);
        });
        step([&] {
            item(10)->setVisible(true);
            item(11)->setVisible(true);
        });
    };
}
