/*
 * Draws a record in two passes onto one 1-bit page: first its images, then its tags' texts. Both
 * passes AND their dots onto the page, so neither erases what the other drew. Problems() is
 * refilled by each Render and so describes the latest record. The values and the image directory
 * must be set before Render to have an effect on it.
 */
#include "model/CoverRenderer.h"

#include "kit/ODFontProperties.h"
#include "model/CoverFiles.h"
#include "model/CoverImages.h"
#include "model/CoverPaper.h"
#include "model/CoverRecord.h"
#include "model/TagCatalogue.h"

#include <QPainter>

CMonoBitmap CCoverRenderer::Render(const obj_t* record) {
    m_problems.clear();
    const CCoverPaper& paper = coverPaper(coverPageTypeFromLength(obj_get_str(record, "pglength")));
    CMonoBitmap page(paper.WidthUnits(), paper.HeightUnits());
    if (page.isNull())
        return page;
    DrawImages(record, page);
    DrawTexts(record, page);
    return page;
}

void CCoverRenderer::DrawImages(const obj_t* record, CMonoBitmap& page) {
    coverVisitRecordImages(
        record, m_imageDirectory, [&](const CCoverImage& image, const CBitmapRef& bitmap) {
            if (!bitmap) {
                // The return leaves the callback for this image alone, so the page is still drawn
                // without it.
                m_problems << QStringLiteral("cannot read image %1").arg(image.path);
                return;
            }
            // A background fills the whole page whatever rectangle its record holds.
            page.stretchAnd(*bitmap, image.background ? page.rect() : coverRectToUnits(image.rect));
        });
}

void CCoverRenderer::DrawTexts(const obj_t* record, CMonoBitmap& page) {
    // Text is drawn without antialiasing on a white picture and ANDed onto the page, so
    // it darkens the images beneath it the way a stamped image would.
    QImage text(page.size(), QImage::Format_RGB32);
    if (text.isNull())
        return;
    text.fill(Qt::white);
    bool drawn = false;
    {
        // The painter lives in this inner block so that painting has ended before the picture is
        // converted and stamped below.
        QPainter painter(&text);
        painter.setPen(Qt::black);
        for (const obj_t* node = obj_get_ref(record, "cvrtags"); node != nullptr;
             node = lst_next(node)) {
            const obj_t* element = lst_element(node);
            if (element == nullptr)
                continue;
            const CCoverTag tag = coverReadTag(element);
            QString value;
            if (tag.tagType < kTagTypeSys || tag.tagType > kTagTypeInf)
                continue; // the designer does not load such a tag either
            // A kTagTypeDef tag carries its own text. Other types look theirs up by lower-case
            // name, so a key given to SetValues with a capital letter is never found. A missing
            // key yields an empty string, and the tag is skipped.
            if (tag.tagType == kTagTypeDef)
                value = tag.tagVal;
            else if (!tag.tagName.isEmpty())
                value = m_values.value(tag.tagName.toLower());
            if (value.isEmpty())
                continue;
            const CODFontProperties font(tag.font.face, tag.font.pointSize,
                                         tag.font.bold ? CODFontProperties::kBold
                                                       : CODFontProperties::kRegular,
                                         tag.font.italic);
            QFont qfont = font.font();
            qfont.setStyleStrategy(QFont::NoAntialias);
            painter.setFont(qfont);
            const QRect box = coverRectToUnits(tag.rect);
            // Replaces the clip left by the previous tag; wrapped text too long for its box is cut
            // at the edge instead of running over its neighbours.
            painter.setClipRect(box);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, value);
            drawn = true;
        }
    }
    // Without any text the white picture would change nothing, so the conversion is saved.
    if (drawn)
        page.andStamp(CMonoBitmap::fromImage(text), QPoint(0, 0));
}
