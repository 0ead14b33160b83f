// A private work folder of cvrtool's in the library's temporary directory (mkdtemp: mode
// 0700), for files a command receives but does not keep; removed with all it holds when
// its holder goes.
#pragma once

#include <string>

class ToolScratchDir {
public:
    ToolScratchDir() = default;
    ToolScratchDir(const ToolScratchDir&) = delete;
    ToolScratchDir& operator=(const ToolScratchDir&) = delete;
    ~ToolScratchDir();

    // Makes the folder; false with the reason in *why.
    bool make(std::string* why);
    // Its path; empty before make succeeded.
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};
