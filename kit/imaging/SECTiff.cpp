#include "kit/imaging/SECTiff.h"

#include "kit/imaging/SECExif.h"

#include <QCoreApplication>
#include <QHash>
#include <QSaveFile>
#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <tiffio.h>
#include <vector>

namespace {

// libtiff reads and writes through these callbacks on a byte buffer, so a file is read
// only once from disk and written in one piece.
struct MemoryFile {
    const QByteArray* input = nullptr;
    QByteArray* output = nullptr;
    qint64 position = 0;
    QString error; // libtiff's first error message

    qint64 size() const { return input ? input->size() : output->size(); }
};

MemoryFile* memoryOf(thandle_t handle) {
    return static_cast<MemoryFile*>(handle);
}

tmsize_t memoryRead(thandle_t handle, void* buffer, tmsize_t count) {
    MemoryFile* file = memoryOf(handle);
    const char* bytes = file->input ? file->input->constData() : file->output->constData();
    if (count < 0 || file->position >= file->size())
        return 0;
    const qint64 n = std::min<qint64>(count, file->size() - file->position);
    std::memcpy(buffer, bytes + file->position, size_t(n));
    file->position += n;
    return tmsize_t(n);
}

tmsize_t memoryWrite(thandle_t handle, void* buffer, tmsize_t count) {
    MemoryFile* file = memoryOf(handle);
    if (!file->output || count < 0)
        return -1;
    const qint64 end = file->position + count;
    if (end > SECImage::kMaxFileSize)
        return -1;
    if (end > file->output->size())
        file->output->resize(qsizetype(end), '\0');
    std::memcpy(file->output->data() + file->position, buffer, size_t(count));
    file->position = end;
    return count;
}

toff_t memorySeek(thandle_t handle, toff_t offset, int whence) {
    MemoryFile* file = memoryOf(handle);
    qint64 base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->size() : 0;
    // Offsets are unsigned; a seek before the start or past any sane size fails.
    const qint64 target = base + qint64(offset);
    if (qint64(offset) < 0 || target < 0 || target > SECImage::kMaxFileSize)
        return toff_t(-1);
    file->position = target;
    return toff_t(target);
}

int memoryClose(thandle_t) {
    return 0;
}
toff_t memorySize(thandle_t handle) {
    return toff_t(memoryOf(handle)->size());
}
// A file being read is already in memory: libtiff decodes strips from it in place
// instead of copying each one into a buffer of its own first.
int memoryMap(thandle_t handle, void** base, toff_t* size) {
    const MemoryFile* file = memoryOf(handle);
    if (!file->input)
        return 0;
    *base = const_cast<char*>(file->input->constData());
    *size = toff_t(file->input->size());
    return 1;
}
void memoryUnmap(thandle_t, void*, toff_t) {}

QString formatted(const char* module, const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    return module && *module
               ? QStringLiteral("%1: %2").arg(QString::fromUtf8(module), QString::fromUtf8(text))
               : QString::fromUtf8(text);
}

int keepFirstError(TIFF*, void* user, const char* module, const char* format, va_list args) {
    MemoryFile* file = static_cast<MemoryFile*>(user);
    if (file->error.isEmpty())
        file->error = formatted(module, format, args);
    return 1; // handled: nothing reaches stderr
}

// libtiff only warns when a tag's data lies past the end of the file ("IO error during
// reading of ...; tag ignored") and goes on without it, so that a cut-off colour map
// turns a palette picture grey; the fax decoders only warn when the coded data ends
// before the last row ("Premature EOF") and fill the rest white. A cut-off file is
// damaged: those warnings count as errors. Other warnings (unknown tags and the like)
// are ignored.
int keepIoWarning(TIFF*, void* user, const char* module, const char* format, va_list args) {
    MemoryFile* file = static_cast<MemoryFile*>(user);
    const QString text = formatted(module, format, args);
    if (file->error.isEmpty() &&
        (text.contains(QLatin1String("IO error")) || text.contains(QLatin1String("Premature EOF"))))
        file->error = text;
    return 1;
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

TiffHandle openMemory(MemoryFile& file, const char* mode) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, keepFirstError, &file);
    TIFFOpenOptionsSetWarningHandlerExtR(options, keepIoWarning, &file);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(SECImage::kMaxPixels) * 4 + 65536);
    TIFF* tiff = TIFFClientOpenExt("memory", mode, &file, memoryRead, memoryWrite, memorySeek,
                                   memoryClose, memorySize, memoryMap, memoryUnmap, options);
    TIFFOpenOptionsFree(options);
    return TiffHandle(tiff);
}

// The colour table libtiff itself would use: 16-bit entries, unless every entry is
// below 256, in which case the writer used 8-bit values.
QList<QRgb> colourMapOf(TIFF* tiff, int bitsPerSample) {
    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    if (bitsPerSample < 1 || bitsPerSample > 8 ||
        !TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue))
        return {};
    const int count = 1 << bitsPerSample;
    bool eightBit = true;
    for (int i = 0; i < count; ++i)
        if (red[i] >= 256 || green[i] >= 256 || blue[i] >= 256)
            eightBit = false;
    const int shift = eightBit ? 0 : 8;
    QList<QRgb> table;
    for (int i = 0; i < count; ++i)
        table.append(qRgb(red[i] >> shift, green[i] >> shift, blue[i] >> shift));
    return table;
}

