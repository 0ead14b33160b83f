// CODEditProperties: what the user may do to a component with the mouse and the
// commands (property 40), as permission bits. A component without the property may do
// everything. Set under a mask, the bits under the mask come from the source, so
// clearing the stretch permission is a set of 0 under OD_EDIT_STRETCH.
#pragma once

#include "kit/ODProperty.h"

enum ODEditPermission : unsigned {
    OD_EDIT_SELECT = 0x01,
    OD_EDIT_MOVE = 0x02,
    OD_EDIT_SIZE = 0x04,
    OD_EDIT_DELETE = 0x08,
    OD_EDIT_TEXT = 0x10,
    // Sizing may change the proportions; without it the corners keep the aspect ratio.
    OD_EDIT_STRETCH = 0x20,
    OD_EDIT_PROPERTIES = 0x40,
    OD_EDIT_ALL = 0x7f,
};

class CODEditProperties : public CODProperty {
public:
    explicit CODEditProperties(unsigned flags = OD_EDIT_ALL)
        : CODProperty(OD_PROP_EDIT), m_flags(flags) {}

    unsigned flags() const { return m_flags; }
    void setFlags(unsigned flags) { m_flags = flags; }
    bool allows(unsigned permission) const { return (m_flags & permission) == permission; }
    void setAllowed(unsigned permission, bool on);

    std::unique_ptr<CODProperty> clone() const override;
    bool equals(const CODProperty& other) const override;
    void assign(const CODProperty& source, unsigned mask) override;
    int typeCode() const override { return OD_PROPTYPE_EDIT; }
    void write(QDataStream& out) const override;
    bool read(QDataStream& in) override;

private:
    unsigned m_flags;
};
