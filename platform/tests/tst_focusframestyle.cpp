// The program's style shows the focus of every kind of control however the focus came there: the
// control a window opens on, before any key has moved the focus in it, looks otherwise with the
// focus than without it, as it does once Tab has brought the focus; a button has its dotted frame,
// which keeps clear of the button's caption however little room the caption leaves.
#include "ui/focusframestyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QComboBox>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <memory>

namespace {

using Make = std::function<QWidget *(QWidget *parent)>;

QImage look(QWidget *control)
{
    return control->grab().toImage();
}

// A button in its shown window without the focus (on other) and with it, brought by Tab; empty
// pictures when the window or the focus did not come.
struct Looks {
    QImage without;
    QImage with;
};
Looks looksWithoutAndWithTheFocus(QWidget &window, QWidget *other, QWidget *button)
{
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        return {};
    other->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([other] { return other->hasFocus(); }))
        return {};
    Looks looks;
    looks.without = look(button);
    button->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([button] { return button->hasFocus(); }))
        return {};
    looks.with = look(button);
    return looks;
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

    // Alt+E opens the Edit menu and Escape closes it, leaving the menu bar the focus with Edit its
    // current title, where the arrow keys go on: the bar shows the title as current, and shows
    // it no more once a second Escape has given the focus back.
    void aMenuBarWithTheFocusShowsItsCurrentTitle()
    {
        QMainWindow window;
        window.resize(320, 160);
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Open..."));
        QMenu *edit = window.menuBar()->addMenu(QStringLiteral("&Edit"));
        edit->addAction(QStringLiteral("&Find..."));
        auto *button = new QPushButton(QStringLiteral("Update"), &window);
        window.setCentralWidget(button);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(button->hasFocus());
        const QImage without = look(window.menuBar());

        QTest::keyClick(button, Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(edit));
        QTest::keyClick(edit, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_VERIFY(window.menuBar()->hasFocus());
        QCOMPARE(window.menuBar()->activeAction(), edit->menuAction());
        QVERIFY2(look(window.menuBar()) != without, "the menu bar with the focus shows no current title");

        QTest::keyClick(window.menuBar(), Qt::Key_Escape);
        QTRY_VERIFY(button->hasFocus());
        QCOMPARE(look(window.menuBar()), without);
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
        const Looks looks = looksWithoutAndWithTheFocus(window, other, button);
        QVERIFY(!looks.with.isNull());
        const QImage &without = looks.without;
        const QImage &with = looks.with;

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

    // A button just two pixels wider than its caption: the caption leaves the frame no room, and
    // the frame stands as near the bevel on the right as on the left.
    void aNarrowButtonsFrameStandsEvenly()
    {
        QWidget window;
        window.resize(320, 80);
        auto *other = new QPushButton(QStringLiteral("Other"), &window);
        const QString caption = QStringLiteral("Account Register");
        auto *button = new QPushButton(caption, &window);
        const int width = button->fontMetrics().size(Qt::TextShowMnemonic, caption).width() + 2;
        button->setGeometry(10, 40, width, 21);
        const Looks looks = looksWithoutAndWithTheFocus(window, other, button);
        QVERIFY(!looks.with.isNull());
        const QImage &without = looks.without;
        const QImage &with = looks.with;

        // The frame's sides: the outermost columns inside the bevel that the focus changes in the
        // middle half of the button's height.
        const int w = with.width(), h = with.height();
        int left = w, right = -1;
        for (int y = h / 4; y < h - h / 4; ++y) {
            for (int x = 1; x < w - 1; ++x) {
                if (with.pixel(x, y) != without.pixel(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        QVERIFY2(right >= 0, "no focus frame");
        QCOMPARE(left, FocusFrameStyle::kButtonFrameLeastInset);
        QCOMPARE(w - 1 - right, left);
    }

    // The style marks the focus by changing the state of the option it was given while it draws;
    // the caller gets the option back as it came.
    void theCallersOptionComesBackAsItWas()
    {
        FocusFrameStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
        QImage image(120, 30, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPushButton button(QStringLiteral("OK"));
        QStyleOptionButton option;
        option.initFrom(&button);
        option.rect = QRect(0, 0, 100, 24);
        option.text = QStringLiteral("OK");
        option.state = QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_Raised;
        const QStyle::State before = option.state;
        style.drawControl(QStyle::CE_PushButton, &option, &painter, &button);
        QCOMPARE(option.state, before);
        style.drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &button);
        QCOMPARE(option.state, before);
        QStyleOptionComboBox combo;
        combo.rect = QRect(0, 0, 100, 24);
        combo.state = before;
        style.drawComplexControl(QStyle::CC_ComboBox, &combo, &painter, nullptr);
        QCOMPARE(combo.state, before);
    }

    // Without the focus a memo is drawn as the platform style draws it: no focus frame.
    void anUnfocusedMemoDrawsNoFocusFrame()
    {
        QWidget window;
        window.resize(320, 200);
        auto *before = new QPushButton(QStringLiteral("Before"), &window);
        auto *memo = new QPlainTextEdit(&window);
        auto *plain = new QPlainTextEdit(&window);
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        plain->setStyle(fusion.get());
        memo->setGeometry(10, 40, 280, 60);
        plain->setGeometry(10, 120, 280, 60);
        for (QPlainTextEdit *box : {memo, plain}) {
            box->setCursorWidth(0);
            box->setPlainText(QStringLiteral("Paid in cash"));
        }
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(before->hasFocus());
        QCOMPARE(look(memo), look(plain));
        plain->setStyle(nullptr);
    }
};

QTEST_MAIN(FocusFrameStyleTest)
#include "tst_focusframestyle.moc"
