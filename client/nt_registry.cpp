#include "client/nt_registry.h"

#include "client/alloc.h"
#include "client/dbg.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <vector>

using platform::RegistryAccess;
using platform::RegistryKey;
using platform::RegistryType;

struct nt_registry_key {
    RegistryKey key;
};

namespace {

nt_registry_key* newHandle(const RegistryKey& key) {
    void* block = lib_malloc(sizeof(nt_registry_key), __FILE__, __LINE__);
    if (!block) {
        errno = ENOMEM;
        return nullptr;
    }
    return new (block) nt_registry_key{key};
}

std::nullptr_t openFailed(int error) {
    dbg_trace("nt_registry_open_key: error %ld", static_cast<long>(error));
    errno = error;
    return nullptr;
}

std::nullptr_t getFailed(int error) {
    dbg_trace("nt_registry_get_value: error %ld", static_cast<long>(error));
    errno = error;
    return nullptr;
}

// The bytes a value reads as: strings with their zero byte, DWORDs little-endian.
std::vector<unsigned char> valueBytes(const platform::RegistryValue& value) {
    switch (value.type()) {
    case RegistryType::String: {
        std::vector<unsigned char> bytes(value.text().begin(), value.text().end());
        bytes.push_back(0);
        return bytes;
    }
    case RegistryType::Dword: {
        const std::uint32_t n = value.number();
        return {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
    }
    case RegistryType::Binary:
        break;
    }
    return {value.bytes().begin(), value.bytes().end()};
}

} // namespace

nt_registry_key* nt_registry_open_key(int read_only, platform::RegistryRoot root,
                                      const char* const* parts) {
    if (!parts || !parts[0]) {
        dbg_trace("nt_registry_open_key: no key");
        return nullptr;
    }
    int error = 0;
    std::string path;
    if (read_only) {
        for (const char* const* part = parts; *part; ++part) {
            if (!path.empty())
                path.push_back('\\');
            path.append(*part);
        }
        dbg_trace("nt_registry_open_key: open R/O \"%s\"", path.c_str());
        auto key = RegistryKey::open(root, path, RegistryAccess::Read, &error);
        if (!key)
            return openFailed(error);
        dbg_trace("nt_registry_open_key: OK");
        return newHandle(*key);
    }
    // Each prefix in turn, so that every missing parent comes into being.
    std::optional<RegistryKey> key;
    for (const char* const* part = parts; *part; ++part) {
        if (!path.empty())
            path.push_back('\\');
        path.append(*part);
        dbg_trace("nt_registry_open_key: open \"%s\"", path.c_str());
        key = RegistryKey::create(root, path, &error);
        if (!key)
            return openFailed(error);
        dbg_trace("nt_registry_open_key: OK");
    }
    return newHandle(*key);
}

void* nt_registry_get_value(nt_registry_key* key, const char* name, void* buffer,
                            std::size_t* length) {
    dbg_trace("nt_registry_get_value: get \"%s\"", name ? name : "");
    if (!key || !length || (!buffer && *length > 0))
        return getFailed(EINVAL);
    int error = 0;
    auto value = key->key.value(name ? name : "", &error);
    if (!value)
        return getFailed(error);
    const std::vector<unsigned char> bytes = valueBytes(*value);
    const std::size_t room = *length;
    *length = bytes.size();
    if (bytes.size() > room || !buffer)
        return getFailed(ERANGE);
    if (!bytes.empty())
        std::memcpy(buffer, bytes.data(), bytes.size());
    dbg_trace("nt_registry_get_value: OK");
    return buffer;
}

int nt_registry_close_key(nt_registry_key* key) {
    dbg_trace("nt_registry_close_key");
    if (!key)
        return -1;
    key->~nt_registry_key();
    lib_free(key, __FILE__, __LINE__);
    return 0;
}
