/*
 * Describes an outline by colour, width, style and a separate flag for having none. pen() combines
 * the flag and the style into what is painted, while the other values stay stored when the outline
 * is off. The stream form uses fixed 32-bit integers, and read() checks them before they become
 * members.
 */
#include "kit/ODLineProperties.h"

#include <QDataStream>

CODLineProperties CODLineProperties::none() {
    CODLineProperties p;
    p.setNoOutline(true);
    return p;
}

QPen CODLineProperties::pen() const {
    // Either the flag or the style alone is enough to suppress the outline.
    if (m_none || m_style == Qt::NoPen)
        return QPen(Qt::NoPen);
    QPen pen(m_color, m_width, m_style);
    // A cosmetic pen ignores the painter's scaling. Any other width must scale with the drawing,
    // as it is in logical units.
    pen.setCosmetic(m_width == 0);
    return pen;
}

std::unique_ptr<CODProperty> CODLineProperties::clone() const {
    return std::make_unique<CODLineProperties>(*this);
}

bool CODLineProperties::equals(const CODProperty& other) const {
    auto* o = dynamic_cast<const CODLineProperties*>(&other);
    return o && o->id() == id() && o->m_color == m_color && o->m_width == m_width &&
           o->m_style == m_style && o->m_none == m_none;
}

// Copies just the masked parts; a mask of 0x03 takes colour and width but leaves style and the
// no-outline flag. A property of another type is ignored.
void CODLineProperties::assign(const CODProperty& source, unsigned mask) {
    auto* s = dynamic_cast<const CODLineProperties*>(&source);
    if (!s)
        return;
    if (mask & OD_LINE_COLOR)
        m_color = s->m_color;
    if (mask & OD_LINE_WIDTH)
        m_width = s->m_width;
    if (mask & OD_LINE_STYLE)
        m_style = s->m_style;
    if (mask & OD_LINE_NONE)
        m_none = s->m_none;
}

void CODLineProperties::write(QDataStream& out) const {
    out << quint32(m_color.rgba()) << qint32(m_width) << qint32(m_style) << m_none;
}

bool CODLineProperties::read(QDataStream& in) {
    quint32 rgba = 0;
    qint32 width = 0, style = 0;
    in >> rgba >> width >> style >> m_none;
    // The style is checked before the cast, so only the built-in styles from NoPen to
    // DashDotDotLine get through. On refusal colour, width and style keep their old values, but
    // m_none has already been read into.
    if (in.status() != QDataStream::Ok || width < 0 || width > kMaxWidth || style < Qt::NoPen ||
        style > Qt::DashDotDotLine)
        return false;
    m_color = QColor::fromRgba(rgba);
    m_width = width;
    m_style = Qt::PenStyle(style);
    return true;
}
