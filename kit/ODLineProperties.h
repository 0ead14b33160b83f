// CODLineProperties: a component's outline (property 10): colour, width in logical units
// (0 is the thinnest line the device draws), pen style, or no outline at all. The default
// is a solid black hairline.
#pragma once

#include "kit/ODProperty.h"

#include <QColor>
#include <QPen>

enum ODLinePart : unsigned {
    OD_LINE_COLOR = 0x01,
    OD_LINE_WIDTH = 0x02,
    OD_LINE_STYLE = 0x04,
    OD_LINE_NONE = 0x08,
};

class CODLineProperties : public CODProperty {
public:
    // Wider outlines (five feet) are refused when read.
    static constexpr int kMaxWidth = 12000;

    CODLineProperties() : CODProperty(OD_PROP_LINE) {}

    // An outline that is not drawn.
    static CODLineProperties none();

    QColor color() const { return m_color; }
    void setColor(QColor color) { m_color = color; }
    int width() const { return m_width; }
    void setWidth(int width) { m_width = width; }
    Qt::PenStyle style() const { return m_style; }
    void setStyle(Qt::PenStyle style) { m_style = style; }
    bool hasOutline() const { return !m_none; }
    void setNoOutline(bool none) { m_none = none; }

    // Qt::NoPen without an outline; a width of 0 gives a cosmetic one-pixel pen.
    QPen pen() const;

    std::unique_ptr<CODProperty> clone() const override;
    bool equals(const CODProperty& other) const override;
    void assign(const CODProperty& source, unsigned mask) override;
    int typeCode() const override { return OD_PROPTYPE_LINE; }
    void write(QDataStream& out) const override;
    bool read(QDataStream& in) override;

private:
    QColor m_color = Qt::black;
    int m_width = 0;
    Qt::PenStyle m_style = Qt::SolidLine;
    bool m_none = false;
};
