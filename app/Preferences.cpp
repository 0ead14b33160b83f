/*
 * Copies the preferences from and to a registry key. Read gathers everything in a local object and
 * assigns it only at the end, so a failed read leaves this object unchanged. Write stops at the
 * first failure, and the values set before it stay in the key.
 */
#include "app/Preferences.h"

#include "app/SettingsText.h"
#include "platform/Registry.h"

#include <array>
#include <utility>

bool CPreferences::Read(const platform::RegistryKey& key) {
    const auto face = settingsText(key.stringValue("FontFace"));
    if (!face)
        return false;
    CPreferences read;
    read.fontFace = *face;
    // Pairs each value name with the member it fills; all eleven must be present or the read
    // fails.
    const std::array<std::pair<const char*, std::uint32_t*>, 11> numbers = {{
        {"Italic", &read.italic},
        {"Bold", &read.bold},
        {"Size", &read.size},
        {"Wizard", &read.wizard},
        {"PageType", &read.pageType},
        {"TagPlacement", &read.tagPlacement},
        {"TextWidth", &read.textWidth},
        {"VertGrid", &read.vertGrid},
        {"HorizGrid", &read.horizGrid},
        {"Visible", &read.visible},
        {"SnapOn", &read.snapOn},
    }};
    for (const auto& [name, target] : numbers) {
        const auto number = key.dwordValue(name);
        if (!number)
            return false;
        *target = *number;
    }
    // A stored grid spacing of 0 is read as 1, so neither spacing is zero after a successful read.
    if (read.vertGrid == 0)
        read.vertGrid = 1;
    if (read.horizGrid == 0)
        read.horizGrid = 1;
    // Units is optional: without it the read still succeeds.
    if (const auto unit = key.dwordValue("Units"))
        read.units = coverLengthUnitFromNumber(*unit);
    *this = read;
    return true;
}

bool CPreferences::Write(const platform::RegistryKey& key, const TextWriter& writeText) const {
    if (writeText(key, "FontFace", fontFace) != 0)
        return false;
    // The names must match those in Read, which would reject a key lacking one of them.
    const std::array<std::pair<const char*, std::uint32_t>, 11> numbers = {{
        {"Italic", italic},
        {"Bold", bold},
        {"Wizard", wizard},
        {"PageType", pageType},
        {"TagPlacement", tagPlacement},
        {"TextWidth", textWidth},
        {"VertGrid", vertGrid},
        {"HorizGrid", horizGrid},
        {"Visible", visible},
        {"SnapOn", snapOn},
        {"Size", size},
    }};
    for (const auto& [name, number] : numbers) {
        if (key.setDword(name, number) != 0)
            return false;
    }
    // Unset units count as success and leave any Units value already in the key.
    return !units || key.setDword("Units", std::uint32_t(*units)) == 0;
}
