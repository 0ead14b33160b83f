// cvrtool's server commands: list, get, put, delete, tags and fonts, each one session
// with a fax server (log in, one request, log out). The server and the user come from
// the global options --server HOST[:PORT] and --user ID; the password is read from the
// terminal without echo, or from standard input with --password-stdin, and never taken
// from the command line. Only its hash is sent.
#include "client/cmd.h"
#include "client/conn.h"
#include "client/enums.h"
#include "client/lib_version.h"
#include "client/obj_ptr.h"
#include "client/pw.h"
#include "client/req.h"
#include "client/req_objects.h"
#include "client/result_obj.h"
#include "model/LocalCoverSave.h"
#include "model/render/CodePage.h"
#include "model/render/CoverFiles.h"
#include "tools/ToolArguments.h"
#include "tools/ToolCommand.h"
#include "tools/ToolPageFiles.h"
#include "tools/ToolReport.h"
#include "tools/ToolScratchDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <string_view>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

// Host and user stay in the locale's encoding here; Session::open converts them. The port keeps
// its default unless --server carries one.
struct ServerOptions {
    std::string host;
    int port = CONN_PORT_XML;
    std::string user;
    bool passwordStdin = false;
};

// Texts reach the server as the code page's bytes (model/render/CodePage.h), the terminal and
// the file system speak the locale's encoding: each crossing converts. False with the
// reason when the text holds a character the code page lacks.
bool toServer(const std::string& local, std::string* bytes, std::string* why) {
    // On failure bytes is left as it was and only why is set.
    const QString text = QString::fromLocal8Bit(local);
    if (const QString problem = codePageProblem(text); !problem.isEmpty()) {
        *why = problem.toStdString();
        return false;
    }
    *bytes = codePageString(text);
    return true;
}

// A server's text as printed: in the locale's encoding, its control characters escaped.
std::string shown(const char* bytes) {
    return toolPrintable(codePageText(bytes).toLocal8Bit().toStdString());
}

// put's flag: files outside the page's folder go too.
constexpr std::string_view kAllowOutside = "--allow-outside";

int usage(const std::string& why) {
    return toolUsage("--server HOST[:PORT] --user ID [--password-stdin] "
                     "list|get NAME [DIR]|put [--allow-outside] DIR|delete NAME|tags|fonts",
                     why);
}

// Takes the global options off the front of args; the rest are the command's own ("--"
// among them, which ends the options).
bool parseOptions(std::span<char*>& args, ServerOptions* options, std::string* why) {
    while (!args.empty() && std::string_view(args[0]).starts_with("--") &&
           args[0] != kAllowOutside && std::string_view(args[0]) != "--") {
        const std::string_view option = args[0];
        if (option == "--password-stdin") {
            options->passwordStdin = true;
            args = args.subspan(1);
            continue;
        }
        if (option != "--server" && option != "--user") {
            *why = "unknown option " + std::string(option);
            return false;
        }
        if (args.size() < 2) {
            *why = std::string(option) + " needs a value";
            return false;
        }
        std::string value = args[1];
        args = args.subspan(2);
        if (option == "--user") {
            options->user = value;
            continue;
        }
        const auto colon = value.rfind(':');
        if (colon != std::string::npos) {
            char* end = nullptr;
            const long port = std::strtol(value.c_str() + colon + 1, &end, 10);
            if (*end != '\0' || port < 1 || port > 65535) {
                *why = "invalid port in " + value;
                return false;
            }
            options->port = int(port);
            value.resize(colon);
        }
        options->host = value;
    }
    if (options->host.empty() || options->user.empty()) {
        *why = "--server and --user are required";
        return false;
    }
    return true;
}

// Overwrites a password once it has been hashed.
void wipe(std::string& secret) {
    // Volatile keeps the compiler from dropping stores that nothing reads afterwards. The string
    // is cleared only after the loop, which needs its size.
    volatile char* bytes = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i)
        bytes[i] = 0;
    secret.clear();
}

// Removes a whole run of line ends, so input with "\r\n" yields the same password as input with
// "\n".
void chopLineEnd(std::string& line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
}

