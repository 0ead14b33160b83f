// The controller's insertion commands: field tags, text labels, pictures, metafiles and
// the background image (a letterhead too), with the placement steps that put them down.
#include "canvas/CanvasFeedback.h"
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
#include "model/CoverModelHost.h"
#include "model/CoverPictureFile.h"
#include "model/FieldTag.h"
#include "model/RasterImage.h"
#include "model/TarnCoverModel.h"
#include "model/render/CodePage.h"
#include "model/render/CoverImages.h"
#include "model/render/PicturePreparation.h"
#include "model/render/TagCatalogue.h"

#include <QFileInfo>

namespace {

// Rounds up to a multiple of the raster and adds the start's remainder (C++ integer
// division truncates toward zero, and the remainder keeps the dividend's sign).
int widenedEdge(int start, int end, int raster) {
    // The result always lies a whole number of rasters from start, because start % raster is the
    // part of start that the rounded end lacks. With a raster of 10, start 13 and end 47, the end
    // rounds up to 50, the remainder 3 makes it 53, and the width is 40.
    return (end + raster - 1) / raster * raster + start % raster;
}

} // namespace

// The top-left corner stays where it is; only the right and bottom edges move.
QRect CTarnCoverController::widenedToRaster(const QRect& b) {
    return odRect(b.x(), b.y(), widenedEdge(b.x(), odRight(b), kFieldRaster),
                  widenedEdge(b.y(), odBottom(b), kFieldRaster));
}

// Field tags

void CTarnCoverController::insertField(const QString& tagName) {
    CTarnCoverModel* cover = coverModel();
    // The symbol comes from the kit's template, so a template that cannot be found ends the
    // command before anything is changed.
    std::unique_ptr<CODSymbolComponent> symbol = CODSymbolComponent::fromTemplate(kFieldTemplateId);
    if (!cover || !symbol)
        return;
    // The catalogue works with code page strings, so the tag name is converted on the way in and
    // the display name on the way out.
    const CTagCatalogue& catalogue = cover->Host().Catalogue();
    const std::string tag = codePageString(tagName);
    const QString displayName = codePageText(catalogue.DisplayNameForTagName(tag));
    CODTextComponent* label = symbol->label();
    // Sizes the symbol to the template's own label first. When the tag has no display name, this
    // is the size it keeps.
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
            // The order matters: the new text is measured before its bounds are widened, and the
            // symbol takes its size from the widened label.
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
    // Ownership passes to the controller here, so symbol must not be touched afterwards. The field
    // waits as the pending component until a click reaches placeSymbol().
    setPendingComponent(std::move(symbol));
    setTool(ODTool::PlaceSymbol);
    cover->setModified(true);
}

// The call is qualified on purpose: this class's own placeImage() looks at m_pendingPicture first
// and would put down a picture still waiting there instead of the field.
void CTarnCoverController::placeSymbol(QPoint windowPoint) {
    // The kit's placement: top-left at the point, inside the page, snapped, inserted.
    CODController::placeImage(windowPoint);
}

// Text labels

void CTarnCoverController::insertText(const CCoverTextDefaults& defaults) {
    // The defaults are kept because the label is only built at the click, in placeText().
    m_textDefaults = defaults;
    setTool(ODTool::PlaceText);
}

void CTarnCoverController::placeText(QPoint windowPoint) {
    const QPoint logical = viewport()->windowToLogical(windowPoint);
    auto text = std::make_unique<CODTextComponent>();
    // The general preparation runs first, so the font and alignments set below have the last word.
    prepareComponent(*text);
    text->setProperty(coverFontProperty(m_textDefaults.font));
    text->setIntValue(OD_PROP_HORZ_ALIGNMENT, 0, 0xffff);
    text->setIntValue(OD_PROP_VERT_ALIGNMENT, 0, 0xffff);
    text->create(logical);
    // The preset width is in tenths of an inch, so 25 means 2.5 inches. It is a minimum: a label
    // already wider keeps its width, and zero or less leaves the measured width alone.
    if (m_textDefaults.textWidthTenths > 0) {
        const int length = int(viewport()->inchesToLogicalX(m_textDefaults.textWidthTenths / 10.0));
        const QRect b = text->bounds();
        if (b.width() < length)
            text->setBounds(QRect(b.x(), b.y(), length, b.height()));
    }
    // Kept inside the page after it got its length, so a label clicked near the right
    // edge does not reach past it.
    if (keepInsidePage())
        keepInside(*text);
    // Snapping follows the move into the page, so the grid decides the final position.
    if (viewport()->isSnapToGrid())
        snapToGrid(*text);
    // The command takes the label over, so all sizing and moving has to be done by now.
    execute(std::make_unique<CODInsertCommand>(model(), std::move(text)));
    setTool(ODTool::Select);
}

// Pictures and metafiles

void CTarnCoverController::refuse(const QString& path, bool background) const {
    showMessage(CanvasMessages::PictureRefused(QFileInfo(path).fileName(),
                                               coverPictureContent(path), background));
}

