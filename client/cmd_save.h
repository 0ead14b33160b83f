// Copies of commands and answers on disk, for diagnosis: while the connection's
// `savecmds` is not 0, each command sent, answer received and answer queued locally is
// written in the XML form to "tarn-clnt.sav" in this user's private folder below the
// library's temporary directory (env_temp_dir()/Quillard-<uid>,
// platform/PrivateTempDirectory.h), named "%04d-%03d" by session id and reference, with
// the extension "cmd" or "rsp". Each file is readable by the user only and replaces
// whatever had that name. File contents travel in them only with `savecmds` of 2 or more.
// A copy that cannot be saved is said once per process on standard error; the command
// goes on.
#pragma once

#include "client/obj.h"
#include "client/xml.h"

// Saves tree, the XML form of obj (whose `sessionid` and `reference` name the file).
void cmd_save(const obj_t* conn, const obj_t* obj, const xml_node* tree, const char* ext);

// The same for an object not yet in XML form.
void cmd_save_obj(const obj_t* conn, const obj_t* obj, const char* ext);
