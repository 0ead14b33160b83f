// Insert Image of a 12-megapixel picture (4000 × 3000), a PNG and a JPEG, from the file's
// bytes: the reader chosen by the content, the decode, and the one pass that makes it
// 1 bit at its size on the page; next to the decode alone. The counter "bytes/pixel above
// decode" is the peak memory of one preparation above the decoded picture (the decoder's
// buffer), per source pixel, from the process's peak resident size: at most 6.
#include "kit/imaging/SECImage.h"
#include "model/CoverPictureFile.h"
#include "model/render/PicturePreparation.h"
#include "support/LibjpegFiles.h"

#include <QBuffer>
#include <QImage>
#include <benchmark/benchmark.h>
#include <fstream>
#include <malloc.h>
#include <string>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// A photograph-like picture: gradients with noise, so that PNG cannot shrink it to nothing.
const QByteArray& photographPng() {
    static const QByteArray bytes = [] {
        QImage picture(kWidth, kHeight, QImage::Format_RGB32);
        uint32_t grain = 12345;
        for (int y = 0; y < kHeight; ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < kWidth; ++x) {
                grain = grain * 1664525u + 1013904223u;
                const int noise = int(grain >> 28);
                const int shade = (x * 255 / kWidth + y * 255 / kHeight) / 2;
                line[x] = qRgb(shade + noise, (x / 7 + y / 11) % 240 + noise, 255 - shade - noise);
            }
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG", 10);
        return png;
    }();
    return bytes;
}

const QByteArray& photographJpeg12() {
    static const QByteArray bytes = photographJpeg(kWidth, kHeight);
    return bytes;
}

const QByteArray& fileOf(int kind) {
    return kind == 0 ? photographPng() : photographJpeg12();
}

// A kilobyte figure of /proc/self/status ("VmRSS", "VmHWM").
long statusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return 0;
}

// The designer's Insert Image of the file, to 1 bit; the decoded picture's bytes in decoded.
CMonoBitmap prepared(const QByteArray& data, qsizetype* decoded = nullptr) {
    const std::unique_ptr<SECImage> reader =
        SECImage::forContent(QByteArrayView(data).first(512), QString());
    reader->loadFromData(data);
    const CCoverPictureSource source{reader->image(), reader->resolution()};
    if (decoded)
        *decoded = source.image.sizeInBytes();
    return coverPreparePicture(source.image, CoverPreparation(), source.SizeOnPage({1700, 2200}));
}

void BM_PicturePreparedAsImage(benchmark::State& state) {
    const QByteArray& data = fileOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(prepared(data).bits());
    // One more, measured: memory freed by the runs before goes back to the system and the
    // peak resident size is reset (clear_refs 5) first.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKiB("VmRSS");
    qsizetype decoded = 0;
    const CMonoBitmap bitmap = prepared(data, &decoded);
    const double peak = double(statusKiB("VmHWM") - before) * 1024;
    state.counters["bytes/pixel above decode"] = (peak - double(decoded)) / (kWidth * kHeight);
    state.counters["decoded bytes/pixel"] = double(decoded) / (kWidth * kHeight);
    state.counters["bitmap width"] = bitmap.width();
    state.SetLabel(state.range(0) == 0 ? "PNG" : "JPEG");
}
BENCHMARK(BM_PicturePreparedAsImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Baseline: the decode alone.
void BM_PictureDecodeAlone(benchmark::State& state) {
    const QByteArray& data = fileOf(int(state.range(0)));
    for (auto _ : state) {
        const std::unique_ptr<SECImage> reader =
            SECImage::forContent(QByteArrayView(data).first(512), QString());
        reader->loadFromData(data);
        benchmark::DoNotOptimize(reader->image().constBits());
    }
    state.SetLabel(state.range(0) == 0 ? "PNG" : "JPEG");
}
BENCHMARK(BM_PictureDecodeAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
