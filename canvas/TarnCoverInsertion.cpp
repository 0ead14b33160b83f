// The controller's insertion commands: field tags, text labels, pictures, metafiles and
// the background image (a letterhead too), with the placement steps that put them down.
#include "canvas/CanvasMessages.h"
#include "canvas/CoverLetterhead.h"
#include "canvas/TarnCoverController.h"
#include "canvas/TarnCoverViewport.h"
#include "kit/ODFontProperties.h"
#include "kit/ODInsertCommand.h"
#include "kit/ODMetafileComponent.h"
#include "kit/ODModel.h"
#include "kit/ODSymbolComponent.h"
#include "kit/ODTextComponent.h"
#include "model/BackgroundImageCommand.h"
#include "model/CodePage.h"
#include "model/CoverModelHost.h"
#include "model/CoverImages.h"
#include "model/CoverPictureFile.h"
#include "model/FieldTag.h"
#include "model/PicturePreparation.h"
#include "model/RasterImage.h"
#include "model/TagCatalogue.h"
#include "model/TarnCoverModel.h"

#include <QFileInfo>

namespace {

// Rounds up to a multiple of the raster and adds the start's remainder (C++ integer
// division truncates toward zero, and the remainder keeps the dividend's sign).
int widenedEdge(int start, int end, int raster) {
    return (end + raster - 1) / raster * raster + start % raster;
}

} // namespace

QRect CTarnCoverController::widenedToRaster(const QRect& b) {
    return odRect(b.x(), b.y(), widenedEdge(b.x(), odRight(b), kFieldRaster),
                  widenedEdge(b.y(), odBottom(b), kFieldRaster));
}

// --- field tags ------------------------------------------------------------------------------

void CTarnCoverController::insertField(const QString& tagName) {
    CTarnCoverModel* cover = coverModel();
    std::unique_ptr<CODSymbolComponent> symbol =
        CODSymbolComponent::fromTemplate(kFieldTemplateId);
    if (!cover || !symbol)
        return;
    const CTagCatalogue& catalogue = cover->Host().Catalogue();
    const std::string tag = codePageString(tagName);
    const QString displayName = codePageText(catalogue.DisplayNameForTagName(tag));
    CODTextComponent* label = symbol->label();
    if (label) {
        label->remeasure();
        symbol->setSize(label->bounds().width(), label->bounds().height());
    }
    if (!displayName.isEmpty()) {
        const int tagType = catalogue.TagTypeForDisplayName(codePageString(displayName));
        symbol->setName(displayName);
        symbol->setStringValue(OD_PROP_NAME, displayName);
        symbol->setIntValue(kPropTagType, tagType);
        symbol->setTypeText(CTagCatalogue::TagTypeDescription(tagType));
        if (label) {
            label->setText(QLatin1Char('<') + displayName + QLatin1Char('>'));
            label->remeasure();
            label->setBounds(widenedToRaster(label->bounds()));
            symbol->setSize(label->bounds().width(), label->bounds().height());
            label->setIntValue(OD_PROP_HORZ_ALIGNMENT, 0, 0xffff);
            label->setIntValue(OD_PROP_VERT_ALIGNMENT, 0, 0xffff);
        }
    }
    // A field takes the kit's font, whatever the user's text settings say.
    symbol->setProperty(CODFontProperties());
    setPendingComponent(std::move(symbol));
    setTool(OD_TOOL_PLACE_SYMBOL);
    cover->setModified(true);
}

void CTarnCoverController::placeSymbol(QPoint windowPoint) {
    // The kit's placement: top-left at the point, inside the page, snapped, inserted.
    CODController::placeImage(windowPoint);
}

// --- text labels --------------------------------------------------------------------------------

void CTarnCoverController::insertText(const CCoverTextDefaults& defaults) {
    m_textDefaults = defaults;
    setTool(OD_TOOL_PLACE_TEXT);
}

