// The manual pages against their programs: every option a program's --help names is
// documented in its page (synopsis, options or commands), and the page documents no
// option the program does not take; and the pages pass mandoc's checks, style included
// (a date it can read, no line over 80 columns).
#include "support/ShellRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kSource = fs::path(QUILLARD_TEST_DATA "/../..").lexically_normal().string();

const std::regex kLongOption("(^|[^-\\w])(--[a-z][a-z-]*)");

std::set<std::string> longOptions(const std::string& text) {
    std::set<std::string> options;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kLongOption);
         it != std::sregex_iterator(); ++it)
        options.insert((*it)[2]);
    return options;
}

// The page's text with roff's escaped hyphens and font changes undone, from the sections
// that document the command line.
std::string commandLineSections(const std::string& page) {
    std::ifstream in(page);
    std::string text;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(".SH ")) {
            inside = line == ".SH SYNOPSIS" || line == ".SH OPTIONS" || line == ".SH COMMANDS";
            continue;
        }
        if (inside)
            text += line + "\n";
    }
    text = std::regex_replace(text, std::regex("\\\\f[BIRP]"), "");
    text = std::regex_replace(text, std::regex("\\\\-"), "-");
    return text;
}

std::string joined(const std::set<std::string>& options) {
    std::string text;
    for (const std::string& option : options)
        text += " " + option;
    return text;
}

TEST(ManPages, DocumentEveryOptionTheirProgramTakesAndNoOther) {
    const struct {
        const char* program;
        const char* page;
    } programs[] = {
        {"app/quillard", "quillard.1"},
        {"tools/cvrtool", "cvrtool.1"},
        {"server/tarn-faxd", "tarn-faxd.8"},
    };
    for (const auto& p : programs) {
        const ShellRun help =
            shellRun("env -u DISPLAY -u WAYLAND_DISPLAY " QUILLARD_BINARY_DIR "/" +
                     std::string(p.program) + " --help 2>&1");
        ASSERT_EQ(help.status, 0) << p.program << ": " << help.out;
        const std::set<std::string> inHelp = longOptions(help.out);
        const std::set<std::string> inPage =
            longOptions(commandLineSections(kSource + "/dist/man/" + p.page));
        ASSERT_FALSE(inHelp.empty()) << p.program;
        std::set<std::string> undocumented, unknown;
        std::set_difference(inHelp.begin(), inHelp.end(), inPage.begin(), inPage.end(),
                            std::inserter(undocumented, undocumented.end()));
        std::set_difference(inPage.begin(), inPage.end(), inHelp.begin(), inHelp.end(),
                            std::inserter(unknown, unknown.end()));
        EXPECT_EQ(joined(undocumented), "") << p.page << " lacks what --help names";
        EXPECT_EQ(joined(unknown), "") << p.page << " names what --help does not";
    }
}

TEST(ManPages, PassMandocsChecks) {
    for (const char* page : {"quillard.1", "cvrtool.1", "tarn-faxd.8"}) {
        const ShellRun lint =
            shellRun("mandoc -Tlint -W style " + kSource + "/dist/man/" + page + " 2>&1");
        EXPECT_EQ(lint.status, 0) << page;
        EXPECT_EQ(lint.out, "") << page;
        // Formatted for an 80-column terminal, nothing runs past it.
        const ShellRun shown = shellRun("mandoc -Tascii -O width=80 " + kSource + "/dist/man/" +
                                        page + " | sed 's/.\\x08//g'");
        std::istringstream lines(shown.out);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 80u) << page << ": " << line;
    }
}

} // namespace
