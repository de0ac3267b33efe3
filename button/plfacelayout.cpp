/*
 * Turns the button's settings and surface size into the figures needed to draw its face, in
 * functions that keep no state between calls. The border width in use goes into PLFaceMetrics,
 * from which contentBox derives the area left for the content. The two requested alignments are
 * first resolved into two positions and a picture side, and placeItems then sets caption and
 * picture into the box by them. The caller carries the results from one step to the next, so the
 * border must be settled before the box, and the box before the placement.
 */
#include "plfacelayout.h"

#include "plcmdbtnconstants.h"

PLBorderInUse borderInUse(qint32 borderStyle, float borderWidth)
{
    PLBorderInUse border;
    // A width of zero or less makes the border invisible whatever style was asked for. With
    // plcSolid and 2.5 the result is plcInsideSolid and 2.5; a dashed style with 2.5 keeps its
    // style and gets width 1.
    if (borderWidth > 0)
        border.style = borderStyle == plcSolid ? qint32(plcInsideSolid) : borderStyle;
    else
        border.style = plcInvisible;

    // Tests the style chosen above, not the argument, so an invisible style with a positive width
    // also reserves nothing.
    if (border.style == plcInvisible)
        border.width = 0;
    else if (border.style == plcInsideSolid)
        border.width = borderWidth;
    else
        border.width = 1; // dashes and dots are drawn one pixel wide whatever the width
    return border;
}

PLContentBox contentBox(const PLFaceMetrics& m, float surfaceWidth, float surfaceHeight)
{
    // Each sum in single precision and in this order, so that fractional settings give the
    // same box every time.
    PLContentBox box;
    // With border 1, widthHeight1 2, widthHeight3 1 and faceLeft 3, xUp is 6 and xDown is 7: the
    // pressed content shifts by widthHeight3.
    box.xUp = m.borderWidth + m.widthHeight1 + m.faceLeft;
    box.yUp = m.borderWidth + m.widthHeight1 + m.faceTop;
    box.xDown = m.borderWidth + m.widthHeight1 + m.widthHeight3 + m.faceLeft;
    box.yDown = m.borderWidth + m.widthHeight1 + m.widthHeight3 + m.faceTop;
    // One size serves both states, so widthHeight3 is taken off even when the button is up. The
    // pressed box then ends exactly at the right inset: surface 100, faceRight 3 and widthHeight2
    // 2 with the figures above give 87, and 7 + 87 = 100 - 1 - 3 - 2.
    box.width = surfaceWidth - 2 * m.borderWidth - m.faceLeft - m.faceRight - m.widthHeight1
                - m.widthHeight2 - m.widthHeight3;
    box.height = surfaceHeight - 2 * m.borderWidth - m.faceTop - m.faceBottom - m.widthHeight1
                 - m.widthHeight2 - m.widthHeight3;
    return box;
}

// Scans once from left to right. "Save && E&xit" gives before "Save & E", key "x" and after "it".
PLCaptionParts splitCaption(const QString& caption)
{
    const QChar marker = u'&';
    PLCaptionParts parts;
    qsizetype i = 0;
    while (i < caption.size()) {
        const QChar c = caption.at(i);
        const bool hasNext = i + 1 < caption.size();
        const QChar n = hasNext ? caption.at(i + 1) : QChar();
        // The key's being empty also tells which side of it the scan is on.
        QString& target = parts.accessKey.isEmpty() ? parts.before : parts.after;
        if (c == marker && parts.accessKey.isEmpty() && hasNext && n != marker) {
            parts.accessKey = n;
            i += 2;
        } else if (c == marker && hasNext && n == marker) {
            // A doubled marker yields one visible marker, before or after the key, and both are
            // skipped so that the second cannot start a key.
            target += marker;
            i += 2;
        } else {
            // A marker at the end, or one after the key was taken, stays visible text.
            target += c;
            i += 1;
        }
    }
    parts.plain = parts.before + parts.accessKey + parts.after;
    return parts;
}

