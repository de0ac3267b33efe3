// Checks of what a person sees of a dialog's captions in the screen's font: a caption its
// control cuts, a caption that runs under the control beside it, a control lying on its frame's
// caption, a title that the title bar cuts; and of a grid's texts: neighbours that run into each
// other. Each returns what it found as "name: text", empty when all is whole.
#pragma once

#include "plcmdbtnconstants.h"
#include "plcommandbutton.h"
#include "plfacelayout.h"
#include "testpictures.h"
#include "ui/grid.h"
#include "ui/titlefit.h"
#include "ui/twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <climits>

namespace CaptionChecks {

inline QString nameOf(const QWidget *w, const QString &text)
{
    return (w->objectName().isEmpty() ? QStringLiteral("(no name)") : w->objectName()) + QStringLiteral(": ") + text;
}

// The room a button's style leaves for its caption. A push button's caption keeps the style's
// own margin inside its frame, half on either side, as the button's natural size gives it: a
// caption that reaches into that margin touches the frame.
inline QRect captionRoom(QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<QRadioButton *>(button))
        element = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<QCheckBox *>(button))
        element = QStyle::SE_CheckBoxContents;
    const QRect room = button->style()->subElementRect(element, &option, button);
    if (element != QStyle::SE_PushButtonContents)
        return room;
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    return room.adjusted(margin / 2, 0, -(margin - margin / 2), 0);
}

// Each caption shown in the dialog that its control cuts. Labels that show the data file's
// values (plain text) are not captions.
inline QStringList cutCaptions(QWidget *dialog)
{
    QStringList cut;
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(dialog))
            continue;
        const QFontMetrics fm = w->fontMetrics();
        QString text;
        bool fits = true;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            text = label->text();
            if (text.isEmpty() || label->textFormat() == Qt::PlainText)
                continue;
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                const QRect need = fm.boundingRect(QRect(0, 0, room.width(), INT_MAX),
                                                   Qt::TextWordWrap | Qt::TextShowMnemonic, text);
                // A last line may lose no more than its descent.
                fits = need.width() <= room.width() &&
                       (need.height() <= fm.height() || need.height() - fm.descent() <= room.height());
            } else {
                fits = fm.size(Qt::TextShowMnemonic, text).width() <= room.width();
            }
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            text = button->text();
            if (text.isEmpty())
                continue;
            const QRect room = captionRoom(button);
            if (button->property("wordWrap").toBool()) {
                // A button that wraps its caption, measured as a wrapped label.
                const QRect need = fm.boundingRect(QRect(0, 0, room.width(), INT_MAX),
                                                   Qt::TextWordWrap | Qt::TextShowMnemonic, text);
                fits = need.width() <= room.width() && need.height() - fm.descent() <= room.height();
            } else {
                fits = fm.size(Qt::TextShowMnemonic, text).width() <= room.width();
            }
        }
        if (!fits)
            cut << nameOf(w, text);
    }
    return cut;
}

// Each shown one-line caption whose text runs up against the field it names (its buddy, beside
// it on the right): a person reads the caption's last letter as part of the field's frame.
inline QStringList captionsAgainstFields(QWidget *dialog)
{
    constexpr int kClearOfField = 2;
    QStringList found;
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        QWidget *field = label->buddy();
        if (!field || !label->isVisibleTo(dialog) || label->wordWrap() || label->text().isEmpty() ||
            field->parentWidget() != label->parentWidget() || !field->isVisibleTo(dialog) ||
            (label->alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignLeft & ~Qt::AlignLeading))
            continue;
        const QRect at = label->geometry();
        const QRect fieldAt = field->geometry();
        if (fieldAt.left() < at.left() || fieldAt.bottom() < at.top() || fieldAt.top() > at.bottom())
            continue;
        const int textRight =
            at.left() + label->contentsRect().left() + label->fontMetrics().size(Qt::TextShowMnemonic, label->text()).width();
        if (textRight + kClearOfField > fieldAt.left())
            found << nameOf(label, label->text()) + QStringLiteral(" against ") + field->objectName();
    }
    return found;
}