void CTarnCoverController::placeText(QPoint windowPoint) {
    const QPoint logical = viewport()->windowToLogical(windowPoint);
    auto text = std::make_unique<CODTextComponent>();
    prepareComponent(*text);
    text->setProperty(coverFontProperty(m_textDefaults.font));
    text->setIntValue(OD_PROP_HORZ_ALIGNMENT, 0, 0xffff);
    text->setIntValue(OD_PROP_VERT_ALIGNMENT, 0, 0xffff);
    text->create(logical);
    if (m_textDefaults.textWidthTenths > 0) {
        const int length =
            int(viewport()->inchesToLogicalX(m_textDefaults.textWidthTenths / 10.0));
        const QRect b = text->bounds();
        if (b.width() < length)
            text->setBounds(QRect(b.x(), b.y(), length, b.height()));
    }
    // Kept inside the page after it got its length, so a label clicked near the right
    // edge does not reach past it.
    if (keepInsidePage())
        keepInside(*text);
    if (viewport()->isSnapToGrid())
        snapToGrid(*text);
    execute(std::make_unique<CODInsertCommand>(model(), std::move(text)));
    setTool(OD_TOOL_SELECT);
}

// --- pictures and metafiles --------------------------------------------------------------------

void CTarnCoverController::refuse(CoverPictureType type) const {
    showMessage(type == CoverPictureType::Gif ? CanvasMessages::GifNotEnabled()
                                              : CanvasMessages::UnsupportedImageType());
}

QImage CTarnCoverController::readSource(const QString& path) const {
    QString reason;
    QStringList leftOut;
    QImage source;
    if (coverLetterheadType(path) != CoverLetterheadType::None) {
        const QSize page = model()->pageSize();
        const LetterheadRender render = [&](const std::atomic<bool>& cancel) {
            CoverLetterheadBudget budget = m_letterheadBudget;
            budget.cancel = &cancel;
            return coverRenderLetterhead(path, page, &reason, &leftOut, budget);
        };
        const std::atomic<bool> never{false};
        source = m_letterheadRunner ? m_letterheadRunner(render) : render(never);
        if (source.isNull() && reason.isEmpty())
            return source; // cancelled: nothing to say
    } else {
        source = coverReadPictureSource(path, &reason);
    }
    const QString file = QFileInfo(path).fileName();
    if (source.isNull())
        showMessage(CanvasMessages::PictureUnreadable(file, reason));
    else if (!leftOut.isEmpty())
        showMessage(CanvasMessages::LetterheadPicturesLeftOut(file, leftOut));
    return source;
}

CBitmapRef CTarnCoverController::prepareSource(const QImage& source, const QString& path) {
    const std::optional<CoverConversion> conversion =
        m_pictureReview ? m_pictureReview(source) : CoverConversion::Threshold;
    if (!conversion)
        return nullptr;
    CMonoBitmap bitmap;
    {
        CCoverWaitCursor wait(coverModel()->Host());
        bitmap = coverConvertPicture(source, *conversion);
    }
    if (bitmap.isNull()) {
        showMessage(CanvasMessages::PictureUnreadable(QFileInfo(path).fileName(),
                                                      QStringLiteral("out of memory")));
        return nullptr;
    }
    return std::make_shared<const CMonoBitmap>(std::move(bitmap));
}

std::unique_ptr<CODComponent> CTarnCoverController::readMetafile(const QString& path) const {
    if (coverIsColourBitmapFile(path)) {
        showMessage(CanvasMessages::NotBlackAndWhite());
        return nullptr;
    }
    auto metafile = std::make_unique<CODMetafileComponent>(odRect(0, 0, 100, 100));
    if (!metafile->load(path))
        return nullptr;
    const QSizeF mm = metafile->frameSizeMm();
    metafile->setSize(int(viewport()->inchesToLogicalX(mm.width() / 25.4)),
                      int(viewport()->inchesToLogicalY(mm.height() / 25.4)));
    metafile->setStringValue(kPropImageName, QFileInfo(path).completeBaseName());
    return metafile;
}

