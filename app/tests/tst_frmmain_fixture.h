// What the main window's tests share: a private program folder and settings file, a fixed
// screen, twips ratio and text measure, a program end that keeps the test process, and a
// data file made by the engine for the tests that need one open.
#pragma once

#include "newfiletemplate.h"

#include "register/editarea.h"
#include "shell/accessibleinterfaces.h"
#include "shell/datafileopen.h"
#include "shell/frmmain.h"
#include "shell/globals.h"

#include "clsqdf.h"
#include "qdfaccesskey.h"
#include "ui/messageboxscript.h"
#include "ui/screensize.h"
#include "ui/settingsstore.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

// Runs what the last events set off (posted events, queued calls, timers due at once), by turns
// of the event loop rather than for a time: a check that nothing more happened then means the
// same on a loaded machine as on an idle one.
inline void runWhatWasSetOff()
{
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The main window destroyed without its unload, as a test ends: an edit left open in the register
// is ended unsaved, and the focus leaves its control first, while the window that follows focus
// changes is whole.
inline void closeMainWindow(std::unique_ptr<frmMain> &window)
{
    if (RegisterEditState != 0 && window && window->registerEditArea())
        window->registerEditArea()->EndTransactionEdit(true, true, 0);
    RegisterEditState = 0;
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    window.reset();
}

class FrmMainEnvironment {
public:
    static constexpr int ScreenWidth = 1024;
    static constexpr int ScreenHeight = 768;

    // Before anything reads a path: the program folder and the settings live in the test's own
    // folder, never the user's.
    void setUp()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        QCoreApplication::setOrganizationName(QStringLiteral("Tessivane"));
        QCoreApplication::setApplicationName(QStringLiteral("Coinwell"));
        SettingsStore::setFile(settingsPath());
        Twips::setPerPixelForTests(15, 15);
        ScreenSize::setForTests(QSize(ScreenWidth, ScreenHeight));
        useFixedTextWidths();
        frmMain::setEndProgram([this] { ++programEnds; });
        InitGlobalVariables();
        // As the program's start does: assistive tools read the program's own controls.
        InstallAccessibleInterfaces();
    }

    void tearDown()
    {
        frmMain::setEndProgram({});
        TextMeasurer::reset();
        ScreenSize::reset();
        Twips::resetPerPixel();
        SettingsStore::setFile(QString());
    }

    // Texts measure 105 twips a character, whatever fonts the machine has.
    static void useFixedTextWidths()
    {
        TextMeasurer::setForTests([](const QString &text, const QFont &) { return 105.0 * text.size(); });
    }

    QString settingsPath() const { return m_dir.filePath(QStringLiteral("settings.ini")); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Forgets every setting and every global the last test changed.
    void reset()
    {
        QFile::remove(settingsPath());
        frmMain::setCloseDataFile({});
        closeDataFile();
        InitGlobalVariables();
        programEnds = 0;
    }

    static QString read(const QString &section, const QString &key)
    {
        return SettingsStore::read(section, key, QStringLiteral("<missing>"));
    }

    // A new data file (a copy of one made once per test program), open as the program's file
    // (gdbQdf).
    void openNewDataFile(const QString &name = QStringLiteral("Family.cwl"))
    {
        const QString path = filePath(name);
        gdbQdf = openCopyOf(newFileTemplate(true), path);
        QVERIFY2(gdbQdf, qPrintable(path));
    }

    // A main window: loaded, shown at the size given and active.
    static void showActiveWindow(std::unique_ptr<frmMain> &window, const QSize &size)
    {
        window = std::make_unique<frmMain>();
        window->Form_Load();
        window->resize(size);
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // The same on the open data file, its per-file session begun.
    static void showSessionWindow(std::unique_ptr<frmMain> &window, const QSize &size)
    {
        showActiveWindow(window, size);
        if (QTest::currentTestFailed())
            return;
        InitDataFileSession(*window);
    }

    static void closeDataFile()
    {
        if (!gdbQdf)
            return;
        ReleaseGlobalRecordsets();
        Qdf().CloseQdf(gdbQdf.get());
        gdbQdf.reset();
    }

    int programEnds = 0;

private:
    QTemporaryDir m_dir;
};
