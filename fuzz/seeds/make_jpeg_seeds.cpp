// Writes the seed corpus of the JPEG reader's fuzz target with libjpeg itself, so that the
// fuzzer starts from files that reach every decoding path rather than the header alone:
// baseline in each chroma sampling, progressive, grey, CMYK and YCCK (with Adobe's
// marker), restart markers by rows and by blocks, optimised and arithmetic coding, and
// comment and Exif markers, each a few MCUs wide with edges that do not fill an MCU.
//   make-jpeg-seeds DIR
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace {

struct Seed {
    const char* name;
    int width, height;
    int components; // 1 grey, 3 RGB, 4 CMYK
    std::function<void(jpeg_compress_struct&)> configure;
    std::function<void(jpeg_compress_struct&)> markers;
};

// Smooth shades with grain and a sharp edge, so that every coefficient band carries
// something.
JSAMPLE sample(int x, int y, int component, int width, int height) {
    const unsigned grain = unsigned(x * 73856093 ^ y * 19349663 ^ component * 83492791) >> 27;
    const int shade = (x * 255 / width + y * 255 / height) / 2 + component * 40;
    const int edge = x > width / 2 ? 60 : 0;
    return JSAMPLE((shade + edge + int(grain)) & 0xff);
}

bool write(const std::string& path, const Seed& seed) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(seed.width);
    info.image_height = JDIMENSION(seed.height);
    info.input_components = seed.components;
    info.in_color_space = seed.components == 1   ? JCS_GRAYSCALE
                          : seed.components == 4 ? JCS_CMYK
                                                 : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 80, TRUE);
    if (seed.configure)
        seed.configure(info);
    jpeg_start_compress(&info, TRUE);
    if (seed.markers)
        seed.markers(info);
    std::vector<JSAMPLE> row(std::size_t(seed.width) * std::size_t(seed.components));
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        for (int x = 0; x < seed.width; ++x)
            for (int c = 0; c < seed.components; ++c)
                row[std::size_t(x * seed.components + c)] =
                    sample(x, y, c, seed.width, seed.height);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

void sampling(jpeg_compress_struct& info, int horizontal, int vertical) {
    info.comp_info[0].h_samp_factor = horizontal;
    info.comp_info[0].v_samp_factor = vertical;
}

// An Exif block whose only tag turns the picture a quarter (orientation 6).
void exifOrientation(jpeg_compress_struct& info) {
    static const JOCTET exif[] = {'E', 'x', 'i', 'f', 0, 0,
                                  // little-endian TIFF header, first directory at 8
                                  'I', 'I', 42, 0, 8, 0, 0, 0,
                                  // one entry: 0x0112 orientation, SHORT, 1 value, 6
                                  1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0,
                                  // no next directory
                                  0, 0, 0, 0};
    jpeg_write_marker(&info, JPEG_APP0 + 1, exif, sizeof exif);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-jpeg-seeds DIR\n");
        return 2;
    }
    const std::vector<Seed> seeds = {
        {"baseline-420", 40, 24, 3, [](auto& i) { sampling(i, 2, 2); }, {}},
        {"baseline-422", 37, 19, 3, [](auto& i) { sampling(i, 2, 1); }, {}},
        {"baseline-444", 21, 13, 3, [](auto& i) { sampling(i, 1, 1); }, {}},
        {"baseline-411", 45, 9, 3, [](auto& i) { sampling(i, 4, 1); }, {}},
        {"progressive-420", 40, 24, 3, [](auto& i) { jpeg_simple_progression(&i); }, {}},
        {"progressive-grey", 33, 17, 1, [](auto& i) { jpeg_simple_progression(&i); }, {}},
        {"grey", 33, 17, 1, {}, {}},
        {"cmyk-adobe", 24, 16, 4, {}, {}},
        {"ycck-adobe", 24, 16, 4, [](auto& i) { jpeg_set_colorspace(&i, JCS_YCCK); }, {}},
        {"restart-rows", 40, 40, 3, [](auto& i) { i.restart_in_rows = 1; }, {}},
        {"restart-blocks", 40, 24, 3, [](auto& i) { i.restart_interval = 1; }, {}},
        {"restart-progressive",
         40,
         24,
         3,
         [](auto& i) {
             jpeg_simple_progression(&i);
             i.restart_interval = 2;
         },
         {}},
        {"optimised", 40, 24, 3, [](auto& i) { i.optimize_coding = TRUE; }, {}},
        {"arithmetic", 40, 24, 3, [](auto& i) { i.arith_code = TRUE; }, {}},
        {"exif-orientation", 24, 16, 3, {}, exifOrientation},
        {"comment",
         16,
         16,
         1,
         {},
         [](auto& i) {
             static const JOCTET text[] = "a comment before the frame";
             jpeg_write_marker(&i, JPEG_COM, text, sizeof text - 1);
         }},
        {"one-pixel", 1, 1, 3, {}, {}},
    };
    for (const Seed& seed : seeds) {
        const std::string path = std::string(argv[1]) + "/" + seed.name + ".jpg";
        if (!write(path, seed)) {
            std::perror(path.c_str());
            return 1;
        }
    }
    return 0;
}
