// What the tests of writes on a full disk share: the disk filled for a scope through the database
// layer's fault hook, the whole data file's rows (to show that a refused write left the file as it
// was), the message that names the cause, and the error boxes that told it.
#pragma once

#include "shell/globals.h"

#include "db/database.h"
#include "db/diskfull.h"
#include "db/recordset.h"
#include "ui/messageboxscript.h"

#include <QString>
#include <QStringList>

namespace DiskFullCheck {

// From the first write of a data file or its journal on, every write fails as on a full disk.
class FullDisk {
public:
    FullDisk() { db::TestHooks::fillDiskAt(1); }
    ~FullDisk() { db::TestHooks::fillDiskAt(0); }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;
};

// Every row of every table of the open data file, table by table.
inline QStringList fileContents()
{
    QStringList tables;
    {
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        for (; !rs->AtEOF(); rs->MoveNext())
            tables << rs->Fields(0).toString();
    }
    QStringList all;
    for (const QString &table : tables) {
        all << QStringLiteral("[%1]").arg(table);
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        for (; !rs->AtEOF(); rs->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs->FieldCount(); ++i)
                fields << rs->Fields(i).debugString();
            all << fields.join(QLatin1Char('|'));
        }
    }
    return all;
}

// The message of a failed write whose first sentence is first, on a full disk.
inline QString message(const QString &first)
{
    return first + QStringLiteral("\r\n\r\nThe possible reasons are:\r\nInsufficient disk space.");
}

// The same, from a pane that writes on leaving: the user is asked to leave without the change or stay.
inline QString leaveMessage(const QString &first)
{
    return message(first) + QStringLiteral("\r\n\r\nDo you want to leave without the change?\r\n"
                                           "Choose No to stay and try again.");
}

// The texts of the error boxes the script was asked, in order.
inline QStringList criticalTexts(const MessageBoxScript &boxes)
{
    QStringList texts;
    for (const MessageRequest &box : boxes.asked()) {
        if (box.icon == Msg::Critical)
            texts << box.text;
    }
    return texts;
}

}  // namespace DiskFullCheck
