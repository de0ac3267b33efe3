// The printer width seam: no printer gives no width, a page layout gives its full width in
// twips, and a test's handler answers in place of the machine.
#include "ui/printerwidth.h"
#include "ui/scopedseam.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>

#include <gtest/gtest.h>

namespace {

TEST(PrinterWidthTest, noPrinterGivesNoWidth)
{
    EXPECT_FALSE(PrinterWidth::twipsOf(QPrinterInfo()).has_value());
}

TEST(PrinterWidthTest, aPageGivesItsFullWidthInTwips)
{
    const QMarginsF margins(36, 36, 36, 36);
    EXPECT_EQ(PrinterWidth::twipsOf(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, margins)), 12240.0);
    EXPECT_EQ(PrinterWidth::twipsOf(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins)), 11900.0);
    EXPECT_EQ(PrinterWidth::twipsOf(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, margins)),
              15840.0);
}

TEST(PrinterWidthTest, aHandlerAnswersForTheMachine)
{
    {
        ScopedSeam<PrinterWidth> printer([] { return std::optional<double>(12240.0); });
        EXPECT_EQ(PrinterWidth::twips(), std::optional<double>(12240.0));
    }
    {
        ScopedSeam<PrinterWidth> none([] { return std::optional<double>(); });
        EXPECT_FALSE(PrinterWidth::twips().has_value());
    }
}

}  // namespace
