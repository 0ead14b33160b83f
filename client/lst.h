// Lists: chains of obj-list nodes. Null is the empty list; the value of a typ-list field
// is the first node. A node owns its element, which may be null; the lst_ functions
// never free elements (obj_free of a list does).
#pragma once

#include <cstddef>

struct obj_t;

obj_t* lst_node(obj_t* element);
obj_t* lst_append(obj_t* list, obj_t* chain);
obj_t* lst_insert_after(obj_t* node, obj_t* chain);
obj_t* lst_last(obj_t* list);
obj_t* lst_unlink(obj_t* list, obj_t* node);
obj_t* lst_delete(obj_t* list, obj_t* node);
void lst_free_node(obj_t* node);
void lst_free_chain(obj_t* list);
obj_t* lst_copy_chain(const obj_t* list);
// Not part of the face: the loop of both list copies (lst_copy_chain shares the elements,
// objlist_copy copies them). A new chain whose nodes hold element_copy(element); when a
// node cannot be made, what it was to hold goes with element_drop (when given) and the
// chain made so far with chain_drop, and the result is null.
obj_t* lst__copy(const obj_t* list, obj_t* (*element_copy)(obj_t*), int (*element_drop)(obj_t*),
                 int (*chain_drop)(obj_t*));
// Walking: for (obj_t* n = list; n; n = lst_next(n)) use(lst_element(n));
obj_t* lst_next(const obj_t* node);
obj_t* lst_prev(const obj_t* node);
obj_t* lst_element(const obj_t* node);
void lst_set_element(obj_t* node, obj_t* element); // the old element is not freed
std::size_t lst_count(const obj_t* list);