// A bilevel picture in strips, top row first (what fax pages and cover page images are),
// decodes strip by strip straight into 1-bit rows; any other layout goes through libtiff's
// general rendering.
bool bilevelStripsReadable(TIFF* tiff, uint32_t width) {
    uint16_t orientation = ORIENTATION_TOPLEFT;
    uint16_t planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    return !TIFFIsTiled(tiff) && orientation == ORIENTATION_TOPLEFT &&
           planar == PLANARCONFIG_CONTIG && TIFFScanlineSize(tiff) == tmsize_t((width + 7) / 8);
}

// count bytes of from into to, each inverted when invert is set; words at a time.
void copyRow(const uchar* from, uchar* to, size_t count, bool invert) {
    if (!invert) {
        std::memcpy(to, from, count);
        return;
    }
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, from + i, 8);
        word = ~word;
        std::memcpy(to + i, &word, 8);
    }
    for (; i < count; ++i)
        to[i] = uchar(~from[i]);
}

// Into mono (Format_Mono, 0 black): each strip decodes whole into one buffer that stays in
// cache, and its rows go to the image's (padded) rows, min-is-white ones inverted. The
// bits past the width are white, so the kit's bitmap can share the image as it is. False
// with the file's error set when a strip cannot be decoded.
bool readBilevelStrips(TIFF* tiff, uint16_t photometric, MemoryFile& file, QImage& mono) {
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const size_t rowBytes = size_t(mono.width() + 7) / 8;
    const bool invert = photometric == PHOTOMETRIC_MINISWHITE;
    const uchar padding = mono.width() & 7 ? uchar(0xff >> (mono.width() & 7)) : 0;
    uint32_t rowsPerStrip = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::clamp<uint32_t>(rowsPerStrip, 1, uint32_t(mono.height()));
    std::vector<uchar> strip(rowBytes * rowsPerStrip);
    uchar* const bits = mono.bits();
    const qsizetype bytesPerLine = mono.bytesPerLine();
    for (int y = 0; y < mono.height();) {
        const int rows = std::min(int(rowsPerStrip), mono.height() - y);
        const tmsize_t wanted = tmsize_t(rowBytes) * rows;
        const uint32_t index = TIFFComputeStrip(tiff, uint32_t(y), 0);
        if (TIFFReadEncodedStrip(tiff, index, strip.data(), wanted) != wanted ||
            !file.error.isEmpty()) {
            if (file.error.isEmpty())
                file.error = QCoreApplication::translate("SECTiff", "cannot decode the TIFF image");
            return false;
        }
        for (int r = 0; r < rows; ++r, ++y) {
            uchar* row = bits + y * bytesPerLine;
            copyRow(strip.data() + size_t(r) * rowBytes, row, rowBytes, invert);
            row[rowBytes - 1] |= padding;
            std::memset(row + rowBytes, 0xff, size_t(bytesPerLine) - rowBytes);
        }
    }
    return true;
}

// Dots per inch from the resolution tags; empty without them or with unit 1 (no
// absolute unit, an aspect ratio only).
QSizeF resolutionOf(TIFF* tiff) {
    float x = 0, y = 0;
    uint16_t unit = RESUNIT_INCH;
    if (!TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) ||
        !TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y))
        return {};
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    const double perInch = unit == RESUNIT_INCH ? 1.0 : unit == RESUNIT_CENTIMETER ? 2.54 : 0.0;
    return QSizeF(x * perInch, y * perInch);
}

} // namespace

