// SettingsStore: the per-user settings of the program, one group per section, every value a
// string (an INI file with organisation "Tessivane" and application "Coinwell").
//
// read() and write() are the store's two operations. The readXxx() helpers apply the one rule
// that every reader follows: a missing key gives the default and writes nothing; a value that
// does not convert to its kind, or lies outside its range, gives the default, which is written
// back at once. Readers with their own exceptions to the rule use the parseXxx() functions.
//
// Tests keep away from the user's settings with QStandardPaths::setTestModeEnabled(true), their
// own XDG_CONFIG_HOME, or a file of their own given to setFile().
#pragma once

#include "variant/platform_export.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

class CWLPLATFORM_EXPORT SettingsStore {
public:
    // The stored text, or defaultValue when the key does not exist.
    static QString read(const QString &section, const QString &key, const QString &defaultValue = QString());
    static void write(const QString &section, const QString &key, const QString &value);
    // Writes the keys of section whose stored text is not already their value (a missing key is
    // written, even with ""), in one save of the file; a file that holds them all is not written.
    static void writeChanged(const QString &section, const QList<std::pair<QString, QString>> &values);
    static bool contains(const QString &section, const QString &key);
    static void remove(const QString &section, const QString &key);

    // The read-and-repair rule, by kind.
    static bool readBoolean(const QString &section, const QString &key, bool defaultValue);
    static qint32 readWholeNumber(const QString &section, const QString &key, qint32 defaultValue);
    static qint32 readWholeNumber(const QString &section, const QString &key, qint32 defaultValue,
                                  qint32 lowest, qint32 highest);
    static float readMeasure(const QString &section, const QString &key, float defaultValue);

    // Conversions of the four kinds (text needs none).
    // Boolean: True and False in any letter case, or a number (True unless zero).
    static std::optional<bool> parseBoolean(const QString &text);
    static QString formatBoolean(bool value);
    // Whole number: a number rounded to the nearest whole number (halves to even) within 32 bits.
    static std::optional<qint32> parseWholeNumber(const QString &text);
    static QString formatWholeNumber(qint32 value);
    // Measure: a single-precision number (twips).
    static std::optional<float> parseMeasure(const QString &text);
    static QString formatMeasure(float value);

    // The settings file in use, and a file of the caller's own in place of the user's (an
    // empty path goes back to the user's).
    static QString fileName();
    static void setFile(const QString &path);

    SettingsStore() = delete;
};