bool CTarnCoverController::insertImage(const QString& path) {
    CTarnCoverModel* cover = coverModel();
    if (!cover)
        return false;
    std::unique_ptr<CODComponent> metafile;
    QImage source;
    {
        CCoverWaitCursor wait(cover->Host());
        const CoverPictureType type = coverPictureType(path);
        switch (type) {
        case CoverPictureType::Gif:
        case CoverPictureType::Unsupported:
            refuse(type);
            return false;
        case CoverPictureType::Metafile:
            metafile = readMetafile(path);
            break;
        case CoverPictureType::Raster:
            source = readSource(path);
            break;
        }
    }
    // The user looks at the picture in black and white without the wait cursor.
    CBitmapRef picture = source.isNull() ? nullptr : prepareSource(source, path);
    if (!metafile && !picture)
        return false;
    // The new choice replaces whatever waited before, so a click places what was chosen.
    m_pendingPicture = std::move(picture);
    setPendingComponent(std::move(metafile));
    setTool(OD_TOOL_PLACE_IMAGE);
    return true;
}

void CTarnCoverController::placeImage(QPoint windowPoint) {
    if (!m_pendingPicture) {
        // A pending metafile is put down as the kit puts down any pending component.
        if (pendingComponent())
            CODController::placeImage(windowPoint);
        return;
    }
    const QSize page = model()->pageSize();
    // A click on the desk beside the page places the picture at the page's nearest edge.
    const QPoint logical = viewport()->windowToLogical(windowPoint);
    const int x = qBound(0, logical.x(), page.width() - 1);
    const int y = qBound(0, logical.y(), page.height() - 1);
    int w = m_pendingPicture->width();
    int h = m_pendingPicture->height();
    const double ratio = double(w) / h;
    if (x + w > page.width()) {
        w = page.width() - x;
        h = int(w / ratio);
    }
    if (y + h > page.height()) {
        h = page.height() - y;
        w = int(h * ratio);
    }
    auto image = coverNewRasterImage(m_pendingPicture,
                                     QRect(x, y, qMax(1, w), qMax(1, h)));
    execute(std::make_unique<CODInsertCommand>(model(), std::move(image)));
    m_pendingPicture.reset();
    setPendingComponent(nullptr);
    setTool(OD_TOOL_SELECT);
}

// --- the background ----------------------------------------------------------------------------

bool CTarnCoverController::insertBackgroundImage(const QString& path) {
    CTarnCoverModel* cover = coverModel();
    if (!cover)
        return false;
    CBitmapRef picture;
    QImage source;
    {
        CCoverWaitCursor wait(cover->Host());
        const CoverPictureType type = coverLetterheadType(path) != CoverLetterheadType::None
                                          ? CoverPictureType::Raster
                                          : coverPictureType(path);
        switch (type) {
        case CoverPictureType::Gif:
        case CoverPictureType::Unsupported:
            refuse(type);
            return false;
        case CoverPictureType::Metafile: {
            // Drawn onto the page as a black-and-white picture, the metafile is a
            // background like any other: shown under the placed pictures, saved with the
            // page and undoable.
            const std::unique_ptr<CODComponent> metafile = readMetafile(path);
            if (!metafile)
                return false;
            const QSize page = model()->pageSize();
            CMonoBitmap drawn = coverBitmapFromMetafile(
                static_cast<CODMetafileComponent&>(*metafile).player(), page.width(),
                page.height());
            if (!drawn.isNull())
                picture = std::make_shared<const CMonoBitmap>(std::move(drawn));
            break;
        }
        case CoverPictureType::Raster:
            // A picture file, or a letterhead (PDF, SVG) drawn at the page's size.
            source = readSource(path);
            break;
        }
    }
    if (!source.isNull())
        picture = prepareSource(source, path);
    if (!picture)
        return false;
    runBackgroundCommand(std::move(picture));
    return true;
}

void CTarnCoverController::removeBackgroundImage() {
    if (canRemoveBackgroundImage())
        runBackgroundCommand(nullptr);
}

bool CTarnCoverController::canRemoveBackgroundImage() const {
    const CTarnCoverModel* cover = coverModel();
    return cover && cover->HasBackgroundImage();
}

void CTarnCoverController::runBackgroundCommand(CBitmapRef picture) {
    CTarnCoverModel* cover = coverModel();
    auto carrier = std::make_unique<CODComponent>();
    carrier->setProperty(CImageBitmapProperty(kPropImageBitmap, std::move(picture)));
    carrier->setProperty(
        CImageBitmapProperty(kPropPreviousBackground, cover->PageSurface().Background()));
    execute(std::make_unique<CBackgroundImageCommand>(cover, std::move(carrier)));
}
