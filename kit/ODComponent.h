// CODComponent: one thing on the canvas. Every component has a name, a type text (what
// the user is shown as its kind), bounds in integer logical units (200 per inch; a QRect
// whose width is right - left: never use QRect::right()/bottom(), use odRight/odBottom),
// children drawn above it, and numbered properties.
//
// A plain CODComponent with children is a group: its bounds follow its children. The
// subclasses draw themselves (text, symbol, rectangle, metafile, image); an application
// derives its own and registers the class name with CODSerializer so that the transfer
// format and the clipboard carry it.
//
// Ownership: a component owns its children and its properties; parent() is the component
// that owns it, or none for a component of the model (the model owns those).
#pragma once

#include "kit/ODProperty.h"

#include <QRect>
#include <QRgb>
#include <QString>
#include <memory>
#include <vector>

class QDataStream;
class QImage;
class QPainter;
class QTransform;
class CODFontProperties;
class CODFillProperties;
class CODLineProperties;

inline int odRight(const QRect& r) {
    return r.x() + r.width();
}
inline int odBottom(const QRect& r) {
    return r.y() + r.height();
}
inline QRect odRect(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

class CODComponent {
public:
    CODComponent();
    virtual ~CODComponent();
    CODComponent& operator=(const CODComponent&) = delete;

    // A deep copy: properties and children included, parent none.
    virtual std::unique_ptr<CODComponent> clone() const;
    // The name of the class in the serial form; each subclass returns its own.
    virtual QString className() const { return QStringLiteral("CODComponent"); }
    // Class test, so callers need not know the hierarchy: `c->isKindOf<CODTextComponent>()`.
    template <class T> bool isKindOf() const { return dynamic_cast<const T*>(this) != nullptr; }

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QString& typeText() const { return m_typeText; }
    void setTypeText(const QString& text) { m_typeText = text; }

    // Geometry, in logical units
    const QRect& bounds() const { return m_bounds; }
    QSize size() const { return m_bounds.size(); }
    // Places the component in rect; its children follow, moved and scaled the same way.
    void setBounds(const QRect& rect);
    // Sets the component's own width and height, keeping its top-left corner; the
    // children are not touched (used to fit a symbol to its label).
    void setSize(int width, int height);
    // Moves the component and its children.
    void moveBy(int dx, int dy);
    void moveTo(QPoint topLeft) { moveBy(topLeft.x() - m_bounds.x(), topLeft.y() - m_bounds.y()); }
    // The rectangle drawing may touch: the bounds and the children's, with the outline.
    virtual QRect paintExtent() const;
    // Whether a click at point (within tolerance logical units) hits the component.
    virtual bool hitTest(QPoint point, int tolerance) const;

    // Children
    int childCount() const { return int(m_children.size()); }
    CODComponent* child(int index) const;
    CODComponent* parent() const { return m_parent; }
    CODComponent* appendChild(std::unique_ptr<CODComponent> child);
    CODComponent* insertChild(int index, std::unique_ptr<CODComponent> child);
    std::unique_ptr<CODComponent> takeChild(int index);
    int indexOfChild(const CODComponent* child) const;
    // A group's bounds become the union of its children's (nothing for a leaf).
    void fitToChildren();

    // Drawing
    // Draws the component in logical coordinates, then its children. Subclasses draw
    // themselves in drawSelf().
    void draw(QPainter& painter) const;
    // Paints the part area (in pixels) of picture, a 32-bit RGB picture, afresh with what
    // draw() through a painter with the transform toPicture draws over blank, but without
    // a painter, as a picture kept and redrawn often wants; false, with nothing drawn,
    // when the component has no such drawing and the caller paints it.
    virtual bool drawInto(QImage& picture, const QRect& area, const QTransform& toPicture,
                          QRgb blank) const;

    // Properties
    const CODProperty* property(int id) const;
    template <class T> const T* propertyAs(int id) const {
        return dynamic_cast<const T*>(property(id));
    }
    // Sets a copy of p; with a mask, only the selected parts of the property change (a
    // missing one starts from its class's default value).
    void setProperty(const CODProperty& p, unsigned mask = OD_MASK_ALL);
    // Sets p on this component and on every descendant.
    void setPropertyOnChildren(const CODProperty& p, unsigned mask = OD_MASK_ALL);
    bool removeProperty(int id);
    int propertyCount() const { return int(m_properties.size()); }
    const CODProperty* propertyAt(int index) const { return m_properties[index].get(); }

    // Integer and string properties by id; the fallback when absent or of another class.
    int intValue(int id, int fallback = 0) const;
    bool hasIntValue(int id) const;
    void setIntValue(int id, int value, unsigned mask = OD_MASK_ALL);
    QString stringValue(int id, const QString& fallback = QString()) const;
    void setStringValue(int id, const QString& value);

    // Effective font, fill and line: the property, or the kit's default without one.
    CODFontProperties font() const;
    CODFillProperties fill() const;
    CODLineProperties line() const;
    // Effective edit permissions (OD_EDIT_ALL without the property).
    unsigned editFlags() const;
    bool allows(unsigned permission) const { return (editFlags() & permission) == permission; }

    // Serial form
    // Writes and reads what this class adds after the base's data; the class name is
    // written by CODSerializer. read() returns false on damaged data.
    virtual void write(QDataStream& out) const;
    virtual bool read(QDataStream& in);

protected:
    // Copies everything but the parent (children deep), for clone().
    CODComponent(const CODComponent& other);

    virtual void drawSelf(QPainter& painter) const;
    // Called after setBounds() and moveBy() changed the own rectangle.
    virtual void boundsChanged() {}
    // Called after a property was set or removed (to drop cached fonts, say).
    virtual void propertyChanged(int /*id*/) {}
    // For subclasses that change their frame directly (measuring text).
    void setOwnBounds(const QRect& rect) { m_bounds = rect; }

private:
    QString m_name;
    QString m_typeText;
    QRect m_bounds;
    CODComponent* m_parent = nullptr;
    std::vector<std::unique_ptr<CODComponent>> m_children;
    std::vector<std::unique_ptr<CODProperty>> m_properties;
};
