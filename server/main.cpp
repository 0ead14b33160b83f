// tarn-faxd: the reference Tarn fax server for everything the cover page designer asks of a
// server. See FaxdConfig::usage() for the command line.
#include "QuillardBuildInfo.h"
#include "client/pw.h"
#include "client/xml_parse.h"
#include "model/render/CodePage.h"
#include "server/CredentialHash.h"
#include "server/DataDir.h"
#include "server/FaxServer.h"
#include "server/ServerLog.h"

#include <QGuiApplication>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

FaxServer* g_server = nullptr;

void onSignal(int) {
    if (g_server)
        g_server->stop();
}

int fail(const std::string& text) {
    std::fprintf(stderr, "tarn-faxd: %s\n", text.c_str());
    return 1;
}

// A failure whose text begins with a file of the data directory named relative to it
// ("./users: ..."), shown with the directory as given.
int failIn(const std::string& dataDir, std::string text) {
    if (text.size() > 1 && text[0] == '.' && (text[1] == '/' || text[1] == ':'))
        text.replace(0, 1, dataDir);
    return fail(text);
}

// The new user's password from standard input (one line), echo off on a terminal.
std::string readPassword() {
    bool terminal = ::isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::fputs("Password: ", stderr);
        ::tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string password;
    std::getline(std::cin, password);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    return password;
}

// The users file keeps a hash of the credential the designer will send for the password.
// An unchanged password keeps its hash, so that the user's sessions go on (a new role, say).
std::string storedHash(const UserStore& users, const std::string& clientId,
                       const std::string& credential) {
    const std::optional<FaxdUser> existing = users.find(clientId);
    if (existing && !isPlainCredential(existing->hash) &&
        credentialMatches(existing->hash, credential))
        return existing->hash;
    return credential.empty() ? "" : hashCredential(credential);
}

