#include "model/render/CoverPaper.h"

#include <array>
#include <strings.h>

namespace {

const std::array<CCoverPaper, 3> kPapers{{
    {kPageLetter, 1, 8.5f, 11.0f, "letter", 1100, "Letter"},
    {kPageLegal, 5, 8.5f, 14.0f, "legal", 1400, "Legal"},
    {kPageA4, 9, 8.26f, 11.69f, "A4", 2970, "A4"},
}};

} // namespace

bool coverPageTypeKnown(int pageType) {
    return pageType >= kPageLetter && pageType <= kPageA4;
}

const CCoverPaper& coverPaper(int pageType) {
    return coverPageTypeKnown(pageType) ? kPapers[pageType - 1] : kPapers[0];
}

QPageSize coverPrinterPageSize(int pageType) {
    switch (coverPaper(pageType).paperCode) {
    case 5:
        return QPageSize(QPageSize::Legal);
    case 9:
        return QPageSize(QPageSize::A4);
    default:
        return QPageSize(QPageSize::Letter);
    }
}

int coverPageTypeFromLength(const char* pglength) {
    if (pglength == nullptr)
        return kPageLetter;
    if (strcasecmp(pglength, "A4") == 0)
        return kPageA4;
    if (strcasecmp(pglength, "legal") == 0)
        return kPageLegal;
    return kPageLetter;
}

int coverHundredths(int units) {
    // A unit is exactly half a hundredth, so the rounding is done on integers: through a
    // double, 201 units (1.005 in) would come out as 100.4999… and round down.
    static_assert(kCoverUnitsPerInch == 200);
    return units >= 0 ? (units + 1) / 2 : -((-units + 1) / 2);
}