// Reads a picture file, or draws a letterhead at the page's size. A null image in the result means
// there is nothing to insert; the user has then been told why, unless cancelled is set.
CCoverPictureSource CTarnCoverController::readSource(const QString& path, bool* cancelled) const {
    QString reason;
    *cancelled = false;
    QStringList leftOut;
    CCoverPictureSource source;
    if (coverLetterheadType(path) != CoverLetterheadType::None) {
        const QSize page = model()->pageSize();
        const LetterheadRender render = [&](const std::atomic<bool>& cancel) {
            // Each run gets its own copy of the budget, so the pointer to the runner's cancel flag
            // never ends up in m_letterheadBudget, where it would outlive the flag.
            CoverLetterheadBudget budget = m_letterheadBudget;
            budget.cancel = &cancel;
            return coverRenderLetterhead(path, page, &reason, &leftOut, budget);
        };
        // Without a runner the drawing happens right here on the calling thread, with a flag that
        // is never raised. A runner may use another thread but must not return before render is
        // done, because render writes to reason and leftOut, which live in this function.
        const std::atomic<bool> never{false};
        // Cancel is recognised by a missing image with no reason given; a missing image with a
        // reason is a failure and is reported below.
        source.image = m_letterheadRunner ? m_letterheadRunner(render) : render(never);
        *cancelled = source.image.isNull() && reason.isEmpty();
        if (*cancelled)
            return source; // nothing to say
    } else {
        source = coverReadPictureSource(path, &reason);
    }
    const QString file = QFileInfo(path).fileName();
    if (source.image.isNull())
        showMessage(CanvasMessages::PictureUnreadable(file, reason));
    else if (!leftOut.isEmpty())
        showMessage(CanvasMessages::LetterheadPicturesLeftOut(file, leftOut));
    return source;
}

// Turns a picture that was read into the black-and-white bitmap to be placed. Null with cancelled
// set means the user backed out of the review; null without it means the conversion failed and a
// message was shown.
CBitmapRef CTarnCoverController::prepareSource(const CCoverPictureSource& source,
                                               const QString& path, bool* cancelled) {
    const QSize units = source.SizeOnPage(model()->pageSize());
    // With no review installed the default preparation is used, so the optional is empty only when
    // a review returned nothing.
    const std::optional<CoverPreparation> preparation =
        m_pictureReview ? m_pictureReview(source.image, units) : CoverPreparation();
    *cancelled = !preparation;
    if (!preparation)
        return nullptr;
    CMonoBitmap bitmap;
    {
        // The wait cursor covers the conversion alone and is gone before a message can appear.
        CCanvasWaitCursor wait(m_coverViewport->feedback());
        bitmap = coverPreparePicture(source.image, *preparation, units);
    }
    if (bitmap.isNull()) {
        showMessage(CanvasMessages::PictureUnreadable(QFileInfo(path).fileName(),
                                                      CanvasMessages::tr("out of memory")));
        return nullptr;
    }
    return std::make_shared<const CMonoBitmap>(std::move(bitmap));
}

std::unique_ptr<CODComponent> CTarnCoverController::readMetafile(const QString& path) const {
    // The 100 by 100 rectangle is only a start; the size is set from the metafile's frame once it
    // has loaded.
    auto metafile = std::make_unique<CODMetafileComponent>(odRect(0, 0, 100, 100));
    if (!metafile->load(path)) {
        showMessage(
            CanvasMessages::PictureUnreadable(QFileInfo(path).fileName(), metafile->errorText()));
        return nullptr;
    }
    const QSizeF mm = metafile->frameSizeMm();
    // The frame is in millimetres, and 25.4 of them make an inch: a frame 50.8 mm wide becomes the
    // logical width of 2 inches.
    metafile->setSize(int(viewport()->inchesToLogicalX(mm.width() / 25.4)),
                      int(viewport()->inchesToLogicalY(mm.height() / 25.4)));
    // Only the last suffix is dropped, so "logo.v2.wmf" gives the name "logo.v2".
    metafile->setStringValue(kPropImageName, QFileInfo(path).completeBaseName());
    return metafile;
}

