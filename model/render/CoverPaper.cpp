/*
 * Looks up cover page sizes in one fixed table, whether the key is a stored number, a `pglength`
 * or a page type, and rounds canvas units to record hundredths.
 */
#include "model/render/CoverPaper.h"

#include <array>
#include <strings.h>

namespace {

// Kept in the order of the page type numbers, because coverPaper takes entry number - 1: Legal is
// 2 and so kPapers[1].
const std::array<CCoverPaper, 3> kPapers{{
    {CoverPageType::Letter, 1, 8.5f, 11.0f, "letter", 1100, "Letter"},
    {CoverPageType::Legal, 5, 8.5f, 14.0f, "legal", 1400, "Legal"},
    {CoverPageType::A4, 9, 8.26f, 11.69f, "A4", 2970, "A4"},
}};

} // namespace

CoverPageType coverPageTypeFromNumber(std::uint32_t number) {
    for (const CCoverPaper& paper : kPapers)
        if (coverPageTypeNumber(paper.pageType) == number)
            return paper.pageType;
    return CoverPageType::None;
}

bool coverPageTypeKnown(CoverPageType pageType) {
    return pageType == CoverPageType::Letter || pageType == CoverPageType::Legal ||
           pageType == CoverPageType::A4;
}

const CCoverPaper& coverPaper(CoverPageType pageType) {
    return coverPageTypeKnown(pageType) ? kPapers[coverPageTypeNumber(pageType) - 1] : kPapers[0];
}

QPageSize coverPrinterPageSize(CoverPageType pageType) {
    switch (coverPaper(pageType).paperCode) {
    case 5:
        return QPageSize(QPageSize::Legal);
    case 9:
        return QPageSize(QPageSize::A4);
    default:
        return QPageSize(QPageSize::Letter);
    }
}

CoverPageType coverPageTypeFromLength(const char* pglength) {
    // An unset length is sorted out first, since strcasecmp must not be given null.
    if (pglength == nullptr)
        return CoverPageType::Letter;
    if (strcasecmp(pglength, "A4") == 0)
        return CoverPageType::A4;
    if (strcasecmp(pglength, "legal") == 0)
        return CoverPageType::Legal;
    return CoverPageType::Letter;
}

int coverHundredths(int units) {
    // A unit is exactly half a hundredth, so the rounding is done on integers: through a
    // double, 201 units (1.005 in) would come out as 100.4999… and round down.
    static_assert(kCoverUnitsPerInch == 200);
    // Integer division cuts toward zero, so one is added before halving and negatives are
    // mirrored: 201 gives 101, -201 gives -101, 200 stays 100.
    return units >= 0 ? (units + 1) / 2 : -((-units + 1) / 2);
}
