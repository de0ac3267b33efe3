// Tests of ReportTextBox on its model: paragraphs made by line ends and the settings they
// inherit, tab stops handed to Qt from the indent, fonts of what is written next, the dump; with
// a real font, that each column of a line starts at its tab stop; and the page of a long report:
// shown, scrolled, clicked and wrapped while only what is seen gets laid out.
#include "ui/reporttextbox.h"
#include "ui/twips.h"
#include "variant/cwlerror.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

class ReportTextBoxTest : public QObject {
    Q_OBJECT

    // A report of lines tabbed into two columns under a centred title, in a real font.
    static void writeLongReport(ReportTextBox &box, int lines)
    {
        box.SetText(QString());
        box.SetSelIndent(283.5);
        box.SetSelRightIndent(283.5);
        box.SetSelFontName(QStringLiteral("DejaVu Sans"));
        box.SetSelFontSize(9);
        box.SetSelAlignment(2);
        box.SetSelText(QStringLiteral("Price History\r\n"));
        box.SetSelAlignment(0);
        box.SetSelTabCount(2);
        box.SetSelTabs(0, 283.5);
        box.SetSelTabs(1, 3000);
        QString text;
        for (int i = 1; i <= lines; ++i)
            text += QStringLiteral("Line %1\t%2.00\r\n").arg(i).arg(i * 3);
        text += QStringLiteral("Last");
        box.SetSelText(text);
        box.SetRightMargin(8000);
        box.SetLocked(true);
    }

    // How many paragraphs have their text laid out.
    static int laidOutParagraphs(const ReportTextBox &box)
    {
        int count = 0;
        for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
            count += block.layout()->lineCount() > 0 ? 1 : 0;
        return count;
    }

    // Whether the picture has dark (text) pixels in the band of rows.
    static bool hasInk(const QImage &image, int top, int bottom)
    {
        for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    return true;
        return false;
    }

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

    void aLongPageShowsScrollsAndHitsWithOnlyWhatIsSeenLaidOut()
    {
        Twips::resetPerPixel();
        ReportTextBox box;
        box.resize(600, 400);
        writeLongReport(box, 20000);
        QCOMPARE(box.Text().count(QStringLiteral("\r\n")), 20001);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(hasInk(box.viewport()->grab().toImage(), 0, 60));
        // Only a screenful is laid out, yet the scroll bar already spans every line.
        QVERIFY2(laidOutParagraphs(box) < 100, qPrintable(QString::number(laidOutParagraphs(box))));
        const QAbstractTextDocumentLayout *layout = box.document()->documentLayout();
        const QRectF line = layout->blockBoundingRect(box.document()->findBlockByNumber(1));
        QVERIFY(line.height() >= 8);
        QVERIFY(layout->documentSize().height() > 20000 * line.height());
        QVERIFY(box.verticalScrollBar()->maximum() > 20000 * int(line.height()) - 400);

        // The last line, scrolled to, is drawn and found where it is drawn.
        box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum());
        QApplication::processEvents();
        const QTextBlock last = box.document()->lastBlock();
        const QRect lastRect = box.cursorRect(QTextCursor(last));
        QVERIFY(box.viewport()->rect().contains(lastRect.center()));
        QVERIFY(hasInk(box.viewport()->grab().toImage(), lastRect.top(), lastRect.bottom() + 1));
        QCOMPARE(box.cursorForPosition(lastRect.center() + QPoint(20, 0)).blockNumber(), last.blockNumber());
        QVERIFY(laidOutParagraphs(box) < 200);

        // Putting the insertion point on a line far down shows that line, and a click there
        // finds it.
        const QString middle = QStringLiteral("Line 10001\t30003.00\n");
        const int position = int(box.toPlainText().indexOf(middle));
        QVERIFY(position > 0);
        box.SetSelStart(position);
        QApplication::processEvents();
        const QRect middleRect = box.cursorRect();
        QVERIFY(box.viewport()->rect().contains(middleRect.center()));
        const int hit = box.cursorForPosition(middleRect.center() + QPoint(5, 0)).position();
        QVERIFY2(hit > position && hit < position + middle.size(), qPrintable(QString::number(hit - position)));
        QVERIFY(laidOutParagraphs(box) < 300);

