/*
 * Draws a cover page in small and packs the picture into one bit per pixel. Images go down first,
 * then the outlines of the tags and of the page, all scaled by one factor from hundredths of an
 * inch to pixels. The finished RGB picture is then cut to black and white.
 */
#include "server/Thumbnail.h"

#include "client/obj.h"
#include "client/path.h"
#include "kit/imaging/SECTiff.h"
#include "model/render/CoverRecord.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {

// The page's extent in hundredths of an inch, from its page type.
QSizeF pageSize(const obj_t* cover) {
    switch (coverRecordPageType(cover)) {
    case CoverPageType::A4:
        return {826, 1169};
    case CoverPageType::Legal:
        return {850, 1400};
    default:
        return {850, 1100};
    }
}

QRectF itemRect(const obj_t* item, double scale) {
    // Negative positions and sizes are taken as 0.
    auto value = [&](const char* field) { return std::max(0, obj_get_word(item, field)); };
    return {value("left") * scale, value("top") * scale, value("width") * scale,
            value("height") * scale};
}

} // namespace

ThumbnailBits renderThumbnail(const obj_t* cover, const std::string& imageDir) {
    QImage picture(kThumbnailWidth, kThumbnailHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QSizeF page = pageSize(cover);
    // The smaller ratio keeps the whole page inside: Letter gives min(128/850, 136/1100) = 0.1236,
    // so it covers about 105 x 136 pixels.
    double scale = std::min(kThumbnailWidth / page.width(), kThumbnailHeight / page.height());
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Each pixel keeps the darker value, so the white ground of one image does not wipe out
        // another beneath it.
        painter.setCompositionMode(QPainter::CompositionMode_Darken);
        for (const obj_t* node = obj_get_ref(cover, "bitmaps"); node; node = lst_next(node)) {
            const obj_t* bitmap = lst_element(node);
            const char* path = bitmap ? obj_get_str(bitmap, "pathname") : nullptr;
            SECTiff tiff;
            if (!path || !tiff.load(QString::fromLocal8Bit(imageDir + "/" + path_base(path))))
                continue;
            painter.drawImage(itemRect(bitmap, scale), tiff.image());
        }
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        for (const obj_t* node = obj_get_ref(cover, "cvrtags"); node; node = lst_next(node))
            if (const obj_t* tag = lst_element(node))
                painter.drawRect(itemRect(tag, scale));
        painter.setPen(QPen(Qt::black, 0));
        // One pixel less, because the outline is drawn on the far edge itself: a page 136 pixels
        // high has its bottom line in row 135, the last one.
        painter.drawRect(QRectF(0, 0, page.width() * scale - 1, page.height() * scale - 1));
    }

    // Starts all white; only dark pixels set a bit. Pixel x = 10, y = 2 goes to byte 2 * 16 + 1 =
    // 33 with mask 0x80 >> 2 = 0x20.
    ThumbnailBits bits{};
    for (int y = 0; y < kThumbnailHeight; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < kThumbnailWidth; ++x)
            if (qGray(row[x]) < 128)
                bits[y * kThumbnailRowBytes + x / 8] |= uint8_t(0x80 >> (x % 8));
    }
    return bits;
}
