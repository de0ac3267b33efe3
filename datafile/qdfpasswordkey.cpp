/*
 * Builds the key bytes of a file and changes its password by testing the old key with HasKey
 * before Rekey runs.
 */
#include "qdfpasswordkey.h"

#include "qdfaccesskey.h"

#include "variant/cwlerror.h"

bool IsQdfAccessKey(const QString &strLumo)
{
    return strLumo == QLatin1String(kQdfAccessKey);
}

QByteArray QdfKey(const QString &strPassword)
{
    return QByteArray(kQdfAccessKey) + strPassword.toUtf8();
}

void ChangeQdfPassword(db::Database &dbQdf, const QString &strOldPassword, const QString &strNewPassword)
{
    if (!dbQdf.HasKey(QdfKey(strOldPassword)))
        throw CwlError(db::Err::NotValidPassword, QStringLiteral("Not a valid password."));
    if (strNewPassword != strOldPassword)
        dbQdf.Rekey(QdfKey(strOldPassword), QdfKey(strNewPassword));
}

QString TrimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    // The bound first keeps a text of blanks empty; " ab " ends with first 1 and last 3, so mid
    // takes two characters.
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}
