/*
 * Keeps a fill's colour apart from its transparent flag, so brush() can drop the paint without
 * losing the colour.
 */
#include "kit/ODFillProperties.h"

#include <QDataStream>

QBrush CODFillProperties::brush() const {
    return m_transparent ? QBrush(Qt::NoBrush) : QBrush(m_color);
}

std::unique_ptr<CODProperty> CODFillProperties::clone() const {
    return std::make_unique<CODFillProperties>(*this);
}

bool CODFillProperties::equals(const CODProperty& other) const {
    auto* o = dynamic_cast<const CODFillProperties*>(&other);
    return o && o->id() == id() && o->m_color == m_color && o->m_transparent == m_transparent;
}

// A source of another type changes nothing; a mask of 0x01 takes the colour and leaves
// transparency alone.
void CODFillProperties::assign(const CODProperty& source, unsigned mask) {
    auto* s = dynamic_cast<const CODFillProperties*>(&source);
    if (!s)
        return;
    if (mask & OD_FILL_COLOR)
        m_color = s->m_color;
    if (mask & OD_FILL_TRANSPARENT)
        m_transparent = s->m_transparent;
}

void CODFillProperties::write(QDataStream& out) const {
    out << quint32(m_color.rgba()) << m_transparent;
}

bool CODFillProperties::read(QDataStream& in) {
    quint32 rgba = 0;
    in >> rgba >> m_transparent;
    // The members are overwritten even when the stream ran short, so on false the caller must not
    // rely on them.
    m_color = QColor::fromRgba(rgba);
    return in.status() == QDataStream::Ok;
}