// Whether w is the backdrop of caption: an empty label (neither text nor picture) behind the
// caption that holds it whole, so the caption hides nothing and is hidden by nothing.
inline bool isBackdropOf(const QWidget *w, const QWidget *caption)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    if (!label || !label->text().isEmpty() || !label->pixmap().isNull() ||
        !label->geometry().contains(caption->geometry()))
        return false;
    const QObjectList &stack = caption->parentWidget()->children();
    return stack.indexOf(const_cast<QWidget *>(w)) < stack.indexOf(const_cast<QWidget *>(caption));
}

// Each shown command button (our own control) whose caption does not fit the face inside its
// border, placed as the button places it beside its picture, with kClearOfEdge pixels to spare
// on either side: nearer, it touches the border.
inline QStringList cutCommandButtonCaptions(QWidget *dialog)
{
    QStringList cut;
    for (PLCommandButton *button : dialog->findChildren<PLCommandButton *>()) {
        const PLFaceLayout &face = button->FaceLayout();
        if (!button->isVisibleTo(dialog) || face.caption.plain.isEmpty())
            continue;
        QFont font = button->font();
        font.setUnderline(false);
        const QFontMetricsF metrics(font, button);
        const PLSizeF caption{float(metrics.horizontalAdvance(face.caption.plain)), float(metrics.height())};
        PLSizeF picture;
        if (!face.picture.isNull())
            picture = {float(face.picture.deviceIndependentSize().width()),
                       float(face.picture.deviceIndependentSize().height())};
        const qint32 side = face.picture.isNull() ? 0 : face.alignment.pictureSide;
        const PLContentBox &box = face.content;
        const PLItemPlacement placed =
            placeItems({box.xUp, box.yUp}, {box.width, box.height}, caption, picture, face.alignment.captionAlign,
                       face.alignment.pictureAlign, side, button->CaptionPictureDistance());
        // Half a pixel either way is rounding; the last line may lose its descent.
        constexpr float kClearOfEdge = 3;
        bool fits = placed.caption.x >= box.xUp + kClearOfEdge - 0.5f &&
                    placed.caption.x + caption.width <= box.xUp + box.width - kClearOfEdge + 0.5f &&
                    placed.caption.y >= box.yUp - 0.5f &&
                    placed.caption.y + caption.height - float(metrics.descent()) <= box.yUp + box.height + 0.5f;
        // A picture beside the caption must not lie under it.
        if (fits && (side == plcAlignLeft || side == plcAlignRight)) {
            const float captionLeft = placed.caption.x;
            const float pictureLeft = placed.picture.x;
            fits = side == plcAlignLeft ? pictureLeft + picture.width <= captionLeft + 0.5f
                                        : captionLeft + caption.width <= pictureLeft + 0.5f;
        }
        if (!fits)
            cut << nameOf(button, button->Caption());
    }
    return cut;
}

// Each shown caption that lies over another shown control of its parent.
inline QStringList overlappedCaptions(QWidget *dialog)
{
    QStringList found;
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(dialog) || label->text().isEmpty())
            continue;
        for (QWidget *other : label->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (other != label && other->isVisibleTo(dialog) && !isBackdropOf(other, label) &&
                other->geometry().intersects(label->geometry()))
                found << nameOf(label, label->text()) + QStringLiteral(" under ") + other->objectName();
        }
    }
    return found;
}

// Each control of a group frame that lies on the frame's caption or top line, as the style
// draws them. The style's inside top is the first row under the line: a radio button's circle
// there touches the line, so a control keeps a little room below it.
inline QStringList controlsOnFrameCaptions(QWidget *dialog)
{
    constexpr int kClearOfFrameLine = 2;
    QStringList found;
    for (QGroupBox *frame : dialog->findChildren<QGroupBox *>()) {
        for (QWidget *w : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisibleTo(dialog) && w->y() < frame->contentsRect().top() + kClearOfFrameLine)
                found << nameOf(w, frame->title());
        }
    }
    return found;
}

