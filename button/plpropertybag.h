// The property bag in which the command button keeps its settings, and its text form.
//
// A bag is an ordered list of named entries. Names are found without regard to case. Writing
// an entry whose value equals its default stores nothing (and drops an earlier entry of that
// name), so a bag holds only what differs from the defaults; reading an absent entry gives the
// default back. Values are 32-bit integers, colours (unsigned 32-bit), booleans, single and
// double floats, strings, fonts and pictures.
//
// The text form holds one entry a line, "Name = value":
//   integers 12 or -3; colours 0x8000000F; floats 1.5; booleans True, False;
//   strings "Go to &payment calendar" (\" \\ \n \r \t \uXXXX escapes);
//   fonts font("MS Sans Serif", 8.25, 400, 0) (face, points, weight, 1 italic + 2 underline
//   + 4 strikeout); pictures picture("<PNG in base64>"); no picture Nothing.
// A value that cannot be read is kept as it stands, so that reading the entry fails for that
// entry alone and every other entry still applies. Lines starting with # are comments.
// A form resource holds the bags of several controls, each under a "[controlName]" line.
#pragma once

#include "tvnplcmdbtn_export.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <utility>

// A stored value whose text could not be read; no conversion accepts it.
struct PLUnreadableValue {
    QString text;
};
Q_DECLARE_METATYPE(PLUnreadableValue)

class TVNPLCMDBTN_EXPORT PLPropertyBag
{
public:
    // The stored value of the entry, or defaultValue when there is none.
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const;
    // Stores value under name unless it equals defaultValue (then the entry is dropped).
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue);

    // Numbers compare by value across integer, colour, float and boolean (True is -1);
    // strings exactly; a font or picture equals its default only when both are no object.
    static bool equalsDefault(const QVariant& value, const QVariant& defaultValue);

    // Raw access, for the host's own entries kept beside the control's.
    bool contains(const QString& name) const;
    QVariant value(const QString& name) const; // invalid when absent
    void setValue(const QString& name, const QVariant& value);
    void remove(const QString& name);
    QStringList names() const;
    qsizetype count() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void clear() { m_entries.clear(); }

    QString toText() const;
    // Lines that are not entries are skipped and described in errors; unreadable values are
    // kept (and described) so that only their own entry fails on reading.
    static PLPropertyBag fromText(const QString& text, QStringList* errors = nullptr);

private:
    qsizetype indexOf(const QString& name) const;

    QList<std::pair<QString, QVariant>> m_entries;

    friend class PLFormResource;
};

// The bags of the controls of one window, by control name (found without regard to case).
class TVNPLCMDBTN_EXPORT PLFormResource
{
public:
    // The bag of the control, created empty when there is none yet.
    PLPropertyBag& bag(const QString& controlName);
    // The bag of the control, or nullptr.
    const PLPropertyBag* find(const QString& controlName) const;
    QStringList controlNames() const;

    QString toText() const;
    static PLFormResource fromText(const QString& text, QStringList* errors = nullptr);
    // Reads a text resource (a file or a Qt resource path); a file that cannot be read gives an
    // empty resource and an error. A Qt resource is read once: later calls get a copy of it.
    static PLFormResource fromFile(const QString& path, QStringList* errors = nullptr);

private:
    std::deque<std::pair<QString, PLPropertyBag>> m_bags; // references to bags stay valid
};
