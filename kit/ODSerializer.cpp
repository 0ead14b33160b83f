/*
 * Writes components and properties to a QDataStream and reads them back through two lookup tables,
 * one from class name to component factory and one from type code to property factory. Writing
 * puts the key first and then lets the object write its own data; reading takes the key, has the
 * table make a fresh object and lets that object read the rest. Registration and reading share the
 * same tables, so a class must be registered before data that names it is read. A counter of
 * running readComponent calls bounds the nesting.
 */
#include "kit/ODSerializer.h"

#include "kit/ODEditProperties.h"
#include "kit/ODFillProperties.h"
#include "kit/ODFontProperties.h"
#include "kit/ODImageComponent.h"
#include "kit/ODLineProperties.h"
#include "kit/ODMetafileComponent.h"
#include "kit/ODRectComponent.h"
#include "kit/ODSymbolComponent.h"
#include "kit/ODTextComponent.h"

#include <QDataStream>
#include <QHash>

namespace {

struct Registry {
    QHash<QString, CODSerializer::ComponentFactory> components;
    QHash<int, CODSerializer::PropertyFactory> properties;

    Registry() {
        components.insert(QStringLiteral("CODComponent"),
                          [] { return std::make_unique<CODComponent>(); });
        components.insert(QStringLiteral("CODRectComponent"),
                          [] { return std::make_unique<CODRectComponent>(); });
        components.insert(QStringLiteral("CODTextComponent"),
                          [] { return std::make_unique<CODTextComponent>(); });
        components.insert(QStringLiteral("CODSymbolComponent"),
                          [] { return std::make_unique<CODSymbolComponent>(); });
        components.insert(QStringLiteral("CODMetafileComponent"),
                          [] { return std::make_unique<CODMetafileComponent>(); });
        components.insert(QStringLiteral("CODImageComponent"),
                          [] { return std::make_unique<CODImageComponent>(); });
        properties.insert(OD_PROPTYPE_INT,
                          [](int id) { return std::make_unique<CODIntProperty>(id, 0); });
        properties.insert(OD_PROPTYPE_STRING, [](int id) {
            return std::make_unique<CODStringProperty>(id, QString());
        });
        // CODFontProperties is built without an id, so another id could not be honoured. Null
        // makes readProperty fail rather than return a property whose id differs from the one in
        // the stream; the fill, line and edit factories keep the same rule.
        properties.insert(OD_PROPTYPE_FONT, [](int id) -> std::unique_ptr<CODProperty> {
            if (id != OD_PROP_FONT)
                return nullptr;
            return std::make_unique<CODFontProperties>();
        });
        properties.insert(OD_PROPTYPE_FILL, [](int id) -> std::unique_ptr<CODProperty> {
            if (id != OD_PROP_FILL)
                return nullptr;
            return std::make_unique<CODFillProperties>();
        });
        properties.insert(OD_PROPTYPE_LINE, [](int id) -> std::unique_ptr<CODProperty> {
            if (id != OD_PROP_LINE)
                return nullptr;
            return std::make_unique<CODLineProperties>();
        });
        properties.insert(OD_PROPTYPE_EDIT, [](int id) -> std::unique_ptr<CODProperty> {
            if (id != OD_PROP_EDIT)
                return nullptr;
            return std::make_unique<CODEditProperties>();
        });
    }
};

// Built on the first call, so a registration made while other static objects are initialised still
// finds the kit's classes in place and can replace them.
Registry& registry() {
    static Registry r;
    return r;
}

int g_depth = 0;

// Tied to the scope, so the count also drops on the early null returns of readComponent.
struct DepthGuard {
    DepthGuard() { ++g_depth; }
    ~DepthGuard() { --g_depth; }
};

} // namespace

void CODSerializer::registerComponent(const QString& className, const ComponentFactory& factory) {
    registry().components.insert(className, factory);
}

void CODSerializer::registerProperty(int typeCode, const PropertyFactory& factory) {
    registry().properties.insert(typeCode, factory);
}

void CODSerializer::writeComponent(QDataStream& out, const CODComponent& component) {
    out << component.className();
    component.write(out);
}

std::unique_ptr<CODComponent> CODSerializer::readComponent(QDataStream& in) {
    DepthGuard guard;
    // The guard has already counted this call: the outermost component is depth 1, depth 32 is
    // still read and depth 33 gives null.
    if (g_depth > kMaxDepth)
        return nullptr;
    QString name;
    in >> name;
    if (in.status() != QDataStream::Ok)
        return nullptr;
    // constFind leaves the table as it is when the name is unknown, where operator[] would add an
    // empty factory.
    const auto factory = registry().components.constFind(name);
    if (factory == registry().components.constEnd())
        return nullptr;
    std::unique_ptr<CODComponent> component = (*factory)();
    if (!component || !component->read(in))
        return nullptr;
    return component;
}

void CODSerializer::writeProperty(QDataStream& out, const CODProperty& property) {
    out << qint32(property.typeCode()) << qint32(property.id());
    property.write(out);
}

std::unique_ptr<CODProperty> CODSerializer::createProperty(int typeCode, int id) {
    const auto factory = registry().properties.constFind(typeCode);
    if (factory == registry().properties.constEnd())
        return nullptr;
    return (*factory)(id);
}

std::unique_ptr<CODProperty> CODSerializer::readProperty(QDataStream& in) {
    qint32 type = 0, id = 0;
    in >> type >> id;
    // Checked before the lookup, because a failed read leaves zeros that would otherwise be taken
    // for a type code and an id.
    if (in.status() != QDataStream::Ok)
        return nullptr;
    std::unique_ptr<CODProperty> property = createProperty(type, id);
    if (!property || !property->read(in))
        return nullptr;
    return property;
}
