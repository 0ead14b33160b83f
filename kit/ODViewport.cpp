/*
 * Maps between the model's logical units and window pixels, keeps magnification and scroll within
 * limits, and paints the page with its components, selection and tracking feedback. Lengths are
 * scaled by dpi, units per inch and percent, then the scroll offset, held in pixels, is
 * subtracted. Changes to that mapping go through changed(), which clamps the scroll, has the host
 * repaint and reports a scroll that moved; grid and page-bounds settings only ask for a repaint.
 * The background is painted from a kept picture that follows the model's background revision,
 * except in print.
 */
#include "kit/ODViewport.h"

#include "kit/ODController.h"
#include "kit/ODModel.h"
#include "kit/ODTextComponent.h"
#include "kit/ODViewportHost.h"

#include <QPainter>
#include <cmath>

CODViewport::CODViewport(QObject* parent) : QObject(parent) {}

CODViewport::~CODViewport() {
    // The controller was given a pointer to this viewport, so it goes first, while the viewport's
    // members still exist.
    m_controller.reset();
}

void CODViewport::setModel(CODModel* model) {
    // Without this the previous model would go on triggering repaints here.
    disconnect(m_areaConnection);
    disconnect(m_pageConnection);
    // The kept picture is recognised by component address and revision number, and both could
    // recur in another model.
    m_backgroundPicture = {};
    m_model = model;
    if (m_model) {
        m_areaConnection = connect(m_model, &CODModel::areaChanged, this,
                                   [this](const QRect& area) { invalidate(area); });
        m_pageConnection = connect(m_model, &CODModel::pageChanged, this, [this] {
            updatePrintablePageBounds();
            changed();
        });
        updatePrintablePageBounds();
    }
    changed();
}

// Until this has run there is no controller, and painting leaves out selection and tracking. A
// second call keeps the existing controller.
void CODViewport::initialUpdate() {
    if (!m_controller)
        m_controller = createController();
}

std::unique_ptr<CODController> CODViewport::createController() {
    return std::make_unique<CODController>(this);
}

// Mapping

void CODViewport::setDpi(QSizeF dpi) {
    // The window-to-logical mappings divide by the scale, so a zero or negative resolution is
    // ignored and the old one stays.
    if (dpi.width() <= 0 || dpi.height() <= 0)
        return;
    m_dpi = dpi;
    changed();
}

void CODViewport::setLogicalUnitsPerInch(QSizeF units) {
    if (units.width() <= 0 || units.height() <= 0)
        return;
    m_unitsPerInch = units;
    changed();
}

QSizeF CODViewport::logicalUnitSizeInches() const {
    return QSizeF(1.0 / m_unitsPerInch.width(), 1.0 / m_unitsPerInch.height());
}

// Pixels per logical unit: 96 dpi, 1000 units per inch and 200 % give 96 / 1000 * 200 / 100 =
// 0.192.
double CODViewport::scaleX() const {
    return m_dpi.width() / m_unitsPerInch.width() * m_magX / 100.0;
}

double CODViewport::scaleY() const {
    return m_dpi.height() / m_unitsPerInch.height() * m_magY / 100.0;
}

QTransform CODViewport::transform() const {
    // The translation is applied after the scaling, hence the unscaled scroll offset. It must
    // agree with logicalToWindowF, because handles and grid dots are placed by that mapping and
    // components by this one.
    return QTransform(scaleX(), 0, 0, scaleY(), -m_scroll.x(), -m_scroll.y());
}

QPointF CODViewport::logicalToWindowF(QPointF logical) const {
    return QPointF(logical.x() * scaleX() - m_scroll.x(), logical.y() * scaleY() - m_scroll.y());
}

QPoint CODViewport::logicalToWindow(QPoint logical) const {
    const QPointF w = logicalToWindowF(logical);
    return QPoint(int(std::floor(w.x())), int(std::floor(w.y())));
}