namespace {

bool isSide(qint32 align)
{
    // Relies on the four side constants being consecutive, with plcAlignTop lowest and
    // plcAlignRight highest.
    return align >= plcAlignTop && align <= plcAlignRight;
}

qint32 oppositeSide(qint32 side)
{
    switch (side) {
    case plcAlignTop:
        return plcAlignBottom;
    case plcAlignBottom:
        return plcAlignTop;
    case plcAlignLeft:
        return plcAlignRight;
    default:
        return plcAlignLeft;
    }
}

// Where an item lies along one axis; None stands for an alignment that names no row or column.
enum class Band { Start, Middle, End, None };

Band columnOf(qint32 align)
{
    switch (align) {
    case plcAlignTopLeft:
    case plcAlignMiddleLeft:
    case plcAlignBottomLeft:
        return Band::Start;
    case plcAlignTopMiddle:
    case plcAlignMiddle:
    case plcAlignBottomMiddle:
        return Band::Middle;
    case plcAlignTopRight:
    case plcAlignMiddleRight:
    case plcAlignBottomRight:
        return Band::End;
    default:
        return Band::None;
    }
}

Band rowOf(qint32 align)
{
    switch (align) {
    case plcAlignTopLeft:
    case plcAlignTopMiddle:
    case plcAlignTopRight:
        return Band::Start;
    case plcAlignMiddleLeft:
    case plcAlignMiddle:
    case plcAlignMiddleRight:
        return Band::Middle;
    case plcAlignBottomLeft:
    case plcAlignBottomMiddle:
    case plcAlignBottomRight:
        return Band::End;
    default:
        return Band::None;
    }
}

// With origin 6, extent 87 and size 27 the results are 6, 36 and 66. An item larger than the
// extent is not clamped: centred, it sticks out equally at both ends.
float basePosition(Band band, float origin, float extent, float size)
{
    switch (band) {
    case Band::Start:
        return origin;
    case Band::Middle:
        return origin + (extent - size) / 2;
    case Band::End:
        return origin + extent - size;
    case Band::None:
        break;
    }
    return origin;
}

// Moves the first and second item of a group apart along one axis (y for a stack, x for a
// row), by the band in which the group lies.
void spreadPair(Band band, float& first, float firstSize, float& second, float secondSize,
                float distance)
{
    // Both items come in placed as if alone; afterwards the pair fills the band like one item of
    // their joint length. In a middle band of 100 with sizes 20 and 30 and distance 4, the starts
    // 40 and 35 become 23 and 47, so the pair spans 23 to 77.
    switch (band) {
    case Band::Start:
        second += firstSize + distance;
        break;
    case Band::Middle:
        first -= (secondSize + distance) / 2;
        second += (firstSize + distance) / 2;
        break;
    case Band::End:
        first -= secondSize + distance;
        break;
    case Band::None:
        break;
    }
}

} // namespace

PLAlignmentInUse alignmentInUse(qint32 captionAlign, qint32 pictureAlign)
{
    // Replaced before the tests below, so two absent alignments count as equal positions and end
    // as a centred stack with the picture on top.
    const qint32 c = captionAlign == plcAlignNone ? qint32(plcAlignMiddle) : captionAlign;
    const qint32 p = pictureAlign == plcAlignNone ? qint32(plcAlignMiddle) : pictureAlign;
    PLAlignmentInUse result;
    // When both name a side the picture's wins. When one does, the group takes the position of the
    // other item; a caption side is turned round, because the result states where the picture
    // lies.
    if (isSide(c) && isSide(p)) {
        result = {plcAlignMiddle, plcAlignMiddle, p};
    } else if (isSide(c)) {
        result = {p, p, oppositeSide(c)};
    } else if (isSide(p)) {
        result = {c, c, p};
    } else {
        // Equal positions would draw the items over each other, so the picture goes above the
        // caption; different positions stay independent.
        result = {c, p, c == p ? qint32(plcAlignTop) : 0};
    }
    return result;
}

PLItemPlacement placeItems(PLPointF origin, PLSizeF box, PLSizeF captionSize, PLSizeF pictureSize,
                           qint32 captionAlign, qint32 pictureAlign, qint32 side, float distance)
{
    PLItemPlacement placed;
    // Each item is first placed by its own size, which also centres the narrower one of a stack
    // over the wider.
    placed.picture.x = basePosition(columnOf(pictureAlign), origin.x, box.width, pictureSize.width);
    placed.picture.y = basePosition(rowOf(pictureAlign), origin.y, box.height, pictureSize.height);
    placed.caption.x = basePosition(columnOf(captionAlign), origin.x, box.width, captionSize.width);
    placed.caption.y = basePosition(rowOf(captionAlign), origin.y, box.height, captionSize.height);

    // With a side in use both items share one position, so the group moves as a whole.
    switch (side) {
    case plcAlignTop:
        spreadPair(rowOf(pictureAlign), placed.picture.y, pictureSize.height, placed.caption.y,
                   captionSize.height, distance);
        break;
    // The first argument pair is the item nearer the top or left, so the caption leads here and
    // for plcAlignRight.
    case plcAlignBottom:
        spreadPair(rowOf(pictureAlign), placed.caption.y, captionSize.height, placed.picture.y,
                   pictureSize.height, distance);
        break;
    case plcAlignLeft:
        spreadPair(columnOf(pictureAlign), placed.picture.x, pictureSize.width, placed.caption.x,
                   captionSize.width, distance);
        break;
    case plcAlignRight:
        spreadPair(columnOf(pictureAlign), placed.caption.x, captionSize.width, placed.picture.x,
                   pictureSize.width, distance);
        break;
    default:
        break;
    }
    return placed;
}
