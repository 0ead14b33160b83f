/*
 * Finds the data directory and the settings defaults file by trying candidates in order and taking
 * the first that fits. The last candidate is returned without a check that it exists.
 */
#include "platform/DataDirectory.h"

#include "QuillardBuildInfo.h"
#include "platform/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultsFileName = "defaults.reg";

// The folder of the running program, from the kernel's link to it.
fs::path programDirectory() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : program.parent_path();
}

} // namespace

std::string dataDirectory() {
    const char* overridden = std::getenv("QUILLARD_DATA_DIR");
    // A variable that is set but empty counts as not set.
    if (overridden && *overridden)
        return overridden;
    const fs::path program = programDirectory();
    std::error_code ec;
    if (!program.empty()) {
        // The ".." is folded as text: /opt/q/bin/../share/quillard becomes /opt/q/share/quillard.
        const fs::path beside = (program / ".." / "share" / "quillard").lexically_normal();
        if (fs::is_directory(beside, ec))
            return beside.string();
    }
    return QUILLARD_INSTALL_DATADIR;
}

std::string settingsDefaultsFile() {
    const fs::path machineFile = registryFilePath(RegistryRoot::LocalMachine);
    const fs::path site = machineFile.parent_path() / kDefaultsFileName;
    // With an error code the test does not throw; an unreadable path just counts as no file.
    std::error_code ec;
    if (fs::is_regular_file(site, ec))
        return site.string();
    return (fs::path(dataDirectory()) / kDefaultsFileName).string();
}

} // namespace platform
