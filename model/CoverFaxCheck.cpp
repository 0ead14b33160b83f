#include "model/CoverFaxCheck.h"

#include "kit/ODComponent.h"
#include "model/CoverWorstValues.h"
#include "model/render/CoverImages.h"
#include "model/render/CoverPaper.h"
#include "model/render/CoverRecord.h"
#include "model/render/CoverRenderer.h"
#include "model/render/TagCatalogue.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// One scan line at standard resolution (98 lines per inch) in canvas units: a black run
// of fewer rows than this can fall between two scan lines.
constexpr double kScanLineUnits = double(kCoverUnitsPerInch) / 98.0;
// A thin run counts as a line once it is this long (a tenth of an inch); shorter runs are
// the strokes of drawn letters and dots.
constexpr int kMinLineLength = kCoverUnitsPerInch / 10;
constexpr double kMostlyShare = 0.9;
// A picture no thicker than this one way is a rule or a bar, solid black by design: a
// fax carries it as well as a line of text, so its black share says nothing.
constexpr int kRuleThickness = kCoverUnitsPerInch / 4;

QString tagCaption(const CCoverTag& tag) {
    if (tag.tagType == kTagTypeDef)
        return QCoreApplication::translate("CCoverFaxCheck", "Label \"%1\"").arg(tag.tagVal);
    return tag.tagDesc.isEmpty() ? tag.tagName : tag.tagDesc;
}

QString imageCaption(const CCoverImage& image) {
    const QString file = image.path.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    return image.background
               ? QCoreApplication::translate("CCoverFaxCheck", "Background image %1").arg(file)
               : QCoreApplication::translate("CCoverFaxCheck", "Image %1").arg(file);
}

bool insideGuides(const CCoverRect& rect, const QRect& guides) {
    return guides.contains(coverRectToUnits(rect), false) || coverRectToUnits(rect).isEmpty();
}

// The image as it lands on the page, so that line widths are measured in page units.
CMonoBitmap asPlaced(const CMonoBitmap& bitmap, const CCoverImage& image, QSize page) {
    // A background covers the whole page, whatever its rectangle says.
    const QRect box = image.background ? QRect(QPoint(0, 0), page) : coverRectToUnits(image.rect);
    if (box.size() == bitmap.size())
        return bitmap;
    // A box without width or height still gets one pixel each way, so scaling never asks for an
    // empty bitmap.
    return bitmap.scaled(qMax(1, box.width()), qMax(1, box.height()));
}

double blackShare(const CMonoBitmap& bitmap) {
    qint64 black = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            black += bitmap.isBlack(x, y) ? 1 : 0;
    // The product is taken in 64 bits, as a large picture could overflow an int.
    const qint64 all = qint64(bitmap.width()) * bitmap.height();
    return all == 0 ? 0 : double(black) / double(all);
}

// Whether the picture holds a horizontal line whose every column is black for fewer rows
// than one scan line.
bool hasThinLine(const CMonoBitmap& bitmap) {
    // Works in two passes: the first goes down each column and marks the pixels of short black
    // runs, the second goes along each row and looks for enough marked pixels side by side. A
    // thick bar is never marked, however long it is, and a thin but short stroke fails the second
    // pass.
    const int width = bitmap.width();
    const int height = bitmap.height();
    // thin[y * width + x]: the pixel is black in a vertical run thinner than a scan line.
    std::vector<bool> thin(std::size_t(width) * std::size_t(height), false);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height;) {
            if (!bitmap.isBlack(x, y)) {
                ++y;
                continue;
            }
            // After the loop, end is the first row below the run, so its height is end - y, and
            // the scan can go on from there.
            int end = y;
            while (end < height && bitmap.isBlack(x, end))
                ++end;
            // A run exactly as high as a scan line is not thin.
            if (end - y < kScanLineUnits)
                for (int row = y; row < end; ++row)
                    thin[std::size_t(row) * width + x] = true;
            y = end;
        }
    }
    for (int y = 0; y < height; ++y) {
        int run = 0;
        for (int x = 0; x < width; ++x) {
            // One unmarked pixel starts the count again, so a slanted line counts only if it stays
            // in one row for the full length.
            run = thin[std::size_t(y) * width + x] ? run + 1 : 0;
            if (run >= kMinLineLength)
                return true;
        }
    }
    return false;
}

} // namespace

