// ClassificationDetailsPane: one classification, item or sub-item, its memo, the item's
// sub-items, and below the classification level its transactions and chart.
#include "details/detailspane.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "db/recordset.h"
#include "ui/chartcontrol.h"
#include "ui/grid.h"
#include "ui/textlimit.h"
#include "variant/cwlerror.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Puts a shared table cursor on the record with this primary key, so that the caller can read its
// fields at once. A missing record raises an error instead of leaving the cursor on no record;
// show() turns that into a message. The cursor stays on PrimaryIndex afterwards.
void seek(db::TableCursor &cursor, qint32 number)
{
    cursor.SetIndex(QStringLiteral("PrimaryIndex"));
    cursor.Seek({Variant::fromLong(number)});
    if (cursor.NoMatch())
        throw CwlError(3021, QStringLiteral("The record %1 of %2 is not there.").arg(number).arg(cursor.TableName()));
}

// The saver calls this with the text of the memo box. The table and the key come from the current
// row type and number at the moment of the call, not from the time the box was filled, so a
// pending memo has to be written before those globals move to another entry. A row type outside 1
// to 3 writes nothing.
void writeClassificationMemo(const Variant &value)
{
    Variant number = Variant::fromLong(lngCurrClassificationNumber);
    const Variant none = Variant::missing();
    switch (lngCurrClassificationViewRowType) {
    case 1:
        Qdf().ModifyClassificationTableRecord(qdfMTRTEdit, gdbQdf.get(), grecClassification.get(), &number, none,
                                              value);
        break;
    case 2:
        Qdf().ModifyClassificationItemTableRecord(qdfMTRTEdit, gdbQdf.get(), grecClassificationItem.get(), &number,
                                                  none, none, value);
        break;
    case 3:
        Qdf().ModifyClassificationSubItemTableRecord(qdfMTRTEdit, gdbQdf.get(), grecClassificationSubItem.get(),
                                                     &number, none, none, value);
        break;
    default: break;
    }
}

}  // namespace

ClassificationDetailsPane::ClassificationDetailsPane(QWidget *box)
    : DetailsPane(box, wtClassificationDetails, {}, 11, 2)
{
    cmd(0)->setText(QStringLiteral("Rename..."));
    cmd(1)->setText(QStringLiteral("New..."));
    lbl(4)->setText(QStringLiteral("Sub-items"));
    lbl(5)->setText(QStringLiteral("Memo:"));
    lbl(5)->setBuddy(textBox(0));   // a screen reader names the memo box by its caption
    lbl(7)->setText(QStringLiteral("Activity for the Last 3 Months"));
    lbl(9)->setText(QStringLiteral("Total:"));
    lbl(10)->setText(QStringLiteral("0.00"));
    lbl(10)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Ties the memo box to its writer; the pane itself has no other code that stores the memo.
    m_saver->addField({textBox(0), DetailFieldKind::Text, writeClassificationMemo});

    DetailTransactionListMembers list;
    list.header = msg(1);
    list.body = msg(2);
    list.total = lbl(10);
    list.blnSplitLines = true;
    list.columnSample = QStringLiteral("PayeeX");
    // Evaluated on each call, so one list object serves items and sub-items alike. A transaction
    // carries two classification slots, so the shown number is bound twice: item 7 finds the
    // transactions with 7 in slot 1 or in slot 2. A classification gets an empty condition, and
    // ShowClassificationDetails clears the list at that level rather than filling it.
    list.condition = [] {
        const db::Params both{Variant::fromLong(lngCurrClassificationNumber),
                              Variant::fromLong(lngCurrClassificationNumber)};
        switch (lngCurrClassificationViewRowType) {
        case 2:
            return DetailListCondition{
                QStringLiteral("T.Classification1ItemNumber = ? OR T.Classification2ItemNumber = ?"), both};
        case 3:
            return DetailListCondition{
                QStringLiteral("T.Classification1SubItemNumber = ? OR T.Classification2SubItemNumber = ?"), both};
        default: return DetailListCondition{};
        }
    };
    list.drawChart = [this] { DrawChart(); };
    list.refreshEditMenu = [this] { refreshEditMenu(); };
    m_transactions = std::make_unique<DetailTransactionList>(std::move(list));

    DetailSubListMembers sub;
    sub.list = msg(0);
    sub.table = QStringLiteral("ClassificationSubItem");
    sub.keyField = QStringLiteral("ClassificationSubItemNumber");
    sub.parentField = QStringLiteral("ClassificationItemNumber");
    sub.nameField = QStringLiteral("ClassificationSubItemName");
    sub.sample = QStringLiteral("Classification SubitemX");
    // The shown number is the parent key of the sub-items only while an item is shown (row type
    // 2). ShowClassificationDetails fills this list at that level alone; at the others the same
    // number would belong to another table.
    sub.owner = [] { return lngCurrClassificationNumber; };
    sub.refreshEditMenu = [this] { refreshEditMenu(); };
    m_subList = std::make_unique<DetailSubList>(std::move(sub));

    m_chart.attr = 30;
    m_chart.area = m_msc;
    m_chart.caption = lbl(7);
    // The chart takes the item in its first parameter and the sub-item in its second, with Null in
    // the other: item 7 gives (7, Null), sub-item 7 gives (Null, 7). A classification gives no
    // pair, which makes DrawDetailPaneChart return without drawing.
    m_chart.parameters = []() -> std::optional<std::pair<Variant, Variant>> {
        const Variant number = Variant::fromLong(lngCurrClassificationNumber);
        if (lngCurrClassificationViewRowType == 2)
            return std::pair<Variant, Variant>(number, Variant::null());
        if (lngCurrClassificationViewRowType == 3)
            return std::pair<Variant, Variant>(Variant::null(), number);
        return std::nullopt;
    };
    setListPaneDesign(true);
    makeShapes();
    m_layout.minimumSize = [this] { return minimumLayoutSize(); };
    m_layout.place = [this](const PaneLayoutSize &size) { place(size); };
    // Refits the columns of just those lists that the level fills: transactions below the
    // classification level, sub-items for an item.
    m_layout.refit = [this] {
        if (lngCurrClassificationViewRowType != 1)
            transactions().ArrangeColumns(0);
        if (lngCurrClassificationViewRowType == 2)
            subList()->ArrangeColumns(0);
    };    for (int i = 0; i < 2; ++i)
        QObject::connect(cmd(i), &QPushButton::clicked, cmd(i), [this, i] { cmdCLD_Click(i); });
}

