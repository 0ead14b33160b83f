// cvrtool render writing a fax page, next to libtiff writing the same bitmap. The page:
// Letter, a background, 20 images and 2 000 labels and fields. As programs: `cvrtool
// render page.cvr --out page.tif` against `tiffcp -c packbits` of the same page held
// uncompressed (both started the same way, so both pay a program's start). In one
// process: the renderer and its TIFF writer against libtiff's PackBits write of the
// rendered bitmap alone.
#include "BenchCoverImages.h"
#include "client/enums.h"
#include "client/lineform.h"
#include "client/obj_ptr.h"
#include "kit/imaging/SECTiff.h"
#include "model/render/CoverRenderer.h"
#include "model/render/CoverSampleValues.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <tiffio.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kComponents = 2000;
const char* const kFieldTags[] = {"fnm", "fco", "sub", "tnm", "tco", "tfn", "ucp", "stt"};

void ensureApplication() {
    static int argc = 1;
    static char name[] = "render_tool_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

// Runs the program with its arguments, output to /dev/null; true when it exits 0.
bool run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// A tag of the page's grid: labels and fields in turn, 20 to a row in 6-point type.
obj_t* newTag(int i) {
    obj_t* tag = obj_create("obj-cvrtag");
    obj_set_word(tag, "tagid", i + 1);
    if (i % 2) {
        obj_set_enum(tag, "tagtype", TYP_REG);
        obj_set_str(tag, "tagname", kFieldTags[i % std::size(kFieldTags)]);
    } else {
        obj_set_enum(tag, "tagtype", TYP_DEF);
        obj_set_str(tag, "tagval", ("Label " + std::to_string(i)).c_str());
    }
    obj_set_word(tag, "left", 5 + (i % 20) * 42);
    obj_set_word(tag, "top", 5 + (i / 20) * 11);
    obj_set_word(tag, "width", 40);
    obj_set_word(tag, "height", 10);
    obj_set_enum(tag, "tagjust", JUS_LFIT);
    obj_set_str(tag, "fontname", "Arial");
    obj_set_word(tag, "fontsize", 60);
    return tag;
}

struct Fixture {
    std::string dir;
    std::string cvrtool = QUILLARD_BINARY_DIR "/tools/cvrtool";
    obj_ptr cover;
    CMonoBitmap page;
    std::string uncompressed;
    bool ready = false;

    Fixture() {
        ensureApplication();
        dir = std::filesystem::temp_directory_path() /
              ("render_tool_bench." + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        cover.reset(obj_create("obj-cvrinfo"));
        obj_set_str(cover.get(), "cvrname", "Bench");
        obj_set_str(cover.get(), "pglength", "letter");
        obj_set_ref(cover.get(), "bitmaps", benchWriteCoverImages(dir));
        obj_t* tags = nullptr;
        for (int i = 0; i < kComponents; ++i)
            tags = lst_append(tags, lst_node(newTag(i)));
        obj_set_ref(cover.get(), "cvrtags", tags);
        obj_write_file(cover.get(), (dir + "/page.cvr").c_str());

        CCoverRenderer renderer;
        renderer.SetValues(coverPreviewSampleValues());
        page = renderer.Render(cover.get());
        // The floor's input: the same page as cvrtool draws it, held without compression.
        uncompressed = dir + "/uncompressed.tif";
        ready = run({cvrtool, "render", dir + "/page.cvr", "--out", dir + "/page.tif"}) &&
                run({"tiffcp", "-c", "none", dir + "/page.tif", uncompressed});
    }
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void BM_CvrtoolRenderTiff(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.ready)
        return state.SkipWithError("cvrtool or tiffcp did not run");
    for (auto _ : state)
        if (!run({f.cvrtool, "render", f.dir + "/page.cvr", "--out", f.dir + "/out.tif"}))
            return state.SkipWithError("cvrtool render failed");
}
BENCHMARK(BM_CvrtoolRenderTiff)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floor: a program reading the page and writing it with PackBits.
void BM_TiffcpPackbitsFloor(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.ready)
        return state.SkipWithError("cvrtool or tiffcp did not run");
    for (auto _ : state)
        if (!run({"tiffcp", "-c", "packbits", f.uncompressed, f.dir + "/copy.tif"}))
            return state.SkipWithError("tiffcp failed");
}
BENCHMARK(BM_TiffcpPackbitsFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderAndWriteInProcess(benchmark::State& state) {
    Fixture& f = fixture();
    CCoverRenderer renderer;
    renderer.SetValues(coverPreviewSampleValues());
    const QString out = QString::fromStdString(f.dir + "/inprocess.tif");
    for (auto _ : state)
        SECTiff().saveBilevel(renderer.Render(f.cover.get()), out);
}
BENCHMARK(BM_RenderAndWriteInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floor: libtiff writing the rendered bitmap with PackBits, row by row.
void BM_LibtiffPackbitsWriteFloor(benchmark::State& state) {
    Fixture& f = fixture();
    const std::string out = f.dir + "/libtiff.tif";
    for (auto _ : state) {
        TIFF* tiff = TIFFOpen(out.c_str(), "w");
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, f.page.width());
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, f.page.height());
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, f.page.height());
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        for (int y = 0; y < f.page.height(); ++y)
            TIFFWriteScanline(tiff, const_cast<uchar*>(f.page.scanLine(y)), uint32_t(y), 0);
        TIFFClose(tiff);
    }
}
BENCHMARK(BM_LibtiffPackbitsWriteFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
