// Rich-text output of a report page. Qt reads rich text but writes none, so the report is
// written here from its document: per paragraph the indents, tab stops and alignment, per run
// of text its font and size, tabs, and every character outside ASCII as a Unicode escape.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

QByteArray DocumentToRtf(const QTextDocument &document);

// Writes the document to path as a whole or not at all: the file there (if any) is replaced only
// once the new one is complete, and no partial file is left. False with the reason in error
// ("Insufficient disk space." on a full disk) when it could not be written.
bool WriteRtfFile(const QString &path, const QTextDocument &document, QString *error);
