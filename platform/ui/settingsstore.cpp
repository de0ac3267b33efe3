/*
 * Keeps settings as text in an INI file, through a QSettings object opened afresh whenever one is
 * needed, so the only state held between calls is the path that replaces the user's file. The
 * typed readers test for the key, read its text and hand it to the matching parser; when no usable
 * value comes back, the formatted default is written over the stored text. Numbers are parsed in
 * the C locale, so a file reads alike whatever the user's locale.
 */
#include "settingsstore.h"

#include <QLocale>
#include <QSettings>

#include <cmath>
#include <limits>
#include <memory>

namespace {

QString &overrideFile()
{
    static QString path;
    return path;
}

std::unique_ptr<QSettings> openStore()
{
    if (!overrideFile().isEmpty())
        return std::make_unique<QSettings>(overrideFile(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tessivane"),
                                       QStringLiteral("Coinwell"));
}

QString address(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

std::optional<double> parseNumber(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // QLocale takes "inf" and "nan" as numbers, so they are turned away here; a NaN would slip
    // through the callers' range tests, since every comparison with it is false.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

QString SettingsStore::read(const QString &section, const QString &key, const QString &defaultValue)
{
    // A key stored with empty text still gives a valid value, so it reads as "" and not as the
    // default.
    const QVariant value = openStore()->value(address(section, key));
    if (!value.isValid())
        return defaultValue;
    // A hand-edited value with an unquoted comma reads as a list; it is still one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

void SettingsStore::write(const QString &section, const QString &key, const QString &value)
{
    auto store = openStore();
    store->setValue(address(section, key), value);
    store->sync();
}

void SettingsStore::writeChanged(const QString &section, const QList<std::pair<QString, QString>> &values)
{
    auto store = openStore();
    bool changed = false;
    for (const auto &[key, value] : values) {
        const QString at = address(section, key);
        // Only a plain text equal to the value is left: a list read from a hand-edited value is
        // written back as the one text it stands for, as write() would.
        const QVariant stored = store->value(at);
        // The type is tested too because a missing key's toString() is also empty and would pass
        // for a stored "".
        if (stored.typeId() == QMetaType::QString && stored.toString() == value)
            continue;
        store->setValue(at, value);
        changed = true;
    }
    if (changed)
        store->sync();
}

bool SettingsStore::contains(const QString &section, const QString &key)
{
    return openStore()->contains(address(section, key));
}

void SettingsStore::remove(const QString &section, const QString &key)
{
    auto store = openStore();
    store->remove(address(section, key));
    store->sync();
}

bool SettingsStore::readBoolean(const QString &section, const QString &key, bool defaultValue)
{
    // The key is tested first because read() cannot tell a missing key from one holding the
    // default's text, and only a key that exists may be repaired.
    if (!contains(section, key))
        return defaultValue;
    if (const auto value = parseBoolean(read(section, key)))
        return *value;
    write(section, key, formatBoolean(defaultValue));
    return defaultValue;
}

qint32 SettingsStore::readWholeNumber(const QString &section, const QString &key, qint32 defaultValue)
{
    return readWholeNumber(section, key, defaultValue, std::numeric_limits<qint32>::min(),
                           std::numeric_limits<qint32>::max());
}

qint32 SettingsStore::readWholeNumber(const QString &section, const QString &key, qint32 defaultValue,
                                      qint32 lowest, qint32 highest)
{
    if (!contains(section, key))
        return defaultValue;
    const auto value = parseWholeNumber(read(section, key));
    // A value out of range is replaced, not clamped: with 1 to 10 and a default of 5, a stored
    // "12" returns 5 and becomes "5" in the file.
    if (value && *value >= lowest && *value <= highest)
        return *value;
    write(section, key, formatWholeNumber(defaultValue));
    return defaultValue;
}

float SettingsStore::readMeasure(const QString &section, const QString &key, float defaultValue)
{
    if (!contains(section, key))
        return defaultValue;
    if (const auto value = parseMeasure(read(section, key)))
        return *value;
    write(section, key, formatMeasure(defaultValue));
    return defaultValue;
}

std::optional<bool> SettingsStore::parseBoolean(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // So "-1" and "0.5" are true and "0.0" is false, while "yes" is refused.
    if (const auto number = parseNumber(trimmed))
        return *number != 0;
    return std::nullopt;
}

QString SettingsStore::formatBoolean(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<qint32> SettingsStore::parseWholeNumber(const QString &text)
{
    const auto number = parseNumber(text);
    if (!number)
        return std::nullopt;
    const double rounded = std::nearbyint(*number);  // the default rounding mode: halves to even
    // Tested after rounding, so 2147483647.4 is accepted and 2147483647.6 is refused; converting a
    // double beyond the range to qint32 would be undefined.
    if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

QString SettingsStore::formatWholeNumber(qint32 value)
{
    return QString::number(value);
}

std::optional<float> SettingsStore::parseMeasure(const QString &text)
{
    const auto number = parseNumber(text);
    // The test is made in double, before the narrowing: 1e39 is a finite double but lies beyond
    // what a float holds.
    if (!number || std::fabs(*number) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*number);
}

QString SettingsStore::formatMeasure(float value)
{
    // Seven digits drop the noise that widening brings: 0.1f becomes 0.10000000149 as a double and
    // is written "0.1".
    return QString::number(static_cast<double>(value), 'g', 7);
}

QString SettingsStore::fileName()
{
    return openStore()->fileName();
}

void SettingsStore::setFile(const QString &path)
{
    // Takes effect from the next call, as no store stays open.
    overrideFile() = path;
}
