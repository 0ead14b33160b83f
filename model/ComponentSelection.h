// CComponentSelection: the components the property sheet works on. Beside the selection
// it keeps the flattened set (the selected components and all their sub-components,
// recursively, each once, in that order), which the font and image rules look at.
#pragma once

#include <vector>

class CODComponent;

class CComponentSelection {
public:
    explicit CComponentSelection(std::vector<CODComponent*> selection);

    const std::vector<CODComponent*>& Selection() const { return m_selection; }
    const std::vector<CODComponent*>& Flattened() const { return m_flattened; }
    // The one selected component, or null when none or several are selected.
    CODComponent* Single() const { return m_selection.size() == 1 ? m_selection.front() : nullptr; }
    // Whether the flattened set holds a rectangle component (a placed picture).
    bool HasImage() const;
    // The components of the flattened set with an aspect ratio lock (65544).
    std::vector<CODComponent*> LockableImages() const;
    // The lock of the last of them (off when there is none).
    bool AspectRatioLocked() const;

private:
    void Add(CODComponent* component);

    std::vector<CODComponent*> m_selection;
    std::vector<CODComponent*> m_flattened;
};
