/*
 * Makes a uniquely named folder with mkdtemp and deletes it in the destructor; m_path is set only
 * after success, so a holder whose make failed or never ran deletes nothing.
 */
#include "tools/ToolScratchDir.h"

#include "client/env.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

ToolScratchDir::~ToolScratchDir() {
    if (m_path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

bool ToolScratchDir::make(std::string* why) {
    std::string pattern = std::string(env_temp_dir()) + "/cvrtool-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        *why = "cannot create a work directory in " + std::string(env_temp_dir()) + ": " +
               std::strerror(errno);
        return false;
    }
    m_path = pattern;
    return true;
}
