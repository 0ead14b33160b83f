/*
 * Reads the name into a local array, so a caller's buffer stays untouched unless the whole trimmed
 * name fits.
 */
#include "client/host.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <unistd.h>

char* host_name(char* buffer, std::size_t size) {
    if (!buffer || size == 0)
        return nullptr;
    char name[HOST_NAME_MAX + 1];
    if (::gethostname(name, sizeof name) != 0)
        return nullptr;
    // gethostname need not terminate a name it cut short.
    name[HOST_NAME_MAX] = '\0';
    std::size_t length = std::strlen(name);
    while (length > 0 && std::isspace(static_cast<unsigned char>(name[length - 1])))
        --length;
    if (length >= size)
        return nullptr;
    std::memcpy(buffer, name, length);
    buffer[length] = '\0';
    return buffer;
}
