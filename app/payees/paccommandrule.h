// The one rule behind the payees and categories pane's four buttons and its Edit menu items
// (mnuPACE): which commands a selected row offers and whether the third reads "Rename..." or
// "Modify...". Title rows offer only New; reserved categories (the two that take transfers of
// deleted accounts) are neither modified nor deleted; categories and title rows are modified,
// every other row is renamed.
#pragma once

#include <QtGlobal>

struct PACCommandState {
    bool known = false;  // false: a list and row kind the rule does not cover; change nothing
    bool details = false;
    bool newRecord = true;
    bool third = false;
    bool modify = true;  // the third command reads "Modify..." (else "Rename...")
    bool del = false;
};

// blnSelected false: no data row (Details, the third command and Delete off, "Modify...").
inline PACCommandState PACCommandStateFor(qint32 lngListType, bool blnSelected, qint32 lngKind, bool blnReserved)
{
    PACCommandState s;
    if (!blnSelected) {
        s.known = true;
        return s;
    }
    const auto all = [&s](bool modify) {
        s.known = s.details = s.third = s.del = true;
        s.modify = modify;
    };
    if (lngListType == 0 && lngKind == 1) {
        all(false);
    } else if (lngListType == 1 && (lngKind == 1 || lngKind == 4)) {
        s.known = true;
    } else if (lngListType == 1 && (lngKind == 2 || lngKind == 5)) {
        all(true);
        s.third = s.del = !blnReserved;
    } else if (lngListType == 1 && (lngKind == 3 || lngKind == 6)) {
        all(false);
    } else if ((lngListType == 2 || lngListType == 3) && lngKind >= 1 && lngKind <= 3) {
        all(false);
    }
    return s;
}
