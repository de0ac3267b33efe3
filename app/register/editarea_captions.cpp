// TransactionEditArea: room for the captions. The designed caption widths assume a smaller font
// than the screen's; each caption column takes the width of the widest text it can show for the
// account (every activity's captions, the data file's classification names), so that no caption
// is cut while the account stays open, whichever transaction or activity is shown.
#include "register/editarea.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "views/registerpane.h"

#include "clsqdf.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

namespace {

// The designed widths of the form's caption columns and flag label, in twips.
constexpr double kCaptionWidth = 1140;
constexpr double kFlagWidth = 900;

// The width in twips at which the label shows each text whole, in whole pixels, with a pixel
// each side for the rounding of the label's edges.
double widthForTexts(const QLabel *label, const QStringList &texts, const QString &suffix)
{
    double widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, TextMeasurer::widthTwips(text + suffix, label->font()));
    if (widest <= 0)
        return 0;
    const double pixel = Twips::perPixelX();
    return (std::ceil(widest / pixel) + 2) * pixel;
}

}  // namespace

void TransactionEditArea::FitCaptionColumns(bool blnShowEditArea)
{
    if (!isFund() && !isInvestment())
        return;
    RegisterPane &p = m_pane;
    const auto texts = possibleCaptions();
    const QString colon = QStringLiteral(":");
    auto widest = [&](int from, int to) {
        double width = kCaptionWidth;
        for (int i = from; i <= to; ++i)
            width = std::max(width, widthForTexts(p.lblARTE(i), texts[static_cast<size_t>(i)], colon));
        return width;
    };
    // The memo's caption stands in either column.
    const double left = std::max(widest(2, 9), widest(10, 10));
    const double right = std::max(widest(11, 16), widest(10, 10));
    TwipsGeometry::of(p.lblARTE(2))->setWidth(left);
    TwipsGeometry::of(p.lblARTE(11))->setWidth(right);
    if (!blnShowEditArea)
        return;
    for (int i = 3; i <= 9; ++i)
        TwipsGeometry::of(p.lblARTE(i))->setWidth(left);
    for (int i = 12; i <= 16; ++i)
        TwipsGeometry::of(p.lblARTE(i))->setWidth(right);
    TwipsGeometry::of(p.lblARTE(10))->setWidth(p.lblARTE(10)->alignment().testFlag(Qt::AlignRight) ? right : left);

    // The flag label beside the buttons shows any flag's name or the void mark; an in-grid edit
    // gives it the width of its grid cell, which the form does not keep.
    const clsQdf &qdf = Qdf();
    QStringList flags{QStringLiteral("*Void*")};
    const CollectionPtr flagTypes = qdf.GetTransactionFlagTypeInfo(qdfTransactionFlagTypeCollection, 0).toCollection();
    for (const Variant &flag : flagTypes->items()) {
        if (flag.toLong() != qdfTFTUnreconciled)
            flags << qdf.GetTransactionFlagTypeInfo(qdfTransactionFlagTypeName, flag.toLong()).toString();
    }
    QLabel *flag = p.lblARTE(0);
    TwipsGeometry::of(flag)->setWidth(std::max(kFlagWidth, widthForTexts(flag, flags, QString())));
    FitLabelCaption(flag, 2, false, true);
}

double TransactionEditArea::LeastCaptionColumnWidth(int lngCol) const
{
    if (ShowTransactionEditArea || AppearanceType != 1)
        return 0;
    // The lower lines' captions: a fund row's in its date column, an investment row's in its date
    // column and, for the commission, in its quantity column.
    std::vector<int> labels;
    if (isFund() && lngCol == 1)
        labels = {6, 7, 8, 10};
    else if (!isFund() && isInvestment() && lngCol == 0)
        labels = {3, 4, 10};
    else if (!isFund() && isInvestment() && lngCol == 4)
        labels = {9};
    if (labels.empty())
        return 0;
    const auto texts = possibleCaptions();
    double width = 0;
    for (int i : labels)
        width = std::max(width, widthForTexts(m_pane.lblARTE(i), texts[static_cast<size_t>(i)], QStringLiteral(":")));
    return width;
}
