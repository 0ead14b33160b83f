// The sample cover page of the client tests and the benchmarks: the page of
// tests/data/xml/example.xml ("Sample" with its one "To Name" field), and lists of tags of
// its field's shape for pages of any size.
#pragma once

#include "client/enums.h"
#include "client/lst.h"
#include "client/obj.h"

// The example's field tag (tnm at 100, 200, 300 x 25, Arial 12 pt), with tagid index + 1
// and moved index units right and down.
inline obj_t* sampleTag(int index, const char* tagdesc = "To Name",
                        const char* fontname = "Arial") {
    obj_t* tag = obj_create("obj-cvrtag");
    obj_set_word(tag, "tagid", index + 1);
    obj_set_str(tag, "tagname", "tnm");
    obj_set_str(tag, "tagdesc", tagdesc);
    obj_set_enum(tag, "tagtype", TYP_REG);
    obj_set_word(tag, "left", 100 + index);
    obj_set_word(tag, "top", 200 + index);
    obj_set_word(tag, "width", 300);
    obj_set_word(tag, "height", 25);
    obj_set_word(tag, "tagcols", 0);
    obj_set_word(tag, "tagrows", 0);
    obj_set_enum(tag, "tagjust", JUS_LFIT);
    obj_set_str(tag, "fontname", fontname);
    obj_set_word(tag, "fontsize", 120);
    obj_set_bool(tag, "xparent", 0);
    return tag;
}

// count sample tags in a list built at its tail (so making a long list stays linear).
inline obj_t* sampleTagList(int count, const char* tagdesc, const char* fontname) {
    obj_t* list = nullptr;
    obj_t* last = nullptr;
    for (int i = 0; i < count; ++i) {
        obj_t* node = lst_node(sampleTag(i, tagdesc, fontname));
        lst_insert_after(last, node);
        list = list ? list : node;
        last = node;
    }
    return list;
}

// The page of tests/data/xml/example.xml: "Sample" with its one "To Name" tag.
inline obj_t* sampleCover() {
    obj_t* cover = obj_create("obj-cvrinfo");
    obj_set_str(cover, "cvrname", "Sample");
    obj_set_str(cover, "cvrdesc", "Demo page");
    obj_set_str(cover, "cvrtype", "pcl");
    obj_set_str(cover, "pglength", "letter");
    obj_set_word(cover, "height", 1100);
    obj_set_ref(cover, "cvrtags", lst_node(sampleTag(0)));
    return cover;
}
