#include "shell/datafileclose.h"

#include "shell/currentaccount.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/recentfiles.h"

#include "clsqdf.h"
#include "qdfenums.h"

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

}  // namespace

bool CommitPutOffSaves(frmMain &window)
{
    if (!gdbQdf)
        return true;
    if (!window.windowSwitch().leaveCurrentWindow())
        return false;
    runClosingHooks();
    return true;
}

void CloseDataFile(frmMain *window)
{
    if (!gdbQdf)
        return;
    runClosingHooks();
    const QString path = gdbQdf->Name();
    runStep("recent files", [&] {
        if (!IsSampleFile(path))
            PutFirstInRecentFiles(path);
        if (window)
            RefreshRecentFilesMenu(*window);
    });
    runStep("last opened account", [] {
        const Variant account = lngCurrAccountType == 255 ? Variant::null() : Variant::fromLong(lngCurrAccountNumber);
        Qdf().ModifyCommonInfoTableRecord(qdfMTRTEdit, gdbQdf.get(), grecCommonInfo.get(), 255, Variant::missing(),
                                          Variant::missing(), Variant::missing(), Variant::missing(),
                                          Variant::missing(), Variant::missing(), Variant::missing(),
                                          Variant::missing(), account);
    });
    runStep("register position", [] { SaveAccountPosition(); });
    for (const GlobalRecordset &entry : GlobalRecordsets()) {
        runStep(entry.tableName, [&] {
            if (*entry.cursor)
                (*entry.cursor)->Close();
        });
        entry.cursor->reset();
    }
    runStep("file", [] { Qdf().CloseQdf(gdbQdf.get()); });
    gdbQdf.reset();
    SetCurrentAccount(0, false);
    for (const auto &hook : closedHooks())
        runStep("closed hook", hook);
}

void AddDataFileClosedHook(std::function<void()> hook)
{
    closedHooks().push_back(std::move(hook));
}

void AddDataFileClosingHook(std::function<void()> hook)
{
    closingHooks().push_back(std::move(hook));
}
