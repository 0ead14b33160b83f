// The registry store: keys below HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE, addressed by
// backslash paths ("Software\Tarn\Quillard\Settings"), holding typed values (string,
// DWORD, binary). Names of keys and values compare without regard to ASCII case and keep
// the case they were created with; sub-keys and values enumerate in insertion order.
//
// Each root lives in one REGEDIT4 text file (registryFilePath names it). Every read sees
// the file as it is now; every change is one locked read-modify-write of the whole file,
// replaced atomically, so two programs writing at once lose nothing. HKEY_LOCAL_MACHINE
// is read-only: opening it for full access or creating a key in it fails with EACCES.
// A file that cannot be parsed reads as empty and refuses every change (EBADMSG), so it
// is never overwritten; the reason, with its line number, is in loadError().
//
// Errors are errno values: ENOENT (no such key or value), EACCES (read-only key or root),
// EINVAL (bad name), EBADMSG (damaged file), EIO and others from the file system.
// A RegistryKey is a value type naming a key; it holds no file open. A key deleted by
// someone else makes later operations on its handle fail with ENOENT.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class RegistryRoot { CurrentUser, LocalMachine };

enum class RegistryAccess { Read, Full };

enum class RegistryType { String, Dword, Binary };

class RegistryValue {
public:
    RegistryValue() = default;
    static RegistryValue string(std::string text);
    static RegistryValue dword(std::uint32_t number);
    static RegistryValue binary(std::vector<std::uint8_t> bytes);

    RegistryType type() const { return m_type; }
    // The text of a string value, empty for the other types.
    const std::string& text() const { return m_text; }
    // The number of a DWORD value, 0 for the other types.
    std::uint32_t number() const { return m_number; }
    // The bytes of a binary value, empty for the other types.
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

    bool operator==(const RegistryValue&) const = default;

private:
    RegistryType m_type = RegistryType::String;
    std::string m_text;
    std::uint32_t m_number = 0;
    std::vector<std::uint8_t> m_bytes;
};

struct RegistryEntry {
    std::string name;
    RegistryValue value;
};

class RegistryKey {
public:
    // Opens an existing key. An empty path opens the root itself.
    static std::optional<RegistryKey> open(RegistryRoot root, std::string_view path,
                                           RegistryAccess access, int* error = nullptr);
    // Opens a key for full access, creating it and every missing parent.
    static std::optional<RegistryKey> create(RegistryRoot root, std::string_view path,
                                             int* error = nullptr);

    std::optional<RegistryKey> openSubKey(std::string_view path, RegistryAccess access,
                                          int* error = nullptr) const;
    std::optional<RegistryKey> createSubKey(std::string_view path, int* error = nullptr) const;

    RegistryRoot root() const { return m_root; }
    // The key's path below its root, its parts joined with "\".
    const std::string& path() const { return m_path; }
    RegistryAccess access() const { return m_access; }

    // Reading. Each gives nothing (and the reason in *error) when the key or value is
    // missing; the typed getters also when the value has another type (EINVAL).
    std::optional<RegistryValue> value(std::string_view name, int* error = nullptr) const;
    std::optional<std::string> stringValue(std::string_view name, int* error = nullptr) const;
    std::optional<std::uint32_t> dwordValue(std::string_view name, int* error = nullptr) const;
    std::optional<std::vector<std::uint8_t>> binaryValue(std::string_view name,
                                                         int* error = nullptr) const;

    // Enumeration by index, in insertion order; nothing past the end (ENOENT).
    std::optional<std::string> subKeyName(std::size_t index, int* error = nullptr) const;
    std::optional<RegistryEntry> valueAt(std::size_t index, int* error = nullptr) const;
    std::vector<std::string> subKeyNames() const;
    std::vector<RegistryEntry> values() const;

    // Changing. 0 on success, otherwise the errno value. A value that exists keeps its
    // place in the enumeration order and takes the new type and data.
    int setValue(std::string_view name, const RegistryValue& value) const;
    int setString(std::string_view name, std::string_view text) const;
    int setDword(std::string_view name, std::uint32_t number) const;
    int setBinary(std::string_view name, const std::vector<std::uint8_t>& bytes) const;
    // Sets several values in one write of the file, in order (all or none).
    int setValues(const std::vector<RegistryEntry>& entries) const;
    int deleteValue(std::string_view name) const;
    // Deletes the sub-key at path (relative to this key) with everything below it.
    int deleteSubKey(std::string_view path) const;

    // The text of the last parse failure of the root's file ("FILE:LINE: reason"), or
    // empty when the file is sound or absent.
    static std::string loadError(RegistryRoot root);

private:
    RegistryKey(RegistryRoot root, std::string path, RegistryAccess access)
        : m_root(root), m_path(std::move(path)), m_access(access) {}

    RegistryRoot m_root = RegistryRoot::CurrentUser;
    std::string m_path;
    RegistryAccess m_access = RegistryAccess::Read;
};

// "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE".
const char* registryRootName(RegistryRoot root);

// The file that holds a root, looked up afresh on each call: for the user root
// $QUILLARD_USER_REG, else $XDG_CONFIG_HOME/quillard/user.reg, else
// ~/.config/quillard/user.reg; for the machine root $QUILLARD_MACHINE_REG, else
// /etc/quillard/machine.reg.
std::string registryFilePath(RegistryRoot root);

} // namespace platform
