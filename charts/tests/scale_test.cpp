// The value scale of a chart axis and the chart type of the control.
#include "qdcrtestsupport.h"

#include "clsqdcr.h"
#include "qdfchartenums.h"

#include "ui/chartcontrol.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks how ScaleChartValues divides a table and words its unit title, and which type
// SetMSChartType gives the chart control. The scaling tests pass small 1-based tables to the
// shared cr object and read back the scaled copy and the unit text. The title's currency sign
// follows the process-wide default locale, so these tests set that locale before the call, and
// TearDown puts the earlier one back. The chart type test needs neither the locale nor cr.
class ScaleTest : public ::testing::Test {
protected:
    // Runs even after a failed ASSERT, so a locale set by one test does not reach the next.
    void TearDown() override { QLocale::setDefault(saved); }

    static QdcrValues table(std::initializer_list<std::initializer_list<double>> rows)
    {
        // The width comes from the first row, so there must be at least one row and none may be
        // longer than the first.
        QdcrValues out(int(rows.size()), int(rows.begin()->size()));
        int r = 1;
        for (const auto &row : rows) {
            int c = 1;
            for (const double v : row)
                out(r, c++) = v;
            ++r;
        }
        return out;
    }

    // Default construction copies the default locale in force when the fixture is built, before a
    // test body changes it.
    QLocale saved;
    clsQdcr cr;
};

TEST_F(ScaleTest, dividesByTheStepOfTheLargestMagnitude)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        double largest;   // put in cell (2, 3), with 1 in (1, 1)
        double divisor;
        const char *unit;
    };
    const Case cases[] = {
        // The title says in words what the axis counts: ones, thousands or millions. A factor
        // such as "× 10" beside labels of 120,000 was read as the amounts themselves.
        {999999.99, 1, "in $"},
        {1000000, 1e3, "in $ thousands"},
        {1120000, 1e3, "in $ thousands"},
        {-2500000, 1e3, "in $ thousands"},
        {999999999, 1e3, "in $ thousands"},
        {1e9, 1e6, "in $ millions"},
        {1e13, 1e6, "in $ millions"},
        {9.99e14, 1e6, "in $ millions"},
        {1e15, 1e15, "in $ \u00D7 kept"},    // beyond any amount: by itself, the caller's factor kept
        {-4e15, 4e15, "in $ \u00D7 kept"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.largest);
        const QdcrValues values = table({{1, 0, 0}, {0, 0, c.largest}});
        // The output starts as a single cell holding 7, so the size checks below prove that the
        // call resizes it to the 2 by 3 of the input.
        QdcrValues scaled = table({{7}});
        QString unit = QStringLiteral("kept");
        cr.ScaleChartValues(values, scaled, unit, false);
        EXPECT_EQ(unit, QString::fromUtf8(c.unit));
        // A wrong size has to end the test here, before cells outside the table are read.
        ASSERT_EQ(scaled.rows(), 2);
        ASSERT_EQ(scaled.columns(), 3);
        EXPECT_DOUBLE_EQ(scaled(1, 1), 1 / c.divisor);
        // The divisor is a magnitude, so signs survive: -4e15 over 4e15 gives -1.
        EXPECT_DOUBLE_EQ(scaled(2, 3), c.largest / c.divisor);
        EXPECT_EQ(scaled(2, 1), 0.0);
    }
}

TEST_F(ScaleTest, aMinusTwoAndAHalfMillionBecomesMinusTwoThousandFiveHundredThousands)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QdcrValues scaled;
    QString unit;
    cr.ScaleChartValues(table({{-2500000, 100}}), scaled, unit, false);
    EXPECT_EQ(scaled(1, 1), -2500.0);
    // 100 / 1000 rounds to the same double as the literal 0.1, so exact equality holds.
    EXPECT_EQ(scaled(1, 2), 0.1);
}

