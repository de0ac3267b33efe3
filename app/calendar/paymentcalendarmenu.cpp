// The payment calendar's block of the Edit menu.
#include "calendar/paymentcalendarmenu.h"

#include "calendar/paymentcalendar.h"
#include "calendar/schedulefacts.h"
#include "shell/globals.h"
#include "shell/gotoitem.h"
#include "views/paymentcalendarpane.h"

#include "clsqdf.h"
#include "db/database.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"

namespace {

const QString kArray = QStringLiteral("mnuPCE");

MenuItem *item(MenuModel &menus, int index)
{
    return menus.item(kArray, index);
}

void show(MenuModel &menus, int index)
{
    if (MenuItem *i = item(menus, index))
        i->setVisible(true);
}

// The design caption and one blank, then the text; never longer than one build makes it.
void showWithSuffix(MenuModel &menus, int index, const QString &text, qint64 tag)
{
    MenuItem *i = item(menus, index);
    if (!i)
        return;
    QString caption = EditMenuDesignCaption(*i);
    caption += QLatin1Char(' ') + text;
    i->setCaption(caption);
    // The Click handler connected in InstallPaymentCalendar parses this text back into a number,
    // so it must stay plain decimal digits.
    i->setTag(QString::number(tag));
    i->setVisible(true);
}

// Seeks in the shared grecAccount, so its current record moves; an account that is not found gives
// an empty text. Ampersands are doubled because a single one marks a shortcut letter in a menu:
// "Smith & Co" becomes "Smith && Co".
QString accountLabel(qint32 account)
{
    grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccount->Seek({Variant::fromLong(account)});
    if (grecAccount->NoMatch())
        return QString();
    const qint32 type = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
    QString name = grecAccount->Fields(QStringLiteral("AccountName")).toString();
    return Qdf().GetAccountTypeInfo(qdfAccountTypeName, type, QString()).toString() + QStringLiteral(": ") +
           name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Goes by the present visibility of another menu's item, so that menu must be up to date before
// this rule runs.
bool paste(MenuModel &menus)
{
    MenuItem *p = menus.item(QStringLiteral("mnuWDE"), 3);
    return p && p->Visible();
}

template <class Step>
void step(Step &&run)
{
    try {
        run();
    } catch (const std::exception &error) {
        qWarning("Payment calendar menu: a step skipped: %s", error.what());
    }
}

void dueRowItems(MenuModel &menus, const Grid *grid, bool blnPopup)
{
    // On the title row, or with no valid row, the block adds nothing.
    if (grid->Row() < grid->FixedRows() || grid->Row() >= grid->Rows())
        return;
    const qint32 schedule = grid->RowData(grid->Row());
    if (!blnPopup && paste(menus))
        show(menus, 0);
    // Shown before anything is read, so the basic commands remain when the schedule's facts are
    // not found or the read throws.
    for (int i : {1, 2, 3, 4, 16, 17})
        show(menus, i);
    step([&] {
        const std::optional<ScheduleFacts> facts = ReadScheduleFacts(schedule);
        if (!facts)
            return;
        const Variant number = Variant::fromLong(schedule);
        grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
        grecTransactionRecord->Seek({number});
        auto field = [](const char *name) { return grecTransactionRecord->Fields(QString::fromLatin1(name)); };
        // The fields are taken out together here, so the steps below work from these values and
        // not from the recordset's position.
        const Variant investment = field("AccountItemNumber");
        const Variant category = field("CategoryNumber");
        const Variant subCategory = field("SubCategoryNumber");
        const Variant c1 = field("Classification1ItemNumber");
        const Variant c1s = field("Classification1SubItemNumber");
        const Variant c2 = field("Classification2ItemNumber");
        const Variant c2s = field("Classification2SubItemNumber");
        // The fund side first: an investment's cash account takes item 5.
        const std::optional<qint32> first = facts->isFund() ? std::optional<qint32>(facts->account) : facts->other;
        // For a fund account 7 with other account 3, item 5 leads to 7 and item 6 to 3. For an
        // ordinary account 7 the two swap, and without another account only item 6 is shown.
        const std::optional<qint32> second = facts->isFund() ? facts->other : std::optional<qint32>(facts->account);
        if (first)
            step([&] { ShowGotoItem(*item(menus, pcmAccountRegister), GotoKind::Account, *first); });
        if (second)
            step([&] { ShowGotoItem(*item(menus, pcmOtherAccountRegister), GotoKind::Account, *second); });
        // A null field means the schedule names no such record, and its item is not turned on; the
        // fields below follow the same rule.
        if (!investment.isNull())
            step([&] {
                grecAccountItem->SetIndex(QStringLiteral("PrimaryIndex"));
                grecAccountItem->Seek({Variant::fromLong(investment.toLong())});
                if (!grecAccountItem->NoMatch())
                    showWithSuffix(menus, pcmInvestmentDetails,
                                   grecAccountItem->Fields(QStringLiteral("AccountItemName"))
                                       .toString()
                                       .replace(QLatin1Char('&'), QStringLiteral("&&")),
                                   investment.toLong());
            });
        if (facts->payee)
            step([&] { ShowGotoItem(*item(menus, pcmPayeeDetails), GotoKind::Payee, *facts->payee); });
        if (!category.isNull())
            step([&] { ShowGotoItem(*item(menus, pcmCategoryDetails), GotoKind::Category, category.toLong()); });
        if (!subCategory.isNull())
            step([&] {
                ShowGotoItem(*item(menus, pcmSubCategoryDetails), GotoKind::SubCategory, subCategory.toLong());
            });
        const std::pair<int, Variant> classes[] = {{pcmClass1ItemDetails, c1}, {pcmClass2ItemDetails, c2}};
        for (const auto &[index, value] : classes) {
            if (!value.isNull())
                step([&] { ShowGotoItem(*item(menus, index), GotoKind::ClassificationItem, value.toLong()); });
        }
        const std::pair<int, Variant> subs[] = {{pcmClass1SubItemDetails, c1s}, {pcmClass2SubItemDetails, c2s}};
        for (const auto &[index, value] : subs) {
            if (!value.isNull())
                step([&] { ShowGotoItem(*item(menus, index), GotoKind::ClassificationSubItem, value.toLong()); });
        }
    });
}

void accountRowItems(MenuModel &menus, const Grid *grid, bool blnPopup)
{
    if (grid->Row() < grid->FixedRows() || grid->Row() >= grid->Rows())
        return;
    const qint32 account = grid->RowData(grid->Row());
    if (!blnPopup && paste(menus))
        show(menus, 4);
    // One step covers all four items, so a throw part of the way leaves out those after it. Both
    // account items and the balance item carry the account number of the row.
    step([&] {
        ShowGotoItem(*item(menus, pcmAccountRegister), GotoKind::Account, account);
        ShowGotoItem(*item(menus, pcmAccountDetails), GotoKind::Account, account);
        show(menus, 18);
        showWithSuffix(menus, pcmBalance, accountLabel(account), account);
    });
}

// Works on the month grid's current cell, so the clicked day must have been made current before
// the menu is built.
void dayItems(MenuModel &menus, const PaymentCalendarPane &pane)
{
    const Grid *grid = pane.msgPC(4);
    if (grid->Row() < grid->FixedRows() || grid->Row() >= grid->Rows() || grid->Col() < 0 || grid->Col() >= grid->Cols())
        return;
    const QDate day = MonthGridDay(pane, grid->Row(), grid->Col());
    // MonthGridDay gives no date until a month has been filled, and then there is no day to offer.
    if (!day.isValid())
        return;
    const QString text = Qdf().FormatDate(Variant(day));
    // The day travels in the tag as a serial, and the Click handler turns it back with
    // DateOfSerial.
    const qint64 serial = SerialOfDate(day);
    showWithSuffix(menus, pcmCheckAllUpTo, text, serial);
    // The due-day mark itself is the test: the fill gives unmarked days an empty pixmap of width
    // 0, so this item appears only on days with a picture. It therefore depends on the marks being
    // current.
    const QPixmap mark = grid->CellPicture(grid->Row(), grid->Col());
    if (mark.width() != 0 && mark.height() != 0)
        showWithSuffix(menus, pcmCheckAllOn, text, serial);
    show(menus, 23);
    showWithSuffix(menus, pcmCreateNew, text, serial);
}

}  // namespace

// Computes the day from the stored year and month instead of reading the cell's text, which could
// not tell the greyed days of the neighbouring months from the shown month's.
QDate MonthGridDay(const PaymentCalendarPane &pane, int row, int col)
{
    const Grid *grid = pane.msgPC(4);
    const qint32 year = grid->RowData(0);
    const qint32 month = grid->ColData(0);
    if (year < 1 || month < 1 || month > 12)
        return QDate();
    const QDate first(year, month, 1);
    // For May 2024, starting on a Wednesday, w is 4. In the first week row, column 0 is then 3
    // days before the 1st, 28 April, and column 3 is 1 May.
    const int w = first.dayOfWeek() % 7 + 1;   // Sunday 1
    return first.addDays(-(w - 1) + qint64(grid->Cols()) * (row - grid->FixedRows()) + col);
}

std::function<void(MenuModel &, bool)> PaymentCalendarMenuRule(PaymentCalendarPane &pane,
                                                                std::function<QWidget *()> focused)
{
    // The rule keeps a reference to the pane, so the pane must outlive it. The focus function is
    // copied in and asked at each build.
    return [&pane, focused](MenuModel &menus, bool blnPopup) {
        QWidget *focus = focused ? focused() : nullptr;
        // The two lists are tested first, so a popup opened while one of them has the focus gets
        // that list's items. Any other popup gets the day items, even when the month grid lacks
        // the focus; a plain Edit menu needs the focus there.
        if (focus == pane.msgPC(1))
            dueRowItems(menus, pane.msgPC(1), blnPopup);
        else if (focus == pane.msgPC(3))
            accountRowItems(menus, pane.msgPC(3), blnPopup);
        else if (blnPopup || focus == pane.msgPC(4))
            dayItems(menus, pane);   // the day under the click, or the month grid's current day
    };
}
