// PrinterWidth: the width of the default printer's page in twips, which sets the narrowest page
// of every report. A seam, since a machine without a print service (no CUPS) has no default
// printer, and tests must fix both answers.
#pragma once

#include "variant/platform_export.h"

#include <functional>
#include <optional>

class QPageLayout;
class QPrinterInfo;

class CWLPLATFORM_EXPORT PrinterWidth {
public:
    // No value when there is no printer to ask.
    using Handler = std::function<std::optional<double>()>;

    // The default printer's full page width in whole twips, or no value without a printer.
    static std::optional<double> twips();

    // The two steps of the real answer, apart so that each can be tested: a null printer gives
    // no value; a page layout gives its full width, points to twips, rounded.
    static std::optional<double> twipsOf(const QPrinterInfo &printer);
    static double twipsOf(const QPageLayout &layout);

    static Handler setHandler(Handler handler);

    PrinterWidth() = delete;
};
