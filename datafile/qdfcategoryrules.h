// The rule shared by the category and sub-category operations: which categories are reserved.
// The eleven rows made with every file carry an attribute other than 0, and the nine list titles
// and pseudo-categories among them the type 2; neither they nor their sub-categories change.
#pragma once

#include "qdfenums.h"

#include "db/recordset.h"

inline bool isReservedCategory(const db::TableCursor &recCategory)
{
    return recCategory.Fields(QStringLiteral("CategoryAttr")).toLong() != qdfCACommon ||
           recCategory.Fields(QStringLiteral("CategoryType")).toLong() == qdfCTReserved;
}
