// The widths of a transaction editor's category boxes, from the names the book holds.
#include "transactiondialog/categoryboxwidths.h"

#include "shell/globals.h"

#include "db/database.h"
#include "db/recordset.h"
#include "ui/picklist.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"

#include <algorithm>
#include <exception>

namespace {

// Sub-category names, account names (a transfer lists accounts in the sub-category box) and
// classification sub-item names.
const QString kRightNames = QStringLiteral(
    "SELECT SubCategoryName FROM SubCategory UNION SELECT AccountName FROM Account "
    "UNION SELECT ClassificationSubItemName FROM ClassificationSubItem");

// The width in twips at which field shows the widest of names whole.
template <typename Names>
double boxWidthFor(const PickList *field, const Names &names)
{
    double widest = 0;
    for (const QString &name : names)
        widest = std::max(widest, TextMeasurer::widthTwips(name, field->font()));
    if (widest <= 0)
        return 0;
    return Twips::fromPixelsX(field->widthForText(widest / Twips::perPixelX()));
}

}  // namespace

CategoryBoxWidths MeasureCategoryBoxes(std::initializer_list<const PickList *> leftLists, const PickList *rightSample)
{
    CategoryBoxWidths widths;
    for (const PickList *list : leftLists) {
        if (!list)
            continue;
        QStringList entries;
        for (int i = 0; i < list->ListCount(); ++i)
            entries << list->List(i);
        widths.left = std::max(widths.left, boxWidthFor(list, entries));
    }
    if (!rightSample || !gdbQdf)
        return widths;
    try {
        QStringList names;
        std::unique_ptr<db::Recordset> rows = gdbQdf->OpenRecordset(kRightNames);
        for (; !rows->AtEOF(); rows->MoveNext()) {
            const Variant name = rows->Fields(0);
            if (!name.isNull() && !name.isEmpty())
                names << name.toString();
        }
        widths.right = boxWidthFor(rightSample, names);
    } catch (const std::exception &e) {
        // Without the names the boxes keep the widths they have.
        qWarning("The sub-category names were not read: %s", e.what());
    }
    return widths;
}

std::pair<double, double> SplitCategoryBoxes(double width, const CategoryBoxWidths &needs)
{
    const double sum = needs.total();
    if (sum <= 0)
        return {width / 2, width / 2};
    const double left = width >= sum ? needs.left + (width - sum) / 2 : width * needs.left / sum;
    return {left, width - left};
}
