// cvrtool check and print over the line form fixtures: summaries, the normalised form,
// standard input, and the FILE:LINE: reason of a file that does not read; check, print and
// render of the XML form, which give what the line form gives; convert's output, which is
// whole or absent.
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "support/ShellRun.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// What cvrtool wrote on standard output and standard error together, and its status.
using ToolRun = ShellRun;

// Runs cvrtool with args in the folder given, else in the current one.
ToolRun cvrtool(const std::string& args, const std::string& folder = {}) {
    return shellRun((folder.empty() ? "" : "cd '" + folder + "' && ") +
                    QUILLARD_BINARY_DIR "/tools/cvrtool " + args + " 2>&1");
}

// An empty name gives the folder itself, which the "Is a directory" case relies on.
std::string fixture(const char* name) {
    return std::string(QUILLARD_TEST_DATA) + "/lineform/" + name;
}

// Bytes are kept as they are, line ends included. A file that cannot be opened reads as an empty
// string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(CvrtoolCheck, SummariesAndReasons) {
    const std::string summary =
        "obj-cvrinfo: name \"Sample\", page length letter, 1 tag, 0 images\n";
    struct Case {
        std::string args;
        int status;
        std::string out;
    } cases[] = {
        {"check " + fixture("example.cvr"), 0, summary},
        {"check " + fixture("crlf_comments.cvr"), 0, summary},
        {"check - < " + fixture("unknown_fields.cvr"), 0, summary},
        // Written by other programs: read, with a warning for what the line writer never
        // writes.
        {"check " + fixture("cr_only.cvr"), 0,
         "cvrtool: " + fixture("cr_only.cvr") +
             ":1: warning: the lines end in a carriage return without a line feed\n"
             "obj-cvrinfo: name \"Sample\", page length letter, 1 tag, 0 images\n"},
        {"check " + fixture("lenient.cvr"), 0,
         "cvrtool: " + fixture("lenient.cvr") +
             ":10: warning: a carriage return inside the line is kept in its text\n"
             "cvrtool: " +
             fixture("lenient.cvr") +
             ":12: warning: objend= ends an object of type obj-cvrtag\n"
             "cvrtool: " +
             fixture("lenient.cvr") +
             ":14: warning: objend=obj-cvrtag ends an object of type obj-cvrinfo\n"
             "obj-cvrinfo: name \"Sample\", page length letter, 1 tag, 0 images\n"},
        {"check " + fixture("indented_comment.cvr"), 1,
         "cvrtool: " + fixture("indented_comment.cvr") + ":4: the line has no \"=\"\n"},
        {"check /nonexistent/page.cvr", 1,
         "cvrtool: cannot open /nonexistent/page.cvr: No such file or directory\n"},
        {"check /dev/null", 1, "cvrtool: /dev/null: the input holds no object\n"},
        {"check - < /dev/null", 1, "cvrtool: -: the input holds no object\n"},
        {"check " + fixture(""), 1, "cvrtool: cannot read " + fixture("") + ": Is a directory\n"},
        {"check", 2, "usage: cvrtool check [--fax] FILE\n"},
        {"print a b", 2, "usage: cvrtool print [--files-dir DIR] [--force] FILE\n"},
    };
    for (const Case& c : cases) {
        ToolRun run = cvrtool(c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_EQ(run.out, c.out) << c.args;
    }
}

// Every cover page the program ships, the template and the gallery, is clean for a fax;
// each image it names lies beside it, so that the check saw the pictures too.
TEST(CvrtoolCheck, ShippedPagesAreCleanForFax) {
    namespace fs = std::filesystem;
    const fs::path resources = fs::path(QUILLARD_TEST_DATA "/../../resources").lexically_normal();
    int pages = 0;
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        if (entry.path().extension() != ".cvt")
            continue;
        ++pages;
        const std::string page = entry.path().string();
        std::ifstream in(page);
        for (std::string line; std::getline(in, line);) {
            const std::size_t at = line.find("pathname=");
            if (at != std::string::npos) {
                EXPECT_TRUE(fs::exists(entry.path().parent_path() / line.substr(at + 9)))
                    << page << ": " << line;
            }
        }
        // Standard output only: Qt may say on standard error where it keeps its runtime files.
        ToolRun run = shellRun("cd / && " QUILLARD_BINARY_DIR "/tools/cvrtool check --fax '" +
                               page + "' 2>/dev/null");
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(run.out, "") << page;
    }
    EXPECT_GT(pages, 0);
}

