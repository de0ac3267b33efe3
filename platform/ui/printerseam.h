// PrinterSeam: the printer dialogs of the program (Print and Print Setup) over the program's one
// printer, as a seam that tests answer instead of a person.
//
// The printer object lives for the whole run, so that what the user set up in Print Setup (paper,
// orientation, the printer itself) is what Print starts with. A test's handler sets the printer
// up as a person would (typically to print into a PDF file) and answers whether it was accepted.
#pragma once

#include "variant/platform_export.h"

#include <functional>

class QPrinter;
class QWidget;

struct CWLPLATFORM_EXPORT PrintRequest {
    enum class Kind { Print, PageSetup };

    Kind kind = Kind::Print;
    bool selectionChosen = false;    // Print: the dialog opens with its selection choice set
    bool pageNumbersOffered = true;  // Print: whether the user may pick a page range
};

class CWLPLATFORM_EXPORT PrinterSeam {
public:
    using Handler = std::function<bool(const PrintRequest &request, QPrinter &printer)>;

    // Shows the dialog of the request for printer(); true when the user accepted it.
    static bool choose(const PrintRequest &request, QWidget *owner = nullptr);

    // The program's printer, created at its first use.
    static QPrinter &printer();

    static Handler setHandler(Handler handler);

    PrinterSeam() = delete;
};
