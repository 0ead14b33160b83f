/*
 * Fills the user's registry from a defaults file, and does nothing when the registry file already
 * exists. The defaults are parsed into a separate tree first, so a bad defaults file fails before
 * anything is written. That tree is then moved into the store's own tree inside one
 * RegistryStore::modify call.
 */
#include "platform/FirstRunDefaults.h"

#include "platform/RegFile.h"
#include "platform/RegistryStore.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

bool userFileExists() {
    std::error_code ec;
    // A dangling link is a file the user has put there, not an absent one.
    return std::filesystem::symlink_status(registryFilePath(RegistryRoot::CurrentUser), ec)
               .type() != std::filesystem::file_type::not_found;
}

} // namespace

bool seedUserRegistry(const std::string& defaultsFile, std::string& problem) {
    if (userFileExists())
        return true;
    std::ifstream in(defaultsFile, std::ios::binary);
    if (!in) {
        problem = defaultsFile + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    RegistryNode defaults;
    RegFileError error;
    if (!parseRegFile(text.str(), registryRootName(RegistryRoot::CurrentUser), defaults, error)) {
        problem = defaultsFile + ":" + std::to_string(error.line) + ": " + error.reason;
        return false;
    }
    // A nonzero return from the callback makes modify stop before writing and comes back as rc.
    // EEXIST therefore means that the quicker start's file was left alone, which counts as success
    // below.
    const int rc =
        RegistryStore::modify(RegistryRoot::CurrentUser, [&defaults](RegistryNode& root) {
            // Checked again under the store's lock: another start may have been quicker.
            if (userFileExists())
                return EEXIST;
            root.values = std::move(defaults.values);
            root.children = std::move(defaults.children);
            return 0;
        });
    if (rc == 0 || rc == EEXIST)
        return true;
    problem = registryFilePath(RegistryRoot::CurrentUser) + ": " + std::strerror(rc);
    return false;
}

} // namespace platform
