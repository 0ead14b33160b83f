// Everything the designer asks or tells the user goes through this one interface, owned
// by the application object: message boxes, the server message dialog, one call per
// dialog (preset values in, the values read back out, or nothing on Cancel) and the wait
// cursor. The program implements it with widgets (CWidgetUiSeam); tests with a script of
// answers that logs every text shown.
#pragma once

#include <QString>
#include <optional>
#include <string>

class QWidget;

enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgAnswer { Ok, Yes, No, Cancel };

// What the Connect dialog shows and gives back. The password never leaves the dialog in
// plain text: passwordHash is its hash (empty when nothing was typed).
struct CConnectValues {
    QString user;
    QString host;
    std::string passwordHash;
};

class CUiSeam {
public:
    virtual ~CUiSeam() = default;

    virtual MsgAnswer MessageBox(const QString& text, MsgButtons buttons, MsgIcon icon) = 0;
    // A message with collapsible details (the server's or the library's text).
    virtual void ServerMessage(const QString& message, const QString& details) = 0;
    // The Connect dialog, preset with the user and host name (the password starts empty).
    virtual std::optional<CConnectValues> ConnectDialog(const QString& user,
                                                        const QString& host) = 0;

    // The main window dialogs are parented to, once it exists.
    virtual void SetMainWindow(QWidget* window) = 0;

    // Nested waits keep the cursor until the outermost one ends.
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
};

// Shows the wait cursor for the life of the object.
class CWaitCursor {
public:
    explicit CWaitCursor(CUiSeam& ui) : m_ui(ui) { m_ui.BeginWait(); }
    ~CWaitCursor() { m_ui.EndWait(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    CUiSeam& m_ui;
};
