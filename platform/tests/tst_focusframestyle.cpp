// The program's style shows the focus of every kind of control however the focus came there: the
// control a window opens on, before any key has moved the focus in it, looks otherwise with the
// focus than without it, as it does once Tab has brought the focus; a button has its dotted frame,
// which keeps clear of the button's caption however little room the caption leaves.
#include "ui/focusframestyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

#include <functional>

namespace {

using Make = std::function<QWidget *(QWidget *parent)>;

QImage look(QWidget *control)
{
    return control->grab().toImage();
}

}  // namespace

Q_DECLARE_METATYPE(Make)

class FocusFrameStyleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QApplication::setStyle(new FocusFrameStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    }

    void theFocusShowsWithoutAKey_data()
    {
        QTest::addColumn<Make>("make");
        QTest::newRow("combo box") << Make([](QWidget *parent) {
            auto *combo = new QComboBox(parent);
            combo->addItems({QStringLiteral("Common: City Power and Light"), QStringLiteral("Stock: Acme")});
            return combo;
        });
        QTest::newRow("option button") << Make([](QWidget *parent) {
            auto *option = new QRadioButton(QStringLiteral("A new investment"), parent);
            option->setChecked(true);
            return option;
        });
        QTest::newRow("check box") << Make([](QWidget *parent) {
            return new QCheckBox(QStringLiteral("Remind me to back up"), parent);
        });
        QTest::newRow("tab") << Make([](QWidget *parent) {
            auto *tabs = new QTabBar(parent);
            tabs->addTab(QStringLiteral("Categories"));
            tabs->addTab(QStringLiteral("Date"));
            tabs->setFocusPolicy(Qt::StrongFocus);
            return tabs;
        });
        QTest::newRow("button") << Make([](QWidget *parent) {
            return new QPushButton(QStringLiteral("Update"), parent);
        });
        QTest::newRow("report page") << Make([](QWidget *parent) {
            auto *page = new QTextEdit(parent);
            page->setPlainText(QStringLiteral("Where the Money Goes"));
            page->setReadOnly(true);
            return page;
        });
        QTest::newRow("memo") << Make([](QWidget *parent) {
            auto *memo = new QPlainTextEdit(parent);
            // No insertion point to tell the focus by: only the frame may show it.
            memo->setCursorWidth(0);
            return memo;
        });
    }

    // As a dialog opens: the focus given by the window, not by a key.
    void theFocusShowsWithoutAKey()
    {
        QFETCH(Make, make);
        QWidget window;
        window.resize(320, 160);
        auto *before = new QPushButton(QStringLiteral("Before"), &window);
        before->move(10, 10);
        QWidget *control = make(&window);
        control->setGeometry(10, 50, 280, 80);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.setAttribute(Qt::WA_KeyboardFocusChange, false);

        before->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(before->hasFocus());
        const QImage without = look(control);
        control->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(control->hasFocus());
        QVERIFY(!window.testAttribute(Qt::WA_KeyboardFocusChange));
        const QImage with = look(control);
        QVERIFY2(with != without, "the control looks the same with the focus as without it");

        // And the mark goes with the focus.
        before->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(before->hasFocus());
        QCOMPARE(look(control), without);
    }

    // A button's dotted frame stands inside the bevel, 4 pixels in where the caption leaves the
    // room, and never nearer the caption than 2 clear pixels: on a button no wider than the style
    // asks for its caption (its margin), the frame's sides move out towards the bevel.
    void buttonFrameKeepsClearOfTheCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");   // 0: as the style's margin asks for the caption
        QTest::addColumn<bool>("atItsPlace");
        QTest::newRow("room to spare") << QStringLiteral("Delete") << 125 << true;
        QTest::newRow("a long caption") << QStringLiteral("Show Report/Chart") << 0 << false;
        QTest::newRow("an access key") << QStringLiteral("&Rename...") << 0 << false;
    }

    void buttonFrameKeepsClearOfTheCaption()
    {
        QFETCH(QString, caption);
        QFETCH(int, width);
        QFETCH(bool, atItsPlace);
        QWidget window;
        window.resize(320, 80);
        auto *other = new QPushButton(QStringLiteral("Other"), &window);
        auto *button = new QPushButton(caption, &window);
        if (width == 0) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            option.rect = QRect(0, 0, 1000, 21);
            const QStyle *style = button->style();
            const int frame = 1000 - style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
            width = button->fontMetrics().size(Qt::TextShowMnemonic, caption).width() + frame +
                    style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        }
        button->setGeometry(10, 40, width, 21);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(other->hasFocus());
        const QImage without = look(button);
        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        const QImage with = look(button);

        // The frame's top and bottom: the rows it changes across most of the button; its sides:
        // the columns inside the bevel it changes between them.
        const int w = with.width(), h = with.height();
        QList<int> frameRows;
        for (int y = 0; y < h; ++y) {
            int changed = 0;
            for (int x = 2; x < w - 2; ++x)
                changed += with.pixel(x, y) != without.pixel(x, y);
            if (changed > (w - 4) / 4)
                frameRows << y;
        }
        QVERIFY(frameRows.size() >= 2);
        const int top = frameRows.first() == 0 ? frameRows.at(1) : frameRows.first();
        const int bottom = frameRows.last() == h - 1 ? frameRows.at(frameRows.size() - 2) : frameRows.last();
        int left = w, right = -1, inkLeft = w, inkRight = -1;
        for (int y = top + 1; y < bottom; ++y) {
            for (int x = 2; x < w - 2; ++x) {
                if (with.pixel(x, y) != without.pixel(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
                if (QColor(without.pixel(x, y)).lightness() < 128) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
            }
        }
        QVERIFY2(left < inkLeft && inkRight < right, "the caption reaches the frame");
        QVERIFY2(inkLeft - left > 2, qPrintable(QStringLiteral("%1 clear on the left").arg(inkLeft - left - 1)));
        QVERIFY2(right - inkRight > 2, qPrintable(QStringLiteral("%1 clear on the right").arg(right - inkRight - 1)));
        if (atItsPlace) {
            QCOMPARE(left, 4);
            QCOMPARE(right, w - 5);
        }
    }
};

QTEST_MAIN(FocusFrameStyleTest)
#include "tst_focusframestyle.moc"