QRect CODViewport::logicalToWindow(const QRect& logical) const {
    const QPointF tl = logicalToWindowF(logical.topLeft());
    const QPointF br = logicalToWindowF(QPointF(odRight(logical), odBottom(logical)));
    // Rounded outwards, so that partly covered pixels belong to the result: at scale 0.5 without
    // scroll, edges at 3 and 9 map to 1.5 and 4.5 and become 1 and 5.
    const int l = int(std::floor(tl.x())), t = int(std::floor(tl.y()));
    const int r = int(std::ceil(br.x())), b = int(std::ceil(br.y()));
    return QRect(l, t, r - l, b - t);
}

// A point goes to the nearest logical unit, unlike a rectangle, which is rounded outwards.
QPoint CODViewport::windowToLogical(QPoint window) const {
    return QPoint(int(std::lround((window.x() + m_scroll.x()) / scaleX())),
                  int(std::lround((window.y() + m_scroll.y()) / scaleY())));
}

// Rounding outwards keeps units that are only partly inside the window, so an area to repaint is
// not cut short.
QRect CODViewport::windowToLogical(const QRect& window) const {
    const int l = int(std::floor((window.x() + m_scroll.x()) / scaleX()));
    const int t = int(std::floor((window.y() + m_scroll.y()) / scaleY()));
    const int r = int(std::ceil((window.x() + window.width() + m_scroll.x()) / scaleX()));
    const int b = int(std::ceil((window.y() + window.height() + m_scroll.y()) / scaleY()));
    return QRect(l, t, r - l, b - t);
}

int CODViewport::pixelsToLogical(int pixels) const {
    // The smaller scale gives the longer distance, enough on both axes: 8 pixels at scales 0.5 and
    // 0.25 give 32 units. The result is at least 1, so a tolerance does not vanish at high
    // magnification.
    return qMax(1, int(std::ceil(pixels / qMin(scaleX(), scaleY()))));
}

// Magnification

bool CODViewport::setMagnification(int percentX, int percentY) {
    if (percentX < kMinMagnification || percentX > kMaxMagnification ||
        percentY < kMinMagnification || percentY > kMaxMagnification)
        return false;
    // The logical point in the middle of the window, which has to be worked out before the new
    // percentages change the scale.
    const QPointF centre((m_windowSize.width() / 2.0 + m_scroll.x()) / scaleX(),
                         (m_windowSize.height() / 2.0 + m_scroll.y()) / scaleY());
    m_magX = percentX;
    m_magY = percentY;
    // Puts that point back in the middle. With a window 800 wide, scroll 0 and scale 1 the centre
    // is 400; at scale 2 the scroll becomes 800 - 400 = 400. changed() may still clamp it near the
    // page's edges.
    m_scroll = QPoint(int(std::lround(centre.x() * scaleX() - m_windowSize.width() / 2.0)),
                      int(std::lround(centre.y() * scaleY() - m_windowSize.height() / 2.0)));
    changed();
    emit magnificationChanged();
    return true;
}

bool CODViewport::zoomToRect(const QRect& logical) {
    if (logical.width() <= 0 || logical.height() <= 0)
        return false;
    // The percentage at which the rectangle just fills the window's width: one that takes 200
    // pixels at 100 % fits a window of 400 at 200 %.
    const double fitX =
        m_windowSize.width() / (logical.width() * m_dpi.width() / m_unitsPerInch.width()) * 100;
    const double fitY =
        m_windowSize.height() / (logical.height() * m_dpi.height() / m_unitsPerInch.height()) * 100;
    // The tighter axis decides and the fraction is cut off, so the rectangle fits unless the lower
    // limit forces a larger zoom.
    const int percent = qBound(kMinMagnification, int(std::min(fitX, fitY)), kMaxMagnification);
    m_magX = m_magY = percent;
    const QPointF centre(logical.x() + logical.width() / 2.0, logical.y() + logical.height() / 2.0);
    m_scroll = QPoint(int(std::lround(centre.x() * scaleX() - m_windowSize.width() / 2.0)),
                      int(std::lround(centre.y() * scaleY() - m_windowSize.height() / 2.0)));
    changed();
    emit magnificationChanged();
    return true;
}

// Window and scrolling

void CODViewport::setWindowSize(QSize size) {
    // An empty size is ignored, so centring and zooming go on with the last usable one.
    if (size == m_windowSize || size.isEmpty())
        return;
    m_windowSize = size;
    changed();
}

