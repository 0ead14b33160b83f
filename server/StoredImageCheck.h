// The images a cover page may store: bilevel TIFF files no larger than a Legal page
// (8.5 × 14 inches) at 400 dpi. The designer converts every picture it inserts into such a
// file, so anything else came from another client; refusing it at put keeps what the
// server later decodes for a thumbnail small and of one kind.
#pragma once

#include <cstdint>
#include <set>
#include <string>

constexpr int kStoredImageMaxWidth = 3400;  // 8.5 inches at 400 dpi
constexpr int kStoredImageMaxHeight = 5600; // 14 inches at 400 dpi

// Why the TIFF file at path may not be stored as the image called name, read from its
// header only; empty when it may. pixels, when given, receives the image's pixel count.
std::string storedImageProblem(const std::string& path, const std::string& name,
                               uint64_t* pixels = nullptr);

// What the images of one page, or of one preview, may cost together: the server decodes
// every one of them (for the thumbnail, for the picture), so their number and pixels are
// bounded whatever the command's size (a white page compresses to almost nothing).
struct PageImageLimits {
    int images = 256;
    uint64_t pixels = uint64_t(160) * 1000 * 1000;
};

// The images of one page, checked one by one as they are met: each a storable image, of a
// file no other image of the page names (a file named a thousand times would be decoded,
// drawn and sent a thousand times), all of them within the limits.
class PageImageTally {
public:
    explicit PageImageTally(const PageImageLimits& limits) : m_limits(limits) {}

    // Why the image in the file at path, called name, may not join the page; empty when
    // it may.
    std::string add(const std::string& path, const std::string& name);

private:
    PageImageLimits m_limits;
    std::set<std::string> m_names;
    uint64_t m_pixels = 0;
};
