/*
 * Gathers the topic names into one list by hand: a constant added to the header is missing from
 * all() until it is named here too.
 */
#include "helptopics.h"

QStringList HelpTopics::all()
{
    QStringList topics;
    for (const char *topic : {Contents, QuickTour, Faq, AccountKinds, Home, AccountRegister, PaymentCalendar,
                              AccountManager, InvestmentManager, ReportsAndCharts, PayeesAndCategories,
                              AccountDetails, InvestmentDetails, PayeeDetails, CategoryDetails,
                              ClassificationDetails, ChartOrReport, Budget})
        topics << QString::fromLatin1(topic);
    return topics;
}
