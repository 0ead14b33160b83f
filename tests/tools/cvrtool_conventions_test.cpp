// cvrtool's command line as Unix tools have it: "-" as an output is standard output (for
// the TIFF, PNG and PDF writers too), COMMAND --help, "--" ending the options, and
// --opt=value beside --opt value.
#include "support/ScratchFolder.h"
#include "support/ShellRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// What one run of cvrtool leaves behind, with the two streams held apart so that a test can
// compare either one exactly.
struct ToolRun {
    // The tests below expect 0 for success, 1 when the work itself fails and 2 for an option the
    // command doesn't know.
    int status;
    std::string out; // standard output alone
    std::string errors;
};

// Runs cvrtool with args in folder; standard error goes apart, so that the bytes on
// standard output can be compared whole.
ToolRun cvrtool(const std::string& args, const std::string& folder) {
    // The cd comes first, so relative names in args, and .errors itself, land in folder. args
    // joins the shell line as it is: a caller must quote whatever the shell would split or expand.
    const ShellRun run = shellRun("cd '" + folder + "' && " QUILLARD_BINARY_DIR "/tools/cvrtool " +
                                  args + " 2>.errors");
    const std::string errors = folder + "/.errors";
    std::ifstream in(errors, std::ios::binary);
    ToolRun result{run.status, run.out, {std::istreambuf_iterator<char>(in), {}}};
    // Removed once read, so the folder keeps only what the tool itself wrote.
    std::filesystem::remove(errors);
    return result;
}

// A file that can't be opened reads as an empty string, which shows up as a mismatch in the
// comparison, not as an error here.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const std::string kPage = std::string(QUILLARD_TEST_DATA) + "/lineform/example.cvr";
const std::string kPicture = std::string(QUILLARD_TEST_DATA) + "/images/rgb24.bmp";

TEST(CvrtoolConventions, DashAsAnOutputIsStandardOutput) {
    ScratchFolder scratch;
    const struct {
        const char* name;
        std::string toStdout;
        std::string toFile; // the same output into "file", to compare with; or empty
        // The bytes the output must begin with; "II*" opens a little-endian TIFF.
        std::string magic;
    } cases[] = {
        {"bitmap", "bitmap " + kPicture + " -", "bitmap " + kPicture + " file", "II*"},
        {"render, TIFF by default", "render " + kPage + " --out -",
         "render " + kPage + " --out file --format tif", "II*"},
        {"render as PNG", "render " + kPage + " --out - --format png",
         "render " + kPage + " --out file.png", "\x89PNG"},
        {"render as PDF", "render " + kPage + " --out - --format pdf", {}, "%PDF-"},
    };
    for (const auto& c : cases) {
        const ToolRun out = cvrtool(c.toStdout, scratch.path());
        ASSERT_EQ(out.status, 0) << c.name << ": " << out.errors;
        // substr stops at the end of a shorter output, so an empty one fails the comparison and
        // doesn't throw.
        EXPECT_EQ(out.out.substr(0, c.magic.size()), c.magic) << c.name;
        // A tool that took "-" for a plain name would have left a file called that here.
        EXPECT_FALSE(std::filesystem::exists(scratch.file("-"))) << c.name;
        if (c.toFile.empty())
            continue;
        ASSERT_EQ(cvrtool(c.toFile, scratch.path()).status, 0) << c.name;
        // The TIFF cases write "file" and the PNG case "file.png", so whichever exists is this
        // case's output.
        const std::string written = std::filesystem::exists(scratch.file("file"))
                                        ? scratch.file("file")
                                        : scratch.file("file.png");
        EXPECT_EQ(out.out, slurp(written)) << c.name;
        // All cases share one folder: were the "file" of the second case left, the third would
        // find it first and compare PNG bytes with a TIFF.
        std::filesystem::remove(written);
    }
    // "-" has no ending to tell the format by, so an unknown --format leaves nothing to fall back
    // on.
    const ToolRun unknown = cvrtool("render " + kPage + " --out - --format gif", scratch.path());
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.errors, "cvrtool: -: the output must end in .tif, .png or .pdf, or "
                              "--format must name one of them\n");
}

TEST(CvrtoolConventions, EveryCommandPrintsItsOwnHelp) {
    ScratchFolder scratch;
    for (const char* command : {"check", "print", "convert", "bitmap", "render", "list", "get",
                                "put", "delete", "tags", "fonts"}) {
        // The last form puts an option that check or bitmap doesn't have before --help: help must
        // still win over the complaint about it.
        for (const char* asking : {"--help", "-h", "--to xml --help"}) {
            const ToolRun help = cvrtool(std::string(command) + " " + asking, scratch.path());
            EXPECT_EQ(help.status, 0) << command << " " << asking << ": " << help.errors;
            // rfind from position 0 can match only at the very start, so this tests for a prefix.
            EXPECT_EQ(help.out.rfind(std::string("usage: cvrtool ") + command, 0), 0)
                << command << " " << asking << ": " << help.out;
            EXPECT_EQ(help.errors, "") << command;
            // The help text is wrapped for a terminal (a usage line may be longer).
            std::istringstream lines(help.out);
            std::string usage;
            // Takes the usage line off the stream, leaving it out of the width check below.
            std::getline(lines, usage);
            for (std::string line; std::getline(lines, line);)
                EXPECT_LE(line.size(), 80u) << command << ": " << line;
        }
    }
    // After "--" it is a file's name.
    const ToolRun named = cvrtool("check -- --help", scratch.path());
    // The scratch folder holds no such file, so the run fails, and the name in the error shows it
    // was looked for as a file.
    EXPECT_EQ(named.status, 1);
    EXPECT_NE(named.errors.find("--help"), std::string::npos) << named.errors;
}

TEST(CvrtoolConventions, DoubleDashEndsTheOptionsAndValuesTakeAnEqualsSign) {
    ScratchFolder scratch;
    // A copy whose name starts with a dash, which the commands below can reach only after "--".
    std::filesystem::copy_file(kPage, scratch.file("-page.cvr"));
    const std::string printed = cvrtool("print " + kPage, scratch.path()).out;
    // Without this check, two empty outputs would pass as equal further down.
    ASSERT_FALSE(printed.empty());
    const std::string xml = cvrtool("convert --to xml " + kPage, scratch.path()).out;
    ASSERT_FALSE(xml.empty());
    const struct {
        const char* args;
        const std::string& expected;
    } cases[] = {
        {"print -- -page.cvr", printed},
        {"convert --to xml -- -page.cvr", xml},
        {"convert --to=xml -- -page.cvr", xml},
        {"convert --from=line --to=xml -- -page.cvr", xml},
    };
    for (const auto& c : cases) {
        const ToolRun run = cvrtool(c.args, scratch.path());
        EXPECT_EQ(run.status, 0) << c.args << ": " << run.errors;
        EXPECT_EQ(run.out, c.expected) << c.args;
    }
    // Options after "--" are names: an unknown option before it is still refused.
    EXPECT_EQ(cvrtool("print -page.cvr", scratch.path()).status, 2);
    // The equals form must work for several options at once, with the format taken from the .tif
    // ending.
    EXPECT_EQ(cvrtool("render " + kPage + " --out=page.tif --values=worst", scratch.path()).status,
              0);
    EXPECT_TRUE(std::filesystem::exists(scratch.file("page.tif")));
}

} // namespace
