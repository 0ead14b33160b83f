// Canvas repaint: a Letter page with 200 components (texts, field symbols, rectangles)
// and a page picture beneath them, painted through the viewport's layers into an image
// of the whole page at 100 % and 200 %, next to a plain fill of the same image; and the
// incremental repaint while one component is dragged (what the controller asks to be
// repainted after each mouse move). The page picture is drawn either by the kit's image
// component or by the designer's page component (the "Page" variants), which shows a
// 1-bit bitmap.
#include "kit/ODController.h"
#include "kit/ODFillProperties.h"
#include "kit/ODImageComponent.h"
#include "kit/ODLineProperties.h"
#include "kit/ODModel.h"
#include "kit/ODRectComponent.h"
#include "kit/ODSymbolComponent.h"
#include "kit/ODSymbolTemplates.h"
#include "kit/ODTextComponent.h"
#include "kit/ODViewport.h"
#include "kit/ODViewportHost.h"
#include "model/PageComponent.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

void ensureApplication() {
    static int argc = 1;
    static char name[] = "kit_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

class DamageHost : public CODViewportHost {
public:
    void updateArea(const QRect& r) override { damage = damage.united(r); }
    void updateAll() override {}
    void repaintNow() override {}
    void scrollStateChanged() override {}
    void setCursorShape(ODCursor) override {}
    void startTimer(int, int) override {}
    void stopTimer(int) override {}
    Qt::DropAction runDrag(QMimeData*, Qt::DropActions) override { return Qt::IgnoreAction; }
    QRect damage;
};

struct Scene {
    Scene(int percent, bool designerPage) {
        ensureApplication();
        model.setPageSize(kODDefaultPageSize);
        // The page picture: a 1-bit image of the whole page with a frame drawn on it.
        QImage page(kODDefaultPageSize, QImage::Format_Mono);
        page.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        page.fill(1);
        for (int x = 0; x < page.width(); ++x)
            page.setPixel(x, 100, 0);
        if (designerPage) {
            auto component = std::make_unique<CPageComponent>();
            component->SetBitmap(std::make_shared<const CMonoBitmap>(CMonoBitmap::fromImage(page)));
            model.setBackground(std::move(component));
        } else {
            model.setBackground(std::make_unique<CODImageComponent>(page));
        }
        const auto& templates = CODSymbolTemplates::all();
        for (int i = 0; i < 200; ++i) {
            const QPoint at(40 + (i % 8) * 200, 60 + (i / 8) * 85);
            std::unique_ptr<CODComponent> c;
            if (i % 3 == 0) {
                auto text = std::make_unique<CODTextComponent>();
                text->setText(QStringLiteral("Label %1").arg(i));
                text->create(at);
                c = std::move(text);
            } else if (i % 3 == 1) {
                c = CODSymbolComponent::fromTemplate(templates[size_t(i) % templates.size()].id);
                c->moveTo(at);
            } else {
                c = std::make_unique<CODRectComponent>(QRect(at, QSize(150, 60)));
                c->setProperty(CODFillProperties(Qt::white, true));
            }
            model.append(std::move(c));
        }
        viewport.setHost(&host);
        viewport.setModel(&model);
        viewport.setDpi(QSizeF(96, 96));
        viewport.initialUpdate();
        viewport.setGridSpacing(0.1, 0.1);
        viewport.setGridShown(true);
        viewport.zoom(percent);
        viewport.setWindowSize(viewport.canvasExtent());
        viewport.setScrollPosition(QPoint(0, 0));
        image = QImage(viewport.windowSize(), QImage::Format_RGB32);
    }

    void paint(const QRect& area) {
        QPainter painter(&image);
        viewport.paint(painter, area);
    }

    CODModel model;
    DamageHost host;
    CODViewport viewport;
    QImage image;
};

void BM_PlainFill(benchmark::State& state) {
    Scene scene(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        scene.image.fill(Qt::white);
        benchmark::DoNotOptimize(scene.image.constBits());
    }
    state.counters["pixels"] = scene.image.width() * scene.image.height();
}

void BM_FullRepaint(benchmark::State& state) {
    Scene scene(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        scene.paint(scene.image.rect());
        benchmark::DoNotOptimize(scene.image.constBits());
    }
    state.counters["pixels"] = scene.image.width() * scene.image.height();
}

void BM_DragRepaint(benchmark::State& state) {
    Scene scene(int(state.range(0)), state.range(1) != 0);
    CODController& ctl = *scene.viewport.controller();
    CODComponent* dragged = scene.model.component(100);
    const QPoint start = scene.viewport.logicalToWindow(dragged->bounds().center());
    ctl.mousePress({start, ODButton::Left, ODButton::Left, {}});
    ctl.mouseMove({start + QPoint(10, 0), ODButton::None, ODButton::Left, {}});
    scene.paint(scene.image.rect());
    int step = 0;
    qint64 damaged = 0;
    for (auto _ : state) {
        // Back and forth across 200 pixels, one pixel per mouse move.
        const int offset = 10 + (step < 200 ? step : 400 - step);
        step = (step + 1) % 400;
        scene.host.damage = QRect();
        ctl.mouseMove({start + QPoint(offset, offset / 2), ODButton::None, ODButton::Left, {}});
        scene.paint(scene.host.damage.intersected(scene.image.rect()));
        damaged += qint64(scene.host.damage.width()) * scene.host.damage.height();
        benchmark::DoNotOptimize(scene.image.constBits());
    }
    state.counters["damaged_pixels"] =
        benchmark::Counter(double(damaged), benchmark::Counter::kAvgIterations);
}

} // namespace

// Arguments: magnification in percent, and 1 for the designer's page component.
BENCHMARK(BM_PlainFill)->Args({100, 0})->Args({200, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaint)
    ->ArgsProduct({{100, 200}, {0, 1}})
    ->ArgNames({"zoom", "page"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragRepaint)
    ->ArgsProduct({{100, 200}, {0, 1}})
    ->ArgNames({"zoom", "page"})
    ->Unit(benchmark::kMillisecond);
