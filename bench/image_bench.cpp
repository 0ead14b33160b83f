// Reading pictures and listing pages: a bilevel Letter page at 200 dpi (1704 × 2200, in
// PackBits and in fax group 4 strips) decoded into the kit's 1-bit bitmap, next to
// libtiff's own strip decode of the same file and a memcpy of the decoded bytes; and the
// server's cover page list of a user with 100 pages of about 1 MB each, next to a full
// read of every page; the Open dialog's answer for a page with a Legal page image at
// 400 dpi, served from its stored thumbnail, next to drawing that thumbnail; and a
// 3000 × 4000 photograph prepared as a placed image is (decoded, whitened, made 1 bit),
// next to libjpeg's decode of it alone.
#include "client/lineform.h"
#include "client/obj_ptr.h"
#include "kit/imaging/MonoBitmap.h"
#include "kit/imaging/SECJpeg.h"
#include "kit/imaging/SECTiff.h"
#include "model/render/PicturePreparation.h"
#include "server/CoverStore.h"
#include "server/Thumbnail.h"
#include "support/LibjpegFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <jpeglib.h>
#include <numeric>
#include <tiffio.h>
#include <vector>

namespace {

constexpr int kWidth = 1704;
constexpr int kHeight = 2200;

// A fax page: lines of "text" (short black runs) with white between them.
QString writePage(const QString& path, uint16_t compression) {
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 128);
    std::vector<uint8_t> row(kWidth / 8);
    for (int y = 0; y < kHeight; ++y) {
        std::fill(row.begin(), row.end(), 0);
        if (y % 40 < 24)
            for (int x = 100 + (y % 7); x < kWidth - 100; x += 13)
                row[size_t(x) / 8] |= uint8_t(0xc0 >> (x % 8));
        TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0);
    }
    TIFFClose(tiff);
    return path;
}

struct Pages {
    Pages() {
        packBits =
            writePage(scratch.filePath(QStringLiteral("packbits.tif")), COMPRESSION_PACKBITS);
        group4 = writePage(scratch.filePath(QStringLiteral("g4.tif")), COMPRESSION_CCITTFAX4);
    }
    const QString& path(int kind) const { return kind ? group4 : packBits; }
    QTemporaryDir scratch;
    QString packBits, group4;
};

