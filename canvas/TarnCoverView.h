// CTarnCoverView: the window that shows the cover page, the main window's central widget.
// It holds the designer's viewport (which owns the controller), hands it every mouse, key,
// wheel, timer and drop event, asks for the picture file of Insert Image and Insert
// Background Image, and passes the controller's context menu requests on to whoever
// builds the menus (the frame's command table).
#pragma once

#include "canvas/ODViewportWidget.h"

#include <functional>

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
    // The file dialog of both; tests replace it.
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    static QString chooseImageFile(QWidget* parent);

    // Repaints everything (the view's refresh).
    void refresh();

signals:
    // A right click or the menu key: globalPos is where the menu goes.
    void contextMenuRequested(QPoint globalPos, bool componentMenu);

protected:
    bool event(QEvent* event) override;

private:
    void connectController();

    CTarnCoverViewport* m_coverViewport;
    FileChooser m_chooser = &CTarnCoverView::chooseImageFile;
};
