/*
 * Turns the master-record dialogs into functions that ModalDialogs can call by name: a map of
 * inputs goes in, a map of outputs comes back. opener<Dialog> builds such a function from two
 * small lambdas, one that copies map entries into the dialog's public members and one that copies
 * its results out; add files it under the dialog's kDialogName. The keys are plain strings on both
 * sides, so a misspelt one gives no error, just a default value. RegisterMasterRecordDialogs has
 * to run before a caller opens one of these dialogs by name.
 */
#include "payees/masterrecorddialogs.h"

#include "payees/choosedialogs.h"
#include "payees/frmmodify.h"
#include "payees/frmmodifyclassification.h"
#include "payees/frmnewcategory.h"
#include "payees/frmnewclassification.h"
#include "payees/frmnewclassificationitem.h"
#include "payees/frmnewpayee.h"
#include "payees/frmnewsubcategory.h"
#include "payees/frmother.h"
#include "payees/newchoosers.h"

#include "ui/modaldialogs.h"

#include <QApplication>
#include <QVariantMap>

namespace {

// A missing key gives an invalid QVariant and so 0, the same as a 0 that was passed. Where 0 and
// nothing given must differ, a separate HasDefault flag travels with the number.
qint32 number(const QVariantMap &inputs, const char *key)
{
    return inputs.value(QLatin1String(key)).toInt();
}

bool flag(const QVariantMap &inputs, const char *key)
{
    return inputs.value(QLatin1String(key)).toBool();
}

// A missing key reads as an empty string, so a dialog treats it like a name passed empty.
QString text(const QVariantMap &inputs, const char *key)
{
    return inputs.value(QLatin1String(key)).toString();
}

// Makes the dialog, lets set give it its inputs, shows it and lets read take its outputs; Cancel
// is always among them. Without a window system nobody can answer: nothing is done.
template <class Dialog, class Set, class Read>
ModalDialogs::Opener opener(Set set, Read read)
{
    // Both lambdas are captured by value, since the function is stored in the registry and called
    // after opener has returned.
    return [set, read](const QVariantMap &inputs, QWidget *owner) -> QVariantMap {
        // The cast is null when there is no application object and also when it is a
        // QCoreApplication or QGuiApplication; building a QWidget then would abort the program.
        // The map holds nothing but Cancel, so a caller has to look at Cancel before the other
        // outputs.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return {{QStringLiteral("Cancel"), true}};
        // The dialog lives on the stack and is gone when the function returns, so its results are
        // copied into outputs first and nothing carries over to the next opening.
        Dialog dialog(owner);
        set(dialog, inputs);
        dialog.exec();
        QVariantMap outputs = read(dialog);
        // Inserted last, so it would replace a Cancel entry that read had put in. After a
        // cancelled dialog the other outputs are still there, with whatever values the members
        // hold.
        outputs.insert(QStringLiteral("Cancel"), dialog.Cancel);
        return outputs;
    };
}

void add(const QString &name, ModalDialogs::Opener open)
{
    // The first registration of a name wins, so a second call of RegisterMasterRecordDialogs
    // changes nothing.
    if (!ModalDialogs::isRegistered(name))
        ModalDialogs::registerDialog(name, std::move(open));
}

void registerNewDialogs()
{
    add(frmNewPayee::kDialogName,
        opener<frmNewPayee>([](frmNewPayee &d, const QVariantMap &in) { d.DefaultName = text(in, "DefaultName"); },
                            [](frmNewPayee &d) { return QVariantMap{{QStringLiteral("PayeeNumber"), d.PayeeNumber}}; }));
    add(frmNewCategory::kDialogName, opener<frmNewCategory>(
                                         [](frmNewCategory &d, const QVariantMap &in) {
                                             d.DefaultCategoryType = number(in, "DefaultCategoryType");
                                             d.DefaultName = text(in, "DefaultName");
                                         },
                                         [](frmNewCategory &d) {
                                             return QVariantMap{{QStringLiteral("CategoryNumber"), d.CategoryNumber}};
                                         }));
    add(frmNewSubCategory::kDialogName,
        opener<frmNewSubCategory>(
            [](frmNewSubCategory &d, const QVariantMap &in) {
                d.DefaultCategoryNumber = number(in, "DefaultCategoryNumber");
                // Needed beside the number: without it a missing DefaultCategoryNumber would reach
                // the dialog as category 0.
                d.HasDefaultCategoryNumber = flag(in, "HasDefaultCategoryNumber");
                d.DefaultName = text(in, "DefaultName");
            },
            [](frmNewSubCategory &d) {
                return QVariantMap{{QStringLiteral("CategoryNumber"), d.CategoryNumber},
                                   {QStringLiteral("SubCategoryNumber"), d.SubCategoryNumber}};
            }));
    // The key names the option while the member is DefaultFirst, because both choosers share the
    // members of NewKindChooser. Without the key DefaultFirst is false and the subcategory option
    // is preselected.
    add(frmNewCategoryOrSubCategory::kDialogName,
        opener<frmNewCategoryOrSubCategory>(
            [](frmNewCategoryOrSubCategory &d, const QVariantMap &in) { d.DefaultFirst = flag(in, "DefaultNewCategory"); },
            [](frmNewCategoryOrSubCategory &d) { return QVariantMap{{QStringLiteral("NewCategory"), d.FirstChosen}}; }));
    add(frmNewClassification::kDialogName,
        opener<frmNewClassification>([](frmNewClassification &, const QVariantMap &) {},
                                     [](frmNewClassification &d) {
                                         return QVariantMap{{QStringLiteral("ClassificationNumber"), d.ClassificationNumber}};
                                     }));
    add(frmNewClassificationItem::kDialogName,
        opener<frmNewClassificationItem>(
            [](frmNewClassificationItem &d, const QVariantMap &in) {
                d.ClassificationType = number(in, "ClassificationType");
                d.DefaultName = text(in, "DefaultName");
            },
            [](frmNewClassificationItem &d) {
                return QVariantMap{{QStringLiteral("ClassificationItemNumber"), d.ClassificationItemNumber}};
            }));
    add(frmNewClassificationSubItem::kDialogName,
        opener<frmNewClassificationSubItem>(
            [](frmNewClassificationSubItem &d, const QVariantMap &in) {
                d.ClassificationType = number(in, "ClassificationType");
                d.DefaultClassificationItemNumber = number(in, "DefaultClassificationItemNumber");
                d.HasDefaultClassificationItemNumber = flag(in, "HasDefaultClassificationItemNumber");
                d.DefaultName = text(in, "DefaultName");
            },
            [](frmNewClassificationSubItem &d) {
                return QVariantMap{{QStringLiteral("ClassificationItemNumber"), d.ClassificationItemNumber},
                                   {QStringLiteral("ClassificationSubItemNumber"), d.ClassificationSubItemNumber}};
            }));
    add(frmNewClassificationItemOrSubItem::kDialogName,
        opener<frmNewClassificationItemOrSubItem>(
            [](frmNewClassificationItemOrSubItem &d, const QVariantMap &in) {
                d.DefaultFirst = flag(in, "DefaultNewClassificationItem");
            },
            [](frmNewClassificationItemOrSubItem &d) {
                return QVariantMap{{QStringLiteral("NewClassificationItem"), d.FirstChosen}};
            }));
}

void registerChoosers()
{
    add(frmChooseSpecificPayee::kDialogName,
        opener<frmChooseSpecificPayee>(
            [](frmChooseSpecificPayee &d, const QVariantMap &in) { d.PayeeName = text(in, "PayeeName"); },
            [](frmChooseSpecificPayee &d) { return QVariantMap{{QStringLiteral("PayeeNumber"), d.PayeeNumber}}; }));
    add(frmChooseSpecificCategory::kDialogName,
        opener<frmChooseSpecificCategory>(
            [](frmChooseSpecificCategory &d, const QVariantMap &in) {
                d.CategoryName = text(in, "CategoryName");
                d.DefaultCategoryType = number(in, "DefaultCategoryType");
            },
            [](frmChooseSpecificCategory &d) {
                return QVariantMap{{QStringLiteral("CategoryNumber"), d.CategoryNumber}};
            }));
}

// The Select dialogs: Default<kind>Number, Default<kind>ViewRowType and HasDefault<kind>Number in,
// <kind>Number and <kind>ViewRowType out (no row kind for payees).
template <class Dialog>
void addSelect(const QString &kind, bool withRowKind)
{
    // For the kind "Category" the keys are DefaultCategoryNumber, DefaultCategoryViewRowType and
    // HasDefaultCategoryNumber going in, CategoryNumber and CategoryViewRowType coming out. They
    // are built once, at registration, and the lambdas below keep copies, as these locals end with
    // this call.
    const QString defaultNumber = QStringLiteral("Default") + kind + QStringLiteral("Number");
    const QString defaultKind = QStringLiteral("Default") + kind + QStringLiteral("ViewRowType");
    const QString hasDefault = QStringLiteral("HasDefault") + kind + QStringLiteral("Number");
    const QString outNumber = kind + QStringLiteral("Number");
    const QString outKind = kind + QStringLiteral("ViewRowType");
    add(Dialog::kDialogName,
        opener<Dialog>(
            [=](Dialog &d, const QVariantMap &in) {
                d.DefaultNumber = in.value(defaultNumber).toInt();
                d.DefaultViewRowType = in.value(defaultKind).toInt();
                d.HasDefaultNumber = in.value(hasDefault).toBool();
            },
            [=](Dialog &d) {
                QVariantMap out{{outNumber, d.Number}};
                // Without a row kind, as for payees, DefaultPayeeViewRowType is still read, as 0
                // when absent, but no PayeeViewRowType entry is returned.
                if (withRowKind)
                    out.insert(outKind, d.ViewRowType);
                return out;
            }));
}

// The rename dialogs: the record's number in, nothing but Cancel out.
template <class Dialog>
void addRename(const char *key, qint32 Dialog::*member)
{
    // Dialog is deduced from the member pointer, so the member must be declared in the dialog
    // class itself; for an inherited one the base class would be deduced. The lambda keeps key as
    // a bare pointer, so it has to be a string literal or live as long as the registration.
    add(Dialog::kDialogName,
        opener<Dialog>([key, member](Dialog &d, const QVariantMap &in) { d.*member = number(in, key); },
                       [](Dialog &) { return QVariantMap{}; }));
}

void registerSelectAndRenameDialogs()
{
    addSelect<frmOtherPayee>(QStringLiteral("Payee"), false);
    addSelect<frmOtherCategory>(QStringLiteral("Category"), true);
    addSelect<frmOtherClassification>(QStringLiteral("Classification"), true);

    addRename("PayeeNumber", &frmModifyPayee::PayeeNumber);
    addRename("SubCategoryNumber", &frmModifySubCategory::SubCategoryNumber);
    addRename("ClassificationNumber", &frmModifyClassification::ClassificationNumber);
    addRename("ClassificationItemNumber", &frmModifyClassificationItem::ClassificationItemNumber);
    addRename("ClassificationSubItemNumber", &frmModifyClassificationSubItem::ClassificationSubItemNumber);
    // Not done with addRename, because this dialog also reports what was changed: the name, the
    // type, both or neither.
    add(frmModifyCategory::kDialogName,
        opener<frmModifyCategory>(
            [](frmModifyCategory &d, const QVariantMap &in) { d.CategoryNumber = number(in, "CategoryNumber"); },
            [](frmModifyCategory &d) {
                return QVariantMap{{QStringLiteral("NameModified"), d.NameModified},
                                   {QStringLiteral("TypeModified"), d.TypeModified}};
            }));
}

}  // namespace

void RegisterMasterRecordDialogs()
{
    // The groups do not depend on one another, so their order would matter only if two dialogs
    // shared a name: the first added would keep it.
    registerNewDialogs();
    registerChoosers();
    registerSelectAndRenameDialogs();
}
