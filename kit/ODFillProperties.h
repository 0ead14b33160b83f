// CODFillProperties: how a component's inside is painted (property 20): a colour, or
// nothing at all when transparent. The default is an opaque white fill.
#pragma once

#include "kit/ODProperty.h"

#include <QBrush>
#include <QColor>

enum ODFillPart : unsigned {
    OD_FILL_COLOR = 0x01,
    OD_FILL_TRANSPARENT = 0x02,
};

class CODFillProperties : public CODProperty {
public:
    CODFillProperties() : CODProperty(OD_PROP_FILL) {}
    CODFillProperties(QColor color, bool transparent)
        : CODProperty(OD_PROP_FILL), m_color(color), m_transparent(transparent) {}

    QColor color() const { return m_color; }
    void setColor(QColor color) { m_color = color; }
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool on) { m_transparent = on; }

    // Qt::NoBrush when transparent.
    QBrush brush() const;

    std::unique_ptr<CODProperty> clone() const override;
    bool equals(const CODProperty& other) const override;
    void assign(const CODProperty& source, unsigned mask) override;
    int typeCode() const override { return OD_PROPTYPE_FILL; }
    void write(QDataStream& out) const override;
    bool read(QDataStream& in) override;

private:
    QColor m_color = Qt::white;
    bool m_transparent = false;
};
