/*
 * Works out which styles and sizes can be offered for a font and converts styles to and from
 * weight and italic flag. The conversions rely on the style codes being bits, bold italic being
 * the bold and italic bits together. The size list takes its heights from coverCharacterHeight()
 * and uses them to drop sizes that would look the same on the screen.
 */
#include "model/FontChoices.h"

#include "kit/ODFontProperties.h"

#include <algorithm>

std::optional<CoverFontStyle> coverFontStyleOf(int weight, bool italic) {
    const bool bold = weight == CODFontProperties::kBold;
    // Bold is tested before italic so that 700 with italic gives bold italic. Weight 300 with
    // italic gives italic, and 300 upright falls through to none.
    if (bold)
        return italic ? CoverFontStyle::BoldItalic : CoverFontStyle::Bold;
    if (italic)
        return CoverFontStyle::Italic;
    if (weight == CODFontProperties::kRegular)
        return CoverFontStyle::Regular;
    return std::nullopt;
}

int coverWeightOf(CoverFontStyle style) {
    return (static_cast<int>(style) & static_cast<int>(CoverFontStyle::Bold)) != 0
               ? CODFontProperties::kBold
               : CODFontProperties::kRegular;
}

bool coverItalicOf(CoverFontStyle style) {
    return (static_cast<int>(style) & static_cast<int>(CoverFontStyle::Italic)) != 0;
}

std::vector<CoverFontStyle> coverStyleChoices(bool regular, bool bold, bool italic) {
    std::vector<CoverFontStyle> styles;
    if (regular)
        styles.push_back(CoverFontStyle::Regular);
    if (bold || regular)
        styles.push_back(CoverFontStyle::Bold);
    if (italic || regular)
        styles.push_back(CoverFontStyle::Italic);
    if (regular || bold || italic)
        styles.push_back(CoverFontStyle::BoldItalic);
    return styles;
}

int coverCharacterHeight(int points, int dpiY) {
    // Widened before multiplying, so a large size times the resolution cannot overflow an int.
    const long long product = static_cast<long long>(points) * dpiY;
    // Adding half the divisor, with the sign of the product, makes the truncating division round
    // half away from zero: 9 points at 100 dpi is 900, 936 / 72 is 13, and the height is -13.
    const long long rounded = product >= 0 ? (product + 36) / 72 : (product - 36) / 72;
    return -static_cast<int>(rounded);
}

std::vector<CFontSizeChoice> coverFontSizeChoices(bool scalable,
                                                  const std::vector<int>& rasterPoints, int dpiY) {
    std::vector<int> points =
        scalable ? std::vector<int>(kScalableFontSizes.begin(), kScalableFontSizes.end())
                 : rasterPoints;
    std::vector<CFontSizeChoice> choices;
    for (int size : points) {
        const int height = coverCharacterHeight(size, dpiY);
        // At 36 dpi, 9 and 10 points both come to -5, so whichever comes first in the input stays
        // and the other is dropped.
        const bool known =
            std::any_of(choices.begin(), choices.end(),
                        [height](const CFontSizeChoice& c) { return c.height == height; });
        if (known)
            continue;
        // Raster sizes may come in any order, so each goes in before the first larger one, or at
        // the end when there is none.
        const auto larger =
            std::find_if(choices.begin(), choices.end(),
                         [size](const CFontSizeChoice& c) { return c.points > size; });
        choices.insert(larger, {size, height});
    }
    return choices;
}
