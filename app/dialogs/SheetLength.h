// CSheetLength: lengths on the component property sheet, shown and typed in the sheet's
// unit and kept in canvas units (200 to the inch). Every conversion of the sheet goes
// through here, so that a unit of another size plugs in at one place.
#pragma once

#include <QString>
#include <optional>

class CSheetLength {
public:
    static CSheetLength Inches();

    // The unit's name as the sheet shows it beside a measure ("Inches").
    QString UnitName() const;
    // units in the unit, with the unit's decimals.
    QString Text(int units) const;
    // The canvas units of a typed text, to the nearest unit: a plain decimal number, a
    // leading minus allowed (its place or size is then refused for what it is); a number
    // far beyond any page is held at a value still far beyond it. None for any other text,
    // and for a sign or point with no digit yet.
    std::optional<int> Units(const QString& typed) const;
    // Whether a typed text can still grow into a number: empty, or a sign or point alone.
    static bool IsUnfinished(const QString& typed);

private:
    CSheetLength(double unitsPerUnit, int decimals, int nameId)
        : m_unitsPerUnit(unitsPerUnit), m_decimals(decimals), m_nameId(nameId) {}

    double m_unitsPerUnit;
    int m_decimals;
    int m_nameId;
};