void ClassificationDetailsPane::show(const WindowParameters &para)
{
    try {
        ShowClassificationDetails(para.para1, para.para2, para.para3);
    } catch (const CwlError &e) {
        showError(QStringLiteral("classification"), e.description());
    }
}

// The first argument that is not Null decides the level, tested in the order classification, item,
// sub-item; with the first two Null the third is taken as the sub-item without a test. The current
// number and row type are set before anything else is called, because the title, controls, lists,
// chart and memo all read those globals rather than the arguments.
void ClassificationDetailsPane::ShowClassificationDetails(const Variant &varClassification, const Variant &varItem,
                                                          const Variant &varSubItem)
{
    qint32 classification = 0;
    QString table;
    QString kind;
    if (!varClassification.isNull()) {
        lngCurrClassificationViewRowType = 1;
        lngCurrClassificationNumber = varClassification.toLong();
        classification = lngCurrClassificationNumber;
        table = QStringLiteral("Classification");
        kind = QStringLiteral("(Classification)");
    } else if (!varItem.isNull()) {
        lngCurrClassificationViewRowType = 2;
        lngCurrClassificationNumber = varItem.toLong();
        // The item's record is needed here for its classification number, which picks the list to
        // reselect further down.
        seek(*grecClassificationItem, lngCurrClassificationNumber);
        classification = grecClassificationItem->Fields(QStringLiteral("ClassificationNumber")).toLong();
        table = QStringLiteral("ClassificationItem");
        kind = QStringLiteral("(Classification Item)");
    } else {
        lngCurrClassificationViewRowType = 3;
        lngCurrClassificationNumber = varSubItem.toLong();
        // A sub-item stores just its item, so the classification is reached in two steps: sub-item
        // to item, then item to classification.
        seek(*grecClassificationSubItem, lngCurrClassificationNumber);
        seek(*grecClassificationItem,
             grecClassificationSubItem->Fields(QStringLiteral("ClassificationItemNumber")).toLong());
        classification = grecClassificationItem->Fields(QStringLiteral("ClassificationNumber")).toLong();
        table = QStringLiteral("ClassificationSubItem");
        kind = QStringLiteral("(Classification Sub-item)");
    }
    // The payees and categories pane reselects the entry in the list of its classification.
    grecClassification->SetIndex(QStringLiteral("PrimaryIndex"));
    // The first record in key order stands for the first list, and every other classification goes
    // to the second. If the first record is number 1, an entry of classification 1 sets the
    // Classification1 pair of globals and an entry of classification 2 sets the other pair. With
    // an empty table the second pair is set.
    grecClassification->MoveFirst();
    const bool first = !grecClassification->AtEOF()
                       && grecClassification->Fields(QStringLiteral("ClassificationNumber")).toLong() == classification;
    (first ? lngPACClassification1Number : lngPACClassification2Number) = lngCurrClassificationNumber;
    (first ? lngPACClassification1RowType : lngPACClassification2RowType) = lngCurrClassificationViewRowType;

    // The three levels keep their memo in different tables, so the length limit is looked up again
    // for each entry shown, before the memo is put in the box.
    const qint32 length = Qdf().GetEditTableFieldCtrMaxLength(table, QStringLiteral("Comment"));
    TextLimit::apply(txt(0), length);
    SetLabelText(lbl(2), kind, true, 0, false, true);
    ShowClassificationDetailsTitle();
    SetClassificationDetailsControls();
    // Clearing matters as much as filling: the pane is reused, and the sub-items of the entry
    // shown before would otherwise stay in the list.
    if (lngCurrClassificationViewRowType == 2)
        subList()->Fill();
    else
        subList()->Clear();
    ShowClassificationMemo();
    if (lngCurrClassificationViewRowType == 1)
        transactions().Clear();
    else
        transactions().Fill();
}

