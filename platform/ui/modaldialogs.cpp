/*
 * Keeps one table of openers by dialog name, which show() consults at each call. ScopedDialog
 * swaps an opener in and later puts back the one it displaced, so overlapping scopes for the same
 * name must end in reverse order.
 */
#include "modaldialogs.h"

#include "messagebox.h"

#include <QHash>
#include <utility>

namespace {

QHash<QString, ModalDialogs::Opener> &openers()
{
    static QHash<QString, ModalDialogs::Opener> registry;
    return registry;
}

}  // namespace

ModalDialogs::Opener ModalDialogs::registerDialog(const QString &name, Opener opener)
{
    // An unknown name yields an empty opener; registering that again removes the entry, so a scope
    // also restores "not registered".
    Opener previous = openers().value(name);
    if (opener)
        openers().insert(name, std::move(opener));
    else
        openers().remove(name);
    return previous;
}

bool ModalDialogs::isRegistered(const QString &name)
{
    return openers().contains(name);
}

QString ModalDialogs::notAvailableText(const QString &name)
{
    return QStringLiteral("%1 is not available yet.").arg(name);
}

DialogResult ModalDialogs::show(const QString &name, const QVariantMap &inputs, QWidget *owner)
{
    // A copy: the dialog may register or remove dialogs while it is open.
    const Opener opener = openers().value(name);
    if (!opener) {
        MessageBox::ask(notAvailableText(name), Msg::OkOnly, Msg::Information);
        return DialogResult{};
    }
    return DialogResult{true, opener(inputs, owner)};
}

// m_name is declared before m_previous, so it is already set when registerDialog() reads it.
ScopedDialog::ScopedDialog(QString name, ModalDialogs::Opener opener)
    : m_name(std::move(name)), m_previous(ModalDialogs::registerDialog(m_name, std::move(opener)))
{
}

ScopedDialog::~ScopedDialog()
{
    ModalDialogs::registerDialog(m_name, std::move(m_previous));
}