QSize CODViewport::canvasExtent() const {
    const QSize page = m_model ? m_model->pageSize() : kODDefaultPageSize;
    return QSize(int(std::ceil(page.width() * scaleX())), int(std::ceil(page.height() * scaleY())));
}

QRect CODViewport::scrollRange() const {
    const QSize extent = canvasExtent();
    auto axis = [](int ext, int win, int* lo, int* hi) {
        // A page that fits with its margins has a single position, the centred one: extent 300 in
        // a window of 800 gives -250, which shifts the page 250 pixels to the right. Otherwise the
        // scroll runs from one margin before the page to one margin past its end. In both cases lo
        // <= hi, as qBound in clampScroll needs.
        if (ext + 2 * kScrollMargin <= win) {
            *lo = *hi = -(win - ext) / 2;
        } else {
            *lo = -kScrollMargin;
            *hi = ext + kScrollMargin - win;
        }
    };
    int x0, x1, y0, y1;
    axis(extent.width(), m_windowSize.width(), &x0, &x1);
    axis(extent.height(), m_windowSize.height(), &y0, &y1);
    return QRect(QPoint(x0, y0), QPoint(x1, y1)); // inclusive corners: positions, not pixels
}

void CODViewport::clampScroll() {
    const QRect range = scrollRange();
    // right() and bottom() return exactly x1 and y1, because scrollRange built the rectangle from
    // its two corner points.
    m_scroll.setX(qBound(range.left(), m_scroll.x(), range.right()));
    m_scroll.setY(qBound(range.top(), m_scroll.y(), range.bottom()));
}

void CODViewport::setScrollPosition(QPoint position) {
    const QPoint old = m_scroll;
    m_scroll = position;
    clampScroll();
    // Compared after clamping, so pushing against the end of the range causes neither a repaint
    // nor a signal.
    if (m_scroll == old)
        return;
    changed();
    // changed() finds the offset already clamped and reports no move itself, so the signal is sent
    // here, once.
    emit scrollPositionChanged();
}

bool CODViewport::scrollBy(QPoint pixels) {
    const QPoint old = m_scroll;
    setScrollPosition(m_scroll + pixels);
    return m_scroll != old;
}

void CODViewport::ensureVisible(const QRect& logical) {
    const QRect w = logicalToWindow(logical);
    QPoint delta;
    if (w.x() < 0)
        delta.setX(w.x());
    else if (w.x() + w.width() > m_windowSize.width())
        delta.setX(qMin(w.x(), w.x() + w.width() - m_windowSize.width()));
    if (w.y() < 0)
        delta.setY(w.y());
    else if (w.y() + w.height() > m_windowSize.height())
        delta.setY(qMin(w.y(), w.y() + w.height() - m_windowSize.height()));
    scrollBy(delta);
}

QRect CODViewport::visibleRect() const {
    return windowToLogical(QRect(QPoint(0, 0), m_windowSize));
}

void CODViewport::changed() {
    // A new page size or window size can move the page in the window (a page smaller
    // than the window sits in its middle): whoever follows the scroll must hear of it.
    const QPoint before = m_scroll;
    // Comes before the host is told, so that the host reads the final offset.
    clampScroll();
    if (m_host) {
        m_host->scrollStateChanged();
        m_host->updateAll();
    }
    if (m_scroll != before)
        emit scrollPositionChanged();
}

// Grid and page

void CODViewport::setGridShown(bool on) {
    if (on == m_gridShown)
        return;
    m_gridShown = on;
    invalidateAll();
}

void CODViewport::setGridSpacing(double xInches, double yInches) {
    // The spacing is at least one logical unit on each axis.
    m_gridInches = QSizeF(qMax(xInches, 1.0 / m_unitsPerInch.width()),
                          qMax(yInches, 1.0 / m_unitsPerInch.height()));
    if (m_gridShown)
        invalidateAll();
}

QSize CODViewport::gridSpacingLogical() const {
    // Held at 1 or more here as well, since units per inch may have changed after the spacing was
    // set, and snapPoint and drawGrid divide by the result.
    return QSize(qMax(1, int(std::lround(inchesToLogicalX(m_gridInches.width())))),
                 qMax(1, int(std::lround(inchesToLogicalY(m_gridInches.height())))));
}

