// The engine's own message boxes: several lines joined by CR LF, titled with the product name.
// Only the create, open, repair and password paths show messages; everything else raises.
#pragma once

#include "ui/messagebox.h"

#include <QString>
#include <QStringList>

// The lines joined by CR LF, without a line break after the last.
QString QdfLines(const QStringList &lines);

Msg::Answer ShowQdfMessage(const QString &text, Msg::Icon icon, Msg::Buttons buttons = Msg::OkOnly);
