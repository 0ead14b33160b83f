// The set-text hook of obj-cmdrsp: a command is filled by name, and the names that are
// not its own belong to the request object it carries.
#include "client/objhooks.h"

int objcmdrsp_set_text(obj_t* cmd, const char* field, const void* text) {
    if (obj_find_field(cmd, field)) {
        return obj_generic_set_text(cmd, field, text);
    }
    obj_t* request = obj_get_ref(cmd, "objptr");
    return request ? obj_set_text(request, field, text) : -1;
}
