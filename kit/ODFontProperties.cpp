/*
 * Keeps a font as separate values and builds a QFont from them on request. Copying under a mask,
 * comparing and streaming all work on the same seven values, so a new one has to be added to each
 * of them. write() and read() must agree on field order and widths.
 */
#include "kit/ODFontProperties.h"

#include "kit/imaging/ODLogicalFont.h"

#include <QDataStream>

CODFontProperties::CODFontProperties()
    : CODFontProperties(QStringLiteral("Times New Roman"), kDefaultPointSize, kRegular, false) {}

CODFontProperties::CODFontProperties(const QString& face, int pointSize, int weight, bool italic)
    : CODProperty(OD_PROP_FONT), m_face(face), m_pointSize(pointSize), m_weight(weight),
      m_italic(italic) {}

QFont CODFontProperties::font() const {
    QFont f = odLogicalFont(m_face, m_pointSize, m_weight, m_italic);
    // Underline and strike-out are not among the values odLogicalFont takes, so they are set on
    // its result.
    f.setUnderline(m_underline);
    f.setStrikeOut(m_strikeOut);
    return f;
}

std::unique_ptr<CODProperty> CODFontProperties::clone() const {
    return std::make_unique<CODFontProperties>(*this);
}

bool CODFontProperties::equals(const CODProperty& other) const {
    auto* o = dynamic_cast<const CODFontProperties*>(&other);
    // The id counts as well: equal fonts held under different ids are not equal properties.
    return o && o->id() == id() && o->m_face == m_face && o->m_pointSize == m_pointSize &&
           o->m_weight == m_weight && o->m_italic == m_italic && o->m_underline == m_underline &&
           o->m_strikeOut == m_strikeOut && o->m_color == m_color;
}

void CODFontProperties::assign(const CODProperty& source, unsigned mask) {
    auto* s = dynamic_cast<const CODFontProperties*>(&source);
    // A source of another type changes nothing.
    if (!s)
        return;
    // Parts whose bit is clear keep their value; a mask of 0x06, for instance, takes only size and
    // weight.
    if (mask & OD_FONT_FACE)
        m_face = s->m_face;
    if (mask & OD_FONT_SIZE)
        m_pointSize = s->m_pointSize;
    if (mask & OD_FONT_WEIGHT)
        m_weight = s->m_weight;
    if (mask & OD_FONT_ITALIC)
        m_italic = s->m_italic;
    if (mask & OD_FONT_UNDERLINE)
        m_underline = s->m_underline;
    if (mask & OD_FONT_STRIKEOUT)
        m_strikeOut = s->m_strikeOut;
    if (mask & OD_FONT_COLOR)
        m_color = s->m_color;
}

void CODFontProperties::write(QDataStream& out) const {
    // The fixed-width casts keep the stream layout independent of the platform's int.
    out << m_face << qint32(m_pointSize) << qint32(m_weight) << m_italic << m_underline
        << m_strikeOut << quint32(m_color.rgba());
}

bool CODFontProperties::read(QDataStream& in) {
    qint32 size = 0, weight = 0;
    quint32 rgba = 0;
    in >> m_face >> size >> weight >> m_italic >> m_underline >> m_strikeOut >> rgba;
    m_pointSize = size;
    m_weight = weight;
    m_color = QColor::fromRgba(rgba);
    // The members are already overwritten at this point, so after a false result the object holds
    // the refused values.
    return in.status() == QDataStream::Ok && size >= 0 && size <= kMaxPointSize && weight >= 0 &&
           weight <= 1000;
}