TEST(CvrtoolPrint, WritesTheNormalisedLineForm) {
    // example.cvr is itself in normalised form, so it serves as the expected output for all three
    // inputs. An edit to it must keep that form.
    const std::string example = slurp(fixture("example.cvr"));
    for (const char* name : {"example.cvr", "crlf_comments.cvr", "unknown_fields.cvr"}) {
        ToolRun run = cvrtool(std::string("print ") + fixture(name));
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_EQ(run.out, example) << name;
    }
    ToolRun resource = cvrtool("print - <<'EOF'\nobjbeg=obj-resource\nrname=Memo\nrdflt=yes\n"
                               "objend=obj-resource\nEOF");
    EXPECT_EQ(resource.status, 0);
    EXPECT_EQ(resource.out,
              "objbeg=obj-resource\n\trname=Memo\n\trdflt=true\nobjend=obj-resource\n");
    // Only rname is given, so the count is 1 and the noun stays singular; the unset rdflt is not
    // counted.
    ToolRun check =
        cvrtool("check - <<'EOF'\nobjbeg=obj-resource\nrname=Memo\nobjend=obj-resource\nEOF");
    EXPECT_EQ(check.out, "obj-resource: 1 field set\n");
}

// A cover page with a small text field and one image, in the line form at folder/name.
void writeImagePage(const std::string& folder, const std::string& name) {
    std::filesystem::copy_file(std::string(QUILLARD_TEST_DATA) + "/images/mono_g4.tif",
                               folder + "/Image1.tif");
    std::ofstream(folder + "/" + name)
        << "objbeg=obj-cvrinfo\n\tcvrname=Page\n\tpglength=letter\n"
           "\tcvrtags=obj-list\n\tobjbeg=obj-list\n\t\tobjptr=obj-cvrtag\n"
           "\t\tobjbeg=obj-cvrtag\n\t\t\ttagid=1\n\t\t\ttagname=tnm\n"
           "\t\t\ttagtype=typ-reg\n\t\t\tleft=100\n\t\t\ttop=200\n\t\t\twidth=300\n"
           "\t\t\theight=25\n\t\t\tfontname=Arial\n\t\t\tfontsize=50\n"
           "\t\tobjend=obj-cvrtag\n\tobjend=obj-list\n"
           "\tbitmaps=obj-list\n\tobjbeg=obj-list\n\t\tobjptr=obj-bitmap\n"
           "\t\tobjbeg=obj-bitmap\n\t\t\ttagid=2\n\t\t\tpathname="
        << folder
        << "/Image1.tif\n\t\t\tleft=100\n\t\t\ttop=400\n\t\t\twidth=210\n"
           "\t\t\theight=50\n\t\tobjend=obj-bitmap\n\tobjend=obj-list\nobjend=obj-cvrinfo\n";
}

// The same command on a page's line form and on its XML form says the same (the file's
// name aside) and draws the same: the XML form's image is the one it carries inline, the
// line form's original being gone by then, and it leaves no file behind.
TEST(CvrtoolXmlInput, CheckPrintAndRenderReadItAsTheLineForm) {
    ScratchFolder scratch;
    ScopedEnvironment environment;
    const std::string work = scratch.file("work");
    std::filesystem::create_directory(work);
    environment.set("TARNTEMP", work); // where the commands keep what they receive
    const std::string line = scratch.file("Page.cvr"), xml = scratch.file("xml/Page.xml");
    writeImagePage(scratch.path(), "Page.cvr");
    std::filesystem::create_directory(scratch.file("xml"));
    ASSERT_EQ(cvrtool("convert --to xml --include-files " + line + " " + xml).status, 0);

    const struct {
        const char* name;
        std::string args; // FILE stands for the input, OUT for an output file
        std::string line, xml;
    } cases[] = {
        {"check", "check FILE", line, xml},
        {"check --fax", "check --fax FILE", line, xml},
        {"render", "render FILE --out OUT", line, xml},
        {"print", "print FILE", fixture("example.cvr"),
         std::string(QUILLARD_TEST_DATA) + "/xml/example.xml"},
        {"check of standard input", "check - < FILE", fixture("example.cvr"),
         std::string(QUILLARD_TEST_DATA) + "/xml/example.xml"},
    };
    struct Result {
        ToolRun run;
        std::string drawn;
    };
    auto runOn = [&](const std::string& args, const std::string& input, const std::string& out) {
        std::string command = args;
        command.replace(command.find("FILE"), 4, input);
        if (const std::size_t at = command.find("OUT"); at != std::string::npos)
            command.replace(at, 3, out);
        ToolRun run = cvrtool(command);
        for (std::size_t at; (at = run.out.find(input)) != std::string::npos;)
            run.out.replace(at, input.size(), "FILE");
        return Result{run, slurp(out)};
    };
    std::vector<Result> fromLines;
    for (const auto& c : cases)
        fromLines.push_back(runOn(c.args, c.line, scratch.file("line.png")));
    std::filesystem::remove(scratch.file("Image1.tif"));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Result fromXml = runOn(cases[i].args, cases[i].xml, scratch.file("xml.png"));
        EXPECT_EQ(fromXml.run.status, fromLines[i].run.status) << cases[i].name;
        EXPECT_EQ(fromXml.run.out, fromLines[i].run.out) << cases[i].name;
        EXPECT_EQ(fromXml.drawn, fromLines[i].drawn) << cases[i].name;
    }
    EXPECT_NE(fromLines[1].run.out.find("FILE: "), std::string::npos) << fromLines[1].run.out;
    EXPECT_GT(slurp(scratch.file("xml.png")).size(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(work));
    EXPECT_FALSE(std::filesystem::exists(scratch.file("xml/Image1.tif")));
}

