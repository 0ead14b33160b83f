/*
 * Records bounds by walking each component tree, and writes them back in the recorded order.
 */
#include "kit/ODGeometrySnapshot.h"

#include "kit/ODComponent.h"

CODGeometrySnapshot::CODGeometrySnapshot(const std::vector<CODComponent*>& components) {
    for (CODComponent* c : components)
        add(c);
}

void CODGeometrySnapshot::add(CODComponent* component) {
    m_entries.emplace_back(component, component->bounds());
    for (int i = 0; i < component->childCount(); ++i)
        add(component->child(i));
}

// The entries hold plain pointers, so each recorded component must still exist when this runs.
void CODGeometrySnapshot::restore() const {
    for (const auto& [component, rect] : m_entries)
        component->setBounds(rect);
}
