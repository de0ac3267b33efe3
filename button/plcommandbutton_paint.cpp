// PLCommandButton: painting the face from the properties, the derived layout and Status.
//
// Order: picture, caption, outer bands, corner mitres, inner band, border; later steps cover
// earlier ones. Rectangles are given by their first and last column and row, both included;
// fractional ends are rounded half to even to whole pixels.
#include "plcommandbutton.h"

#include "plolecolor.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

int wholePixel(float v)
{
    return int(std::nearbyint(v)); // halves to even under the default rounding mode
}

void fillPixels(QPainter& p, float firstColumn, float lastColumn, float firstRow, float lastRow,
                const QColor& color)
{
    const int x1 = wholePixel(firstColumn);
    const int x2 = wholePixel(lastColumn);
    const int y1 = wholePixel(firstRow);
    const int y2 = wholePixel(lastRow);
    if (x2 < x1 || y2 < y1)
        return; // band widths of zero or less give nothing to fill
    p.fillRect(QRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1), color);
}

// On-off runs, in pixels, of the one-pixel dashed and dotted borders.
QList<int> dashPattern(qint32 style)
{
    switch (style) {
    case plcDash:
        return {18, 6};
    case plcDot:
        return {3, 3};
    case plcDashDot:
        return {9, 6, 3, 6};
    case plcDashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

// The outermost ring, clockwise from the top-left pixel, with each pixel once.
QList<QPoint> outerRing(int width, int height)
{
    QList<QPoint> ring;
    if (width <= 0 || height <= 0)
        return ring;
    for (int x = 0; x < width; ++x)
        ring.append({x, 0});
    for (int y = 1; y < height; ++y)
        ring.append({width - 1, y});
    if (height > 1) {
        for (int x = width - 2; x >= 0; --x)
            ring.append({x, height - 1});
    }
    if (width > 1) {
        for (int y = height - 2; y >= 1; --y)
            ring.append({0, y});
    }
    return ring;
}

void drawDashedRing(QPainter& p, int width, int height, const QList<int>& pattern, const QColor& color)
{
    int period = 0;
    for (int run : pattern)
        period += run;
    QList<QPoint> dots;
    const QList<QPoint> ring = outerRing(width, height);
    for (qsizetype i = 0; i < ring.size(); ++i) {
        int offset = int(i % period);
        bool on = true;
        for (int run : pattern) {
            if (offset < run)
                break;
            offset -= run;
            on = !on;
        }
        if (on)
            dots.append(ring.at(i));
    }
    p.setPen(QPen(color, 1));
    p.drawPoints(dots.constData(), int(dots.size()));
}

// Every other pixel of the ring round r, starting at its top-left corner.
void drawDottedRing(QPainter& p, const QRect& r, const QColor& color)
{
    if (r.width() < 3 || r.height() < 3)
        return; // no room inside the bands
    QList<QPoint> dots;
    const QList<QPoint> ring = outerRing(r.width(), r.height());
    for (qsizetype i = 0; i < ring.size(); i += 2)
        dots.append(ring.at(i) + r.topLeft());
    p.setPen(QPen(color, 1));
    p.drawPoints(dots.constData(), int(dots.size()));
}

} // namespace

void PLCommandButton::paintEvent(QPaintEvent*)
{
    // A paint that cannot complete leaves what it drew; the next one starts afresh.
    try {
        UserControl_Paint();
    } catch (...) {
    }
}

void PLCommandButton::UserControl_Paint()
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPalette& pal = palette();
    const float SW = float(width());
    const float SH = float(height());

    // The face colour is the surface's background.
    p.fillRect(rect(), resolveOleColor(mlngBackColor, pal));

    // 1. State.
    const bool down = mlngStatus == plcDown;
    const bool enabled = isEnabled();
    const PLPointF origin = down ? PLPointF{m_face.content.xDown, m_face.content.yDown}
                                 : PLPointF{m_face.content.xUp, m_face.content.yUp};
    const QPixmap& picture = down ? m_face.pictureDown
                                  : (enabled ? m_face.picture : m_face.pictureDisabled);

    // 2., 3. Sizes. The caption is measured and drawn with a copy of the font, so that
    // underlining the access key never touches the Font property.
    const PLCaptionParts& caption = m_face.caption;
    QFont textFont = font();
    textFont.setUnderline(false);
    const QFontMetricsF metrics(textFont, this);
    PLSizeF captionSize;
    if (!caption.plain.isEmpty())
        captionSize = {float(metrics.horizontalAdvance(caption.plain)), float(metrics.height())};
    PLSizeF pictureSize;
    if (!picture.isNull()) {
        const QSizeF natural = picture.deviceIndependentSize();
        pictureSize = {float(natural.width()), float(natural.height())};
    }
    const qint32 side = caption.plain.isEmpty() || picture.isNull() ? 0 : m_face.alignment.pictureSide;

    // 4. Placement.
    const PLItemPlacement placed = placeItems(origin, {m_face.content.width, m_face.content.height},
                                              captionSize, pictureSize, m_face.alignment.captionAlign,
                                              m_face.alignment.pictureAlign, side,
                                              msngCaptionPictureDistance);

    // 5. Picture, whole and unscaled.
    if (!picture.isNull())
        p.drawPixmap(QPoint(wholePixel(placed.picture.x), wholePixel(placed.picture.y)), picture);

    // 6. Caption in three runs: only the access key is underlined.
    if (!caption.plain.isEmpty()) {
        p.setPen(resolveOleColor(enabled ? mlngForeColor : mlngForeColorDisabled, pal));
        qreal x = placed.caption.x;
        const qreal baseline = placed.caption.y + metrics.ascent();
        auto run = [&](const QString& text, bool underline) {
            if (text.isEmpty())
                return;
            QFont runFont = textFont;
            runFont.setUnderline(underline);
            p.setFont(runFont);
            p.drawText(QPointF(x, baseline), text);
            x += metrics.horizontalAdvance(text);
        };
        run(caption.before, false);
        run(caption.accessKey, true);
        run(caption.after, false);
    }

    // 8. Outer bands; their colours swap when down.
    const float BW = m_face.border.width;
    const float W1 = msngWidthHeight1;
    const float W2 = msngWidthHeight2;
    const float W3 = msngWidthHeight3;
    const QColor c1 = resolveOleColor(mlngBackColor1, pal);
    const QColor c2 = resolveOleColor(mlngBackColor2, pal);
    const QColor c3 = resolveOleColor(mlngBackColor3, pal);
    const QColor band1 = down ? c2 : c1;
    const QColor band2 = down ? c1 : c2;
    fillPixels(p, BW, SW - 1 - BW, BW, BW + W1 - 1, band1);                       // top
    fillPixels(p, BW, BW + W1 - 1, BW + W1, SH - 1 - BW, band1);                  // left
    fillPixels(p, BW + W1 - 1, SW - 1 - BW, SH - BW - W2, SH - 1 - BW, band2);    // bottom
    fillPixels(p, SW - BW - W2, SW - 1 - BW, BW + W1 - 1, SH - 1 - BW - W2, band2); // right

    // 9. Mitres at the bottom-left and top-right corners: the seam runs at 45 degrees.
    const int firstPass = wholePixel(BW);
    const int lastPass = wholePixel(BW + W1 - 2);
    for (int i = firstPass; i <= lastPass; ++i) {
        fillPixels(p, float(i), BW + W1 - 2, SH - 1 - float(i), SH - 1 - float(i), band2);
        fillPixels(p, SW - 1 - float(i), SW - 1 - float(i), float(i), BW + W1 - 2, band2);
    }

    // 10. Inner band: inside the lower-right band when up, inside the upper-left one when down.
    if (down) {
        fillPixels(p, BW + W1, SW - BW - W2 - 2, BW + W1, BW + W1 + W3 - 1, c3);
        fillPixels(p, BW + W1, BW + W1 + W3 - 1, BW + W1 + W3, SH - BW - W2 - 2, c3);
    } else {
        fillPixels(p, BW + W1, SW - BW - W2 - 1, SH - BW - W2 - W3, SH - BW - W2 - 1, c3);
        fillPixels(p, SW - BW - W2 - W3, SW - BW - W2 - 1, BW + W1, SH - BW - W2 - W3 - 1, c3);
    }

    // 10a. Focus: while the button has the keyboard focus, a dotted ring in the caption's colour
    // one pixel inside the bands, as a classic push button shows it.
    if (hasFocus() && enabled) {
        const int inset = wholePixel(BW + std::max(W1, W2) + W3) + 1;
        const QRect ring = rect().adjusted(inset, inset, -inset, -inset);
        drawDottedRing(p, ring, resolveOleColor(mlngForeColor, pal));
    }

    // 11. Border.
    const qint32 borderStyle = m_face.border.style;
    if (borderStyle == plcInvisible)
        return;
    const QColor borderColor = resolveOleColor(mlngBorderColor, pal);
    const int w = width();
    const int h = height();
    if (borderStyle == plcInsideSolid) {
        // The whole pen inside the outline: the outer rings, as many as the pen is wide.
        const int n = std::max(1, wholePixel(BW));
        p.fillRect(QRect(0, 0, w, n), borderColor);
        p.fillRect(QRect(0, h - n, w, n), borderColor);
        p.fillRect(QRect(0, 0, n, h), borderColor);
        p.fillRect(QRect(w - n, 0, n, h), borderColor);
        return;
    }
    // A style outside the list has no line to draw with; the reserved ring keeps the face.
    const QList<int> pattern = dashPattern(borderStyle);
    if (!pattern.isEmpty())
        drawDashedRing(p, w, h, pattern, borderColor);
}