bool SECTiff::decode(const QByteArray& data) {
    MemoryFile file;
    file.input = &data;
    TiffHandle tiff = openMemory(file, "r");
    if (!tiff)
        return fail(file.error.isEmpty() ? tr("not a TIFF file") : file.error);
    // libtiff carries on past some damage (a colour map it cannot read becomes a grey
    // ramp); any error it reported makes the file unreadable here.
    if (!file.error.isEmpty())
        return fail(file.error);
    uint32_t width = 0, height = 0;
    uint16_t bitsPerSample = 1, samplesPerPixel = 1, photometric = PHOTOMETRIC_MINISWHITE;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
    TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric);
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &orientation);
    QSizeF resolution = resolutionOf(tiff.get());
    if (secOrientationTransposes(orientation))
        resolution.transpose();
    setResolution(resolution);

    const bool grey = samplesPerPixel == 1 && (photometric == PHOTOMETRIC_MINISWHITE ||
                                               photometric == PHOTOMETRIC_MINISBLACK);
    if (grey && bitsPerSample == 1 && bilevelStripsReadable(tiff.get(), width)) {
        QImage mono = allocate(width, height, QImage::Format_Mono);
        if (mono.isNull())
            return false;
        if (!readBilevelStrips(tiff.get(), photometric, file, mono))
            return fail(file.error);
        return setImage(std::move(mono));
    }

    char reason[1024] = "";
    if (!TIFFRGBAImageOK(tiff.get(), reason))
        return fail(QString::fromUtf8(reason));
    QImage rgb = allocate(width, height, QImage::Format_RGB32);
    if (rgb.isNull())
        return false;
    // libtiff renders every kind it knows into ABGR words, top row first.
    static_assert(sizeof(QRgb) == sizeof(uint32_t));
    std::vector<uint32_t> raster(size_t(width) * height);
    // libtiff flips rows and columns but never transposes: a transposed orientation is
    // rendered as stored (asking for its unturned counterpart) and turned here.
    const bool transposed = secOrientationTransposes(orientation);
    const int rendered = transposed ? orientation - 4 : ORIENTATION_TOPLEFT;
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, raster.data(), rendered, 1) ||
        !file.error.isEmpty())
        return fail(file.error.isEmpty() ? tr("cannot decode the TIFF image") : file.error);
    for (uint32_t y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(rgb.scanLine(int(y)));
        const uint32_t* source = raster.data() + size_t(y) * width;
        for (uint32_t x = 0; x < width; ++x) {
            // libtiff premultiplies by alpha; composing over white keeps transparent areas
            // white on the page instead of black (opaque pictures have alpha 255).
            const uint32_t p = source[x], clear = 255 - TIFFGetA(p);
            line[x] = qRgb(int(std::min(255u, TIFFGetR(p) + clear)),
                           int(std::min(255u, TIFFGetG(p) + clear)),
                           int(std::min(255u, TIFFGetB(p) + clear)));
        }
    }
    raster = {};
    if (transposed) {
        rgb = secOriented(std::move(rgb), orientation);
        std::swap(width, height);
    }

    if (grey && bitsPerSample == 1) {
        QImage mono = allocate(width, height, QImage::Format_Mono);
        if (mono.isNull())
            return false;
        mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        mono.fill(1);
        for (uint32_t y = 0; y < height; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(int(y)));
            for (uint32_t x = 0; x < width; ++x)
                if (qRed(line[x]) < 128)
                    mono.setPixel(int(x), int(y), 0);
        }
        return setImage(std::move(mono));
    }
    if (grey)
        return setImage(rgb.convertToFormat(QImage::Format_Grayscale8));
    if (photometric == PHOTOMETRIC_PALETTE && samplesPerPixel == 1) {
        const QList<QRgb> table = colourMapOf(tiff.get(), bitsPerSample);
        if (table.isEmpty())
            return fail(tr("palette image without a usable colour map"));
        QHash<QRgb, int> indexOf;
        for (int i = int(table.size()) - 1; i >= 0; --i)
            indexOf.insert(table[i], i); // the first entry of a colour wins
        QImage indexed = allocate(width, height, QImage::Format_Indexed8);
        if (indexed.isNull())
            return false;
        indexed.setColorTable(table);
        for (uint32_t y = 0; y < height; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(int(y)));
            uchar* out = indexed.scanLine(int(y));
            for (uint32_t x = 0; x < width; ++x)
                out[x] = uchar(indexOf.value(line[x], 0));
        }
        return setImage(std::move(indexed));
    }
    return setImage(std::move(rgb));
}

bool SECTiff::saveBilevelToData(const CMonoBitmap& bitmap, QByteArray& out) {
    out.clear();
    if (bitmap.isNull())
        return fail(tr("no image to write"));
    MemoryFile file;
    file.output = &out;
    TiffHandle tiff = openMemory(file, "w");
    if (!tiff)
        return fail(file.error.isEmpty() ? tr("cannot start a TIFF file") : file.error);
    const uint32_t width = uint32_t(bitmap.width()), height = uint32_t(bitmap.height());
    TIFF* t = tiff.get();
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, height);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    // The page's own resolution, so that other programs show the image at its size.
    TIFFSetField(t, TIFFTAG_XRESOLUTION, float(kBilevelDotsPerInch));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, float(kBilevelDotsPerInch));
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    // The bitmap's 0 bits are black, as min-is-black wants; bits past the width are
    // written white.
    const int rowBytes = int((width + 7) / 8);
    const uchar tailMask = width % 8 ? uchar(0xff >> (width % 8)) : uchar(0);
    std::vector<uchar> row(rowBytes);
    for (uint32_t y = 0; y < height; ++y) {
        std::memcpy(row.data(), bitmap.scanLine(int(y)), rowBytes);
        row[rowBytes - 1] |= tailMask;
        if (TIFFWriteScanline(t, row.data(), y, 0) < 0)
            return fail(file.error.isEmpty() ? tr("cannot write the TIFF image") : file.error);
    }
    // Closing writes the directory; a failure there shows in the error text.
    tiff.reset();
    if (!file.error.isEmpty()) {
        out.clear();
        return fail(file.error);
    }
    return true;
}

bool SECTiff::saveBilevel(const CMonoBitmap& bitmap, const QString& path) {
    QByteArray bytes;
    if (!saveBilevelToData(bitmap, bytes))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fail(file.errorString());
    return true;
}
