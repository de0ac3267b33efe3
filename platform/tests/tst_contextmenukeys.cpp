// The keyboard's ways to what the mouse does on a row or control: the Menu key and Shift+F10
// open the right-click menu of the focused control at its focused item (a grid's current cell, a
// list's current item, a text box's own menu), and Return on a grid's row does what a
// double-click on it does, where a double-click does anything; elsewhere Return still reaches the
// dialog's default button.
#include "ui/contextmenukeys.h"
#include "ui/grid.h"
#include "ui/listview.h"
#include "ui/returnpressesbutton.h"
#include "ui/twips.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Closes the popup that a key opened, once it shows, noting that it did.
class PopupWatch {
public:
    PopupWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                ++shown;
                popup->close();
            }
        });
        m_timer.start(5);
    }
    int shown = 0;

private:
    QTimer m_timer;
};

void fill(Grid &grid)
{
    grid.setCols(3);
    grid.setFixedRows(1);
    grid.setRows(6);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 3; ++c)
            grid.setTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
    }
}

}  // namespace

class TestContextMenuKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Twips::setPerPixelForTests(15, 15);
        ContextMenuKeys::install();
        ReturnPressesButton::install();
    }

    void menuKeysOpenTheGridsMenuAtItsCurrentCell_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void menuKeysOpenTheGridsMenuAtItsCurrentCell()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QWidget window;
        auto *grid = new Grid(&window);
        grid->resize(300, 200);
        fill(*grid);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        grid->setRow(3);
        grid->setCol(2);
        // The right click the grid's owner opens its menu on, as the panes do.
        QList<std::pair<int, int>> clicked;
        connect(grid, &Grid::MouseUp, grid, [&](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &at) {
            if (button == Qt::RightButton)
                clicked << std::pair{grid->rowAtPoint(at), grid->colAtPoint(at)};
        });
        QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicked, (QList<std::pair<int, int>>{{3, 2}}));
        QCOMPARE(grid->Row(), 3);
        QCOMPARE(grid->Col(), 2);
    }

    void menuKeyOpensATextBoxsOwnMenuAndAListsAtItsItem()
    {
        QWidget window;
        auto *box = new QLineEdit(&window);
        auto *list = new ListView(&window);
        list->setColumns({QStringLiteral("Name")});
        list->move(0, 40);
        list->resize(200, 150);
        for (const char *name : {"Alpha", "Beta", "Gamma"})
            list->addItem(QString::fromLatin1(name), QIcon(), QIcon(), QVariant(), {});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        box->setFocus();
        {
            PopupWatch watch;
            QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
            QTRY_COMPARE(watch.shown, 1);
        }

        // The closed menu goes in its own time: the key is pressed once it has gone and the list
        // has the focus.
        QTRY_VERIFY(!QApplication::activePopupWidget());
        list->setSelectedRow(1);
        QSignalSpy menus(list, &ListView::contextMenuRequested);
        list->currentItemView()->setFocus();
        QTRY_VERIFY(list->currentItemView()->hasFocus());
        QTest::keyClick(list->currentItemView(), Qt::Key_Menu);
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus.at(0).at(1).toBool(), true);
        QCOMPARE(list->selectedRow(), 1);
    }

    // Return on a row raises the double-click, with the row as the one clicked; on a grid where
    // a double-click does nothing, Return presses the dialog's default button.
    void returnOnARowIsADoubleClick()
    {
        QDialog dialog;
        auto *acting = new Grid(&dialog);
        auto *plain = new Grid(&dialog);
        auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setDefault(true);
        acting->resize(300, 150);
        plain->setGeometry(0, 160, 300, 150);
        ok->move(0, 320);
        fill(*acting);
        fill(*plain);
        QList<int> doubleClicked;
        connect(acting, &Grid::DblClick, acting, [&] {
            QCOMPARE(acting->MouseRow(), acting->Row());
            doubleClicked << acting->Row();
        });
        QSignalSpy pressed(ok, &QPushButton::clicked);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        acting->setFocus();
        acting->setRow(4);
        QTest::keyClick(acting, Qt::Key_Return);
        QTest::keyClick(acting, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(doubleClicked, (QList<int>{4, 4}));
        QCOMPARE(pressed.size(), 0);
        QVERIFY(dialog.isVisible());

        plain->setFocus();
        plain->setRow(2);
        QTest::keyClick(plain, Qt::Key_Return);
        QCOMPARE(pressed.size(), 1);
    }
};

QTEST_MAIN(TestContextMenuKeys)
#include "tst_contextmenukeys.moc"
