#include "client/cmd_save.h"

#include "client/conn.h"
#include "client/xml_obj.h"
#include "client/xml_write.h"
#include "platform/PrivateTempDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// The save directory inside this user's private temporary folder, both made when missing;
// empty when either cannot be had. The copies carry the session's password hash: a folder
// that is not this user's alone (made by someone else, or a link) is not used.
std::string saveDir() {
    const std::string privateDir =
        platform::tempFolder() + "/" + platform::privateTempDirectoryName();
    const std::string dir = privateDir + "/tarn-clnt.sav";
    if (platform::makePrivateDirectory(privateDir) != 0 || platform::makePrivateDirectory(dir) != 0)
        return {};
    return dir;
}

// Writes tree into a new file of this user's alone beside path, then renames it onto path:
// whatever stands at that name (a file, a link planted there) is replaced, never written
// through.
void writeSaved(const std::string& path, const xml_node* tree, bool includeFiles) {
    std::string scratch = path + ".XXXXXX";
    const int fd = ::mkstemp(scratch.data()); // mode 0600, in a folder of this user's alone
    if (fd < 0)
        return;
    ::close(fd);
    char msg[XML_MSG_SIZE];
    if (xml_write_file(scratch.c_str(), tree, includeFiles, msg) != 0 ||
        std::rename(scratch.c_str(), path.c_str()) != 0)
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
