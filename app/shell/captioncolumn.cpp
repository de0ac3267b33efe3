/*
 * Fits dialog controls laid out in twips to the text they really show. Text and style measurements
 * come from Qt in pixels and are converted to twips before they are compared with or added to a
 * control's geometry. One group of functions adjusts a column or row of captions; the other
 * measures how much an entry field lacks and widens the dialog by a given amount. The row and
 * dialog functions add to the present geometry, so repeating WidenDialog widens again.
 */
#include "shell/captioncolumn.h"

#include "shell/gridroutines.h"

#include "ui/screensize.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

void AlignCaptionColumn(std::initializer_list<std::pair<QLabel *, QWidget *>> rows)
{
    double fieldLeft = 0;
    // The first pass finds one left edge for all rows, so nothing may move until it is done. A
    // caption at 120 with text 1500 wide needs 120 + 1500 + 60 = 1680; a field already further
    // right wins.
    for (const auto &[caption, field] : rows) {
        const double need =
            TwipsGeometry::of(caption)->Left() + SampleColumnWidth(caption->font(), StripAccessKeys(caption->text())) + 60;
        fieldLeft = std::max({fieldLeft, need, TwipsGeometry::of(field)->Left()});
    }
    for (const auto &[caption, field] : rows) {
        TwipsGeometry *f = TwipsGeometry::of(field);
        // Taken before the move, so the field gives up width instead of shifting its right edge:
        // from 1500 to 4500, moved to 1680, it becomes 2820 wide. The caption then ends 45 short
        // of the field.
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
        // Moved by what earlier captions gained, before its own gain is added: a caption widened
        // from 600 to 900 leaves itself in place and pushes each later control 300 to the right.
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

namespace {

// What the field lacks, in twips, of need pixels, no more than the screen has room for beside its
// window.
double shortfall(const QWidget *field, int need)
{
    const QWidget *window = field->window();
    const int room = ScreenSize::pixels().width() - window->width();
    // With 260 pixels needed, 200 present and 40 of room, the result is 40 pixels in twips. The
    // inner max keeps the upper bound from falling below 0, which std::clamp does not allow, when
    // the window is wider than the screen.
    return Twips::fromPixelsX(std::clamp(need - field->width(), 0, std::max(0, room)));
}

}  // namespace

double WidthShortfall(QComboBox *field)
{
    // The box's own measure of its entries, with its frame and drop-down button.
    const QComboBox::SizeAdjustPolicy policy = field->sizeAdjustPolicy();
    // The size hint follows the entries only under this policy, so it is set for the measurement
    // and then put back.
    field->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int need = field->sizeHint().width();
    field->setSizeAdjustPolicy(policy);
    return shortfall(field, need);
}

double WidthShortfall(QListWidget *list)
{
    const int need = list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                     list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    return shortfall(list, need);
}

void WidenDialog(QWidget *dialog, double grow, std::initializer_list<QWidget *> wider,
                 std::initializer_list<QWidget *> moved)
{
    if (grow <= 0)
        return;
    for (QWidget *w : wider) {
        TwipsGeometry *g = TwipsGeometry::of(w);
        g->setWidth(g->Width() + grow);
    }
    for (QWidget *w : moved) {
        TwipsGeometry *g = TwipsGeometry::of(w);
        g->setLeft(g->Left() + grow);
    }
    // The dialog's own width is in pixels, so it goes to twips, grows, and comes back; its height
    // stays as it is.
    dialog->setFixedSize(Twips::toPixelsX(Twips::fromPixelsX(dialog->width()) + grow), dialog->height());
}
