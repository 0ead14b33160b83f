// CCoverModelHost: what the cover page model needs of the application around it. The
// designer implements it over its application object and UI seam (message boxes, the
// server message dialog, the wait cursor, the session); tests implement it with a log.
// Nothing here knows about widgets.
#pragma once

#include "client/obj.h"

#include <QString>

class CTagCatalogue;

class CCoverModelHost {
public:
    virtual ~CCoverModelHost() = default;

    // Telling the user
    // A message box with an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // The server message dialog: a message with collapsible details.
    virtual void ShowServerMessage(const QString& text, const QString& details) = 0;
    // A message box with text followed by the system's text for an errno value.
    virtual void ReportSystemError(const QString& text, int error) = 0;
    // The wait cursor on (nested calls balance).
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;

    // Application state
    virtual const CTagCatalogue& Catalogue() const = 0;
    virtual QString CoverDirectory() const = 0;
    virtual QString TemporaryDirectory() const = 0;
    virtual QString StartDirectory() const = 0;
    // The installed data directory, where the shipped template is found when the start
    // directory has none.
    virtual QString DataDirectory() const = 0;
    // The current cover page's name and description, for a preview record.
    virtual QString CoverName() const = 0;
    virtual QString CoverDescription() const = 0;
    // Whether the page in hand lives in the cover page directory or on the server.
    virtual void SetCoverIsLocal(bool local) = 0;
    virtual int CurrentPageType() const = 0;
    virtual void SetCurrentPageType(int pageType) = 0;
    // The user's `PageType` preference (set to Letter when no page type was chosen yet).
    virtual void SetPageTypePreference(int pageType) = 0;

    // Session
    // The server stopped answering after a failed request: close the session and show
    // "     Not connected     " in the status bar.
    virtual void SessionLost() = 0;
};

// The wait cursor for one scope.
class CCoverWaitCursor {
public:
    explicit CCoverWaitCursor(CCoverModelHost& host) : m_host(host) { m_host.BeginWaitCursor(); }
    ~CCoverWaitCursor() { m_host.EndWaitCursor(); }
    CCoverWaitCursor(const CCoverWaitCursor&) = delete;
    CCoverWaitCursor& operator=(const CCoverWaitCursor&) = delete;

private:
    CCoverModelHost& m_host;
};
