// HelpTopics: the pages of the help, by the topic names the windows ask for ("Budget.htm"; a
// blank is written %20). They are named here once: the program's windows take their topics from
// here, and a test holds the help folder to this list, so no window can ask for a page that the
// help lacks.
#pragma once

#include "variant/platform_export.h"

#include <QStringList>

namespace HelpTopics {

// The contents page, where the help starts when no topic is asked for.
inline constexpr char Contents[] = "index.htm";
// The quick tour that opens after a new data file is made.
inline constexpr char QuickTour[] = "Vevivivu.htm";
inline constexpr char Faq[] = "faq.htm";
// The new-account wizard's page on the kinds of accounts.
inline constexpr char AccountKinds[] = "Deep%20understanding%20accounts.htm";

// The pages of the main window's panes.
inline constexpr char Home[] = "Coinwell%20Home.htm";
inline constexpr char AccountRegister[] = "Account%20Register.htm";
inline constexpr char PaymentCalendar[] = "Payment%20Calendar.htm";
inline constexpr char AccountManager[] = "Account%20Manager.htm";
inline constexpr char InvestmentManager[] = "Investment%20Manager.htm";
inline constexpr char ReportsAndCharts[] = "Reports%20&%20Charts.htm";
inline constexpr char PayeesAndCategories[] = "Payees%20&%20Categories.htm";
inline constexpr char AccountDetails[] = "Account%20Details.htm";
inline constexpr char InvestmentDetails[] = "Investment%20Details.htm";
inline constexpr char PayeeDetails[] = "Payee%20Details.htm";
inline constexpr char CategoryDetails[] = "Category%20Details.htm";
inline constexpr char ClassificationDetails[] = "Classification%20Details.htm";
inline constexpr char ChartOrReport[] = "The%20Show%20of%20Reports%20&%20Charts.htm";
inline constexpr char Budget[] = "Budget.htm";

// Every topic above, as written in code (blanks as %20).
CWLPLATFORM_EXPORT QStringList all();

}  // namespace HelpTopics
