// What `make install` and `make package` put on a machine, made from this build tree: a
// staged installation with every file in place and found by the installed programs, the
// validators of the desktop entry, the AppStream metainfo, the manual pages and the
// service, the Debian package's file list and control fields, and scripts/setup-deps
// waiting for another package manager run.
#include "support/ScratchFolder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both paths are fixed when the tests are compiled, so the tests act on the build tree they came
// from. lexically_normal folds the two ".." steps as text, without looking at the disk:
// "/x/tests/data/../.." becomes "/x/". The slash it leaves doubles up where "/resources" is
// appended, which the file system reads as one.
const std::string kBuild = QUILLARD_BINARY_DIR;
const std::string kSource = fs::path(QUILLARD_TEST_DATA "/../..").lexically_normal().string();

// A status of -1 means that the shell could not be started or did not end by an exit of its own;
// other values are its exit code.
struct Outcome {
    int status;
    std::string output; // standard output and standard error
};

// The parentheses put the whole command in a subshell, so that 2>&1 covers each part of a pipeline
// or && list and not just the last one. For a pipeline the status is that of its last command.
Outcome run(const std::string& command) {
    Outcome result{-1, {}};
    FILE* pipe = ::popen(("(" + command + ") 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    // The pipe is read to its end before pclose waits for the shell; a command that filled the
    // pipe with nobody reading would never finish. Appending by count keeps zero bytes in the
    // output.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // The exit code can be taken from the wait status only after a normal exit, hence the test
    // first.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The shell expands nothing between single quotes, so blanks and $ reach the command unchanged.
// The text itself must hold no single quote.
std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

// A file that cannot be opened reads as an empty string, with no error. Two missing files would
// therefore compare equal, so a comparison needs at least one side known to exist.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file an installation holds, relative to its prefix.
std::set<std::string> installedFiles() {
    // The staged installation is checked only for holding these files, but the Debian package must
    // match the set exactly. A file newly added to the installation therefore needs an entry here,
    // or the package test fails.
    std::set<std::string> files = {
        "bin/quillard",
        "bin/cvrtool",
        "bin/tarn-faxd",
        "lib/systemd/system/tarn-faxd.service",
        "lib/sysusers.d/tarn-faxd.conf",
        "lib/tmpfiles.d/tarn-faxd.conf",
        "share/applications/org.tarn.Quillard.desktop",
        "share/icons/hicolor/scalable/apps/org.tarn.Quillard.svg",
        "share/icons/hicolor/48x48/apps/org.tarn.Quillard.png",
        "share/icons/hicolor/128x128/apps/org.tarn.Quillard.png",
        "share/icons/hicolor/256x256/apps/org.tarn.Quillard.png",
        "share/metainfo/org.tarn.Quillard.metainfo.xml",
        "share/man/man1/quillard.1.gz",
        "share/man/man1/cvrtool.1.gz",
        "share/man/man8/tarn-faxd.8.gz",
        "share/doc/quillard/copyright",
        "share/doc/quillard/changelog.gz",
        "share/quillard/Template.cvt",
        "share/quillard/Template.tif",
        "share/quillard/defaults.reg",
    };
    // The help pages and the gallery's cover pages with their pictures, as many as there are.
    std::error_code ec;
    // With ec passed in, a missing folder gives an empty walk instead of an exception, so a source
    // tree without help pages simply expects none.
    for (const char* folder : {"help", "gallery"}) {
        const std::string source = kSource + "/resources/" + folder;
        for (const auto& entry : fs::recursive_directory_iterator(source, ec)) {
            // Only regular files count. The path is taken relative to the source folder, so
            // resources/help/a/b.html is expected as share/quillard/help/a/b.html.
            if (entry.is_regular_file())
                files.insert("share/quillard/" + std::string(folder) + "/" +
                             fs::relative(entry.path(), source).string());
        }
    }
    return files;
}

// The width and height a PNG file's header gives.
std::pair<int, int> pngSize(const std::string& path) {
    const std::string bytes = readFile(path);
    // 24 bytes are the 8 of the signature, 8 for the length and type of the first chunk, and 4
    // each for width and height. A file that is missing, short or not a PNG gives 0 by 0, which
    // matches none of the expected icon sizes.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {0, 0};
    // PNG numbers are big-endian: the bytes 0, 0, 1, 0 give 256. The cast to unsigned char matters
    // for bytes from 128 up, such as the last one of a 128 pixel icon, which a signed char would
    // turn negative.
    auto number = [&bytes](std::size_t at) {
        int value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value * 256 + static_cast<unsigned char>(bytes[i]);
        return value;
    };
    return {number(16), number(20)};
}

// GoogleTest builds a new fixture for each test, so each one installs into its own scratch folder
// and none sees files another has staged.
class Installation : public ::testing::Test {
protected:
    // Installs the build tree into prefix, below destdir when that is given.
    void install(const std::string& prefix, const std::string& destdir = {}) {
        // DESTDIR goes in front of the command as an environment variable of that one cmake run.
        // Files then land in destdir followed by prefix, while paths written into the files name
        // the prefix alone. A failed assertion here ends only this helper, not the test that
        // called it.
        const Outcome installed =
            run((destdir.empty() ? "" : "DESTDIR=" + quoted(destdir) + " ") + "cmake --install " +
                quoted(kBuild) + " --prefix " + quoted(prefix));
        ASSERT_EQ(installed.status, 0) << installed.output;
    }

    ScratchFolder m_scratch{"quillard-install"};
};

TEST_F(Installation, StagedInstallHoldsEveryFileAndItsProgramsFindTheirData) {
    const std::string stage = m_scratch.file("stage");
    install("/usr", stage);
    const std::string usr = stage + "/usr/";
    for (const std::string& file : installedFiles())
        EXPECT_TRUE(fs::is_regular_file(usr + file)) << file;
    // A regular file is not enough for a program: access also asks whether the user running the
    // tests may execute it.
    for (const char* program : {"quillard", "cvrtool", "tarn-faxd"})
        EXPECT_EQ(::access((usr + "bin/" + program).c_str(), X_OK), 0) << program;
    for (int size : {48, 128, 256}) {
        const std::string icon = usr + "share/icons/hicolor/" + std::to_string(size) + "x" +
                                 std::to_string(size) + "/apps/org.tarn.Quillard.png";
        EXPECT_EQ(pngSize(icon), std::make_pair(size, size)) << icon;
    }
    // The staged copy was already checked to exist above, so this cannot pass by comparing two
    // empty strings.
    EXPECT_EQ(readFile(usr + "share/quillard/Template.cvt"),
              readFile(kSource + "/resources/Template.cvt"));

    // The installed paths are filled in for this prefix.
    EXPECT_NE(readFile(usr + "lib/systemd/system/tarn-faxd.service")
                  .find("\nExecStart=/usr/bin/tarn-faxd --data /var/lib/tarn-faxd "),
              std::string::npos);
    // The pages are installed compressed, so they are unpacked before the search. A placeholder
    // that is still there means the build did not fill in the template of that page.
    for (const char* page : {"man1/quillard.1", "man1/cvrtool.1", "man8/tarn-faxd.8"}) {
        const std::string text = run("zcat " + quoted(usr + "share/man/" + page + ".gz")).output;
        for (const char* placeholder : {"@DATADIR@", "@BINDIR@", "@PROJECT_VERSION@"})
            EXPECT_EQ(text.find(placeholder), std::string::npos) << page << " " << placeholder;
        EXPECT_NE(text.find("/usr/share/quillard/"), std::string::npos) << page;
    }

    // What a software centre shows beside the name: the licence, who makes it, where to
    // find more, and pictures of the program.
    const std::string metainfo = readFile(usr + "share/metainfo/org.tarn.Quillard.metainfo.xml");
    for (const char* element :
         {"<project_license>GPL-3.0-or-later</project_license>", "<developer_name>",
          "<url type=\"homepage\">", "<screenshot type=\"default\">"})
        EXPECT_NE(metainfo.find(element), std::string::npos) << element;

    // Started from a folder of its own, the staged designer takes the staged data: the
    // template, the settings defaults and the help pages.
    const Outcome help =
        run("cd " + quoted(m_scratch.path()) + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
            quoted(usr + "bin/quillard") + " --help");
    ASSERT_EQ(help.status, 0) << help.output;
    const std::string data = usr + "share/quillard";
    // The newline straight after the path is part of the check: a path reported with " (not
    // found)" behind it would not match.
    EXPECT_NE(help.output.find("  template           " + data + "/Template.cvt\n"),
              std::string::npos)
        << help.output;
    EXPECT_NE(help.output.find("  settings defaults  " + data + "/defaults.reg\n"),
              std::string::npos)
        << help.output;
    // A source tree may have no help pages, and then nothing is installed for them; the program
    // must say so instead of leaving the line out.
    const bool hasHelp = fs::is_directory(kSource + "/resources/help");
    EXPECT_NE(help.output.find("  help pages         " + data + "/help" +
                               (hasHelp ? "\n" : " (not found)\n")),
              std::string::npos)
        << help.output;

    // The output is "quillard ", the version and a newline. substr(9) skips the name and its blank
    // but keeps the newline, so it can be appended to "cvrtool " and compared with that program's
    // whole output.
    const std::string version = run(quoted(kBuild + "/app/quillard") + " --version").output;
    EXPECT_EQ(version.rfind("quillard ", 0), 0u) << version;
    EXPECT_EQ(run(quoted(usr + "bin/quillard") + " --version").output, version);
    EXPECT_EQ(run(quoted(usr + "bin/cvrtool") + " --version").output,
              "cvrtool " + version.substr(9));

    // The staged server makes its system page Template from the staged template when it
    // starts serving (administration alone touches only the users file).
    const std::string serverData = m_scratch.file("faxd");
    // Port 0 lets the system pick a free port, so the test cannot clash with a server already
    // running. The port file shows that the server got as far as listening.
    const std::string portFile = m_scratch.file("faxd.port");
    const Outcome served =
        run("timeout -s TERM 2 " + quoted(usr + "bin/tarn-faxd") + " --data " + quoted(serverData) +
            " --listen 127.0.0.1:0 --port-file " + quoted(portFile));
    // The exit status is not checked, because timeout reports 124 when it has to end a program,
    // which is the expected course here. The port file decides instead, and the output explains a
    // failure.
    ASSERT_TRUE(fs::exists(portFile)) << served.output;
    EXPECT_EQ(readFile(serverData + "/covers/system/Template/Template.cvr"),
              readFile(data + "/Template.cvt"));
    EXPECT_EQ(readFile(serverData + "/covers/system/Template/Template.tif"),
              readFile(data + "/Template.tif"));
}

TEST(MakeInstall, HonoursPrefixAndDestdir) {
    // What `make install` would run, without running it: the prefix is configured into
    // the build (the unit and the fallback data directory name it), DESTDIR reaches the
    // install step.
    // make test SANITIZE=1 hands its variables down, in MAKEFLAGS and the environment; the
    // plan is that of a plain `make install`.
    const Outcome planned =
        run("env -u SANITIZE -u BUILD_DIR MAKEFLAGS= make -n -C " + quoted(kSource) +
            " install PREFIX=/opt/quillard DESTDIR=/tmp/stage");
    // With -n make prints the recipes instead of running them, so the checks below search the
    // printed commands and nothing is written to /opt or /tmp/stage.
    ASSERT_EQ(planned.status, 0) << planned.output;
    EXPECT_NE(planned.output.find(" -DCMAKE_INSTALL_PREFIX=/opt/quillard"), std::string::npos)
        << planned.output;
    EXPECT_NE(planned.output.find("DESTDIR=\"/tmp/stage\" cmake --install build --strip"),
              std::string::npos)
        << planned.output;
    // Into the running system as root, the service's user, data directory and unit are
    // made known as the package does it.
    for (const char* step :
         {"systemd-sysusers /opt/quillard/lib/sysusers.d/tarn-faxd.conf",
          "systemd-tmpfiles --create /opt/quillard/lib/tmpfiles.d/tarn-faxd.conf",
          "systemctl daemon-reload"})
        EXPECT_NE(planned.output.find(step), std::string::npos) << step << " in " << planned.output;
}

TEST_F(Installation, PassesTheValidatorsOfItsFormats) {
    // The files as a package installs them, below /usr; and the service in a real prefix,
    // so that its program exists where the unit says.
    const std::string stage = m_scratch.file("stage");
    // Two installations are needed: the staged one has files that name /usr, where the program may
    // not exist, while the second is installed straight into its prefix, so the paths in its unit
    // lead to real files.
    install("/usr", stage);
    const std::string share = stage + "/usr/share/";
    const std::string prefix = m_scratch.file("prefix");
    install(prefix);
    // A silent check reports faults on its output without failing.
    struct Check {
        const char* name;
        std::string command;
        // True suits tools that print nothing on success. The two entries that set it to false
        // print something even then, as man -w does with the path it found, so only their status
        // counts.
        bool silent = true;
    };
    // In the zcat pipelines the status is groff's alone, but an error message from zcat still
    // lands in the captured output and fails the silent check. groff's -z drops the formatted page
    // and -ww turns on all warnings, which leaves only complaints.
    const Check checks[] = {
        {"desktop entry",
         "desktop-file-validate " + quoted(share + "applications/org.tarn.Quillard.desktop")},
        {"AppStream metainfo",
         "appstreamcli validate --no-net " +
             quoted(share + "metainfo/org.tarn.Quillard.metainfo.xml"),
         false},
        {"quillard(1)",
         "zcat " + quoted(share + "man/man1/quillard.1.gz") + " | groff -ww -man -z"},
        {"cvrtool(1)", "zcat " + quoted(share + "man/man1/cvrtool.1.gz") + " | groff -ww -man -z"},
        {"tarn-faxd(8)",
         "zcat " + quoted(share + "man/man8/tarn-faxd.8.gz") + " | groff -ww -man -z"},
        // The unit's Documentation= is looked up with man, so the page must be found too.
        {"tarn-faxd.service", "MANPATH=" + quoted(prefix + "/share/man") +
                                  " systemd-analyze verify " +
                                  quoted(prefix + "/lib/systemd/system/tarn-faxd.service")},
        {"man cvrtool", "MANPATH=" + quoted(share + "man") + " man -w cvrtool", false},
    };
    for (const Check& check : checks) {
        const Outcome result = run(check.command);
        EXPECT_EQ(result.status, 0) << check.name << ":\n" << result.output;
        if (check.silent) {
            EXPECT_EQ(result.output, "") << check.name;
        }
    }
}

// The package is built once and then looked at from four sides: its file list, its control fields,
// lintian's verdict, and the unpacked programs and maintainer scripts.
TEST_F(Installation, DebianPackageHoldsTheInstallationUnderUsrWithItsDependencies) {
    const std::string out = m_scratch.file("package");
    const Outcome built = run("cd " + quoted(kBuild) + " && cpack -G DEB -B " + quoted(out));
    ASSERT_EQ(built.status, 0) << built.output;
    const std::string version = run(quoted(kBuild + "/app/quillard") + " --version").output;
    const std::string architecture = run("dpkg --print-architecture").output;
    // Both outputs end in a newline that must not get into the file name. "quillard 1.2.3\n" has
    // 15 characters, so substr(9, 5) gives "1.2.3"; "amd64\n" loses its last character. The name
    // is then quillard_1.2.3_amd64.deb.
    const std::string deb = out + "/quillard_" + version.substr(9, version.size() - 10) + "_" +
                            architecture.substr(0, architecture.size() - 1) + ".deb";
    ASSERT_TRUE(fs::is_regular_file(deb)) << built.output;

    std::set<std::string> files;
    std::istringstream listing(run("dpkg-deb --fsys-tarfile " + quoted(deb) + " | tar -t").output);
    for (std::string line; std::getline(listing, line);) {
        // tar lists folders with a slash at the end. They are left out because installedFiles
        // names files only.
        if (!line.empty() && line.back() != '/')
            files.insert(line);
    }
    std::set<std::string> expected;
    for (const std::string& file : installedFiles())
        expected.insert("./usr/" + file);
    // Comparing whole sets catches a file too many as well as one missing.
    EXPECT_EQ(files, expected);

    // dpkg-deb ends the value with a newline, which is cut off here; an empty output stays empty,
    // so the Maintainer check can tell that nothing was given.
    auto field = [&deb](const char* name) {
        std::string value = run("dpkg-deb -f " + quoted(deb) + " " + name).output;
        return value.empty() ? value : value.substr(0, value.size() - 1);
    };
    EXPECT_EQ(field("Package"), "quillard");
    EXPECT_EQ(field("Version") + "\n", version.substr(9));
    EXPECT_EQ(field("Section"), "comm");
    EXPECT_FALSE(field("Maintainer").empty());
    // rfind with position 0 tests only the start of the string. The newline in the text ends the
    // first line of the description, so the summary must match in full while the longer text below
    // it is free.
    EXPECT_EQ(field("Description").rfind("cover page designer of the Tarn fax server\n", 0), 0u);
    const std::string depends = field("Depends");
    // A multiset keeps repeated names, where a set would hide a package that is listed twice.
    std::multiset<std::string> named; // the first package of each entry
    std::istringstream entries(depends);
    for (std::string entry; std::getline(entries, entry, ',');) {
        // An entry such as " libfoo (>= 1.2) | libbar" loses its leading blank and is then cut at
        // the first blank or parenthesis, which leaves "libfoo". A name with nothing after it is
        // kept whole.
        entry.erase(0, entry.find_first_not_of(' '));
        named.insert(entry.substr(0, entry.find_first_of(" (")));
    }
    for (const char* dependency :
         {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libtiff6",
          "libjpeg62-turbo", "libexpat1", "libcrypt1", "qt6-qpa-plugins", "libqt6svg6",
          "qt6-image-formats-plugins"})
        EXPECT_EQ(named.count(dependency), 1u) << dependency << " once in " << depends;

    // Debian's checks find no error and nothing to warn of, and the programs carry no
    // debug symbols.
    const Outcome lint = run("lintian " + quoted(deb));
    // Only lines marked E: or W: fail the test; lintian's other remarks are let through, and its
    // exit status is not used.
    std::istringstream said(lint.output);
    for (std::string line; std::getline(said, line);)
        EXPECT_FALSE(line.starts_with("E: ") || line.starts_with("W: ")) << line;
    const std::string unpacked = m_scratch.file("unpacked");
    ASSERT_EQ(run("dpkg-deb -x " + quoted(deb) + " " + quoted(unpacked)).status, 0);
    for (const char* program : {"quillard", "cvrtool", "tarn-faxd"}) {
        // The comma in ", stripped" tells the two cases apart: an unstripped program is described
        // as ", not stripped", which does not contain it. With -b the file's path stays out of the
        // output.
        const std::string type = run("file -b " + quoted(unpacked + "/usr/bin/" + program)).output;
        EXPECT_NE(type.find(", stripped"), std::string::npos) << program << ": " << type;
    }

    // The maintainer scripts are there, executable and sound shell.
    const std::string control = m_scratch.file("control");
    ASSERT_EQ(run("dpkg-deb -e " + quoted(deb) + " " + quoted(control)).status, 0);
    for (const char* script : {"postinst", "prerm", "postrm"}) {
        EXPECT_EQ(::access((control + "/" + script).c_str(), X_OK), 0) << script;
        // sh -n parses the script without running it, so nothing on the machine changes.
        EXPECT_EQ(run("sh -n " + quoted(control + "/" + script)).status, 0) << script;
    }
}

TEST(MaintainerScripts, AnEnabledServiceStaysEnabledAcrossARemovalAndAReinstall) {
    // Stand-ins for the system's tools record their calls; the helper's state (installed
    // by the package once, enabled by the administrator) is two files.
    ScratchFolder scratch("quillard-maintainer-scripts");
    const std::string bin = scratch.file("bin");
    fs::create_directories(bin);
    const std::string calls = scratch.file("calls");
    // This is a prefix for names and not a file: the two states are the files state-installed and
    // state-enabled, and a state holds when its file exists.
    const std::string state = scratch.file("state-");
    const std::string log = "echo \"$(basename \"$0\") $*\" >> " + quoted(calls) + "\n";
    // The temporary stream closes at the end of its statement, so the script is fully written
    // before it is made executable.
    auto tool = [&bin](const std::string& name, const std::string& body) {
        std::ofstream(bin + "/" + name) << "#!/bin/sh\n" << body;
        fs::permissions(bin + "/" + name, fs::perms::owner_all);
    };
    for (const char* name :
         {"systemd-sysusers", "systemd-tmpfiles", "deb-systemd-invoke", "systemctl"})
        tool(name, log);
    const std::string installed = quoted(state + "installed");
    const std::string enabled = quoted(state + "enabled");
    // The exit status of the case is the answer the maintainer script gets. debian-installed and
    // calls beginning with --quiet succeed only if their state file exists, and update-state
    // creates the installed one. Actions without a branch, such as mask or enable, are logged and
    // succeed without changing the state.
    tool("deb-systemd-helper", log + "case \"$1\" in\n" + "debian-installed) [ -e " + installed +
                                   " ] ;;\n" + "--quiet) [ -e " + enabled + " ] ;;\n" +
                                   "update-state) touch " + installed + " ;;\nesac\n");
    auto script = [&](const std::string& name, const std::string& args) {
        fs::remove(calls);
        const Outcome ran = run("PATH=" + quoted(bin) + ":\"$PATH\" sh " +
                                quoted(kSource + "/dist/debian/" + name) + " " + args);
        EXPECT_EQ(ran.status, 0) << name << " " << args << ": " << ran.output;
        return readFile(calls);
    };
    // The order of the runs matters from here on. Neither state file exists yet, so the service
    // must not be enabled; this run's update-state then creates state-installed, which the later
    // scripts find.
    const std::string firstInstall = script("postinst", "configure");
    EXPECT_NE(firstInstall.find("systemd-sysusers tarn-faxd.conf\n"), std::string::npos)
        << firstInstall;
    EXPECT_NE(firstInstall.find("systemd-tmpfiles --create tarn-faxd.conf\n"), std::string::npos)
        << firstInstall;
    EXPECT_NE(firstInstall.find("deb-systemd-helper update-state tarn-faxd.service\n"),
              std::string::npos)
        << firstInstall;
    EXPECT_EQ(firstInstall.find(" enable"), std::string::npos) << "left off: " << firstInstall;

    std::ofstream(state + "enabled") << ""; // systemctl enable by the administrator
    const std::string upgrade = script("prerm", "upgrade 0.1.0");
    EXPECT_EQ(upgrade.find("stop"), std::string::npos) << upgrade;
    const std::string removal = script("postrm", "remove");
    EXPECT_NE(removal.find("deb-systemd-helper mask tarn-faxd.service\n"), std::string::npos)
        << removal;
    EXPECT_EQ(removal.find("disable"), std::string::npos) << removal;
    // Both state files exist now, one from the first install and one from the administrator's
    // step, so this run must lift the mask and enable the service again.
    const std::string reinstall = script("postinst", "configure");
    EXPECT_NE(reinstall.find("deb-systemd-helper unmask tarn-faxd.service\n"), std::string::npos)
        << reinstall;
    EXPECT_NE(reinstall.find("deb-systemd-helper enable tarn-faxd.service\n"), std::string::npos)
        << reinstall;
}

TEST(SetupDeps, TwoRunsAtOnceBothSucceedAndWaitForThePackageManager) {
    // Stand-ins for the package tools: nothing is installed until the one install has
    // run, and the first update meets a package manager holding its lock.
    ScratchFolder scratch("quillard-setup-deps");
    const std::string bin = scratch.file("bin");
    fs::create_directories(bin);
    const std::string installed = scratch.file("installed");
    const std::string calls = scratch.file("calls");
    const std::string busy = scratch.file("busy-once");
    auto tool = [&bin](const std::string& name, const std::string& body) {
        std::ofstream(bin + "/" + name) << "#!/bin/sh\n" << body;
        fs::permissions(bin + "/" + name, fs::perms::owner_all);
    };
    // An answer of 0 makes the script believe that it runs as root.
    tool("id", "echo 0\n");
    // Until the marker file exists this prints nothing and fails, as for an unknown package.
    // Afterwards it reports whatever it is asked about as installed.
    tool("dpkg-query", "[ -e " + quoted(installed) + " ] && printf 'install ok installed'\n");
    // The first update leaves the busy marker and fails with a lock message, so later ones
    // succeed. The install takes a second before it marks the packages as installed, which gives
    // the two runs time to overlap.
    tool("apt-get", "echo \"$*\" >> " + quoted(calls) +
                        "\n"
                        "case \"$*\" in\n"
                        "*update*) if [ ! -e " +
                        quoted(busy) + " ]; then touch " + quoted(busy) +
                        "; echo 'E: Could not get lock /var/lib/apt/lists/lock.' >&2; exit 100;"
                        " fi ;;\n"
                        "*install*) sleep 1; touch " +
                        quoted(installed) +
                        " ;;\n"
                        "esac\n");
    const std::string script =
        "PATH=" + quoted(bin) + ":\"$PATH\" " + quoted(kSource + "/scripts/setup-deps");
    // Both runs start in the background and each is waited for by its own process number, so both
    // exit codes are kept. Their output goes to separate files, which leaves the two codes as the
    // only expected output.
    const Outcome both = run(script + " > " + quoted(scratch.file("one")) + " 2>&1 & one=$!; " +
                             script + " > " + quoted(scratch.file("two")) +
                             " 2>&1 & two=$!; wait $one; a=$?; wait $two; b=$?; echo $a $b");
    EXPECT_EQ(both.output, "0 0\n")
        << readFile(scratch.file("one")) << readFile(scratch.file("two"));

    std::istringstream lines(readFile(calls));
    int installs = 0;
    for (std::string line; std::getline(lines, line);) {
        // The blanks around the word keep it from matching inside a package name or an option.
        if (line.find(" install ") != std::string::npos) {
            ++installs;
            EXPECT_NE(line.find("DPkg::Lock::Timeout="), std::string::npos) << line;
            EXPECT_NE(line.find(" desktop-file-utils "), std::string::npos) << line;
        }
    }
    // The run that comes second must find the packages already there after its wait and install
    // nothing.
    EXPECT_EQ(installs, 1) << readFile(calls);
    // Either run may be the one that installs or waits, so the messages are looked for in both
    // outputs together.
    const std::string said = readFile(scratch.file("one")) + readFile(scratch.file("two"));
    EXPECT_NE(said.find("setup-deps: installing "), std::string::npos) << said;
    EXPECT_NE(said.find("\n  cmake\n"), std::string::npos) << said;
    EXPECT_NE(said.find("waiting"), std::string::npos) << said;
}

} // namespace

TEST(SetupDeps, EachPurposeInstallsOnlyItsOwnPackages) {
    // Nothing is installed yet; the stand-in apt-get records what it is asked for.
    ScratchFolder scratch("quillard-setup-deps");
    const std::string bin = scratch.file("bin");
    fs::create_directories(bin);
    const std::string calls = scratch.file("calls");
    auto tool = [&bin](const std::string& name, const std::string& body) {
        std::ofstream(bin + "/" + name) << "#!/bin/sh\n" << body;
        fs::permissions(bin + "/" + name, fs::perms::owner_all);
    };
    tool("id", "echo 0\n");
    // Failing on every query makes each package look absent, so the install line names everything
    // a purpose asks for.
    tool("dpkg-query", "exit 1\n");
    tool("apt-get", "echo \"$*\" >> " + quoted(calls) + "\n");
    // Each case lists packages that must be on the install line and packages that must not. The
    // empty purpose stands for a call without arguments, which is expected to cover several
    // purposes at once.
    const struct {
        const char* purposes;
        std::vector<const char*> wanted;
        std::vector<const char*> unwanted;
    } cases[] = {
        {"build",
         {"cmake", "qt6-base-dev", "libpoppler-qt6-dev"},
         {"clang", "googletest", "libbenchmark-dev", "file"}},
        {"build test",
         {"cmake", "googletest", "file", "desktop-file-utils"},
         {"clang", "libbenchmark-dev"}},
        {"build package", {"cmake", "file", "dpkg-dev"}, {"clang", "googletest"}},
        {"build fuzz", {"cmake", "clang", "libclang-rt-14-dev"}, {"googletest"}},
        {"bench", {"libbenchmark-dev"}, {"cmake", "clang"}},
        {"check", {"clang-format", "clang-tidy"}, {"cmake", "googletest"}},
        {"", {"cmake", "googletest", "clang", "libbenchmark-dev", "file"}, {}},
    };
    for (const auto& c : cases) {
        // The record is cleared so that a case cannot pass on the packages requested by the one
        // before it.
        fs::remove(calls);
        // The purposes are not quoted, so "build test" reaches the script as two arguments and ""
        // as none.
        const Outcome done = run("PATH=" + quoted(bin) + ":\"$PATH\" " +
                                 quoted(kSource + "/scripts/setup-deps") + " " + c.purposes);
        ASSERT_EQ(done.status, 0) << c.purposes << ": " << done.output;
        std::string install;
        std::istringstream lines(readFile(calls));
        for (std::string line; std::getline(lines, line);)
            if (line.find(" install ") != std::string::npos)
                install = line + " ";
        for (const char* package : c.wanted)
            EXPECT_NE(install.find(std::string(" ") + package + " "), std::string::npos)
                << c.purposes << ": " << package << " in " << install;
        // A missing install line would satisfy this loop, but each case also has wanted packages,
        // so the loop above fails then.
        for (const char* package : c.unwanted)
            EXPECT_EQ(install.find(std::string(" ") + package + " "), std::string::npos)
                << c.purposes << ": " << package << " in " << install;
    }
    const Outcome unknown = run(quoted(kSource + "/scripts/setup-deps") + " tests");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.output, "setup-deps: unknown purpose 'tests' (one of: build test fuzz bench "
                              "package check fresh-machine)\n");
}
