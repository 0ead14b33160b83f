/*
 * Builds a record from the page in hand, runs the fax check on it and lists the findings, each row
 * carrying the rectangle that leads back to a component. The command, the recheck timer and a
 * change of page all go through Check(). m_findingCount ties them together: -1 means no check is
 * listed, which holds back rechecks and keeps the count out of the command's text, while 0 is a
 * finished check without findings.
 */
#include "app/frame/FaxCheckDock.h"

#include "app/ShowCoverReport.h"
#include "app/Strings.h"
#include "app/UiSeam.h"
#include "app/commands/CommandIds.h"
#include "canvas/TarnCoverController.h"
#include "canvas/TarnCoverView.h"
#include "canvas/TarnCoverViewport.h"
#include "client/obj_ptr.h"
#include "model/CoverFaxCheck.h"
#include "model/TarnCoverModel.h"

#include <QListWidget>
#include <QMainWindow>
#include <QScrollBar>

namespace {

constexpr int kRectRole = Qt::UserRole;

// The component shown on the canvas that the record's rectangle came from: the component
// itself at the top level, or the top-level group that holds it.
bool holdsRect(const CODComponent& component, const CCoverRect& rect) {
    // The bounds are converted first, so the match is exact equality in the finding's own
    // rectangle type.
    if (coverRectFromUnits(component.bounds()) == rect)
        return true;
    for (int i = 0; i < component.childCount(); ++i)
        if (holdsRect(*component.child(i), rect))
            return true;
    return false;
}

// SelectComponentOf reads the same four numbers back through x(), y(), width() and height();
// QRect's right() and bottom() would be one short of left + width and top + height.
QVariant rectData(const CCoverRect& rect) {
    return QVariant::fromValue(QRect(rect.left, rect.top, rect.width, rect.height));
}

} // namespace

CFaxCheckDock::CFaxCheckDock(CCommandRouter& router, CUiSeam& ui, ViewSource view,
                             QMainWindow* window)
    : QDockWidget(Str(Ids::FaxCheckTitle), window), m_router(&router), m_ui(ui),
      m_view(std::move(view)), m_list(new QListWidget(this)) {
    // QMainWindow::saveState identifies docks by object name, so a new name would lose the dock's
    // remembered place.
    setObjectName(QStringLiteral("FaxCheck"));
    m_list->setObjectName(QStringLiteral("FaxCheckList"));
    m_list->setAccessibleName(Str(Ids::FaxCheckTitle));
    setWidget(m_list);
    window->addDockWidget(Qt::RightDockWidgetArea, this);
    hide();
    // A click or Enter on a row selects what it names.
    connect(m_list, &QListWidget::itemClicked, this, &CFaxCheckDock::SelectComponentOf);
    // Some desktops activate a row on a single click, so both signals can come from one click;
    // selecting the same component twice does no harm.
    connect(m_list, &QListWidget::itemActivated, this, &CFaxCheckDock::SelectComponentOf);
    // Each start() begins the wait anew: edits at 0, 100 and 300 ms lead to one check at 700 ms.
    m_recheck.setSingleShot(true);
    m_recheck.setInterval(kRecheckDelay);
    connect(&m_recheck, &QTimer::timeout, this, [this] {
        if (isVisible())
            Check();
    });
    // Shown again (with the other bars), the dock may be behind the page; hidden, its
    // count leaves the button.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible && m_findingCount >= 0)
            m_recheck.start();
        if (m_router)
            m_router->Refresh();
    });
    router.Register(
        Cmd::ToolsCheckForFax, [this] { OnCheckForFax(); },
        [this] {
            // Three findings give "Check for Fax (3)", and a check without findings still gives
            // "(0)".
            const bool counted = m_findingCount >= 0 && isVisible();
            return CCommandState{m_view() != nullptr, false,
                                 counted ? tr("&Check for Fax (%1)").arg(m_findingCount)
                                         : QString()};
        });
}