QPoint CODViewport::snapPoint(QPoint logical) const {
    const QSize g = gridSpacingLogical();
    // Goes to the nearest grid line, halves away from zero: with spacing 10, 14 gives 10, 15 gives
    // 20 and -15 gives -20.
    return QPoint(int(std::lround(double(logical.x()) / g.width())) * g.width(),
                  int(std::lround(double(logical.y()) / g.height())) * g.height());
}

void CODViewport::setPageBoundsShown(bool on) {
    if (on == m_pageBoundsShown)
        return;
    m_pageBoundsShown = on;
    invalidateAll();
}

void CODViewport::updatePrintablePageBounds() {
    m_printableBounds = m_model ? m_model->pageRect() : QRect(QPoint(0, 0), kODDefaultPageSize);
}

// Repainting

void CODViewport::invalidate(const QRect& logical) {
    if (!m_host || logical.isEmpty())
        return;
    // Selection handles stick out of the bounds by half their size, and that size is in pixels, so
    // the area is widened after mapping to the window. Without it, moved components would leave
    // bits of handles behind.
    const int grow = kHandleSize / 2 + 2;
    m_host->updateArea(logicalToWindow(logical).adjusted(-grow, -grow, grow, grow));
}

void CODViewport::invalidateAll() {
    if (m_host)
        m_host->updateAll();
}

void CODViewport::paint(QPainter& painter, const QRect& windowArea) {
    painter.save();
    // Clip and desk are in window pixels, so they come before the logical transform is set.
    painter.setClipRect(windowArea);
    drawDesk(painter, windowArea);
    const QRect area = windowToLogical(windowArea).adjusted(-1, -1, 1, 1);
    painter.setTransform(transform());
    // From here on the layers go from back to front in logical units; a layer that switches to
    // window pixels restores the transform before it returns.
    drawBackground(painter, area);
    drawGrid(painter, area);
    drawPageBounds(painter, area);
    drawComponents(painter, area);
    drawSelection(painter, area);
    drawTracking(painter, area);
    painter.restore();
}

// The controller is not asked here, so a component hidden in the window during a drag is still
// printed, and handles and tracking marks are not.
void CODViewport::drawForPrint(QPainter& painter, const QRect& logicalArea) {
    drawBackground(painter, logicalArea);
    if (m_model)
        for (int i = 0; i < m_model->componentCount(); ++i) {
            const CODComponent* c = m_model->component(i);
            if (c->paintExtent().intersects(logicalArea))
                c->draw(painter);
        }
}

void CODViewport::print(QPainter& painter, const QRect& page, const QRectF& target) {
    if (page.isEmpty() || target.isEmpty())
        return;
    painter.save();
    painter.setClipRect(target);
    // The last call applies first to a point: it is moved to the page's origin, scaled, then moved
    // to the target. For a page 1000 wide at x 200 and a target 500 wide at 50, x 700 becomes 500,
    // then 250, then 300.
    painter.translate(target.topLeft());
    painter.scale(target.width() / page.width(), target.height() / page.height());
    painter.translate(-page.topLeft());
    // Makes drawBackground bypass the kept picture, which is sampled for the window's zoom and
    // pixel density.
    m_printing = true;
    drawForPrint(painter, page);
    m_printing = false;
    painter.restore();
}

void CODViewport::drawDesk(QPainter& painter, const QRect& windowArea) {
    painter.fillRect(windowArea, QColor(128, 128, 128));
    const QRect page =
        logicalToWindow(m_model ? m_model->pageRect() : QRect(QPoint(0, 0), kODDefaultPageSize));
    // The shadow goes under the page, so just its right and bottom strips remain visible.
    painter.fillRect(page.translated(3, 3), QColor(64, 64, 64));
    painter.fillRect(page, Qt::white);
}

void CODViewport::drawBackground(QPainter& painter, const QRect& area) {
    if (!m_model || !m_model->background())
        return;
    const CODComponent* background = m_model->background();
    if (background->paintExtent().intersects(area) &&
        (m_printing || !drawCachedBackground(painter, *background)))
        background->draw(painter);
}

