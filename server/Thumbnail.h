// The 128 × 136 picture of a cover page that the designer's Open dialog shows: the page's
// images and the boxes of its tags, scaled to fit, as 136 rows of 16 bytes, one bit per
// pixel, most significant bit first, 1 for black (the dialog inverts every byte into a
// bitmap whose 1 bits are white).
#pragma once

#include <array>
#include <cstdint>

struct obj_t;

constexpr int kThumbnailWidth = 128;
constexpr int kThumbnailHeight = 136;
constexpr int kThumbnailRowBytes = 16;
using ThumbnailBits = std::array<uint8_t, kThumbnailRowBytes * kThumbnailHeight>;

// Renders the page; its bitmaps' pathname fields must name readable TIFF files (images
// that cannot be read are left out).
ThumbnailBits renderThumbnail(const obj_t* cover);
