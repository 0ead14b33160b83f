/*
 * Owns the components in an ordered vector, along with a background and the page settings.
 * insert() and take() pass ownership in and out, and changes are announced as areas through
 * notifyChanged(). Background changes are also numbered and kept in a small ring, so a reader that
 * remembers a revision can ask what has changed since.
 */
#include "kit/ODModel.h"

CODModel::CODModel(QObject* parent) : QObject(parent), m_processor(this) {}

CODModel::~CODModel() = default;

CODComponent* CODModel::component(int index) const {
    if (index < 0 || index >= componentCount())
        return nullptr;
    return m_components[size_t(index)].get();
}

int CODModel::indexOf(const CODComponent* component) const {
    for (size_t i = 0; i < m_components.size(); ++i)
        if (m_components[i].get() == component)
            return int(i);
    return -1;
}

CODComponent* CODModel::append(std::unique_ptr<CODComponent> component) {
    return insert(componentCount(), std::move(component));
}

CODComponent* CODModel::insert(int index, std::unique_ptr<CODComponent> component) {
    if (!component)
        return nullptr;
    // An index out of range is clamped: a negative one inserts at the start, one past the end
    // appends.
    index = qBound(0, index, componentCount());
    CODComponent* raw = component.get();
    m_components.insert(m_components.begin() + index, std::move(component));
    notifyChanged(raw->paintExtent());
    return raw;
}

std::unique_ptr<CODComponent> CODModel::take(const CODComponent* component) {
    const int index = indexOf(component);
    if (index < 0)
        return nullptr;
    // Sent while the component is still in the vector, so a listener can still look it up.
    emit aboutToRemove(component);
    auto owned = std::move(m_components[size_t(index)]);
    m_components.erase(m_components.begin() + index);
    notifyChanged(owned->paintExtent());
    return owned;
}

void CODModel::remove(const CODComponent* component) {
    // The returned unique_ptr is dropped, which destroys the component.
    take(component);
}

void CODModel::removeAll() {
    takeAll();
}

std::vector<std::unique_ptr<CODComponent>> CODModel::takeAll() {
    for (const auto& c : m_components)
        emit aboutToRemove(c.get());
    // The steps name components that are about to be destroyed (a document being
    // replaced): undoing one of them would touch freed memory.
    m_processor.clear();
    std::vector<std::unique_ptr<CODComponent>> taken = std::move(m_components);
    // The vector is made certain to be empty before listeners hear of the change.
    m_components.clear();
    notifyChanged(pageRect());
    return taken;
}

std::vector<CODComponent*> CODModel::order() const {
    std::vector<CODComponent*> result;
    result.reserve(m_components.size());
    for (const auto& c : m_components)
        result.push_back(c.get());
    return result;
}

bool CODModel::setOrder(const std::vector<CODComponent*>& order) {
    if (order.size() != m_components.size())
        return false;
    // The whole order is checked before a pointer is moved, so a refusal leaves the model
    // unchanged. Equal sizes, known components and no repeats together prove it is a permutation.
    std::vector<int> from;
    from.reserve(order.size());
    std::vector<bool> used(order.size(), false);
    for (CODComponent* c : order) {
        const int index = indexOf(c);
        if (index < 0 || used[size_t(index)])
            return false;
        used[size_t(index)] = true;
        from.push_back(index);
    }
    std::vector<std::unique_ptr<CODComponent>> next;
    next.reserve(order.size());
    for (int index : from)
        next.push_back(std::move(m_components[size_t(index)]));
    m_components = std::move(next);
    QRect area;
    for (const auto& c : m_components)
        area = area.united(c->paintExtent());
    notifyChanged(area);
    return true;
}

void CODModel::setBackground(std::unique_ptr<CODComponent> background) {
    m_background = std::move(background);
    backgroundChanged();
}

std::unique_ptr<CODComponent> CODModel::detachBackground() {
    auto owned = std::move(m_background);
    // An empty region records a change of unknown extent, which makes backgroundChangedSince()
    // answer false across it.
    countBackgroundChange(QRegion());
    if (owned)
        notifyChanged(owned->paintExtent());
    return owned;
}

void CODModel::backgroundChanged() {
    QRect area = pageRect();
    if (m_background)
        area = area.united(m_background->paintExtent());
    countBackgroundChange(QRegion());
    notifyChanged(area);
}

void CODModel::backgroundChanged(const QRegion& area) {
    countBackgroundChange(area);
    for (const QRect& part : area)
        notifyChanged(part);
}

void CODModel::countBackgroundChange(const QRegion& area) {
    // The new revision picks the slot modulo the ring size, overwriting the oldest entry. The
    // revision is stored with the area so that a reader can tell whether the slot still holds the
    // change it wants.
    ++m_backgroundRevision;
    m_backgroundChanges[m_backgroundRevision % kKeptBackgroundChanges] = {m_backgroundRevision,
                                                                          area};
}

bool CODModel::backgroundChangedSince(quint64 revision, QRegion& area) const {
    // Fails for a revision not reached yet and for one so old that its successors have left the
    // ring.
    if (revision > m_backgroundRevision || m_backgroundRevision - revision > kKeptBackgroundChanges)
        return false;
    area = QRegion();
    // Joins the areas after the caller's revision: at revision 5, a caller that knows 3 gets those
    // of 4 and 5. A caller that is up to date gets true and an empty area.
    for (quint64 r = revision + 1; r <= m_backgroundRevision; ++r) {
        const BackgroundChange& change = m_backgroundChanges[r % kKeptBackgroundChanges];
        // The area may be only partly joined here, so it means something only when the result is
        // true.
        if (change.revision != r || change.area.isEmpty())
            return false;
        area |= change.area;
    }
    return true;
}

void CODModel::setPaperCode(int code) {
    if (code == m_paperCode)
        return;
    m_paperCode = code;
    emit pageChanged();
}

void CODModel::setPageSize(QSize size) {
    if (size == m_pageSize)
        return;
    // Taken before the size changes, so that the area reported covers the old page as well as the
    // new one.
    const QRect old = pageRect();
    m_pageSize = size;
    emit pageChanged();
    notifyChanged(old.united(pageRect()));
}

bool CODModel::canMoveInside(const std::vector<CODComponent*>& components, int dx, int dy) const {
    const QRect page = pageRect();
    // One component that would leave the page refuses the move for all; touching the page edge is
    // still inside, and an empty list passes.
    for (const CODComponent* c : components)
        if (!page.contains(c->bounds().translated(dx, dy)))
            return false;
    return true;
}

void CODModel::setModified(bool modified) {
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void CODModel::notifyChanged(const QRect& area) {
    // Empty areas are dropped, so listeners get no signal for them.
    if (!area.isEmpty())
        emit areaChanged(area);
}
