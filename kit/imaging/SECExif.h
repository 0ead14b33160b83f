// SECExif: the few facts the designer takes from a photograph's EXIF block (a JPEG's APP1
// segment): how the camera was held (the orientation tag) and the resolution the file
// declares. Every offset is checked against the block; a damaged block gives defaults.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSizeF>

struct SECExif {
    // 1 (as stored) to 8, the TIFF orientation values; anything else reads as 1.
    int orientation = 1;
    // Dots per inch across and down; empty when the block declares none.
    QSizeF resolution;

    // Parses an APP1 payload beginning "Exif\0\0", or a bare TIFF header.
    static SECExif parse(QByteArrayView block);
};

// The picture turned as a viewer shows it: orientation 3 is upside down, 6 needs a quarter
// turn clockwise, 8 one anticlockwise; 2, 4, 5 and 7 are mirrored forms. Values outside
// 2-8 leave it as it is.
QImage secOriented(QImage image, int orientation);
// True for the orientations that swap width and height (5 to 8).
inline bool secOrientationTransposes(int orientation) {
    return orientation >= 5 && orientation <= 8;
}
