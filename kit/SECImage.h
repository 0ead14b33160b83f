// SECImage: the common face of the kit's image file readers (SECTiff, SECJpeg, SECDib,
// SECPcx, SECTarga). A reader decodes one file into a QImage whose format keeps the
// file's depth, because the designer's whitening step treats 24- and 32-bit pictures
// differently from the rest:
//   bilevel          -> Format_Mono (colour table from the file)
//   palette, 2-8 bit -> Format_Indexed8 with the file's colour table
//   grey             -> Format_Grayscale8
//   16-bit colour    -> Format_RGB555
//   24/32-bit colour -> Format_RGB32 (alpha is ignored, as a device bitmap would)
//
// Every reader checks the sizes and offsets it reads against the data it was given and
// fails with an error text on a damaged or hostile file; nothing is read past the data.
// On failure image() is null and errorText() says why.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

class SECImage {
public:
    // Files above this size are refused before they are read.
    static constexpr qint64 kMaxFileSize = 512LL * 1024 * 1024;
    // Pictures above this many pixels are refused before anything is allocated.
    static constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

    virtual ~SECImage() = default;

    // The reader for a file extension as the designer's Insert Image classifies it:
    // "tif", "pcx", "jpg", "tga", "bmp", compared without regard to case. Null for any
    // other extension.
    static std::unique_ptr<SECImage> forExtension(const QString& extension);

    // Reads and decodes a file; the error text names the reason, not the file.
    bool load(const QString& path);
    bool loadFromData(const QByteArray& data);

    // Reads a whole file of at most maxSize bytes; on failure error says why. Shared with
    // the kit's other file readers.
    static bool readFile(const QString& path, qint64 maxSize, QByteArray& data, QString& error);

    const QImage& image() const { return m_image; }
    bool isNull() const { return m_image.isNull(); }
    const QString& errorText() const { return m_errorText; }

protected:
    // Decodes data and stores the result with setImage, or returns fail(...).
    virtual bool decode(const QByteArray& data) = 0;

    // Records the reason, drops any image and returns false, so that every failure
    // path is one line.
    bool fail(const QString& text);
    // Keeps image as the result; a null image (allocation failed) is a failure.
    bool setImage(QImage image);
    // A QImage of the given size and format, or a null one with the error text set
    // when the size is empty or above kMaxPixels.
    QImage allocate(qint64 width, qint64 height, QImage::Format format);

private:
    QImage m_image;
    QString m_errorText;
};
