#include "prepareddialog.h"

#include "titlefit.h"

#include <QApplication>
#include <QPointer>

PreparedDialog::PreparedDialog(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

int PreparedDialog::exec()
{
    m_shown = false;
    m_earlyResult = QDialog::Rejected;
    if (!prepare()) {
        setResult(m_earlyResult);
        return m_earlyResult;
    }
    m_shown = true;
    const QPointer<QWidget> owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QPointer<QWidget> opener = QApplication::focusWidget();
    const int result = QDialog::exec();
    ReturnActivationTo(owner, opener);
    return result;
}

void PreparedDialog::setVisible(bool visible)
{
    if (visible && !isVisible())
        KeepTitleWhole(this);
    QDialog::setVisible(visible);
}

void ReturnActivationTo(QWidget *owner, QWidget *opener)
{
    if (!owner || !owner->isVisible())
        return;
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != owner->window())
        return;
    if (!owner->isActiveWindow())
        owner->activateWindow();
    // The control that opened the dialog has the focus again, as before it opened, when it still
    // can take it; what the caller does next may move it on.
    if (opener && opener->window() == owner->window() && opener->isVisible() && opener->isEnabled() &&
        opener->focusPolicy() != Qt::NoFocus && owner->window()->focusWidget() != opener)
        opener->setFocus(Qt::OtherFocusReason);
}

void PreparedDialog::closeAtOnce(int resultCode)
{
    m_earlyResult = resultCode;
}
