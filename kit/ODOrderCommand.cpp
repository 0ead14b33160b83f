/*
 * Works out a complete new back-to-front list from the model's current one and hands it to
 * setOrder(). The list found on execution is kept, so undo puts back the places of all components,
 * not just the moved ones.
 */
#include "kit/ODOrderCommand.h"

#include "kit/ODModel.h"

#include <QCoreApplication>
#include <algorithm>

CODOrderCommand::CODOrderCommand(CODModel* model, std::vector<CODComponent*> components,
                                 ODOrder order)
    : CODCommand(model), m_order(order) {
    setComponents(std::move(components));
}

QString CODOrderCommand::description() const {
    return QCoreApplication::translate("CODCommand", "Order");
}

bool CODOrderCommand::doExecute() {
    m_before = model()->order();
    const auto& moving = components();
    auto isMoving = [&](CODComponent* c) {
        return std::find(moving.begin(), moving.end(), c) != moving.end();
    };
    // One component outside the model's own list fails the whole command before anything is
    // reordered.
    for (CODComponent* c : moving)
        if (model()->indexOf(c) < 0)
            return false;
    std::vector<CODComponent*> order = m_before;
    switch (m_order) {
    // The front is the end of the list; the stable partition keeps the order within both groups.
    case OD_ORDER_FRONT:
        std::stable_partition(order.begin(), order.end(), [&](auto* c) { return !isMoving(c); });
        break;
    case OD_ORDER_BACK:
        std::stable_partition(order.begin(), order.end(), isMoving);
        break;
    case OD_ORDER_FORWARD:
        // From the front down, so a block of moving components keeps its order.
        for (int i = int(order.size()) - 2; i >= 0; --i)
            if (isMoving(order[size_t(i)]) && !isMoving(order[size_t(i) + 1]))
                std::swap(order[size_t(i)], order[size_t(i) + 1]);
        break;
    // Runs from the back up: with b and c moving, A b c becomes b A c, then b c A. The other
    // direction would split the block.
    case OD_ORDER_BACKWARD:
        for (size_t i = 1; i < order.size(); ++i)
            if (isMoving(order[i]) && !isMoving(order[i - 1]))
                std::swap(order[i], order[i - 1]);
        break;
    default:
        return false;
    }
    return model()->setOrder(order);
}

bool CODOrderCommand::doUnexecute() {
    return model()->setOrder(m_before);
}
