// The recent-files list: the settings keys RecentFiles/"1" to "5", newest first, each path once
// (letter case ignored), the empty keys after the filled ones; and the File menu's items that
// mirror it. The open file is never in the list: opening takes it out, closing puts it first.
#pragma once

#include <QString>
#include <QStringList>

class frmMain;

// The five entries as stored ("" for an empty key).
QStringList ReadRecentFiles();
// Takes path out of the list (letter case ignored), closing the gaps.
void RemoveFromRecentFiles(const QString &path);
// Puts path first, taking its older entry out; the oldest entry drops out of a full list.
void PutFirstInRecentFiles(const QString &path);
// The sample data file: the user's copy in the program folder (samplefile.h); it never enters the
// list.
QString SampleFilePath();
bool IsSampleFile(const QString &path);
// How a path shows in the menu: whole up to 32 characters, else its root, an ellipsis and the
// file's name (a name past 32 characters cut there, with "...").
QString RecentFileDisplayText(const QString &path);
// Rebuilds the recent-file items of the File menu from the settings.
void RefreshRecentFilesMenu(frmMain &window);
