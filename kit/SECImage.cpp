/*
 * Picks a reader by file extension and provides the steps the readers share: reading the file
 * within a size limit, resetting the previous result, and recording either a picture or an error.
 * load() reads the bytes and passes them to loadFromData(), which calls the subclass's decode().
 */
#include "kit/SECImage.h"

#include "kit/SECDib.h"
#include "kit/SECJpeg.h"
#include "kit/SECPcx.h"
#include "kit/SECTarga.h"
#include "kit/SECTiff.h"

#include <QFile>

std::unique_ptr<SECImage> SECImage::forExtension(const QString& extension) {
    const QString ext = extension.toLower();
    // The match is exact and expects no leading dot; "tiff" and "jpeg" give null.
    if (ext == QLatin1String("tif"))
        return std::make_unique<SECTiff>();
    if (ext == QLatin1String("pcx"))
        return std::make_unique<SECPcx>();
    if (ext == QLatin1String("jpg"))
        return std::make_unique<SECJpeg>();
    if (ext == QLatin1String("tga"))
        return std::make_unique<SECTarga>();
    if (ext == QLatin1String("bmp"))
        return std::make_unique<SECDib>();
    return nullptr;
}

bool SECImage::readFile(const QString& path, qint64 maxSize, QByteArray& data, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    if (file.size() > maxSize) {
        error = QStringLiteral("file is larger than %1 bytes").arg(maxSize);
        return false;
    }
    data = file.readAll();
    // readAll() has no failure result of its own, so the file's error state is checked afterwards.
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
    // Clearing first lets one reader be used for several files without showing an old picture or
    // error.
    m_image = QImage();
    m_errorText.clear();
    if (data.isEmpty())
        return fail(QStringLiteral("empty file"));
    return decode(data);
}

bool SECImage::fail(const QString& text) {
    m_image = QImage();
    m_errorText = text;
    return false;
}

bool SECImage::setImage(QImage image) {
    if (image.isNull())
        return fail(QStringLiteral("out of memory"));
    m_image = std::move(image);
    return true;
}

QImage SECImage::allocate(qint64 width, qint64 height, QImage::Format format) {
    if (width <= 0 || height <= 0) {
        fail(QStringLiteral("image of %1 x %2 pixels").arg(width).arg(height));
        return {};
    }
    // The side limits are tested first, so the product cannot overflow. 8192 x 8192 is exactly
    // kMaxPixels and passes.
    if (width > 65535 || height > 65535 || width * height > kMaxPixels) {
        fail(QStringLiteral("image of %1 x %2 pixels is too large").arg(width).arg(height));
        return {};
    }
    // The pixels are uninitialised; the caller must write all of them or fill the image.
    QImage image(int(width), int(height), format);
    if (image.isNull())
        fail(QStringLiteral("out of memory"));
    return image;
}