bool readPasswordFromTerminal(std::string* password, std::string* why) {
    // The terminal is opened by name, so the prompt works even when standard input and output are
    // redirected.
    const int tty = open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0) {
        *why = "no terminal to read the password from (use --password-stdin)";
        return false;
    }
    termios saved{};
    // Remembers whether saved holds real settings; only then is echo switched off and later put
    // back.
    const bool isTerminal = tcgetattr(tty, &saved) == 0;
    if (isTerminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH also discards input typed before the prompt, so that it does not become part
        // of the password.
        tcsetattr(tty, TCSAFLUSH, &quiet);
    }
    static const char prompt[] = "Password: ";
    ssize_t ignored = write(tty, prompt, sizeof prompt - 1);
    char c;
    // Reading ends at the newline, at end of input or on an error. Whatever came before it is the
    // password, and an empty one is accepted here.
    while (read(tty, &c, 1) == 1 && c != '\n')
        password->push_back(c);
    if (isTerminal)
        tcsetattr(tty, TCSAFLUSH, &saved);
    // With echo off the user's own newline did not show, so one is written to move later output
    // off the prompt's line.
    ignored = write(tty, "\n", 1);
    (void)ignored;
    close(tty);
    chopLineEnd(*password);
    return true;
}

// The hash of the user's password, read as the options say.
bool passwordHash(const ServerOptions& options, char* hash, std::string* why) {
    std::string password;
    if (options.passwordStdin) {
        // Only the first line of standard input is taken.
        std::getline(std::cin, password);
        chopLineEnd(password);
    } else if (!readPasswordFromTerminal(&password, why)) {
        return false;
    }
    // Hashed from the code page's bytes, as the designer hashes it.
    std::string bytes;
    // The result is kept in a variable so that the password is wiped before either outcome
    // returns.
    const bool usable = toServer(password, &bytes, why);
    wipe(password);
    if (!usable)
        return false;
    const bool ok = pw_crypt(bytes.c_str(), pw_salt(), hash) != nullptr;
    wipe(bytes);
    if (!ok)
        *why = "the password salt setting is not usable";
    return ok;
}

// One logged-in session; received files go to a private work directory removed at the end.
class Session {
public:
    ~Session() {
        if (m_conn && conn_logged_in(m_conn.get()))
            req_logout(m_conn.get());
        m_conn.reset(); // before its work directory goes
    }

    bool open(const ServerOptions& options, std::string* why) {
        std::string host, user;
        if (!toServer(options.host, &host, why) || !toServer(options.user, &user, why))
            return false;
        char hash[PW_CRYPT_SIZE];
        if (!passwordHash(options, hash, why) || !m_workdir.make(why))
            return false;
        m_conn.reset(conn_create(nullptr, nullptr, m_workdir.path().c_str(), host.c_str(), 0));
        if (!m_conn) {
            *why = "No memory";
            return false;
        }
        conn_set_port(m_conn.get(), options.port, CMD_DEFAULT_TIMEOUT);
        if (conn_open(m_conn.get()) != 0 ||
            req_login(m_conn.get(), user.c_str(), hash, nullptr, "cvrtool", 0, lib_version_major(),
                      lib_version_minor()) != 0) {
            *why = error();
            return false;
        }
        return true;
    }

    obj_t* conn() const { return m_conn.get(); }
    // Mostly the server's own text, in the code page like every other.
    std::string error() const {
        return codePageText(obj_error_text(m_conn.get())).toLocal8Bit().toStdString();
    }
    QString workdir() const { return QString::fromLocal8Bit(m_workdir.path().c_str()); }

private:
    ToolScratchDir m_workdir; // declared first, so that it goes after the connection
    conn_ptr m_conn;
};

const char* text(const char* value) {
    return value ? value : "";
}

// What a resource's line shows after its name.
enum class ResourceDetail { Type, Description };

// Prints one line per resource of a list answer: its name and its type or description.
int printResources(const obj_t* list, ResourceDetail detail) {
    for (const req_resource& entry : req_resources(list).value_or(std::vector<req_resource>())) {
        if (detail == ResourceDetail::Type) {
            std::printf("%s\t%s\n", shown(text(entry.name)).c_str(),
                        entry.type == OBJ_UNSET ? "" : std::to_string(entry.type).c_str());
        } else {
            std::printf("%s\t%s\n", shown(text(entry.name)).c_str(),
                        shown(text(entry.description)).c_str());
        }
    }
    return 0;
}

