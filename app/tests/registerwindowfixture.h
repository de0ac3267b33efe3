// The register book (registerfixture.h) under the loaded main window: the book built once per test
// program and kept, the window shown at 1280x900 over a copy of it, and the register pane's grid
// reached by row. A test class derives from it beside QObject and calls its steps from its slots.
#pragma once

#include "registerfixture.h"
#include "splitlines.h"
#include "tst_frmmain_fixture.h"

#include "db/diskfull.h"
#include "ui/menuitem.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class RegisterWindowFixture {
public:
    void initTestCase()
    {
        m_env.setUp();
        frmMain::setCloseDataFile([] {});
        Clock::setForTests(QDateTime(QDate(2026, 3, 20), QTime(9, 0)));
        m_file.build();
        m_file.keepAsAndOpenCopy(keptBook());
        RegisterFixture::close();
    }

    void cleanupTestCase()
    {
        frmMain::setCloseDataFile({});
        Clock::reset();
        m_env.tearDown();
    }

    void cleanup()
    {
        db::TestHooks::fillDiskAt(0);
        RegisterEditState = 0;
        closeWindow();
        RegisterFixture::close();
    }

    // The book as built, to be copied for each test.
    QString keptBook() const { return m_kept.filePath(QStringLiteral("Register.cwl")); }

    // A test's start: the settings forgotten (no backup reminder at the end), a fresh copy of the
    // kept book open, no account chosen and no edit, under a window shown as showWindow() shows it.
    void showWindowOnACopy()
    {
        m_env.reset();
        SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"),
                             QStringLiteral("False"));
        m_file.openCopy(keptBook());
        showWindowOnTheOpenFile();
    }

    // The window shown over the file open as gdbQdf, as a test starts: no account chosen, no edit.
    void showWindowOnTheOpenFile()
    {
        strAppTitle = QStringLiteral("Coinwell");
        SetCurrentAccount(0, false);
        RegisterEditState = 0;
        showWindow();
    }

    // The register of an account of the book, through the window switch.
    void openRegister(RegisterFile::Account account)
    {
        m_window->windowSwitch().GotoWindow(wtAccountRegister, Variant::fromLong(account), Variant::null(),
                                            Variant::null(), false);
        QCOMPARE(lngCurrAccountNumber, qint32(account));
    }

    // A new transaction begun with the register's New button.
    void beginNew()
    {
        QTest::mouseClick(pane()->cmdARTE(0), Qt::LeftButton);
        QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    }

    // A new transaction begun in the grid: its blank last row clicked, then double-clicked.
    void beginNewInGrid()
    {
        const int blank = grid()->Rows() - 1;
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at(blank));
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at(blank));
        QCOMPARE(RegisterEditState, qint32(qdfMTRTNew));
    }

    // The memo and the amount of the transaction being edited typed, each box clicked first; the
    // focus is left in the amount.
    void typeMemoAndAmount(const QString &memo, const QString &amount)
    {
        QTest::mouseClick(pane()->txtARTE(1), Qt::LeftButton);
        QTest::keyClicks(pane()->txtARTE(1), memo);
        QTest::mouseClick(pane()->txtARTE(5), Qt::LeftButton);
        QTest::keyClicks(pane()->txtARTE(5), amount);
    }

    // A new transaction begun with New, its memo and amount typed and not entered.
    void typeNewTransaction(const QString &memo, const QString &amount)
    {
        beginNew();
        if (QTest::currentTestFailed())
            return;
        typeMemoAndAmount(memo, amount);
    }

    // A loaded main window over the open file, at 1280x900 and active.
    void showWindow()
    {
        m_window = std::make_unique<frmMain>();
        m_window->Form_Load();
        m_window->setWindowState(Qt::WindowNoState);
        m_window->setGeometry(0, 0, 1280, 900);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // The window is destroyed without its unload: the focus leaves the edit area first, while the
    // window that follows focus changes is whole.
    void closeWindow()
    {
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        m_window.reset();
    }

    RegisterPane *pane() const { return dynamic_cast<RegisterPane *>(m_window->pane(wtAccountRegister)); }
    Grid *grid() const { return pane()->msgAR(0); }
    QPoint at(int row) const { return grid()->viewport()->mapFrom(grid(), grid()->cellRect(row, 1).center()); }

    // The grid row of a transaction of the book; -1 when not listed.
    int rowOf(RegisterFile::Row row) const
    {
        for (int r = grid()->FixedRows(); r < grid()->Rows() - 1; ++r) {
            if (grid()->RowData(r) == m_file.rows.at(row))
                return r;
        }
        return -1;
    }

    void trigger(const QString &array, int index) { m_window->menuItem(array, index)->trigger(); }
    // An item of the register's Edit menu.
    void trigger(int item) { trigger(QStringLiteral("mnuARE"), item); }

    FrmMainEnvironment m_env;
    RegisterFixture m_file;   // the book only; the pane is the window's
    QTemporaryDir m_kept;
    std::unique_ptr<frmMain> m_window;
};
