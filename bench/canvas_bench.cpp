// The canvas's costs at 200 % on a Letter page with a background, twenty images and two
// hundred fields: one step of dragging an image next to the repaint of the area it
// damages, a zoom change to 200 % with a full repaint, and undoing a move of many
// selected components, by how many were moved and by the page's size.
#include "canvas/CanvasFeedback.h"
#include "canvas/TarnCoverController.h"
#include "canvas/TarnCoverViewport.h"
#include "kit/ODInsertCommand.h"
#include "kit/ODViewportHost.h"
#include "model/CoverModelHost.h"
#include "model/FieldTag.h"
#include "model/RasterImage.h"
#include "model/TarnCoverModel.h"
#include "model/render/CoverPaper.h"
#include "model/render/TagCatalogue.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <benchmark/benchmark.h>

namespace {

void ensureApplication() {
    static int argc = 1;
    static char name[] = "canvas_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
    }
}

class BenchHost : public CCoverModelHost {
public:
    BenchHost() { m_catalogue.AddBuiltInTable(); }
    const CTagCatalogue& Catalogue() const override { return m_catalogue; }
    QString TemporaryDirectory() const override { return {}; }
    QString CoverName() const override { return {}; }
    QString CoverDescription() const override { return {}; }
    CoverPageType CurrentPageType() const override { return pageType; }
    void SetCurrentPageType(CoverPageType type) override { pageType = type; }
    CoverPageType pageType = CoverPageType::Letter;

private:
    CTagCatalogue m_catalogue;
};

class BenchFeedback : public CCanvasFeedback {
public:
    void showMessage(const QString&) override {}
    void beginWait() override {}
    void endWait() override {}
};

// The window: collects what the viewport asks to repaint and paints it into a picture,
// as the canvas widget's paint event does.
class PaintingHost : public CODViewportHost {
public:
    explicit PaintingHost(QSize size) : m_window(size, QImage::Format_RGB32) {}
    void updateArea(const QRect& r) override { m_damage += r.intersected(m_window.rect()); }
    void updateAll() override { m_damage = QRegion(m_window.rect()); }
    void repaintNow() override { paintDamage(); }
    void scrollStateChanged() override {}
    void setCursorShape(ODCursor) override {}
    void startTimer(int, int) override {}
    void stopTimer(int) override {}
    Qt::DropAction runDrag(QMimeData*, Qt::DropActions) override { return Qt::IgnoreAction; }

    void paintDamage() {
        QPainter painter(&m_window);
        for (const QRect& r : m_damage)
            m_viewport->paint(painter, r);
        m_damage = QRegion();
    }
    void paint(const QRegion& region) {
        QPainter painter(&m_window);
        for (const QRect& r : region)
            m_viewport->paint(painter, r);
    }
    const QRegion& damage() const { return m_damage; }
    void clearDamage() { m_damage = QRegion(); }
    CODViewport* m_viewport = nullptr;

private:
    QImage m_window;
    QRegion m_damage;
};

CBitmapRef picture(int width, int height) {
    CMonoBitmap bitmap(width, height);
    for (int y = 0; y < height; y += 3)
        bitmap.fillRect(QRect(0, y, width, 1), true);
    return std::make_shared<const CMonoBitmap>(bitmap);
}

// The page of the benchmarks, shown at 200 % in a 1200 × 900 window of a 96-dpi screen.
struct Canvas {
    explicit Canvas(CoverPageType pageType = CoverPageType::Letter)
        : model(host), window(QSize(1200, 900)) {
        ensureApplication();
        host.pageType = pageType;
        window.m_viewport = &viewport;
        viewport.setModel(&model);
        viewport.setHost(&window);
        viewport.setDpi(QSizeF(96, 96));
        viewport.setWindowSize(QSize(1200, 900));
        viewport.initialUpdate();
        viewport.setGridTenths({true, false, 1, 1});
        model.ShowBackground(picture(850, 1100));
        CTarnCoverController& c = controller();
        for (int i = 0; i < 20; ++i)
            c.execute(std::make_unique<CODInsertCommand>(
                &model,
                coverNewRasterImage(picture(200, 150),
                                    QRect(50 + (i % 4) * 400, 50 + (i / 4) * 420, 300, 200))));
        const auto& tags = CTagCatalogue::BuiltInTable();
        for (int i = 0; i < 200; ++i) {
            auto field = coverNewFieldTag(QString::fromLatin1(tags[i % tags.size()].displayName),
                                          kTagTypeReg, CCoverFont{});
            field->setBounds(QRect(60 + (i % 5) * 320, 270 + (i / 5) * 45, 300, 40));
            c.execute(std::make_unique<CODInsertCommand>(&model, std::move(field)));
        }
        c.selection().clear();
        viewport.zoom(200);
        viewport.setScrollPosition(QPoint(0, 0));
        window.paint(QRegion(0, 0, 1200, 900));
        window.clearDamage();
    }
    CTarnCoverController& controller() { return *viewport.coverController(); }
    QPoint at(QPoint logical) const { return viewport.logicalToWindow(logical); }

    BenchHost host;
    CTarnCoverModel model;
    BenchFeedback feedback;
    CTarnCoverViewport viewport{feedback};
    PaintingHost window;
};

