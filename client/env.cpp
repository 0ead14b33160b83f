/*
 * Finds the installation and temporary directories, each worked out on first request and then
 * kept, so later changes to the environment have no effect and the returned pointers stay valid.
 * The search for the temporary directory may ask for the installation directory; the reverse must
 * not be added, or the two first-use initialisations would re-enter each other.
 */
#include "client/env.h"

#include "client/dbg.h"
#include "client/nt_registry.h"
#include "client/path.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

constexpr std::size_t kInstallDirMax = 256;

const char* nonEmptyEnv(const char* name) {
    // A variable set to an empty text counts as unset, so the search moves on to the next source.
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The server installation's own registry value; the trace stays quiet while it is read.
std::optional<std::string> installDirFromRegistry() {
    // The former state is put back at the end, so a trace that was already off stays off.
    const bool wasOn = dbg_trace_enable(false);
    const char* const parts[] = {"Software\\TARN-FAX\\FaxServer", nullptr};
    std::optional<std::string> dir;
    if (nt_registry_key* key =
            nt_registry_open_key(1, platform::RegistryRoot::LocalMachine, parts)) {
        char buffer[kInstallDirMax];
        std::size_t length = sizeof buffer;
        if (nt_registry_get_value(key, "InstallDir", buffer, &length) && length > 0) {
            // Ends the text whatever the registry returned; a length of 256 gives up the last byte
            // for the terminator.
            buffer[length < sizeof buffer ? length : sizeof buffer - 1] = '\0';
            if (buffer[0])
                dir = buffer;
        }
        nt_registry_close_key(key);
    }
    dbg_trace_enable(wasOn);
    return dir;
}

std::optional<std::string> lookUpInstallDir() {
    if (const char* dir = nonEmptyEnv("VUZUVIR"))
        return dir;
    return installDirFromRegistry();
}

std::string chooseTempDir() {
    if (const char* dir = nonEmptyEnv("TARNTEMP"))
        return dir;
    if (const char* install = env_install_dir()) {
        char spool[4096];
        char temp[4096];
        // Used only if it already exists, whereas a directory named by a variable is taken
        // unchecked. An installation in /srv gives /srv/spool/temp.
        if (path_join(spool, sizeof spool, install, "spool") &&
            path_join(temp, sizeof temp, spool, "temp") && isDirectory(temp))
            return temp;
    }
    if (const char* dir = nonEmptyEnv("TMP"))
        return dir;
    if (const char* dir = nonEmptyEnv("TEMP"))
        return dir;
    return "/tmp";
}

std::string prepareTempDir() {
    std::string dir = chooseTempDir();
    // Work files and saved commands land here, so a directory we make is the user's alone.
    if (!isDirectory(dir))
        ::mkdir(dir.c_str(), 0700);
    return dir;
}

} // namespace

const char* env_install_dir() {
    static const std::optional<std::string> dir = lookUpInstallDir();
    return dir ? dir->c_str() : nullptr;
}

const char* env_temp_dir() {
    static const std::string dir = prepareTempDir();
    return dir.c_str();
}
