// CODViewport: the logic of a scrolling, zooming view of a model, without a window.
//
// Mapping: at 100 % one inch of paper is logicalUnitsPerInch() logical units (200 unless
// set otherwise) and one inch on a screen of dpi() dots per inch; the magnification
// (5 to 1500 % per axis; other values are ignored) scales that. Window pixels are
// measured from the top-left of the visible area; scrollPosition() is where that corner
// lies in the scaled canvas (negative while the page is narrower than the window, so the
// page sits centred).
//
// Drawing goes layer by layer, one virtual step each (desk and page, background
// component, grid, page bounds, components, selection handles, tracking feedback), so a
// subclass replaces a single layer (page margin guides in place of the page bounds, say).
//
// The viewport owns its controller, made by createController() at initialUpdate().
#pragma once

#include "kit/ODEvents.h"
#include "kit/ODModel.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QTransform>
#include <memory>

class QPainter;
class CODController;
class CODViewportHost;

class CODViewport : public QObject {
    Q_OBJECT
public:
    static constexpr int kMinMagnification = 5;
    static constexpr int kMaxMagnification = 1500;
    // Side of a selection handle and the slack of a click, in window pixels.
    static constexpr int kHandleSize = 7;
    static constexpr int kHitTolerance = 3;
    // Room around the page when scrolled to an edge, in window pixels.
    static constexpr int kScrollMargin = 16;

    explicit CODViewport(QObject* parent = nullptr);
    ~CODViewport() override;

    // Set-up
    void setModel(CODModel* model);
    CODModel* model() const { return m_model.data(); }
    void setHost(CODViewportHost* host) { m_host = host; }
    CODViewportHost* host() const { return m_host; }
    // Makes the controller when there is none yet. Subclasses extend it.
    virtual void initialUpdate();
    CODController* controller() const { return m_controller.get(); }

    // Mapping
    void setDpi(QSizeF dpi);
    QSizeF dpi() const { return m_dpi; }
    void setLogicalUnitsPerInch(QSizeF units);
    QSizeF logicalUnitsPerInch() const { return m_unitsPerInch; }
    // Inches of paper per logical unit on each axis.
    QSizeF logicalUnitSizeInches() const;
    double logicalToInchesX(double units) const { return units / m_unitsPerInch.width(); }
    double logicalToInchesY(double units) const { return units / m_unitsPerInch.height(); }
    double inchesToLogicalX(double inches) const { return inches * m_unitsPerInch.width(); }
    double inchesToLogicalY(double inches) const { return inches * m_unitsPerInch.height(); }

    // Window pixels per logical unit.
    double scaleX() const;
    double scaleY() const;
    QTransform transform() const;
    QPointF logicalToWindowF(QPointF logical) const;
    QPoint logicalToWindow(QPoint logical) const;
    // The window pixels a logical rectangle touches.
    QRect logicalToWindow(const QRect& logical) const;
    QPoint windowToLogical(QPoint window) const;
    QRect windowToLogical(const QRect& window) const;
    // Logical units covered by a distance of window pixels (at least 1).
    int pixelsToLogical(int pixels) const;

    // Magnification
    int magnificationX() const { return m_magX; }
    int magnificationY() const { return m_magY; }
    // False, changing nothing, when a value lies outside 5..1500. The logical point at
    // the window's centre stays there.
    bool setMagnification(int percentX, int percentY);
    bool zoom(int percent) { return setMagnification(percent, percent); }
    // The largest magnification, the same on both axes, that shows the rectangle whole,
    // centred in the window.
    bool zoomToRect(const QRect& logical);

    // Window and scrolling
    void setWindowSize(QSize size);
    QSize windowSize() const { return m_windowSize; }
    // The page and its margin at the current magnification, in window pixels.
    QSize canvasExtent() const;
    QRect scrollRange() const; // allowed scroll positions
    QPoint scrollPosition() const { return m_scroll; }
    void setScrollPosition(QPoint position);
    // True when the position actually changed.
    bool scrollBy(QPoint pixels);
    // Scrolls as little as possible to show the logical rectangle.
    void ensureVisible(const QRect& logical);
    QRect visibleRect() const; // logical

