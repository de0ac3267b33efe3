#include "ui/captionfit.h"

#include "ui/focusframestyle.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>

namespace {

// The text as shown: a single "&" marks the access key and is not drawn, "&&" is one "&".
QString shownText(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption.at(i);
    }
    return shown;
}

}  // namespace

void FitCaptionBeforeField(QLabel *caption, QWidget *field, double gapTwips)
{
    TwipsGeometry *label = TwipsGeometry::of(caption);
    TwipsGeometry *box = TwipsGeometry::of(field);
    // The label's own margin and frame on both sides, beside the text.
    const double frame = Twips::fromPixelsX(2 * (caption->margin() + caption->frameWidth()) + 1);
    const double needed = TextMeasurer::widthTwips(shownText(caption->text()), caption->font()) + frame;
    const double width = std::max(label->Width(), needed);
    double top = label->Top();
    double height = label->Height();
    const int linePixels = static_cast<int>(std::ceil(QFontMetricsF(caption->font()).height()));
    if (Twips::toPixelsY(top + height) - Twips::toPixelsY(top) < linePixels) {
        // Whole pixels, so that rounding the edges cannot take the last row of the text off.
        height = Twips::fromPixelsY(linePixels);
        top = Twips::fromPixelsY(Twips::toPixelsY(box->Top() + (box->Height() - height) / 2));
    }
    label->setRect(TwipsRect{label->Left(), top, width, height});

    const double start = label->Left() + width + gapTwips;
    if (box->Left() < start) {
        const double right = box->Left() + box->Width();
        box->setRect(TwipsRect{start, box->Top(), right - start, box->Height()});
    }
}

double KeepBelowGroupCaption(QGroupBox *frame, double gapTwips)
{
    frame->ensurePolished();
    const QList<QWidget *> controls = frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    if (controls.isEmpty())
        return 0;
    double first = TwipsGeometry::of(controls.first())->Top();
    for (QWidget *w : controls)
        first = std::min(first, TwipsGeometry::of(w)->Top());
    // The style's inside top lies under the caption and the line drawn through or under it.
    const double inside = Twips::fromPixelsY(frame->contentsRect().top()) + gapTwips;
    if (first >= inside)
        return 0;
    const double down = inside - first;
    for (QWidget *w : controls)
        TwipsGeometry::of(w)->setTop(TwipsGeometry::of(w)->Top() + down);
    TwipsGeometry *g = TwipsGeometry::of(frame);
    g->setHeight(g->Height() + down);
    return down;
}

double PushButtonWidthTwips(const QPushButton *button, double designWidth)
{
    // What the style's frame takes beside the room it gives a caption, whatever the width.
    constexpr int kAnyWidth = 1000;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.rect = QRect(0, 0, kAnyWidth, button->height());
    const QStyle *style = button->style();
    const int frame = kAnyWidth - style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    // Whole pixels, so that the button gets all of it wherever it stands.
    const double text = TextMeasurer::widthTwips(shownText(button->text()), button->font()) / Twips::perPixelX();
    const double needed = std::ceil(text + frame + margin - 1e-9) * Twips::perPixelX();
    return std::max(designWidth, needed);
}

double PushButtonWidthClearOfFocusTwips(const QPushButton *button, double designWidth)
{
    // On either side: the frame's inset, its dotted line and the clear pixels inside it.
    constexpr int kSide = FocusFrameStyle::kButtonFrameInset + 1 + FocusFrameStyle::kButtonFrameClearOfCaption;
    const double text = TextMeasurer::widthTwips(shownText(button->text()), button->font()) / Twips::perPixelX();
    // Whole pixels, so that the button gets all of it wherever it stands.
    const double needed = std::ceil(text + 2 * kSide - 1e-9) * Twips::perPixelX();
    return std::max(designWidth, needed);
}
