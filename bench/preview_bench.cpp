// The cover page preview rendered by the server, end to end, next to the rendering of the
// same page alone. The page: Letter, a background, 20 images and 200 fields. End to end is
// the designer's side of a preview: the sample envelope and the image request (the page's
// TIFF files travel inline), tarn-faxd's rendering and answer, the received TIFF decoded
// and fitted into the page bitmap of the print viewport, and the first paint of the
// preview's page (the page drawn at the screen's 96 dpi). The rendering alone is what the
// server's rendering costs when done in the designer's own process.
#include "BenchCoverImages.h"
#include "canvas/CoverPrintViewport.h"
#include "client/enums.h"
#include "client/obj_ptr.h"
#include "client/pw.h"
#include "client/req.h"
#include "kit/ODModel.h"
#include "kit/imaging/SECTiff.h"
#include "model/render/CoverRenderer.h"
#include "model/render/CoverSampleValues.h"
#include "support/FaxdProcess.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

constexpr int kFields = 200;
// Twenty tag names, used in rotation: with 200 fields each name appears on the page ten times.
const char* const kTags[] = {"fnm", "fco", "ffn", "fvn", "sub", "tg1", "tg2", "tg3", "tg4", "npg",
                             "tfn", "tvn", "tnm", "tco", "tin", "ucp", "ua1", "cst", "arf", "stt"};

// QGuiApplication keeps references to argc and argv for its whole life, so they are static. The
// platform variable has to be set before the constructor, which reads it to choose the plugin.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "preview_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

struct Fixture {
    FaxdProcess server;
    conn_ptr conn;
    obj_ptr cover;

    Fixture() {
        ensureApplication();
        server.start();
        const std::string images = server.scratchRoot() + "/images";
        const std::string work = server.scratchRoot() + "/work";
        std::filesystem::create_directories(images);
        std::filesystem::create_directories(work);

        cover.reset(obj_create("obj-cvrinfo"));
        obj_set_str(cover.get(), "cvrname", "Bench");
        obj_set_str(cover.get(), "pglength", "letter");
        obj_t* bitmaps = benchWriteCoverImages(images);
        obj_set_ref(cover.get(), "bitmaps", bitmaps);
        obj_t* tags = nullptr;
        for (int i = 0; i < kFields; ++i) {
            obj_t* tag = obj_create("obj-cvrtag");
            obj_set_word(tag, "tagid", i + 1);
            obj_set_enum(tag, "tagtype", TYP_REG);
            obj_set_str(tag, "tagname", kTags[i % std::size(kTags)]);
            obj_set_word(tag, "left", 20 + (i % 4) * 205);
            obj_set_word(tag, "top", 20 + (i / 4) * 21);
            obj_set_word(tag, "width", 200);
            obj_set_word(tag, "height", 20);
            obj_set_enum(tag, "tagjust", JUS_LFIT);
            obj_set_str(tag, "fontname", "Arial");
            obj_set_word(tag, "fontsize", 100);
            tags = lst_append(tags, lst_node(tag));
        }
        obj_set_ref(cover.get(), "cvrtags", tags);

        conn.reset(conn_create(nullptr, nullptr, work.c_str(), "127.0.0.1", 0));
        obj_set_word(conn.get(), "loginport", server.port());
        conn_open(conn.get());
        char hash[PW_CRYPT_SIZE];
        req_login(conn.get(), "demo", pw_crypt("demo", pw_salt(), hash), nullptr, "Quillard", 0, 6,
                  3);
    }
};

// Built on the first call and shared by both benchmarks, so one server and one set of image files
// serve the whole run. Both call it ahead of their timed loop, which keeps the start-up and login
// out of the results.
Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void BM_ServerPreviewEndToEnd(benchmark::State& state) {
    Fixture& f = fixture();
    CODModel model;
    CCoverPrintViewport viewport(&model);
    QImage screenPage(850, 1100, QImage::Format_RGB32);
    for (auto _ : state) {
        const obj_ptr envelope(coverNewPreviewEnvelope(QStringLiteral("Bench")));
        const obj_ptr answer(req_image(f.conn.get(), envelope.get(), f.cover.get()));
        // SkipWithError does not leave the loop by itself, so the break is needed; it also keeps
        // the null answer from being used below.
        if (!answer) {
            state.SkipWithError("no image from the server");
            break;
        }
        const QString file = QString::fromLatin1(obj_get_str(answer.get(), "pathname"));
        SECTiff tiff;
        tiff.load(file);
        viewport.setServerImage(CMonoBitmap::fromImage(tiff.image()));
        // The image has been handed to the viewport by now, so the received file can go; otherwise
        // every iteration would leave one behind.
        QFile::remove(file);
        screenPage.fill(Qt::white);
        QPainter painter(&screenPage);
        viewport.print(painter, viewport.printablePageBounds(), QRectF(screenPage.rect()));
        // Painting has to be finished before the pixels are looked at and before the next
        // iteration fills the image again.
        painter.end();
        benchmark::DoNotOptimize(screenPage.constBits());
    }
}
// Wall-clock time, because the server works in another process and its share would not appear in
// this thread's CPU time.
BENCHMARK(BM_ServerPreviewEndToEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LocalRenderingAlone(benchmark::State& state) {
    Fixture& f = fixture();
    CCoverRenderer renderer;
    // The sample values are set once, outside the timing. The page is the same object that the
    // end-to-end benchmark sends, so the two results can be compared directly.
    renderer.SetValues(coverPreviewSampleValues());
    for (auto _ : state) {
        const CMonoBitmap page = renderer.Render(f.cover.get());
        benchmark::DoNotOptimize(page.bits());
    }
}
BENCHMARK(BM_LocalRenderingAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
