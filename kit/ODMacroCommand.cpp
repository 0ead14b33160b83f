/*
 * Runs its parts in order and undoes them from the last to the first. When a part fails in either
 * direction, the parts already handled are turned back before the failure is reported.
 */
#include "kit/ODMacroCommand.h"

#include <algorithm>

CODMacroCommand::CODMacroCommand(CODModel* model, QString description)
    : CODCommand(model), m_description(std::move(description)) {}

CODMacroCommand::~CODMacroCommand() {
    // Later parts may own components that earlier ones name.
    while (!m_commands.empty())
        m_commands.pop_back();
}

void CODMacroCommand::add(std::unique_ptr<CODCommand> command) {
    // The macro lists a component once, even when several parts name it.
    for (CODComponent* c : command->components())
        if (std::find(components().begin(), components().end(), c) == components().end())
            addComponent(c);
    m_commands.push_back(std::move(command));
}

QString CODMacroCommand::description() const {
    return m_description.isEmpty() ? CODCommand::description() : m_description;
}

bool CODMacroCommand::doExecute() {
    for (size_t i = 0; i < m_commands.size(); ++i) {
        if (m_commands[i]->execute())
            continue;
        // The failed part itself is skipped: if part 2 fails, parts 1 and 0 are undone, in that
        // order.
        while (i-- > 0)
            m_commands[i]->unexecute();
        return false;
    }
    return true;
}

bool CODMacroCommand::doUnexecute() {
    for (size_t i = m_commands.size(); i-- > 0;) {
        if (m_commands[i]->unexecute())
            continue;
        // The parts after the failed one were already undone, so they are executed again in their
        // original order.
        for (++i; i < m_commands.size(); ++i)
            m_commands[i]->execute();
        return false;
    }
    return true;
}

QRegion CODMacroCommand::extent() const {
    // The parts report their own areas as they run.
    return QRegion();
}
