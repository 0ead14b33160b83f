// The requests the designer makes of the fax server, one function each over an open
// connection (client/conn.h). Each builds its request object, wraps it in a command,
// sends it and waits for the answer with the same reference.
//
// Success-flag requests give 0 or -1; object requests give the answer's object, now the
// caller's, or null. On every failure the connection's `result` and `errmsg` say why
// (obj_error_text). Objects passed in stay the caller's: what travels is a copy.
#pragma once

#include "client/obj.h"

// Logs in (not on a connection already logged in). altfax and program may be null.
int req_login(obj_t* conn, const char* clientid, const char* passwd, const char* altfax,
              const char* program, int actusr, int majver, int minver);
int req_logout(obj_t* conn);
// Whether the server answers; needs no login.
int req_noop(obj_t* conn);

// The server's resources of a resource-type (lst-covers, lst-pclfonts …): an obj-reqlst
// whose `listptr` holds obj-resource entries. listsub and listid may be null.
obj_t* req_reslist(obj_t* conn, int32_t listtype, const char* listsub, const char* listid);

// A cover page with its tags' interface details folded into their types: a tag whose
// `tagui` is true becomes typ-inf, and no tag keeps a `tagui`.
obj_t* req_cvrinfo(obj_t* conn, const char* name);
// The server's tag list (of one cover page when name is not empty), adjusted likewise.
obj_t* req_cvrtags(obj_t* conn, const char* name);
// A cover page, its images stored in the connection's `workdir`.
obj_t* req_getcvr(obj_t* conn, const char* name);
// Stores a copy of the cover page, its image files travelling inside the command.
int req_putcvr(obj_t* conn, const obj_t* cover);
int req_delcvr(obj_t* conn, const char* name);

// A user's record (null or empty clientid: the connection's; another id becomes the
// connection's); needs no login.
obj_t* req_getuser(obj_t* conn, const char* clientid);

// The server's image of a cover page filled from an envelope: an obj-file whose
// `pathname` is the received image in the connection's `workdir`.
obj_t* req_image(obj_t* conn, const obj_t* env, const obj_t* cover);
