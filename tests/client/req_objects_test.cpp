// The objects both ends of the wire build and read: what a builder writes is what the
// reader gives back, long names and texts are cut to their field, and an answer without a
// list is told from an empty one.
#include "client/enums.h"
#include "client/lst.h"
#include "client/obj_ptr.h"
#include "client/req_objects.h"

#include <gtest/gtest.h>
#include <string>

namespace {

obj_t* listOf(std::initializer_list<obj_t*> elements) {
    obj_t* reqlst = req_new_list(LST_COVERS);
    obj_t* head = nullptr;
    for (obj_t* element : elements) {
        obj_t* node = lst_node(element);
        if (head)
            lst_append(head, node);
        else
            head = node;
    }
    req_set_list(reqlst, head);
    return reqlst;
}

std::string textOr(const char* text) {
    return text ? text : "<unset>";
}

} // namespace

TEST(ReqObjects, ResourcesComeBackAsBuiltWithLongTextsCut) {
    const std::string longName(40, 'n');
    const std::string longText(300, 'd');
    obj_ptr list(listOf({req_new_resource("Memo", "Office memo", 0),
                         req_new_resource(longName, longText, OBJ_UNSET)}));
    EXPECT_EQ(req_list_type(list.get()), LST_COVERS);
    const auto resources = req_resources(list.get());
    ASSERT_TRUE(resources);
    ASSERT_EQ(resources->size(), 2u);
    EXPECT_EQ(textOr((*resources)[0].name), "Memo");
    EXPECT_EQ(textOr((*resources)[0].description), "Office memo");
    EXPECT_EQ((*resources)[0].type, 0);
    EXPECT_EQ(textOr((*resources)[1].name), longName.substr(0, OBJ_NAME_MAX));
    EXPECT_EQ(textOr((*resources)[1].description), longText.substr(0, OBJ_TEXT_MAX));
    EXPECT_EQ((*resources)[1].type, OBJ_UNSET);
}

TEST(ReqObjects, TagsComeBackAsBuiltAndAnUnsetNameStaysUnset) {
    obj_ptr list(
        listOf({req_new_tag("sender", "Sender name", TYP_DEF), req_new_tag("", "", TYP_INF)}));
    const auto tags = req_tags(list.get());
    ASSERT_TRUE(tags);
    ASSERT_EQ(tags->size(), 2u);
    EXPECT_EQ(textOr((*tags)[0].name), "sender");
    EXPECT_EQ(textOr((*tags)[0].data), "Sender name");
    EXPECT_EQ((*tags)[0].type, TYP_DEF);
    EXPECT_EQ((*tags)[1].name, nullptr);
    EXPECT_EQ((*tags)[1].type, TYP_INF);
}

TEST(ReqObjects, AnAnswerWithoutAListIsNotAnEmptyList) {
    obj_ptr noList(req_new_list(LST_COVERS));
    EXPECT_FALSE(req_resources(noList.get()));
    EXPECT_FALSE(req_tags(noList.get()));
    EXPECT_FALSE(req_resources(nullptr));
}

TEST(ReqObjects, AnAnsweredCommandCarriesItsSessionReferenceAndObject) {
    obj_ptr command(obj_create("obj-cmdrsp"));
    obj_set_enum(command.get(), "cmdtype", CMD_GETUSER);
    obj_set_str(command.get(), "clientid", "ann");
    obj_set_long(command.get(), "sessionid", 77);
    obj_set_word(command.get(), "reference", 5);
    obj_set_ref(command.get(), "objptr", req_new_user("ann", true));

    const req_command header = req_read_command(command.get());
    EXPECT_EQ(header.type, CMD_GETUSER);
    EXPECT_EQ(textOr(header.clientid), "ann");
    EXPECT_EQ(header.sessionid, 77);
    EXPECT_EQ(textOr(req_client_id(header.request)), "ann");

    obj_ptr answer(req_new_answer(0, std::string(300, 'e')));
    req_address_answer(answer.get(), command.get(), req_new_user("ann", false));
    EXPECT_EQ(obj_get_enum(answer.get(), "cmdtype"), CMD_RSP);
    EXPECT_EQ(obj_get_bool(answer.get(), "iscmd"), 0);
    EXPECT_EQ(std::string(obj_get_str(answer.get(), "errmsg")).size(), OBJ_TEXT_MAX);
    EXPECT_EQ(obj_get_long(answer.get(), "sessionid"), 77);
    EXPECT_EQ(obj_get_word(answer.get(), "reference"), 5);
    const obj_t* user = obj_get_ref(answer.get(), "objptr");
    EXPECT_FALSE(req_user_has_password(user));
    EXPECT_TRUE(req_user_has_password(header.request));
}
