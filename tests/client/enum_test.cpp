// The enumeration table: lookups by name across all enumerations, written names by value.
#include "client/enums.h"
#include "obj_testing.h"

#include <gtest/gtest.h>

namespace {

// Lookup ignores case, treats "-", "_" and a blank alike, and can do without the prefix:
// "CMD-LOGIN", "cmd_login" and "login" all give 0x605. The high byte is the enumeration and the
// low byte the member, so 0x600 is enumeration 6 itself, found by its own name with or without
// "enm-".
TEST(Enum, ValueByShortOrLongNameLoosely) {
    struct Case {
        const char* name;
        int32_t value;
    } cases[] = {
        {"CMD-LOGIN", 0x605},
        {"cmd_login", 0x605},
        {"login", 0x605},
        {"server-info", 0x60c},
        {"cmd-srvinfo", 0x60c},
        {"cmd-resall", 0x62d},
        {"user update", 0x659},
        {"chk-client", 0x665},
        {"cmd-grpend", 0x664},
        {"none", 0x801},
        {"always", 0x804},
        {"both", 0x804},
        {"on success", 0x802},
        {"typ-reg", 0xa02},
        {"typ-str", 0x301},
        {"jus-rclip", 0xb06},
        {"lst-covers", 0x108},
        {"overlays", 0x113},
        {"lcrroute", 0x123},
        {"retries", 0x10c},
        {"con-xml", 0x403},
        {"grpjob", 0x503},
        {"usr-admin", 0xf02},
        {"cmp-ss", 0x1607},
        {"native", 0x1a07},
        {"fmt-cvrpdf", 0x1a06},
        {"enm-cmd-type", 0x600},
        {"cmd type", 0x600},
        {"enm-spec-type", 0x1b00},
        {"directory-type", 0x1c00},
        {"file-delwhy-type", 0x1e00},
        {"no such member", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(enum_value(c.name), c.value) << c.name;
    }
    // A null name is answered like an unknown one, with -1.
    EXPECT_EQ(enum_value(nullptr), -1);
}

// Several names may share a value, and the way back gives one fixed name: "always" and "both" find
// 0x804, which reads back as "nty-okfail". A value without a row gives the text "-1", not a null
// pointer.
TEST(Enum, NameIsTheFirstRowOfTheValue) {
    struct Case {
        int32_t value;
        const char* name;
    } cases[] = {
        {0x60c, "cmd_srvinfo"}, {0x62d, "cmd_resall"}, {0x801, "nty-none"},
        {0x804, "nty-okfail"},  {0x1a01, "fmt-norm"},  {0x605, "cmd-login"},
        {0xa03, "typ-def"},     {0x30c, "typ-lit"},    {0x100, "enm-resource-type"},
        {0x1f00, "-1"},         {0x1f01, "-1"},        {-1, "-1"},
        {0x665, "cmd-chkclnt"}, {0x128, "lst-ext"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(enum_name(c.value), c.name) << std::hex << c.value;
    }
}

TEST(Enum, EveryEnumerationButTheLastHasItsNamingRow) {
    for (int32_t number = 1; number <= 0x1e; ++number) {
        const char* name = enum_name(number << 8);
        // A missing row would give "-1" here; substr accepts so short a string, and the comparison
        // then fails instead of throwing.
        EXPECT_EQ(std::string(name).substr(0, 4), "enm-") << std::hex << number;
        EXPECT_EQ(enum_value(name), number << 8) << name;
    }
    EXPECT_STREQ(enum_name(0x1f00), "-1");
    EXPECT_EQ(CMD_SRVINFO, 0x60c);
    EXPECT_EQ(CMD_PUTCVR, 0x633);
    EXPECT_EQ(TYP_REG, 0xa02);
}

TEST(Enum, FieldsTakeMemberNamesAndForgetUnknownOnes) {
    obj_ptr cmd = makeObj("obj-cmdrsp");
    for (const char* name : {"CMD-LOGIN", "cmd_login", "login"}) {
        // 0x601 goes in before each name, so a 0x605 left from the round before cannot pass for a
        // new one.
        obj_set_enum(cmd.get(), "cmdtype", 0x601);
        EXPECT_EQ(obj_set_text(cmd.get(), "cmdtype", name), 0) << name;
        EXPECT_EQ(obj_get_enum(cmd.get(), "cmdtype"), 0x605) << name;
    }
    // An unknown name is no error: the call returns 0, but the old value is replaced by -1, which
    // reads as "(null)".
    EXPECT_EQ(obj_set_text(cmd.get(), "cmdtype", "no-such-command"), 0);
    EXPECT_EQ(obj_get_enum(cmd.get(), "cmdtype"), -1);
    EXPECT_EQ(text(cmd.get(), "cmdtype"), "(null)");

    obj_set_enum(cmd.get(), "cmdtype", 0x60c);
    EXPECT_EQ(text(cmd.get(), "cmdtype"), "cmd_srvinfo");
    obj_set_enum(cmd.get(), "cmdtype", 0x4242);
    EXPECT_EQ(text(cmd.get(), "cmdtype"), "-1") << "values outside the table are not checked";
    obj_set_enum(cmd.get(), "subcmd", 0x801);
    EXPECT_EQ(text(cmd.get(), "subcmd"), "nty-none");
}

} // namespace
