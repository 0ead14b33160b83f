// CODFontProperties: the font of a component (property 30): face, point size, weight,
// italic, underline, strike-out and colour. The default is the kit's: "Times New Roman",
// 10 point, weight 400, not italic, black.
//
// font() is the property's font in logical units (kit/imaging/ODLogicalFont.h).
#pragma once

#include "kit/ODProperty.h"
#include "kit/imaging/ODLogicalFont.h"

#include <QColor>
#include <QFont>

// Parts of a font property for a masked set.
enum ODFontPart : unsigned {
    OD_FONT_FACE = 0x01,
    OD_FONT_SIZE = 0x02,
    OD_FONT_WEIGHT = 0x04,
    OD_FONT_ITALIC = 0x08,
    OD_FONT_UNDERLINE = 0x10,
    OD_FONT_STRIKEOUT = 0x20,
    OD_FONT_COLOR = 0x40,
};

class CODFontProperties : public CODProperty {
public:
    static constexpr int kDefaultPointSize = 10;
    static constexpr int kRegular = 400;
    static constexpr int kBold = 700;
    // Sizes read from outside beyond this are refused; font() clamps what it is given.
    static constexpr int kMaxPointSize = kODMaxFontPointSize;

    CODFontProperties();
    CODFontProperties(const QString& face, int pointSize, int weight, bool italic);

    const QString& faceName() const { return m_face; }
    void setFaceName(const QString& face) { m_face = face; }
    int pointSize() const { return m_pointSize; }
    void setPointSize(int points) { m_pointSize = points; }
    // 100 to 900, 400 regular and 700 bold, as the designer stores them.
    int weight() const { return m_weight; }
    void setWeight(int weight) { m_weight = weight; }
    bool italic() const { return m_italic; }
    void setItalic(bool on) { m_italic = on; }
    bool underline() const { return m_underline; }
    void setUnderline(bool on) { m_underline = on; }
    bool strikeOut() const { return m_strikeOut; }
    void setStrikeOut(bool on) { m_strikeOut = on; }
    QColor color() const { return m_color; }
    void setColor(QColor color) { m_color = color; }

    // The font in logical units (see the header comment).
    QFont font() const;

    std::unique_ptr<CODProperty> clone() const override;
    bool equals(const CODProperty& other) const override;
    // The ODFontPart bits select the parts taken from source.
    void assign(const CODProperty& source, unsigned mask) override;
    int typeCode() const override { return OD_PROPTYPE_FONT; }
    void write(QDataStream& out) const override;
    bool read(QDataStream& in) override;

private:
    QString m_face;
    int m_pointSize;
    int m_weight;
    bool m_italic;
    bool m_underline = false;
    bool m_strikeOut = false;
    QColor m_color = Qt::black;
};
