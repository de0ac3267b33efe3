// Pixel measures as the property pages show and read them: the user's decimal separator, no
// grouping, up to seven significant digits.
#pragma once

#include <QString>

#include <optional>

QString measureText(float value);
// Nothing for text that is no number, or a number beyond the single-precision range.
std::optional<float> measureFromText(const QString& text);
