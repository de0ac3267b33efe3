// The engine's lookup texts as the screen shows them. The lookup tables (activity names, field
// titles, account type descriptions) answer with texts that saved files and other programs compare
// as they stand, so their answers never change, misspellings included ("Divident", "Commision").
// Every window, register and report that shows such an answer passes it through shownLookupText,
// the one place that knows the corrections: misspelt words, and a few titles ("Cash acct", a credit
// card's "Overdraft") and the account types' descriptions reworded whole. The built-in reports'
// descriptions, which files store as a new file received them, show in the wording of the
// built-ins table (shownChartReportComment). Names a user owns
// (payees, categories, investments, the default sub-categories) never pass through either: they
// show as stored.
#pragma once

#include "cwlf_export.h"

#include <QString>

// The lookup text as shown: a title or an account type's description in its plain wording, any
// other text with each misspelt word of the lookup tables corrected; whole words only, so that a
// longer word that merely contains one is left alone.
CWLF_EXPORT QString shownLookupText(const QString &strLookupText);

// A chart or report's stored description as the reports list shows it: a built-in's in the
// wording of the built-ins table, any other (a user's) as stored.
CWLF_EXPORT QString shownChartReportComment(const QString &strComment);
