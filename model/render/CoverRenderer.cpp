#include "model/render/CoverRenderer.h"

#include "client/enums.h"
#include "kit/imaging/ODLogicalFont.h"
#include "model/render/CoverFiles.h"
#include "model/render/CoverImages.h"
#include "model/render/CoverPaper.h"
#include "model/render/CoverRecord.h"
#include "model/render/TagCatalogue.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

namespace {

// Rounding of the record's hundredths can leave a box a unit or two short of the text
// the designer fitted it to; such a value is not shrunk.
constexpr qreal kFitSlack = 2;
// An overflowing field's outline: three units (three scan lines of the fax's fine
// resolution), clear of the value.
constexpr int kOutlineWidth = 3;

Qt::Alignment horizontalAlignment(int justify) {
    switch (justify) {
    case JUS_CFIT:
    case JUS_CCLIP:
        return Qt::AlignHCenter;
    case JUS_RFIT:
    case JUS_RCLIP:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

bool clips(int justify) {
    return justify == JUS_LCLIP || justify == JUS_CCLIP || justify == JUS_RCLIP;
}

// The size a value takes: its widest line, and as many lines as it has.
QSizeF valueExtent(const QFont& font, const QString& value) {
    const QFontMetricsF metrics(font);
    const QStringList lines = value.split(QLatin1Char('\n'));
    qreal width = 0;
    for (const QString& line : lines)
        width = qMax(width, metrics.horizontalAdvance(line));
    return {width, metrics.height() + (lines.size() - 1) * metrics.lineSpacing()};
}

// The value in the box, a line for each of its lines: a fitting value too large for the
// box is drawn smaller until it fits; a clipping one keeps its size and is cut at the
// box's edges.
void drawValue(QPainter& painter, const QRect& box, QFont font, const QString& value, int justify) {
    if (!clips(justify)) {
        const QSizeF extent = valueExtent(font, value);
        qreal scale = 1;
        if (extent.width() > box.width() + kFitSlack)
            scale = box.width() / extent.width();
        if (extent.height() > box.height() + kFitSlack)
            scale = qMin(scale, box.height() / extent.height());
        if (scale < 1)
            font.setPixelSize(qMax(1, int(font.pixelSize() * scale)));
    }
    const bool oneLine = !value.contains(QLatin1Char('\n'));
    painter.save();
    painter.setFont(font);
    if (clips(justify))
        painter.setClipRect(box);
    painter.drawText(box,
                     int(horizontalAlignment(justify) | Qt::AlignTop | Qt::TextDontClip) |
                         (oneLine ? int(Qt::TextSingleLine) : 0),
                     value);
    painter.restore();
}

} // namespace

std::vector<CCoverTag> coverShownTags(const obj_t* record) {
    std::vector<CCoverTag> tags;
    for (const obj_t* node = obj_get_ref(record, "cvrtags"); node != nullptr;
         node = lst_next(node)) {
        const obj_t* element = lst_element(node);
        if (element == nullptr)
            continue;
        CCoverTag tag = coverReadTag(element);
        if (tag.tagType >= kTagTypeSys && tag.tagType <= kTagTypeInf)
            tags.push_back(std::move(tag));
    }
    return tags;
}

QFont coverTagFont(const CCoverTag& tag) {
    QFont qfont = odLogicalFont(tag.font.face, tag.font.pointSize,
                                tag.font.bold ? QFont::Bold : QFont::Normal, tag.font.italic);
    qfont.setStyleStrategy(QFont::NoAntialias);
    return qfont;
}

bool coverValueOverflows(const CCoverTag& tag, const QString& value) {
    const QRect box = coverRectToUnits(tag.rect);
    const QSizeF extent = valueExtent(coverTagFont(tag), value);
    return extent.width() > box.width() + kFitSlack || extent.height() > box.height() + kFitSlack;
}

CMonoBitmap CCoverRenderer::Render(const obj_t* record) {
    CMonoBitmap page = ComposeImages(record);
    if (page.isNull())
        return page;
    // Text is drawn without antialiasing on a white picture and ANDed onto the page, so
    // it darkens the images beneath it the way a stamped image would.
    QImage text(page.size(), QImage::Format_RGB32);
    if (text.isNull())
        return page;
    text.fill(Qt::white);
    bool drawn = false;
    {
        QPainter painter(&text);
        drawn = DrawTexts(painter, record);
    }
    if (drawn)
        page.andStamp(CMonoBitmap::fromImage(text), QPoint(0, 0));
    return page;
}

bool CCoverRenderer::Paint(QPainter& painter, const obj_t* record) {
    const CMonoBitmap page = ComposeImages(record);
    if (page.isNull())
        return false;
    painter.drawImage(QPoint(0, 0), page.toImage());
    DrawTexts(painter, record);
    return true;
}

CMonoBitmap CCoverRenderer::ComposeImages(const obj_t* record) {
    m_problems.clear();
    const CCoverPaper& paper = coverPaper(coverRecordPageType(record));
    CMonoBitmap page(paper.WidthUnits(), paper.HeightUnits());
    if (page.isNull())
        return page;
    coverVisitRecordImages(
        record, m_imageDirectory, [&](const CCoverImage& image, const CBitmapRef& bitmap) {
            if (!bitmap) {
                m_problems << QStringLiteral("cannot read image %1").arg(image.path);
                return;
            }
            if (image.clamped)
                m_problems
                    << QStringLiteral("image %1: position out of range, clamped").arg(image.path);
            page.stretchAnd(*bitmap, image.background ? page.rect() : coverRectToUnits(image.rect));
        });
    return page;
}

bool CCoverRenderer::DrawTexts(QPainter& painter, const obj_t* record) {
    m_overflows.clear();
    painter.setPen(Qt::black);
    bool drawn = false;
    for (const CCoverTag& tag : coverShownTags(record)) {
        if (tag.clamped)
            m_problems << QStringLiteral("tag %1: position out of range, clamped")
                              .arg(tag.tagType == kTagTypeDef ? tag.tagVal : tag.tagName);
        QString value;
        if (tag.tagType == kTagTypeDef)
            value = tag.tagVal;
        else if (!tag.tagName.isEmpty())
            value = m_values.value(tag.tagName.toLower());
        if (value.isEmpty())
            continue;
        const QRect box = coverRectToUnits(tag.rect);
        drawValue(painter, box, coverTagFont(tag), value, tag.justify);
        drawn = true;
        if (tag.tagType != kTagTypeDef && coverValueOverflows(tag, value)) {
            m_overflows << tag.tagName;
            if (m_outlineOverflows) {
                painter.save();
                painter.setPen(QPen(Qt::black, kOutlineWidth));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(
                    box.adjusted(-kOutlineWidth, -kOutlineWidth, kOutlineWidth, kOutlineWidth));
                painter.restore();
            }
        }
    }
    return drawn;
}