int listResources(Session& session, int32_t type, ResourceDetail detail) {
    obj_ptr list(req_reslist(session.conn(), type, nullptr, nullptr));
    if (!list)
        return toolFailure(session.error());
    return printResources(list.get(), detail);
}

// Whether path is a file received with the answer, not merely one that the answer names:
// the server's text must not pick which of this machine's files are moved.
bool receivedFile(const QString& path, const QString& workdir) {
    return QDir::cleanPath(QFileInfo(path).absolutePath()) ==
           QDir::cleanPath(QDir(workdir).absolutePath());
}

// Lays a fetched cover page out as a local one: DIR/NAME/NAME.cvr with its images beside.
int storeLocally(obj_t* cover, const QString& dir, const QString& name, const QString& workdir) {
    // The order matters: Begin prepares the place, the images are moved and their new paths
    // entered in the record, and Commit then writes the record with those paths. A failure at any
    // image returns before Commit.
    CLocalCoverSave save(dir, name);
    int error = 0;
    if (!save.Begin(&error))
        return toolFailure("cannot create " + save.Directory().toStdString() + ": " +
                           std::strerror(error));
    for (obj_t* node = obj_get_ref(cover, "bitmaps"); node; node = lst_next(node)) {
        obj_t* bitmap = lst_element(node);
        const char* received = bitmap ? obj_get_str(bitmap, "pathname") : nullptr;
        if (!received)
            continue;
        const QString source = QString::fromLocal8Bit(received);
        if (!receivedFile(source, workdir))
            return toolFailure("the answer names image " + std::string(received) +
                               " without sending it");
        const QString image = coverImageTitle(source);
        // An image has two paths, asked for separately: WritePath is where the file goes now,
        // RecordPath what the cover page's record says.
        const QString target = save.WritePath(image);
        // QFile::rename does not overwrite an existing target, and falls back to copying when the
        // work directory lies on another file system.
        if (!QFile::rename(source, target))
            return toolFailure("cannot store image " + target.toStdString());
        if (obj_set_str(bitmap, "pathname",
                        QFile::encodeName(save.RecordPath(image)).constData()) != 0)
            return toolFailure("image path too long for " + save.RecordPath(image).toStdString());
    }
    if (!save.Commit(cover))
        return toolFailure("cannot write " + save.ObjectFile().toStdString() + ": " +
                           save.ErrorText().toStdString());
    std::printf("%s\n", save.ObjectFile().toLocal8Bit().constData());
    return 0;
}

// The images received with the page lie in the session's work directory, so they must be moved out
// before the session ends. The name has already been checked in run.
int getCover(Session& session, const char* name, const char* dir) {
    obj_ptr cover(req_getcvr(session.conn(), codePageString(QString::fromLocal8Bit(name)).c_str()));
    if (!cover)
        return toolFailure(session.error());
    // Absolute, so that the stored image paths hold wherever the page is opened from.
    return storeLocally(cover.get(), QDir(QString::fromLocal8Bit(dir)).absolutePath(),
                        QString::fromLocal8Bit(name), session.workdir());
}

// Reads DIR/NAME.cvr (NAME being DIR's last component) and points its images at files
// that exist here, which must lie in DIR unless allowOutside.
obj_ptr readLocal(const QString& dir, bool allowOutside, std::string* why) {
    const QString clean = QDir::cleanPath(dir);
    const QString name = QFileInfo(clean).fileName();
    const QString problem = coverNameProblem(name);
    if (!problem.isEmpty()) {
        *why = problem.toStdString();
        return nullptr;
    }
    const QString file = clean + QLatin1Char('/') + name + QLatin1String(".cvr");
    obj_ptr cover(obj_read_file("obj-cvrinfo", QFile::encodeName(file).constData()));
    if (!cover) {
        *why = "cannot read " + file.toStdString() + ": " + obj_io_error(nullptr);
        return nullptr;
    }
    // Locally a page is known by its directory; the server shall know it by the same name.
    obj_set_str(cover.get(), "cvrname", codePageString(name).c_str());
    const std::string taken =
        toolTakePageFiles(cover.get(), {QFile::encodeName(clean).toStdString(), {}, allowOutside});
    if (!taken.empty()) {
        *why = file.toLocal8Bit().toStdString() + ": " + taken;
        return nullptr;
    }
    return cover;
}

int run(std::span<char*> args, const char* command) {
    ServerOptions options;
    std::string why;
    if (!parseOptions(args, &options, &why))
        return usage(why);
    const std::string_view which = command;
    // put's own flag may stand anywhere among its arguments.
    ToolArguments putArgs;
    std::vector<char*> operands;
    bool allowOutside = false;
    if (which == "put") {
        putArgs = toolParseArguments(args, {}, {kAllowOutside});
        if (putArgs.problem != ToolArguments::Problem::None)
            return usage("unknown option " + putArgs.problemOption);
        allowOutside = putArgs.flag(kAllowOutside);
        for (std::string& operand : putArgs.positional)
            operands.push_back(operand.data());
        args = operands;
    } else if (!args.empty() && std::string_view(args[0]) == "--") {
        args = args.subspan(1);
    }
    const std::size_t least = which == "get" || which == "put" || which == "delete" ? 1 : 0;
    const std::size_t most = which == "get" ? 2 : least;
    if (args.size() < least || args.size() > most)
        return usage("wrong number of arguments for " + std::string(which));
    if ((which == "get" || which == "delete") &&
        !coverNameProblem(QString::fromLocal8Bit(args[0])).isEmpty())
        return toolFailure(coverNameProblem(QString::fromLocal8Bit(args[0])).toStdString());

    obj_ptr local;
    if (which == "put" && !(local = readLocal(QString::fromLocal8Bit(args[0]), allowOutside, &why)))
        return toolFailure(why);

    Session session;
    if (!session.open(options, &why))
        return toolFailure(why);
    if (which == "list")
        return listResources(session, LST_COVERS, ResourceDetail::Type);
    if (which == "fonts")
        return listResources(session, LST_PCLFONTS, ResourceDetail::Description);
    if (which == "get")
        return getCover(session, args[0], args.size() > 1 ? args[1] : ".");
    if (which == "put")
        return req_putcvr(session.conn(), local.get()) == 0 ? 0 : toolFailure(session.error());
    if (which == "delete")
        return req_delcvr(session.conn(),
                          codePageString(QString::fromLocal8Bit(args[0])).c_str()) == 0
                   ? 0
                   : toolFailure(session.error());
    obj_ptr tags(req_cvrtags(session.conn(), nullptr));
    if (!tags)
        return toolFailure(session.error());
    for (const req_tag& tag : req_tags(tags.get()).value_or(std::vector<req_tag>()))
        std::printf("%s\t%s\n", shown(text(tag.name)).c_str(), enum_name(tag.type));
    return 0;
}

} // namespace

extern const ToolCommand cmdList{"list", "list",
                                 "the server's cover pages: name and type, one per line",
                                 [](std::span<char*> args) { return run(args, "list"); }};
extern const ToolCommand cmdGet{
    "get", "get NAME [DIR]",
    "fetch a cover page from the server into DIR/NAME/NAME.cvr with its images beside it "
    "(DIR defaults to the current directory)",
    [](std::span<char*> args) { return run(args, "get"); }};
extern const ToolCommand cmdPut{
    "put", "put [--allow-outside] DIR",
    "store the local cover page DIR/NAME.cvr (NAME: DIR's last part) on the server with its "
    "images, which must lie in DIR unless --allow-outside is given",
    [](std::span<char*> args) { return run(args, "put"); }};
extern const ToolCommand cmdDelete{"delete", "delete NAME", "delete a cover page on the server",
                                   [](std::span<char*> args) { return run(args, "delete"); }};
extern const ToolCommand cmdTags{"tags", "tags",
                                 "the server's cover page tags: name and type, one per line",
                                 [](std::span<char*> args) { return run(args, "tags"); }};
extern const ToolCommand cmdFonts{"fonts", "fonts",
                                  "the server's PCL font list: name and description, one per line",
                                  [](std::span<char*> args) { return run(args, "fonts"); }};
