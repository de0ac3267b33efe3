// The program's style shows the focus of every kind of control however the focus came there: the
// control a window opens on, before any key has moved the focus in it, looks otherwise with the
// focus than without it, as it does once Tab has brought the focus; a button has its dotted frame.
#include "ui/focusframestyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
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
};

QTEST_MAIN(FocusFrameStyleTest)
#include "tst_focusframestyle.moc"
