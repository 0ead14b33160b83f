// CODSerializer: the kit's serial form of components and properties, used by the
// transfer format (clipboard, drag and drop). A component is written as its class name
// followed by the class's data (CODComponent::write); a property as its type code, its id
// and its data. Reading creates objects through the registered factories, so an
// application registers its own component and property classes once at start-up.
//
// Reading is meant for data from outside the process: every count, size and nesting
// depth is checked and damaged data gives null, never a crash.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QDataStream;
class CODComponent;
class CODProperty;

class CODSerializer {
public:
    using ComponentFactory = std::function<std::unique_ptr<CODComponent>()>;
    using PropertyFactory = std::function<std::unique_ptr<CODProperty>(int id)>;

    // Deepest nesting of children accepted when reading.
    static constexpr int kMaxDepth = 32;
    // Coordinates read beyond ±kMaxCoordinate are damage: no page holds them, and sums
    // of them (a drop's offset, a move) would overflow.
    static constexpr int kMaxCoordinate = 1 << 24;
    // More properties on one component is damage (each read replaces one of the same
    // id, so a flood of them would take quadratic time).
    static constexpr int kMaxProperties = 1024;

    // The kit's own classes are registered already; registering a name again replaces it.
    static void registerComponent(const QString& className, const ComponentFactory& factory);
    static void registerProperty(int typeCode, const PropertyFactory& factory);

    static void writeComponent(QDataStream& out, const CODComponent& component);
    // Null on damaged data, an unknown class or too deep a nesting.
    static std::unique_ptr<CODComponent> readComponent(QDataStream& in);

    // A property of the class registered for typeCode with its default value; null for
    // an unknown type code or an id the class cannot carry.
    static std::unique_ptr<CODProperty> createProperty(int typeCode, int id);
    static void writeProperty(QDataStream& out, const CODProperty& property);
    static std::unique_ptr<CODProperty> readProperty(QDataStream& in);
};
