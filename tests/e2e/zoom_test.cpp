// Zoom from the keyboard and the status bar: Ctrl+- and Ctrl+= (the key of Ctrl++) step
// the magnification, Ctrl+0 fits the whole page into the window, and a double click on
// the zoom pane opens the Zoom dialog, whose percent field is read back through the
// clipboard. The page on the screen is measured to see that what the dialog says is what
// is shown.
#include "e2e/DesignerJourney.h"

#include <QPair>
#include <optional>

namespace {

// The longest stretch of a line of pixels between two runs of the desk's grey: across the
// middle of the canvas, the paper and its shadow. The dashed margin guides on the paper
// share the desk's grey, but cross a line in single pixels, never in a run.
template <class PixelAt> QPair<int, int> BetweenDesk(int length, PixelAt pixelAt) {
    constexpr int kRun = 4;
    const QRgb desk = qRgb(128, 128, 128);
    QPair<int, int> widest(0, -1);
    int runStart = -1, lastRunEnd = -1;
    for (int i = 0; i <= length; ++i) {
        if (i < length && pixelAt(i) == desk) {
            if (runStart < 0)
                runStart = i;
            continue;
        }
        if (runStart >= 0 && i - runStart >= kRun) {
            if (lastRunEnd >= 0 && runStart - lastRunEnd - 1 > widest.second - widest.first + 1)
                widest = {lastRunEnd + 1, runStart - 1};
            lastRunEnd = i - 1;
        }
        runStart = -1;
    }
    return widest;
}

class Zoom : public DesignerJourney {
protected:
    // The pane sits at the status bar's right end, left of the size grip.
    void openZoomDialog(XWindow main) {
        const QRect frame = screen().geometry(main);
        screen().doubleClick(main, QPoint(frame.width() - 44, frame.height() - 11));
    }

    // The percent the Zoom dialog shows for a magnification of its own (Custom %), read
    // by selecting its field and copying; the dialog is closed again.
    std::optional<int> zoomPercent(XWindow main) {
        openZoomDialog(main);
        const XWindow dialog = window("Zoom");
        if (!dialog)
            return std::nullopt;
        keys(dialog, {"alt+e", "ctrl+a", "ctrl+c"});
        settle();
        const std::string copied = screen().clipboardText(kWait);
        keys(dialog, {"Escape"});
        windowGone("Zoom");
        bool ok = false;
        const int percent = QString::fromStdString(copied).toInt(&ok);
        if (!ok) {
            ADD_FAILURE() << "the Zoom dialog's field gave \"" << copied << "\"";
            return std::nullopt;
        }
        return percent;
    }

    // The paper's size on the screen, its shadow left out, measured between the desk on
    // either side of it.
    QSize paper(XWindow main) {
        const QImage shot = screen().grab(main);
        const auto across =
            BetweenDesk(shot.width(), [&](int x) { return shot.pixel(x, shot.height() / 2); });
        const int middle = (across.first + across.second) / 2;
        const auto down = BetweenDesk(shot.height(), [&](int y) { return shot.pixel(middle, y); });
        return QSize(across.second - across.first + 1 - kShadow,
                     down.second - down.first + 1 - kShadow);
    }
    static constexpr int kShadow = 3;
};

TEST_F(Zoom, KeysStepAndFitThePageAndThePaneOpensTheZoomDialog) {
    seedSettings();
    startDesigner();
    const XWindow main = window("Untitled - Quillard");
    ASSERT_TRUE(main);

    // 100 % down a step to 75 %, then up two to 125 %.
    keys(main, {"ctrl+minus", "ctrl+equal", "ctrl+equal"});
    EXPECT_EQ(zoomPercent(main), 125);

    // Fit Page: the whole Letter page in view, at a magnification below 100 %.
    keys(mainWindow(), {"ctrl+0"});
    settle();
    const std::optional<int> fitted = zoomPercent(main);
    ASSERT_TRUE(fitted);
    EXPECT_LT(*fitted, 100);
    const QSize fit = paper(main);
    EXPECT_NEAR(double(fit.height()) / fit.width(), 11.0 / 8.5, 0.02)
        << "the paper shows " << fit.width() << "x" << fit.height();

    // A step down shows it smaller by the ratio of the two magnifications.
    keys(mainWindow(), {"ctrl+minus"});
    settle();
    const std::optional<int> smaller = zoomPercent(main);
    ASSERT_TRUE(smaller);
    EXPECT_LT(*smaller, *fitted);
    const QSize shrunk = paper(main);
    EXPECT_NEAR(shrunk.height(), fit.height() * double(*smaller) / *fitted, 3.0)
        << *fitted << " % showed " << fit.height() << " px, " << *smaller << " % "
        << shrunk.height() << " px";

    exitDesigner(mainWindow());
}

} // namespace
