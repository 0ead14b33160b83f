#include "client/req_objects.h"

#include "client/lst.h"

#include <string>

namespace {

void setCut(obj_t* obj, const char* field, std::string_view text, std::size_t width) {
    obj_set_str(obj, field, std::string(text.substr(0, width)).c_str());
}

void setText(obj_t* obj, const char* field, std::string_view text) {
    obj_set_str(obj, field, std::string(text).c_str());
}

template <typename Entry, typename Read>
std::optional<std::vector<Entry>> readList(const obj_t* reqlst, Read read) {
    const obj_t* list = reqlst ? obj_get_ref(reqlst, "listptr") : nullptr;
    if (list == nullptr)
        return std::nullopt;
    std::vector<Entry> entries;
    for (const obj_t* node = list; node; node = lst_next(node))
        if (const obj_t* element = lst_element(node))
            entries.push_back(read(element));
    return entries;
}

} // namespace

req_command req_read_command(const obj_t* command) {
    return {obj_get_enum(command, "cmdtype"), obj_get_str(command, "clientid"),
            obj_get_str(command, "passwd"), obj_get_long(command, "sessionid"),
            obj_get_ref(command, "objptr")};
}

obj_t* req_new_answer(int result, std::string_view errmsg) {
    obj_t* answer = obj_create("obj-cmdrsp");
    if (!answer)
        return nullptr;
    obj_set_enum(answer, "cmdtype", CMD_RSP);
    obj_set_bool(answer, "iscmd", 0);
    obj_set_word(answer, "result", result);
    setCut(answer, "errmsg", errmsg, OBJ_TEXT_MAX);
    return answer;
}

int req_answer_result(const obj_t* answer) {
    return obj_get_word(answer, "result");
}

void req_address_answer(obj_t* answer, const obj_t* command, obj_t* object) {
    obj_set_long(answer, "sessionid", obj_get_long(command, "sessionid"));
    obj_set_word(answer, "reference", obj_get_word(command, "reference"));
    obj_set_ref(answer, "objptr", object);
}

const char* req_client_id(const obj_t* request) {
    return request ? obj_get_str(request, "clientid") : nullptr;
}

const char* req_credential(const obj_t* request) {
    return request ? obj_get_str(request, "passwd") : nullptr;
}

obj_t* req_new_login_grant(const req_login_grant& grant) {
    obj_t* answer = obj_create("obj-reqcd");
    if (!answer)
        return nullptr;
    setText(answer, "clientid", grant.clientid);
    obj_set_long(answer, "sessionid", grant.sessionid);
    obj_set_word(answer, "majver", grant.majver);
    obj_set_word(answer, "minver", grant.minver);
    setText(answer, "relver", grant.relver);
    obj_set_word(answer, "prodcode", grant.prodcode);
    obj_set_enum(answer, "usrmode", grant.admin ? USR_ADMIN : USR_REG);
    obj_set_word(answer, "maxfiles", grant.maxfiles);
    obj_set_word(answer, "maxdests", grant.maxdests);
    obj_set_word(answer, "servport", grant.servport);
    return answer;
}

obj_t* req_new_user(std::string_view clientid, bool has_password) {
    obj_t* record = obj_create("obj-user");
    if (!record)
        return nullptr;
    setText(record, "clientid", clientid);
    obj_set_str(record, "passwd", has_password ? "*" : "");
    return record;
}

bool req_user_has_password(const obj_t* user) {
    const char* passwd = user ? obj_get_str(user, "passwd") : nullptr;
    return passwd && passwd[0];
}

int32_t req_list_type(const obj_t* reqlst) {
    return obj_get_enum(reqlst, "listtype");
}

obj_t* req_new_list(int32_t listtype) {
    obj_t* reqlst = obj_create("obj-reqlst");
    if (reqlst)
        obj_set_enum(reqlst, "listtype", listtype);
    return reqlst;
}

void req_set_list(obj_t* reqlst, obj_t* head) {
    obj_set_ref(reqlst, "listptr", head);
}

std::optional<std::vector<req_resource>> req_resources(const obj_t* reqlst) {
    return readList<req_resource>(reqlst, [](const obj_t* resource) {
        return req_resource{obj_get_str(resource, "rname"), obj_get_str(resource, "rdesc"),
                            obj_get_word(resource, "rtype")};
    });
}

obj_t* req_new_resource(std::string_view name, std::string_view description, int32_t type) {
    obj_t* resource = obj_create("obj-resource");
    if (!resource)
        return nullptr;
    setCut(resource, "rname", name, OBJ_NAME_MAX);
    setCut(resource, "rdesc", description, OBJ_TEXT_MAX);
    if (type != OBJ_UNSET)
        obj_set_word(resource, "rtype", type);
    return resource;
}

const char* req_resource_name(const obj_t* request) {
    return obj_is_type(request, "obj-resource") ? obj_get_str(request, "rname") : nullptr;
}

std::optional<std::vector<req_tag>> req_tags(const obj_t* reqlst) {
    return readList<req_tag>(reqlst, [](const obj_t* tag) {
        return req_tag{obj_get_str(tag, "tagname"), obj_get_str(tag, "tagdata"),
                       obj_get_enum(tag, "tagtype")};
    });
}

obj_t* req_new_tag(std::string_view name, std::string_view data, int32_t type) {
    obj_t* tag = obj_create("obj-ctag");
    if (!tag)
        return nullptr;
    setCut(tag, "tagname", name, OBJ_NAME_MAX);
    setCut(tag, "tagdata", data, OBJ_TEXT_MAX);
    obj_set_enum(tag, "tagtype", type);
    return tag;
}

obj_t* req_new_file(std::string_view pathname, std::string_view filetype) {
    obj_t* file = obj_create("obj-file");
    if (!file)
        return nullptr;
    setText(file, "pathname", pathname);
    setText(file, "filetype", filetype);
    return file;
}

const char* req_file_path(const obj_t* answer) {
    return obj_is_type(answer, "obj-file") ? obj_get_str(answer, "pathname") : nullptr;
}
