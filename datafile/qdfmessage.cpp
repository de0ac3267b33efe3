/*
 * Joins message lines and passes finished text to MessageBox::ask, whose answer goes back
 * unchanged.
 */
#include "qdfmessage.h"

#include "qdfversion.h"

QString QdfLines(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

Msg::Answer ShowQdfMessage(const QString &text, Msg::Icon icon, Msg::Buttons buttons)
{
    return MessageBox::ask(text, buttons, icon, QString::fromUtf8(kQdfProductName));
}
