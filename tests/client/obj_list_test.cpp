// Lists: chains of nodes that own their elements only through obj_free.
#include "obj_testing.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Makes a list node around a new tag. The node and its tag are released together when the list is
// passed to obj_free.
obj_t* tagged(int id) {
    obj_t* tag = obj_create("obj-cvrtag");
    obj_set_word(tag, "tagid", id);
    return lst_node(tag);
}

// The tag ids along the next links, checking that each previous link points back.
std::vector<int> ids(obj_t* list) {
    std::vector<int> seen;
    obj_t* previous = nullptr;
    for (obj_t* node = list; node; node = lst_next(node)) {
        // For the first node the previous link must be null, so the list passed in has to start at
        // its head.
        EXPECT_EQ(lst_prev(node), previous);
        seen.push_back(obj_get_word(lst_element(node), "tagid"));
        previous = node;
    }
    return seen;
}

// One list goes through all the edits, so each step depends on the order the step before left.
// Calls that can change the head return it, and the result has to be stored again.
TEST(ObjList, AppendInsertUnlinkAndDeleteKeepBothLinks) {
    obj_t* list = lst_append(nullptr, tagged(1));
    list = lst_append(list, tagged(4));
    EXPECT_EQ(ids(list), (std::vector<int>{1, 4}));

    obj_t* chain = lst_append(tagged(2), tagged(3));
    // The whole chain is spliced in, not just its first node: 2 and 3 land between 1 and 4. The
    // call returns the node inserted after, which here is also the head.
    EXPECT_EQ(lst_insert_after(list, chain), list);
    EXPECT_EQ(ids(list), (std::vector<int>{1, 2, 3, 4}));
    // With no node to insert after, the call hands back the chain. The list is left alone, as the
    // count of 4 below confirms.
    EXPECT_EQ(lst_insert_after(nullptr, chain), chain);
    EXPECT_EQ(obj_get_word(lst_element(lst_last(list)), "tagid"), 4);
    EXPECT_EQ(lst_count(list), 4u);

    obj_t* first = list;
    // Unlinking the head makes node 2 the new head. The removed node keeps its element and has
    // both links cleared, so it can be appended again.
    list = lst_unlink(list, first); // the first node
    EXPECT_EQ(ids(list), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(lst_next(first), nullptr);
    EXPECT_EQ(lst_prev(first), nullptr);
    list = lst_append(list, first);
    EXPECT_EQ(ids(list), (std::vector<int>{2, 3, 4, 1}));

    obj_t* middle = lst_next(list);
    // The holder takes the element before its node is deleted. Without it, nothing would free the
    // tag afterwards.
    obj_ptr element(lst_element(middle));
    list = lst_delete(list, middle); // the node goes, its element stays alive
    EXPECT_EQ(ids(list), (std::vector<int>{2, 4, 1}));
    EXPECT_EQ(obj_get_word(element.get(), "tagid"), 3);

    obj_t* last = lst_last(list);
    list = lst_unlink(list, last);
    EXPECT_EQ(ids(list), (std::vector<int>{2, 4}));
    // The returned node is the one inserted after, node 4, and not the head of the list.
    EXPECT_EQ(lst_insert_after(lst_last(list), last), lst_next(list));
    EXPECT_EQ(ids(list), (std::vector<int>{2, 4, 1}));
    obj_free(list); // the head moved with every edit: no holder followed it

    EXPECT_EQ(lst_last(nullptr), nullptr);
    EXPECT_EQ(lst_unlink(nullptr, nullptr), nullptr);
}

TEST(ObjList, CopiesShareOrDuplicateElements) {
    // The list holds tag 1, a node with no element, and tag 2, so both kinds of copy must also
    // cope with an empty node.
    obj_ptr list(lst_append(tagged(1), lst_append(lst_node(nullptr), tagged(2))));

    {
        // A shallow copy is freed with lst_free_chain: the nodes only.
        const std::unique_ptr<obj_t, decltype(&lst_free_chain)> shallow(lst_copy_chain(list.get()),
                                                                        lst_free_chain);
        ASSERT_EQ(lst_count(shallow.get()), 3u);
        EXPECT_EQ(lst_element(shallow.get()), lst_element(list.get()));
        EXPECT_EQ(lst_element(lst_next(shallow.get())), nullptr);
    }

    // obj_copy duplicates the elements as well as the nodes. The copy therefore owns its tags and
    // is released with obj_free, unlike the shallow one above.
    obj_ptr deep(obj_copy(list.get()));
    ASSERT_EQ(lst_count(deep.get()), 3u);
    EXPECT_NE(lst_element(deep.get()), lst_element(list.get()));
    EXPECT_EQ(obj_get_word(lst_element(lst_last(deep.get())), "tagid"), 2);
    EXPECT_EQ(lst_element(lst_next(deep.get())), nullptr);
    EXPECT_STREQ(obj_type_name(deep.get()), "obj-list");
    EXPECT_EQ(lst_copy_chain(nullptr), nullptr);
}

TEST(ObjList, HooksRefuseTextAndWalksStopAtObjectsThatAreNoNodes) {
    obj_ptr list(tagged(1));
    EXPECT_EQ(obj_set_text(list.get(), "objptr", "x"), -1);
    EXPECT_EQ(obj_get_text(list.get(), "objptr", nullptr), nullptr);
    EXPECT_EQ(obj_set_ref(list.get(), "objptr", nullptr), -1) << "objptr is virtual";

    obj_ptr tag = makeObj("obj-cvrtag");
    // On an object that is not a node the accessors return null, so a loop over lst_next ends
    // there.
    EXPECT_EQ(lst_next(tag.get()), nullptr);
    EXPECT_EQ(lst_element(tag.get()), nullptr);
}

} // namespace
