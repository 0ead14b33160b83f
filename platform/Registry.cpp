/*
 * Implements key handles that hold only a root, a path and an access mode. Each read takes a
 * current tree from RegistryStore and looks the path up in it; each change passes a callback to
 * RegistryStore::modify, which writes the file only when the callback returns 0. Access is checked
 * before the store is asked to change anything.
 */
#include "platform/Registry.h"

#include "platform/RegistryStore.h"

#include <cerrno>

namespace platform {

namespace {

std::string joinPath(const std::vector<std::string>& parts) {
    std::string path;
    for (const auto& part : parts) {
        if (!path.empty())
            path.push_back('\\');
        path.append(part);
    }
    return path;
}

bool validPath(const std::vector<std::string>& parts) {
    for (const auto& part : parts)
        if (!isValidRegistryKeyName(part))
            return false;
    return true;
}

// An empty parent is the root, where joining would give "\Software" instead of "Software".
std::string childPath(const std::string& parent, std::string_view sub) {
    if (parent.empty())
        return std::string(sub);
    return parent + "\\" + std::string(sub);
}

// error may be null when the caller does not want the reason. succeed() allows the same and clears
// an earlier code.
template <typename T> std::optional<T> failWith(int* error, int code) {
    if (error)
        *error = code;
    return std::nullopt;
}

void succeed(int* error) {
    if (error)
        *error = 0;
}

// The stored spelling of the path's key names, so handles name keys as they were created.
std::string storedPath(const RegistryNode& root, const std::vector<std::string>& parts) {
    std::vector<std::string> names;
    const RegistryNode* node = &root;
    for (const auto& part : parts) {
        // There is no null check here: callers must have found or created the whole path in this
        // same tree. With no parts the result is the empty path of the root.
        node = node->child(part);
        names.push_back(node->name);
    }
    return joinPath(names);
}

} // namespace

// The three factories fill only the field of their own type and leave the others at their
// defaults, so the defaulted == amounts to comparing type and data.
RegistryValue RegistryValue::string(std::string text) {
    RegistryValue v;
    v.m_type = RegistryType::String;
    v.m_text = std::move(text);
    return v;
}

RegistryValue RegistryValue::dword(std::uint32_t number) {
    RegistryValue v;
    v.m_type = RegistryType::Dword;
    v.m_number = number;
    return v;
}

RegistryValue RegistryValue::binary(std::vector<std::uint8_t> bytes) {
    RegistryValue v;
    v.m_type = RegistryType::Binary;
    v.m_bytes = std::move(bytes);
    return v;
}

// These names are also the prefix of the section lines in the files, so a changed spelling would
// make existing files fail to parse.
const char* registryRootName(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

std::optional<RegistryKey> RegistryKey::open(RegistryRoot root, std::string_view path,
                                             RegistryAccess access, int* error) {
    // The order of the checks decides the code: a read-only root gives EACCES before a bad name
    // gives EINVAL, and only then is the file looked at.
    if (access == RegistryAccess::Full && root == RegistryRoot::LocalMachine)
        return failWith<RegistryKey>(error, EACCES);
    const auto parts = splitRegistryPath(path);
    if (!validPath(parts))
        return failWith<RegistryKey>(error, EINVAL);
    const auto tree = RegistryStore::read(root);
    if (!tree->find(parts))
        return failWith<RegistryKey>(error, ENOENT);
    succeed(error);
    // Opening "software\tarn" when the key was created as "Software\Tarn" gives a handle whose
    // path() is the latter.
    return RegistryKey(root, storedPath(*tree, parts), access);
}

std::optional<RegistryKey> RegistryKey::create(RegistryRoot root, std::string_view path,
                                               int* error) {
    if (root == RegistryRoot::LocalMachine)
        return failWith<RegistryKey>(error, EACCES);
    const auto parts = splitRegistryPath(path);
    if (!validPath(parts))
        return failWith<RegistryKey>(error, EINVAL);
    // An existing key is answered from a read, without taking the lock or rewriting the file.
    if (const auto tree = RegistryStore::read(root); tree->find(parts)) {
        succeed(error);
        return RegistryKey(root, storedPath(*tree, parts), RegistryAccess::Full);
    }
    std::string created;
    // Works on the locked tree, as another program may have created part of the path since the
    // read above. The spelling is taken from the tree that gets written.
    int rc = RegistryStore::modify(root, [&](RegistryNode& tree) {
        tree.findOrCreate(parts);
        created = storedPath(tree, parts);
        return 0;
    });
    if (rc)
        return failWith<RegistryKey>(error, rc);
    succeed(error);
    return RegistryKey(root, created, RegistryAccess::Full);
}

std::optional<RegistryKey> RegistryKey::openSubKey(std::string_view path, RegistryAccess access,
                                                   int* error) const {
    return open(m_root, childPath(m_path, path), access, error);
}

std::optional<RegistryKey> RegistryKey::createSubKey(std::string_view path, int* error) const {
    if (m_access != RegistryAccess::Full)
        return failWith<RegistryKey>(error, EACCES);
    return create(m_root, childPath(m_path, path), error);
}

std::optional<RegistryValue> RegistryKey::value(std::string_view name, int* error) const {
    // tree keeps the snapshot alive while node and entry point into it, so it must stay in scope
    // until the value has been copied out.
    const auto tree = RegistryStore::read(m_root);
    const RegistryNode* node = tree->find(splitRegistryPath(m_path));
    if (!node)
        return failWith<RegistryValue>(error, ENOENT);
    const RegistryEntry* entry = node->findValue(name);
    if (!entry)
        return failWith<RegistryValue>(error, ENOENT);
    succeed(error);
    return entry->value;
}

// For a missing value, value() has already put the code in *error. On a type mismatch it has
// stored 0 there, which failWith replaces with EINVAL. The other typed getters work alike.
std::optional<std::string> RegistryKey::stringValue(std::string_view name, int* error) const {
    auto v = value(name, error);
    if (!v)
        return std::nullopt;
    if (v->type() != RegistryType::String)
        return failWith<std::string>(error, EINVAL);
    return v->text();
}

std::optional<std::uint32_t> RegistryKey::dwordValue(std::string_view name, int* error) const {
    auto v = value(name, error);
    if (!v)
        return std::nullopt;
    if (v->type() != RegistryType::Dword)
        return failWith<std::uint32_t>(error, EINVAL);
    return v->number();
}

std::optional<std::vector<std::uint8_t>> RegistryKey::binaryValue(std::string_view name,
                                                                  int* error) const {
    auto v = value(name, error);
    if (!v)
        return std::nullopt;
    if (v->type() != RegistryType::Binary)
        return failWith<std::vector<std::uint8_t>>(error, EINVAL);
    return v->bytes();
}

// Each call takes its own snapshot, so a change between two calls can shift the indexes;
// subKeyNames() takes all its names from one.
std::optional<std::string> RegistryKey::subKeyName(std::size_t index, int* error) const {
    const auto tree = RegistryStore::read(m_root);
    const RegistryNode* node = tree->find(splitRegistryPath(m_path));
    if (!node || index >= node->children.size())
        return failWith<std::string>(error, ENOENT);
    succeed(error);
    return node->children[index]->name;
}

std::optional<RegistryEntry> RegistryKey::valueAt(std::size_t index, int* error) const {
    const auto tree = RegistryStore::read(m_root);
    const RegistryNode* node = tree->find(splitRegistryPath(m_path));
    if (!node || index >= node->values.size())
        return failWith<RegistryEntry>(error, ENOENT);
    succeed(error);
    return node->values[index];
}

// A key that no longer exists gives an empty list, the same as a key without sub-keys.
std::vector<std::string> RegistryKey::subKeyNames() const {
    std::vector<std::string> names;
    const auto tree = RegistryStore::read(m_root);
    if (const RegistryNode* node = tree->find(splitRegistryPath(m_path)))
        for (const auto& child : node->children)
            names.push_back(child->name);
    return names;
}

std::vector<RegistryEntry> RegistryKey::values() const {
    const auto tree = RegistryStore::read(m_root);
    const RegistryNode* node = tree->find(splitRegistryPath(m_path));
    return node ? node->values : std::vector<RegistryEntry>();
}

int RegistryKey::setValue(std::string_view name, const RegistryValue& value) const {
    return setValues({{std::string(name), value}});
}

int RegistryKey::setValues(const std::vector<RegistryEntry>& entries) const {
    if (m_access != RegistryAccess::Full)
        return EACCES;
    // Names are checked up front, so one bad name refuses the whole list before the file is
    // locked.
    for (const auto& entry : entries)
        if (!isValidRegistryValueName(entry.name))
            return EINVAL;
    const auto parts = splitRegistryPath(m_path);
    return RegistryStore::modify(m_root, [&](RegistryNode& tree) {
        // The key may have been deleted since the handle was made. It is not created again, and
        // ENOENT keeps modify from writing.
        RegistryNode* node = tree.find(parts);
        if (!node)
            return ENOENT;
        for (const auto& entry : entries)
            node->setValue(entry.name, entry.value);
        return 0;
    });
}

int RegistryKey::setString(std::string_view name, std::string_view text) const {
    return setValue(name, RegistryValue::string(std::string(text)));
}

int RegistryKey::setDword(std::string_view name, std::uint32_t number) const {
    return setValue(name, RegistryValue::dword(number));
}

int RegistryKey::setBinary(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
    return setValue(name, RegistryValue::binary(bytes));
}

int RegistryKey::deleteValue(std::string_view name) const {
    if (m_access != RegistryAccess::Full)
        return EACCES;
    const auto parts = splitRegistryPath(m_path);
    return RegistryStore::modify(m_root, [&](RegistryNode& tree) {
        RegistryNode* node = tree.find(parts);
        // Groups as (node && removed) ? 0 : ENOENT, so the file is not rewritten when there was
        // nothing to remove.
        return node && node->removeValue(name) ? 0 : ENOENT;
    });
}

int RegistryKey::deleteSubKey(std::string_view path) const {
    if (m_access != RegistryAccess::Full)
        return EACCES;
    auto parts = splitRegistryPath(path);
    // An empty path would name this key itself, which cannot be deleted through its own handle.
    if (parts.empty() || !validPath(parts))
        return EINVAL;
    const std::string last = parts.back();
    parts.pop_back();
    auto parentParts = splitRegistryPath(m_path);
    // With this key at "Software\Tarn" and path "Quillard\Settings", the parent becomes Software,
    // Tarn, Quillard and last is Settings.
    parentParts.insert(parentParts.end(), parts.begin(), parts.end());
    return RegistryStore::modify(m_root, [&](RegistryNode& tree) {
        RegistryNode* parent = tree.find(parentParts);
        return parent && parent->removeChild(last) ? 0 : ENOENT;
    });
}

std::string RegistryKey::loadError(RegistryRoot root) {
    return RegistryStore::loadError(root);
}

} // namespace platform
