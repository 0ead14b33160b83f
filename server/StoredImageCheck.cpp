/*
 * Decides whether a TIFF file may serve as a cover page image, and whether a page's images stay
 * within their common limits. storedImageProblem() judges one file by its tags alone;
 * PageImageTally::add() calls it for each image and keeps the names and the pixel sum between
 * calls. Both answer with a message, where an empty string means accepted.
 */
#include "server/StoredImageCheck.h"

#include <cstdarg>
#include <memory>
#include <tiffio.h>

namespace {

// libtiff's messages would go to the server's standard error; the answer says enough.
int ignoreMessage(TIFF*, void*, const char*, const char*, va_list) {
    // Nonzero tells libtiff that the message is dealt with, so its global handler is not called as
    // well.
    return 1;
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

} // namespace

std::string storedImageProblem(const std::string& path, const std::string& name, uint64_t* pixels) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, ignoreMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreMessage, nullptr);
    // Opening reads the first directory's tags; no strip is read.
    std::unique_ptr<TIFF, TiffCloser> tiff(TIFFOpenExt(path.c_str(), "r", options));
    TIFFOpenOptionsFree(options);
    if (!tiff)
        return "image " + name + " is not a TIFF file";

    uint32_t width = 0, height = 0;
    // The starting values decide what a missing tag means: no photometric tag leaves 0xffff, which
    // fails the bilevel test, and a missing width or height stays 0 and counts as empty.
    uint16_t bitsPerSample = 1, samplesPerPixel = 1, photometric = 0xffff;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
    TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric);
    bool bilevel = bitsPerSample == 1 && samplesPerPixel == 1 &&
                   (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK);
    if (!bilevel)
        return "image " + name + " is not a black and white (bilevel) TIFF image";
    if (width == 0 || height == 0)
        return "image " + name + " is empty";
    if (width > uint32_t(kStoredImageMaxWidth) || height > uint32_t(kStoredImageMaxHeight))
        return "image " + name + " is " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, larger than a Legal page at 400 dpi (" +
               std::to_string(kStoredImageMaxWidth) + " x " +
               std::to_string(kStoredImageMaxHeight) + ")";
    // Set only for an accepted image; at most 3400 x 5600 = 19,040,000.
    if (pixels)
        *pixels = uint64_t(width) * height;
    return {};
}

std::string PageImageTally::add(const std::string& path, const std::string& name) {
    // Comes first, so that a repeated name is refused without opening the file again. The name
    // stays in the set even if its image is refused below.
    if (!m_names.insert(name).second)
        return "image " + name + " is named more than once";
    // The set already holds this image: with a limit of 256 the 257th is refused.
    if (m_names.size() > std::size_t(m_limits.images))
        return "the page has more than " + std::to_string(m_limits.images) +
               " images, the most the server takes";
    uint64_t pixels = 0;
    if (std::string problem = storedImageProblem(path, name, &pixels); !problem.empty())
        return problem;
    // With the default limit of 160 million, eight images of the largest size fit (152,320,000)
    // and a ninth does not.
    m_pixels += pixels;
    if (m_pixels > m_limits.pixels)
        return "the images of the page hold more than " + std::to_string(m_limits.pixels) +
               " pixels together, the most the server takes";
    return {};
}
