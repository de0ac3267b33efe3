// The engine object and its font holders.
#include "clsqdcr.h"

#include "ui/textmeasurer.h"

#include <QApplication>

clsQdcr::clsQdcr() = default;
clsQdcr::~clsQdcr() = default;

clsQdf &clsQdcr::objQdf()
{
    if (!m_objQdf)
        m_objQdf = std::make_unique<clsQdf>();
    return *m_objQdf;
}

namespace frmQdcr {

namespace {

// The application's font as a plain font of its family and size: a page is written in a family
// and a size only, and what is measured must be exactly what is written.
QFont plainApplicationFont()
{
    const QFont app = QApplication::font();
    QFont font(app.family());
    font.setPointSizeF(app.pointSizeF() > 0 ? app.pointSizeF() : 9.0);
    return font;
}

}  // namespace

QFont picReportTextFont()
{
    return plainApplicationFont();
}

// Titles take the name and size of a 12-point sans serif; the bold weight is not carried over.
QFont picReportTitleFont()
{
    QFont font(QStringLiteral("Sans Serif"), 12);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont picLegendFont()
{
    return plainApplicationFont();
}

double TextWidth(const QFont &font, const QString &text)
{
    return TextMeasurer::widthTwips(text, font);
}

}
