/*
 * Holds what the image readers share: choosing a reader, reading the file, keeping the result and
 * composing over white. load reads the file and hands it to loadFromData, which clears the
 * previous result and calls the reader's decode. Readers get their pixels from allocate, which
 * applies the size limits first, and finish with setImage or fail. Large buffers may come from a
 * memory mapping that the QImage itself releases.
 */
#include "kit/imaging/SECImage.h"

#include "kit/imaging/SECContent.h"
#include "kit/imaging/SECDib.h"
#include "kit/imaging/SECJpeg.h"
#include "kit/imaging/SECPcx.h"
#include "kit/imaging/SECQtImage.h"
#include "kit/imaging/SECTarga.h"
#include "kit/imaging/SECTiff.h"

#include <QFile>
#include <QPixelFormat>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

#ifdef MADV_HUGEPAGE
// A decoded picture of many megabytes is written once, row by row, right after it is
// allocated, and with the system's small pages that costs a page fault for every 4 KiB
// (some 12 000 for a 12-megapixel photograph at 32 bits, a quarter of its reading). Such
// a buffer is mapped on its own and advised for huge pages where the system offers them.
constexpr qint64 kHugePagesFrom = 4 << 20; // bytes

// Travels with the QImage as its cleanup argument, because munmap needs the length as well as the
// address.
struct Mapping {
    void* address;
    size_t length;
};

// QImage calls this when the last copy sharing the buffer goes, so the mapping lives as long as
// the pixels are used.
void unmap(void* info) {
    const Mapping* mapping = static_cast<const Mapping*>(info);
    munmap(mapping->address, mapping->length);
    delete mapping;
}

