// The in-memory form of one registry root: a tree of keys, each with its values and
// sub-keys in insertion order. Names compare without regard to ASCII case.
#pragma once

#include "platform/Registry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

bool registryNamesEqual(std::string_view a, std::string_view b);

// The parts of a backslash path; empty parts (doubled, leading or trailing "\") are
// dropped, so "" and "\" name the root.
std::vector<std::string> splitRegistryPath(std::string_view path);

// Names may hold any character but NUL, CR and LF (which the file form cannot carry);
// a key name may not hold "\" either.
bool isValidRegistryKeyName(std::string_view name);
bool isValidRegistryValueName(std::string_view name);

struct RegistryNode {
    std::string name;
    std::vector<RegistryEntry> values;
    std::vector<std::unique_ptr<RegistryNode>> children;

    RegistryNode() = default;
    explicit RegistryNode(std::string nodeName) : name(std::move(nodeName)) {}
    RegistryNode(const RegistryNode& other);
    RegistryNode& operator=(const RegistryNode&) = delete;

    RegistryNode* child(std::string_view childName) const;
    // The child of that name, appended when missing.
    RegistryNode& childOrNew(std::string_view childName);
    // Removes the child and everything below it; false when there is none.
    bool removeChild(std::string_view childName);

    const RegistryEntry* findValue(std::string_view valueName) const;
    // Replaces the data of an existing value in place, or appends a new one.
    void setValue(std::string_view valueName, const RegistryValue& value);
    bool removeValue(std::string_view valueName);

    // The node at the path below this one, or null.
    const RegistryNode* find(const std::vector<std::string>& parts) const;
    RegistryNode* find(const std::vector<std::string>& parts);
    // The node at the path, created with every missing parent.
    RegistryNode& findOrCreate(const std::vector<std::string>& parts);
};

} // namespace platform
