/*
 * Flattens the selection once, in the constructor, and answers the image questions from that
 * stored list. The component pointers are borrowed, and children added to a component later do not
 * appear in the list.
 */
#include "model/ComponentSelection.h"

#include "kit/ODRectComponent.h"
#include "model/ImageBitmapProperty.h"

#include <algorithm>

CComponentSelection::CComponentSelection(std::vector<CODComponent*> selection)
    : m_selection(std::move(selection)) {
    for (CODComponent* component : m_selection)
        Add(component);
}

// A component already listed brought its children with it, so the whole branch is skipped.
// Selecting a child A and then its group G with children A and B gives A, G, B.
void CComponentSelection::Add(CODComponent* component) {
    if (std::find(m_flattened.begin(), m_flattened.end(), component) != m_flattened.end())
        return;
    m_flattened.push_back(component);
    for (int i = 0; i < component->childCount(); ++i)
        Add(component->child(i));
}

bool CComponentSelection::HasImage() const {
    return std::any_of(m_flattened.begin(), m_flattened.end(),
                       [](const CODComponent* c) { return c->isKindOf<CODRectComponent>(); });
}

std::vector<CODComponent*> CComponentSelection::LockableImages() const {
    std::vector<CODComponent*> images;
    for (CODComponent* component : m_flattened) {
        if (component->hasIntValue(kPropAspectRatio))
            images.push_back(component);
    }
    return images;
}

// With mixed locks the last image decides: locked then unlocked reads as off.
bool CComponentSelection::AspectRatioLocked() const {
    const std::vector<CODComponent*> images = LockableImages();
    return !images.empty() && images.back()->intValue(kPropAspectRatio) != 0;
}