        // A new report on the same box is laid out the same way.
        writeLongReport(box, 10);
        QCOMPARE(box.document()->blockCount(), 12);
        QVERIFY(layout == box.document()->documentLayout());
        QVERIFY(!box.document()->isUndoRedoEnabled());
    }

    // A long table goes in as few paragraphs of the document, yet the page is the same as when
    // its lines come one at a time: the dump, the text, the copied text, the settings that later
    // writing applies to the last paragraph only.
    void aLongTextIsTheSamePageAsItsLinesWrittenOneByOne()
    {
        const auto write = [](ReportTextBox &box, bool atOnce) {
            box.SetText(QString());
            box.SetSelIndent(283.5);
            box.SetSelFontName(QStringLiteral("DejaVu Sans"));
            box.SetSelFontSize(9);
            box.SetSelText(QStringLiteral("Title"));
            box.SetSelTabCount(2);
            box.SetSelTabs(0, 283.5);
            box.SetSelTabs(1, 2000);
            QStringList lines;
            for (int i = 1; i <= 700; ++i)
                lines << (i % 50 == 0 ? QString() : QStringLiteral("Line %1\t%2.00").arg(i).arg(i * 3));
            const QString text = QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
            if (atOnce) {
                box.SetSelText(text);
            } else {
                for (const QString &line : text.split(QStringLiteral("\r\n")).mid(1))
                    box.SetSelText(QStringLiteral("\r\n") + line);
            }
            box.SetSelTabCount(1);
            box.SetSelFontName(QStringLiteral("DejaVu Serif"));
            box.SetSelText(QStringLiteral("Total\r\nend"));
        };
        ReportTextBox long_;
        write(long_, true);
        ReportTextBox oneByOne;
        write(oneByOne, false);
        QVERIFY2(long_.document()->blockCount() < 50, qPrintable(QString::number(long_.document()->blockCount())));
        QCOMPARE(oneByOne.document()->blockCount(), 703);

        QCOMPARE(long_.dump(), oneByOne.dump());
        QCOMPARE(long_.Text(), oneByOne.Text());
        QCOMPARE(long_.toPlainText(), oneByOne.toPlainText());
        const QStringList dump = long_.dump().split(QLatin1Char('\n'));
        QCOMPARE(dump.value(2), QStringLiteral("01 a=0 i=283.5 r=0 t=[283.5,2000] |Line 1<tab>3.00"));
        QCOMPARE(dump.value(51), QStringLiteral("50 a=0 i=283.5 r=0 t=[283.5,2000] |"));
        QCOMPARE(dump.value(701), QStringLiteral("700 a=0 i=283.5 r=0 t=[283.5,2000] |"));
        QCOMPARE(dump.value(702), QStringLiteral("701 a=0 i=283.5 r=0 t=[283.5] |{DejaVu Serif 9}Total"));

        // A selection across many lines copies them as lines.
        QTextCursor selection(long_.document());
        const QString plain = long_.toPlainText();
        selection.setPosition(int(plain.indexOf(QStringLiteral("Line 63\t"))));
        selection.setPosition(int(plain.indexOf(QStringLiteral("Line 202\t"))), QTextCursor::KeepAnchor);
        long_.setTextCursor(selection);
        long_.copy();
        const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(copied.size(), 140);
        QCOMPARE(copied.first(), QStringLiteral("Line 63\t189.00"));
        QCOMPARE(copied.at(64), QStringLiteral("Line 127\t381.00"));
        QCOMPARE(copied.last(), QString());
    }

    // A locked page leaves its keys to the scroll area: Ctrl+End and Ctrl+Home still go to the
    // page's end and start, like End and Home.
    void controlEndAndControlHomeGoToTheEndsOfALockedPage()
    {
        Twips::resetPerPixel();
        ReportTextBox box;
        box.resize(600, 400);
        writeLongReport(box, 3000);
        QVERIFY(box.Locked());
        box.SetSelStart(0);   // as a finished report stands
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QScrollBar *bar = box.verticalScrollBar();
        QCOMPARE(bar->value(), 0);

        QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        QVERIFY(bar->maximum() > 3000 * 8);
        QCOMPARE(bar->value(), bar->maximum());
        const QRect last = box.cursorRect(QTextCursor(box.document()->lastBlock()));
        QVERIFY(box.viewport()->rect().contains(last.center()));

        QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(bar->value(), 0);

        QTest::keyClick(&box, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(&box, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
    }

    void aCentredTitleWrapsAndMovesTheLinesBelowDown()
    {
        Twips::resetPerPixel();
        ReportTextBox box;
        box.resize(400, 300);
        box.SetText(QString());
        box.SetSelFontName(QStringLiteral("DejaVu Sans"));
        box.SetSelFontSize(9);
        box.SetSelAlignment(2);
        box.SetSelText(QStringLiteral("Short\r\n") + QStringLiteral("word ").repeated(60) + QStringLiteral("\r\n"));
        box.SetSelAlignment(0);
        box.SetSelText(QStringLiteral("below"));
        box.SetRightMargin(3000);   // 200 pixels
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QApplication::processEvents();

        QAbstractTextDocumentLayout *layout = box.document()->documentLayout();
        const QTextBlock shortTitle = box.document()->findBlockByNumber(0);
        const QTextBlock longTitle = shortTitle.next();
        const QTextBlock below = longTitle.next();
        const QRectF shortRect = layout->blockBoundingRect(shortTitle);
        const QRectF longRect = layout->blockBoundingRect(longTitle);
        const QRectF belowRect = layout->blockBoundingRect(below);
        // Centred: as much room on each side of the short title.
        const QTextLine shortLine = shortTitle.layout()->lineAt(0);
        const double leftGap = shortLine.naturalTextRect().left();
        const double rightGap = shortLine.width() - shortLine.naturalTextRect().right();
        QVERIFY(leftGap > 50);
        QVERIFY(qAbs(leftGap - rightGap) <= 1.0);
        // The long one wraps into several lines and pushes "below" down under it.
        QVERIFY(longTitle.layout()->lineCount() >= 5);
        QVERIFY(longRect.height() >= 5 * shortRect.height() - 1);
        QCOMPARE(longRect.top(), shortRect.bottom());
        QCOMPARE(belowRect.top(), longRect.bottom());
        QCOMPARE(layout->documentSize().height(), belowRect.bottom() + box.document()->documentMargin());
    }
};

QTEST_MAIN(ReportTextBoxTest)
#include "tst_reporttextbox.moc"
