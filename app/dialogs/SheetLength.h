// CSheetLength: lengths on the component property sheet, shown and typed in the sheet's
// unit (the designer's, View ▸ Units) and kept in canvas units (200 to the inch). Every
// conversion of the sheet goes through here. A metric length typed goes to the nearest
// hundredth of an inch, the step the cover page record keeps, so that what is saved is
// what the sheet shows; metric lengths are shown to the millimetre, coarser than that
// step, so a length typed shows again as it was typed.
#pragma once

#include "model/LengthUnit.h"

#include <QString>
#include <optional>

class CSheetLength {
public:
    static CSheetLength Inches();
    static CSheetLength Of(LengthUnit unit);

    // The unit's name as the sheet shows it beside a measure ("Inches", "cm", "mm").
    QString UnitName() const;
    // units in the unit, with the unit's decimals (more for a length that would read as 0).
    QString Text(int units) const;
    // The canvas units of a typed text, to the nearest step: a plain decimal number, a
    // leading minus allowed (its place or size is then refused for what it is); a number
    // far beyond any page is held at a value still far beyond it. None for any other text,
    // and for a sign or point with no digit yet.
    std::optional<int> Units(const QString& typed) const;
    // Whether a typed text can still grow into a number: empty, or a sign or point alone.
    static bool IsUnfinished(const QString& typed);

private:
    CSheetLength(double unitsPerUnit, int decimals, int stepUnits, QString name)
        : m_unitsPerUnit(unitsPerUnit), m_decimals(decimals), m_stepUnits(stepUnits),
          m_name(std::move(name)) {}

    double m_unitsPerUnit;
    int m_decimals;
    int m_stepUnits; // canvas units a typed length is rounded to
    QString m_name;
};
