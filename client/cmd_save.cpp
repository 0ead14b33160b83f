#include "client/cmd_save.h"

#include "client/conn.h"
#include "client/env.h"
#include "client/path.h"
#include "client/xml_obj.h"
#include "client/xml_write.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The save directory, created when missing; null when it cannot be had. The copies carry
// the session's password hash, and the temporary directory may be shared: a directory
// that is not this user's alone (made first by someone else, open to others, or a link)
// is not used.
const char* saveDir(char* buf, std::size_t size) {
    if (!path_join(buf, size, env_temp_dir(), "tarn-clnt.sav"))
        return nullptr;
    if (mkdir(buf, 0700) != 0 && errno != EEXIST)
        return nullptr;
    struct stat st {};
    if (lstat(buf, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
        (st.st_mode & 077) != 0)
        return nullptr;
    return buf;
}

} // namespace

void cmd_save(const obj_t* conn, const obj_t* obj, const xml_node* tree, const char* ext) {
    const int level = conn_level(conn, "savecmds");
    if (level == 0 || !tree)
        return;
    char dir[512];
    if (!saveDir(dir, sizeof dir))
        return;
    int32_t session = obj_get_long(obj, "sessionid");
    int32_t reference = obj_get_word(obj, "reference");
    char name[32];
    std::snprintf(name, sizeof name, "%04d-%03d.%s",
                  int((session == OBJ_UNSET ? int32_t(getpid()) : session) % 10000),
                  int(reference == OBJ_UNSET ? 0 : reference), ext);
    char path[576];
    if (!path_join(path, sizeof path, dir, name))
        return;
    char msg[XML_MSG_SIZE];
    xml_write_file(path, tree, level >= 2, msg);
}

void cmd_save_obj(const obj_t* conn, const obj_t* obj, const char* ext) {
    if (conn_level(conn, "savecmds") == 0)
        return;
    char msg[XML_MSG_SIZE];
    xml_node* tree = xml_from_obj(obj, msg);
    cmd_save(conn, obj, tree, ext);
    xml_free(tree);
}
