/*
 * Sorts a picture file by its content, loads a raster one and works out its size on the page.
 * coverReadPictureSource pairs the decoded image with the resolution the reader found, and
 * CCoverPictureSource computes sizes from that pair. Both size methods test for an empty
 * resolution first, because physicalUnits divides by it.
 */
#include "model/CoverPictureFile.h"

#include "kit/imaging/SECContent.h"
#include "kit/imaging/SECImage.h"
#include "model/render/CoverPaper.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <cmath>

CoverPictureType coverPictureType(const QString& path) {
    const SECContent content = SECContent::identifyFile(path);
    if (content.kind() == SECContentKind::Metafile)
        return CoverPictureType::Metafile;
    return content.isRaster() ? CoverPictureType::Raster : CoverPictureType::Unsupported;
}

QString coverPictureContent(const QString& path) {
    return SECContent::identifyFile(path).description();
}

namespace {

// The lower bound keeps a very thin picture at least 1 unit wide and high; the upper one keeps the
// conversion to int in range.
QSize roundedUnits(QSizeF units) {
    return QSize(int(std::clamp<double>(std::round(units.width()), 1, INT_MAX)),
                 int(std::clamp<double>(std::round(units.height()), 1, INT_MAX)));
}

// Each axis uses its own resolution, so pixels that are not square come out in proportion: 850
// pixels at 100 dpi across give 1700 units.
QSizeF physicalUnits(const CCoverPictureSource& source) {
    return QSizeF(source.image.width() * kCoverUnitsPerInch / source.resolution.width(),
                  source.image.height() * kCoverUnitsPerInch / source.resolution.height());
}

} // namespace

QSize CCoverPictureSource::Units() const {
    return resolution.isEmpty() ? image.size() : roundedUnits(physicalUnits(*this));
}

QSize CCoverPictureSource::SizeOnPage(QSize pageUnits) const {
    if (resolution.isEmpty())
        return image.size();
    const QSizeF physical = physicalUnits(*this);
    if (physical.width() <= pageUnits.width() && physical.height() <= pageUnits.height())
        return roundedUnits(physical);
    // On a 1700 x 2200 page, a picture of 3400 x 2200 units becomes 1700 x 1100.
    return roundedUnits(physical.scaled(QSizeF(pageUnits), Qt::KeepAspectRatio));
}

// error must not be null, since each failure writes through it.
CCoverPictureSource coverReadPictureSource(const QString& path, QString* error) {
    QByteArray data;
    if (!SECImage::readFile(path, SECImage::kMaxFileSize, data, *error))
        return {};
    const std::unique_ptr<SECImage> reader = SECImage::forContent(
        QByteArrayView(data).first(std::min<qsizetype>(data.size(), SECContent::kHeadSize)),
        QFileInfo(path).suffix());
    if (!reader) {
        *error = QCoreApplication::translate("CCoverPictureFile", "not a supported image type");
        return {};
    }
    if (!reader->loadFromData(data)) {
        *error = reader->errorText();
        return {};
    }
    return {reader->image(), reader->resolution()};
}
