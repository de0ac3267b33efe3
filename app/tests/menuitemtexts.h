// How the tests read a menu item's caption: a go-to item of names alone carries a free letter as
// its access key, whichever is free, so its caption is read without that key.
#pragma once

#include "shell/gotoitem.h"
#include "ui/menuitem.h"

#include <QString>
#include <QVariant>

// The caption without the free access key of a go-to item of names ("&&", a shown "&", stays);
// any other item's caption as it is.
inline QString withoutFreeKey(const MenuItem &item)
{
    if (!item.property(kNamedItemProperty).isValid())
        return item.Caption();
    QString caption = item.Caption();
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    return caption.replace(QStringLiteral("\x01"), QStringLiteral("&&"));
}
