/*
 * Keeps a component's rectangle, its owned children and its properties, and carries the whole
 * subtree through moving, scaling, drawing, cloning and serialization. Child bounds use the same
 * coordinates as the parent's, not offsets from it, so setBounds() and moveBy() have to walk the
 * children. Geometry changes are reported through boundsChanged() and property changes through
 * propertyChanged(), the hooks subclasses override. Properties are held in a flat list with one
 * entry per id, and the typed getters search it and fall back to a default value. write() and
 * read() mirror each other field by field.
 */
#include "kit/ODComponent.h"

#include "kit/ODEditProperties.h"
#include "kit/ODFillProperties.h"
#include "kit/ODFontProperties.h"
#include "kit/ODLineProperties.h"
#include "kit/ODSerializer.h"

#include <QDataStream>
#include <QPainter>
#include <cmath>

CODComponent::CODComponent() = default;
CODComponent::~CODComponent() = default;

// The parent stays null through its member initializer. Children go through appendChild() so that
// each clone points at this copy as its parent and not at the original.
CODComponent::CODComponent(const CODComponent& other)
    : m_name(other.m_name), m_typeText(other.m_typeText), m_bounds(other.m_bounds) {
    for (const auto& p : other.m_properties)
        m_properties.push_back(p->clone());
    for (const auto& c : other.m_children)
        appendChild(c->clone());
}

// The copy constructor is protected, so std::make_unique could not call it. A subclass has to
// override this, since the base version yields a plain CODComponent without the subclass's part.
std::unique_ptr<CODComponent> CODComponent::clone() const {
    return std::unique_ptr<CODComponent>(new CODComponent(*this));
}

namespace {
// Maps v from the span [from, from + fromLen] onto [to, to + toLen].
int mapCoordinate(int v, int from, int fromLen, int to, int toLen) {
    // A span without length has no scale and would divide by zero, so the distance to its start is
    // kept: v 105 with from 100 and to 300 gives 305.
    if (fromLen == 0)
        return to + (v - from);
    // Multiplying as double keeps large coordinates from overflowing int. With v 150, from 100,
    // fromLen 200, to 0 and toLen 100 the result is 25.
    return to + int(std::lround(double(v - from) * toLen / fromLen));
}
} // namespace

void CODComponent::setBounds(const QRect& rect) {
    const QRect old = m_bounds;
    if (old == rect)
        return;
    // Both edges are mapped instead of origin and size, so neighbours that share an edge still
    // share it after rounding. Scaling a width of 10 to 15 sends the common edge of 0..5 and 5..10
    // to 8 for both children. The recursive setBounds() carries the change down to deeper levels.
    for (auto& c : m_children) {
        const QRect cb = c->bounds();
        const int l = mapCoordinate(cb.x(), old.x(), old.width(), rect.x(), rect.width());
        const int t = mapCoordinate(cb.y(), old.y(), old.height(), rect.y(), rect.height());
        const int r = mapCoordinate(odRight(cb), old.x(), old.width(), rect.x(), rect.width());
        const int b = mapCoordinate(odBottom(cb), old.y(), old.height(), rect.y(), rect.height());
        c->setBounds(odRect(l, t, r, b));
    }
    m_bounds = rect;
    boundsChanged();
}

void CODComponent::setSize(int width, int height) {
    m_bounds.setSize(QSize(width, height));
    boundsChanged();
}

void CODComponent::moveBy(int dx, int dy) {
    if (dx == 0 && dy == 0)
        return;
    m_bounds.translate(dx, dy);
    for (auto& c : m_children)
        c->moveBy(dx, dy);
    boundsChanged();
}

QRect CODComponent::paintExtent() const {
    QRect r = m_bounds;
    const CODLineProperties pen = line();
    if (pen.hasOutline()) {
        // The half of the outline that lies outside the rectangle, plus two units of slack: a pen
        // width of 20 grows each side by 12.
        const int grow = pen.width() / 2 + 2;
        r.adjust(-grow, -grow, grow, grow);
    }
    for (const auto& c : m_children)
        r = r.united(c->paintExtent());
    return r;
}

