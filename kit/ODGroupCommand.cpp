/*
 * Moves the members out of the model into one group component and puts that in their place; undo
 * reverses this. m_group owns the group while it is out of the model, and m_groupRaw finds it
 * again for undo.
 */
#include "kit/ODGroupCommand.h"

#include "kit/ODModel.h"

#include <QCoreApplication>
#include <algorithm>

CODGroupCommand::CODGroupCommand(CODModel* model, std::vector<CODComponent*> components)
    : CODCommand(model) {
    setComponents(std::move(components));
}

CODGroupCommand::~CODGroupCommand() = default;

QString CODGroupCommand::description() const {
    return QCoreApplication::translate("CODCommand", "Group");
}

bool CODGroupCommand::doExecute() {
    std::vector<std::pair<int, CODComponent*>> members;
    for (CODComponent* c : components()) {
        const int index = model()->indexOf(c);
        if (index < 0)
            return false;
        members.emplace_back(index, c);
    }
    if (members.size() < 2)
        return false;
    std::sort(members.begin(), members.end());
    // A redo reuses the group that undo emptied, so pointers to it stay valid.
    if (!m_group)
        m_group = std::make_unique<CODComponent>();
    m_indices.clear();
    for (auto& [index, c] : members) {
        m_indices.push_back(index);
        m_group->appendChild(model()->take(c));
    }
    m_group->fitToChildren();
    // The front-most index drops by the members taken from below it: for 1, 2 and 4 the group goes
    // in at 4 - 3 + 1 = 2.
    const int at = m_indices.back() - int(m_indices.size()) + 1;
    m_groupRaw = model()->insert(at, std::move(m_group));
    return true;
}

bool CODGroupCommand::doUnexecute() {
    m_group = model()->take(m_groupRaw);
    if (!m_group)
        return false;
    for (int index : m_indices)
        model()->insert(index, m_group->takeChild(0));
    return true;
}
