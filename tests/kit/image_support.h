// Shared helpers of the image reader tests: fixture paths and pixel comparison.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdlib>
#include <gtest/gtest.h>

// Builds the path of a fixture under the test data directory that a macro compiles in, reads such
// a file whole, and compares two images pixel by pixel. The comparison returns a gtest assertion
// result, so a failing EXPECT_TRUE around it names the sizes or the first pixel that differs.
inline QString imageFixture(const char* name) {
    return QStringLiteral(QUILLARD_TEST_DATA "/images/") + QString::fromLatin1(name);
}

inline QByteArray imageFixtureBytes(const char* name) {
    QFile file(imageFixture(name));
    // A file that cannot be opened gives the same empty array as an empty file, so a missing
    // fixture shows only in what the test does with the bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every pixel of actual within tolerance of expected in each channel (alpha ignored).
inline testing::AssertionResult samePixels(const QImage& actual, const QImage& expected,
                                           int tolerance = 0) {
    if (actual.size() != expected.size())
        return testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << ", expected "
               << expected.width() << "x" << expected.height();
    // With both sides in one 32-bit format, images of different depths compare by colour.
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = e.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance ||
                std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                return testing::AssertionFailure()
                       << "pixel (" << x << "," << y << ") is #" << std::hex << (p & 0xffffff)
                       << ", expected #" << (q & 0xffffff);
        }
    return testing::AssertionSuccess();
}
