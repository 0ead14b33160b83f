/*
 * Hands new components to the model and takes them back on undo. m_owned holds them while they are
 * out; the raw pointers in components() identify them while they are in.
 */
#include "kit/ODInsertCommand.h"

#include "kit/ODModel.h"

#include <QCoreApplication>

CODInsertCommand::CODInsertCommand(CODModel* model,
                                   std::vector<std::unique_ptr<CODComponent>> components, int index)
    : CODCommand(model), m_owned(std::move(components)), m_index(index) {
    for (const auto& c : m_owned)
        addComponent(c.get());
}

CODInsertCommand::CODInsertCommand(CODModel* model, std::unique_ptr<CODComponent> component)
    : CODCommand(model), m_index(-1) {
    // The pointer must be read first, as the move on the next line empties the unique_ptr.
    addComponent(component.get());
    m_owned.push_back(std::move(component));
}

CODInsertCommand::~CODInsertCommand() = default;

QString CODInsertCommand::description() const {
    return QCoreApplication::translate("CODCommand", "Insert");
}

bool CODInsertCommand::doExecute() {
    // An append position is worked out at each execution, from the count at that time.
    int at = m_index < 0 ? model()->componentCount() : m_index;
    for (auto& c : m_owned)
        model()->insert(at++, std::move(c));
    // The moves left null pointers behind; undo appends to this vector, so they must go.
    m_owned.clear();
    return true;
}

bool CODInsertCommand::doUnexecute() {
    for (CODComponent* c : components()) {
        auto owned = model()->take(c);
        if (!owned)
            return false;
        m_owned.push_back(std::move(owned));
    }
    return true;
}
