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

QFont picReportTextFont()
{
    return QApplication::font();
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
    return QApplication::font();
}

double TextWidth(const QFont &font, const QString &text)
{
    return TextMeasurer::widthTwips(text, font);
}

}
