#include "client/cmd_save.h"

#include "client/conn.h"
#include "client/env.h"
#include "client/xml_obj.h"
#include "client/xml_write.h"
#include "platform/PrivateTempDirectory.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Said once per process on standard error, whatever copies fail after the first: the
// switch that asked for them is a diagnostic one, and the copies are no part of a command.
void reportNotSaved(const std::string& where, const char* why) {
    static std::atomic_flag reported = ATOMIC_FLAG_INIT;
    if (!reported.test_and_set())
        std::fprintf(stderr, "Copies of commands and answers cannot be saved in %s: %s\n",
                     where.c_str(), why);
}

// The save directory inside this user's private folder below the library's temporary
// directory (the one received files default to), both made when missing; empty when
// either cannot be had. The copies carry the session's password hash: a folder that is
// not this user's alone (made by someone else, or a link) is not used.
std::string saveDir() {
    const std::string privateDir =
        std::string(env_temp_dir()) + "/" + platform::privateTempDirectoryName();
    const std::string dir = privateDir + "/tarn-clnt.sav";
    for (const std::string* step : {&privateDir, &dir})
        if (const int code = platform::makePrivateDirectory(*step)) {
            reportNotSaved(*step, std::strerror(code));
            return {};
        }
    return dir;
}

// Writes tree into a new file of this user's alone beside path, then renames it onto path:
// whatever stands at that name (a file, a link planted there) is replaced, never written
// through.
void writeSaved(const std::string& path, const xml_node* tree, bool includeFiles) {
    std::string scratch = path + ".XXXXXX";
    const int fd = ::mkstemp(scratch.data()); // mode 0600, in a folder of this user's alone
    if (fd < 0) {
        reportNotSaved(path, std::strerror(errno));
        return;
    }
    ::close(fd);
    char msg[XML_MSG_SIZE];
    if (xml_write_file(scratch.c_str(), tree, includeFiles, msg) != 0)
        reportNotSaved(path, msg);
    else if (std::rename(scratch.c_str(), path.c_str()) != 0)
        reportNotSaved(path, std::strerror(errno));
    else
        return;
    ::unlink(scratch.c_str());
}

} // namespace

void cmd_save(const obj_t* conn, const obj_t* obj, const xml_node* tree, const char* ext) {
    const int level = conn_level(conn, "savecmds");
    if (level == 0 || !tree)
        return;
    const std::string dir = saveDir();
    if (dir.empty())
        return;
    int32_t session = obj_get_long(obj, "sessionid");
    int32_t reference = obj_get_word(obj, "reference");
    char name[32];
    std::snprintf(name, sizeof name, "%04d-%03d.%s",
                  int((session == OBJ_UNSET ? int32_t(getpid()) : session) % 10000),
                  int(reference == OBJ_UNSET ? 0 : reference), ext);
    writeSaved(dir + "/" + name, tree, level >= 2);
}

void cmd_save_obj(const obj_t* conn, const obj_t* obj, const char* ext) {
    if (conn_level(conn, "savecmds") == 0)
        return;
    char msg[XML_MSG_SIZE];
    xml_node* tree = xml_from_obj(obj, msg);
    cmd_save(conn, obj, tree, ext);
    xml_free(tree);
}