QRect coverMarginGuides(QSize page, bool letter) {
    // The right and bottom guides are distances from the far edges, hence the subtraction; the
    // foot loses 20 units on Letter and 120 on other paper.
    return odRect(kCoverGuideLeft, kCoverGuideTop, page.width() - kCoverGuideRight,
                  page.height() - (letter ? kCoverGuideBottomLetter : kCoverGuideBottomOther));
}

std::vector<CCoverFaxFinding> CCoverFaxCheck::Check(const obj_t* record) const {
    std::vector<CCoverFaxFinding> findings;
    const CoverPageType pageType = coverRecordPageType(record);
    const CCoverPaper& paper = coverPaper(pageType);
    const QSize page(paper.WidthUnits(), paper.HeightUnits());
    const QRect guides = coverMarginGuides(page, pageType == CoverPageType::Letter);
    const auto add = [&](FaxProblem problem, const QString& component, const CCoverRect& rect,
                         const QString& why) {
        findings.push_back({problem, component, rect, component + QStringLiteral(": ") + why});
    };
    const QString outside = QCoreApplication::translate(
        "CCoverFaxCheck", "lies in the margin the printer cannot reach");

    const QHash<QString, QString> worst = coverWorstCaseValues();
    std::vector<CCoverTag> fields;
    for (const CCoverTag& tag : coverShownTags(record)) {
        const QString caption = tagCaption(tag);
        if (tag.font.pointSize < kCoverFaxMinPoints)
            add(FaxProblem::SmallText, caption, tag.rect,
                QCoreApplication::translate("CCoverFaxCheck",
                                            "text of %1 points is smaller than %2 points")
                    .arg(tag.font.pointSize)
                    .arg(kCoverFaxMinPoints));
        if (!insideGuides(tag.rect, guides))
            add(FaxProblem::OutsideGuides, caption, tag.rect, outside);
        if (tag.tagType == kTagTypeDef)
            continue;
        fields.push_back(tag);
        const QString value = worst.value(tag.tagName.toLower());
        if (!value.isEmpty() && coverValueOverflows(tag, value))
            add(FaxProblem::Overflow, caption, tag.rect,
                QCoreApplication::translate("CCoverFaxCheck",
                                            "a long value (%1 characters) does not fit the box")
                    .arg(value.size()));
    }

    coverVisitRecordImages(
        record, m_imageDirectory, [&](const CCoverImage& image, const CBitmapRef& bitmap) {
            const QString caption = imageCaption(image);
            if (!image.background && !insideGuides(image.rect, guides))
                add(FaxProblem::OutsideGuides, caption, image.rect, outside);
            if (!bitmap)
                return;
            const CMonoBitmap placed = asPlaced(*bitmap, image, page);
            const double black = blackShare(placed);
            const bool rule = qMin(placed.width(), placed.height()) <= kRuleThickness;
            if (black > kMostlyShare && !rule)
                add(FaxProblem::MostlyBlack, caption, image.rect,
                    QCoreApplication::translate("CCoverFaxCheck",
                                                "more than 90 % of the image is black"));
            else if (!image.background && 1 - black > kMostlyShare)
                add(FaxProblem::MostlyWhite, caption, image.rect,
                    QCoreApplication::translate("CCoverFaxCheck",
                                                "more than 90 % of the image is white"));
            if (hasThinLine(placed))
                add(FaxProblem::ThinLine, caption, image.rect,
                    QCoreApplication::translate(
                        "CCoverFaxCheck",
                        "has lines thinner than one scan line at 98 lines per inch"));
        });

    for (std::size_t i = 0; i < fields.size(); ++i)
        for (std::size_t j = i + 1; j < fields.size(); ++j)
            if (coverRectToUnits(fields[i].rect).intersects(coverRectToUnits(fields[j].rect)))
                add(FaxProblem::OverlappingFields, tagCaption(fields[i]), fields[i].rect,
                    QCoreApplication::translate("CCoverFaxCheck", "overlaps %1")
                        .arg(tagCaption(fields[j])));
    return findings;
}
