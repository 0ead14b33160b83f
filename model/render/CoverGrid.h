// The grid settings a cover page carries in its record's `preferences` text:
// "visible,snap,horizontal,vertical", the spacings in tenths of an inch.
#pragma once

#include <QString>

struct CCoverGrid {
    bool visible = true;
    bool snap = true;
    double hspacing = 0.1; // inches
    double vspacing = 0.1;

    bool operator==(const CCoverGrid&) const = default;
};

QString coverPreferencesText(const CCoverGrid& grid);

// Reads the four integers back (commas taken as blanks; a spacing of 0 or less becomes
// one tenth). An empty text, or one without four integers, leaves grid as it was and
// gives false.
bool coverGridFromPreferences(const char* text, CCoverGrid& grid);
