// The 128 × 136 picture of a cover page that the designer's Open dialog shows: the page's
// images and the boxes of its tags, scaled to fit, as 136 rows of 16 bytes, one bit per
// pixel, most significant bit first, 1 for black (the dialog inverts every byte into a
// bitmap whose 1 bits are white).
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct obj_t;

constexpr int kThumbnailWidth = 128;
constexpr int kThumbnailHeight = 136;
constexpr int kThumbnailRowBytes = 16;
using ThumbnailBits = std::array<uint8_t, kThumbnailRowBytes * kThumbnailHeight>;

// Renders the page; the file name of each of its bitmaps' pathname fields names a TIFF
// file inside imageDir (images that cannot be read are left out).
ThumbnailBits renderThumbnail(const obj_t* cover, const std::string& imageDir);
