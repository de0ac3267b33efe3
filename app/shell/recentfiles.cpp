#include "shell/recentfiles.h"

#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/qdsettings.h"

#include "clsqdf.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/settingsstore.h"

#include <QMenu>

namespace {

constexpr int kShownLength = 32;

// Only the entries that change are written, in one save: an open that leaves the list as it was
// (a file not in it) writes nothing.
void writeRecentFiles(const QStringList &entries)
{
    QList<std::pair<QString, QString>> values;
    QString section;
    for (int n = 1; n <= QdSettings::RecentFiles::Count; ++n) {
        const TextSetting setting = QdSettings::RecentFiles::Entry(n);
        section = setting.section();
        values.append({setting.key(), n <= entries.size() ? entries.at(n - 1) : QString()});
    }
    try {
        SettingsStore::writeChanged(section, values);
    } catch (const std::exception &error) {
        // A list that cannot be written stays as it was; the program goes on without it.
        qWarning("Recent files: not written: %s", error.what());
    }
}

// The stored entries without empty ones and without path.
QStringList entriesWithout(const QString &path)
{
    QStringList kept;
    for (const QString &entry : ReadRecentFiles()) {
        if (!entry.isEmpty() && entry.compare(path, Qt::CaseInsensitive) != 0)
            kept.append(entry);
    }
    return kept;
}

}  // namespace

QStringList ReadRecentFiles()
{
    QStringList entries;
    for (int n = 1; n <= QdSettings::RecentFiles::Count; ++n)
        entries.append(QdSettings::RecentFiles::Entry(n).read());
    return entries;
}

void RemoveFromRecentFiles(const QString &path)
{
    writeRecentFiles(entriesWithout(path));
}

void PutFirstInRecentFiles(const QString &path)
{
    QStringList entries = entriesWithout(path);
    entries.prepend(path);
    writeRecentFiles(entries.mid(0, QdSettings::RecentFiles::Count));
}

QString SampleFilePath()
{
    return strAppPath + QStringLiteral("Sample.cwl");
}

bool IsSampleFile(const QString &path)
{
    return path.compare(SampleFilePath(), Qt::CaseInsensitive) == 0;
}

QString RecentFileDisplayText(const QString &path)
{
    if (path.size() <= kShownLength)
        return path;
    QString title = Qdf().FileTitle(path);
    if (title.size() > kShownLength)
        title = title.left(kShownLength) + QStringLiteral("...");
    // A drive path keeps its drive letter; a path from the root shows the root.
    if (path.size() > 1 && path.at(1) == QLatin1Char(':'))
        return path.left(1) + QStringLiteral(":\\...\\") + title;
    return path.left(1) + QStringLiteral(".../") + title;
}

void RefreshRecentFilesMenu(frmMain &window)
{
    MenuModel &menus = window.menus();
    const QString arrayName = QStringLiteral("mnuFileRecentFile");
    // Items are never taken out of the menu model: the ones past the list are hidden instead.
    for (MenuItem *item : menus.array(arrayName))
        item->setVisible(false);

    const QStringList entries = ReadRecentFiles();
    MenuItem *separator = menus.item(QStringLiteral("mnuFileRecentFileSepBar"));
    if (entries.value(0).isEmpty()) {
        separator->setVisible(false);
        menus.refresh();
        return;
    }
    separator->setVisible(true);
    for (int n = 1; n <= entries.size(); ++n) {
        const QString &entry = entries.at(n - 1);
        if (entry.isEmpty())
            break;
        MenuItem *item = menus.item(arrayName, n - 1);
        if (!item) {
            // The File menu was built with the designed item; the added ones follow it at its end.
            item = menus.addArrayItem(arrayName, QString());
            if (QMenu *file = window.mnuFile())
                file->addAction(item->action());
        }
        item->setCaption(QStringLiteral("&") + QString::number(n) + QLatin1Char(' ') + RecentFileDisplayText(entry));
        item->setTag(entry);
        item->setVisible(true);
    }
    menus.refresh();
}
