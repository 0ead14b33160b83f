/*
 * Answers a lone --help, -h or --version on standard output with exit status 0, and returns
 * nothing for any other command line so that the caller can carry on. The help is the fixed usage
 * text followed by the settings, template and help paths, each looked up at the moment it is
 * printed.
 */
#include "app/InformationOptions.h"

#include "QuillardBuildInfo.h"
#include "app/frame/HelpViewer.h"
#include "model/render/CoverFiles.h"
#include "platform/DataDirectory.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

namespace {

// The text ends with the "files:" heading because printHelp prints its list directly below it.
constexpr const char* kUsage =
    "usage: quillard [File=NAME ClientId=ID Password=PASSWORD [Server=HOST]]\n"
    "       quillard --help | --version\n"
    "\n"
    "Quillard designs the cover pages of the Tarn fax server.\n"
    "\n"
    "File=, ClientId= and Password= given together open the cover page NAME of the user\n"
    "ID at start: from the fax server HOST when Server= is given, else from the user's\n"
    "local cover pages. Any other argument is ignored; a leading \"-\" or \"/\" is dropped.\n"
    "Qt's own options (-platform, -style ...) are taken as usual.\n"
    "\n"
    "files:\n";

// The label is padded to 18 columns so that the paths line up; the longest, "settings defaults",
// has 17 characters, and a longer one than 18 would push its path out of line.
void printFile(const char* what, const QString& path, bool found) {
    std::printf("  %-18s %s%s\n", what, QFile::encodeName(path).constData(),
                found ? "" : " (not found)");
}

void printHelp() {
    std::fputs(kUsage, stdout);
    const QString settings = QFile::decodeName(
        QByteArray::fromStdString(platform::registryFilePath(platform::RegistryRoot::CurrentUser)));
    printFile("settings", settings, QFileInfo::exists(settings));
    const QString defaults =
        QFile::decodeName(QByteArray::fromStdString(platform::settingsDefaultsFile()));
    printFile("settings defaults", defaults, QFileInfo::exists(defaults));
    const QString machine = QFile::decodeName(QByteArray::fromStdString(
        platform::registryFilePath(platform::RegistryRoot::LocalMachine)));
    printFile("machine settings", machine, QFileInfo::exists(machine));
    const QString templateFile = QDir::cleanPath(coverTemplateFile(
        QDir::currentPath(), coverInstalledDataDirectory(), QStringLiteral("Template")));
    printFile("template", templateFile, QFileInfo::exists(templateFile));
    // HelpDirectory gives an empty string when neither place has the folder; the installed place
    // is then printed, marked as not found, so the user sees where the pages would belong.
    const QString help = HelpDirectory();
    printFile("help pages",
              help.isEmpty() ? coverInstalledDataDirectory() + QStringLiteral("/help") : help,
              !help.isEmpty());
}

} // namespace

std::optional<int> RunInformationOption(int argc, char** argv) {
    // argc counts the program name, so 2 means exactly one argument: "quillard --help File=A" has
    // 3 and gets no answer here.
    if (argc != 2)
        return std::nullopt;
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("quillard %s\n", QUILLARD_VERSION);
        return 0;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        printHelp();
        return 0;
    }
    return std::nullopt;
}
