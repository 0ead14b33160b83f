// CMonoBitmap: the kit's black-and-white raster, the stand-in for a monochrome device
// bitmap. One bit per pixel, most significant bit first, rows padded to 32 bits, and a
// 0 bit is black (the fax convention), 1 is white. The layout is QImage::Format_Mono's
// with colour index 0 black and 1 white, so showing a bitmap costs one copy.
//
// Drawing into a bitmap is always AND: black in the source darkens the destination and
// white never covers anything, which is how images are stamped on a fax page.
//
// The bits live in a QImage of that layout: copies, toImage() and a fromImage() of a
// picture already in the layout share them until one of them is written.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

class QTransform;

class CMonoBitmap {
public:
    // The largest bitmap the kit makes, in pixels (a Letter page at 400 dpi is 15 M).
    static constexpr qint64 kMaxPixels = 128LL * 1024 * 1024;

    CMonoBitmap() = default;
    // A white bitmap; a size that is empty, negative or above kMaxPixels gives a null one.
    CMonoBitmap(int width, int height);
    explicit CMonoBitmap(QSize size) : CMonoBitmap(size.width(), size.height()) {}

    // The platform's monochrome conversion: a pure white pixel becomes white, every other
    // pixel black. A pixel with alpha counts as composed over white (so a transparent one
    // is white). A null image gives a null bitmap.
    static CMonoBitmap fromImage(const QImage& image);
    // Format_Mono, colour table {black, white}; a null bitmap gives a null image.
    QImage toImage() const;

    bool isNull() const { return m_width == 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    QSize size() const { return {m_width, m_height}; }
    QRect rect() const { return {0, 0, m_width, m_height}; }
    int bytesPerLine() const { return m_bytesPerLine; }
    const uchar* bits() const { return m_bits.constBits(); }
    const uchar* scanLine(int y) const { return bits() + qsizetype(y) * m_bytesPerLine; }
    uchar* scanLine(int y);

    // Pixels outside the bitmap read as white and ignore writes.
    bool isBlack(int x, int y) const;
    void setBlack(int x, int y, bool black);

    void fillWhite() { fillRect(rect(), false); }
    // Paints the part of area inside the bitmap white (or black).
    void fillRect(const QRect& area, bool black);

    // Takes the size and pixels of source. The bits are written into this bitmap's own
    // buffer when it has source's size and shares it with nothing (no allocation, as for
    // a page composed again and again); otherwise they are shared with source.
    void assign(const CMonoBitmap& source);

    // The pixels of area as a new bitmap of area's size; parts outside this bitmap are
    // white. An empty area gives a null bitmap.
    CMonoBitmap copy(const QRect& area) const;

    // ANDs source onto this bitmap with its top-left corner at `at`, one to one, clipped.
    void andStamp(const CMonoBitmap& source, QPoint at);

    // ANDs the part area of grey (a Format_Grayscale8 picture) onto this bitmap with
    // area's top-left corner at `at`, clipped: by fromImage()'s rule every pixel that is
    // not pure white (255) darkens. One pass, no bitmap in between, so that a text drawn in
    // grey costs its own extent.
    void andStampGrey(const QImage& grey, const QRect& area, QPoint at);

    // ANDs the whole source stretched into target (any size, also larger than this
    // bitmap or partly outside it); only pixels inside clip change. When the source is
    // shrunk, a destination pixel is black if any source pixel it covers is black, so
    // thin lines survive; when it is enlarged, pixels are repeated.
    void stretchAnd(const CMonoBitmap& source, const QRect& target, const QRect& clip);
    void stretchAnd(const CMonoBitmap& source, const QRect& target) {
        stretchAnd(source, target, rect());
    }

    // This bitmap stretched into a new white bitmap of width × height (null if empty).
    CMonoBitmap scaled(int width, int height) const;
    // Source stretched to this bitmap's size (the pixels of source.scaled(width(),
    // height())), written over this bitmap's own buffer where it shares it with nothing:
    // no allocation and no fill first, as for a page's background read again and again.
    // A null source gives white.
    void assignScaled(const CMonoBitmap& source);

    // Paints the part area of picture (a 32-bit RGB picture) afresh with this bitmap
    // placed by toPicture, a scale and a translation, and blank around it: opaque black
    // and white, each picture pixel taking the bitmap pixel under its centre, the pixels
    // QPainter::drawImage() of toImage() gives over blank without smoothing. False, with
    // nothing drawn, for another format or transform.
    bool drawScaled(QImage& picture, const QRect& area, const QTransform& toPicture,
                    QRgb blank) const;

    // Same size and same pixels; row padding is not compared.
    bool operator==(const CMonoBitmap& other) const;

private:
    int m_width = 0;
    int m_height = 0;
    int m_bytesPerLine = 0;
    // A picture that can carry the bits of a bitmap of its size as they are.
    static bool hasBitmapLayout(const QImage& image);

    QImage m_bits; // Format_Mono, colour table {black, white}
};