CFaxCheckDock::~CFaxCheckDock() {
    // The registered handlers capture this, so they must not outlive the dock; the QPointer covers
    // a router destroyed first.
    if (m_router)
        m_router->Unregister(Cmd::ToolsCheckForFax);
}

void CFaxCheckDock::OnCheckForFax() {
    if (!Check())
        return;
    // Read before show(), which clears it. The width is fitted only on opening, so a dock already
    // open keeps the width the user gave it.
    const bool opening = isHidden();
    show();
    if (opening)
        FitWidth();
    raise();
    m_list->setFocus();
}

bool CFaxCheckDock::Check() {
    CTarnCoverView* view = m_view();
    CTarnCoverModel* model = view ? view->coverViewport()->coverModel() : nullptr;
    if (model == nullptr)
        return false;
    // Declared outside the block because the rows are made after the record has gone out of scope.
    std::vector<CCoverFaxFinding> findings;
    {
        CWaitCursor wait(m_ui);
        CCoverReport report;
        const obj_ptr record = model->BuildPreviewRecord(report);
        ShowCoverReport(m_ui, report);
        if (record)
            findings = CCoverFaxCheck().Check(record.get());
    }
    m_list->clear();
    for (const CCoverFaxFinding& finding : findings) {
        auto* item = new QListWidgetItem(finding.text, m_list);
        item->setData(kRectRole, rectData(finding.rect));
        item->setToolTip(finding.text);
    }
    if (findings.empty()) {
        auto* item = new QListWidgetItem(Str(Ids::FaxCheckClean), m_list);
        // Not selectable, and without a rectangle, so a click on this row selects nothing on the
        // canvas.
        item->setFlags(Qt::ItemIsEnabled);
    }
    SetFindingCount(int(findings.size()));
    return true;
}

void CFaxCheckDock::SetFindingCount(int count) {
    if (count == m_findingCount)
        return;
    m_findingCount = count;
    if (m_router)
        m_router->Refresh();
}

void CFaxCheckDock::OnPageChanged() {
    // Drops a recheck still pending for the old page.
    m_recheck.stop();
    // The new page is checked where the old one was, leaving the keyboard where it is.
    if (!isVisible() || !Check()) {
        m_list->clear();
        SetFindingCount(-1);
    }
}

void CFaxCheckDock::OnPageEdited() {
    // With no check listed there is nothing to bring up to date.
    if (isVisible() && m_findingCount >= 0)
        m_recheck.start();
}

void CFaxCheckDock::FitWidth() {
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    if (window == nullptr || isFloating())
        return;
    int widest = 0;
    for (int i = 0; i < m_list->count(); ++i)
        widest = qMax(widest, m_list->fontMetrics().horizontalAdvance(m_list->item(i)->text()));
    // The row, the list's frame and margins, a scroll bar, and the dock's own frame.
    const int wanted = widest + 2 * m_list->frameWidth() + 4 * m_list->spacing() +
                       m_list->verticalScrollBar()->sizeHint().width() +
                       (width() - m_list->width()) + 8;
    // In a window 1000 pixels wide, a wanted width of 700 becomes 500.
    window->resizeDocks({this}, {qMin(wanted, window->width() / 2)}, Qt::Horizontal);
}

void CFaxCheckDock::SelectComponentOf(QListWidgetItem* item) {
    CTarnCoverView* view = m_view();
    const QVariant place = item ? item->data(kRectRole) : QVariant();
    if (view == nullptr || !place.isValid())
        return;
    const QRect r = place.toRect();
    const CCoverRect rect{r.x(), r.y(), r.width(), r.height()};
    CTarnCoverViewport* viewport = view->coverViewport();
    CTarnCoverModel* model = viewport->coverModel();
    CODController* controller = viewport->controller();
    for (int i = 0; i < model->componentCount(); ++i) {
        CODComponent* component = model->component(i);
        // The first top-level component that matches wins when several share a rectangle; when
        // none matches, as after a move since the check, the selection stays as it was.
        if (!holdsRect(*component, rect))
            continue;
        controller->selection().clear();
        controller->selection().select(component);
        viewport->ensureVisible(component->bounds());
        return;
    }
}
