// The cases of the attributes: what each built-in definition draws into its chart or writes into
// its page. The dispatcher runs the case of the definition's attribute between the set-up and the
// tail of its control; an attribute without a case of that form leaves the control empty.
#pragma once

#include "cwlcr_export.h"
#include "qdcrdisplay.h"

#include <functional>

class clsQdcr;

// Each returns false when the attribute has no case of its kind in the family.
bool qdcrListChart(clsQdcr &cr, const QdcrDisplay &display, ChartControl &chart);
bool qdcrListReport(clsQdcr &cr, const QdcrDisplay &display, ReportTextBox &page);
bool qdcrTableReport(clsQdcr &cr, const QdcrDisplay &display, ReportTextBox &page);
bool qdcrHistoryChart(clsQdcr &cr, const QdcrDisplay &display, ChartControl &chart);
bool qdcrHistoryReport(clsQdcr &cr, const QdcrDisplay &display, ReportTextBox &page);
bool qdcrWriterChart(clsQdcr &cr, const QdcrDisplay &display, ChartControl &chart);
bool qdcrWriterReport(clsQdcr &cr, const QdcrDisplay &display, ReportTextBox &page);

// For tests: the case of a kind that no family knows, as a new kind's case would be. Its handler
// draws the chart (chart given) or writes the page (page given) of the definition and returns
// false for an attribute not its own. The dispatcher tries it after the families.
class CWLCR_EXPORT QdcrAddedCase {
public:
    using Handler = std::function<bool(clsQdcr &, const QdcrDisplay &, ChartControl *, ReportTextBox *)>;
    // Returns the handler it replaces.
    static Handler setHandler(Handler handler);
    static bool run(clsQdcr &cr, const QdcrDisplay &display, ChartControl *chart, ReportTextBox *page);
};
