/*
 * Keeps an ordered list of selected components and turns operations on it into commands for the
 * model's processor. Each operation first filters the list to the components it applies to and
 * returns false when too few remain, so no command is submitted. Changes to the list run inside a
 * Batch, which holds back changed() until the outermost one ends; areaChanged() is sent at once.
 * Components leaving the model are dropped through aboutToRemove, so the list does not keep
 * pointers to them.
 */
#include "kit/ODSelection.h"

#include "kit/ODComponent.h"
#include "kit/ODDeleteCommand.h"
#include "kit/ODEditProperties.h"
#include "kit/ODGroupCommand.h"
#include "kit/ODModel.h"
#include "kit/ODMoveCommand.h"
#include "kit/ODSizeCommand.h"
#include "kit/ODUngroupCommand.h"

#include <algorithm>

CODSelection::CODSelection(CODModel* model) : m_model(model) {
    if (m_model)
        connect(m_model, &CODModel::aboutToRemove, this,
                [this](const CODComponent* component) { forget(component); });
}

// Batches nest, and only the outermost one records the list to compare with.
CODSelection::Batch::Batch(CODSelection& selection) : m_selection(selection) {
    if (m_selection.m_batches++ == 0)
        m_selection.m_before = m_selection.m_components;
}

// The lists are compared by content and order, so a selection that was cleared and rebuilt the
// same way sends no changed().
CODSelection::Batch::~Batch() {
    if (--m_selection.m_batches == 0 && m_selection.m_components != m_selection.m_before)
        emit m_selection.changed();
}

bool CODSelection::contains(const CODComponent* component) const {
    return std::find(m_components.begin(), m_components.end(), component) != m_components.end();
}

std::vector<CODComponent*> CODSelection::movable() const {
    std::vector<CODComponent*> result;
    for (CODComponent* c : m_components)
        if (c->allows(OD_EDIT_MOVE))
            result.push_back(c);
    return result;
}

// A selected component that is not in the model's own list is left out, and without a model the
// result is empty.
std::vector<CODComponent*> CODSelection::deletable() const {
    std::vector<CODComponent*> doomed;
    for (CODComponent* c : m_components)
        if (c->allows(OD_EDIT_DELETE) && m_model && m_model->indexOf(c) >= 0)
            doomed.push_back(c);
    return doomed;
}

void CODSelection::select(CODComponent* component, bool add) {
    Batch batch(*this);
    if (!component || !component->allows(OD_EDIT_SELECT))
        return;
    if (!add) {
        // Reselecting the sole selected component would only cause needless repaints.
        if (m_components.size() == 1 && m_components.front() == component)
            return;
        clear();
    }
    // Adding a component again leaves it at its place, so the first one stays first.
    if (contains(component))
        return;
    m_components.push_back(component);
    emit areaChanged(component->paintExtent());
}

void CODSelection::deselect(CODComponent* component) {
    Batch batch(*this);
    auto it = std::find(m_components.begin(), m_components.end(), component);
    if (it == m_components.end())
        return;
    m_components.erase(it);
    emit areaChanged(component->paintExtent());
    // The next one becomes the first: its handles change colour.
    if (!m_components.empty())
        emit areaChanged(m_components.front()->paintExtent());
}

void CODSelection::clear() {
    Batch batch(*this);
    // Must come before the list is emptied, as it walks the list to find the areas.
    repaintAll();
    m_components.clear();
}

// Selects in the model's order, so the backmost selectable component becomes the first.
void CODSelection::selectAll() {
    Batch batch(*this);
    clear();
    if (!m_model)
        return;
    for (int i = 0; i < m_model->componentCount(); ++i)
        select(m_model->component(i), true);
}

bool CODSelection::selectNext(int step) {
    Batch batch(*this);
    const int count = m_model ? m_model->componentCount() : 0;
    if (count == 0)
        return false;
    // With nothing selected, the start lies just outside the list: step 1 tries index 0 first,
    // step -1 tries count - 1.
    const int current =
        m_components.empty() ? (step > 0 ? -1 : count) : m_model->indexOf(m_components.front());
    for (int i = 1; i <= count; ++i) {
        // Adding count corrects the negative remainder C++ gives: from index 0 of 4 with step -1,
        // -1 becomes 3. With a step of 1 or -1 the last try is the current component itself, so a
        // lone selectable one stays selected and the result is true.
        CODComponent* c = m_model->component(((current + step * i) % count + count) % count);
        if (c->allows(OD_EDIT_SELECT)) {
            select(c);
            return true;
        }
    }
    return false;
}

