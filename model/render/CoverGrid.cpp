#include "model/render/CoverGrid.h"

#include <cstdio>
#include <string>

namespace {

// A spacing in inches as whole tenths, at least 1. The spacing may come from a float
// (0.7f * 10 is 6.9999…), so a hair is added before truncating.
int tenths(double inches) {
    const int value = static_cast<int>(inches * 10.0 + 1e-6);
    return value < 1 ? 1 : value;
}

} // namespace

QString coverPreferencesText(const CCoverGrid& grid) {
    return QString::asprintf("%d,%d,%d,%d", grid.visible ? 1 : 0, grid.snap ? 1 : 0,
                             tenths(grid.hspacing), tenths(grid.vspacing));
}

bool coverGridFromPreferences(const char* text, CCoverGrid& grid) {
    if (text == nullptr || *text == '\0')
        return false;
    std::string blanks(text);
    for (char& c : blanks)
        if (c == ',')
            c = ' ';
    int visible = 0, snap = 0, h = 0, v = 0;
    if (std::sscanf(blanks.c_str(), "%d %d %d %d", &visible, &snap, &h, &v) != 4)
        return false;
    grid.visible = visible != 0;
    grid.snap = snap != 0;
    grid.hspacing = (h <= 0 ? 1 : h) / 10.0;
    grid.vspacing = (v <= 0 ? 1 : v) / 10.0;
    return true;
}
