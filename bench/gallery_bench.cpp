// What the shipped pages cost the designer: checking one for a fax (what the Check for Fax
// window does again after each pause in the editing) next to drawing the same page with
// sample values (the preview's floor), and listing the whole gallery with its pictures
// (what File ▸ New From Template does before it opens).
#include "model/CoverFaxCheck.h"
#include "model/CoverGallery.h"
#include "model/LocalCoverStore.h"
#include "model/render/CoverRenderer.h"

#include <QDir>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

const QString kResources = QDir::cleanPath(QStringLiteral(QUILLARD_BINARY_DIR "/share/quillard"));
const QString kPageFolder = kResources + QStringLiteral("/gallery/Letter");

void ensureApplication() {
    static int argc = 1;
    static char name[] = "gallery_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

obj_ptr urgentLetter() {
    return CLocalCoverStore::ReadFile(kPageFolder + QStringLiteral("/Urgent.cvt"));
}

void BM_CheckForFax(benchmark::State& state) {
    ensureApplication();
    const obj_ptr record = urgentLetter();
    CCoverFaxCheck check;
    check.SetImageDirectory(kPageFolder);
    for (auto _ : state)
        benchmark::DoNotOptimize(check.Check(record.get()));
}
BENCHMARK(BM_CheckForFax)->Unit(benchmark::kMillisecond);

// The floor: the same page drawn at 200 dpi with its pictures.
void BM_RenderPage(benchmark::State& state) {
    ensureApplication();
    const obj_ptr record = urgentLetter();
    CCoverRenderer renderer;
    renderer.SetImageDirectory(kPageFolder);
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.Render(record.get()));
}
BENCHMARK(BM_RenderPage)->Unit(benchmark::kMillisecond);

void BM_GalleryWithPictures(benchmark::State& state) {
    ensureApplication();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            coverGalleryPages(QDir::tempPath(), kResources, kCoverGalleryThumbnailHeight));
}
BENCHMARK(BM_GalleryWithPictures)->Unit(benchmark::kMillisecond);

} // namespace
