// Tests of BusyCursor: the hourglass for a scope, given back on every way out, nested guards.
#include "ui/busycursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTest>

#include <stdexcept>

// Stacks two guards over a pointer set beforehand and checks the shape shown after each way out:
// an exception, an explicit restore and the end of the scope.
class BusyCursorTest : public QObject {
    Q_OBJECT

private:
    static Qt::CursorShape shown()
    {
        // Qt returns null when no override is set, read here as the arrow.
        const QCursor *cursor = QGuiApplication::overrideCursor();
        return cursor ? cursor->shape() : Qt::ArrowCursor;
    }

private slots:
    void givesBackThePointerItFoundOnEveryWayOut()
    {
        QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));  // what a caller had set
        {
            BusyCursor outer;
            QCOMPARE(shown(), Qt::WaitCursor);
            try {
                BusyCursor inner;
                throw std::runtime_error("write failed");
            } catch (const std::runtime_error &) {
            }
            QCOMPARE(shown(), Qt::WaitCursor);
            QVERIFY(BusyCursor::isBusy());
            outer.restore();
            // A second restore, and the destructor after it, must do nothing: another pop would
            // take away the caller's cross.
            outer.restore();
            QCOMPARE(shown(), Qt::CrossCursor);
        }
        QCOMPARE(shown(), Qt::CrossCursor);
        QVERIFY(!BusyCursor::isBusy());
        // Removes the test's own cross; null then shows that no guard left a cursor behind.
        QGuiApplication::restoreOverrideCursor();
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }
};

QTEST_MAIN(BusyCursorTest)
#include "tst_busycursor.moc"