TEST_F(ScaleTest, currencySignOfTheLocale)
{
    struct Case {
        QLocale locale;
        double largest;
        const char *unit;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), 2e11, "in $ millions"},
        {QLocale(QLocale::German, QLocale::Germany), 2e11, "in € millions"},
        {QLocale(QLocale::French, QLocale::France), 2e11, "in € millions"},
        {QLocale(QLocale::German, QLocale::Germany), 12.5, "in €"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // The call takes no locale argument; changing the default is the only way a case chooses
        // its currency sign.
        QLocale::setDefault(c.locale);
        QdcrValues scaled;
        QString unit;
        cr.ScaleChartValues(table({{c.largest}}), scaled, unit, false);
        EXPECT_EQ(unit, QString::fromUtf8(c.unit));
    }
}

// A locale without a currency sign (the C locale of a bare desktop): values drawn as they are
// need no title; a larger step names its factor, and percentages say so.
TEST_F(ScaleTest, onesWithoutACurrencySignNameNoUnit)
{
    QLocale::setDefault(QLocale::c());
    struct Case {
        double largest;
        bool percent;
        const char *unit;
    };
    const Case cases[] = {
        {12.5, false, ""},
        {-999999, false, ""},
        {std::nan(""), false, ""},
        {2500000, false, "in thousands"},
        {2e9, false, "in millions"},
        {12.5, true, "in %"},
        {2500000, true, "in thousands of %"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.largest);
        QdcrValues scaled;
        // Starting from a non-empty text shows that an empty unit is really written, not just left
        // alone.
        QString unit = QStringLiteral("kept");
        cr.ScaleChartValues(table({{c.largest}}), scaled, unit, c.percent);
        EXPECT_EQ(unit, QString::fromUtf8(c.unit));
    }
}

TEST_F(ScaleTest, percentTakesNoCurrencySign)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QdcrValues scaled;
    QString unit;
    // Percentages come in as 12.5, not 0.125, and below 1,000,000 they are returned undivided.
    cr.ScaleChartValues(table({{12.5, -3}}), scaled, unit, true);
    EXPECT_EQ(unit, QStringLiteral("in %"));
    EXPECT_EQ(scaled(1, 1), 12.5);
}

TEST_F(ScaleTest, notANumberTakesTheFirstStepAndAnEmptyTableRaises)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QdcrValues scaled;
    QString unit;
    // On its own 5e7 would be shown in thousands; the NaN beside it holds the whole table at
    // divisor 1.
    cr.ScaleChartValues(table({{std::nan(""), 5e7}}), scaled, unit, false);
    EXPECT_EQ(unit, QStringLiteral("in $"));
    EXPECT_EQ(scaled(1, 2), 5e7);

    QdcrValues untouched = table({{3}});
    QString kept = QStringLiteral("kept");
    // Error 9 is the subscript error. It must come before either output is written, as the next
    // two checks show.
    EXPECT_EQ(errorOf([&] { cr.ScaleChartValues(QdcrValues(), untouched, kept, false); }), 9);
    EXPECT_EQ(untouched(1, 1), 3.0);
    EXPECT_EQ(kept, QStringLiteral("kept"));
}

TEST_F(ScaleTest, chartTypesOfTheControl)
{
    ChartControl chart;
    // Pie stays last in this list: the checks after the loop start from a control that already
    // holds 14.
    const std::pair<qint32, int> cases[] = {{qdfCHTLine, 3}, {qdfCHTBar, 1}, {qdfCHTPie, 14}};
    for (const auto &[type, control] : cases) {
        clsQdcr::SetMSChartType(chart, type);
        EXPECT_EQ(chart.chartType(), control);
    }
    clsQdcr::SetMSChartType(chart, qdfCHTNone);
    EXPECT_EQ(chart.chartType(), 14);
    clsQdcr::SetMSChartType(chart, 7);
    EXPECT_EQ(chart.chartType(), 14);
}

}  // namespace