    // Grid and page
    bool isGridShown() const { return m_gridShown; }
    void setGridShown(bool on);
    bool isSnapToGrid() const { return m_snap; }
    void setSnapToGrid(bool on) { m_snap = on; }
    double gridSpacingXInches() const { return m_gridInches.width(); }
    double gridSpacingYInches() const { return m_gridInches.height(); }
    // Spacings are in inches; values that would be below one logical unit become one.
    void setGridSpacing(double xInches, double yInches);
    QSize gridSpacingLogical() const;
    // The grid point nearest to a logical point.
    QPoint snapPoint(QPoint logical) const;
    bool isPageBoundsShown() const { return m_pageBoundsShown; }
    void setPageBoundsShown(bool on);
    QRect printablePageBounds() const { return m_printableBounds; }
    // Recomputes the printable page bounds from the model's page settings.
    virtual void updatePrintablePageBounds();

    // Repainting
    void invalidate(const QRect& logical);
    void invalidateAll();
    // Paints the part of the window in windowArea (window pixels).
    void paint(QPainter& painter, const QRect& windowArea);
    // Prints the logical rectangle page into target (the printer's device coordinates):
    // maps one onto the other, clips to it and runs drawForPrint.
    void print(QPainter& painter, const QRect& page, const QRectF& target);
    // The print step, in logical coordinates: the background component and the
    // components; no selection. Subclasses may call the drawing layers from here.
    virtual void drawForPrint(QPainter& painter, const QRect& logicalArea);
    // True while print() runs: the grid and page bounds layers then draw nothing, as
    // they are meant for the screen.
    bool isPrinting() const { return m_printing; }

signals:
    void magnificationChanged();
    // The page moved in the window: scrolled, or placed anew after a change of size.
    void scrollPositionChanged();

protected:
    virtual std::unique_ptr<CODController> createController();

    // The layers, in painting order. The painter's coordinates are logical units for all
    // but drawDesk, drawSelection and drawTracking's handles; area is the logical area
    // being painted.
    virtual void drawDesk(QPainter& painter, const QRect& windowArea);
    virtual void drawBackground(QPainter& painter, const QRect& area);
    virtual void drawGrid(QPainter& painter, const QRect& area);
    virtual void drawPageBounds(QPainter& painter, const QRect& area);
    virtual void drawComponents(QPainter& painter, const QRect& area);
    virtual void drawSelection(QPainter& painter, const QRect& area);
    virtual void drawTracking(QPainter& painter, const QRect& area);

private:
    void clampScroll();
    void changed();
    // Draws the background from the picture kept at the current zoom, drawing it there
    // first when the background, its picture or the zoom changed (only the part that
    // changed, when the model can tell). False (nothing drawn) when the picture at this
    // zoom would be too large to keep.
    bool drawCachedBackground(QPainter& painter, const CODComponent& background);
    void redrawCachedBackground(const CODComponent& background, const QRegion& area);
    void redrawCachedBackgroundPixels(const CODComponent& background, const QRect& pixels);

    // The background as last drawn, in page pixels: the window's pixels without the
    // scroll offset, which is whole pixels, so the kept pixels are the ones a drawing
    // straight into the window makes.
    struct BackgroundPicture {
        QImage pixels;
        QRect place;
        QTransform zoom;
        const CODComponent* component = nullptr;
        quint64 revision = 0;
    };

    QPointer<CODModel> m_model;
    CODViewportHost* m_host = nullptr;
    std::unique_ptr<CODController> m_controller;
    QMetaObject::Connection m_areaConnection;
    QMetaObject::Connection m_pageConnection;
    BackgroundPicture m_backgroundPicture;
    QSizeF m_dpi{96, 96};
    QSizeF m_unitsPerInch{200, 200};
    int m_magX = 100;
    int m_magY = 100;
    QSize m_windowSize{800, 600};
    QPoint m_scroll;
    bool m_gridShown = true;
    bool m_snap = false;
    QSizeF m_gridInches{0.1, 0.1};
    bool m_pageBoundsShown = true;
    bool m_printing = false;
    QRect m_printableBounds{QPoint(0, 0), kODDefaultPageSize};
};