// dataDir: the data directory as given, for the texts; the process works inside it.
int administer(FaxdState& state, const std::string& dataDir) {
    std::string error;
    const FaxdConfig& config = state.config;
    switch (config.action) {
    case FaxdConfig::Action::AddUser: {
        // Hashed from the code page's bytes, as the designer hashes what its user types.
        std::string password = readPassword();
        const QString typed = QString::fromLocal8Bit(password);
        password.assign(password.size(), '\0');
        if (const QString problem = codePageProblem(typed); !problem.isEmpty())
            return fail(problem.toStdString());
        if (typed.isEmpty() && !config.noPassword)
            return fail("an empty password is refused unless --no-password is given");
        std::string bytes = codePageString(typed);
        char credential[PW_CRYPT_SIZE] = "";
        const bool made = bytes.empty() || pw_crypt(bytes.c_str(), pw_salt(), credential);
        bytes.assign(bytes.size(), '\0');
        const std::string hash = made ? storedHash(state.users, config.userId, credential) : "";
        const bool hashed = made && (!*credential || !hash.empty());
        ::explicit_bzero(credential, sizeof credential);
        if (!hashed)
            return fail("cannot hash the password");
        if (!state.users.put({config.userId, hash, config.userIsAdmin}, error))
            return failIn(dataDir, error);
        std::printf("user %s stored\n", config.userId.c_str());
        return 0;
    }
    case FaxdConfig::Action::RemoveUser: {
        const std::optional<FaxdUser> user = state.users.find(config.userId);
        if (!state.users.remove(config.userId, error))
            return failIn(dataDir, error);
        std::printf("user %s removed\n", config.userId.c_str());
        // The pages go with --purge; otherwise they are kept out of covers/users, so that a
        // later user of the same id does not inherit them.
        namespace fs = std::filesystem;
        std::error_code ec;
        const std::string pages = "covers/users/" + user->clientId;
        if (!fs::exists(pages, ec))
            return 0;
        if (config.purge) {
            fs::remove_all(pages, ec);
            if (ec)
                return fail(dataDir + "/" + pages + ": " + ec.message());
            std::printf("pages of %s removed\n", user->clientId.c_str());
            return 0;
        }
        const std::string kept =
            "covers/removed/" + user->clientId + "-" + std::to_string(std::time(nullptr));
        fs::create_directories("covers/removed", ec);
        if (!ec)
            fs::rename(pages, kept, ec);
        if (ec)
            return fail(dataDir + "/" + pages + ": " + ec.message());
        std::printf("pages of %s kept in %s/%s\n", user->clientId.c_str(), dataDir.c_str(),
                    kept.c_str());
        return 0;
    }
    case FaxdConfig::Action::ListUsers:
        for (const FaxdUser& user : state.users.users())
            std::printf("%s\t%s\t%s\n", user.clientId.c_str(), user.admin ? "admin" : "user",
                        user.hash.empty() ? "no password" : "password");
        return 0;
    case FaxdConfig::Action::Serve:
        break;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    FaxdConfig config;
    std::string error;
    bool help = false;
    if (!config.parse(argc, argv, error, help)) {
        std::fprintf(stderr, "tarn-faxd: %s\n%s", error.c_str(), FaxdConfig::usage().c_str());
        return 2;
    }
    for (const std::string& warning : config.warnings)
        std::fprintf(stderr, "tarn-faxd: %s\n", warning.c_str());
    if (help) {
        std::fputs(FaxdConfig::usage().c_str(), stdout);
        return 0;
    }
    if (config.printVersion) {
        std::printf("tarn-faxd %s\n", QUILLARD_VERSION);
        return 0;
    }
    // Pages, images and the users file are the users' own: nothing the server makes is
    // readable by others (covers/ 0700, files 0600).
    ::umask(077);
    FaultPlan faults;
    for (const std::string& spec : config.faults)
        if (!faults.add(spec, error))
            return fail(error);
    // The server and its administration work inside the data directory and name what is
    // there relative to it, so that the paths they build stay short however long --data is:
    // a command names the files it brings or receives by paths of at most 255 characters,
    // and no path the system takes may be longer than PATH_MAX.
    const std::string dataDir = config.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec)
        return fail(dataDir + ": " + ec.message());
    if (!config.portFile.empty())
        config.portFile = std::filesystem::absolute(config.portFile, ec).string();
    if (!config.logFile.empty())
        config.logFile = std::filesystem::absolute(config.logFile, ec).string();
    if (::chdir(dataDir.c_str()) != 0)
        return fail(dataDir + ": " + std::strerror(errno));
    config.dataDir = ".";
    if (config.action != FaxdConfig::Action::Serve) {
        // Administration touches the users file only: a server may be running on the
        // directory, its scratch folders and puts in progress are its own.
        FaxdState state(config);
        if (!state.users.load(error))
            return failIn(dataDir, error);
        return administer(state, dataDir);
    }
    // One server per data directory: the start's clean-up of scratch folders and
    // interrupted puts would undo another server's work. The lock ends with the process.
    const int lock = ::open("lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0)
        return fail(lock < 0 ? dataDir + "/lock: " + std::strerror(errno)
                             : "another tarn-faxd serves " + dataDir);
    if (!config.logFile.empty() && !ServerLog::toFile(config.logFile, config.logSizeCap, error))
        return fail(error);
    if (!prepareDataDir(config.dataDir, error))
        return failIn(dataDir, error);
    FaxdState state(config);
    int rewritten = 0;
    if (!state.users.load(error) || !state.lists.load(config.dataDir, error) ||
        !state.users.hashPlainCredentials(rewritten, error))
        return failIn(dataDir, error);
    if (rewritten > 0)
        std::fprintf(stderr, "tarn-faxd: %d password%s of the users file now stored as hashes\n",
                     rewritten, rewritten == 1 ? "" : "s");

    // Imaging draws text, which needs Qt's font database; no display is ever used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication qt(qtArgc, argv);

    xml_set_size_cap(config.sizeCap);
    FaxServer server(state, faults);
    if (!server.listen(error))
        return fail(error);
    g_server = &server;
    struct sigaction action {};
    action.sa_handler = onSignal;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::fprintf(stderr, "tarn-faxd: serving %s on %s:%d\n", dataDir.c_str(),
                 config.listenHost.c_str(), server.port());
    if (!config.portFile.empty()) {
        std::string temp = config.portFile + ".tmp";
        if (FILE* out = std::fopen(temp.c_str(), "w")) {
            std::fprintf(out, "%d\n", server.port());
            std::fclose(out);
            std::rename(temp.c_str(), config.portFile.c_str());
        }
    }
    if (config.readyFd >= 0) {
        const std::string ready = std::to_string(server.port()) + "\n";
        if (::write(config.readyFd, ready.data(), ready.size()) != ssize_t(ready.size()))
            std::fprintf(stderr, "tarn-faxd: --ready-fd %d: %s\n", config.readyFd,
                         std::strerror(errno));
        ::close(config.readyFd);
    }
    server.run();
    g_server = nullptr;
    std::fprintf(stderr, "tarn-faxd: stopped\n");
    return 0;
}