// Paints the background from the kept picture. The picture is used as it stands when its revision
// matches, redrawn in part when the model can tell what changed, and otherwise built anew. False
// means nothing was painted and the caller has to draw the component itself.
bool CODViewport::drawCachedBackground(QPainter& painter, const CODComponent& background) {
    // 16 M pixels (64 MiB): a Letter page up to about 400 % on a 96-dpi screen.
    constexpr qint64 kMaxPixels = 16LL * 1024 * 1024;
    // The scroll offset is left out, so scrolling reuses the same picture.
    const QTransform zoom = QTransform::fromScale(scaleX(), scaleY());
    const QRect place = zoom.mapRect(QRectF(background.paintExtent())).toAlignedRect();
    // On a high-density display the picture is kept at the device's pixels, so that it is
    // as sharp as a picture drawn straight into the window.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize devicePixels = (QSizeF(place.size()) * ratio).toSize();
    // Only a picture whose corner falls on a whole pixel is sampled the same way wherever
    // the scroll offset puts it (the page's picture sits at the origin).
    const QPointF corner = zoom.map(QPointF(background.bounds().topLeft()));
    // The product is taken in 64 bits, since at high zoom it can exceed an int.
    if (place.isEmpty() || qint64(devicePixels.width()) * devicePixels.height() > kMaxPixels ||
        corner != QPointF(corner.toPoint()))
        return false;
    BackgroundPicture& kept = m_backgroundPicture;
    const quint64 revision = m_model->backgroundRevision();
    QRegion changed;
    const bool samePicture = kept.component == &background && kept.zoom == zoom &&
                             kept.place == place && kept.pixels.devicePixelRatio() == ratio;
    if (samePicture && kept.revision != revision &&
        m_model->backgroundChangedSince(kept.revision, changed)) {
        redrawCachedBackground(background, changed);
        kept.revision = revision;
    } else if (!samePicture || kept.revision != revision) {
        // Dropped before the new image is allocated, which frees the old pixels first and leaves
        // no stale picture behind if the allocation fails.
        kept = {};
        // Within the page the picture lies on the page's white (drawDesk's), so it is kept
        // opaque on white and copied without blending; past the page, with its coverage.
        const bool onPage = m_model->pageRect().contains(background.paintExtent());
        QImage pixels(devicePixels,
                      onPage ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        if (pixels.isNull())
            return false;
        pixels.setDevicePixelRatio(ratio);
        // After zooming, shifts the top-left corner of place to the picture's 0,0.
        const QTransform toPicture = zoom * QTransform::fromTranslate(-place.left(), -place.top());
        if (!background.drawInto(pixels, pixels.rect(),
                                 toPicture * QTransform::fromScale(ratio, ratio),
                                 onPage ? qRgb(255, 255, 255) : qRgba(0, 0, 0, 0))) {
            // When drawInto declines, a QPainter does the work. It applies the image's device
            // pixel ratio itself, so it gets toPicture alone, while drawInto addresses raw pixels
            // and needs the ratio multiplied in.
            pixels.fill(onPage ? Qt::white : Qt::transparent);
            QPainter picture(&pixels);
            picture.setTransform(toPicture);
            background.draw(picture);
        }
        kept = {std::move(pixels), place, zoom, &background, m_model->backgroundRevision()};
    }
    painter.save();
    painter.resetTransform();
    // place does not include the scroll, so the offset is subtracted now, in window pixels.
    painter.drawImage(place.topLeft() - m_scroll, kept.pixels);
    painter.restore();
    return true;
}

// Draws again the part of the kept picture over area (logical units), sampled as the
// whole picture was: an image moved on the page costs its old and new places, not the page.
void CODViewport::redrawCachedBackground(const CODComponent& background, const QRegion& area) {
    const BackgroundPicture& kept = m_backgroundPicture;
    // Parts apart in logical units may share a pixel at the zoom: each is drawn once.
    QRegion pixels;
    for (const QRect& part : area)
        pixels |= kept.zoom.mapRect(QRectF(part))
                      .toAlignedRect()
                      .intersected(kept.place)
                      .translated(-kept.place.topLeft());
    for (const QRect& part : pixels)
        redrawCachedBackgroundPixels(background, part);
}

void CODViewport::redrawCachedBackgroundPixels(const CODComponent& background,
                                               const QRect& pixels) {
    BackgroundPicture& kept = m_backgroundPicture;
    const qreal ratio = kept.pixels.devicePixelRatio();
    // Whole device pixels covering the part; at a fractional ratio the rounding could reach past
    // the image, hence the intersection with its rectangle.
    const QRect devicePixels =
        QTransform::fromScale(ratio, ratio).mapRect(QRectF(pixels)).toAlignedRect() &
        kept.pixels.rect();
    // The image format chosen when the picture was built tells whether it lies on white or on
    // transparency, and the part must be cleared the same way.
    const bool opaque = !kept.pixels.hasAlphaChannel();
    const QTransform toPicture =
        kept.zoom * QTransform::fromTranslate(-kept.place.left(), -kept.place.top());
    if (background.drawInto(kept.pixels, devicePixels,
                            toPicture * QTransform::fromScale(ratio, ratio),
                            opaque ? qRgb(255, 255, 255) : qRgba(0, 0, 0, 0)))
        return;
    QPainter picture(&kept.pixels);
    // Source mode replaces the old pixels. Blending a transparent fill over them would change
    // nothing, and the old drawing would show through.
    picture.setCompositionMode(QPainter::CompositionMode_Source);
    picture.fillRect(pixels, opaque ? Qt::white : Qt::transparent);
    picture.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The whole background is drawn again, and the clip confines it to the changed part.
    picture.setClipRect(pixels);
    picture.setTransform(toPicture);
    background.draw(picture);
}

void CODViewport::drawGrid(QPainter& painter, const QRect& area) {
    if (!m_gridShown || m_printing || !m_model)
        return;
    const QRect r = area.intersected(m_model->pageRect());
    if (r.isEmpty())
        return;
    QSize g = gridSpacingLogical();
    // Dots closer than a few pixels make a grey wash; show every n-th instead.
    const double minPixels = 4;
    // Spacing 10 at scale 0.1 is 1 pixel, so ceil(4 / 1) = 4 and each fourth dot is shown, 40
    // units apart. The multiple stays on the grid that snapPoint uses.
    g.setWidth(g.width() * qMax(1, int(std::ceil(minPixels / (g.width() * scaleX())))));
    g.setHeight(g.height() * qMax(1, int(std::ceil(minPixels / (g.height() * scaleY())))));
    // The first grid line at or after the area's edge: with spacing 10, 23 gives 30 and 20 stays
    // 20. Starting from multiples keeps dots in place when only part of the window is repainted.
    const int x0 = (r.x() + g.width() - 1) / g.width() * g.width();
    const int y0 = (r.y() + g.height() - 1) / g.height() * g.height();
    std::vector<QPoint> dots;
    dots.reserve(size_t((r.width() / g.width() + 1) * (r.height() / g.height() + 1)));
    for (int y = y0; y < odBottom(r); y += g.height())
        for (int x = x0; x < odRight(r); x += g.width())
            dots.push_back(logicalToWindow(QPoint(x, y)));
    painter.save();
    // The dots are already window points; without a transform each stays one pixel at any zoom.
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(64, 64, 64), 0));
    painter.drawPoints(dots.data(), int(dots.size()));
    painter.restore();
}

