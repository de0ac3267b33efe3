/*
 * Ends the work on the open file in a fixed order and keeps the lists of routines that other areas
 * want run before and after the close. Put-off saves and the session place are written while the
 * cursors and the database still exist; then the cursors, the database and the current account are
 * dropped, and the closed hooks run. Most work goes through runStep, which logs a failure and lets
 * the next step go ahead.
 */
#include "shell/datafileclose.h"

#include "shell/currentaccount.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/recentfiles.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "db/database.h"
#include "qdfenums.h"
#include "ui/messagebox.h"

#include <vector>

namespace {

std::vector<std::function<void()>> &closedHooks()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

std::vector<std::function<void()>> &closingHooks()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// Catches what derives from std::exception and logs it under the step's name; other thrown types
// pass through to the caller.
template <class Step>
void runStep(const char *step, Step &&run)
{
    try {
        run();
    } catch (const std::exception &error) {
        qWarning("Closing the data file: %s failed: %s", step, error.what());
    }
}

void runClosingHooks()
{
    for (const auto &hook : closingHooks())
        runStep("closing hook", hook);
}

// The next opening of a file left marked in use offers a repair: the user hears why now.
void tellNotClosedNormally(const QString &path, const CwlError &error)
{
    const QString crLf = QStringLiteral("\r\n");
    MessageBox::ask(QStringLiteral("The file:") + crLf + Qdf().FileTitle(path) + crLf +
                        QStringLiteral("could not be closed normally.") + crLf + crLf +
                        QStringLiteral("The possible reasons are:") + crLf + WriteFailureCause(error) + crLf + crLf +
                        QStringLiteral("It will need to be repaired the next time it is opened."),
                    Msg::OkOnly, Msg::Exclamation, strAppTitle);
}

}  // namespace

bool CommitPutOffSaves(frmMain &window)
{
    if (!gdbQdf)
        return true;
    // Asked before the hooks run, so a refusal returns with no put-off save written by them.
    if (!window.windowSwitch().leaveCurrentWindow())
        return false;
    runClosingHooks();
    return true;
}

void SaveSessionPlace()
{
    if (!gdbQdf)
        return;
    runStep("last opened account", [] {
        // Null records that no account was open; InitDataFileSession then picks the account
        // manager's first one.
        const Variant account = lngCurrAccountType == 255 ? Variant::null() : Variant::fromLong(lngCurrAccountNumber);
        Qdf().ModifyCommonInfoTableRecord(qdfMTRTEdit, gdbQdf.get(), grecCommonInfo.get(), 255, Variant::missing(),
                                          Variant::missing(), Variant::missing(), Variant::missing(),
                                          Variant::missing(), Variant::missing(), Variant::missing(),
                                          Variant::missing(), account);
    });
    runStep("register position", [] { SaveAccountPosition(); });
}

void CloseDataFile(frmMain *window)
{
    if (!gdbQdf)
        return;
    runClosingHooks();
    // Copied now because gdbQdf is already released when the message at the end needs the path.
    const QString path = gdbQdf->Name();
    // A book that another file was copied over is not written any more: the file at its path is
    // the other one, which the close leaves as it is.
    const bool overwritten = gdbQdf->PathNow() == db::PathState::Overwritten;
    runStep("recent files", [&] {
        if (!IsSampleFile(path))
            PutFirstInRecentFiles(path);
        if (window)
            RefreshRecentFilesMenu(*window);
    });
    // Needs the open cursors and the current account, both of which are gone a few lines further
    // down.
    if (!overwritten)
        SaveSessionPlace();
    for (const GlobalRecordset &entry : GlobalRecordsets()) {
        runStep(entry.tableName, [&] {
            if (*entry.cursor)
                (*entry.cursor)->Close();
        });
        // Stands outside the step so that the cursor is released even when its Close threw.
        entry.cursor->reset();
    }
    // Holds the error that CloseQdf hands back, so that the user is told only after the clean-up.
    std::optional<CwlError> notMarked;
    runStep("file", [&notMarked] { notMarked = Qdf().CloseQdf(gdbQdf.get()); });
    gdbQdf.reset();
    SetCurrentAccount(0, false);
    for (const auto &hook : closedHooks())
        runStep("closed hook", hook);
    // Comes last, so that whatever runs while the message box is open finds no open file and no
    // current account.
    if (notMarked && !overwritten) {
        qWarning("Closing the data file: not marked closed: %s", notMarked->what());
        runStep("telling the unclean close", [&] { tellNotClosedNormally(path, *notMarked); });
    }
}

void AddDataFileClosedHook(std::function<void()> hook)
{
    closedHooks().push_back(std::move(hook));
}

void AddDataFileClosingHook(std::function<void()> hook)
{
    closingHooks().push_back(std::move(hook));
}
