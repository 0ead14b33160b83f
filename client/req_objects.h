// The objects that travel inside the requests of client/req.h and their answers, field by
// field, for both ends of the wire: tarn-faxd reads the requests and builds the answers
// with these functions, the designer reads the answers with them, so each field's name
// has this one home.
//
// Readers give views whose texts stay owned by the object read (null when a field is
// unset). Builders give a new object owned by the caller, or null when memory runs out.
// The names and texts of list entries and the error text are cut to their field's width;
// any other value that does not fit its field leaves the field unset.
#pragma once

#include "client/obj.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// What a command of the protocol (obj-cmdrsp) says of itself.
struct req_command {
    int32_t type = OBJ_UNSET; // cmdtype
    const char* clientid = nullptr;
    const char* passwd = nullptr; // the credential hash
    int32_t sessionid = OBJ_UNSET;
    obj_t* request = nullptr; // objptr, still owned by the command
};
req_command req_read_command(const obj_t* command);

// An answer (cmd-rsp, not a command) with its result and error text, and its result.
obj_t* req_new_answer(int result, std::string_view errmsg);
int req_answer_result(const obj_t* answer);
// Gives an answer the session and reference of the command it answers and its object
// (null for none), which the answer takes.
void req_address_answer(obj_t* answer, const obj_t* command, obj_t* object);

// The client id of a login request (obj-reqcd) or of a user request (obj-user), and the
// credential of a login request.
const char* req_client_id(const obj_t* request);
const char* req_credential(const obj_t* request);

// What a login grants (an obj-reqcd).
struct req_login_grant {
    std::string_view clientid;
    int32_t sessionid = OBJ_UNSET;
    int majver = 0;
    int minver = 0;
    std::string_view relver;
    int prodcode = 0;
    bool admin = false;
    int maxfiles = 0;
    int maxdests = 0;
    int servport = 0;
};
obj_t* req_new_login_grant(const req_login_grant& grant);

// A user's record as req_getuser gives it: the id and whether it has a password; the
// credential itself never travels.
obj_t* req_new_user(std::string_view clientid, bool has_password);
bool req_user_has_password(const obj_t* user);

// A resource list (obj-reqlst): its resource-type and its entries.
int32_t req_list_type(const obj_t* reqlst);
obj_t* req_new_list(int32_t listtype);
// Makes the list head the list's entries (the answer takes them).
void req_set_list(obj_t* reqlst, obj_t* head);

// An entry of a resource list: a cover page (type 0 a system page, 1 the user's own) or a
// PCL font (no type).
struct req_resource {
    const char* name = nullptr;        // rname, in the server's code page
    const char* description = nullptr; // rdesc
    int32_t type = OBJ_UNSET;          // rtype
};
// The entries front to back (elements that are no object left out); nullopt when the
// answer holds no list.
std::optional<std::vector<req_resource>> req_resources(const obj_t* reqlst);
// type OBJ_UNSET leaves rtype unset.
obj_t* req_new_resource(std::string_view name, std::string_view description, int32_t type);
// The cover page a request names by an obj-resource; null for any other object.
const char* req_resource_name(const obj_t* request);

// An entry of the server's tag list (obj-ctag).
struct req_tag {
    const char* name = nullptr; // tagname
    const char* data = nullptr; // tagdata
    int32_t type = OBJ_UNSET;   // tagtype, a cover-tag-type
};
// As req_resources.
std::optional<std::vector<req_tag>> req_tags(const obj_t* reqlst);
obj_t* req_new_tag(std::string_view name, std::string_view data, int32_t type);

// The answer of req_image: an obj-file naming the received image.
obj_t* req_new_file(std::string_view pathname, std::string_view filetype);
const char* req_file_path(const obj_t* answer);
