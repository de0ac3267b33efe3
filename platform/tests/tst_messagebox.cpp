// Widget tests of the real message box behind MessageBox::ask, driven offscreen: the answer is
// the button clicked, Enter takes the default button and Escape the most careful one; a question
// that deletes is answered No from the keyboard.
#include "ui/messagebox.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Acts on the box once it is open, from inside its own loop.
void whenBoxOpens(std::function<void(QMessageBox *)> act)
{
    // Call this just before each ask(): the zero timer cannot fire until an event loop runs, and
    // the next one is the box's own, inside ask(). It fires once, so a second ask() needs a second
    // call. The function is copied into the timer because whenBoxOpens returns before it runs;
    // what the function captures by reference stays alive while ask() blocks.
    QTimer::singleShot(0, qApp, [act] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        act(box);
    });
}

// Translates an answer into Qt's button id, so that a test can find the button to click with
// box->button().
QMessageBox::StandardButton standard(Msg::Answer answer)
{
    // There is no default case, which lets a compiler warn when an answer is added to the enum but
    // not here.
    switch (answer) {
    case Msg::Ok: return QMessageBox::Ok;
    case Msg::Cancel: return QMessageBox::Cancel;
    case Msg::Abort: return QMessageBox::Abort;
    case Msg::Retry: return QMessageBox::Retry;
    case Msg::Ignore: return QMessageBox::Ignore;
    case Msg::Yes: return QMessageBox::Yes;
    case Msg::No: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

}  // namespace

// The test tables store these types in columns, and addColumn and QFETCH need them known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(Msg::Buttons)
Q_DECLARE_METATYPE(Msg::Answer)

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    // The answer in a row must belong to its button set, because box->button() returns null for a
    // button the box does not have.
    void answerIsTheButtonClicked_data()
    {
        QTest::addColumn<Msg::Buttons>("buttons");
        QTest::addColumn<Msg::Answer>("clicked");
        QTest::newRow("OK of OK/Cancel") << Msg::OkCancel << Msg::Ok;
        QTest::newRow("Cancel of OK/Cancel") << Msg::OkCancel << Msg::Cancel;
        QTest::newRow("No of Yes/No/Cancel") << Msg::YesNoCancel << Msg::No;
        QTest::newRow("Ignore of Abort/Retry/Ignore") << Msg::AbortRetryIgnore << Msg::Ignore;
        QTest::newRow("Retry of Retry/Cancel") << Msg::RetryCancel << Msg::Retry;
    }

    void answerIsTheButtonClicked()
    {
        QFETCH(Msg::Buttons, buttons);
        QFETCH(Msg::Answer, clicked);
        // These starting values differ from what is expected below, so the comparisons also show
        // that the function really ran on the box.
        int buttonCount = 0;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenBoxOpens([&](QMessageBox *box) {
            buttonCount = static_cast<int>(box->buttons().size());
            title = box->windowTitle();
            icon = box->icon();
            box->button(standard(clicked))->click();
        });
        // ask() returns only after the click, so the values taken from the open box are ready to
        // compare from here on.
        QCOMPARE(MessageBox::ask(QStringLiteral("Question?"), buttons, Msg::Exclamation), clicked);
        // Built only to learn how many answers this button set has; the box must show one button
        // for each.
        MessageRequest request;
        request.buttons = buttons;
        QCOMPARE(buttonCount, static_cast<int>(request.answers().size()));
        // No title was passed, so the application's name stands in for it.
        QCOMPARE(title, QCoreApplication::applicationName());
        QCOMPARE(icon, QMessageBox::Warning);
    }

    void enterTakesTheDefaultButtonAsked()
    {
        whenBoxOpens([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
        // The last argument is the place of the default button counted from 0: in Yes/No, 1 is No.
        // Left out, as in the second call, it means the first button, Yes.
        QCOMPARE(MessageBox::ask(QStringLiteral("Delete?"), Msg::YesNo, Msg::Question, QString(), 1), Msg::No);
        whenBoxOpens([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
        QCOMPARE(MessageBox::ask(QStringLiteral("Delete?"), Msg::YesNo, Msg::Question), Msg::Yes);
    }

    // A question that deletes: Return and Space take No, the default and focused button; only a
    // click on Yes deletes.
    void askToDeleteTakesNoFromTheKeyboard_data()
    {
        // The key is read only when clickYes is false, hence the 0 in the last row. Return and
        // Enter are separate key codes, the second being the keypad's.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("clickYes");
        QTest::addColumn<bool>("answer");
        QTest::newRow("Return") << int(Qt::Key_Return) << false << false;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << false << false;
        QTest::newRow("Space") << int(Qt::Key_Space) << false << false;
        QTest::newRow("a click on Yes") << 0 << true << true;
    }

    void askToDeleteTakesNoFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(bool, clickYes);
        QFETCH(bool, answer);
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        bool keyLeftItOpen = false;
        whenBoxOpens([&](QMessageBox *box) {
            icon = box->icon();
            title = box->windowTitle();
            if (clickYes) {
                box->button(QMessageBox::Yes)->click();
                return;
            }
            // Space presses only the button that has the focus, so the key goes to the focused
            // widget; sent to the box it would not test which button that is.
            QWidget *focused = box->focusWidget();
            QTest::keyClick(focused ? focused : box, Qt::Key(key));
            // A key that answered nothing must not leave the test waiting.
            QTimer::singleShot(0, box, [box, &keyLeftItOpen] {
                // The box is this timer's context object: if it is destroyed first, the timer
                // never fires and the flag stays false.
                keyLeftItOpen = box->isVisible();
                if (keyLeftItOpen)
                    box->button(QMessageBox::No)->click();
            });
        });
        QCOMPARE(MessageBox::askToDelete(QStringLiteral("Delete it?"), QStringLiteral("Books")), answer);
        // The fallback click also answers No, which equals the expected answer in the key rows;
        // only this flag tells a key that worked from one that did nothing.
        QVERIFY(!keyLeftItOpen);
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(title, QStringLiteral("Books"));
    }

    void wholeLinesWidenTheBoxForTheLongestLine_data()
    {
        QTest::addColumn<bool>("wholeLines");
        QTest::newRow("whole lines") << true;
        QTest::newRow("wrapped at the usual width") << false;
    }

    void wholeLinesWidenTheBoxForTheLongestLine()
    {
        QFETCH(bool, wholeLines);
        // A first estimate, made before any box exists; the line is measured again below in the
        // label's actual font.
        const QFontMetrics metrics(QApplication::font("QMessageLabel"));
        QString longLine = QStringLiteral("Operating system:");
        // Words are added until the line is at least 520 pixels wide.
        while (metrics.horizontalAdvance(longLine) < 520)
            longLine += QStringLiteral(" word");
        int labelWidth = 0;
        int lineWidth = 0;
        whenBoxOpens([&](QMessageBox *box) {
            // Qt's own object name for the label that holds a message box's text.
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            // Settles the layout now, so that the width read next is the final one.
            box->layout()->activate();
            labelWidth = label->width();
            lineWidth = QFontMetrics(label->font()).horizontalAdvance(longLine);
            box->button(QMessageBox::Ok)->click();
        });
        // The long line stands between two short ones, so the width must come from the longest
        // line and not from the first or last.
        MessageRequest request{QStringLiteral("Short line\r\n") + longLine + QStringLiteral("\r\nAnother"),
                               Msg::OkOnly, Msg::Information, QStringLiteral("Facts")};
        request.wholeLines = wholeLines;
        QCOMPARE(MessageBox::ask(request), Msg::Ok);
        // Without this, a line that came out short in the label's font could fit a wrapped label,
        // and the next check would mean nothing.
        QVERIFY(lineWidth >= 520);
        QVERIFY2((labelWidth >= lineWidth) == wholeLines,
                 qPrintable(QStringLiteral("label %1 wide, line %2").arg(labelWidth).arg(lineWidth)));
    }

    // The answer depends on the set: Cancel where there is one, otherwise No or Abort, and OK when
    // it is the only button.
    void escapeTakesTheMostCarefulButton_data()
    {
        QTest::addColumn<Msg::Buttons>("buttons");
        QTest::addColumn<Msg::Answer>("answer");
        QTest::newRow("Yes/No") << Msg::YesNo << Msg::No;
        QTest::newRow("Yes/No/Cancel") << Msg::YesNoCancel << Msg::Cancel;
        QTest::newRow("Abort/Retry/Ignore") << Msg::AbortRetryIgnore << Msg::Abort;
        QTest::newRow("OK") << Msg::OkOnly << Msg::Ok;
    }

    void escapeTakesTheMostCarefulButton()
    {
        QFETCH(Msg::Buttons, buttons);
        QFETCH(Msg::Answer, answer);
        whenBoxOpens([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
        QCOMPARE(MessageBox::ask(QStringLiteral("Go on?"), buttons, Msg::Question), answer);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "tst_messagebox.moc"
