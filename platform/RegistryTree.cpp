/*
 * Keeps a registry root as nested nodes searched from front to back, so the first match in
 * insertion order wins. A path string is split into parts, and find or findOrCreate walks them one
 * level at a time through child and childOrNew. Every name lookup goes through registryNamesEqual,
 * which keeps the rules for matching in one place. The node methods do not check names, so callers
 * run the isValid functions before they add one.
 */
#include "platform/RegistryTree.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

char foldAscii(char c) {
    // Only A to Z change, 'Q' to 'q' for instance; bytes beyond ASCII must match exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool hasLineBreakOrNul(std::string_view name) {
    // The length 3 is needed because the literal starts with NUL; without it the view would be
    // empty and match nothing.
    return name.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos;
}

} // namespace

bool registryNamesEqual(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal with three iterators would read past a
    // shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return foldAscii(x) == foldAscii(y);
           });
}

std::vector<std::string> splitRegistryPath(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // For "A\\B" (two backslashes) start goes 0, 2, 3, 5: "A" is taken, the empty part at 2 is
    // skipped, and "B" ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start)
            parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool isValidRegistryKeyName(std::string_view name) {
    return !name.empty() && !hasLineBreakOrNul(name) && name.find('\\') == std::string_view::npos;
}

bool isValidRegistryValueName(std::string_view name) {
    return !hasLineBreakOrNul(name);
}

RegistryNode::RegistryNode(const RegistryNode& other) : name(other.name), values(other.values) {
    children.reserve(other.children.size());
    for (const auto& c : other.children)
        children.push_back(std::make_unique<RegistryNode>(*c));
}

// The node is held by pointer, so the result stays valid while siblings are added, until the node
// itself is removed.
RegistryNode* RegistryNode::child(std::string_view childName) const {
    for (const auto& c : children)
        if (registryNamesEqual(c->name, childName))
            return c.get();
    return nullptr;
}

RegistryNode& RegistryNode::childOrNew(std::string_view childName) {
    if (RegistryNode* existing = child(childName))
        return *existing;
    children.push_back(std::make_unique<RegistryNode>(std::string(childName)));
    return *children.back();
}

bool RegistryNode::removeChild(std::string_view childName) {
    auto it = std::find_if(children.begin(), children.end(),
                           [&](const auto& c) { return registryNamesEqual(c->name, childName); });
    if (it == children.end())
        return false;
    children.erase(it);
    return true;
}

// The result points into the vector, so adding or removing a value can invalidate it.
const RegistryEntry* RegistryNode::findValue(std::string_view valueName) const {
    for (const auto& v : values)
        if (registryNamesEqual(v.name, valueName))
            return &v;
    return nullptr;
}

void RegistryNode::setValue(std::string_view valueName, const RegistryValue& value) {
    for (auto& v : values) {
        if (registryNamesEqual(v.name, valueName)) {
            // Only the data changes; the name keeps the spelling it was first stored with.
            v.value = value;
            return;
        }
    }
    values.push_back({std::string(valueName), value});
}

bool RegistryNode::removeValue(std::string_view valueName) {
    auto it = std::find_if(values.begin(), values.end(),
                           [&](const auto& v) { return registryNamesEqual(v.name, valueName); });
    if (it == values.end())
        return false;
    values.erase(it);
    return true;
}

const RegistryNode* RegistryNode::find(const std::vector<std::string>& parts) const {
    const RegistryNode* node = this;
    for (const auto& part : parts) {
        node = node->child(part);
        if (!node)
            return nullptr;
    }
    return node;
}

RegistryNode* RegistryNode::find(const std::vector<std::string>& parts) {
    // as_const selects the const overload; without it this method would call itself forever.
    return const_cast<RegistryNode*>(std::as_const(*this).find(parts));
}

RegistryNode& RegistryNode::findOrCreate(const std::vector<std::string>& parts) {
    RegistryNode* node = this;
    for (const auto& part : parts)
        node = &node->childOrNew(part);
    return *node;
}

} // namespace platform
