// The field tags of the benchmarks' cover pages: count tags of one shape, each shifted by
// its index, kept in a list built at its tail (so making a long list stays linear).
#pragma once

#include "client/obj.h"

inline obj_t* benchTagList(int count, const char* tagdesc, const char* fontname) {
    obj_t* list = nullptr;
    obj_t* last = nullptr;
    for (int i = 0; i < count; ++i) {
        obj_t* tag = obj_create("obj-cvrtag");
        obj_set_word(tag, "tagid", i + 1);
        obj_set_str(tag, "tagname", "tnm");
        obj_set_str(tag, "tagdesc", tagdesc);
        obj_set_enum(tag, "tagtype", TYP_REG);
        obj_set_word(tag, "left", 100 + i);
        obj_set_word(tag, "top", 200 + i);
        obj_set_word(tag, "width", 300);
        obj_set_word(tag, "height", 25);
        obj_set_enum(tag, "tagjust", JUS_LFIT);
        obj_set_str(tag, "fontname", fontname);
        obj_set_word(tag, "fontsize", 120);
        obj_set_bool(tag, "xparent", 0);
        obj_t* node = lst_node(tag);
        lst_insert_after(last, node);
        list = list ? list : node;
        last = node;
    }
    return list;
}
