/*
 * Implements the integer and text property values: cloning, comparing, assigning under a mask and
 * streaming. The stream functions handle the value alone, so the id has to travel separately and
 * be given to the constructor.
 */
#include "kit/ODProperty.h"

#include <QDataStream>

std::unique_ptr<CODProperty> CODIntProperty::clone() const {
    return std::make_unique<CODIntProperty>(*this);
}

bool CODIntProperty::equals(const CODProperty& other) const {
    // A property of another class gives null here and so compares unequal, even with the same id.
    auto* o = dynamic_cast<const CODIntProperty*>(&other);
    return o && o->id() == id() && o->m_value == m_value;
}

void CODIntProperty::assign(const CODProperty& source, unsigned mask) {
    auto* s = dynamic_cast<const CODIntProperty*>(&source);
    if (!s)
        return;
    // Value 0x12 with source 0x34 and mask 0x0f gives 0x10 | 0x04 = 0x14.
    const unsigned merged = (unsigned(m_value) & ~mask) | (unsigned(s->m_value) & mask);
    m_value = int(merged);
}

void CODIntProperty::write(QDataStream& out) const {
    out << qint32(m_value);
}

bool CODIntProperty::read(QDataStream& in) {
    qint32 v = 0;
    in >> v;
    m_value = v;
    return in.status() == QDataStream::Ok;
}

std::unique_ptr<CODProperty> CODStringProperty::clone() const {
    return std::make_unique<CODStringProperty>(*this);
}

bool CODStringProperty::equals(const CODProperty& other) const {
    auto* o = dynamic_cast<const CODStringProperty*>(&other);
    return o && o->id() == id() && o->m_value == m_value;
}

void CODStringProperty::assign(const CODProperty& source, unsigned mask) {
    auto* s = dynamic_cast<const CODStringProperty*>(&source);
    // A zero mask leaves the text alone, as does a source of another class.
    if (s && mask != 0)
        m_value = s->m_value;
}

void CODStringProperty::write(QDataStream& out) const {
    out << m_value;
}

bool CODStringProperty::read(QDataStream& in) {
    in >> m_value;
    return in.status() == QDataStream::Ok;
}
