// Walking the files an object names: every set typ-path field of the object and of every
// object and list it holds, in table order. A list may hold elements of any type and
// images live both in bitmaps and in the signature area, so none is overlooked.
#pragma once

#include "client/lst.h"
#include "client/obj.h"

#include <string>

// Calls visit(holder, field, value, where) for each such field until visit returns false,
// when the walk returns false too. where names the holder as reached from obj: the fields
// that lead to it joined by ".", a list's items numbered from 1 ("bitmaps[2]", "sig");
// empty for obj itself.
template <typename Visit>
bool objpaths_walk(obj_t* obj, const Visit& visit, const std::string& where = {}) {
    if (!obj)
        return true;
    if (obj_is_type(obj, "obj-list")) {
        int item = 0;
        for (obj_t* node = obj; node; node = lst_next(node))
            if (!objpaths_walk(lst_element(node), visit,
                               where + "[" + std::to_string(++item) + "]"))
                return false;
        return true;
    }
    const obj_type* type = obj_type_of(obj);
    for (uint32_t i = 0; type && i < type->field_count; ++i) {
        const obj_field& field = type->fields[i];
        if (!field.stored)
            continue;
        if (field.kind == TYP_PATH) {
            const char* value = obj_get_str(obj, field.name);
            if (value && !visit(obj, field.name, std::string(value), where))
                return false;
        } else if ((field.kind == TYP_OBJ || field.kind == TYP_LIST) &&
                   !objpaths_walk(obj_get_ref(obj, field.name), visit,
                                  where.empty() ? field.name : where + "." + field.name)) {
            return false;
        }
    }
    return true;
}
