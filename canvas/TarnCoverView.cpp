#include "canvas/TarnCoverView.h"

#include "canvas/CanvasMessages.h"
#include "canvas/CoverRuler.h"
#include "canvas/ODViewportAccessible.h"
#include "canvas/PicturePreparationDlg.h"
#include "canvas/TarnCoverController.h"
#include "canvas/TarnCoverViewport.h"
#include "kit/ODCommandProcessor.h"
#include "kit/ODModel.h"
#include "model/TarnCoverModel.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QResizeEvent>
#include <QToolTip>
#include <thread>

namespace {

// The base class needs its viewport before the view's members exist; the view adopts it
// as a child object right after, so it outlives the base's destructor.
CTarnCoverViewport* newViewport(CTarnCoverModel* model, CCanvasFeedback& feedback) {
    auto* viewport = new CTarnCoverViewport(feedback);
    viewport->setModel(model);
    return viewport;
}

// Draws on a thread of its own while the window goes on answering; a drawing that takes
// long shows the progress dialog, whose Cancel stops it (a PDF within moments, an SVG
// drawing once it is drawn).
QImage renderLetterhead(QWidget* parent, const CTarnCoverController::LetterheadRender& render) {
    std::atomic<bool> cancel{false};
    QImage drawn;
    QEventLoop loop;
    QProgressDialog progress(CanvasMessages::LetterheadDrawing(), CanvasMessages::Cancel(), 0, 0,
                             parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    progress.setAutoReset(false);
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        cancel = true;
        progress.setLabelText(CanvasMessages::LetterheadCancelling());
    });
    std::thread worker([&] {
        drawn = render(cancel);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    progress.setValue(0);
    loop.exec();
    worker.join();
    return drawn;
}

} // namespace

CTarnCoverView::CTarnCoverView(CTarnCoverModel* model, CCanvasFeedback& feedback, QWidget* parent)
    : CODViewportWidget(newViewport(model, feedback), parent),
      m_coverViewport(static_cast<CTarnCoverViewport*>(odViewport())),
      m_horizontalRuler(new CCoverRuler(Qt::Horizontal, m_coverViewport, this)),
      m_verticalRuler(new CCoverRuler(Qt::Vertical, m_coverViewport, this)) {
    m_coverViewport->setParent(this);
    setRulersShown(true);
    setObjectName(QStringLiteral("TarnCoverView"));
    // The placement cursors of the designer's tools.
    setCursorFor(ODCursor::Text, QCursor(Qt::IBeamCursor));
    setCursorFor(ODCursor::Image, QCursor(Qt::CrossCursor));
    setCursorFor(ODCursor::Symbol, QCursor(Qt::CrossCursor));
}

CTarnCoverView::~CTarnCoverView() = default;

CTarnCoverController* CTarnCoverView::coverController() const {
    return m_coverViewport->coverController();
}

void CTarnCoverView::initialUpdate() {
    // Asked before the viewport's update, which creates the controller. A later call finds one and
    // does not connect again; a second connection would pass each menu request on twice.
    const bool first = coverController() == nullptr;
    m_coverViewport->initialUpdate();
    if (first)
        connectController();
}

void CTarnCoverView::connectController() {
    CTarnCoverController* controller = coverController();
    if (!controller)
        return;
    connect(controller, &CODController::selectionChanged, this, &CTarnCoverView::updateRulers);
    connect(controller, &CODController::selectionChanged, this,
            [this] { notifyODViewportSelection(this); });
    // A move, an align or an undo changes the selection's extent without changing it.
    if (CODModel* model = m_coverViewport->model()) {
        connect(&model->commandProcessor(), &CODCommandProcessor::executed, this,
                &CTarnCoverView::updateRulers);
        connect(&model->commandProcessor(), &CODCommandProcessor::undone, this,
                &CTarnCoverView::updateRulers);
    }
    controller->setLetterheadRunner([this](const CTarnCoverController::LetterheadRender& render) {
        return renderLetterhead(this, render);
    });
    controller->setPictureReview([this](const QImage& picture, QSize pageUnits) {
        // Window pixels per page unit at the view's zoom, as the picture will be shown.
        const double scale = m_coverViewport->logicalToWindowF(QPointF(1000, 0)).x() -
                             m_coverViewport->logicalToWindowF(QPointF(0, 0)).x();
        return m_reviewer(this, picture, PictureShown{pageUnits, scale / 1000, lengthUnit()});
    });
    connect(controller, &CTarnCoverController::contextMenuRequested, this,
            [this](QPoint windowPoint, bool componentMenu) {
                emit contextMenuRequested(QAbstractScrollArea::viewport()->mapToGlobal(windowPoint),
                                          componentMenu);
            });
    // As a line edit refuses a character: a beep, and the reason in a tip under the text.
    connect(controller, &CTarnCoverController::typedTextRefused, this,
            [this](const QString& reason, QPoint windowPoint) {
                QWidget* area = QAbstractScrollArea::viewport();
                QApplication::beep();
                QToolTip::showText(area->mapToGlobal(windowPoint), reason, area);
            });
}

namespace {

QString chooseFile(QWidget* parent, const QString& filter, const QString& directory) {
    QFileDialog dialog(parent, QString(), directory);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(CanvasMessages::ImageFileDefaultExtension());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<CoverPreparation>
CTarnCoverView::reviewPicture(QWidget* parent, const QImage& picture, const PictureShown& shown) {
    CPicturePreparationDlg dialog(picture, shown.pageUnits, shown.scale, shown.unit, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.preparation();
}

QString CTarnCoverView::chooseImageFile(QWidget* parent, const QString& directory) {
    return chooseFile(parent, CanvasMessages::ImageFileFilter(), directory);
}

QString CTarnCoverView::chooseBackgroundFile(QWidget* parent, const QString& directory) {
    return chooseFile(parent, CanvasMessages::BackgroundFileFilter(), directory);
}

void CTarnCoverView::choosePicture(const FileChooser& chooser,
                                   const std::function<CTarnCoverController::PictureOutcome(
                                       CTarnCoverController&, const QString&)>& insert) {
    CTarnCoverController* controller = coverController();
    if (!controller)
        return;
    for (;;) {
        const QString path = chooser(this, m_pictureDirectory);
        if (path.isEmpty())
            return;
        m_pictureDirectory = QFileInfo(path).absolutePath();
        if (insert(*controller, path) != CTarnCoverController::PictureOutcome::Refused)
            return;
    }
}

void CTarnCoverView::insertImage() {
    choosePicture(m_chooser, [](CTarnCoverController& controller, const QString& path) {
        return controller.insertImage(path);
    });
}

void CTarnCoverView::insertBackgroundImage() {
    choosePicture(m_backgroundChooser, [](CTarnCoverController& controller, const QString& path) {
        return controller.insertBackgroundImage(path);
    });
}

// Rulers

void CTarnCoverView::setRulersShown(bool shown) {
    m_rulersShown = shown;
    m_horizontalRuler->setVisible(shown);
    m_verticalRuler->setVisible(shown);
    const int margin = shown ? CCoverRuler::kThickness : 0;
    // Room is made at the left and top alone. With the rulers hidden the margins are 0 and the
    // page area takes the whole space.
    setViewportMargins(margin, margin, 0, 0);
    // The page area changed size without the view doing so: the viewport follows it.
    QResizeEvent resize(size(), size());
    // Called directly rather than posted, so the rulers are in place when this returns.
    resizeEvent(&resize);
}

void CTarnCoverView::resizeEvent(QResizeEvent* event) {
    CODViewportWidget::resizeEvent(event);
    placeRulers();
}

LengthUnit CTarnCoverView::lengthUnit() const {
    return m_horizontalRuler->unit();
}

void CTarnCoverView::setLengthUnit(LengthUnit unit) {
    m_horizontalRuler->setUnit(unit);
    m_verticalRuler->setUnit(unit);
}

void CTarnCoverView::placeRulers() {
    // The page area's rectangle in the view's coordinates. Each ruler lies flush against it in the
    // margin, so a ruler's zero is the page area's zero and the corner between the two stays free.
    const QRect area = QAbstractScrollArea::viewport()->geometry();
    const int t = CCoverRuler::kThickness;
    m_horizontalRuler->setGeometry(area.x(), area.y() - t, area.width(), t);
    m_verticalRuler->setGeometry(area.x() - t, area.y(), t, area.height());
}

void CTarnCoverView::updateRulers() {
    m_horizontalRuler->update();
    m_verticalRuler->update();
}

bool CTarnCoverView::viewportEvent(QEvent* event) {
    // The rulers mark the pointer while it is over the page area.
    switch (event->type()) {
    case QEvent::MouseMove: {
        // Relative to the page area, whose origin the rulers share along their length, so x and y
        // need no conversion.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        m_horizontalRuler->setPointer(at.x());
        m_verticalRuler->setPointer(at.y());
        break;
    }
    case QEvent::Leave:
        m_horizontalRuler->setPointer(std::nullopt);
        m_verticalRuler->setPointer(std::nullopt);
        break;
    default:
        break;
    }
    // The event goes on to the base in every case; marking the pointer does not use it up.
    return CODViewportWidget::viewportEvent(event);
}

bool CTarnCoverView::event(QEvent* event) {
    // While a text is edited, the keys that type and move in it (Shift+Delete and
    // Alt+Backspace among them) are the editor's, not the window's shortcuts; so is
    // Select All, which would otherwise select the page's components under the editor.
    if (event->type() == QEvent::ShortcutOverride) {
        const CTarnCoverController* controller = coverController();
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool commit = (key->modifiers() & Qt::ControlModifier) &&
                            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        const bool selectAll = key->matches(QKeySequence::SelectAll);
        if (controller && controller->isEditingText() && (plain || commit || selectAll)) {
            event->accept();
            return true;
        }
    }
    return CODViewportWidget::event(event);
}

void CTarnCoverView::refresh() {
    m_coverViewport->invalidateAll();
}