// Presses on the first image and drags it 8 pixels, painted; gives the press point.
QPoint startDrag(Canvas& canvas) {
    CTarnCoverController& c = canvas.controller();
    const QPoint press = canvas.at(QPoint(150, 100));
    c.mousePress({press, ODButton::Left, ODButton::Left, {}});
    c.mouseMove({press + QPoint(8, 0), ODButton::None, ODButton::Left, {}});
    canvas.window.paintDamage();
    return press;
}

// (a) One step of a drag of the first image: the move handled and the area it damaged
// repainted. The pointer goes back and forth by 8 pixels.
void BM_DragStep(benchmark::State& state) {
    Canvas canvas;
    CTarnCoverController& c = canvas.controller();
    const QPoint press = startDrag(canvas);
    int step = 0;
    for (auto _ : state) {
        const QPoint to = press + QPoint((++step % 2) ? 16 : 8, 0);
        c.mouseMove({to, ODButton::None, ODButton::Left, {}});
        canvas.window.paintDamage();
    }
    c.mouseRelease({press, ODButton::Left, ODButton::None, {}});
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

// Baseline of (a): the repaint of the area one drag step damages, alone.
void BM_DragStepRepaintAlone(benchmark::State& state) {
    Canvas canvas;
    CTarnCoverController& c = canvas.controller();
    const QPoint press = startDrag(canvas);
    c.mouseMove({press + QPoint(16, 0), ODButton::None, ODButton::Left, {}});
    const QRegion damage = canvas.window.damage();
    canvas.window.clearDamage();
    for (auto _ : state)
        canvas.window.paint(damage);
    state.counters["damaged_px"] = damage.boundingRect().width() * damage.boundingRect().height();
}
BENCHMARK(BM_DragStepRepaintAlone)->Unit(benchmark::kMicrosecond);

// The drag's end: the move command, the image's placement moved on the page surface and
// the damaged area repainted; next to it, the repaint of that area alone.
void BM_DropMovedImage(benchmark::State& state) {
    Canvas canvas;
    CTarnCoverController& c = canvas.controller();
    CODComponent* image = canvas.model.component(0);
    c.selection().select(image);
    int step = 0;
    for (auto _ : state) {
        c.nudge((++step % 2) ? 1 : -1, 0);
        canvas.window.paintDamage();
    }
}
BENCHMARK(BM_DropMovedImage)->Unit(benchmark::kMicrosecond);

void BM_DropMovedImageRepaintAlone(benchmark::State& state) {
    Canvas canvas;
    CTarnCoverController& c = canvas.controller();
    c.selection().select(canvas.model.component(0));
    canvas.window.clearDamage();
    c.nudge(1, 0);
    const QRegion damage = canvas.window.damage();
    canvas.window.clearDamage();
    for (auto _ : state)
        canvas.window.paint(damage);
}
BENCHMARK(BM_DropMovedImageRepaintAlone)->Unit(benchmark::kMicrosecond);

// (b) A zoom change from 100 % to 200 % with a full repaint of the window.
void BM_ZoomTo200WithFullRepaint(benchmark::State& state) {
    Canvas canvas;
    for (auto _ : state) {
        state.PauseTiming();
        canvas.viewport.zoom(100);
        canvas.window.clearDamage();
        state.ResumeTiming();
        canvas.viewport.zoom(200);
        canvas.window.paintDamage();
    }
}
BENCHMARK(BM_ZoomTo200WithFullRepaint)->Unit(benchmark::kMillisecond);

// (c) Undo of a move of N selected components (the twenty images first, then fields), on
// a Letter and on a Legal page; with the repaint of what it damaged (third argument 1) or
// the undo alone, page surface included (0). The undo of one picture's move damages what
// BM_DropMovedImageRepaintAlone repaints, its floor. The kit repaints the places of a few
// components and the rectangle around many, so with the repaint the cost follows the
// area the moved components cover, or for many the area they span.
void BM_UndoMove(benchmark::State& state) {
    Canvas canvas(coverPageTypeFromNumber(std::uint32_t(state.range(1))));
    CTarnCoverController& c = canvas.controller();
    c.selection().clear();
    for (int i = 0; i < state.range(0); ++i)
        c.selection().select(canvas.model.component(i), true);
    c.nudge(1, 0);
    canvas.window.paintDamage();
    for (auto _ : state) {
        c.undo();
        if (state.range(2) != 0)
            canvas.window.paintDamage();
        state.PauseTiming();
        canvas.window.clearDamage();
        c.redo();
        canvas.window.clearDamage();
        state.ResumeTiming();
    }
    state.counters["components"] = double(state.range(0));
}
BENCHMARK(BM_UndoMove)
    ->Args({1, int(CoverPageType::Letter), 1})
    ->Args({10, int(CoverPageType::Letter), 1})
    ->Args({50, int(CoverPageType::Letter), 1})
    ->Args({200, int(CoverPageType::Letter), 1})
    ->Args({50, int(CoverPageType::Legal), 1})
    ->Args({10, int(CoverPageType::Letter), 0})
    ->Args({50, int(CoverPageType::Letter), 0})
    ->Args({200, int(CoverPageType::Letter), 0})
    ->Args({50, int(CoverPageType::Legal), 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace
