/*
 * Computes one offset per component along the chosen axis, moves the components by it, and undoes
 * by moving back the opposite way. The sort works on indices into components(), not on the list
 * itself, so m_offsets stays in the order given and undo can pair the two by position.
 */
#include "kit/ODDistributeCommand.h"

#include "kit/ODComponent.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <algorithm>
#include <numeric>

CODDistributeCommand::CODDistributeCommand(CODModel* model, std::vector<CODComponent*> components,
                                           ODDistribution distribution)
    : CODCommand(model), m_distribution(distribution) {
    setComponents(std::move(components));
}

QString CODDistributeCommand::description() const {
    return QCoreApplication::translate("CODCommand", "Distribute");
}

bool CODDistributeCommand::doExecute() {
    const auto& list = components();
    // Two components are both ends, with nothing between them to place; this also keeps the
    // divisor gaps at 2 or more.
    if (list.size() < 3)
        return false;
    const bool horizontal = m_distribution == ODDistribution::Horizontal;
    const auto start = [horizontal](const QRect& r) { return horizontal ? r.x() : r.y(); };
    const auto length = [horizontal](const QRect& r) {
        return horizontal ? r.width() : r.height();
    };

    // Along the axis by their leading edges; equal edges keep the order given.
    std::vector<size_t> order(list.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return start(list[a]->bounds()) < start(list[b]->bounds());
    });
    // The last is the one whose far edge lies furthest; it stays as the other end.
    const auto farEdge = [&](size_t i) {
        const QRect r = list[i]->bounds();
        return start(r) + length(r);
    };
    // The search starts at the second entry, so the component that starts first cannot also become
    // the last, even when it encloses all the others.
    auto last = order.begin() + 1;
    for (auto it = last; it != order.end(); ++it)
        if (farEdge(*it) >= farEdge(*last))
            last = it;
    // Moves the chosen one to the back while the others keep their sorted order.
    std::rotate(last, last + 1, order.end());

    const QRect first = list[order.front()]->bounds();
    const int from = start(first);
    const int to = farEdge(order.back());
    qint64 lengths = 0;
    for (CODComponent* component : list)
        lengths += length(component->bounds());
    // May be negative when the components overlap: they then overlap evenly.
    const qint64 free = to - from - lengths;
    const qint64 gaps = qint64(list.size()) - 1;
    // Integer division truncates towards zero; this rounds down for negative values too, so -7
    // over 2 gives -4, not -3.
    const auto floorDiv = [](qint64 a, qint64 b) { return a / b - (a % b < 0 ? 1 : 0); };

    m_offsets.assign(list.size(), QPoint());
    qint64 before = 0; // the lengths of the components ahead of the k-th
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t i = order[k];
        const QRect r = list[i]->bounds();
        // Multiplying by k before dividing keeps rounding from adding up. From 0 to 100 with
        // lengths 20, 30 and 25, free is 25 and the positions are 0, 32 and 75: gaps of 12 and 13,
        // with both ends unmoved.
        const qint64 position = from + before + floorDiv(free * qint64(k), gaps);
        const int shift = int(position - start(r));
        m_offsets[i] = horizontal ? QPoint(shift, 0) : QPoint(0, shift);
        before += length(r);
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (!m_offsets[i].isNull())
            list[i]->moveBy(m_offsets[i].x(), m_offsets[i].y());
    return true;
}

bool CODDistributeCommand::doUnexecute() {
    const auto& list = components();
    for (size_t i = 0; i < list.size() && i < m_offsets.size(); ++i)
        list[i]->moveBy(-m_offsets[i].x(), -m_offsets[i].y());
    return true;
}
