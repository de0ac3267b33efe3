// The family tables: each case a definition (attribute, date range, title, reserved with its
// parameters or a favourite), shown as a report and as bar and pie charts, all cases of a family
// dumped into one text that is compared with the family's golden.
#pragma once

#include "displayfixture.h"

#include <vector>

struct FamilyCase {
    qint32 attr;
    qint32 dateRangeType = qdfDRTAllDates;
    const char *title = "Title";
    qint32 chartReportType = qdfCRTBasicChartReport;
    Variant parameter1 = Variant::null();
    Variant parameter2 = Variant::null();
};

template <class Fixture>
class FamilyRunner : public Fixture {
protected:
    static QString header(const FamilyCase &c, const char *form)
    {
        return QStringLiteral("== %1 attribute %2 range %3%4 ==\n")
            .arg(QLatin1String(form))
            .arg(c.attr)
            .arg(c.dateRangeType)
            .arg(c.chartReportType == qdfCRTReserved
                     ? QStringLiteral(" reserved p1=%1 p2=%2")
                           .arg(c.parameter1.isNull() ? QStringLiteral("Null") : c.parameter1.toString(),
                                c.parameter2.isNull() ? QStringLiteral("Null") : c.parameter2.toString())
                     : QString());
    }

    typename Fixture::Definition definitionOf(const FamilyCase &c, qint32 form, qint32 chartType)
    {
        typename Fixture::Definition d{.attr = c.attr};
        d.chartOrReport = form;
        d.chartType = chartType;
        d.dateRangeType = c.dateRangeType;
        d.dateRangeExtInfo = c.dateRangeType == qdfDRTLastSeveralDays ? 1 : 0;
        d.title = c.title;
        d.chartReportType = c.chartReportType;
        d.parameter1 = c.parameter1;
        d.parameter2 = c.parameter2;
        return d;
    }

    // Every case as a report, then as a bar chart and as a pie chart; a reserved case passes its
    // parameters as the panes do, a favourite stores them in its row.
    QString runFamily(const std::vector<FamilyCase> &cases, bool charts = true, bool reports = true)
    {
        QString all;
        for (const FamilyCase &c : cases) {
            const Variant p1 = c.chartReportType == qdfCRTReserved ? c.parameter1 : Variant::missing();
            const Variant p2 = c.chartReportType == qdfCRTReserved ? c.parameter2 : Variant::missing();
            if (reports) {
                const qint32 n = this->addDefinition(definitionOf(c, qdfCORTReport, qdfCHTBar));
                const long error = this->show(n, nullptr, &this->report, p1, p2);
                EXPECT_EQ(error, 0) << "report of attribute " << c.attr;
                all += header(c, "report") + this->report.dump();
            }
            if (charts) {
                for (const qint32 type : {qint32(qdfCHTBar), qint32(qdfCHTPie)}) {
                    const qint32 n = this->addDefinition(definitionOf(c, qdfCORTChart, type));
                    const long error = this->show(n, &this->chart, nullptr, p1, p2);
                    EXPECT_EQ(error, 0) << "chart of attribute " << c.attr;
                    all += header(c, type == qdfCHTBar ? "bar" : "pie") + this->chartDump(this->chart);
                }
            }
        }
        return all;
    }

    static qsizetype lineStarting(const QStringList &lines, const QString &start)
    {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines.at(i).startsWith(start))
                return i;
        return -1;
    }

    static std::string joined(const QStringList &lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

    // The report's lines from its heading line on (the title block has six lines with a date
    // caption, four without).
    QStringList bodyLines(int titleBlockLines = 6)
    {
        return this->report.Text().split(QStringLiteral("\r\n")).mid(titleBlockLines);
    }
};
