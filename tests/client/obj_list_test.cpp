// Lists: chains of nodes that own their elements only through obj_free.
#include "obj_testing.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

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
        EXPECT_EQ(lst_prev(node), previous);
        seen.push_back(obj_get_word(lst_element(node), "tagid"));
        previous = node;
    }
    return seen;
}

void freeList(obj_t* list) {
    obj_free(list);
}

TEST(ObjList, AppendInsertUnlinkAndDeleteKeepBothLinks) {
    obj_t* list = lst_append(nullptr, tagged(1));
    list = lst_append(list, tagged(4));
    EXPECT_EQ(ids(list), (std::vector<int>{1, 4}));

    obj_t* chain = lst_append(tagged(2), tagged(3));
    EXPECT_EQ(lst_insert_after(list, chain), list);
    EXPECT_EQ(ids(list), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(lst_insert_after(nullptr, chain), chain);
    EXPECT_EQ(obj_get_word(lst_element(lst_last(list)), "tagid"), 4);
    EXPECT_EQ(lst_count(list), 4u);

    obj_t* first = list;
    list = lst_unlink(list, first); // the first node
    EXPECT_EQ(ids(list), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(lst_next(first), nullptr);
    EXPECT_EQ(lst_prev(first), nullptr);
    list = lst_append(list, first);
    EXPECT_EQ(ids(list), (std::vector<int>{2, 3, 4, 1}));

    obj_t* middle = lst_next(list);
    obj_t* element = lst_element(middle);
    list = lst_delete(list, middle); // the node goes, its element stays alive
    EXPECT_EQ(ids(list), (std::vector<int>{2, 4, 1}));
    EXPECT_EQ(obj_get_word(element, "tagid"), 3);
    obj_free(element);

    obj_t* last = lst_last(list);
    list = lst_unlink(list, last);
    EXPECT_EQ(ids(list), (std::vector<int>{2, 4}));
    EXPECT_EQ(lst_insert_after(lst_last(list), last), lst_next(list));
    EXPECT_EQ(ids(list), (std::vector<int>{2, 4, 1}));
    freeList(list);

    EXPECT_EQ(lst_last(nullptr), nullptr);
    EXPECT_EQ(lst_unlink(nullptr, nullptr), nullptr);
}

TEST(ObjList, CopiesShareOrDuplicateElements) {
    obj_t* list = lst_append(tagged(1), lst_append(lst_node(nullptr), tagged(2)));

    obj_t* shallow = lst_copy_chain(list);
    ASSERT_EQ(lst_count(shallow), 3u);
    EXPECT_EQ(lst_element(shallow), lst_element(list));
    EXPECT_EQ(lst_element(lst_next(shallow)), nullptr);
    lst_free_chain(shallow); // frees the nodes only

    obj_t* deep = obj_copy(list);
    ASSERT_EQ(lst_count(deep), 3u);
    EXPECT_NE(lst_element(deep), lst_element(list));
    EXPECT_EQ(obj_get_word(lst_element(lst_last(deep)), "tagid"), 2);
    EXPECT_EQ(lst_element(lst_next(deep)), nullptr);
    EXPECT_STREQ(obj_type_name(deep), "obj-list");
    freeList(deep);
    freeList(list);
    EXPECT_EQ(lst_copy_chain(nullptr), nullptr);
}

TEST(ObjList, HooksRefuseTextAndWalksStopAtObjectsThatAreNoNodes) {
    obj_t* list = tagged(1);
    EXPECT_EQ(obj_set_text(list, "objptr", "x"), -1);
    EXPECT_EQ(obj_get_text(list, "objptr", nullptr), nullptr);
    EXPECT_EQ(obj_set_ref(list, "objptr", nullptr), -1) << "objptr is virtual";
    freeList(list);

    obj_ptr tag = makeObj("obj-cvrtag");
    EXPECT_EQ(lst_next(tag.get()), nullptr);
    EXPECT_EQ(lst_element(tag.get()), nullptr);
}

} // namespace
