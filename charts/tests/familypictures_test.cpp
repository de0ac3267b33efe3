// A chart of every family drawn with the machine's real fonts, checked for what a person sees
// and saved under the build folder's pictures/ for a person to look at; and one report of each family printed to PDF
// through the printer seam, as File > Print prints the shown report.
#include "chartpicturechecks.h"
#include "investfixture.h"
#include "qdcrfixture.h"

#include "ui/chartcontrol.h"
#include "ui/clock.h"
#include "ui/printerseam.h"
#include "ui/printerwidth.h"
#include "ui/reporttextbox.h"
#include "ui/scopedseam.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTextDocument>

#include <optional>

namespace {

// Shows definitions written with SQL on any book fixture; engine() is its clsQdcr.
template <class Base>
class PicturesOn : public Base {
protected:
    // The two fixtures below keep their clsQdcr under different member names, so the shared code
    // reaches it only through this call.
    virtual clsQdcr &engine() = 0;

    void SetUp() override
    {
        // The base goes first because OpenTable below needs its db.
        Base::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        engine().objQdf().SetQdfDateFormat(QStringLiteral("M/d/yyyy"));
        definitions = this->db->OpenTable(QStringLiteral("ChartReportSubType"));
        // mkpath also succeeds when the folder already exists, so repeated runs pass; if it fails,
        // gtest skips the test body.
        ASSERT_TRUE(QDir().mkpath(QStringLiteral(CWLCR_PICTURES_DIR)));
        // grab() renders a widget at its current size, so these sizes fix the logical size of the
        // saved pictures.
        chart.resize(720, 460);
        report.resize(760, 520);
    }
    void TearDown() override
    {
        // The cursor was opened from db, so it is released before the base takes its own state
        // down.
        definitions.reset();
        Base::TearDown();
    }

    // Writes one definition row and has the engine show it at once. The form picks the target: a
    // chart form passes only the chart, a report form only the report, and the other pointer is
    // null. Parameters left out go on as missing, not as Null.
    void show(qint32 attr, qint32 form, qint32 chartType, qint32 rangeType, const char *title,
              const Variant &p1 = Variant::missing(), const Variant &p2 = Variant::missing())
    {
        // Each call takes a fresh number, 960, then 961 and so on, so no two definitions of a test
        // share a row. The number is bound as a qint16 and must stay within that range.
        const qint32 number = next++;
        // The seven question marks are filled in the order of the list below, so a new column has
        // to be added in both places. The casts to quint8 wrap silently: an attribute of 256 would
        // be stored as 0.
        this->exec("INSERT INTO ChartReportSubType (ChartReportSubTypeNumber, ChartReportSubTypeAttr, "
                   "ChartReportType, ChartReportSubTypeName, ChartOrReportType, ChartType, Legend, Title, "
                   "DateRangeType, DateRangeExtInfo, Comment) VALUES (?, ?, 5, ?, ?, ?, -1, ?, ?, 1, '')",
                   {Variant::fromInteger(qint16(number)), Variant::fromByte(quint8(attr)),
                    Variant(QStringLiteral("Picture %1").arg(number)), Variant::fromByte(quint8(form)),
                    Variant::fromByte(quint8(chartType)), Variant(QString::fromUtf8(title)),
                    Variant::fromByte(quint8(rangeType))});
        // The engine reports success as zero, hence EXPECT_FALSE. The cursor opened in SetUp is
        // reused here to find the row just inserted.
        EXPECT_FALSE(engine().ShowChartReport(this->db.get(), *definitions, number,
                                              form == qdfCORTChart ? &chart : nullptr,
                                              form == qdfCORTReport ? &report : nullptr, p1, p2));
    }

    void picture(const char *name, qint32 attr, qint32 chartType, qint32 rangeType, const char *title,
                 const Variant &p1 = Variant::missing())
    {
        show(attr, qdfCORTChart, chartType, rangeType, title, p1);
        // A chart without columns would still save as a picture, so the data is checked apart from
        // the drawing.
        EXPECT_GT(chart.ColumnCount(), 0) << name;
        // The widget is shown and its pending events are run first, so that layout and painting
        // have happened before the checks look at it.
        chart.show();
        QApplication::processEvents();
        const QStringList faults = chartPictureFaults(chart, QString::fromUtf8(title));
        EXPECT_TRUE(faults.isEmpty()) << name << ": " << faults.join(QStringLiteral("; ")).toStdString();
        // The extension in the name decides the image format that save() writes.
        const QString path = QStringLiteral(CWLCR_PICTURES_DIR "/") + QString::fromLatin1(name);
        EXPECT_TRUE(chart.grab().save(path)) << path.toStdString();
        chart.hide();
    }

