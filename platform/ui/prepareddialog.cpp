#include "prepareddialog.h"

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
    return QDialog::exec();
}

void PreparedDialog::closeAtOnce(int resultCode)
{
    m_earlyResult = resultCode;
}
