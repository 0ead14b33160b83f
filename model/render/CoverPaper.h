// The three pages a cover page can be drawn on, and the measures that go with them: the
// canvas runs at 200 logical units per inch, record positions are hundredths of an inch.
#pragma once

#include <QPageSize>
#include <QString>

inline constexpr int kCoverUnitsPerInch = 200;

// Page types as the application keeps them. They travel as int on purpose: the stored
// preference may hold any number, and 0 means no page type was chosen yet.
enum CoverPageType { kPageLetter = 1, kPageLegal = 2, kPageA4 = 3 };

struct CCoverPaper {
    int pageType;      // 1 Letter, 2 Legal, 3 A4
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

// The page of a page type; any value other than 1, 2 or 3 gives Letter.
const CCoverPaper& coverPaper(int pageType);
bool coverPageTypeKnown(int pageType);
// The printer's paper of a page type (by its paper code): what prints and PDF files of a
// cover page are made on.
QPageSize coverPrinterPageSize(int pageType);

// `pglength` read back: "A4" is A4, "legal" Legal (any case), anything else Letter.
int coverPageTypeFromLength(const char* pglength);

// Canvas units to record hundredths of an inch: the measure in inches times 100, rounded
// half away from zero; and back (hundredths times two).
int coverHundredths(int units);
inline int coverUnitsFromHundredths(int hundredths) {
    return hundredths * 2;
}
