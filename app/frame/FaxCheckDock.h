// CFaxCheckDock: Tools ▸ Check for Fax. A dock beside the page lists what the fax will not
// carry (CCoverFaxCheck on the page as it stands), one row per finding; clicking a row
// selects its component on the canvas and brings it into view. The list is made when the
// command runs (again on each run), not while the page is edited: the check writes the
// page's images and measures every text, which is too slow for each keystroke. When
// another page takes the place of the one checked, an open dock checks it afresh and a
// closed one forgets the old rows.
#pragma once

#include "app/commands/CommandRouter.h"

#include <QDockWidget>
#include <QPointer>
#include <functional>

class CTarnCoverView;
class CUiSeam;
class QListWidget;
class QListWidgetItem;

class CFaxCheckDock : public QDockWidget {
    Q_OBJECT
public:
    // The canvas of the page in hand, or null while there is none.
    using ViewSource = std::function<CTarnCoverView*()>;

    // Registers Tools ▸ Check for Fax with the router; the dock starts hidden, docked on
    // the right of window.
    CFaxCheckDock(CCommandRouter& router, CUiSeam& ui, ViewSource view, QMainWindow* window);
    ~CFaxCheckDock() override;

    // Checks the page and shows the dock with its findings.
    void OnCheckForFax();
    // The page in hand was replaced.
    void OnPageChanged();
    QListWidget* List() const { return m_list; }

private:
    void SelectComponentOf(QListWidgetItem* item);
    // Lists the findings on the page in hand; false when there is no page to check.
    bool Check();
    // As wide as the longest row, up to half the window.
    void FitWidth();

    QPointer<CCommandRouter> m_router;
    CUiSeam& m_ui;
    ViewSource m_view;
    QListWidget* m_list;
};
