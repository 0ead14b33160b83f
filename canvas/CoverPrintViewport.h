// CCoverPrintViewport: the viewport that prints and previews the cover page. It shares the
// model with the editing view but has no controller, so printing never touches the
// editing controller's selection, hooks or page surface; it draws no grid, page bounds,
// margin guides or selection.
//
// With a server image in place the page is that image alone, in place of the model's own
// background and components; the model itself is never changed.
#pragma once

#include "kit/ODViewport.h"
#include "model/render/PageSurface.h"

#include <memory>

class CPageComponent;
class QPrinter;

class CCoverPrintViewport : public CODViewport {
    Q_OBJECT
public:
    explicit CCoverPrintViewport(CODModel* model, QObject* parent = nullptr);
    ~CCoverPrintViewport() override;

    // The server's rendering of the page, fitted into the printable page bounds on a 1-bit
    // bitmap as wide as those bounds rounded up to a whole byte.
    void setServerImage(const CMonoBitmap& image);
    void clearServerImage();
    // The bitmap the page is printed from while a server image is in place, else null.
    CBitmapRef serverPage() const;

    // Prints the printable page bounds onto the printer's page at the printer's
    // resolution (one logical unit is 1/200 inch of paper), from the paper's corner.
    void printPage(QPainter& painter, const QPrinter& printer);

protected:
    void drawForPrint(QPainter& painter, const QRect& logicalArea) override;

private:
    std::unique_ptr<CPageComponent> m_serverPage;
};
