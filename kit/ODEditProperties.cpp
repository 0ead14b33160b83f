/*
 * Holds the permissions as bits of one number, which can be compared, merged under a mask and
 * streamed as 32 bits.
 */
#include "kit/ODEditProperties.h"

#include <QDataStream>

void CODEditProperties::setAllowed(unsigned permission, bool on) {
    m_flags = on ? (m_flags | permission) : (m_flags & ~permission);
}

std::unique_ptr<CODProperty> CODEditProperties::clone() const {
    return std::make_unique<CODEditProperties>(*this);
}

bool CODEditProperties::equals(const CODProperty& other) const {
    auto* o = dynamic_cast<const CODEditProperties*>(&other);
    return o && o->id() == id() && o->m_flags == m_flags;
}

void CODEditProperties::assign(const CODProperty& source, unsigned mask) {
    // With flags 0x7f, a source of 0 and mask 0x20, the result is 0x5f. A source of another
    // property type changes nothing.
    if (auto* s = dynamic_cast<const CODEditProperties*>(&source))
        m_flags = (m_flags & ~mask) | (s->m_flags & mask);
}

void CODEditProperties::write(QDataStream& out) const {
    out << quint32(m_flags);
}

bool CODEditProperties::read(QDataStream& in) {
    quint32 flags = 0;
    in >> flags;
    m_flags = flags;
    return in.status() == QDataStream::Ok;
}
