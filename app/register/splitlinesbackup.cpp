/*
 * Keeps one flag, shared by the whole program, that says the split editor's backup stands for the
 * edit's lines; putBack copies but leaves the flag set, so a rolled-back caller can repeat it.
 */
#include "register/splitlinesbackup.h"

#include "shell/globals.h"

#include "clsqdf.h"
#include "ui/busycursor.h"

namespace {

bool g_held = false;

}  // namespace

void SplitLinesBackup::holdForEdit()
{
    g_held = true;
}

bool SplitLinesBackup::isHeld()
{
    return g_held;
}

void SplitLinesBackup::putBack()
{
    if (!g_held)
        return;
    BusyCursor busy;
    Qdf().ModifyTempSplitTransactionRecord(qdfMTSTRTCopyFromSaveTempSplit, gdbQdf.get(), Variant::missing(),
                                           Variant::missing(), Variant::missing(), FundOrderType);
}

void SplitLinesBackup::forget()
{
    g_held = false;
}
