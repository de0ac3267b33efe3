#include "shell/gotoitem.h"

#include "shell/editmenu.h"
#include "shell/globals.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "ui/menuitem.h"

#include <QVariant>

#include <exception>
#include <optional>

namespace {

// The row of number on cursor, made current; nothing when the cursor is closed or holds no such
// row.
db::TableCursor *seek(db::TableCursor *cursor, qint32 lngNumber)
{
    if (!cursor)
        return nullptr;
    cursor->SetIndex(QStringLiteral("PrimaryIndex"));
    cursor->Seek({Variant::fromLong(lngNumber)});
    return cursor->NoMatch() ? nullptr : cursor;
}

QString text(const db::TableCursor &row, const char *field)
{
    return row.Fields(QString::fromLatin1(field)).toString();
}

qint32 number(const db::TableCursor &row, const char *field)
{
    return row.Fields(QString::fromLatin1(field)).toLong();
}

// "<classification name> Details: <item name>", the item being on grecClassificationItem.
std::optional<QString> classificationItemLabel()
{
    const QString item = text(*grecClassificationItem, "ClassificationItemName");
    const db::TableCursor *classification =
        seek(grecClassification.get(), number(*grecClassificationItem, "ClassificationNumber"));
    if (!classification)
        return std::nullopt;
    return text(*classification, "ClassificationName") + QStringLiteral(" Details: ") + item;
}

// The record label of the kind, or nothing when the item is not to show (a reserved category, a
// row missing). Parent rows are reached through the record's own row, never the transaction.
std::optional<QString> recordLabel(GotoKind kind, qint32 lngNumber)
{
    switch (kind) {
    case GotoKind::Account: {
        const db::TableCursor *account = seek(grecAccount.get(), lngNumber);
        if (!account)
            return std::nullopt;
        const QString type = Qdf().GetAccountTypeInfo(qdfAccountTypeName, number(*account, "AccountType")).toString();
        return type + QStringLiteral(": ") + text(*account, "AccountName");
    }
    case GotoKind::AccountItem: {
        const db::TableCursor *item = seek(grecAccountItem.get(), lngNumber);
        if (!item)
            return std::nullopt;
        const QString name = text(*item, "AccountItemName");
        const db::TableCursor *type = seek(grecAccountItemType.get(), number(*item, "AccountItemTypeNumber"));
        if (!type)
            return std::nullopt;
        return text(*type, "AccountItemTypeName") + QStringLiteral(": ") + name;
    }
    case GotoKind::AccountItemName: {
        const db::TableCursor *item = seek(grecAccountItem.get(), lngNumber);
        if (!item)
            return std::nullopt;
        return text(*item, "AccountItemName");
    }
    case GotoKind::Payee: {
        const db::TableCursor *payee = seek(grecPayee.get(), lngNumber);
        if (!payee)
            return std::nullopt;
        return text(*payee, "PayeeName");
    }
    case GotoKind::Category: {
        const db::TableCursor *category = seek(grecCategory.get(), lngNumber);
        if (!category || number(*category, "CategoryType") == qdfCTReserved)
            return std::nullopt;
        return text(*category, "CategoryName");
    }
    case GotoKind::SubCategory: {
        const db::TableCursor *sub = seek(grecSubCategory.get(), lngNumber);
        if (!sub)
            return std::nullopt;
        const QString name = text(*sub, "SubCategoryName");
        const db::TableCursor *category = seek(grecCategory.get(), number(*sub, "CategoryNumber"));
        if (!category)
            return std::nullopt;
        return text(*category, "CategoryName") + QStringLiteral(": ") + name;
    }
    case GotoKind::ClassificationItem:
        if (!seek(grecClassificationItem.get(), lngNumber))
            return std::nullopt;
        return classificationItemLabel();
    case GotoKind::ClassificationSubItem: {
        const db::TableCursor *sub = seek(grecClassificationSubItem.get(), lngNumber);
        if (!sub)
            return std::nullopt;
        const QString name = text(*sub, "ClassificationSubItemName");
        if (!seek(grecClassificationItem.get(), number(*sub, "ClassificationItemNumber")))
            return std::nullopt;
        const std::optional<QString> item = classificationItemLabel();
        if (!item)
            return std::nullopt;
        return *item + QStringLiteral(": ") + name;
    }
    }
    return std::nullopt;
}

bool hasPrefix(GotoKind kind)
{
    return kind != GotoKind::ClassificationItem && kind != GotoKind::ClassificationSubItem;
}

}  // namespace

QString EditMenuDesignCaption(const MenuItem &item)
{
    for (const EditMenuPaneArray &pane : EditMenuPaneArrays()) {
        if (pane.name == item.arrayName())
            return item.index() >= 0 && item.index() < pane.captions.size() ? pane.captions.at(item.index()) : QString();
    }
    return QString();
}

bool ShowGotoItem(MenuItem &item, GotoKind kind, qint32 lngRecordNumber)
{
    std::optional<QString> label;
    try {
        label = recordLabel(kind, lngRecordNumber);
    } catch (const std::exception &e) {
        // A damaged row: the rest of the menu is still built.
        qWarning("Edit menu: go-to item %s not built: %s", qPrintable(item.id()), e.what());
    }
    if (!label) {
        item.setVisible(false);
        return false;
    }
    item.setVisible(true);
    item.setTag(QString::number(lngRecordNumber));
    // The caption is rebuilt from the design caption every time, so repeated builds never stack
    // one label on another. The names are data: an "&" in them is a character, not an access key.
    QString names = *label;
    const QString prefix = hasPrefix(kind) ? EditMenuDesignCaption(item) : QString();
    // An item of names alone has no design caption, so no access key: the Edit menu gives it a
    // free letter once the pane's items are all shown (EditMenuBuilder).
    item.setProperty(kNamedItemProperty, prefix.isEmpty() ? QVariant(names) : QVariant());
    names.replace(QLatin1Char('&'), QStringLiteral("&&"));
    item.setCaption(prefix.isEmpty() ? names : prefix + QLatin1Char(' ') + names);
    return true;
}
