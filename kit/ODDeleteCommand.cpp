/*
 * Moves ownership of the listed components between the model and m_taken. Execute records each
 * index before taking the component out, and undo relies on m_taken being in ascending index
 * order.
 */
#include "kit/ODDeleteCommand.h"

#include "kit/ODModel.h"

#include <QCoreApplication>
#include <algorithm>

CODDeleteCommand::CODDeleteCommand(CODModel* model, std::vector<CODComponent*> components)
    : CODCommand(model) {
    setComponents(std::move(components));
}

CODDeleteCommand::~CODDeleteCommand() = default;

QString CODDeleteCommand::description() const {
    return QCoreApplication::translate("CODCommand", "Delete");
}

bool CODDeleteCommand::doExecute() {
    std::vector<std::pair<int, CODComponent*>> found;
    for (CODComponent* c : components()) {
        const int index = model()->indexOf(c);
        // The check comes before the first take, so a refused command leaves the model as it was.
        if (index < 0)
            return false;
        found.emplace_back(index, c);
    }
    std::sort(found.begin(), found.end());
    // Highest index first, so the lower indices stay valid.
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        m_taken.emplace_back(it->first, model()->take(it->second));
    std::reverse(m_taken.begin(), m_taken.end());
    return true;
}

bool CODDeleteCommand::doUnexecute() {
    // Going upwards, each index is right again once the lower ones are filled: with B and D taken
    // from A B C D, B goes in at 1, then D at 3.
    for (auto& [index, component] : m_taken)
        model()->insert(index, std::move(component));
    m_taken.clear();
    return true;
}
