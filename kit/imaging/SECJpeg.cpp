#include "kit/imaging/SECJpeg.h"

#include "kit/imaging/SECExif.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jerror.h>
#include <jpeglib.h>
#include <memory>
#include <vector>

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back
// to decode() with the message kept. Only libjpeg's own C frames lie between the two.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
    bool truncated; // libjpeg pads a cut-off file with grey and only warns
};

void jumpBack(j_common_ptr info) {
    ErrorManager* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->back, 1);
}

void keepQuiet(j_common_ptr) {}

// Colour decoded in the byte order of a Format_RGB32 pixel (0xffRRGGBB in a word of the
// machine's order), so that rows need no conversion.
constexpr J_COLOR_SPACE kRgb32Space =
    std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

void noteWarning(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<ErrorManager*>(info->err)->truncated = true;
}

} // namespace

bool SECJpeg::decode(const QByteArray& data) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpBack;
    errors.base.output_message = keepQuiet;
    errors.base.emit_message = noteWarning;
    errors.message[0] = '\0';
    errors.truncated = false;
    // What the decoding fills lives behind a pointer fixed before setjmp, so a jump back
    // finds it intact (locals changed after setjmp would be indeterminate).
    struct Output {
        QImage image;
        std::vector<JSAMPLE> row;
    };
    const auto output = std::make_unique<Output>();
    QImage& image = output->image;
    std::vector<JSAMPLE>& row = output->row;
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        return fail(QString::fromUtf8(errors.message));
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xffff);
    jpeg_read_header(&info, TRUE);
    SECExif exif;
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next)
        if (marker->marker == JPEG_APP0 + 1 && marker->data_length > 6 &&
            std::memcmp(marker->data, "Exif\0\0", 6) == 0) {
            exif = SECExif::parse(QByteArrayView(reinterpret_cast<const char*>(marker->data),
                                                 qsizetype(marker->data_length)));
            break;
        }
    // A JFIF density in dots per inch (1) or per centimetre (2) comes first; unit 0 is
    // an aspect ratio only.
    QSizeF resolution = exif.resolution;
    if (info.saw_JFIF_marker && (info.density_unit == 1 || info.density_unit == 2)) {
        const double perInch = info.density_unit == 2 ? 2.54 : 1.0;
        resolution = QSizeF(info.X_density * perInch, info.Y_density * perInch);
    }

    QImage::Format format;
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
        info.out_color_space = JCS_GRAYSCALE;
        format = QImage::Format_Grayscale8;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        info.out_color_space = JCS_CMYK;
        format = QImage::Format_RGB32;
        break;
    default:
        info.out_color_space = kRgb32Space;
        format = QImage::Format_RGB32;
        break;
    }
    if (qint64(info.image_width) * info.image_height > kMaxPixels) {
        jpeg_destroy_decompress(&info);
        return fail(tr("image of %1 x %2 pixels is too large")
                        .arg(info.image_width)
                        .arg(info.image_height));
    }
    jpeg_start_decompress(&info);
    image = allocate(info.output_width, info.output_height, format);
    if (image.isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Grey and colour rows are decoded straight into the image's rows; CMYK ones go
    // through a row of their own to be turned into RGB.
    const bool cmyk = info.out_color_space == JCS_CMYK;
    if (cmyk)
        row.resize(size_t(info.output_width) * info.output_components);
    // Adobe writes CMYK inverted; libjpeg tells by the Adobe marker it saw.
    const bool invertedCmyk = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        JSAMPROW rows[1] = {cmyk ? row.data() : image.scanLine(y)};
        jpeg_read_scanlines(&info, rows, 1);
        if (!cmyk)
            continue;
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (JDIMENSION x = 0; x < info.output_width; ++x) {
            const JSAMPLE* p = row.data() + size_t(x) * info.output_components;
            int c = p[0], m = p[1], yel = p[2], k = p[3];
            if (!invertedCmyk)
                c = 255 - c, m = 255 - m, yel = 255 - yel, k = 255 - k;
            line[x] = qRgb(c * k / 255, m * k / 255, yel * k / 255);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (errors.truncated)
        return fail(tr("premature end of JPEG data"));
    // Turned as a viewer shows the photograph; the old rows are freed as it is.
    if (secOrientationTransposes(exif.orientation))
        resolution.transpose();
    setResolution(resolution);
    return setImage(secOriented(std::move(image), exif.orientation));
}