const Pages& pages() {
    static const Pages made;
    return made;
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Argument: 0 PackBits, 1 fax group 4.
void BM_TiffBilevelToBitmap(benchmark::State& state) {
    const QByteArray data = bytesOf(pages().path(int(state.range(0))));
    for (auto _ : state) {
        SECTiff reader;
        reader.loadFromData(data);
        const CMonoBitmap bitmap = CMonoBitmap::fromImage(reader.image());
        benchmark::DoNotOptimize(bitmap.scanLine(0));
    }
}
BENCHMARK(BM_TiffBilevelToBitmap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Baseline: libtiff opening the file and decoding every strip into one buffer.
void BM_TiffStripDecodeAlone(benchmark::State& state) {
    const QByteArray path = pages().path(int(state.range(0))).toLocal8Bit();
    std::vector<uint8_t> decoded(size_t(kWidth / 8) * kHeight);
    for (auto _ : state) {
        TIFF* tiff = TIFFOpen(path.constData(), "r");
        const tmsize_t stripSize = TIFFStripSize(tiff);
        tmsize_t at = 0;
        for (uint32_t strip = 0; strip < TIFFNumberOfStrips(tiff); ++strip) {
            const tmsize_t n = TIFFReadEncodedStrip(tiff, strip, decoded.data() + at, stripSize);
            at += n > 0 ? n : 0;
        }
        TIFFClose(tiff);
        benchmark::DoNotOptimize(decoded.data());
    }
}
BENCHMARK(BM_TiffStripDecodeAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MemcpyDecodedPage(benchmark::State& state) {
    const std::vector<uint8_t> from(size_t(kWidth / 8) * kHeight, 0x5a);
    std::vector<uint8_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyDecodedPage)->Unit(benchmark::kMicrosecond);

// 100 pages of about 1 MB each (some 6 000 tags) for one user.
struct Store {
    Store() : store(scratch.path().toStdString()) {
        std::string error;
        store.prepare(error);
        std::string tags;
        for (int i = 0; tags.size() < 1000000; ++i)
            tags +=
                "\t\tobjptr=obj-cvrtag\n\t\tobjbeg=obj-cvrtag\n\t\t\ttagid=" + std::to_string(i) +
                "\n\t\t\ttagval=Label\n\t\t\ttagtype=typ-def\n\t\t\tleft=50\n\t\t\ttop=103\n"
                "\t\t\twidth=200\n\t\t\theight=25\n\t\tobjend=obj-cvrtag\n";
        namespace fs = std::filesystem;
        const fs::path own = fs::path(scratch.path().toStdString()) / "users" / "bench";
        for (int page = 0; page < 100; ++page) {
            const std::string name = "Page" + std::to_string(page);
            fs::create_directories(own / name);
            files.push_back((own / name / (name + ".cvr")).string());
            std::ofstream(files.back())
                << "objbeg=obj-cvrinfo\n\tcvrname=" << name << "\n\tcvrdesc=Page number " << page
                << "\n\tcvrtype=pcl\n\tcvrtags=obj-list\n\tobjbeg=obj-list\n"
                << tags << "\tobjend=obj-list\nobjend=obj-cvrinfo\n";
        }
    }
    QTemporaryDir scratch;
    CoverStore store;
    std::vector<std::string> files;
};

Store& coverStore() {
    static Store made;
    return made;
}

void BM_CoverList(benchmark::State& state) {
    Store& s = coverStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.store.list("bench"));
    state.counters["pages"] = double(s.store.list("bench").size());
}
BENCHMARK(BM_CoverList)->Unit(benchmark::kMillisecond);

// Baseline: every page of the user read whole.
void BM_CoverFullRead(benchmark::State& state) {
    Store& s = coverStore();
    for (auto _ : state)
        for (const std::string& file : s.files)
            benchmark::DoNotOptimize(obj_ptr(obj_read_file("obj-cvrinfo", file.c_str())));
}
BENCHMARK(BM_CoverFullRead)->Unit(benchmark::kMillisecond);

// One page whose image is a whole Legal page at 400 dpi, the largest a put takes.
struct LegalPage {
    LegalPage() : store(scratch.path().toStdString() + "/covers") {
        std::string error;
        store.prepare(error);
        received = scratch.path().toStdString() + "/received";
        std::filesystem::create_directories(received);
        CMonoBitmap bitmap(3400, 5600);
        bitmap.fillRect(QRect(0, 0, 1700, 2800), true);
        SECTiff().saveBilevel(bitmap, QString::fromStdString(received + "/Legal.tif"));
        obj_ptr cover(obj_create("obj-cvrinfo"));
        obj_set_str(cover.get(), "cvrname", "Legal");
        obj_set_str(cover.get(), "pglength", "legal");
        obj_t* image = obj_create("obj-bitmap");
        obj_set_str(image, "pathname", (received + "/Legal.tif").c_str());
        obj_set_word(image, "width", 850);
        obj_set_word(image, "height", 1400);
        obj_set_ref(cover.get(), "bitmaps", lst_node(image));
        int result = 0;
        store.put("bench", cover.get(), received, false, error, result);
        folder = scratch.path().toStdString() + "/covers/users/bench/Legal";
    }
    QTemporaryDir scratch;
    CoverStore store;
    std::string received, folder;
};

LegalPage& legalPage() {
    static LegalPage made;
    return made;
}

void BM_CoverInfoFromStoredThumbnail(benchmark::State& state) {
    LegalPage& page = legalPage();
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(obj_ptr(page.store.info("bench", "Legal", page.received, error)));
    state.counters["answered"] =
        obj_ptr(page.store.info("bench", "Legal", page.received, error)) ? 1 : 0;
}
BENCHMARK(BM_CoverInfoFromStoredThumbnail)->Unit(benchmark::kMillisecond);

// Baseline: the thumbnail drawn from the page's image, as each request did before.
void BM_CoverThumbnailDrawn(benchmark::State& state) {
    LegalPage& page = legalPage();
    obj_ptr cover(obj_read_file("obj-cvrinfo", (page.folder + "/Legal.cvr").c_str()));
    for (auto _ : state)
        benchmark::DoNotOptimize(renderThumbnail(cover.get(), page.folder));
    ThumbnailBits bits = renderThumbnail(cover.get(), page.folder);
    state.counters["black pixels"] = double(std::accumulate(
        bits.begin(), bits.end(), 0, [](int n, uint8_t b) { return n + std::popcount(b); }));
}
BENCHMARK(BM_CoverThumbnailDrawn)->Unit(benchmark::kMillisecond);

// A photograph of 3000 × 4000 pixels.
const QByteArray& photograph() {
    static const QByteArray bytes = photographJpeg(3000, 4000);
    return bytes;
}

// Insert Image and cvrtool bitmap of the photograph, from its bytes: the reader's decode,
// the whitening and the threshold to 1 bit.
void BM_JpegPreparedAsImage(benchmark::State& state) {
    const QByteArray& data = photograph();
    for (auto _ : state) {
        SECJpeg reader;
        reader.loadFromData(data);
        const CMonoBitmap bitmap = coverPreparePicture(reader.image(), CoverPreparation());
        benchmark::DoNotOptimize(bitmap.bits());
    }
}
BENCHMARK(BM_JpegPreparedAsImage)->Unit(benchmark::kMillisecond);

// Baseline: libjpeg decoding the photograph row by row into one row's buffer.
void BM_JpegDecodeAlone(benchmark::State& state) {
    const QByteArray& data = photograph();
    for (auto _ : state) {
        jpeg_decompress_struct info;
        libjpegDecode(data, info, [](const JSAMPLE* row, int) { benchmark::DoNotOptimize(row); });
    }
    state.counters["bytes"] = double(data.size());
}
BENCHMARK(BM_JpegDecodeAlone)->Unit(benchmark::kMillisecond);

} // namespace