// Sets the heading and also redraws the chart, so whoever calls this to refresh a name gets a new
// chart as well.
void ClassificationDetailsPane::ShowClassificationDetailsTitle()
{
    QString text;
    switch (lngCurrClassificationViewRowType) {
    case 1:
        // A fresh seek is needed, since ShowClassificationDetails has just moved this cursor to
        // the first classification.
        seek(*grecClassification, lngCurrClassificationNumber);
        text = grecClassification->Fields(QStringLiteral("ClassificationName")).toString();
        break;
    case 2:
        seek(*grecClassificationItem, lngCurrClassificationNumber);
        text = grecClassificationItem->Fields(QStringLiteral("ClassificationItemName")).toString();
        break;
    default: {
        // A sub-item is headed by its item's name as well: sub-item Hotel of item Travel reads
        // "Travel: Hotel".
        seek(*grecClassificationSubItem, lngCurrClassificationNumber);
        const QString sub = grecClassificationSubItem->Fields(QStringLiteral("ClassificationSubItemName")).toString();
        seek(*grecClassificationItem,
             grecClassificationSubItem->Fields(QStringLiteral("ClassificationItemNumber")).toLong());
        text = grecClassificationItem->Fields(QStringLiteral("ClassificationItemName")).toString() +
               QStringLiteral(": ") + sub;
        break;
    }
    }
    setTitle(text, lbl(1));
    DrawChart();
}

// Shows the parts that the level has. Row type 1 has neither sub-items nor activity, row type 2
// has both, and row type 3 has the chart and transactions but no sub-items.
void ClassificationDetailsPane::SetClassificationDetailsControls()
{
    const bool item = lngCurrClassificationViewRowType == 2;
    stackSubListAndMemo(item);
    for (QWidget *w : std::initializer_list<QWidget *>{cmd(1), lbl(3), lbl(4), msg(0)})
        w->setVisible(item);
    textBox(0)->setEnabled(true);
    const bool below = lngCurrClassificationViewRowType != 1;
    // The chart and transaction groups, with their shadows.
    for (QWidget *w : std::initializer_list<QWidget *>{lbl(6), lbl(7), m_msc, m_shp[2], m_shp[3], msg(1), msg(2),
                                                       lbl(8), lbl(9), lbl(10), m_shp[4], m_shp[5]})
        w->setVisible(below);
}

void ClassificationDetailsPane::ShowClassificationMemo()
{
    // The choice of table must match writeClassificationMemo, or a memo would be read from one
    // table and saved to another. The record is sought again, so the result does not depend on
    // where earlier steps left the shared cursor.
    db::TableCursor *cursor = lngCurrClassificationViewRowType == 1   ? grecClassification.get()
                              : lngCurrClassificationViewRowType == 2 ? grecClassificationItem.get()
                                                                      : grecClassificationSubItem.get();
    seek(*cursor, lngCurrClassificationNumber);
    FillDetailBox(textBox(0), cursor->Fields(QStringLiteral("Comment")));
}