TEST(CvrtoolXmlInput, MalformedXmlIsRefusedWithItsPlace) {
    ScratchFolder scratch;
    const std::string bad = scratch.file("bad.xml"), out = scratch.file("out.png");
    std::ofstream(bad) << "<obj-cvrinfo>\n\t<cvrname>Cut</cvrname>\n";
    for (const std::string& command :
         std::vector<std::string>{"check", "check --fax", "print", "render --out " + out}) {
        const ToolRun run = cvrtool(command + " " + bad);
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_EQ(run.out, "cvrtool: " + bad + ": line 3: col 0: no element found\n") << command;
    }
    EXPECT_FALSE(std::filesystem::exists(out));
}

// A page whose one image's pathname is the value given.
std::string pageNaming(const std::string& pathname) {
    return "objbeg=obj-cvrinfo\n\tcvrname=S\n\tbitmaps=obj-list\n\tobjbeg=obj-list\n"
           "\t\tobjptr=obj-bitmap\n\t\tobjbeg=obj-bitmap\n\t\t\tpathname=" +
           pathname + "\n\t\tobjend=obj-bitmap\n\tobjend=obj-list\nobjend=obj-cvrinfo\n";
}

// convert --include-files carries only files of the input's folder, links followed; any
// other is refused with the field that names it and no output at all, unless
// --allow-outside is given.
TEST(CvrtoolConvert, IncludedFilesComeOnlyFromThePagesFolder) {
    ScratchFolder scratch;
    const std::string folder = scratch.file("page");
    std::filesystem::create_directory(folder);
    const std::string real = std::filesystem::canonical(folder).string();
    std::ofstream(folder + "/Image1.tif") << "OWN";
    std::ofstream(scratch.file("secret")) << "SECRET";
    std::filesystem::create_symlink(scratch.file("secret"), folder + "/Link.tif");
    const std::string own = "T1dO", secret = "U0VDUkVU"; // the two contents in base64
    const std::string hint = " (--allow-outside takes it all the same)\n";
    const std::string field = "cvrtool: Page.cvr: bitmaps[1], field pathname: ";
    const struct {
        const char* name;
        std::string pathname, options;
        int status;
        std::string said, carried; // said: the whole output when refused
    } cases[] = {
        {"beside the page", "Image1.tif", "", 0, "", own},
        {"in the folder by its path", folder + "/Image1.tif", "", 0, "", own},
        {"from another machine", "C:\\Covers\\S\\Image1.tif", "", 0, "", own},
        {"an absolute path elsewhere", scratch.file("secret"), "", 1,
         field + scratch.file("secret") + " is outside the page's folder " + real + hint, ""},
        {"a system file", "/etc/passwd", "", 1,
         field + "/etc/passwd is outside the page's folder " + real + hint, ""},
        {"up from the folder", "../secret", "", 1,
         field + "../secret is outside the page's folder " + real + hint, ""},
        {"a link in the folder", "Link.tif", "", 1,
         field + "Link.tif leads to " +
             std::filesystem::canonical(scratch.file("secret")).string() +
             ", outside the page's folder " + real + hint,
         ""},
        {"a folder", ".", "", 1, field + ". is not a regular file" + hint, ""},
        {"allowed outside", scratch.file("secret"), " --allow-outside", 0, "", secret},
        {"a link allowed", "Link.tif", " --allow-outside", 0, "", secret},
    };
    for (const auto& c : cases) {
        std::ofstream(folder + "/Page.cvr") << pageNaming(c.pathname);
        for (const std::string out : {"", " Page.xml"}) {
            std::filesystem::remove(folder + "/Page.xml");
            // Run from the page's folder, where a relative path is looked for first.
            const std::string command =
                "convert --to xml --include-files" + c.options + " Page.cvr" + out;
            const ToolRun run = cvrtool(command, folder);
            const std::string written = out.empty() ? run.out : slurp(folder + "/Page.xml");
            EXPECT_EQ(run.status, c.status) << c.name << out << run.out;
            if (c.status != 0) {
                EXPECT_EQ(run.out, c.said) << c.name << out;
                EXPECT_FALSE(std::filesystem::exists(folder + "/Page.xml")) << c.name;
            } else {
                EXPECT_NE(written.find(c.carried), std::string::npos) << c.name << out << written;
            }
        }
    }
}

