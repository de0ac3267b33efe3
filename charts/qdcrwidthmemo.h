// Widths of texts in the report text font, each measured once while a memo is open. A long
// table measures each distinct cell to find its column's width, then again to pad it to that
// width, and the space it pads with for every cell; within one display the font stays the same.
// Outside a memo every text is measured afresh.
#pragma once

#include "cwlcr_export.h"

#include <QString>

class CWLCR_EXPORT QdcrWidthMemo {
public:
    // Opens a memo unless one is open already, which then serves this scope too.
    QdcrWidthMemo();
    ~QdcrWidthMemo();
    QdcrWidthMemo(const QdcrWidthMemo &) = delete;
    QdcrWidthMemo &operator=(const QdcrWidthMemo &) = delete;

    // The width of the text in the report text font, in twips, remembered by the open memo.
    static double width(const QString &text);

private:
    bool m_owner = false;
};
