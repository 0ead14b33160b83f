// What the document adds to the model's own work: opening a local page of 200 tags and 20
// images of 50 KiB until the canvas has shown it, next to the model's load of the same
// page alone; and Save of the page next to the model's save alone. The designer runs
// for real (start-up, frame, view) in a scratch world of its own.
#include "BenchCanvas.h"
#include "app/QuillardApp.h"
#include "app/TarnCoverDoc.h"
#include "app/UiSeam.h"
#include "app/commands/FileCommands.h"
#include "model/LocalCoverStore.h"
#include "model/RasterImage.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

constexpr int kTags = 200;
constexpr int kImages = 20;
constexpr int kImageSide = 640; // 640 × 640 bits of noise: 50 KiB that do not compress

// Answers nothing and shows nothing: the benchmark's page asks no questions.
class SilentUiSeam : public CUiSeam {
public:
    MsgAnswer MessageBox(const QString& text, MsgButtons, MsgIcon) override {
        qWarning("%s", qPrintable(text));
        return MsgAnswer::No;
    }
    void ServerMessage(const QString& message, const QString& details) override {
        qWarning("%s: %s", qPrintable(message), qPrintable(details));
    }
    std::optional<CConnectValues> ConnectDialog(const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<CoverPageType> PageSizeDialog(CoverPageType) override { return std::nullopt; }
    std::optional<CCoverOptions> CoverOptionsDialog() override { return std::nullopt; }
    std::optional<CZoomValues> ZoomDialog(const CZoomRequest&) override { return std::nullopt; }
    std::optional<CGridValues> GridDialog(const CGridValues&) override { return std::nullopt; }
    void AboutDialog() override {}
    bool PrintDialog(QPrinter&) override { return false; }
    std::optional<CCoverNameValues> SaveCoverDialog() override { return std::nullopt; }
    std::optional<int> NewFromTemplateDialog(const std::vector<CCoverGalleryPage>&) override {
        return std::nullopt;
    }
    std::optional<COpenCoverValues> OpenCoverDialog(CServerSession&,
                                                    const CDesignerFolders&) override {
        return std::nullopt;
    }
    void SetMainWindow(QWidget*) override {}
    void BeginWait() override {}
    void EndWait() override {}
};

CBitmapRef noise(int side, unsigned seed) {
    std::mt19937 random(seed);
    CMonoBitmap bitmap(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            bitmap.setBlack(x, y, (random() & 1) != 0);
    return std::make_shared<const CMonoBitmap>(bitmap);
}

// The designer started in a scratch world, with the page Bench saved in its cover page
// directory.
struct Designer {
    Designer() {
        const QByteArray root = QFile::encodeName(scratch.path());
        qputenv("QUILLARD_USER_REG", root + "/user.reg");
        qputenv("QUILLARD_MACHINE_REG", root + "/machine.reg");
        qputenv("XDG_DATA_HOME", root + "/data");
        qputenv("TMPDIR", root);
        const auto key = platform::RegistryKey::create(platform::RegistryRoot::CurrentUser,
                                                       "Software\\Tarn\\Quillard");
        key->setString("HostName", "no-such-host.invalid");
        key->setString("Port", "2996");
        key->setString("User", "bench");
        key->setString("Pwd", "");
        const auto settings = key->createSubKey("Settings");
        settings->setString("FontFace", "Arial");
        for (const char* value : {"Italic", "Bold", "Wizard", "TagPlacement"})
            settings->setDword(value, 0);
        for (const char* value : {"PageType", "VertGrid", "HorizGrid", "Visible", "SnapOn"})
            settings->setDword(value, 1);
        settings->setDword("Size", 10);
        settings->setDword("TextWidth", 10);
        app.InitInstance({});

        CTarnCoverModel& model = app.Document().Model();
        for (int i = 0; i < kImages; ++i) {
            CODComponent* image = model.append(
                coverNewRasterImage(noise(kImageSide, unsigned(i)),
                                    QRect(50 + (i % 4) * 400, 50 + (i / 4) * 420, 300, 300)));
            model.ImagesAdded({image});
        }
        benchAppendLabelsAndFields(model, 0, kTags);
        model.Save(QStringLiteral("Bench"), QString(), CCoverGrid(), LocalPages());
        app.Document().OpenByName(LocalPages(), QStringLiteral("Bench"));
        QApplication::processEvents();
    }
    ~Designer() { app.ExitInstance(); }
    CLocalCoverStore LocalPages() const { return CLocalCoverStore(app.Folders().CoverPages()); }

    QTemporaryDir scratch;
    SilentUiSeam ui;
    CQuillardApp app{ui};
};

// Made by the first benchmark that needs it, gone before the application it runs in.
std::unique_ptr<Designer> g_designer;

Designer& designer() {
    if (!g_designer)
        g_designer = std::make_unique<Designer>();
    return *g_designer;
}

// The document's Open until the canvas has painted the page: the load, the name, the
// modified state, and the view's first paint of the new page.
void BM_DocumentOpen(benchmark::State& state) {
    CTarnCoverDoc& document = designer().app.Document();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            document.OpenByName(designer().LocalPages(), QStringLiteral("Bench")));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_DocumentOpen)->Unit(benchmark::kMillisecond);

// The document's Open alone, the paint left out: what the document adds to the load.
void BM_DocumentOpenBeforePaint(benchmark::State& state) {
    CTarnCoverDoc& document = designer().app.Document();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            document.OpenByName(designer().LocalPages(), QStringLiteral("Bench")));
}
BENCHMARK(BM_DocumentOpenBeforePaint)->Unit(benchmark::kMillisecond);

// The same page loaded by a model alone, shown nowhere.
void BM_ModelLoad(benchmark::State& state) {
    CTarnCoverModel model(designer().app.Document());
    model.SetUpPage(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(model.Load(QStringLiteral("Bench"), designer().LocalPages()));
}
BENCHMARK(BM_ModelLoad)->Unit(benchmark::kMillisecond);

// File > Save of the open page.
void BM_DocumentSave(benchmark::State& state) {
    CFileCommands& files = designer().app.FileCommands();
    for (auto _ : state)
        benchmark::DoNotOptimize(files.OnFileSave());
}
BENCHMARK(BM_DocumentSave)->Unit(benchmark::kMillisecond);

void BM_ModelSave(benchmark::State& state) {
    CTarnCoverModel& model = designer().app.Document().Model();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            model.Save(QStringLiteral("Bench"), QString(), CCoverGrid(), designer().LocalPages()));
}
BENCHMARK(BM_ModelSave)->Unit(benchmark::kMillisecond);

} // namespace

// The application lives on main's stack: one destroyed among the exit handlers would run
// Qt's clean-up after Qt's own globals are gone.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_designer.reset();
    return 0;
}
