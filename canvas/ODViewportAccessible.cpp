/*
 * Presents the page canvas to assistive technology as a tree: the canvas widget is the root, and
 * each component on the page gets an interface of its own, made on demand and cached by the
 * component's address. Component interfaces hold a bare pointer that can outlive its component, so
 * their answers first check that the component is still found in the model. Geometry passes
 * between logical, window and screen coordinates through the viewport. The factory must be
 * installed before the tree can be built; selection changes are then announced through the notify
 * function, which also moves the accessible focus to the first selected component.
 */
#include "canvas/ODViewportAccessible.h"

#include "canvas/ODViewportWidget.h"
#include "canvas/TarnCoverView.h"
#include "kit/ODController.h"
#include "kit/ODImageComponent.h"
#include "kit/ODMetafileComponent.h"
#include "kit/ODModel.h"
#include "kit/ODRectComponent.h"
#include "kit/ODSymbolComponent.h"
#include "kit/ODTextComponent.h"
#include "kit/ODViewport.h"
#include "model/ImageBitmapProperty.h"
#include "model/LengthUnit.h"
#include "model/RasterImage.h"
#include "model/render/CoverPaper.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <mutex>

namespace {

// A field's caption is drawn as part of it; only a group's members are components of
// their own.
bool showsMembers(const CODComponent& component) {
    // childCount(), child(), childAt() and role() of a component all ask this, so that a symbol is
    // consistently a leaf although it has children in the model.
    return component.childCount() > 0 && !component.isKindOf<CODSymbolComponent>();
}

QString kindOf(const CODComponent& component) {
    // The order decides: a component's own type text wins over its class, and Group is tried last,
    // so a rectangle with children is still called a rectangle.
    if (!component.typeText().isEmpty())
        return component.typeText();
    if (component.isKindOf<CODTextComponent>())
        return QCoreApplication::translate("CODViewportAccessible", "Text");
    if (component.isKindOf<CODImageComponent>() || component.isKindOf<CODMetafileComponent>() ||
        coverIsRasterImage(component))
        return QCoreApplication::translate("CODViewportAccessible", "Picture");
    if (component.isKindOf<CODRectComponent>())
        return QCoreApplication::translate("CODViewportAccessible", "Rectangle");
    if (component.childCount() > 0)
        return QCoreApplication::translate("CODViewportAccessible", "Group");
    return QCoreApplication::translate("CODViewportAccessible", "Component");
}

// A picture of the cover page is named by its image name once it has one.
QString textOf(const CODComponent& component) {
    // A text component is named by its text even when that is empty; the others fall back from
    // image name to component name to kind.
    if (const auto* text = dynamic_cast<const CODTextComponent*>(&component))
        return text->text();
    QString name = component.stringValue(kPropImageName, component.name());
    return name.isEmpty() ? kindOf(component) : name;
}

// A length on the page as the property sheet writes it: hundredths of an inch in the
// view's unit, with the unit's name.
QString lengthText(int units, LengthUnit unit) {
    return coverLengthText(coverHundredths(units), 100, unit) + u' ' + coverLengthUnitSuffix(unit);
}

LengthUnit unitOf(const CODViewportWidget* widget) {
    const auto* view = qobject_cast<const CTarnCoverView*>(widget);
    // A viewport widget that is not the cover view has no unit of its own, so inches are used.
    return view ? view->lengthUnit() : LengthUnit::Inch;
}

bool holds(const CODComponent& parent, const CODComponent* wanted) {
    // Searches all levels and compares addresses only. wanted is not dereferenced, so it may point
    // to a component that no longer exists.
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.child(i) == wanted || holds(*parent.child(i), wanted))
            return true;
    return false;
}

class CanvasAccessible;

// Stands for one component without owning it or being told when it goes. Each query therefore
// starts from live() and gives an empty, null or invalid answer once the component has left the
// page; m_component must not be dereferenced without that check.
class ComponentAccessible : public QAccessibleInterface {
public:
    ComponentAccessible(CODViewportWidget* widget, const CODComponent* component)
        : m_widget(widget), m_component(component) {}

    // The component while it is still on the page, else null.
    const CODComponent* live() const;
    // Gives the stored address without the check of live(); use it to compare or look up, not to
    // read the component.
    const CODComponent* key() const { return m_component; }

    bool isValid() const override { return live() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_widget ? m_widget->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    // Does nothing: names cannot be changed through the accessible tree.
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    CanvasAccessible* canvas() const;

    QPointer<CODViewportWidget> m_widget;
    const CODComponent* m_component;
};

class CanvasAccessible : public QAccessibleWidget {
public:
    explicit CanvasAccessible(CODViewportWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Canvas) {}
    ~CanvasAccessible() override {
        // The registered component interfaces belong to this canvas and have no object whose end
        // would remove them, so they are deleted here by their ids.
        for (const QAccessible::Id id : std::as_const(m_components))
            QAccessible::deleteAccessibleInterface(id);
    }