void CODViewport::drawPageBounds(QPainter& painter, const QRect& area) {
    if (!m_pageBoundsShown || m_printing || m_printableBounds.isEmpty() ||
        !m_printableBounds.intersects(area))
        return;
    painter.save();
    // A pen of width 0 is cosmetic: one pixel wide whatever the magnification.
    painter.setPen(QPen(QColor(0, 0, 160), 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_printableBounds);
    painter.restore();
}

void CODViewport::drawComponents(QPainter& painter, const QRect& area) {
    if (!m_model)
        return;
    for (int i = 0; i < m_model->componentCount(); ++i) {
        const CODComponent* c = m_model->component(i);
        // Components hidden by the controller are left out here; during a move drawTracking draws
        // them at their offset.
        if ((m_controller && m_controller->isHidden(c)) || !c->paintExtent().intersects(area))
            continue;
        c->draw(painter);
    }
}

namespace {
void drawHandles(QPainter& painter, const CODViewport& viewport, const CODController& controller,
                 const CODComponent* c, QPoint offset, bool primary) {
    const int half = CODViewport::kHandleSize / 2;
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(primary ? QBrush(Qt::black) : QBrush(Qt::white));
    for (ODHandle h : controller.handlesOf(c)) {
        // The offset is in logical units and is added before mapping; the handle's size is in
        // pixels and is added after it.
        const QPoint p = viewport.logicalToWindow(
            CODController::handlePosition(c->bounds().translated(offset), h));
        painter.drawRect(QRect(p.x() - half, p.y() - half, 2 * half, 2 * half));
    }
}
} // namespace

void CODViewport::drawSelection(QPainter& painter, const QRect& area) {
    if (!m_controller || m_controller->selection().empty())
        return;
    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Handles keep their size in pixels, so they reach further beyond the bounds the
    // smaller the magnification.
    const int reach = pixelsToLogical(kHandleSize);
    bool primary = true;
    for (const CODComponent* c : m_controller->selection()) {
        if (!m_controller->isHidden(c) &&
            c->paintExtent().adjusted(-reach, -reach, reach, reach).intersects(area))
            drawHandles(painter, *this, *m_controller, c, QPoint(), primary);
        // Cleared even when the first component was skipped, so black handles mark the first of
        // the selection and not the first one visible.
        primary = false;
    }
    painter.restore();
}

void CODViewport::drawTracking(QPainter& painter, const QRect& area) {
    if (!m_controller)
        return;
    const CODController& ctl = *m_controller;
    painter.save();
    if (ctl.tracking() == ODTracking::Moving) {
        const QPoint offset = ctl.moveOffset();
        // Added to the logical transform already set, so the offset counts in logical units and
        // the components' own bounds stay untouched during the drag.
        painter.translate(offset);
        for (const CODComponent* c : ctl.selection())
            if (ctl.isHidden(c) && c->paintExtent().translated(offset).intersects(area))
                c->draw(painter);
        // drawHandles works in window pixels and adds the offset itself.
        painter.resetTransform();
        bool primary = true;
        for (const CODComponent* c : ctl.selection()) {
            if (ctl.isHidden(c))
                drawHandles(painter, *this, ctl, c, offset, primary);
            primary = false;
        }
    } else if (ctl.tracking() == ODTracking::RubberBand) {
        painter.resetTransform();
        painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // drawRect's outline reaches one pixel past the given width and height, so both are
        // reduced by one to stay inside the mapped rectangle.
        painter.drawRect(logicalToWindow(ctl.rubberBand()).adjusted(0, 0, -1, -1));
    } else if (ctl.tracking() == ODTracking::Sizing) {
        painter.resetTransform();
        painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(logicalToWindow(ctl.sizingRect()).adjusted(0, 0, -1, -1));
    }
    if (const std::unique_ptr<CODTextComponent> preview = ctl.editPreview()) {
        const CODTextComponent* text = preview.get();
        // Set again because the branches above may have left the painter in window pixels.
        painter.setTransform(transform());
        painter.fillRect(text->bounds(), Qt::white);
        text->draw(painter);
        // The caret after the edit cursor's character, on its line.
        const QFontMetricsF fm(text->drawingFont());
        const QString before = ctl.editText().left(ctl.editCursor());
        // The line feeds before the cursor give the line number, and the text after the last one
        // gives the distance along it. For "ab\ncd" with the cursor at 4, before is "ab\nc", the
        // line is 1 and lineStart is "c". Without a line feed lastIndexOf gives -1, and mid(0)
        // takes the whole text.
        const int line = int(before.count(QLatin1Char('\n')));
        const QString lineStart = before.mid(before.lastIndexOf(QLatin1Char('\n')) + 1);
        const qreal x = text->bounds().x() + fm.horizontalAdvance(lineStart);
        const qreal y = text->bounds().y() + line * fm.lineSpacing();
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(QPointF(x, y), QPointF(x, y + fm.height()));
        painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(text->bounds());
    }
    painter.restore();
}
