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
#include <QtMath>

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

bool overflowsBox(const QSizeF& extent, const QRect& box) {
    return extent.width() > box.width() + kFitSlack || extent.height() > box.height() + kFitSlack;
}

// A value as it is drawn in its box: a fitting value too large for the box is drawn
// smaller until it fits; a clipping one keeps its size and is cut at the box's edges.
struct PlacedValue {
    QRect box;
    QFont font;
    int flags;
    bool clip;
    QSizeF natural; // the value's extent in the tag's own font
    QSizeF drawn;   // and in the font it is drawn with
};

PlacedValue placeValue(const QRect& box, QFont font, const QString& value, int justify) {
    const bool clip = clips(justify);
    const QSizeF natural = valueExtent(font, value);
    QSizeF drawn = natural;
    if (!clip) {
        qreal scale = 1;
        if (natural.width() > box.width() + kFitSlack)
            scale = box.width() / natural.width();
        if (natural.height() > box.height() + kFitSlack)
            scale = qMin(scale, box.height() / natural.height());
        if (scale < 1) {
            font.setPixelSize(qMax(1, int(font.pixelSize() * scale)));
            drawn = valueExtent(font, value);
        }
    }
    const bool oneLine = !value.contains(QLatin1Char('\n'));
    const int flags = int(horizontalAlignment(justify) | Qt::AlignTop | Qt::TextDontClip) |
                      (oneLine ? int(Qt::TextSingleLine) : 0);
    return {box, font, flags, clip, natural, drawn};
}

// Where the value's pixels can be: the box, grown by what the lines stand out of it on
// the side their alignment puts them, widened by half an em and a little more on every
// side for what glyphs draw beyond their advance (italic overhangs, accents, bearings);
// the box itself when the value clips.
QRect drawnExtent(const PlacedValue& placed) {
    if (placed.clip)
        return placed.box;
    const int wider = qMax(0, qCeil(placed.drawn.width()) - placed.box.width());
    const int taller = qMax(0, qCeil(placed.drawn.height()) - placed.box.height());
    const int margin = placed.font.pixelSize() / 2 + 2;
    return placed.box.adjusted(-wider - margin, -margin, wider + margin, taller + margin);
}

void drawValue(QPainter& painter, const PlacedValue& placed, const QString& value) {
    painter.save();
    painter.setFont(placed.font);
    if (placed.clip)
        painter.setClipRect(placed.box);
    painter.drawText(placed.box, placed.flags, value);
    painter.restore();
}

// An overflowing field's outline, clear of the value.
QRect outlineRect(const QRect& box) {
    return box.adjusted(-kOutlineWidth, -kOutlineWidth, kOutlineWidth, kOutlineWidth);
}

void drawOutline(QPainter& painter, const QRect& box) {
    painter.save();
    painter.setPen(QPen(Qt::black, kOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(outlineRect(box));
    painter.restore();
}

// Texts drawn straight onto a device.
class PainterTextTarget : public CCoverTextTarget {
public:
    explicit PainterTextTarget(QPainter& painter) : m_painter(painter) {}
    QPainter& Begin(const QRect&) override { return m_painter; }
    void End() override {}

private:
    QPainter& m_painter;
};

// Texts stamped into a 1-bit page one at a time: each is drawn without antialiasing on a
// white grey picture of its own extent and ANDed onto the page, so it darkens the images
// beneath it the way a stamped image would, and the cost follows the texts' area, not the
// page's. The picture is one buffer, grown to the largest extent.
class StampTextTarget : public CCoverTextTarget {
public:
    explicit StampTextTarget(CMonoBitmap& page) : m_page(page) {}
    ~StampTextTarget() override {
        if (m_painter.isActive())
            m_painter.end();
    }

    QPainter& Begin(const QRect& extent) override {
        // What falls outside the page is never seen. A text wholly off the page still gets
        // a painter: the one pixel stamped for it stays white.
        m_extent = extent.intersected(m_page.rect());
        if (m_extent.isEmpty())
            m_extent = QRect(0, 0, 1, 1);
        if (m_extent.width() > m_picture.width() || m_extent.height() > m_picture.height()) {
            if (m_painter.isActive())
                m_painter.end();
            m_picture =
                QImage(qMax(m_extent.width(), m_picture.width()),
                       qMax(m_extent.height(), m_picture.height()), QImage::Format_Grayscale8);
            m_painter.begin(&m_picture);
            m_painter.setPen(Qt::black);
        }
        m_painter.resetTransform();
        m_painter.fillRect(QRect(QPoint(0, 0), m_extent.size()), Qt::white);
        m_painter.translate(-m_extent.topLeft());
        return m_painter;
    }
    void End() override {
        m_page.andStampGrey(m_picture, QRect(QPoint(0, 0), m_extent.size()), m_extent.topLeft());
    }

private:
    CMonoBitmap& m_page;
    QImage m_picture;
    QPainter m_painter;
    QRect m_extent;
};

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
    return overflowsBox(valueExtent(coverTagFont(tag), value), coverRectToUnits(tag.rect));
}

CMonoBitmap CCoverRenderer::Render(const obj_t* record) {
    CMonoBitmap page = ComposeImages(record);
    if (page.isNull())
        return page;
    StampTextTarget target(page);
    DrawTexts(target, record);
    return page;
}

bool CCoverRenderer::Paint(QPainter& painter, const obj_t* record) {
    const CMonoBitmap page = ComposeImages(record);
    if (page.isNull())
        return false;
    painter.drawImage(QPoint(0, 0), page.toImage());
    painter.setPen(Qt::black);
    PainterTextTarget target(painter);
    DrawTexts(target, record);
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

void CCoverRenderer::DrawTexts(CCoverTextTarget& target, const obj_t* record) {
    m_overflows.clear();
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
        const PlacedValue placed = placeValue(box, coverTagFont(tag), value, tag.justify);
        const bool overflows = tag.tagType != kTagTypeDef && overflowsBox(placed.natural, box);
        if (overflows)
            m_overflows << tag.tagName;
        const bool outline = overflows && m_outlineOverflows;
        QRect extent = drawnExtent(placed);
        if (outline)
            extent |= outlineRect(box).adjusted(-kOutlineWidth, -kOutlineWidth, kOutlineWidth,
                                                kOutlineWidth);
        QPainter& painter = target.Begin(extent);
        drawValue(painter, placed, value);
        if (outline)
            drawOutline(painter, box);
        target.End();
    }
}
