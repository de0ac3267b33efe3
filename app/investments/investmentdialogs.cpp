/*
 * Connects dialog names to code that runs the dialogs, so that a caller can open one by name with
 * a map of inputs and gets a map of outputs back. A registration pairs a function that copies the
 * inputs into the dialog's public fields with one that copies its results out, and the opener
 * template wraps the pair with the making and the modal run of the dialog. The keys of the two
 * maps are the contract with the callers: an absent or misspelt input key raises no error and
 * reads as zero, empty or false.
 */
#include "investments/investmentdialogs.h"

#include "investments/accountitemchoosers.h"
#include "investments/frmbuyinvestment.h"
#include "investments/frmnewaccountitem.h"
#include "investments/frmsplitshares.h"
#include "investments/frmupdateprice.h"

#include "ui/modaldialogs.h"

#include <QApplication>
#include <QVariantMap>

namespace {

// Makes the dialog, lets set give it its inputs, shows it and lets read take its outputs; Cancel
// is always among them. Without a window system nobody can answer: nothing is done.
template <class Dialog, class Set, class Read>
ModalDialogs::Opener opener(Set set, Read read)
{
    // The lambda runs after this function has returned, so it holds copies of set and read.
    return [set, read](const QVariantMap &inputs, QWidget *owner) -> QVariantMap {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return {{QStringLiteral("Cancel"), true}};
        // The dialog lives on the stack and ends with this call: read has to copy the values out,
        // not refer to them.
        Dialog dialog(owner);
        set(dialog, inputs);
        dialog.exec();
        QVariantMap outputs = read(dialog);
        outputs.insert(QStringLiteral("Cancel"), dialog.Cancel);
        return outputs;
    };
}

void add(const QString &name, ModalDialogs::Opener open)
{
    // A name that already has an opener keeps it, so registering the same dialog again changes
    // nothing.
    if (!ModalDialogs::isRegistered(name))
        ModalDialogs::registerDialog(name, std::move(open));
}

// An absent key gives an invalid QVariant, whose toInt is 0, the same as a stored 0.
qint32 number(const QVariantMap &in, const char *key) { return in.value(QLatin1String(key)).toInt(); }

}  // namespace

void RegisterInvestmentDialogs()
{
    // This dialog looks after its own registration instead of going through add.
    frmBuyInvestment::ensureRegistered();
    add(frmNewAccountItem::kDialogName, opener<frmNewAccountItem>(
                                            [](frmNewAccountItem &d, const QVariantMap &in) {
                                                d.BasicAccountType = number(in, "BasicAccountType");
                                                d.DefaultName = in.value(QStringLiteral("DefaultName")).toString();
                                            },
                                            [](frmNewAccountItem &d) {
                                                return QVariantMap{{QStringLiteral("AccountItemNumber"),
                                                                    d.AccountItemNumber}};
                                            }));
    add(frmChooseSpecificAccountItem::kDialogName,
        opener<frmChooseSpecificAccountItem>(
            [](frmChooseSpecificAccountItem &d, const QVariantMap &in) {
                d.AccountItemName = in.value(QStringLiteral("AccountItemName")).toString();
                d.BasicAccountType = number(in, "BasicAccountType");
            },
            [](frmChooseSpecificAccountItem &d) {
                return QVariantMap{{QStringLiteral("AccountItemNumber"), d.AccountItemNumber}};
            }));
    add(frmOtherAccountItem::kDialogName,
        opener<frmOtherAccountItem>(
            [](frmOtherAccountItem &d, const QVariantMap &in) {
                d.BasicAccountType = number(in, "BasicAccountType");
                d.DefaultNumber = number(in, "DefaultAccountItemNumber");
                // The flag travels beside the number because a 0 there cannot tell a missing
                // default from a given one.
                d.HasDefaultNumber = in.value(QStringLiteral("HasDefaultAccountItemNumber")).toBool();
            },
            [](frmOtherAccountItem &d) { return QVariantMap{{QStringLiteral("AccountItemNumber"), d.Number}}; }));
    add(frmNewAccountItemOrAccount::kDialogName,
        opener<frmNewAccountItemOrAccount>(
            [](frmNewAccountItemOrAccount &d, const QVariantMap &in) {
                d.BasicAccountType = number(in, "BasicAccountType");
                d.DefaultFirst = in.value(QStringLiteral("DefaultNewAccountItem")).toBool();
            },
            [](frmNewAccountItemOrAccount &d) {
                return QVariantMap{{QStringLiteral("NewAccountItem"), d.FirstChosen}};
            }));
    // No outputs of its own: the caller gets just Cancel back.
    add(frmModifyAccountItem::kDialogName,
        opener<frmModifyAccountItem>(
            [](frmModifyAccountItem &d, const QVariantMap &in) { d.AccountItemNumber = number(in, "AccountItemNumber"); },
            [](frmModifyAccountItem &) { return QVariantMap{}; }));
    // Updated is the output to look at, since Cancel is true for this dialog even after changes.
    add(frmUpdatePrice::kDialogName,
        opener<frmUpdatePrice>(
            [](frmUpdatePrice &d, const QVariantMap &in) {
                d.BasicAccountType = number(in, "BasicAccountType");
                d.DefaultAccountItemNumber = number(in, "DefaultAccountItemNumber");
                d.HasDefaultAccountItemNumber = in.value(QStringLiteral("HasDefaultAccountItemNumber")).toBool();
            },
            [](frmUpdatePrice &d) { return QVariantMap{{QStringLiteral("Updated"), d.Updated}}; }));
    add(frmSplitShares::kDialogName,
        opener<frmSplitShares>(
            [](frmSplitShares &d, const QVariantMap &in) {
                d.BasicAccountType = number(in, "BasicAccountType");
                d.DefaultAccountItemNumber = number(in, "DefaultAccountItemNumber");
                d.HasDefaultAccountItemNumber = in.value(QStringLiteral("HasDefaultAccountItemNumber")).toBool();
            },
            [](frmSplitShares &d) { return QVariantMap{{QStringLiteral("Success"), d.Success}}; }));
}
