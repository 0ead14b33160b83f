// The cover page preview rendered by the server, end to end, next to the rendering of the
// same page alone. The page: Letter, a background, 20 images and 200 fields. End to end is
// the designer's side of a preview: the sample envelope and the image request (the page's
// TIFF files travel inline), tarn-faxd's rendering and answer, the received TIFF decoded
// and fitted into the page bitmap of the print viewport, and the first paint of the
// preview's page (the page drawn at the screen's 96 dpi). The rendering alone is what the
// server's rendering costs when done in the designer's own process.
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

constexpr int kImages = 20;
constexpr int kFields = 200;
const char* const kTags[] = {"fnm", "fco", "ffn", "fvn", "sub", "tg1", "tg2", "tg3", "tg4", "npg",
                             "tfn", "tvn", "tnm", "tco", "tin", "ucp", "ua1", "cst", "arf", "stt"};

void ensureApplication() {
    static int argc = 1;
    static char name[] = "preview_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

obj_t* newBitmap(const std::string& path, const QRect& hundredths, bool background) {
    obj_t* bitmap = obj_create("obj-bitmap");
    obj_set_str(bitmap, "pathname", path.c_str());
    obj_set_word(bitmap, "left", hundredths.x());
    obj_set_word(bitmap, "top", hundredths.y());
    obj_set_word(bitmap, "width", hundredths.width());
    obj_set_word(bitmap, "height", hundredths.height());
    obj_set_bool(bitmap, "bkgd", background);
    return bitmap;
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
        CMonoBitmap background(1700, 2200);
        for (int y = 0; y < 2200; y += 40)
            background.fillRect(QRect(0, y, 1700, 2), true);
        const std::string backgroundPath = images + "/Background.tif";
        SECTiff().saveBilevel(background, QString::fromStdString(backgroundPath));
        obj_t* bitmaps = lst_node(newBitmap(backgroundPath, QRect(0, 0, 850, 1100), true));
        for (int i = 0; i < kImages; ++i) {
            CMonoBitmap picture(200, 150);
            for (int y = 0; y < 150; y += 3)
                picture.fillRect(QRect(0, y, 200, 1), true);
            const std::string path = images + "/Image" + std::to_string(i + 1) + ".tif";
            SECTiff().saveBilevel(picture, QString::fromStdString(path));
            const QRect place(40 + (i % 5) * 160, 40 + (i / 5) * 260, 150, 100);
            bitmaps = lst_append(bitmaps, lst_node(newBitmap(path, place, false)));
        }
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
        if (!answer) {
            state.SkipWithError("no image from the server");
            break;
        }
        const QString file = QString::fromLatin1(obj_get_str(answer.get(), "pathname"));
        SECTiff tiff;
        tiff.load(file);
        viewport.setServerImage(CMonoBitmap::fromImage(tiff.image()));
        QFile::remove(file);
        screenPage.fill(Qt::white);
        QPainter painter(&screenPage);
        viewport.print(painter, viewport.printablePageBounds(), QRectF(screenPage.rect()));
        painter.end();
        benchmark::DoNotOptimize(screenPage.constBits());
    }
}
BENCHMARK(BM_ServerPreviewEndToEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LocalRenderingAlone(benchmark::State& state) {
    Fixture& f = fixture();
    CCoverRenderer renderer;
    renderer.SetValues(coverPreviewSampleValues());
    for (auto _ : state) {
        const CMonoBitmap page = renderer.Render(f.cover.get());
        benchmark::DoNotOptimize(page.bits());
    }
}
BENCHMARK(BM_LocalRenderingAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
