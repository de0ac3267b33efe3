/*
 * Takes every width from the installed measure when there is one, and otherwise from Qt's font
 * metrics, turning pixels into twips by the primary screen's horizontal dpi. Both measuring
 * functions look the measure up on each call, so a swap takes effect at once. Each swap also steps
 * the generation counter, by which a caller learns that widths it kept are stale.
 */
#include "textmeasurer.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

#include <atomic>
#include <utility>

namespace {

TextMeasurer::Measure &installedMeasure()
{
    static TextMeasurer::Measure measure;
    return measure;
}

double screenLogicalDpiX()
{
    // Without a GUI application there is no screen to ask; the usual 96 dpi keeps 15 twips a pixel.
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *screen = gui->primaryScreen()) {
            const double dpi = screen->logicalDotsPerInchX();
            if (dpi > 0)
                return dpi;
        }
    }
    return 96.0;
}

}  // namespace

double TextMeasurer::widthTwips(const QString &text, const QFont &font)
{
    if (const Measure &measure = installedMeasure())
        return measure(text, font);
    const double pixels = QFontMetricsF(font).horizontalAdvance(text);
    // Twips to the inch over dots to the inch: 10 pixels are 150 twips at 96 dpi and 120 at 120
    // dpi.
    return pixels * 1440.0 / screenLogicalDpiX();
}

double TextMeasurer::charWidthTwips(QChar c, const QFont &font)
{
    if (const Measure &measure = installedMeasure())
        return measure(QString(c), font);
    const double pixels = QFontMetricsF(font).horizontalAdvance(c);
    return pixels * 1440.0 / screenLogicalDpiX();
}

namespace {

std::atomic<quint64> measureGeneration{0};

}  // namespace

void TextMeasurer::setForTests(Measure measure)
{
    installedMeasure() = std::move(measure);
    ++measureGeneration;
}

void TextMeasurer::reset()
{
    // An empty function tests false, which sends both measuring functions back to the font
    // metrics.
    installedMeasure() = nullptr;
    ++measureGeneration;
}

quint64 TextMeasurer::generation()
{
    return measureGeneration.load();
}
