// CTarnCoverView: the window that shows the cover page, the main window's central widget.
// It holds the designer's viewport (which owns the controller), hands it every mouse, key,
// wheel, timer and drop event, asks for the picture file of Insert Image and Insert
// Background Image and how the picture is to be made black and white, passes the
// controller's context menu requests on to whoever builds the menus (the frame's command
// table), and tells beside the edited label why a typed key was refused. Rulers sit in
// the margins beside the page area.
#pragma once

#include "canvas/ODViewportWidget.h"
#include "model/PicturePreparation.h"

#include <functional>
#include <optional>

class CCoverRuler;
class CTarnCoverController;
class CTarnCoverModel;
class CTarnCoverViewport;

class CTarnCoverView : public CODViewportWidget {
    Q_OBJECT
public:
    // Asks the user for a picture file; an empty path is Cancel.
    using FileChooser = std::function<QString(QWidget* parent)>;

    explicit CTarnCoverView(CTarnCoverModel* model, QWidget* parent = nullptr);
    ~CTarnCoverView() override;

    CTarnCoverViewport* coverViewport() const { return m_coverViewport; }
    // Null before initialUpdate().
    CTarnCoverController* coverController() const;
    // The viewport's initial update: the controller, the page set-up.
    void initialUpdate();

    // Insert Image and Insert Background Image: the file dialog, then the controller.
    void insertImage();
    void insertBackgroundImage();
    // The file dialogs of both (the background's also offers letterheads); tests replace
    // them with one chooser.
    void setFileChooser(FileChooser chooser) {
        m_chooser = chooser;
        m_backgroundChooser = std::move(chooser);
    }
    static QString chooseImageFile(QWidget* parent);
    static QString chooseBackgroundFile(QWidget* parent);

    // Shows a picture about to be inserted in black and white and returns the conversion
    // chosen, or nothing on Cancel; scale is window pixels per page unit. The default is
    // the Prepare Picture dialog; tests may replace it.
    using PictureReviewer = std::function<std::optional<CoverConversion>(
        QWidget* parent, const QImage& picture, double scale)>;
    void setPictureReviewer(PictureReviewer reviewer) { m_reviewer = std::move(reviewer); }
    static std::optional<CoverConversion> reviewPicture(QWidget* parent, const QImage& picture,
                                                        double scale);

    // The rulers along the top and the left of the page (shown at first).
    bool rulersShown() const { return m_rulersShown; }
    void setRulersShown(bool shown);
    CCoverRuler* horizontalRuler() const { return m_horizontalRuler; }
    CCoverRuler* verticalRuler() const { return m_verticalRuler; }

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
    void placeRulers();
    void updateRulers();

    CTarnCoverViewport* m_coverViewport;
    FileChooser m_chooser = &CTarnCoverView::chooseImageFile;
    FileChooser m_backgroundChooser = &CTarnCoverView::chooseBackgroundFile;
    PictureReviewer m_reviewer = &CTarnCoverView::reviewPicture;
    CCoverRuler* m_horizontalRuler;
    CCoverRuler* m_verticalRuler;
    bool m_rulersShown = true;
};