// XML read in carries on the files it brought inline, stored by the output; a file
// it merely names there is another of this machine's and stays out.
TEST(CvrtoolConvert, XmlInputCarriesOnTheFilesItBrought) {
    ScratchFolder scratch;
    const std::string in = scratch.file("in"), out = scratch.file("out");
    std::filesystem::create_directory(in);
    std::filesystem::create_directory(out);
    std::ofstream(out + "/private") << "SECRET";
    const std::string real = std::filesystem::canonical(in).string();
    const auto page = [](const std::string& pathname) {
        return "<obj-cvrinfo>\n\t<cvrname>S</cvrname>\n\t<bitmaps>\n\t\t<obj-list>\n"
               "\t\t\t<obj-bitmap>\n\t\t\t\t" +
               pathname +
               "\n\t\t\t</obj-bitmap>\n\t\t</obj-list>\n\t</bitmaps>\n"
               "</obj-cvrinfo>\n";
    };
    std::ofstream(in + "/brought.xml")
        << page("<pathname filename=\"C:\\x\\Logo.tif\" content-transfer-encoding=\"base64\">"
                "T1dO</pathname>");
    std::ofstream(in + "/named.xml") << page("<pathname>" + out + "/private</pathname>");

    const ToolRun brought =
        cvrtool("convert --to xml --include-files " + in + "/brought.xml " + out + "/brought.xml");
    EXPECT_EQ(brought.status, 0) << brought.out;
    EXPECT_EQ(slurp(out + "/brought.files/Logo.tif"), "OWN");
    EXPECT_NE(slurp(out + "/brought.xml").find("T1dO"), std::string::npos);

    const ToolRun named =
        cvrtool("convert --to xml --include-files " + in + "/named.xml " + out + "/named.xml");
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.out, "cvrtool: " + in + "/named.xml: bitmaps[1], field pathname: " + out +
                             "/private is outside the page's folder " + real +
                             " (--allow-outside takes it all the same)\n");
    EXPECT_FALSE(std::filesystem::exists(out + "/named.xml"));
}

