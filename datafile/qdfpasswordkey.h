// The key of a data file and the checks around it. A file's key is the engine's access key
// followed by the user password, as UTF-8 bytes; the access key alone protects a file without
// a user password. Internal to the engine but for QdfKey, which the program's backup opens its
// copy with; neither key nor password is ever logged or shown.
#pragma once

#include "cwlf_export.h"
#include "db/database.h"

#include <QByteArray>
#include <QString>

// The most characters a user password may have; the password boxes remove blanks at either end.
// The key is made from a password of any length in the same way.
constexpr int kQdfMaxPasswordLength = 128;

// Whether a caller passed the access key (exact comparison, letter case counts).
bool IsQdfAccessKey(const QString &strLumo);

// The database key of a file whose user password is strPassword (empty: none).
CWLF_EXPORT QByteArray QdfKey(const QString &strPassword);

// Changes the user password of the open file from strOldPassword to strNewPassword. Raises
// 3031 when strOldPassword is not the one in force, so "changing" a password to itself only
// verifies it and rewrites nothing. A real change rekeys the file, outside any transaction.
void ChangeQdfPassword(db::Database &dbQdf, const QString &strOldPassword, const QString &strNewPassword);

// Blanks removed at both ends (blanks only, as the password boxes have always trimmed).
QString TrimBlanks(const QString &text);
