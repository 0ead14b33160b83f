// The measure lengths are shown and typed in: inches, centimetres or millimetres. Lengths
// stay whole steps of a fraction of an inch wherever they are kept (tenths in the
// preferences, hundredths in the cover page record, 200ths on the canvas); a unit only
// changes how a step count is written and read back. Each unit writes enough decimals
// that reading a shown length gives back the same count, so showing and re-reading never
// drifts.
#pragma once

#include <QLocale>
#include <QString>
#include <optional>

enum class LengthUnit { Inch = 0, Centimetre = 1, Millimetre = 2 };

// The unit of the locale: inches where it measures so and in the C locale, centimetres
// elsewhere.
LengthUnit coverLengthUnitForLocale(const QLocale& locale);
// A stored unit number (LengthUnit's value), or none for a number it does not name.
std::optional<LengthUnit> coverLengthUnitFromNumber(unsigned number);

// The short name written after a length: "inches", "cm", "mm".
QString coverLengthUnitSuffix(LengthUnit unit);

// count steps of 1/perInch inch in unit: "%.1f" of tenths in inches (as the preferences
// have always shown them), and in the metric units the decimals the step needs.
QString coverLengthText(int count, int perInch, LengthUnit unit);

// The count of steps of 1/perInch inch a typed length stands for, or none for a text that
// is no plain decimal number (digits and at most one point, no sign; empty reads as 0).
// Inches are truncated to the step (so 8.49 is 84 tenths, as the preferences read it);
// metric lengths, which seldom fall on a step, go to the nearest one.
std::optional<int> coverLengthCount(const QString& text, int perInch, LengthUnit unit);

// Whether text is the start of a number that can still grow into a non-zero one: empty,
// zeros, with or without a point after them ("", "0", "0.", ".").
bool coverIsZeroPrefix(const QString& text);
