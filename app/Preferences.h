// The user's preferences that seed new pages and components, kept under the program
// key's "Settings" sub-key. The twelve values are read all or nothing; the unit lengths
// are shown in is kept beside them once the user chose one.
#pragma once

#include "model/LengthUnit.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform {
class RegistryKey;
}

// The program key's sub-key that holds the preferences, the window's place and its bars.
inline constexpr const char* kSettingsSubKey = "\\Settings";

struct CPreferences {
    QString fontFace = QStringLiteral("Times New Roman");
    std::uint32_t italic = 0;
    std::uint32_t bold = 0;
    std::uint32_t size = 10;
    std::uint32_t wizard = 1;
    std::uint32_t pageType = 0;
    std::uint32_t tagPlacement = 0;
    std::uint32_t textWidth = 10; // tenths of an inch
    std::uint32_t vertGrid = 1;   // tenths of an inch, at least 1
    std::uint32_t horizGrid = 1;  // tenths of an inch, at least 1
    std::uint32_t visible = 1;
    std::uint32_t snapOn = 1;
    // View ▸ Units; none until the user chose one, so the locale's measure holds.
    std::optional<LengthUnit> units;

    int Weight() const { return bold ? 700 : 400; }
    LengthUnit Units() const { return units.value_or(coverLengthUnitForLocale(QLocale())); }

    // Takes all twelve values from key, or none (false) when any cannot be read. A stored
    // grid spacing of 0 reads as 1. `Units` is read on its own: missing or naming no unit,
    // the locale's holds.
    bool Read(const platform::RegistryKey& key);
    // Writes FontFace, Italic, Bold, Wizard, PageType, TagPlacement, TextWidth, VertGrid,
    // HorizGrid, Visible, SnapOn, Size in this order, then Units when the user chose one,
    // stopping at the first failure (false).
    // The face goes through writeText, which writes a text value of the settings file
    // (0 or -1).
    using TextWriter =
        std::function<int(const platform::RegistryKey& key, const char* name, const QString& text)>;
    bool Write(const platform::RegistryKey& key, const TextWriter& writeText) const;
};
