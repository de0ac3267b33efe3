// Face layout of the command button: the border actually drawn, the content box up and down,
// the caption split at its access key, the alignments in use and the placement of caption and
// picture. Pure functions of the properties and the surface size, so that the control only
// reruns the piece that a changed property touches and painting merely places what it measured.
// All lengths are single-precision surface pixels; fractions are kept.
#pragma once

#include "tvnplcmdbtn_export.h"

#include <QString>

struct PLBorderInUse {
    qint32 style = 0; // never plcSolid: a solid border is drawn inside the outline
    float width = 0;  // 0, 1 or the border width: exactly what is drawn and reserved
};

struct PLFaceMetrics {
    float borderWidth = 0; // the border width in use, not the property
    float widthHeight1 = 0;
    float widthHeight2 = 0;
    float widthHeight3 = 0;
    float faceTop = 0;
    float faceBottom = 0;
    float faceLeft = 0;
    float faceRight = 0;
};

struct PLContentBox {
    float xUp = 0;
    float yUp = 0;
    float xDown = 0;
    float yDown = 0;
    float width = 0; // not clamped: a small control gives zero or less
    float height = 0;
};

struct PLCaptionParts {
    QString before;    // plain text before the access key (all of it when there is no key)
    QString accessKey; // one character, or empty
    QString after;
    QString plain;     // before + accessKey + after: the caption as drawn
};

struct PLAlignmentInUse {
    qint32 captionAlign = 0; // a position 5 to 13 for every listed input
    qint32 pictureAlign = 0;
    qint32 pictureSide = 0; // 0 independent; 1 to 4: the picture on that side of the caption
};

struct PLPointF {
    float x = 0;
    float y = 0;
    friend bool operator==(const PLPointF&, const PLPointF&) = default;
};

struct PLSizeF {
    float width = 0;
    float height = 0;
};

struct PLItemPlacement {
    PLPointF caption; // top-left corners
    PLPointF picture;
};

TVNPLCMDBTN_EXPORT PLBorderInUse borderInUse(qint32 borderStyle, float borderWidth);

TVNPLCMDBTN_EXPORT PLContentBox contentBox(const PLFaceMetrics& metrics, float surfaceWidth,
                                           float surfaceHeight);

TVNPLCMDBTN_EXPORT PLCaptionParts splitCaption(const QString& caption);

TVNPLCMDBTN_EXPORT PLAlignmentInUse alignmentInUse(qint32 captionAlign, qint32 pictureAlign);

// Places caption and picture in the box whose top-left is origin. side is the picture side in
// use for this paint (0 when the caption is empty or there is no picture). An item whose
// alignment names no row or column stays at the origin on that axis.
TVNPLCMDBTN_EXPORT PLItemPlacement placeItems(PLPointF origin, PLSizeF box, PLSizeF captionSize,
                                              PLSizeF pictureSize, qint32 captionAlign,
                                              qint32 pictureAlign, qint32 side, float distance);
