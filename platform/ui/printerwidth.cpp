/*
 * Finds a printer's paper width in twips, asking the installed handler first and otherwise the
 * default printer; a null printer gives nullopt, not a width of 0.
 */
#include "printerwidth.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <utility>

namespace {

PrinterWidth::Handler &installedHandler()
{
    static PrinterWidth::Handler handler;
    return handler;
}

}  // namespace

std::optional<double> PrinterWidth::twips()
{
    if (const Handler &handler = installedHandler())
        return handler();
    return twipsOf(QPrinterInfo::defaultPrinter());
}

std::optional<double> PrinterWidth::twipsOf(const QPrinterInfo &printer)
{
    if (printer.isNull())
        return std::nullopt;
    const QPrinter device(printer, QPrinter::HighResolution);
    return twipsOf(device.pageLayout());
}

// Measures the whole sheet, margins included, not the printable area: a page 595 points wide gives
// 11900.
double PrinterWidth::twipsOf(const QPageLayout &layout)
{
    // Twenty twips to the point.
    return std::nearbyint(layout.fullRectPoints().width() * 20.0);
}

PrinterWidth::Handler PrinterWidth::setHandler(Handler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}
