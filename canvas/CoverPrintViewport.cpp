/*
 * Prints the model's page, or a server image in its place. The image is stretched once, when it is
 * set, into a page component that drawForPrint then draws instead of calling the base class.
 * Clearing it brings the model's own drawing back.
 */
#include "canvas/CoverPrintViewport.h"

#include "model/PageComponent.h"

#include <QPainter>
#include <QPrinter>

CCoverPrintViewport::CCoverPrintViewport(CODModel* model, QObject* parent) : CODViewport(parent) {
    setModel(model);
    setGridShown(false);
    setPageBoundsShown(false);
}

CCoverPrintViewport::~CCoverPrintViewport() = default;

void CCoverPrintViewport::setServerImage(const CMonoBitmap& image) {
    const QRect page = printablePageBounds();
    // Rounds the width up to whole bytes: 1699 becomes 1704. The image is stretched over the
    // page's own width only, so the extra columns lie outside it.
    auto bitmap = std::make_shared<CMonoBitmap>((page.width() + 7) / 8 * 8, page.height());
    bitmap->stretchAnd(image, QRect(QPoint(0, 0), page.size()));
    m_serverPage = std::make_unique<CPageComponent>();
    m_serverPage->SetBitmap(std::move(bitmap));
    m_serverPage->moveTo(page.topLeft());
}

void CCoverPrintViewport::clearServerImage() {
    m_serverPage.reset();
}

CBitmapRef CCoverPrintViewport::serverPage() const {
    return m_serverPage ? m_serverPage->Bitmap() : nullptr;
}

void CCoverPrintViewport::printPage(QPainter& painter, const QPrinter& printer) {
    const QRect page = printablePageBounds();
    // Printer dots per logical unit: at 600 dpi and 200 units per inch this is 3, so a page
    // starting at x 50 lands at dot 150.
    const double scaleX = printer.resolution() / logicalUnitsPerInch().width();
    const double scaleY = printer.resolution() / logicalUnitsPerInch().height();
    print(painter, page,
          QRectF(page.x() * scaleX, page.y() * scaleY, page.width() * scaleX,
                 page.height() * scaleY));
}

void CCoverPrintViewport::drawForPrint(QPainter& painter, const QRect& logicalArea) {
    if (!m_serverPage) {
        CODViewport::drawForPrint(painter, logicalArea);
        return;
    }
    // The server's page stands in for the background and every component.
    painter.setClipRect(logicalArea.intersected(model() ? model()->pageRect() : logicalArea),
                        Qt::IntersectClip);
    m_serverPage->draw(painter);
}
