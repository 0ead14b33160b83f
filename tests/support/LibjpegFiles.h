// JPEG files as libjpeg itself writes and reads them, for the JPEG reader's tests and
// benchmarks.
#pragma once

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

// A photograph: smooth shades with grain, dark and light parts, in the chroma sampling
// asked for (2 × 2 is 4:2:0, 2 × 1 is 4:2:2, 1 × 1 is 4:4:4).
inline QByteArray photographJpeg(int width, int height, int horizontalSampling = 2,
                                 int verticalSampling = 2) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    info.comp_info[0].h_samp_factor = horizontalSampling;
    info.comp_info[0].v_samp_factor = verticalSampling;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * 3);
    uint32_t grain = 12345;
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            grain = grain * 1664525u + 1013904223u;
            const int noise = int(grain >> 27) - 16;
            const int shade = (x * 255 / width + y * 255 / height) / 2;
            row[size_t(x) * 3] = JSAMPLE(std::clamp(shade + noise, 0, 255));
            row[size_t(x) * 3 + 1] = JSAMPLE(std::clamp((x / 7 + y / 11) % 256 + noise, 0, 255));
            row[size_t(x) * 3 + 2] = JSAMPLE(std::clamp(255 - shade + noise, 0, 255));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

// libjpeg's own decode of a JPEG row by row into one row's buffer, in RGB (grey for a
// grey file): rowDone(row, y) after each row, with info's width and components.
template <class RowDone>
void libjpegDecode(const QByteArray& data, jpeg_decompress_struct& info, RowDone rowDone) {
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&info);
    std::vector<JSAMPLE> row(size_t(info.output_width) * info.output_components);
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        rowDone(static_cast<const JSAMPLE*>(row.data()), y);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}
