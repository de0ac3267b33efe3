// Tests of ReportTextBox on its model: paragraphs made by line ends and the settings they
// inherit, tab stops handed to Qt from the indent, fonts of what is written next, the dump; and
// with a real font, that each column of a line starts at its tab stop.
#include "ui/reporttextbox.h"
#include "ui/twips.h"
#include "variant/cwlerror.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

class ReportTextBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Twips::setPerPixelForTests(15, 15); }
    void cleanup() { Twips::resetPerPixel(); }

    void lineEndMakesOneParagraphThatInheritsTheSettings()
    {
        ReportTextBox box;
        box.SetText(QString());
        box.SetSelIndent(283.5);
        box.SetSelAlignment(2);
        box.SetSelText(QStringLiteral("\r\nTitle\r\n"));
        box.SetSelAlignment(0);
        box.SetSelText(QStringLiteral("left\nagain\r"));
        QCOMPARE(box.document()->blockCount(), 5);
        QCOMPARE(box.Text(), QStringLiteral("\r\nTitle\r\nleft\r\nagain\r\n"));
        const QTextBlock title = box.document()->findBlockByNumber(1);
        QCOMPARE(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(title.blockFormat().leftMargin(), 18.9);
        // Alignment set before "left" applies to its paragraph and to those its line ends made.
        for (int i = 2; i <= 4; ++i)
            QCOMPARE(box.document()->findBlockByNumber(i).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                     Qt::AlignLeft);
    }

    void tabStopsAreGivenToQtLessTheIndent()
    {
        ReportTextBox box;
        box.SetSelIndent(300);
        box.SetSelTabCount(3);
        box.SetSelTabs(0, 300);
        box.SetSelTabs(1, 1500);
        box.SetSelTabs(2, 3000);
        QCOMPARE(box.SelTabs(2), 3000.0);
        const QList<QTextOption::Tab> tabs = box.document()->lastBlock().blockFormat().tabPositions();
        QCOMPARE(tabs.size(), 3);
        QCOMPARE(tabs.at(0).position, 0.0);
        QCOMPARE(tabs.at(1).position, 80.0);
        QCOMPARE(tabs.at(2).position, 180.0);
        bool raised = false;
        try {
            box.SetSelTabs(3, 1);
        } catch (const CwlError &e) {
            raised = e.number() == 381;
        }
        QVERIFY(raised);
    }

    void clearingStartsAPlainPageAndLockingStopsTheUser()
    {
        ReportTextBox box;
        box.SetSelIndent(283.5);
        box.SetSelTabCount(1);
        box.SetSelText(QStringLiteral("old"));
        box.SetLocked(true);
        QVERIFY(box.isReadOnly());
        box.SetLocked(false);
        box.SetText(QString());
        QCOMPARE(box.Text(), QString());
        QCOMPARE(box.SelTabCount(), 0);
        QCOMPARE(box.SelIndent(), 0.0);
        box.SetRightMargin(12310);
        QCOMPARE(box.lineWrapMode(), QTextEdit::FixedPixelWidth);
        QCOMPARE(box.lineWrapColumnOrWidth(), 821);
    }

    void dumpShowsSettingsFontsAndTabs()
    {
        ReportTextBox box;
        box.SetText(QString());
        box.SetSelIndent(283.5);
        box.SetSelRightIndent(283.5);
        box.SetSelTabCount(2);
        box.SetSelTabs(0, 283.5);
        box.SetSelTabs(1, 1338.5);
        box.SetSelFontName(QStringLiteral("DejaVu Sans"));
        box.SetSelFontSize(9);
        box.SetSelText(QStringLiteral("Item\t  Total\r\n"));
        box.SetSelFontName(QStringLiteral("DejaVu Serif"));
        box.SetSelFontSize(12);
        box.SetSelText(QStringLiteral("x"));
        box.SetRightMargin(12310);
        box.SetLocked(true);
        QCOMPARE(box.dump(), QStringLiteral("margin=12310 locked=yes\n"
                                            "00 a=0 i=283.5 r=283.5 t=[283.5,1338.5] |{DejaVu Sans 9}Item<tab>  Total\n"
                                            "01 a=0 i=283.5 r=283.5 t=[283.5,1338.5] |{DejaVu Serif 12}x\n"));
    }

    void columnsStartAtTheirStopsInARealFont()
    {
        Twips::resetPerPixel();
        ReportTextBox box;
        box.resize(900, 300);
        const QFont font(QStringLiteral("DejaVu Sans"), 9);
        box.SetText(QString());
        box.SetSelIndent(283.5);
        box.SetSelTabCount(3);
        box.SetSelTabs(0, 283.5);
        box.SetSelTabs(1, 2000);
        box.SetSelTabs(2, 4000);
        box.SetSelFontName(font.family());
        box.SetSelFontSize(font.pointSizeF());
        box.SetSelText(QStringLiteral("Groceries\t  1,234.00\tx\r\n\tsecond\t3"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
            box.document()->documentLayout()->blockBoundingRect(block);   // lays the block out

        const double margin = box.document()->documentMargin();
        const auto startOf = [&](int blockNumber, int position) {
            const QTextBlock block = box.document()->findBlockByNumber(blockNumber);
            const QTextLine line = block.layout()->lineForTextPosition(position);
            if (!line.isValid())
                return -1.0;
            // A line's x already holds the paragraph's indent.
            return margin + line.cursorToX(position);
        };
        const double perPixel = Twips::perPixelX();
        // Column 0 at the indent, columns 1 and 2 at their stops, in both rows: a row that
        // starts with a tab puts its first text in column 1.
        QVERIFY(qAbs(startOf(0, 0) - (margin + 283.5 / perPixel)) < 0.5);
        QVERIFY(qAbs(startOf(0, 10) - (margin + 2000 / perPixel)) < 0.5);
        QVERIFY(qAbs(startOf(0, 21) - (margin + 4000 / perPixel)) < 0.5);
        QVERIFY(qAbs(startOf(1, 1) - (margin + 2000 / perPixel)) < 0.5);
        QVERIFY(qAbs(startOf(1, 8) - (margin + 4000 / perPixel)) < 0.5);
    }
};

QTEST_MAIN(ReportTextBoxTest)
#include "tst_reporttextbox.moc"