    // The report printed to a PDF file beside the pictures: a PDF with at least one page.
    void printed(const char *name, qint32 attr, qint32 rangeType, const char *title,
                 const Variant &p1 = Variant::missing())
    {
        // The row needs some chart type, so the bar type is stored although no chart is passed to
        // the engine.
        show(attr, qdfCORTReport, qdfCHTBar, rangeType, title, p1);
        const QString path = QStringLiteral(CWLCR_PICTURES_DIR "/") + QString::fromLatin1(name);
        // Without this a file left by an earlier run could satisfy the checks below even if
        // nothing was printed now.
        QFile::remove(path);
        // Takes the place of the print dialog: it points the printer at the PDF file and answers
        // true, as if the user had accepted. It captures path by reference, so path has to be
        // declared before it.
        ScopedSeam<PrinterSeam> dialog([&](const PrintRequest &, QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
        // This has to come before printing, because the handler above is what directs the output
        // to the file; on failure the ASSERT stops before anything is printed.
        ASSERT_TRUE(PrinterSeam::choose(PrintRequest{}));
        // A copy is printed so that the document on show is left alone; clone() without a parent
        // leaves ownership to the caller, hence the unique_ptr.
        std::unique_ptr<QTextDocument>(report.document()->clone())->print(&PrinterSeam::printer());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray pdf = file.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF")) << name;
        EXPECT_TRUE(pdf.contains("/Type /Page")) << name;
        // An empty report would also give a valid PDF page, so the text itself is checked too.
        EXPECT_FALSE(report.Text().isEmpty()) << name;
    }

    // Answers that there is no printer width, so the report layout does not depend on the printers
    // of the machine. As a member initializer it is in force before SetUp runs.
    ScopedSeam<PrinterWidth> noPrinter{[] { return std::optional<double>(); }};
    std::unique_ptr<db::TableCursor> definitions;
    ChartControl chart;
    ReportTextBox report;
    qint32 next = 960;
};

class FamilyPicturesTest : public PicturesOn<QdcrTest> {
protected:
    clsQdcr &engine() override { return cr; }
    void SetUp() override
    {
        // The definitions, formats and database must be ready before the accounts and transactions
        // are added.
        PicturesOn<QdcrTest>::SetUp();
        addStandardMonth();
        // Two payees share one loan account with 300 and 120, so the debtor chart and report have
        // more than one name to show, 420 in all.
        const qint32 lent = addAccount("Loans Out", qdfATCreditorRights);
        addTxn({.type = qdfTTIncrease, .account = Variant(lent), .date = day(3, 3), .total = "300",
                .payee = Variant(acme)});
        addTxn({.type = qdfTTIncrease, .account = Variant(lent), .date = day(3, 6), .total = "120",
                .payee = Variant(landlord)});
    }
    // Ranges relative to today need a fixed day: with this one the previous month is March 2024.
    ScopedClock clock{QDate(2024, 4, 15)};
};

// The history and activity charts pass a parameter that says which account or category to draw;
// the others take none. The spending definition is drawn twice, as bars and as a pie, to cover
// both drawings of the same figures.
TEST_F(FamilyPicturesTest, chartsOfTheBookFamilies)
{
    picture("family_spending_bar.png", qdfCRSTARESExpensesForLastMonth, qdfCHTBar, qdfDRTPreviousMonth,
            "Expenses for Last Month");
    picture("family_spending_pie.png", qdfCRSTARESExpensesForLastMonth, qdfCHTPie, qdfDRTPreviousMonth,
            "Expenses for Last Month");
    picture("family_networth.png", qdfCRSTAWIHNetWorth, qdfCHTBar, qdfDRTAllToDate, "Net Worth");
    picture("family_debtors.png", qdfCRSTAWIHDebtor, qdfCHTPie, qdfDRTAllToDate, "Who Owes Me Money");
    picture("family_accountlist.png", qdfCRSTARESCurrentAssets, qdfCHTBar, qdfDRTAllToDate, "Current Assets");
    picture("family_cashflow.png", qdfCRSTASHCashFlow, qdfCHTPie, qdfDRTPreviousMonth, "Cash Flow");
    picture("family_balancehistory.png", qdfCRSTARESAccountBalance, qdfCHTLine, qdfDRTLast3Months,
            "Balance History", Variant(checking));
    picture("family_activity.png", qdfCRSTARESCategoryActivity, qdfCHTBar, qdfDRTLast3Months, "Activity",
            Variant(food));
}

// Every call needs its own file name, since printed() removes any file already there. Activity is
// printed for a payee here, while the chart test draws it for a category.
TEST_F(FamilyPicturesTest, oneReportOfEachFamilyPrints)
{
    printed("print_spending.pdf", qdfCRSTASHWhereTheMoneyGoes, qdfDRTPreviousMonth, "Where the Money Goes");
    printed("print_payees.pdf", qdfCRSTASHWhoTheMoneyGoesTo, qdfDRTPreviousMonth, "Who the Money Goes To");
    printed("print_cashflow.pdf", qdfCRSTASHCashFlow, qdfDRTPreviousMonth, "Cash Flow");
    printed("print_networth.pdf", qdfCRSTAWIHNetWorth, qdfDRTAllToDate, "Net Worth");
    printed("print_accountdetails.pdf", qdfCRSTAWIHAccountDetails, qdfDRTAllDates, "Account Details");
    printed("print_debtors.pdf", qdfCRSTAWIHDebtor, qdfDRTAllToDate, "Who Owes Me Money");
    printed("print_accountlist.pdf", qdfCRSTARESCurrentAssets, qdfDRTAllToDate, "Current Assets");
    printed("print_balancehistory.pdf", qdfCRSTARESAccountBalance, qdfDRTLast3Months, "Balance History",
            Variant(checking));
    printed("print_activity.pdf", qdfCRSTARESPayeeActivity, qdfDRTLast3Months, "Activity", Variant(acme));
    printed("print_budget.pdf", qdfCRSTABUDHowIamDoingOnMyBudget, qdfDRTPreviousMonth, "How I am Doing");
}

// Adds no data of its own: the pictures show the book that InvestBookTest sets up.
class InvestPicturesTest : public PicturesOn<InvestBookTest> {
protected:
    clsQdcr &engine() override { return qdcr; }
    // Keeps the current-year range of the price histories in 2024, whenever the test is run.
    ScopedClock clock{QDate(2024, 10, 15)};
};

TEST_F(InvestPicturesTest, chartsOfTheInvestmentFamilies)
{
    picture("family_portfolio.png", qdfCRSTAINVPortfolioValueByInvestmentAccount, qdfCHTPie, qdfDRTAllDates,
            "Portfolio Value by Investment Account");
    picture("family_yield.png", qdfCRSTAINVPerformanceByInvestmentAccount, qdfCHTBar, qdfDRTAllDates,
            "Performance by Investment Account");
    picture("family_pricehistory.png", qdfCRSTAINVPriceHistory, qdfCHTLine, qdfDRTCurrentYear, "Price History");
}

// The two price histories share a title but not a definition: the last one takes an item as its
// parameter, the one before it takes none.
TEST_F(InvestPicturesTest, oneReportOfEachInvestmentFamilyPrints)
{
    printed("print_portfolio.pdf", qdfCRSTAINVPortfolioValueByInvestmentType, qdfDRTAllDates,
            "Portfolio Value by Investment Type");
    printed("print_performance.pdf", qdfCRSTAINVPerformanceByInvestmentAccount, qdfDRTAllDates,
            "Performance by Investment Account");
    printed("print_pricehistory.pdf", qdfCRSTAINVPriceHistory, qdfDRTCurrentYear, "Price History");
    printed("print_itemprices.pdf", qdfCRSTARESAccountItemPriceHistory, qdfDRTCurrentYear, "Price History",
            Variant(acme));
}

}  // namespace
