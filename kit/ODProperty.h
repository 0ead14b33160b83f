// CODProperty: a numbered property a component carries (line 10, fill 20, font 30,
// edit 40, name 200, text alignment 210 and 220; applications number theirs from 65537
// up). Properties are values: a component owns its own copies, and a command keeps
// clones of the old values to undo a change.
//
// A property is set "under a mask": the mask selects which parts of the source replace
// the parts of the property already there. Each class says what its bits mean; for the
// integer property the mask selects value bits, so a mask of all ones sets the value.
//
// The serial form is a type code (typeCode()) followed by the class's own data; classes
// an application adds register their type code with CODSerializer.
#pragma once

#include <QString>
#include <memory>

class QDataStream;

enum ODPropertyId : int {
    OD_PROP_LINE = 10,
    OD_PROP_FILL = 20,
    OD_PROP_FONT = 30,
    OD_PROP_EDIT = 40,
    OD_PROP_NAME = 200,
    OD_PROP_HORZ_ALIGNMENT = 210,
    OD_PROP_VERT_ALIGNMENT = 220,
};

// Type codes of the kit's property classes in the serial form. Applications use 100 up.
enum ODPropertyType : int {
    OD_PROPTYPE_INT = 1,
    OD_PROPTYPE_STRING = 2,
    OD_PROPTYPE_FONT = 3,
    OD_PROPTYPE_FILL = 4,
    OD_PROPTYPE_LINE = 5,
    OD_PROPTYPE_EDIT = 6,
};

constexpr unsigned OD_MASK_ALL = 0xffffffffu;

class CODProperty {
public:
    explicit CODProperty(int id) : m_id(id) {}
    virtual ~CODProperty() = default;

    int id() const { return m_id; }

    virtual std::unique_ptr<CODProperty> clone() const = 0;
    virtual bool equals(const CODProperty& other) const = 0;
    // Takes the parts of source that mask selects; source is of the same class.
    virtual void assign(const CODProperty& source, unsigned mask) = 0;

    virtual int typeCode() const = 0;
    virtual void write(QDataStream& out) const = 0;
    // False when the data is damaged; the property is then unspecified.
    virtual bool read(QDataStream& in) = 0;

protected:
    CODProperty(const CODProperty&) = default;
    CODProperty& operator=(const CODProperty&) = default;

private:
    int m_id;
};

class CODIntProperty : public CODProperty {
public:
    CODIntProperty(int id, int value) : CODProperty(id), m_value(value) {}

    int value() const { return m_value; }
    void setValue(int value) { m_value = value; }

    std::unique_ptr<CODProperty> clone() const override;
    bool equals(const CODProperty& other) const override;
    // The value bits under mask come from source.
    void assign(const CODProperty& source, unsigned mask) override;
    int typeCode() const override { return OD_PROPTYPE_INT; }
    void write(QDataStream& out) const override;
    bool read(QDataStream& in) override;

private:
    int m_value;
};

class CODStringProperty : public CODProperty {
public:
    CODStringProperty(int id, QString value) : CODProperty(id), m_value(std::move(value)) {}

    const QString& value() const { return m_value; }
    void setValue(const QString& value) { m_value = value; }

    std::unique_ptr<CODProperty> clone() const override;
    bool equals(const CODProperty& other) const override;
    // Any mask bit takes the whole text.
    void assign(const CODProperty& source, unsigned mask) override;
    int typeCode() const override { return OD_PROPTYPE_STRING; }
    void write(QDataStream& out) const override;
    bool read(QDataStream& in) override;

private:
    QString m_value;
};
