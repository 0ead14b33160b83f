// CTarnCoverController: the designer's canvas controller. Beside the kit's editing it puts
// things on the cover page (the field tags, text labels, pictures, metafiles and the
// background image), lines components up end to end, keeps characters without a byte in
// the code page out of labels and fields, whether typed or transferred, and tells the
// model where pictures dragged out of the page are left.
//
// The viewport creates it and owns it. Everything it tells the user goes through the
// viewport's feedback, but for a refused key, which the view shows beside the edit; the
// settings new text labels take are given to it by whoever runs Insert Text.
#pragma once

#include "canvas/CoverLetterhead.h"
#include "kit/ODController.h"
#include "model/CoverPictureFile.h"
#include "model/render/CoverFont.h"
#include "model/render/PageSurface.h"
#include "model/render/PicturePreparation.h"

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

class CTarnCoverModel;
class CTarnCoverViewport;

// What a new text label starts with: the user's font and its default length.
struct CCoverTextDefaults {
    CCoverFont font;
    int textWidthTenths = 10; // tenths of an inch; 0 or less keeps the measured width
};

class CTarnCoverController : public CODController {
    Q_OBJECT
public:
    // The raster a field's label is widened to, in logical units.
    static constexpr int kFieldRaster = 20;

    explicit CTarnCoverController(CTarnCoverViewport* viewport);
    ~CTarnCoverController() override;

    CTarnCoverModel* coverModel() const;
    CTarnCoverViewport* coverViewport() const { return m_coverViewport; }

    // Insertion
    // The field of a catalogue tag name becomes the pending component, placed by the next
    // click. A tag the catalogue does not hold keeps the template's caption.
    void insertField(const QString& tagName);
    // Text placement: the next click puts down a label with these settings.
    void insertText(const CCoverTextDefaults& defaults);
    // What became of a chosen file: taken (pending, or the background), refused with the
    // reason shown (the user may choose another), or left by the user in Prepare Picture.
    enum class PictureOutcome { Taken, Refused, Cancelled };
    // Reads the chosen file for placement by the next click (a picture or a metafile).
    PictureOutcome insertImage(const QString& path);
    // Makes the chosen file the page's background as one undoable step.
    PictureOutcome insertBackgroundImage(const QString& path);
    void removeBackgroundImage();
    bool canRemoveBackgroundImage() const;
    // Shown the picture as read, and the size it takes on the page in canvas units, before
    // Insert Image and Insert Background Image make it black and white: the preparation
    // to use, or nothing to cancel the insertion. Without one every picture takes the
    // designer's threshold.
    using PictureReview =
        std::function<std::optional<CoverPreparation>(const QImage& picture, QSize pageUnits)>;
    void setPictureReview(PictureReview review) { m_pictureReview = std::move(review); }
    // Runs the drawing of a letterhead (which stops soon after its cancel switch is set)
    // and gives its picture; the view's runs it off the window's thread behind a progress
    // dialog that can cancel. Without one it runs here, never cancelled.
    using LetterheadRender = std::function<QImage(const std::atomic<bool>& cancel)>;
    using LetterheadRunner = std::function<QImage(const LetterheadRender& render)>;
    void setLetterheadRunner(LetterheadRunner runner) { m_letterheadRunner = std::move(runner); }
    // The time and memory one letterhead may take (its cancel switch is the runner's).
    void setLetterheadBudget(const CoverLetterheadBudget& budget) { m_letterheadBudget = budget; }
    // The picture waiting for its placement click, or null.
    const CBitmapRef& pendingPicture() const { return m_pendingPicture; }

    // A field label's bounds widened to the raster: right and bottom rounded up to a
    // multiple of the raster, plus the left (top) edge's remainder.
    static QRect widenedToRaster(const QRect& bounds);

    // Layout
    // Puts the second selected component beside the first: its top on the first's top, its
    // left edge one unit short of the first's right edge. Needs two movable components and
    // a place inside the page.
    bool endToEnd();

    void contextMenu(QPoint windowPoint, bool fromKeyboard) override;

signals:
    // The view shows the canvas menu (nothing selected) or the component menu there.
    void contextMenuRequested(QPoint windowPoint, bool componentMenu);
    // A key typed into the edited label was refused: the view tells why, at windowPoint
    // (just below the edit box).
    void typedTextRefused(const QString& reason, QPoint windowPoint);

protected:
    void placeText(QPoint windowPoint) override;
    void placeImage(QPoint windowPoint) override;
    void placeSymbol(QPoint windowPoint) override;
    void dragSelection() override;
    // Labels and fields hold only characters of the code page (model/render/CodePage.h): a key
    // with any other is refused, and a pasted or dropped component holding one is left
    // out with the reason shown.
    bool acceptsTypedText(const QString& text) override;
    void screenTransferred(std::vector<std::unique_ptr<CODComponent>>& components) override;

private:
    void showMessage(const QString& text) const;
    // Tells the user why a file that is no picture cannot be inserted, and which types
    // can (the background's list has the letterheads too).
    void refuse(const QString& path, bool background) const;
    // The picture of a raster file, or a letterhead drawn at the page's size, as read;
    // null with the reason shown, or with cancelled set when the user stopped the drawing.
    CCoverPictureSource readSource(const QString& path, bool* cancelled) const;
    // The source in black and white at its size on the page, by the preparation the
    // review chose; null when the review was cancelled (cancelled is set) or the bitmap
    // could not be made (shown).
    CBitmapRef prepareSource(const CCoverPictureSource& source, const QString& path,
                             bool* cancelled);
    // A metafile component of the file sized to its own physical size, or null with the
    // reason shown when the file cannot be played.
    std::unique_ptr<CODComponent> readMetafile(const QString& path) const;
    void runBackgroundCommand(CBitmapRef picture);

    CTarnCoverViewport* m_coverViewport;
    CBitmapRef m_pendingPicture;
    CCoverTextDefaults m_textDefaults;
    PictureReview m_pictureReview;
    LetterheadRunner m_letterheadRunner;
    CoverLetterheadBudget m_letterheadBudget;
};
