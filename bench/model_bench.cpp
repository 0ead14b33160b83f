// The cover page model's costs: composing the page surface next to the baseline of one
// page copy plus the stamps' own bytes, stamping and moving one image, saving and opening
// a page, by the number of its components, and opening a page with a background and 20
// images next to the same page without them plus the images' own decode.
#include "BenchCanvas.h"
#include "kit/ODModel.h"
#include "kit/imaging/SECTiff.h"
#include "model/CoverModelHost.h"
#include "model/LocalCoverStore.h"
#include "model/RasterImage.h"
#include "model/TarnCoverModel.h"
#include "model/render/CoverFiles.h"
#include "model/render/PageSurface.h"
#include "model/render/TagCatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr int kImages = 20;

void ensureApplication() {
    static int argc = 1;
    static char name[] = "model_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

CBitmapRef picture(int width, int height) {
    CMonoBitmap bitmap(width, height);
    for (int y = 0; y < height; y += 3)
        bitmap.fillRect(QRect(0, y, width, 1), true);
    return std::make_shared<const CMonoBitmap>(bitmap);
}

// Twenty placements of 200 × 150 pictures stretched to 300 × 200, spread over the page.
void placeTwenty(CPageSurface& surface) {
    for (int i = 0; i < kImages; ++i)
        surface.AddPlacement(picture(200, 150),
                             QRect(50 + (i % 4) * 400, 50 + (i / 4) * 420, 300, 200));
}

// A composed Letter page with a background and the twenty placements.
std::unique_ptr<CPageSurface> letterSurface() {
    auto surface = std::make_unique<CPageSurface>();
    surface->Create(kODDefaultPageSize.width(), kODDefaultPageSize.height());
    surface->SetBackground(picture(850, 1100));
    placeTwenty(*surface);
    surface->Compose();
    return surface;
}

// Baseline of composing: one copy of a Letter page's bytes (the stretched background
// laid down) plus the bytes of the twenty stamps at their placed size.
void BM_BaselinePageCopyAndStamps(benchmark::State& state) {
    CMonoBitmap page(kODDefaultPageSize.width(), kODDefaultPageSize.height());
    const CMonoBitmap background(page.width(), page.height());
    const CMonoBitmap stamp(300, 200);
    const std::size_t pageBytes = std::size_t(page.bytesPerLine()) * page.height();
    const std::size_t stampBytes = std::size_t(stamp.bytesPerLine()) * stamp.height();
    for (auto _ : state) {
        std::memcpy(page.scanLine(0), background.scanLine(0), pageBytes);
        for (int i = 0; i < kImages; ++i)
            std::memcpy(page.scanLine(50 + (i / 4) * 420), stamp.scanLine(0), stampBytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BaselinePageCopyAndStamps)->Unit(benchmark::kMicrosecond);

void BM_ComposeLetterWithBackgroundAndTwenty(benchmark::State& state) {
    const auto surface = letterSurface();
    for (auto _ : state)
        benchmark::DoNotOptimize(surface->Compose().bits());
}
BENCHMARK(BM_ComposeLetterWithBackgroundAndTwenty)->Unit(benchmark::kMicrosecond);

// After a background change the background is stretched to the page once more.
void BM_ComposeAfterBackgroundChange(benchmark::State& state) {
    CPageSurface surface;
    surface.Create(kODDefaultPageSize.width(), kODDefaultPageSize.height());
    const CBitmapRef background = picture(850, 1100);
    placeTwenty(surface);
    for (auto _ : state) {
        surface.SetBackground(background);
        benchmark::DoNotOptimize(surface.Compose().bits());
    }
}
BENCHMARK(BM_ComposeAfterBackgroundChange)->Unit(benchmark::kMicrosecond);

// One more image stamped onto a composed page; every iteration starts from a fresh
// surface, so the page does not fill up with placements.
void BM_StampOneMore(benchmark::State& state) {
    const CBitmapRef extra = picture(100, 100);
    for (auto _ : state) {
        state.PauseTiming();
        auto surface = letterSurface();
        state.ResumeTiming();
        surface->AddPlacement(extra, QRect(700, 1000, 100, 100));
        benchmark::DoNotOptimize(surface->Page().bits());
        state.PauseTiming();
        surface.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StampOneMore)->Unit(benchmark::kMicrosecond);

// Moving one image of side N back and forth: the cost should follow N², not the page.
void BM_MoveOneImage(benchmark::State& state) {
    const int side = int(state.range(0));
    const auto surface = letterSurface();
    const CBitmapRef moving = picture(side, side);
    surface->AddPlacement(moving, QRect(600, 900, side, side));
    int step = 0;
    for (auto _ : state) {
        surface->MovePlacement(moving.get(), 600 + (++step & 1) * 37, 900);
        benchmark::DoNotOptimize(surface->Page().bits());
    }
}
BENCHMARK(BM_MoveOneImage)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

class BenchHost : public CCoverModelHost {
public:
    BenchHost() {
        catalogue.AddBuiltInTable();
        QDir().mkpath(scratch.path() + QStringLiteral("/Covers"));
        QDir().mkpath(scratch.path() + QStringLiteral("/Temp"));
    }
    const CTagCatalogue& Catalogue() const override { return catalogue; }
    QString CoverDirectory() const { return scratch.path() + QStringLiteral("/Covers"); }
    CLocalCoverStore Local() const { return CLocalCoverStore(CoverDirectory()); }
    QString TemporaryDirectory() const override { return scratch.path() + QStringLiteral("/Temp"); }
    QString CoverName() const override { return {}; }
    QString CoverDescription() const override { return {}; }
    CoverPageType CurrentPageType() const override { return CoverPageType::Letter; }
    void SetCurrentPageType(CoverPageType) override {}

    QTemporaryDir scratch;
    CTagCatalogue catalogue;
    CCoverGrid grid;
};

// A Letter page of `components` components: 20 images, the rest labels and fields.
void fillPage(CTarnCoverModel& model, int components) {
    model.SetUpPage(true);
    for (int i = 0; i < kImages; ++i) {
        CODComponent* image = model.append(coverNewRasterImage(
            picture(200, 150), QRect(50 + (i % 4) * 400, 50 + (i / 4) * 420, 300, 200)));
        model.ImagesAdded({image});
    }
    benchAppendLabelsAndFields(model, kImages, components);
}

using PageFill = void (*)(CTarnCoverModel&, int);

void measureSave(benchmark::State& state, PageFill fill) {
    ensureApplication();
    BenchHost host;
    CTarnCoverModel model(host);
    fill(model, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            model.Save(QStringLiteral("Bench"), QString(), host.grid, host.Local()));
}

void measureOpen(benchmark::State& state, PageFill fill) {
    ensureApplication();
    BenchHost host;
    {
        CTarnCoverModel writer(host);
        fill(writer, int(state.range(0)));
        writer.Save(QStringLiteral("Bench"), QString(), host.grid, host.Local());
    }
    CTarnCoverModel model(host);
    model.SetUpPage(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(model.Load(QStringLiteral("Bench"), host.Local()));
}

// Labels and fields only: 800 and 12 800 of them, so that the cost per component shows.
void fillLabelsAndFields(CTarnCoverModel& model, int components) {
    model.SetUpPage(true);
    benchAppendLabelsAndFields(model, 0, components);
}

void BM_SavePage(benchmark::State& state) {
    measureSave(state, fillPage);
}
BENCHMARK(BM_SavePage)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_OpenPage(benchmark::State& state) {
    measureOpen(state, fillPage);
}
BENCHMARK(BM_OpenPage)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_SaveLabelsAndFields(benchmark::State& state) {
    measureSave(state, fillLabelsAndFields);
}
BENCHMARK(BM_SaveLabelsAndFields)->Arg(800)->Arg(12800)->Unit(benchmark::kMillisecond);

void BM_OpenLabelsAndFields(benchmark::State& state) {
    measureOpen(state, fillLabelsAndFields);
}
BENCHMARK(BM_OpenLabelsAndFields)->Arg(800)->Arg(12800)->Unit(benchmark::kMillisecond);

// A page with a background and 20 small images (300 × 200, as written beside the object
// file), and `labels` labels and fields; the same page without its pictures.
constexpr int kPictureLabels = 80;

// Lines of "text": short black runs, with white between the lines, as a fax page has.
CBitmapRef textPicture(int width, int height) {
    CMonoBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        if (y % 40 < 24)
            for (int x = 10 + (y % 7); x + 2 < width - 10; x += 13)
                bitmap.fillRect(QRect(x, y, 2, 1), true);
    return std::make_shared<const CMonoBitmap>(bitmap);
}

void fillPageWithPictures(CTarnCoverModel& model, int labels) {
    model.SetUpPage(true);
    model.ShowBackground(textPicture(kODDefaultPageSize.width(), kODDefaultPageSize.height()));
    for (int i = 0; i < kImages; ++i) {
        CODComponent* image = model.append(coverNewRasterImage(
            textPicture(300, 200), QRect(50 + (i % 4) * 400, 50 + (i / 4) * 420, 300, 200)));
        model.ImagesAdded({image});
    }
    benchAppendLabelsAndFields(model, 0, labels);
}

void fillPageWithoutPictures(CTarnCoverModel& model, int labels) {
    model.SetUpPage(true);
    benchAppendLabelsAndFields(model, 0, labels);
}

void BM_OpenPageWithBackgroundAndImages(benchmark::State& state) {
    measureOpen(state, fillPageWithPictures);
}
BENCHMARK(BM_OpenPageWithBackgroundAndImages)->Arg(kPictureLabels)->Unit(benchmark::kMillisecond);

void BM_OpenPageWithoutImages(benchmark::State& state) {
    measureOpen(state, fillPageWithoutPictures);
}
BENCHMARK(BM_OpenPageWithoutImages)->Arg(kPictureLabels)->Unit(benchmark::kMillisecond);

// Baseline of the pictures: the TIFF reader decoding each picture file of the page.
void BM_DecodeImagesOfPage(benchmark::State& state) {
    ensureApplication();
    BenchHost host;
    CTarnCoverModel writer(host);
    fillPageWithPictures(writer, kPictureLabels);
    writer.Save(QStringLiteral("Bench"), QString(), host.grid, host.Local());
    const QDir folder =
        QFileInfo(coverObjectFile(host.CoverDirectory(), QStringLiteral("Bench"))).dir();
    const QStringList files = folder.entryList({QStringLiteral("*.tif")}, QDir::Files);
    for (auto _ : state)
        for (const QString& file : files) {
            SECTiff tiff;
            benchmark::DoNotOptimize(tiff.load(folder.filePath(file)));
        }
    state.counters["files"] = double(files.size());
}
BENCHMARK(BM_DecodeImagesOfPage)->Unit(benchmark::kMillisecond);

} // namespace
