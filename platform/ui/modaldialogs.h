// ModalDialogs: the seam through which engines and panes open the modal dialogs of the program.
//
// A dialog is registered by name with an opener that builds it, gives it the caller's inputs,
// shows it modal and hands back its outputs, so that a caller sets the inputs, shows the dialog
// and reads `Cancel` and the results in one call. Tests register openers that record the
// inputs and answer at once. A dialog that nobody registered is refused with a message box that
// says so; the caller gets no outputs and must treat that as nothing chosen, never as a result.
#pragma once

#include "variant/platform_export.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class QWidget;

struct CWLPLATFORM_EXPORT DialogResult {
    bool shown = false;      // false: the dialog is not available and was not shown
    QVariantMap outputs;

    QVariant value(const QString &key, const QVariant &fallback = QVariant()) const
    {
        return outputs.value(key, fallback);
    }
};

class CWLPLATFORM_EXPORT ModalDialogs {
public:
    using Opener = std::function<QVariantMap(const QVariantMap &inputs, QWidget *owner)>;

    // Registers (or replaces) the dialog called name; an empty opener removes it. Returns the
    // opener that was registered before, so that a scope can put it back.
    static Opener registerDialog(const QString &name, Opener opener);
    static bool isRegistered(const QString &name);

    // Opens the dialog called name over owner with inputs and returns its outputs. An exception
    // raised inside the dialog reaches the caller.
    static DialogResult show(const QString &name, const QVariantMap &inputs = {}, QWidget *owner = nullptr);

    // The text of the refusal for a dialog that is not registered.
    static QString notAvailableText(const QString &name);

    ModalDialogs() = delete;
};

// Registers an opener for the lifetime of a scope and then restores what was registered before.
class CWLPLATFORM_EXPORT ScopedDialog {
public:
    ScopedDialog(QString name, ModalDialogs::Opener opener);
    ~ScopedDialog();
    ScopedDialog(const ScopedDialog &) = delete;
    ScopedDialog &operator=(const ScopedDialog &) = delete;

private:
    QString m_name;
    ModalDialogs::Opener m_previous;
};
