// Return and Enter on the button that has the focus press that button, in a dialog whose one
// default button is another (the program's dialogs) and in a window that is no dialog (a pane);
// with the focus elsewhere a dialog's Return still presses its default button.
#include "ui/returnpressesbutton.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class ReturnPressesButtonTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ReturnPressesButton::install(); }

    void theFocusedButtonIsPressed_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<int>("key");
        QTest::newRow("dialog, Return") << true << int(Qt::Key_Return);
        QTest::newRow("dialog, Enter") << true << int(Qt::Key_Enter);
        QTest::newRow("window, Return") << false << int(Qt::Key_Return);
    }

    void theFocusedButtonIsPressed()
    {
        QFETCH(bool, dialog);
        QFETCH(int, key);
        std::unique_ptr<QWidget> window(dialog ? new QDialog : new QWidget);
        auto *name = new QLineEdit(window.get());
        auto *ok = new QPushButton(QStringLiteral("OK"), window.get());
        auto *cancel = new QPushButton(QStringLiteral("Cancel"), window.get());
        ok->move(0, 30);
        cancel->move(100, 30);
        for (QPushButton *button : {ok, cancel})
            button->setAutoDefault(false);
        ok->setDefault(true);
        QSignalSpy okPressed(ok, &QPushButton::clicked);
        QSignalSpy cancelPressed(cancel, &QPushButton::clicked);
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
};

QTEST_MAIN(ReturnPressesButtonTest)
#include "tst_returnpressesbutton.moc"
