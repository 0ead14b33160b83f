// What the font page offers for one installed font family: the styles, by the style
// codes the designer has always used (64 regular, 32 bold, 1 italic, 33 bold italic), and
// the point sizes with the character height each stands for on the screen.
#pragma once

#include <array>
#include <optional>
#include <vector>

enum class CoverFontStyle : int {
    Italic = 0x01,
    Bold = 0x20,
    BoldItalic = 0x21,
    Regular = 0x40,
};

// The style of a weight and italic flag: weight 700 is bold, 400 regular; any other
// weight counts only with italic (as italic). None for a weight that is neither.
std::optional<CoverFontStyle> coverFontStyleOf(int weight, bool italic);
// Weight 700 or 400, and the italic flag, of a style.
int coverWeightOf(CoverFontStyle style);
bool coverItalicOf(CoverFontStyle style);

// The style list of a family with the given faces: "Regular" when it has a regular face,
// "Bold" and "Italic" when it has that face or a regular one to derive it from, "Bold
// Italic" when it has any of them.
std::vector<CoverFontStyle> coverStyleChoices(bool regular, bool bold, bool italic);

// The sizes a scalable font offers.
inline constexpr std::array<int, 15> kScalableFontSizes = {8,  9,  10, 11, 12, 14, 16, 18,
                                                           20, 22, 24, 26, 28, 36, 48};

struct CFontSizeChoice {
    int points;
    // The character height for the screen: minus the point size in pixels, rounded.
    int height;
    bool operator==(const CFontSizeChoice&) const = default;
};

// The height of a point size on a screen of dpiY pixels per inch: -(points * dpiY / 72),
// rounded half away from zero.
int coverCharacterHeight(int points, int dpiY);

// The size list in ascending order of points: the fifteen sizes for a scalable family,
// else the family's raster sizes; a size whose height is already listed is left out.
std::vector<CFontSizeChoice> coverFontSizeChoices(bool scalable,
                                                  const std::vector<int>& rasterPoints, int dpiY);
