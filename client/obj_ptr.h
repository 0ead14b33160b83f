// Owning holders of the library's objects for C++ callers: each frees what it holds with
// the family's own free function, so no path of the caller (an early return, a failed test
// assertion, an exception of the caller's own) frees or forgets it by hand.
//
// obj_ptr   an object (obj_free; nested objects, lists and data blocks go with it)
// xml_ptr   an XML tree (xml_free)
// conn_ptr  a connection made by conn_create (conn_close, then obj_free); logging out
//           stays the owner's decision, since a holder cannot report a failed logout
#pragma once

#include "client/conn.h"
#include "client/obj.h"
#include "client/xml.h"

#include <memory>

struct obj_deleter {
    void operator()(obj_t* obj) const { obj_free(obj); }
};
using obj_ptr = std::unique_ptr<obj_t, obj_deleter>;

struct xml_deleter {
    void operator()(xml_node* tree) const { xml_free(tree); }
};
using xml_ptr = std::unique_ptr<xml_node, xml_deleter>;

struct conn_deleter {
    void operator()(obj_t* conn) const {
        conn_close(conn);
        obj_free(conn);
    }
};
using conn_ptr = std::unique_ptr<obj_t, conn_deleter>;

// Detaches the object or list a field of obj refers to and hands it to the caller (null
// when the field is unset); the field is left null.
inline obj_ptr obj_take_ref(obj_t* obj, const char* field) {
    obj_ptr taken(obj_get_ref(obj, field));
    obj_set_ref(obj, field, nullptr);
    return taken;
}
