// Tests of WrapCheckBox: the caption is drawn on as many lines as it needs, the control is as
// tall as it says those lines need, and a click on any line of the caption toggles the box.
#include "ui/wrapcheckbox.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

class WrapCheckBoxTest : public QObject {
    Q_OBJECT

private:
    static constexpr const char *kCaption = "Only a month in three months has transactions";

    // A box too narrow for its caption on one line, as tall as its caption needs.
    static void size(WrapCheckBox &box)
    {
        box.resize(box.fontMetrics().horizontalAdvance(QString::fromLatin1(kCaption)) / 2, 20);
        box.resize(box.width(), box.heightForCaption(box.text()));
    }

    // Whether any pixel of the row band [top, bottom) right of the box is darker than mid grey.
    static bool inkIn(const QImage &image, int left, int top, int bottom)
    {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
            }
        }
        return false;
    }

private slots:
    void captionTakesTheLinesItNeeds()
    {
        WrapCheckBox box(QString::fromLatin1(kCaption));
        size(box);
        const int line = box.fontMetrics().height();
        QVERIFY2(box.height() >= 2 * line, qPrintable(QString::number(box.height())));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QImage picture = box.grab().toImage();
        // Ink in the top line and in the bottom line: the caption is not one line in the middle.
        const int textLeft = box.height() / 2 + 4;
        QVERIFY(inkIn(picture, textLeft, 0, line - 2));
        QVERIFY(inkIn(picture, textLeft, box.height() - line + 2, box.height()));
    }

    void clickOnTheLastLineToggles()
    {
        WrapCheckBox box(QString::fromLatin1(kCaption));
        size(box);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy toggled(&box, &QCheckBox::toggled);
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() / 2, box.height() - 3));
        QCOMPARE(toggled.count(), 1);
        QVERIFY(box.isChecked());
    }
};

QTEST_MAIN(WrapCheckBoxTest)
#include "tst_wrapcheckbox.moc"
