// SECImage: the common face of the kit's image file readers (SECTiff, SECJpeg, SECDib,
// SECPcx, SECTarga, and SECQtImage for PNG, GIF, WebP and PNM). A reader decodes one file
// into a QImage whose format keeps the file's depth:
//   bilevel          -> Format_Mono (colour table from the file)
//   palette, 2-8 bit -> Format_Indexed8 with the file's colour table
//   grey             -> Format_Grayscale8
//   16-bit colour    -> Format_RGB555 (Targa) or Format_RGB32
//   24/32-bit colour -> Format_RGB32
// Transparent parts are composed over white, as the paper shows them, so no picture
// comes back with alpha. A photograph is turned as its orientation tag says.
//
// Every reader checks the sizes and offsets it reads against the data it was given and
// fails with an error text on a damaged or hostile file; nothing is read past the data.
// On failure image() is null and errorText() says why.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>

class SECImage {
    Q_DECLARE_TR_FUNCTIONS(SECImage)

public:
    // Files above this size are refused before they are read.
    static constexpr qint64 kMaxFileSize = 512LL * 1024 * 1024;
    // Pictures above this many pixels are refused before anything is allocated.
    static constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

    virtual ~SECImage() = default;

    // The reader for a file extension, compared without regard to case: "tif", "tiff",
    // "jpg", "jpeg", "jpe", "pcx", "tga", "bmp", "png", "gif", "webp", "pbm", "pgm",
    // "ppm", "pnm". Null for any other extension.
    static std::unique_ptr<SECImage> forExtension(const QString& extension);
    // The reader for a file's content (SECContent), the extension deciding only when the
    // first bytes say nothing. Null when the content is no picture a reader decodes.
    static std::unique_ptr<SECImage> forContent(QByteArrayView head, const QString& extension);

    // Reads and decodes a file; the error text names the reason, not the file.
    bool load(const QString& path);
    bool loadFromData(const QByteArray& data);

    // Reads a whole file of at most maxSize bytes; on failure error says why. Shared with
    // the kit's other file readers.
    static bool readFile(const QString& path, qint64 maxSize, QByteArray& data, QString& error);

    // A picture with its transparent parts laid on white paper, in the formats above
    // (palette entries are composed in the colour table).
    static QImage composedOnWhite(QImage image);

    const QImage& image() const { return m_image; }
    // Dots per inch across and down as the file declares them (already turned with the
    // picture); empty when it declares none.
    QSizeF resolution() const { return m_resolution; }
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
    // A Format_RGB32 picture whose words still carry the file's alpha made opaque: laid
    // on white paper when transparent, else only its alpha bytes set.
    static void layOnWhite(QImage& image, bool transparent);
    // Records the resolution the file declares (dots per inch; non-positive means none).
    void setResolution(QSizeF dotsPerInch);
    // False with the error text set when a picture of this size is empty or above
    // kMaxPixels; checked before anything of that size is allocated.
    bool admit(qint64 width, qint64 height);
    // A QImage of the given size and format, or a null one with the error text set
    // when the size is not admitted.
    QImage allocate(qint64 width, qint64 height, QImage::Format format);

private:
    QImage m_image;
    QSizeF m_resolution;
    QString m_errorText;
};
