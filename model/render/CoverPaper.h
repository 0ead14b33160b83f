// The three pages a cover page can be drawn on, and the measures that go with them: the
// canvas runs at 200 logical units per inch, record positions are hundredths of an inch.
#pragma once

#include <QPageSize>
#include <QString>
#include <cstdint>

inline constexpr int kCoverUnitsPerInch = 200;

// Page types, numbered as the `PageType` preference stores them. None stands for no page
// type chosen yet, and for a stored number that names none.
enum class CoverPageType { None = 0, Letter = 1, Legal = 2, A4 = 3 };

// A stored number as a page type, and back.
CoverPageType coverPageTypeFromNumber(std::uint32_t number);
inline std::uint32_t coverPageTypeNumber(CoverPageType pageType) {
    return static_cast<std::uint32_t>(pageType);
}

struct CCoverPaper {
    CoverPageType pageType;
    int paperCode;     // the printer's paper code: 1, 5, 9
    float widthInches; // held in single precision: the A4 height then gives 2337 units
    float heightInches;
    const char* pglength; // the record's `pglength`
    int heightField;      // the record's `height`: the page settings' length divided by ten
    const char* caption;

    // Logical size: inches divided by the size of one logical unit, truncated toward zero
    // (in double: a float product would round 2337.9999 up to 2338).
    int WidthUnits() const { return static_cast<int>(double(widthInches) * kCoverUnitsPerInch); }
    int HeightUnits() const { return static_cast<int>(double(heightInches) * kCoverUnitsPerInch); }
};

// The page of a page type; None gives Letter.
const CCoverPaper& coverPaper(CoverPageType pageType);
bool coverPageTypeKnown(CoverPageType pageType);
// The printer's paper of a page type (by its paper code): what prints and PDF files of a
// cover page are made on.
QPageSize coverPrinterPageSize(CoverPageType pageType);

// `pglength` read back: "A4" is A4, "legal" Legal (any case), anything else Letter.
CoverPageType coverPageTypeFromLength(const char* pglength);

// Canvas units to record hundredths of an inch: the measure in inches times 100, rounded
// half away from zero; and back (hundredths times two).
int coverHundredths(int units);
inline int coverUnitsFromHundredths(int hundredths) {
    return hundredths * 2;
}
