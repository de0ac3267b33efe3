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
    const int result = QDialog::exec();
    ReturnActivationTo(owner);
    return result;
}

void PreparedDialog::setVisible(bool visible)
{
    if (visible && !isVisible())
        KeepTitleWhole(this);
    QDialog::setVisible(visible);
}

void ReturnActivationTo(QWidget *owner)
{
    if (!owner || !owner->isVisible() || owner->isActiveWindow())
        return;
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != owner)
        return;
    owner->activateWindow();
}

void PreparedDialog::closeAtOnce(int resultCode)
{
    m_earlyResult = resultCode;
}