// Prepares a picture or metafile for placing by a later click. The outcome steers the view's file
// dialog, which opens again on Refused and closes on the other two.
CTarnCoverController::PictureOutcome CTarnCoverController::insertImage(const QString& path) {
    CTarnCoverModel* cover = coverModel();
    // Without a cover model another file would not help, so the answer is Cancelled and the dialog
    // is not shown again.
    if (!cover)
        return PictureOutcome::Cancelled;
    std::unique_ptr<CODComponent> metafile;
    CCoverPictureSource source;
    bool cancelled = false;
    {
        CCanvasWaitCursor wait(m_coverViewport->feedback());
        switch (coverPictureType(path)) {
        case CoverPictureType::Unsupported:
            refuse(path, false);
            return PictureOutcome::Refused;
        case CoverPictureType::Metafile:
            metafile = readMetafile(path);
            break;
        case CoverPictureType::Raster:
            source = readSource(path, &cancelled);
            break;
        }
    }
    // The user looks at the picture in black and white without the wait cursor.
    CBitmapRef picture = source.image.isNull() ? nullptr : prepareSource(source, path, &cancelled);
    // Nothing waiting has been touched up to here, so a refused or cancelled choice leaves an
    // earlier one in place.
    if (!metafile && !picture)
        return cancelled ? PictureOutcome::Cancelled : PictureOutcome::Refused;
    // The new choice replaces whatever waited before, so a click places what was chosen.
    m_pendingPicture = std::move(picture);
    // At most one of picture and metafile is set, so these two assignments also clear the other
    // kind. placeImage() relies on that when it tries the bitmap first.
    setPendingComponent(std::move(metafile));
    setTool(ODTool::PlaceImage);
    return PictureOutcome::Taken;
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
    // The upper bound is one less than the page size, which leaves at least one unit of room for
    // the picture.
    const int x = qBound(0, logical.x(), page.width() - 1);
    const int y = qBound(0, logical.y(), page.height() - 1);
    // One bitmap pixel counts as one page unit.
    int w = m_pendingPicture->width();
    int h = m_pendingPicture->height();
    const double ratio = double(w) / h;
    // Shrinks the picture to the room right of and below the point, keeping its proportions. On a
    // page 1700 wide, a 400 by 200 picture placed at x 1500 becomes 200 by 100. The height test
    // then works on the reduced size and can only shrink it further, so the width still fits.
    if (x + w > page.width()) {
        w = page.width() - x;
        h = int(w / ratio);
    }
    if (y + h > page.height()) {
        h = page.height() - y;
        w = int(h * ratio);
    }
    // Truncation can bring a very flat or narrow picture down to zero: 1000 by 2 squeezed into a
    // width of 100 gives a height of 0, which is raised to 1.
    auto image = coverNewRasterImage(m_pendingPicture, QRect(x, y, qMax(1, w), qMax(1, h)));
    execute(std::make_unique<CODInsertCommand>(model(), std::move(image)));
    // One choice is placed once; the inserted image holds its own reference to the bitmap.
    m_pendingPicture.reset();
    setPendingComponent(nullptr);
    setTool(ODTool::Select);
}

// The background

CTarnCoverController::PictureOutcome
CTarnCoverController::insertBackgroundImage(const QString& path) {
    CTarnCoverModel* cover = coverModel();
    if (!cover)
        return PictureOutcome::Cancelled;
    CBitmapRef picture;
    CCoverPictureSource source;
    bool cancelled = false;
    {
        CCanvasWaitCursor wait(m_coverViewport->feedback());
        // The letterhead test comes first, so such a file takes the raster path whatever
        // coverPictureType() would say of it.
        const CoverPictureType type = coverLetterheadType(path) != CoverLetterheadType::None
                                          ? CoverPictureType::Raster
                                          : coverPictureType(path);
        switch (type) {
        case CoverPictureType::Unsupported:
            refuse(path, true);
            return PictureOutcome::Refused;
        case CoverPictureType::Metafile: {
            // Drawn onto the page as a black-and-white picture, the metafile is a
            // background like any other: shown under the placed pictures, saved with the
            // page and undoable.
            const std::unique_ptr<CODComponent> metafile = readMetafile(path);
            // readMetafile() has already shown the reason.
            if (!metafile)
                return PictureOutcome::Refused;
            CMonoBitmap drawn = coverMetafileBackground(
                static_cast<CODMetafileComponent&>(*metafile).player(), model()->pageSize());
            if (!drawn.isNull())
                picture = std::make_shared<const CMonoBitmap>(std::move(drawn));
            break;
        }
        case CoverPictureType::Raster:
            // A picture file, or a letterhead (PDF, SVG) drawn at the page's size.
            source = readSource(path, &cancelled);
            break;
        }
    }
    // A metafile leaves source empty and so skips the review; its bitmap was made above.
    if (!source.image.isNull())
        picture = prepareSource(source, path, &cancelled);
    if (!picture)
        return cancelled ? PictureOutcome::Cancelled : PictureOutcome::Refused;
    // A background needs no click to place it, so the command runs at once.
    runBackgroundCommand(std::move(picture));
    return PictureOutcome::Taken;
}

void CTarnCoverController::removeBackgroundImage() {
    if (canRemoveBackgroundImage())
        runBackgroundCommand(nullptr);
}

bool CTarnCoverController::canRemoveBackgroundImage() const {
    const CTarnCoverModel* cover = coverModel();
    return cover && cover->HasBackgroundImage();
}

// Sets the background, or removes it when picture is null. There must be a cover model; both
// callers have checked for one.
void CTarnCoverController::runBackgroundCommand(CBitmapRef picture) {
    CTarnCoverModel* cover = coverModel();
    auto carrier = std::make_unique<CODComponent>();
    carrier->setProperty(CImageBitmapProperty(kPropImageBitmap, std::move(picture)));
    // The old background is recorded before the command runs, while the page still has it.
    carrier->setProperty(
        CImageBitmapProperty(kPropPreviousBackground, cover->PageSurface().Background()));
    execute(std::make_unique<CBackgroundImageCommand>(cover, std::move(carrier)));
}