bool CODComponent::hitTest(QPoint point, int tolerance) const {
    // The tolerance also gives a component of zero width or height an area to hit. Children are
    // tested afterwards because they may lie outside these bounds.
    if (m_bounds.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(point))
        return true;
    for (const auto& c : m_children)
        if (c->hitTest(point, tolerance))
            return true;
    return false;
}

CODComponent* CODComponent::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return m_children[size_t(index)].get();
}

CODComponent* CODComponent::appendChild(std::unique_ptr<CODComponent> child) {
    return insertChild(childCount(), std::move(child));
}

// An index out of range is clamped, so -1 inserts at the front and a too large one appends. The
// child must not be null. Its parent and raw pointer are handled before the move, which leaves the
// unique_ptr empty.
CODComponent* CODComponent::insertChild(int index, std::unique_ptr<CODComponent> child) {
    index = qBound(0, index, childCount());
    child->m_parent = this;
    CODComponent* raw = child.get();
    m_children.insert(m_children.begin() + index, std::move(child));
    return raw;
}

// Ownership passes to the caller, and the parent link is cleared so the child does not point back
// to a component it may outlive. The bounds stay as they were; fitToChildren() is a separate step.
std::unique_ptr<CODComponent> CODComponent::takeChild(int index) {
    if (index < 0 || index >= childCount())
        return nullptr;
    auto child = std::move(m_children[size_t(index)]);
    m_children.erase(m_children.begin() + index);
    child->m_parent = nullptr;
    return child;
}

int CODComponent::indexOfChild(const CODComponent* child) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child)
            return int(i);
    return -1;
}

void CODComponent::fitToChildren() {
    if (m_children.empty())
        return;
    QRect r = m_children.front()->bounds();
    for (const auto& c : m_children)
        r = r.united(c->bounds());
    // Assigned directly, because setBounds() would move and scale the children to match the new
    // rectangle.
    m_bounds = r;
    boundsChanged();
}

void CODComponent::draw(QPainter& painter) const {
    drawSelf(painter);
    // Later children are drawn over earlier ones, so the index is also the stacking order.
    for (const auto& c : m_children)
        c->draw(painter);
}

void CODComponent::drawSelf(QPainter&) const {}

bool CODComponent::drawInto(QImage&, const QRect&, const QTransform&, QRgb) const {
    return false;
}

const CODProperty* CODComponent::property(int id) const {
    for (const auto& p : m_properties)
        if (p->id() == id)
            return p.get();
    return nullptr;
}

void CODComponent::setProperty(const CODProperty& p, unsigned mask) {
    for (auto& existing : m_properties) {
        if (existing->id() != p.id())
            continue;
        const CODProperty& old = *existing;
        // A partial assign() needs two objects of the same class. With a full mask or another
        // class under the same id, the old object is replaced, and pointers obtained from
        // property() before that are no longer valid.
        if (mask == OD_MASK_ALL || typeid(old) != typeid(p))
            existing = p.clone();
        else
            existing->assign(p, mask);
        propertyChanged(p.id());
        return;
    }
    // A missing property starts from its class's default; the mask picks what changes.
    std::unique_ptr<CODProperty> added;
    if (mask != OD_MASK_ALL)
        added = CODSerializer::createProperty(p.typeCode(), p.id());
    const CODProperty* fresh = added.get();
    // When no default object of exactly p's class could be created, the whole of p is stored and
    // the mask has no effect.
    if (fresh && typeid(*fresh) == typeid(p))
        added->assign(p, mask);
    else
        added = p.clone();
    m_properties.push_back(std::move(added));
    propertyChanged(p.id());
}

void CODComponent::setPropertyOnChildren(const CODProperty& p, unsigned mask) {
    setProperty(p, mask);
    for (auto& c : m_children)
        c->setPropertyOnChildren(p, mask);
}

