// Conversions of stored property values into the types of the command button's properties.
// Each gives no value when the stored one does not convert, so that the reader skips that
// property alone.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QString>
#include <QVariant>

#include <optional>

// Whole numbers round half to even; out of range gives nothing. Colours keep their bits.
std::optional<qint32> toInt32Value(const QVariant& value);
// Beyond the single-precision range gives nothing.
std::optional<float> toSingleValue(const QVariant& value);
// Numbers are True when not 0; text True, False or a number.
std::optional<bool> toBooleanValue(const QVariant& value);
std::optional<QString> toStringValue(const QVariant& value);
std::optional<QFont> toFontValue(const QVariant& value);
// A null pixmap is "no picture".
std::optional<QPixmap> toPictureValue(const QVariant& value);

// The numeric value of an integer, colour, float or boolean entry (True is -1).
std::optional<double> numericValue(const QVariant& value);