// All of the checks above over one dialog or pane, each finding as "check: name: text".
inline QStringList captionFaults(QWidget *root)
{
    QStringList faults;
    for (const QString &f : cutCaptions(root))
        faults << QStringLiteral("cut: ") + f;
    for (const QString &f : cutCommandButtonCaptions(root))
        faults << QStringLiteral("cut: ") + f;
    for (const QString &f : overlappedCaptions(root))
        faults << QStringLiteral("under: ") + f;
    for (const QString &f : controlsOnFrameCaptions(root))
        faults << QStringLiteral("on frame caption: ") + f;
    for (const QString &f : captionsAgainstFields(root))
        faults << QStringLiteral("against its field: ") + f;
    return faults;
}

// A window with a title bar that is narrower than the bar needs for its whole title: the title in
// the title font and the frame's icon, buttons and margins beside it.
inline QStringList cutTitle(QWidget *window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    const double title = QFontMetricsF(WindowTitleFont()).horizontalAdvance(window->windowTitle());
    const double need = title + TitleBarFrameTwips() / Twips::perPixelX();
    if (window->width() + 0.5 >= need)
        return {};
    return {QStringLiteral("title cut: %1 (%2 pixels wide, needs %3)")
                .arg(window->windowTitle())
                .arg(window->width())
                .arg(need)};
}

// Where the grid draws a cell's text across, in its own pixels: from the edge the cell's
// alignment takes (past the column's indent on the left), as wide as the text it shows.
inline std::pair<int, int> gridTextSpan(const Grid *grid, int row, int col)
{
    const QString text = grid->shownText(row, col);
    const int width = grid->fontMetrics().horizontalAdvance(text);
    int code = grid->CellAlignment(row, col);
    if (code < 0)
        code = row < grid->FixedRows() && grid->FixedAlignment(col) >= 0 ? grid->FixedAlignment(col)
                                                                          : grid->ColAlignment(col);
    int side = code / 3;   // 0 left, 1 centre, 2 right
    if (code == FlexAlign::General)
        side = text.contains(QRegularExpression(QStringLiteral("\\d"))) &&
                       !text.contains(QRegularExpression(QStringLiteral("\\p{L}")))
                   ? 2
                   : 0;
    const QRect cell = grid->cellRect(row, col);
    const int left = side == 0   ? cell.left() + grid->ColIndent(col)
                     : side == 2 ? cell.right() + 1 - width
                                 : cell.center().x() - width / 2;
    return {left, left + width};
}

// Each two texts side by side in a row of the grid, its heading rows included, that come closer
// than a blank: a person reads them as one.
inline QStringList touchingGridTexts(const Grid *grid)
{
    const int blank = grid->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    QStringList found;
    for (int row = 0; row < grid->Rows(); ++row) {
        int before = -1;
        for (int col = 0; col < grid->Cols(); ++col) {
            if (grid->ColWidth(col) <= 0 || grid->shownText(row, col).isEmpty())
                continue;
            if (before >= 0 &&
                gridTextSpan(grid, row, col).first - gridTextSpan(grid, row, before).second < blank)
                found << nameOf(grid, grid->shownText(row, before) + QStringLiteral(" against ") +
                                          grid->shownText(row, col));
            before = col;
        }
    }
    return found;
}

// Each text of the grid wider than its cell: the grid cuts it off at the cell's edge, without the
// "..." that would say so.
inline QStringList clippedGridTexts(const Grid *grid)
{
    QStringList found;
    for (int row = 0; row < grid->Rows(); ++row) {
        for (int col = 0; col < grid->Cols(); ++col) {
            if (grid->ColWidth(col) <= 0 || grid->shownText(row, col).isEmpty())
                continue;
            const auto [left, right] = gridTextSpan(grid, row, col);
            const QRect cell = grid->cellRect(row, col);
            if (left < cell.left() || right > cell.right() + 1)
                found << nameOf(grid, grid->shownText(row, col));
        }
    }
    return found;
}

// Keeps a picture of the dialog, after the checks, for a person to look at, named after the
// test row.
inline void savePicture(QWidget *dialog)
{
    const QString row = QString::fromLatin1(QTest::currentDataTag())
                            .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-"));
    ::savePicture(dialog, QStringLiteral("captions-%1").arg(row));
}

}  // namespace CaptionChecks
