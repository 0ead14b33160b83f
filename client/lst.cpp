/*
 * Keeps doubly linked lists whose nodes are themselves obj-list objects, a list being the pointer
 * to its first node. Operations that may change the head return the new one, which the caller must
 * store. Nodes refer to their elements without managing them: unlinking, deleting or freeing nodes
 * leaves the elements alone, so whoever holds the list must release them separately.
 */
#include "client/lst.h"

#include "client/alloc.h"
#include "client/obj.h"
#include "client/objstore.h"

namespace {

// A node's element and links live after the record header; obj-list's only field,
// objptr, is virtual.
struct node_links {
    obj_t* element;
    obj_t* next;
    obj_t* prev;
};

// The links start right behind the obj_t header, so this is valid only for obj-list records;
// callers check with is_node or otherwise know the node's type.
node_links* links(obj_t* node) {
    return reinterpret_cast<node_links*>(node + 1);
}
const node_links* links(const obj_t* node) {
    return reinterpret_cast<const node_links*>(node + 1);
}

const obj_type* list_type() {
    static const obj_type* const type = obj_find_type("obj-list");
    return type;
}

// Walks stop at anything that is not a node, so that an object stored where a list
// belongs is never read as one.
bool is_node(const obj_t* node) {
    return node && node->type == list_type();
}

} // namespace

obj_t* lst_node(obj_t* element) {
    obj_t* node = obj_generic_create(list_type());
    if (node) {
        links(node)->element = element;
    }
    return node;
}

obj_t* lst_next(const obj_t* node) {
    return is_node(node) ? links(node)->next : nullptr;
}
obj_t* lst_prev(const obj_t* node) {
    return is_node(node) ? links(node)->prev : nullptr;
}
obj_t* lst_element(const obj_t* node) {
    return is_node(node) ? links(node)->element : nullptr;
}

void lst_set_element(obj_t* node, obj_t* element) {
    if (is_node(node)) {
        links(node)->element = element;
    }
}

// A non-null object that is not a node counts as 1, since the walk ends after it.
std::size_t lst_count(const obj_t* list) {
    std::size_t count = 0;
    for (; list; list = lst_next(list)) {
        ++count;
    }
    return count;
}

obj_t* lst_last(obj_t* list) {
    while (lst_next(list)) {
        list = lst_next(list);
    }
    return list;
}

// An empty list simply becomes the chain. The chain must not already be part of the list, or the
// links would form a ring and later walks would not end.
obj_t* lst_append(obj_t* list, obj_t* chain) {
    if (!is_node(list)) {
        return list ? list : chain;
    }
    if (chain && !is_node(chain)) {
        return list;
    }
    obj_t* last = lst_last(list);
    links(last)->next = chain;
    if (chain) {
        links(chain)->prev = last;
    }
    return list;
}

// With A-C and the chain X-Y, inserting after A gives A-X-Y-C. The successor is saved first
// because the next line that sets A's link overwrites it.
obj_t* lst_insert_after(obj_t* node, obj_t* chain) {
    if (!node) {
        return chain;
    }
    if (!is_node(node) || !is_node(chain)) {
        return node;
    }
    obj_t* successor = links(node)->next;
    obj_t* chain_last = lst_last(chain);
    links(node)->next = chain;
    links(chain)->prev = node;
    links(chain_last)->next = successor;
    if (successor) {
        links(successor)->prev = chain_last;
    }
    return node;
}

// The predecessor is found by walking from list, not taken from the node's own prev. The node
// leaves with both links cleared, and when it was the head its successor is returned as the new
// one.
obj_t* lst_unlink(obj_t* list, obj_t* node) {
    if (!is_node(node)) {
        return list;
    }
    obj_t* predecessor = nullptr;
    if (list != node) {
        predecessor = list;
        while (predecessor && links(predecessor)->next != node) {
            predecessor = links(predecessor)->next;
        }
        if (!predecessor) {
            predecessor = links(node)->prev; // not in this list: mend its own chain
        }
    }
    obj_t* successor = links(node)->next;
    if (predecessor) {
        links(predecessor)->next = successor;
    }
    if (successor) {
        links(successor)->prev = predecessor;
    }
    links(node)->next = nullptr;
    links(node)->prev = nullptr;
    return list == node ? successor : list;
}

void lst_free_node(obj_t* node) {
    if (is_node(node)) {
        lib_free(node, __FILE__, __LINE__);
    }
}

obj_t* lst_delete(obj_t* list, obj_t* node) {
    obj_t* first = lst_unlink(list, node);
    lst_free_node(node);
    return first;
}

void lst_free_chain(obj_t* list) {
    while (list) {
        // The link must be read before the node that holds it is freed.
        obj_t* next = lst_next(list);
        lst_free_node(list);
        list = next;
    }
}

// The callbacks decide what a copy means for elements and how to undo it. If a node cannot be
// made, its element is dropped on its own, as it is in no chain yet, then the chain built so far,
// which may be null.
obj_t* lst__copy(const obj_t* list, obj_t* (*element_copy)(obj_t*), int (*element_drop)(obj_t*),
                 int (*chain_drop)(obj_t*)) {
    obj_t* copy = nullptr;
    obj_t* last = nullptr;
    for (; list; list = lst_next(list)) {
        obj_t* element = element_copy(lst_element(list));
        obj_t* node = lst_node(element);
        if (!node) {
            if (element_drop)
                element_drop(element);
            chain_drop(copy);
            return nullptr;
        }
        // Keeping the last node avoids a walk for each append. On the first turn last is null and
        // the call links nothing.
        lst_insert_after(last, node);
        copy = copy ? copy : node;
        last = node;
    }
    return copy;
}

// The new nodes share the elements of the source, so there is no element to drop on failure and
// only nodes are freed.
obj_t* lst_copy_chain(const obj_t* list) {
    return lst__copy(
        list, [](obj_t* element) { return element; }, nullptr,
        [](obj_t* chain) {
            lst_free_chain(chain);
            return 0;
        });
}
