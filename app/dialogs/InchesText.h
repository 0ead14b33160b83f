// Lengths as the preference pages show and read them: inches with one decimal, typed
// back as a plain decimal number (digits and at most one point, no sign).
#pragma once

#include <QString>
#include <optional>

// "%.1f" of tenths / 10.
QString TenthsAsInches(int tenths);

// Ten times the typed number, truncated; none for a text that is no plain decimal number.
// An empty text reads as 0. The product is taken to the nearest millionth first, so that
// 2.3 gives 23 tenths and not 22.
std::optional<int> TenthsOfTyped(const QString& text);

// Whether text is the start of a number that can still grow into a non-zero one: empty,
// zeros, with or without a point after them ("", "0", "0.", ".").
bool IsZeroPrefix(const QString& text);
