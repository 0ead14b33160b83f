// CODGeometrySnapshot: the bounds of components and all their descendants, so that a
// command can put every rectangle back exactly (scaling children is not exactly
// reversible in integer units).
#pragma once

#include <QRect>
#include <vector>

class CODComponent;

class CODGeometrySnapshot {
public:
    CODGeometrySnapshot() = default;
    explicit CODGeometrySnapshot(const std::vector<CODComponent*>& components);

    void restore() const;
    bool isEmpty() const { return m_entries.empty(); }

private:
    void add(CODComponent* component);

    // Parents before their children, so that each rectangle is set after its
    // ancestors have moved it.
    std::vector<std::pair<CODComponent*, QRect>> m_entries;
};
