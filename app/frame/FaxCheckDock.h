// CFaxCheckDock: Tools ▸ Check for Fax. A dock beside the page lists what the fax will not
// carry (CCoverFaxCheck on the page as it stands), one row per finding; clicking a row
// selects its component on the canvas and brings it into view. While the dock is open it
// checks again after the page's commands, once they pause (the check writes the page's
// images and measures every text, too slow for each keystroke), so a row goes when its
// fault is mended; the command's menu row and toolbar button then show how many rows
// there are. When another page takes the place of the one checked, an open dock checks
// it afresh and a closed one forgets the old rows.
#pragma once

#include "app/commands/CommandRouter.h"

#include <QDockWidget>
#include <QPointer>
#include <QTimer>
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
    // A command changed the page in hand: an open dock checks it again once the commands
    // pause for kRecheckDelay.
    void OnPageEdited();
    QListWidget* List() const { return m_list; }

    static constexpr int kRecheckDelay = 400; // milliseconds

private:
    void SelectComponentOf(QListWidgetItem* item);
    // Lists the findings on the page in hand; false when there is no page to check.
    bool Check();
    // As wide as the longest row, up to half the window.
    void FitWidth();

    // The rows listed by the last check, or -1 while the list holds no check.
    void SetFindingCount(int count);

    QPointer<CCommandRouter> m_router;
    CUiSeam& m_ui;
    ViewSource m_view;
    QListWidget* m_list;
    QTimer m_recheck;
    int m_findingCount = -1;
};
