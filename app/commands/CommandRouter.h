// CCommandRouter: routes each command by its number. Each menu helper (file, edit, view, insert,
// layout, user, server, help commands) registers, per command number, the handler that
// runs it and the rule that says whether it is enabled and checked now. The frame's
// actions take their state from these rules and call the handlers when triggered; a
// command without a handler is shown disabled.
//
// Rules are re-read when a helper calls Refresh() after a signal that can change them
// (selection changed, undo state, clean state, session opened or closed), never by polling.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <unordered_map>
#include <utility>

struct CCommandState {
    CCommandState(bool isEnabled = true, bool isChecked = false, QString menuText = {})
        : enabled(isEnabled), checked(isChecked), text(std::move(menuText)) {}

    bool enabled;
    bool checked;
    // Replaces the table's menu text while set ("&Undo Move").
    QString text;
};

class CCommandRouter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    using UpdateRule = std::function<CCommandState()>;

    explicit CCommandRouter(QObject* parent = nullptr);

    // Replaces any earlier handler of the command. Without a rule the command is always
    // enabled and unchecked.
    void Register(int commandId, Handler handler, UpdateRule rule = {});
    void Unregister(int commandId);
    bool HasHandler(int commandId) const;

    // Disabled (and unchecked) when no handler is registered.
    CCommandState State(int commandId) const;
    // Runs the handler when the command is enabled now; false otherwise.
    bool Execute(int commandId);

    // Tells the frame to re-read every rule.
    void Refresh();

signals:
    // Every rule may give another state.
    void StatesChanged();
    // Only this command's may: it was registered or unregistered.
    void CommandChanged(int commandId);

private:
    struct Entry {
        Handler handler;
        UpdateRule rule;
    };
    std::unordered_map<int, Entry> m_entries;
};
