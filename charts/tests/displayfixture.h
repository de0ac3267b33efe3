// A data file with the small month of qdcrfixture.h, shown on 15 April 2024 with the date format
// M/d/yyyy, en_US signs, no printer, fixed widths (FakeMeasurer) and 15 twips to a pixel; plus
// definitions written with SQL, the two controls, and the dumps and goldens the tests compare.
//
// Figures on 15 April 2024:
//   all to date (18, 31, 39)   assets 3,633.00 (Checking 2,908, Savings 700, Brokerage Cash 25),
//                              liabilities 230.00, net worth 3,403.00
//   last 30 days (19, 33, 41)  17 Mar - 15 Apr: income 102.00 (77 + 25), expenses 180.00 (80 +
//                              the split's 100), net income -78.00
//   previous month (32, 40)    March: income 3,525.00, expenses 1,600.00, net income 1,925.00
//   current month (34, 42)     April: income 77.00, expenses 0.00, net income 77.00
#pragma once

#include "fakemeasurer.h"
#include "qdcrfixture.h"

#include "qdcrdisplay.h"

#include "ui/chartcontrol.h"
#include "ui/clock.h"
#include "ui/printerwidth.h"
#include "ui/reporttextbox.h"
#include "ui/scopedseam.h"
#include "ui/twips.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>

#include <optional>

// The display's set-up over any book fixture that has db and exec(); engine() is its clsQdcr.
template <class Base>
class DisplayOn : public Base {
protected:
    virtual clsQdcr &engine() = 0;

    void SetUp() override
    {
        Base::SetUp();
        clsQdcr &cr = engine();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        cr.objQdf().SetQdfDateFormat(QStringLiteral("M/d/yyyy"));
        savedFont = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        Twips::setPerPixelForTests(15, 15);
        chart.resize(600, 400);   // 9,000 twips: legend labels are cut at 4,500
        definitions = this->db->OpenTable(QStringLiteral("ChartReportSubType"));
    }

    void TearDown() override
    {
        db::TestHooks::failReadAt(0);
        definitions.reset();
        Twips::resetPerPixel();
        QApplication::setFont(savedFont);
        EXPECT_EQ(QdcrCursors::openCount(), 0) << "a display left cursors open";
        Base::TearDown();
    }

    struct Definition {
        qint32 attr;
        qint32 chartOrReport = qdfCORTReport;
        qint32 chartType = qdfCHTBar;
        qint32 dateRangeType = qdfDRTAllToDate;
        qint32 dateRangeExtInfo = 0;
        const char *title = "Title";
        qint32 chartReportType = qdfCRTBasicChartReport;
        Variant parameter1 = Variant::null();
        Variant parameter2 = Variant::null();
        bool legend = true;
    };

    qint32 addDefinition(const Definition &d)
    {
        const qint32 number = nextNumber++;
        this->exec("INSERT INTO ChartReportSubType (ChartReportSubTypeNumber, ChartReportSubTypeAttr, ChartReportType, "
             "ChartReportSubTypeName, ChartOrReportType, ChartType, Legend, Title, DateRangeType, DateRangeExtInfo, "
             "Parameter1, Parameter2, Comment) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')",
             {Variant::fromInteger(qint16(number)), Variant::fromByte(quint8(d.attr)),
              Variant::fromByte(quint8(d.chartReportType)), Variant(QStringLiteral("Test %1").arg(number)),
              Variant::fromByte(quint8(d.chartOrReport)), Variant::fromByte(quint8(d.chartType)),
              Variant(d.legend), Variant(QString::fromUtf8(d.title)), Variant::fromByte(quint8(d.dateRangeType)),
              Variant::fromInteger(qint16(d.dateRangeExtInfo)), d.parameter1, d.parameter2});
        return number;
    }

    // The display's error number, 0 when it raised none; it must always return False.
    long show(qint32 number, ChartControl *toChart, ReportTextBox *toReport, const Variant &p1 = Variant::missing(),
              const Variant &p2 = Variant::missing())
    {
        try {
            EXPECT_FALSE(engine().ShowChartReport(this->db.get(), *definitions, number, toChart, toReport, p1, p2));
            return 0;
        } catch (const CwlError &e) {
            return e.number();
        }
    }

    // The chart as its model holds it.
    static QString chartDump(const ChartControl &c)
    {
        QString out;
        QTextStream s(&out);
        s << "type=" << c.chartType() << " legend=" << (c.ShowLegend() ? "yes" : "no") << " rows=" << c.RowCount()
          << " columns=" << c.ColumnCount() << " repaint=" << (c.Repaint() ? "yes" : "no") << "\n";
        s << "title: " << c.TitleText() << "\nfootnote: " << c.FootnoteText() << "\naxis: " << c.ValueAxisTitle()
          << "\n";
        for (int r = 1; r <= c.RowCount(); ++r) {
            s << "row " << r << " \"" << c.RowLabels().at(r - 1) << "\":";
            for (int col = 1; col <= c.ColumnCount(); ++col)
                s << " " << QString::number(c.Data(r, col), 'g', 12);
            s << "\n";
        }
        for (int col = 1; col <= c.ColumnCount(); ++col)
            s << "column " << col << " \"" << c.ColumnLabels().at(col - 1) << "\"\n";
        return out;
    }

    // Compares text with a golden file of charts/tests/golden; UPDATE_GOLDEN=1 writes it instead.
    static void expectGolden(const QString &name, const QString &text)
    {
        const QString path = QStringLiteral(CWLCR_GOLDEN_DIR "/") + name;
        if (qEnvironmentVariable("UPDATE_GOLDEN") == QStringLiteral("1")) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text.toUtf8());
            return;
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no golden " << path.toStdString();
        EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(), text.toStdString()) << "golden " << name.toStdString();
    }

    FakeMeasurer measurer;
    ScopedClock clock{QDate(2024, 4, 15)};
    ScopedSeam<PrinterWidth> noPrinter{[] { return std::optional<double>(); }};
    QFont savedFont;
    std::unique_ptr<db::TableCursor> definitions;
    ChartControl chart;
    ReportTextBox report;
    qint32 nextNumber = 900;
};

class DisplayTest : public DisplayOn<QdcrTest> {
protected:
    clsQdcr &engine() override { return cr; }
    void SetUp() override
    {
        DisplayOn<QdcrTest>::SetUp();
        addStandardMonth();
    }
};
