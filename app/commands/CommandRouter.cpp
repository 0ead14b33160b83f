/*
 * Maps command numbers to handlers and optional state rules. No state is cached: State and Execute
 * ask the rule each time, and the signals only tell listeners to ask again.
 */
#include "app/commands/CommandRouter.h"

CCommandRouter::CCommandRouter(QObject* parent) : QObject(parent) {}

void CCommandRouter::Register(int commandId, Handler handler, UpdateRule rule) {
    m_entries[commandId] = Entry{std::move(handler), std::move(rule)};
    emit CommandChanged(commandId);
}

void CCommandRouter::Unregister(int commandId) {
    // Removing a number that has no entry sends no signal.
    if (m_entries.erase(commandId) != 0)
        emit CommandChanged(commandId);
}

bool CCommandRouter::HasHandler(int commandId) const {
    return m_entries.count(commandId) != 0;
}

CCommandState CCommandRouter::State(int commandId) const {
    auto it = m_entries.find(commandId);
    if (it == m_entries.end())
        return {false, false};
    return it->second.rule ? it->second.rule() : CCommandState{};
}

bool CCommandRouter::Execute(int commandId) {
    auto it = m_entries.find(commandId);
    // The rule is read again here, so an outdated action cannot run a disabled command.
    if (it == m_entries.end() || !State(commandId).enabled)
        return false;
    // The handler may re-register commands; run a copy.
    Handler handler = it->second.handler;
    handler();
    return true;
}

void CCommandRouter::Refresh() {
    emit StatesChanged();
}