// Uses the pointer only for comparison and asks for no repaint.
void CODSelection::forget(const CODComponent* component) {
    Batch batch(*this);
    auto it = std::find(m_components.begin(), m_components.end(), component);
    if (it != m_components.end())
        m_components.erase(it);
}

void CODSelection::repaintAll() {
    for (const CODComponent* c : m_components)
        emit areaChanged(c->paintExtent());
}

bool CODSelection::submit(std::unique_ptr<CODCommand> command) {
    // A command that takes several components out of the model calls forget() for each of them;
    // the batch makes that one changed().
    Batch batch(*this);
    return m_model && m_model->commandProcessor().submit(std::move(command));
}

bool CODSelection::deleteComponents() {
    const std::vector<CODComponent*> doomed = deletable();
    if (doomed.empty())
        return false;
    return submit(std::make_unique<CODDeleteCommand>(m_model, doomed));
}

bool CODSelection::order(ODOrder order) {
    if (m_components.empty())
        return false;
    return submit(std::make_unique<CODOrderCommand>(m_model, m_components, order));
}

// Counts only components in the model's own list; group() filters by the same test, so it passes
// on at least two.
bool CODSelection::canGroup() const {
    int inModel = 0;
    for (const CODComponent* c : m_components)
        inModel += m_model && m_model->indexOf(c) >= 0;
    return inModel >= 2;
}

bool CODSelection::group() {
    if (!canGroup())
        return false;
    std::vector<CODComponent*> members;
    for (CODComponent* c : m_components)
        if (m_model->indexOf(c) >= 0)
            members.push_back(c);
    return submit(std::make_unique<CODGroupCommand>(m_model, members));
}

bool CODSelection::canUngroup() const {
    return std::any_of(m_components.begin(), m_components.end(), CODUngroupCommand::isGroup);
}

// One group in the selection is enough, and the command receives the whole selection, other
// components included.
bool CODSelection::ungroup() {
    if (!canUngroup())
        return false;
    return submit(std::make_unique<CODUngroupCommand>(m_model, m_components));
}

bool CODSelection::moveBy(QPoint offset, bool nudge) {
    const std::vector<CODComponent*> moving = movable();
    // A zero offset is refused, so it leaves no empty undo step.
    if (moving.empty() || offset.isNull())
        return false;
    return submit(std::make_unique<CODMoveCommand>(m_model, moving, offset,
                                                   nudge ? CODMoveCommand::Merging::Nudges
                                                         : CODMoveCommand::Merging::Never));
}

bool CODSelection::align(ODAlignment alignment) {
    if (!canAlign())
        return false;
    return submit(std::make_unique<CODAlignCommand>(m_model, movable(), alignment));
}

bool CODSelection::distribute(ODDistribution distribution) {
    if (!canDistribute())
        return false;
    return submit(std::make_unique<CODDistributeCommand>(m_model, movable(), distribution));
}

bool CODSelection::makeSameSize(ODDimension dimension, bool keepInsidePage) {
    const std::vector<CODComponent*> sizing = movable();
    if (sizing.size() < 2)
        return false;
    const QSize page = m_model->pageSize();
    // The first movable component sets the size, which is not the first selected one if that may
    // not be moved.
    const QRect anchor = sizing.front()->bounds();
    std::vector<CODComponent*> sized;
    std::vector<QRect> bounds;
    for (size_t i = 1; i < sizing.size(); ++i) {
        QRect r = sizing[i]->bounds();
        // On a page 1700 wide, a component at x 1500 given a width of 400 would end at 1900, so it
        // moves left to 1300. One wider than the page starts at 0 and still sticks out on the
        // right.
        if (dimension == ODDimension::Width) {
            r.setWidth(anchor.width());
            if (keepInsidePage && odRight(r) > page.width())
                r.moveLeft(qMax(0, page.width() - r.width()));
        } else {
            r.setHeight(anchor.height());
            if (keepInsidePage && odBottom(r) > page.height())
                r.moveTop(qMax(0, page.height() - r.height()));
        }
        // Components that already fit are skipped, and if none is left no command is submitted.
        // The two lists stay parallel: bounds[i] belongs to sized[i].
        if (r == sizing[i]->bounds())
            continue;
        sized.push_back(sizing[i]);
        bounds.push_back(r);
    }
    if (sized.empty())
        return false;
    return submit(std::make_unique<CODSizeCommand>(m_model, sized, bounds));
}
