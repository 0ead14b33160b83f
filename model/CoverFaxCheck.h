// CCoverFaxCheck: what on a cover page will not survive a fax. A fax sends the page at
// 98 scan lines per inch (standard resolution), in black and white, through a printer
// that cannot reach the page's edges, and the server fills the fields with values that
// may be long. The check reads a cover page record, as saved or as built from the canvas,
// and names each component that would suffer, with why.
#pragma once

#include "client/obj.h"
#include "model/render/CoverRecord.h"

#include <QRect>
#include <QString>
#include <vector>

// The margin guides, in canvas units from the page's edges: the band the printer cannot
// reach. Letter pages lose less at the foot than Legal and A4.
inline constexpr int kCoverGuideLeft = 40;
inline constexpr int kCoverGuideTop = 20;
inline constexpr int kCoverGuideRight = 60;
inline constexpr int kCoverGuideBottomLetter = 20;
inline constexpr int kCoverGuideBottomOther = 120;

// The printable area inside the margin guides of a page of that size, in canvas units.
QRect coverMarginGuides(QSize page, bool letter);

enum class FaxProblem {
    SmallText, // a font below kCoverFaxMinPoints
    ThinLine,  // a horizontal line of an image thinner than one scan line
    OutsideGuides,
    Overflow,    // the field's longest usual value does not fit its box
    MostlyBlack, // an image more than 90 % black
    MostlyWhite, // a placed image more than 90 % white
    OverlappingFields,
};

inline constexpr int kCoverFaxMinPoints = 7;

// One row of the check: the component (its caption and its box in the record, by which
// the designer finds it on the canvas) and what is wrong with it.
struct CCoverFaxFinding {
    FaxProblem problem;
    QString component;
    CCoverRect rect;
    QString text; // "From Name: text of 6 points is smaller than 7 points"
};

class CCoverFaxCheck {
public:
    // Where the record's images are looked for when their stored path does not exist.
    void SetImageDirectory(const QString& directory) { m_imageDirectory = directory; }

    // The findings in the record's order: labels and fields, then images, then each pair
    // of overlapping fields. Text is measured with Qt's fonts, so a QGuiApplication must
    // exist.
    std::vector<CCoverFaxFinding> Check(const obj_t* record) const;

private:
    QString m_imageDirectory;
};
