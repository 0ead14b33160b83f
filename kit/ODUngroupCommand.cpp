/*
 * Replaces groups in the model by their members and puts them back on undo. The emptied group
 * object is kept meanwhile, so undo returns the same object and pointers to it stay valid for a
 * redo.
 */
#include "kit/ODUngroupCommand.h"

#include "kit/ODModel.h"

#include <QCoreApplication>
#include <algorithm>
#include <typeinfo>

CODUngroupCommand::CODUngroupCommand(CODModel* model, std::vector<CODComponent*> components)
    : CODCommand(model) {
    setComponents(std::move(components));
}

CODUngroupCommand::~CODUngroupCommand() = default;

QString CODUngroupCommand::description() const {
    return QCoreApplication::translate("CODCommand", "Ungroup");
}

bool CODUngroupCommand::isGroup(const CODComponent* component) {
    // The exact type is compared, so a derived component with children, such as a symbol, is not a
    // group.
    return component && typeid(*component) == typeid(CODComponent) && component->childCount() > 0;
}

bool CODUngroupCommand::doExecute() {
    std::vector<std::pair<int, CODComponent*>> groups;
    for (CODComponent* c : components()) {
        const int index = model()->indexOf(c);
        // A negative index means the component is not in the model's own list, and it is skipped.
        if (index >= 0 && isGroup(c))
            groups.emplace_back(index, c);
    }
    if (groups.empty())
        return false;
    std::sort(groups.begin(), groups.end());
    m_dissolved.clear();
    // Highest first, so the indices below stay valid while groups open up.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        Dissolved dissolved{it->second, model()->take(it->second), it->first, {}};
        int at = dissolved.index;
        // Taking the first child each time keeps the order: a group at 3 with two members leaves
        // them at 3 and 4.
        while (dissolved.shell->childCount() > 0) {
            auto member = dissolved.shell->takeChild(0);
            dissolved.members.push_back(member.get());
            model()->insert(at++, std::move(member));
        }
        m_dissolved.push_back(std::move(dissolved));
    }
    return true;
}

bool CODUngroupCommand::doUnexecute() {
    // Lowest group first: the reverse of how they were opened.
    for (auto it = m_dissolved.rbegin(); it != m_dissolved.rend(); ++it) {
        for (CODComponent* member : it->members)
            it->shell->appendChild(model()->take(member));
        // Lower groups are closed again by now, so the old index fits.
        model()->insert(it->index, std::move(it->shell));
    }
    m_dissolved.clear();
    return true;
}
