// CTarnCoverView: the window that shows the cover page, the main window's central widget.
// It holds the designer's viewport (which owns the controller), hands it every mouse, key,
// wheel, timer and drop event, asks for the picture file of Insert Image and Insert
// Background Image and how the picture is to be made black and white, passes the
// controller's context menu requests on to whoever builds the menus (the frame's command
// table), and tells beside the edited label why a typed key was refused. Rulers sit in
// the margins beside the page area.
#pragma once

#include "canvas/CoverRuler.h"
#include "canvas/ODViewportWidget.h"
#include "canvas/TarnCoverController.h"
#include "model/render/PicturePreparation.h"

#include <functional>
#include <optional>

class CCanvasFeedback;
class CCoverRuler;
class CTarnCoverModel;
class CTarnCoverViewport;

class CTarnCoverView : public CODViewportWidget {
    Q_OBJECT
public:
    // Asks the user for a picture file, the dialog opening in directory (empty: the
    // dialog's own choice); an empty path is Cancel.
    using FileChooser = std::function<QString(QWidget* parent, const QString& directory)>;

    // What the canvas tells the user goes to feedback, which outlives the view.
    CTarnCoverView(CTarnCoverModel* model, CCanvasFeedback& feedback, QWidget* parent = nullptr);
    ~CTarnCoverView() override;

    CTarnCoverViewport* coverViewport() const { return m_coverViewport; }
    // Null before initialUpdate().
    CTarnCoverController* coverController() const;
    // The viewport's initial update: the controller, the page set-up.
    void initialUpdate();

    // Insert Image and Insert Background Image: the file dialog, then the controller. A
    // refused file (its reason shown) opens the dialog again; it always opens in the
    // folder of the last file chosen.
    void insertImage();
    void insertBackgroundImage();
    // The file dialogs of both (the background's also offers letterheads); tests replace
    // them with one chooser.
    void setFileChooser(FileChooser chooser) {
        m_chooser = chooser;
        m_backgroundChooser = std::move(chooser);
    }
    static QString chooseImageFile(QWidget* parent, const QString& directory);
    static QString chooseBackgroundFile(QWidget* parent, const QString& directory);

    // Shows a picture about to be inserted in black and white and returns the preparation
    // chosen, or nothing on Cancel. The picture takes pageUnits on the page, shown at scale
    // window pixels per page unit, its size given in unit. The default is the Prepare
    // Picture dialog; tests may replace it.
    struct PictureShown {
        QSize pageUnits;
        double scale;
        LengthUnit unit;
    };
    using PictureReviewer = std::function<std::optional<CoverPreparation>(
        QWidget* parent, const QImage& picture, const PictureShown& shown)>;
    void setPictureReviewer(PictureReviewer reviewer) { m_reviewer = std::move(reviewer); }
    static std::optional<CoverPreparation> reviewPicture(QWidget* parent, const QImage& picture,
                                                         const PictureShown& shown);

    // The rulers along the top and the left of the page (shown at first).
    bool rulersShown() const { return m_rulersShown; }
    void setRulersShown(bool shown);
    CCoverRuler* horizontalRuler() const { return m_horizontalRuler; }
    CCoverRuler* verticalRuler() const { return m_verticalRuler; }
    // The unit both rulers and the picture dialog measure in.
    LengthUnit lengthUnit() const;
    void setLengthUnit(LengthUnit unit);

    // Repaints everything (the view's refresh).
    void refresh();

signals:
    // A right click or the menu key: globalPos is where the menu goes.
    void contextMenuRequested(QPoint globalPos, bool componentMenu);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void connectController();
    // Asks with chooser and hands each chosen file to insert until one is not refused.
    void choosePicture(const FileChooser& chooser,
                       const std::function<CTarnCoverController::PictureOutcome(
                           CTarnCoverController&, const QString&)>& insert);
    void placeRulers();
    void updateRulers();

    CTarnCoverViewport* m_coverViewport;
    FileChooser m_chooser = &CTarnCoverView::chooseImageFile;
    FileChooser m_backgroundChooser = &CTarnCoverView::chooseBackgroundFile;
    PictureReviewer m_reviewer = &CTarnCoverView::reviewPicture;
    QString m_pictureDirectory;
    CCoverRuler* m_horizontalRuler;
    CCoverRuler* m_verticalRuler;
    bool m_rulersShown = true;
};
