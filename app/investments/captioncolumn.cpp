/*
 * Works in two passes: the first finds the left edge that the widest caption needs, the second
 * moves the fields there and stretches their captions up to it.
 */
#include "investments/captioncolumn.h"

#include "shell/gridroutines.h"

#include "ui/twipsgeometry.h"

#include <QLabel>
#include <algorithm>

void AlignCaptionColumn(std::initializer_list<std::pair<QLabel *, QWidget *>> rows)
{
    double fieldLeft = 0;
    for (const auto &[caption, field] : rows) {
        const double need =
            TwipsGeometry::of(caption)->Left() + SampleColumnWidth(caption->font(), StripAccessKeys(caption->text())) + 60;
        fieldLeft = std::max({fieldLeft, need, TwipsGeometry::of(field)->Left()});
    }
    for (const auto &[caption, field] : rows) {
        TwipsGeometry *f = TwipsGeometry::of(field);
        const double right = f->Left() + f->Width();
        // A field at 1620 and 1515 wide ends at 3135; moved to 1700, it is 1435 wide.
        f->Move(fieldLeft, std::nullopt, right - fieldLeft);
        TwipsGeometry *c = TwipsGeometry::of(caption);
        c->Move(c->Left(), std::nullopt, fieldLeft - 45 - c->Left());
    }
}
