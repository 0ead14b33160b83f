// The images of the benchmarks' cover pages: a striped Letter background and 20 striped
// pictures, written as bilevel TIFF files, and the record's bitmaps list naming them.
#pragma once

#include "client/obj.h"
#include "kit/imaging/SECTiff.h"

#include <QRect>
#include <string>

inline constexpr int kBenchImages = 20;

inline obj_t* benchBitmap(const std::string& path, const QRect& hundredths, bool background) {
    obj_t* bitmap = obj_create("obj-bitmap");
    obj_set_str(bitmap, "pathname", path.c_str());
    obj_set_word(bitmap, "left", hundredths.x());
    obj_set_word(bitmap, "top", hundredths.y());
    obj_set_word(bitmap, "width", hundredths.width());
    obj_set_word(bitmap, "height", hundredths.height());
    obj_set_bool(bitmap, "bkgd", background);
    return bitmap;
}

// Writes the images into directory; returns the bitmaps list, background first.
inline obj_t* benchWriteCoverImages(const std::string& directory) {
    CMonoBitmap background(1700, 2200);
    for (int y = 0; y < 2200; y += 40)
        background.fillRect(QRect(0, y, 1700, 2), true);
    const std::string backgroundPath = directory + "/Background.tif";
    SECTiff().saveBilevel(background, QString::fromStdString(backgroundPath));
    obj_t* bitmaps = lst_node(benchBitmap(backgroundPath, QRect(0, 0, 850, 1100), true));
    for (int i = 0; i < kBenchImages; ++i) {
        CMonoBitmap picture(200, 150);
        for (int y = 0; y < 150; y += 3)
            picture.fillRect(QRect(0, y, 200, 1), true);
        const std::string path = directory + "/Image" + std::to_string(i + 1) + ".tif";
        SECTiff().saveBilevel(picture, QString::fromStdString(path));
        const QRect place(40 + (i % 5) * 160, 40 + (i / 5) * 260, 150, 100);
        bitmaps = lst_append(bitmaps, lst_node(benchBitmap(path, place, false)));
    }
    return bitmaps;
}