    CODViewportWidget* canvasWidget() const { return static_cast<CODViewportWidget*>(widget()); }
    CODModel* model() const { return canvasWidget()->odViewport()->model(); }

    bool onPage(const CODComponent* component) const {
        const CODModel* m = model();
        if (!m || !component)
            return false;
        for (int i = 0; i < m->componentCount(); ++i)
            if (m->component(i) == component || holds(*m->component(i), component))
                return true;
        return false;
    }

    // The interface of a component, made and registered on first use.
    QAccessibleInterface* interfaceOf(const CODComponent* component) const {
        // An id in the table may have lost its interface in the meantime. The lookup then gives
        // null, and the code goes on to make a new one, whose id replaces the old entry.
        if (const auto it = m_components.constFind(component); it != m_components.cend())
            if (QAccessibleInterface* known = QAccessible::accessibleInterface(*it))
                return known;
        // Sweeping comes before the new interface is made, so the one about to be returned cannot
        // be swept away with the others.
        forgetComponentsGone();
        auto* made = new ComponentAccessible(canvasWidget(), component);
        m_components.insert(component, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // The topmost component under a point of the screen, searched in members too.
    QAccessibleInterface* componentAt(QPoint global, const CODComponent* within) const {
        const CODModel* m = model();
        if (!m)
            return nullptr;
        QWidget* area = canvasWidget()->viewport();
        // The point goes from the screen to the viewport area and from there to logical units, the
        // coordinates hitTest() is given.
        const QPoint logical =
            canvasWidget()->odViewport()->windowToLogical(area->mapFromGlobal(global));
        const int count = within ? within->childCount() : m->componentCount();
        // Runs backwards so that of overlapping components the last in the list wins. Only one
        // level is searched; ComponentAccessible::childAt() calls again with itself as within to
        // go deeper.
        for (int i = count - 1; i >= 0; --i) {
            const CODComponent* c = within ? within->child(i) : m->component(i);
            if (c->hitTest(logical, 0))
                return interfaceOf(c);
        }
        return nullptr;
    }

    QRect screenRect(const CODComponent& component) const {
        QWidget* area = canvasWidget()->viewport();
        // Only the corner needs mapping to the screen, since that step moves the rectangle without
        // scaling it; the zoom is already in the window rectangle.
        const QRect window = canvasWidget()->odViewport()->logicalToWindow(component.bounds());
        return QRect(area->mapToGlobal(window.topLeft()), window.size());
    }

    bool isSelected(const CODComponent* component) const {
        const CODController* controller = canvasWidget()->controller();
        return controller && controller->selection().contains(component);
    }

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = QCoreApplication::translate("CODViewportAccessible", "Page");
        return text;
    }
    // These child functions replace those of QAccessibleWidget, so the canvas's children are the
    // model's top-level components and not its child widgets.
    int childCount() const override {
        const CODModel* m = model();
        return m ? m->componentCount() : 0;
    }
    QAccessibleInterface* child(int index) const override {
        const CODModel* m = model();
        return m && index >= 0 && index < m->componentCount() ? interfaceOf(m->component(index))
                                                              : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* component = dynamic_cast<const ComponentAccessible*>(child);
        const CODModel* m = model();
        // An interface of another kind, or null, fails the cast and gives -1.
        return component && m ? m->indexOf(component->key()) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return componentAt(QPoint(x, y), nullptr);
    }

private:
    // Drops the interfaces of components that left the page, once they outnumber the
    // components on it, so that a long session does not keep them all.
    void forgetComponentsGone() const {
        const CODModel* m = model();
        // With 10 top-level components the table may grow to 36 entries before a sweep, so the
        // search through the page is not repeated for each new interface. Without a model the
        // sweep always runs and clears the table, since nothing is on the page then.
        if (m && m_components.size() <= 2 * m->componentCount() + 16)
            return;
        for (auto it = m_components.begin(); it != m_components.end();) {
            if (onPage(it.key())) {
                ++it;
                continue;
            }
            QAccessible::deleteAccessibleInterface(*it);
            it = m_components.erase(it);
        }
    }

    // Mutable because the const queries of the accessibility interface fill and sweep it.
    mutable QHash<const CODComponent*, QAccessible::Id> m_components;
};

CanvasAccessible* ComponentAccessible::canvas() const {
    // The unchecked cast relies on canvasFactory() having made the interface of this widget.
    return m_widget ? static_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(
                          static_cast<QObject*>(m_widget.data())))
                    : nullptr;
}

const CODComponent* ComponentAccessible::live() const {
    const CanvasAccessible* c = canvas();
    // Walks the model on each call, which is what lets a removed component be noticed without any
    // notification. A non-null result also means that canvas() is not null, and the callers rely
    // on that.
    return c && c->onPage(m_component) ? m_component : nullptr;
}

QAccessibleInterface* ComponentAccessible::childAt(int x, int y) const {
    const CODComponent* component = live();
    return component && showsMembers(*component) ? canvas()->componentAt(QPoint(x, y), component)
                                                 : nullptr;
}

QAccessibleInterface* ComponentAccessible::parent() const {
    const CODComponent* component = live();
    if (!component)
        return nullptr;
    CanvasAccessible* c = canvas();
    // A top-level component has no parent component, so the canvas itself is its parent.
    return component->parent() ? c->interfaceOf(component->parent()) : c;
}

QAccessibleInterface* ComponentAccessible::child(int index) const {
    const CODComponent* component = live();
    if (!component || !showsMembers(*component) || index < 0 || index >= component->childCount())
        return nullptr;
    return canvas()->interfaceOf(component->child(index));
}

int ComponentAccessible::childCount() const {
    const CODComponent* component = live();
    return component && showsMembers(*component) ? component->childCount() : 0;
}

int ComponentAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const CODComponent* component = live();
    const auto* member = dynamic_cast<const ComponentAccessible*>(child);
    return component && member ? component->indexOfChild(member->key()) : -1;
}