// A page that carries files inline (XML or the line form) has them stored in a folder of
// their own, never beside the user's files: a name beginning with "." is refused, and a
// file already in that folder is replaced only with --force. Refused, nothing is written.
TEST(CvrtoolReceivedFiles, NeverReplaceTheUsersFiles) {
    ScratchFolder scratch;
    const std::string home = scratch.file("home");
    std::filesystem::create_directory(home);
    const auto xmlPage = [](const std::string& name) {
        return "<obj-cvrinfo>\n\t<cvrname>S</cvrname>\n\t<bitmaps>\n\t\t<obj-list>\n"
               "\t\t\t<obj-bitmap>\n\t\t\t\t<pathname filename=\"" +
               name +
               "\" content-transfer-encoding=\"base64\">T1dO</pathname>\n"
               "\t\t\t</obj-bitmap>\n\t\t</obj-list>\n\t</bitmaps>\n</obj-cvrinfo>\n";
    };
    std::ofstream(home + "/logo.xml") << xmlPage("C:\\x\\Logo.tif");
    std::ofstream(home + "/bashrc.xml") << xmlPage(".bashrc");
    std::ofstream(home + "/profile.cvr")
        << "objbeg=obj-bitmap\npathname=*\nfilebeg=.profile\nfiledata=&2&5L;&\\L\n"
           "filedata=`\nfileend=\nobjend=obj-bitmap\n";
    const std::string refusedDot = ": a name beginning with \".\" is refused\n";
    const struct {
        const char* name;
        std::string args;
        int status;
        std::string said;   // the whole output when refused
        std::string stored; // then the file that holds "OWN"
    } cases[] = {
        {"print of a dotfile", "print bashrc.xml", 1,
         "cvrtool: bashrc.xml: inline file .bashrc" + refusedDot, ""},
        {"convert of a dotfile", "convert --to line bashrc.xml out.cvr", 1,
         "cvrtool: bashrc.xml: inline file .bashrc" + refusedDot, ""},
        {"a dotfile of the line form", "convert --to xml profile.cvr out.xml", 1,
         "cvrtool: profile.cvr: inline file .profile" + refusedDot, ""},
        {"print into a folder of its own", "print logo.xml", 0, "", "logo.files/Logo.tif"},
        {"print again", "print logo.xml", 1,
         "cvrtool: logo.xml: logo.files/Logo.tif exists (--force replaces it)\n", ""},
        {"print again with --force", "print --force logo.xml", 0, "", "logo.files/Logo.tif"},
        {"convert beside its output", "convert --to line logo.xml out/page.cvr", 0, "",
         "out/page.files/Logo.tif"},
        {"a folder named", "convert --to line --files-dir named logo.xml", 0, "", "named/Logo.tif"},
        {"into the user's folder", "convert --to line --files-dir . logo.xml", 0, "", "Logo.tif"},
        {"not over the user's file", "convert --to line --files-dir . logo.xml", 1,
         "cvrtool: logo.xml: ./Logo.tif exists (--force replaces it)\n", ""},
        {"standard input to standard output", "print - < logo.xml", 1,
         "cvrtool: -: the page carries files inline: --files-dir names a folder for them\n", ""},
    };
    std::filesystem::create_directory(home + "/out");
    std::ofstream(home + "/.bashrc") << "MINE";
    std::ofstream(home + "/.profile") << "MINE";
    for (const auto& c : cases) {
        const ToolRun run = cvrtool(c.args, home);
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.out;
        if (c.status != 0) {
            EXPECT_EQ(run.out, c.said) << c.name;
        } else {
            EXPECT_EQ(slurp(home + "/" + c.stored), "OWN") << c.name;
            const std::string written =
                c.args.find(" out/") == std::string::npos ? run.out : slurp(home + "/out/page.cvr");
            EXPECT_NE(written.find(c.stored), std::string::npos) << c.name << ": " << written;
        }
        EXPECT_EQ(slurp(home + "/.bashrc"), "MINE") << c.name;
        EXPECT_EQ(slurp(home + "/.profile"), "MINE") << c.name;
        EXPECT_FALSE(std::filesystem::exists(home + "/out.cvr")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(home + "/out.xml")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(home + "/bashrc.files")) << c.name;
    }
}

// A conversion that fails while writing (a path field naming a missing file) leaves no
// output and no scratch file, and an earlier output as it was.
TEST(CvrtoolConvert, AFailedConversionLeavesNoOutput) {
    char dirTemplate[] = "/tmp/cvrtool-convert-XXXXXX";
    ASSERT_NE(::mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;
    const std::string in = dir + "/in.cvr";
    std::ofstream(in) << "objbeg=obj-cvrinfo\n\tcvrname=S\n\tbitmaps=obj-list\n"
                         "\tobjbeg=obj-list\n\t\tobjptr=obj-bitmap\n\t\tobjbeg=obj-bitmap\n"
                         "\t\t\tpathname="
                      << dir
                      << "/missing.tif\n\t\tobjend=obj-bitmap\n"
                         "\tobjend=obj-list\nobjend=obj-cvrinfo\n";
    const std::string out = dir + "/out.xml";

    ToolRun failed = cvrtool("convert --to xml --include-files " + in + " " + out);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "cvrtool: " + out + ": cannot open file " + dir +
                              "/missing.tif: No such file or directory\n");
    struct stat info;
    EXPECT_NE(::stat(out.c_str(), &info), 0);

    ToolRun written = cvrtool("convert --to xml " + in + " " + out);
    EXPECT_EQ(written.status, 0) << written.out;
    const std::string whole = slurp(out);
    EXPECT_NE(whole.find("missing.tif"), std::string::npos);
    ASSERT_EQ(::stat(out.c_str(), &info), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);

    EXPECT_EQ(cvrtool("convert --to xml --include-files " + in + " " + out).status, 1);
    EXPECT_EQ(slurp(out), whole);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"in.cvr", "out.xml"}));
    std::filesystem::remove_all(dir);
}

} // namespace
