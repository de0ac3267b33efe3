// Return and Enter on the button that has the focus press that button, in a dialog whose one
// default button is another (the program's dialogs) and in a window that is no dialog (a pane),
// a tool button of a window's bar too (the help window's); with the focus elsewhere a dialog's
// Return still presses its default button.
#include "ui/returnpressesbutton.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

class ReturnPressesButtonTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ReturnPressesButton::install(); }

    void theFocusedButtonIsPressed_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("toolButton");   // the focused button a tool button
        QTest::newRow("dialog, Return") << true << int(Qt::Key_Return) << false;
        QTest::newRow("dialog, Enter") << true << int(Qt::Key_Enter) << false;
        QTest::newRow("window, Return") << false << int(Qt::Key_Return) << false;
        QTest::newRow("window, a tool button, Return") << false << int(Qt::Key_Return) << true;
    }

    void theFocusedButtonIsPressed()
    {
        QFETCH(bool, dialog);
        QFETCH(int, key);
        QFETCH(bool, toolButton);
        std::unique_ptr<QWidget> window(dialog ? new QDialog : new QWidget);
        auto *name = new QLineEdit(window.get());
        auto *ok = new QPushButton(QStringLiteral("OK"), window.get());
        QAbstractButton *cancel = nullptr;
        if (toolButton) {
            cancel = new QToolButton(window.get());
            cancel->setText(QStringLiteral("Close"));
            cancel->setFocusPolicy(Qt::TabFocus);
        } else {
            auto *push = new QPushButton(QStringLiteral("Cancel"), window.get());
            push->setAutoDefault(false);
            cancel = push;
        }
        ok->move(0, 30);
        cancel->move(100, 30);
        ok->setAutoDefault(false);
        ok->setDefault(true);
        QSignalSpy okPressed(ok, &QPushButton::clicked);
        QSignalSpy cancelPressed(cancel, &QAbstractButton::clicked);
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        cancel->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(cancel->hasFocus());
        QTest::keyClick(cancel, Qt::Key(key));
        QCOMPARE(cancelPressed.count(), 1);
        QCOMPARE(okPressed.count(), 0);

        // In a field a dialog's Return goes to its default button, as before.
        if (dialog) {
            name->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(name->hasFocus());
            QTest::keyClick(name, Qt::Key(key));
            QCOMPARE(okPressed.count(), 1);
            QCOMPARE(cancelPressed.count(), 1);
        }
    }

    // Return held down: the first press presses the focused button, the repeats press nothing,
    // neither that button nor the dialog's default.
    void aKeyHeldDownPressesOnce()
    {
        QDialog dialog;
        auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
        auto *cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
        cancel->move(100, 0);
        ok->setAutoDefault(false);
        ok->setDefault(true);
        cancel->setAutoDefault(false);
        QSignalSpy okPressed(ok, &QPushButton::clicked);
        QSignalSpy cancelPressed(cancel, &QPushButton::clicked);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        cancel->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(cancel->hasFocus());

        for (int i = 0; i < 4; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), i > 0);
            QApplication::sendEvent(cancel, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(cancel, &release);
        QCOMPARE(cancelPressed.count(), 1);
        QCOMPARE(okPressed.count(), 0);
        QVERIFY(dialog.isVisible());
    }
};

QTEST_MAIN(ReturnPressesButtonTest)
#include "tst_returnpressesbutton.moc"
