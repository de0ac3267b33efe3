// PreparedDialog: a modal dialog that does its first-show set-up in prepare() before exec()
// shows it.
//
// Many dialogs decide only while setting themselves up that they have nothing to offer (no
// account to choose from, a record that vanished) and close at once. Done from a show or paint
// handler, that close would leave exec() waiting on a window that never appears; done here, exec()
// returns at once with the result that prepare() chose and the window is never shown.
#pragma once

#include "variant/platform_export.h"

#include <QDialog>

class CWLPLATFORM_EXPORT PreparedDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreparedDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Runs prepare(); shows the dialog modal only when it asked to be shown.
    int exec() override;

    // Whether the last exec() showed the window (false after a close from prepare()).
    bool wasShown() const { return m_shown; }

    // Before it shows, the dialog widens to what its title needs (titlefit.h), once its set-up
    // has given it its final title and size.
    void setVisible(bool visible) override;

protected:
    // The set-up before the window shows. Return false to close at once; result() is then the
    // code given to closeAtOnce() (Rejected when none was given).
    virtual bool prepare() { return true; }

    // For prepare(): the result that exec() returns when prepare() answers false.
    void closeAtOnce(int resultCode = QDialog::Rejected);

private:
    bool m_shown = false;
    int m_earlyResult = QDialog::Rejected;
};

// After a modal dialog or box closed: gives the activation back to the window it was shown over.
// A window manager does this by itself; without one the keys would reach that window while it
// gets no focus events, so a refused field would never be checked again. Nothing happens when
// another modal window is on top. opener, the control that had the focus when the dialog opened,
// gets it back, when it is in that window and can still take it.
CWLPLATFORM_EXPORT void ReturnActivationTo(QWidget *owner, QWidget *opener = nullptr);