// A null image when the picture is small or the mapping fails.
QImage mappedImage(int width, int height, QImage::Format format) {
    // Rows are rounded up to 4 bytes, as QImage expects. A 4000 x 3000 picture at 32 bits has rows
    // of 16000 bytes, 48 000 000 in all.
    const qint64 bytesPerLine =
        (qint64(width) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
    const qint64 length = bytesPerLine * height;
    // 1000 x 1000 pixels at 32 bits make 4 000 000 bytes, just under the limit of 4 194 304, and
    // are left to QImage's own allocation.
    if (length < kHugePagesFrom)
        return {};
    void* address =
        mmap(nullptr, size_t(length), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        return {};
    madvise(address, size_t(length), MADV_HUGEPAGE); // advice only: failing is harmless
    auto* mapping = new Mapping{address, size_t(length)};
    QImage image(static_cast<uchar*>(address), width, height, qsizetype(bytesPerLine), format,
                 unmap, mapping);
    // A null image has not taken the buffer over and will never call unmap, so it is released
    // here.
    if (image.isNull())
        unmap(mapping);
    return image;
}
#else
// Without huge pages the null image sends allocate to the ordinary QImage constructor.
QImage mappedImage(int, int, QImage::Format) {
    return {};
}
#endif

} // namespace

namespace {

// Kinds without a reader, such as Pdf, Svg or Metafile, give null, which callers have to expect.
std::unique_ptr<SECImage> readerOf(SECContentKind kind) {
    switch (kind) {
    case SECContentKind::Tiff:
        return std::make_unique<SECTiff>();
    case SECContentKind::Jpeg:
        return std::make_unique<SECJpeg>();
    case SECContentKind::Bmp:
        return std::make_unique<SECDib>();
    case SECContentKind::Pcx:
        return std::make_unique<SECPcx>();
    case SECContentKind::Targa:
        return std::make_unique<SECTarga>();
    case SECContentKind::Png:
    case SECContentKind::Gif:
    case SECContentKind::WebP:
    case SECContentKind::Pnm:
        return std::make_unique<SECQtImage>();
    default:
        return nullptr;
    }
}

// For colours not premultiplied by their alpha. Red 200 at alpha 128 gives 200 * 128 / 255 + 127 =
// 227; the scaled colour is at most the alpha, so the sum stays within 255.
QRgb onWhite(QRgb colour) {
    const int clear = 255 - qAlpha(colour);
    return qRgb(qRed(colour) * qAlpha(colour) / 255 + clear,
                qGreen(colour) * qAlpha(colour) / 255 + clear,
                qBlue(colour) * qAlpha(colour) / 255 + clear);
}

} // namespace

// The whole string is compared, so the extension must come without its dot.
std::unique_ptr<SECImage> SECImage::forExtension(const QString& extension) {
    static const struct {
        const char* extension;
        SECContentKind kind;
    } kExtensions[] = {
        {"tif", SECContentKind::Tiff},  {"tiff", SECContentKind::Tiff},
        {"jpg", SECContentKind::Jpeg},  {"jpeg", SECContentKind::Jpeg},
        {"jpe", SECContentKind::Jpeg},  {"pcx", SECContentKind::Pcx},
        {"tga", SECContentKind::Targa}, {"bmp", SECContentKind::Bmp},
        {"png", SECContentKind::Png},   {"gif", SECContentKind::Gif},
        {"webp", SECContentKind::WebP}, {"pbm", SECContentKind::Pnm},
        {"pgm", SECContentKind::Pnm},   {"ppm", SECContentKind::Pnm},
        {"pnm", SECContentKind::Pnm},
    };
    for (const auto& known : kExtensions)
        if (extension.compare(QLatin1String(known.extension), Qt::CaseInsensitive) == 0)
            return readerOf(known.kind);
    return nullptr;
}

std::unique_ptr<SECImage> SECImage::forContent(QByteArrayView head, const QString& extension) {
    return readerOf(SECContent::identify(head, extension).kind());
}

bool SECImage::readFile(const QString& path, qint64 maxSize, QByteArray& data, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    // Tested before reading, so that an oversized file never takes up memory.
    if (file.size() > maxSize) {
        error = tr("file is larger than %1 bytes").arg(maxSize);
        return false;
    }
    data = file.readAll();
    // readAll returns what it got even when reading breaks off; only the error state tells a
    // partial file from a whole one.
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool SECImage::load(const QString& path) {
    QByteArray data;
    QString error;
    if (!readFile(path, kMaxFileSize, data, error))
        return fail(error);
    return loadFromData(data);
}

bool SECImage::loadFromData(const QByteArray& data) {
    // Cleared first, so a reader used again cannot show the picture, resolution or error of an
    // earlier file.
    m_image = QImage();
    m_resolution = QSizeF();
    m_errorText.clear();
    if (data.isEmpty())
        return fail(tr("empty file"));
    return decode(data);
}

bool SECImage::fail(const QString& text) {
    // The resolution goes too, since a reader may have set it before its pixels turned out to be
    // damaged.
    m_image = QImage();
    m_resolution = QSizeF();
    m_errorText = text;
    return false;
}

bool SECImage::setImage(QImage image) {
    if (image.isNull())
        return fail(tr("out of memory"));
    m_image = std::move(image);
    return true;
}

QImage SECImage::composedOnWhite(QImage image) {
    switch (image.format()) {
    case QImage::Format_Invalid:
    case QImage::Format_RGB32:
    case QImage::Format_Grayscale8:
        return image;
    case QImage::Format_Grayscale16:
        return image.convertToFormat(QImage::Format_Grayscale8);
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8: {
        if (image.format() == QImage::Format_MonoLSB)
            image = image.convertToFormat(QImage::Format_Mono);
        // Only the colour table changes; the pixels keep their indices and the picture its depth.
        QList<QRgb> table = image.colorTable();
        for (QRgb& colour : table)
            colour = onWhite(colour);
        image.setColorTable(table);
        return image;
    }
    default:
        break;
    }
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    // Premultiplied, a pixel over white is its colour plus the white the alpha lets
    // through; the words are rewritten where they are.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int clear = 255 - qAlpha(p);
            // Premultiplied colours need no further scaling: the red of 200 at alpha 128 is stored
            // as 100, and 100 + 127 gives 227. qRgb also sets the alpha byte to 255.
            line[x] = qRgb(qRed(p) + clear, qGreen(p) + clear, qBlue(p) + clear);
        }
    }
    // The words are already opaque, so the format is only relabelled and no pixel is converted.
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

// Expects 32-bit words whose colours are not premultiplied, unlike the loop in composedOnWhite,
// hence the multiplication by alpha.
void SECImage::layOnWhite(QImage& image, bool transparent) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            if (!transparent) {
                // 0x00102030 becomes 0xff102030: the colour is kept although its alpha said
                // invisible.
                line[x] = p | 0xff000000u;
                continue;
            }
            const int a = qAlpha(p), clear = 255 - a;
            line[x] = qRgb(qRed(p) * a / 255 + clear, qGreen(p) * a / 255 + clear,
                           qBlue(p) * a / 255 + clear);
        }
    }
}

void SECImage::setResolution(QSizeF dotsPerInch) {
    // Both directions must be positive; one alone counts as no resolution.
    m_resolution = dotsPerInch.width() > 0 && dotsPerInch.height() > 0 ? dotsPerInch : QSizeF();
}

bool SECImage::admit(qint64 width, qint64 height) {
    if (width <= 0 || height <= 0)
        return fail(tr("image of %1 x %2 pixels").arg(width).arg(height));
    // The sides are tested before the product, which therefore stays small. 8192 x 8192 is exactly
    // kMaxPixels and passes; 65535 x 1025 does not.
    if (width > 65535 || height > 65535 || width * height > kMaxPixels)
        return fail(tr("image of %1 x %2 pixels is too large").arg(width).arg(height));
    return true;
}

// The size is admitted first, which also makes the casts to int lossless. The pixels are not
// cleared, so a reader must write each one or fill the image itself.
QImage SECImage::allocate(qint64 width, qint64 height, QImage::Format format) {
    if (!admit(width, height))
        return {};
    QImage image = mappedImage(int(width), int(height), format);
    // Reached for small pictures and when mapping failed; only a second null means that memory is
    // short.
    if (image.isNull())
        image = QImage(int(width), int(height), format);
    if (image.isNull())
        fail(tr("out of memory"));
    return image;
}
