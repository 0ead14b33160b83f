// The designer's view on a cover page model, shown on the offscreen platform at 100 %,
// scrolled to the page's top-left corner, with the grid hidden and snap off. Points
// are given in logical units and turned into window pixels for the events.
#pragma once

#include "canvas/CanvasTestFeedback.h"
#include "canvas/TarnCoverController.h"
#include "canvas/TarnCoverView.h"
#include "canvas/TarnCoverViewport.h"
#include "kit/ODModel.h"
#include "model/CoverTestHost.h"
#include "model/ImageBitmapProperty.h"
#include "model/TarnCoverModel.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

struct CoverViewFixture : ::testing::Test {
    CoverViewFixture() : model(host) {
        coverRegisterImageBitmapProperty();
        view = std::make_unique<CTarnCoverView>(&model, feedback);
        view->resize(900, 700);
        view->show();
        QApplication::processEvents();
        view->initialUpdate();
        // Pictures take the designer's threshold without the Prepare Picture dialog; the
        // tests of the dialog put it back.
        view->setPictureReviewer([](QWidget*, const QImage&, const CTarnCoverView::PictureShown&) {
            return CoverPreparation();
        });
        // 200 dpi at 100 %: one window pixel is one logical unit, so clicks land exactly.
        viewport().setDpi(QSizeF(200, 200));
        viewport().setGridTenths({false, false, 1, 1});
        viewport().setScrollPosition(QPoint(0, 0));
        host.shown.clear();
    }

    CTarnCoverViewport& viewport() const { return *view->coverViewport(); }
    CTarnCoverController& controller() const { return *view->coverController(); }
    QWidget* area() const { return view->viewport(); }
    QPoint at(QPoint logical) const { return viewport().logicalToWindow(logical); }

    // A click of the controller's own event structs at a logical point.
    void click(QPoint logical, ODModifiers modifiers = {}) {
        const QPoint p = at(logical);
        controller().mousePress({p, ODButton::Left, ODButton::Left, modifiers});
        controller().mouseRelease({p, ODButton::Left, ODButton::None, modifiers});
    }
    // A drag with the mouse from one logical point to another, in steps.
    void drag(QPoint from, QPoint to) {
        const QPoint a = at(from), b = at(to);
        controller().mousePress({a, ODButton::Left, ODButton::Left, {}});
        for (int i = 1; i <= 4; ++i)
            controller().mouseMove({a + (b - a) * i / 4, ODButton::None, ODButton::Left, {}});
        controller().mouseRelease({b, ODButton::Left, ODButton::None, {}});
    }
    // The same through Qt's events, as a user's mouse sends them.
    void qtClick(QPoint logical) { QTest::mouseClick(area(), Qt::LeftButton, {}, at(logical)); }

    // The composed page, black where a picture is.
    bool pageBlack(int x, int y) { return model.PageSurface().Page().isBlack(x, y); }
    CODComponent* last() const { return model.component(model.componentCount() - 1); }

    CCoverTestHost host;
    CCanvasTestFeedback feedback{host};
    CTarnCoverModel model;
    std::unique_ptr<CTarnCoverView> view;
};

// A picture file written for a test: the image saved in the format its suffix names.
// Written at the page's 200 dots per inch, so that one pixel lands on one canvas unit.
inline QString writePicture(const QTemporaryDir& dir, const QString& name, const QImage& image) {
    const QString path = dir.filePath(name);
    QImage at200 = image;
    at200.setDotsPerMeterX(7874);
    at200.setDotsPerMeterY(7874);
    return at200.save(path) ? path : QString();
}

// A black picture of this size with a white hole in the middle quarter.
inline QImage blackPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int y = height * 3 / 8; y < height * 5 / 8; ++y)
        for (int x = width * 3 / 8; x < width * 5 / 8; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    return image;
}
