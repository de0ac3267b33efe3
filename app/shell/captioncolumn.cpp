#include "shell/captioncolumn.h"

#include "shell/gridroutines.h"

#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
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
        f->Move(fieldLeft, std::nullopt, right - fieldLeft);
        TwipsGeometry *c = TwipsGeometry::of(caption);
        c->Move(c->Left(), std::nullopt, fieldLeft - 45 - c->Left());
    }
}

double ButtonWidthForCaption(QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // The frame the style draws around the contents, the style's margin, and a pixel for the
    // rounding of the edges in twips.
    const int text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
    const int need = text + (option.rect.width() - contents.width()) +
                     button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button) + 1;
    return std::max(TwipsGeometry::of(button)->Width(), Twips::fromPixelsX(need));
}

double LabelWidthForCaption(QLabel *label)
{
    // A pixel more for the rounding of the edges in twips.
    const int need = label->fontMetrics().size(Qt::TextShowMnemonic, label->text()).width() +
                     (label->width() - label->contentsRect().width()) + 1;
    return Twips::fromPixelsX(need);
}

double WidenCaptionsInRow(std::initializer_list<QWidget *> row)
{
    double shift = 0;
    for (QWidget *w : row) {
        TwipsGeometry *g = TwipsGeometry::of(w);
        g->setLeft(g->Left() + shift);
        auto *label = qobject_cast<QLabel *>(w);
        if (!label)
            continue;
        const double width = LabelWidthForCaption(label);
        if (width > g->Width()) {
            shift += width - g->Width();
            g->setWidth(width);
        }
    }
    return shift;
}