QString ComponentAccessible::text(QAccessible::Text t) const {
    const CODComponent* component = live();
    if (!component)
        return QString();
    switch (t) {
    case QAccessible::Name:
        return textOf(*component);
    case QAccessible::Description: {
        // The position and size are read out in the unit the view currently uses, so the same
        // component is described differently after the unit changes.
        const QRect& b = component->bounds();
        const LengthUnit unit = unitOf(m_widget);
        return QCoreApplication::translate("CODViewportAccessible",
                                           "%1 at %2 from the left, %3 from the top, %4 × %5")
            .arg(kindOf(*component), lengthText(b.x(), unit), lengthText(b.y(), unit),
                 lengthText(b.width(), unit), lengthText(b.height(), unit));
    }
    default:
        return QString();
    }
}

QRect ComponentAccessible::rect() const {
    const CODComponent* component = live();
    return component ? canvas()->screenRect(*component) : QRect();
}

QAccessible::Role ComponentAccessible::role() const {
    const CODComponent* component = live();
    if (!component)
        return QAccessible::NoRole;
    if (component->isKindOf<CODTextComponent>() || component->isKindOf<CODSymbolComponent>())
        return QAccessible::StaticText;
    if (showsMembers(*component))
        return QAccessible::Grouping;
    return QAccessible::Graphic;
}

QAccessible::State ComponentAccessible::state() const {
    QAccessible::State state;
    const CODComponent* component = live();
    if (!component) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.focusable = true;
    state.selected = canvas()->isSelected(component);
    // Comparing pointers works because interfaceOf() returns the same cached interface for a
    // component as long as that interface exists.
    state.focused = odViewportFocusChild(m_widget) == this;
    const QRect shown = rect();
    // rect() is in screen coordinates, so it is brought back to the viewport area before the two
    // are compared. A component that is partly in view does not count as offscreen.
    state.offscreen = !m_widget->viewport()->rect().intersects(
        QRect(m_widget->viewport()->mapFromGlobal(shown.topLeft()), shown.size()));
    return state;
}

QAccessibleInterface* canvasFactory(const QString&, QObject* object) {
    if (auto* widget = qobject_cast<CODViewportWidget*>(object))
        return new CanvasAccessible(widget);
    // Null tells Qt that this factory does not handle the object, so that it looks elsewhere.
    return nullptr;
}

} // namespace

QAccessibleInterface* odViewportFocusChild(CODViewportWidget* widget) {
    const CODController* controller = widget ? widget->controller() : nullptr;
    // Without keyboard focus in the widget no component counts as focused, however many are
    // selected.
    if (!controller || controller->selection().empty() || !widget->hasFocus())
        return nullptr;
    // The checked cast gives null when the widget's interface did not come from canvasFactory().
    auto* canvas = dynamic_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(widget));
    return canvas ? canvas->interfaceOf(controller->selection().front()) : nullptr;
}

void notifyODViewportSelection(CODViewportWidget* widget) {
    // Leaves early when no assistive technology is listening, so that ordinary selection changes
    // build no interfaces.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent within(widget, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&within);
    if (QAccessibleInterface* focus = odViewportFocusChild(widget)) {
        // The component's interface has no object behind it, so the event identifies it by the id
        // that interfaceOf() registered.
        QAccessibleEvent focused(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
}

void installODViewportAccessible() {
    static std::once_flag installed;
    // Repeated calls, from several threads too, install the factory once.
    std::call_once(installed, [] { QAccessible::installFactory(&canvasFactory); });
}