bool CODComponent::removeProperty(int id) {
    for (auto it = m_properties.begin(); it != m_properties.end(); ++it) {
        if ((*it)->id() == id) {
            // Erasing invalidates the iterator, so the loop has to end here. One match is enough,
            // as ids are unique in the list.
            m_properties.erase(it);
            propertyChanged(id);
            return true;
        }
    }
    return false;
}

int CODComponent::intValue(int id, int fallback) const {
    auto* p = propertyAs<CODIntProperty>(id);
    return p ? p->value() : fallback;
}

bool CODComponent::hasIntValue(int id) const {
    return propertyAs<CODIntProperty>(id) != nullptr;
}

void CODComponent::setIntValue(int id, int value, unsigned mask) {
    setProperty(CODIntProperty(id, value), mask);
}

QString CODComponent::stringValue(int id, const QString& fallback) const {
    auto* p = propertyAs<CODStringProperty>(id);
    return p ? p->value() : fallback;
}

void CODComponent::setStringValue(int id, const QString& value) {
    setProperty(CODStringProperty(id, value));
}

CODFontProperties CODComponent::font() const {
    auto* p = propertyAs<CODFontProperties>(OD_PROP_FONT);
    return p ? *p : CODFontProperties();
}

CODFillProperties CODComponent::fill() const {
    auto* p = propertyAs<CODFillProperties>(OD_PROP_FILL);
    return p ? *p : CODFillProperties();
}

CODLineProperties CODComponent::line() const {
    auto* p = propertyAs<CODLineProperties>(OD_PROP_LINE);
    return p ? *p : CODLineProperties();
}

unsigned CODComponent::editFlags() const {
    auto* p = propertyAs<CODEditProperties>(OD_PROP_EDIT);
    return p ? p->flags() : OD_EDIT_ALL;
}

// read() consumes exactly this order: name, type text, x, y, width, height, then each list
// preceded by its count. Fields of fixed width keep the form independent of the platform's int
// size.
void CODComponent::write(QDataStream& out) const {
    out << m_name << m_typeText << qint32(m_bounds.x()) << qint32(m_bounds.y())
        << qint32(m_bounds.width()) << qint32(m_bounds.height());
    out << quint32(m_properties.size());
    for (const auto& p : m_properties)
        CODSerializer::writeProperty(out, *p);
    out << quint32(m_children.size());
    for (const auto& c : m_children)
        CODSerializer::writeComponent(out, *c);
}

bool CODComponent::read(QDataStream& in) {
    qint32 x = 0, y = 0, w = 0, h = 0;
    in >> m_name >> m_typeText >> x >> y >> w >> h;
    constexpr qint32 kLimit = CODSerializer::kMaxCoordinate;
    // The rectangle is checked before it is stored; zero sizes are accepted. On failure here or
    // further down the component may be partly filled, so the caller should discard it.
    if (in.status() != QDataStream::Ok || w < 0 || h < 0 || w > kLimit || h > kLimit ||
        x < -kLimit || x > kLimit || y < -kLimit || y > kLimit)
        return false;
    m_bounds = QRect(x, y, w, h);
    quint32 count = 0;
    in >> count;
    if (count > quint32(CODSerializer::kMaxProperties))
        return false;
    m_properties.clear();
    for (quint32 i = 0; i < count; ++i) {
        auto p = CODSerializer::readProperty(in);
        if (!p)
            return false;
        const int id = p->id();
        // If the stream repeats an id, the later entry replaces the earlier one, which keeps ids
        // unique.
        removeProperty(id);
        m_properties.push_back(std::move(p));
        propertyChanged(id);
    }
    in >> count;
    m_children.clear();
    for (quint32 i = 0; i < count; ++i) {
        auto c = CODSerializer::readComponent(in);
        if (!c)
            return false;
        appendChild(std::move(c));
    }
    // A stream that ends inside a count yields a count of zero and skips the loop, so the status
    // check is what reports the truncation.
    return in.status() == QDataStream::Ok;
}
