// The generic object model: catalogue lookups, typed and text accessors, ownership.
#include "client/alloc.h"
#include "obj_testing.h"

#include <cstring>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace {

// Plain matching ignores case and nothing else; loose matching also passes over hyphens,
// underscores, blanks and tabs wherever they stand, so a name made only of those equals the empty
// name.
TEST(ObjNames, PlainAndLooseMatching) {
    struct Case {
        const char* a;
        const char* b;
        bool plain;
        bool loose;
    } cases[] = {
        {"obj-cvrinfo", "OBJ-CVRINFO", true, true},
        {"fax-envelope", "Fax Envelope", false, true},
        {"fax-envelope", "fax_envelope", false, true},
        {"fax-envelope", "faxenvelope", false, true},
        {"fax-envelope", "fax-envelopes", false, false},
        {"command-reference", " Command\tReference ", false, true},
        {"abc", "", false, false},
        {"-_ ", "", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(obj_name_plain(c.a, c.b), c.plain) << c.a << " / " << c.b;
        EXPECT_EQ(obj_name_loose(c.a, c.b), c.loose) << c.a << " / " << c.b;
    }
    EXPECT_FALSE(obj_name_plain(nullptr, "x"));
    EXPECT_FALSE(obj_name_loose("x", nullptr));
}

TEST(ObjCatalogue, TypeLookupTakesCanonicalNamesPlainAndAliasesLoose) {
    // The canonical name is compared plainly, so obj_cvrinfo is unknown; an alias is compared
    // loosely, so Request_ID finds obj-reqid. Several aliases may lead to one type: Sender and
    // recipient both give obj-dest.
    struct Case {
        const char* name;
        const char* canonical; // null: unknown
    } cases[] = {
        {"OBJ-CVRINFO", "obj-cvrinfo"}, {"fax envelope", "obj-env"},
        {"obj_cvrinfo", nullptr},       {"Sender", "obj-dest"},
        {"recipient", "obj-dest"},      {"coverpage", "obj-cover"},
        {"send params", "obj-param"},   {"Request_ID", "obj-reqid"},
        {"overlay", "obj-file"},        {"cmdrsp", "obj-cmdrsp"},
        {"list", "obj-list"},           {"obj-nothing", nullptr},
        {"obj-thumb", "obj-thumb"},     {"obj-localtag", "obj-localtag"},
    };
    for (const Case& c : cases) {
        const char* canonical = obj_canonical_type(c.name);
        if (!c.canonical) {
            EXPECT_EQ(canonical, nullptr) << c.name;
            EXPECT_EQ(obj_create(c.name), nullptr) << c.name;
            continue;
        }
        ASSERT_NE(canonical, nullptr) << c.name;
        EXPECT_STREQ(canonical, c.canonical) << c.name;
        // The list type has a name but no object of its own to create: a list is a chain of nodes
        // from lst_node, so obj_create refuses it.
        if (std::strcmp(c.canonical, "obj-list") == 0) {
            EXPECT_EQ(obj_create(c.name), nullptr) << "lists are made node by node";
            continue;
        }
        obj_ptr obj = makeObj(c.name);
        ASSERT_TRUE(obj) << c.name;
        EXPECT_STREQ(obj_type_name(obj.get()), c.canonical);
        EXPECT_EQ(obj_is_type(obj.get(), c.name), 1) << c.name;
    }
    obj_ptr env = makeObj("obj-env");
    // obj_is_type follows the same two rules: FAX_ENVELOPE is an alias and may differ in its
    // separator, obj_env is a canonical name and may not.
    EXPECT_EQ(obj_is_type(env.get(), "FAX_ENVELOPE"), 1);
    EXPECT_EQ(obj_is_type(env.get(), "obj_env"), 0);
    EXPECT_EQ(obj_is_type(env.get(), "obj-dest"), 0);
}

// A short name matches plainly, a long name loosely, and the first field either way
// wins; a name of any length is looked up whole.
TEST(ObjCatalogue, FieldLookupTakesShortNamesPlainAndLongNamesLoose) {
    const std::string spacedLongName = "C o m p a n y_N a m e" + std::string(90, ' ');
    const std::string unknownLongName(90, 'x');
    // A hyphen in a short name, as in to-comp, finds nothing, while Company Name reaches tocomp
    // through its long name. The empty name finds no field. The type itself may be given by an
    // alias such as cmdrsp.
    struct Case {
        const char* type;
        const char* name;
        const char* field; // null: no field
    } cases[] = {
        {"obj-cvrtag", "tagname", "tagname"},
        {"obj-cvrtag", "TAGNAME", "tagname"},
        {"obj-cvrtag", "tag-name", nullptr},
        {"obj-dest", "tocomp", "tocomp"},
        {"obj-dest", "company-name", "tocomp"},
        {"obj-dest", "Company Name", "tocomp"},
        {"obj-dest", "to-comp", nullptr},
        {"obj-env", "compname", "compname"},
        {"obj-env", "company name", "compname"},
        {"obj-env", spacedLongName.c_str(), "compname"},
        {"obj-env", unknownLongName.c_str(), nullptr},
        {"obj-env", "recipient", "obj-dest"},
        {"obj-env", "", nullptr},
        {"cmdrsp", "Command Reference", "reference"},
    };
    for (const Case& c : cases) {
        const obj_field* field = obj_type_find_field(obj_find_type(c.type), c.name);
        if (c.field == nullptr) {
            EXPECT_EQ(field, nullptr) << c.type << " / " << c.name;
        } else {
            ASSERT_NE(field, nullptr) << c.type << " / " << c.name;
            EXPECT_STREQ(field->name, c.field) << c.type << " / " << c.name;
        }
    }
    // Two fields share the short name obj-dest: the first is found, plainly and by its
    // long name; the second only by its own long name.
    const obj_type* env = obj_find_type("obj-env");
    // Pointers are compared because both fields are called obj-dest, so equal names would not show
    // which one was found. The last check also fixes their order: sender directly follows
    // recipient in the table.
    const obj_field* recipient = obj_type_find_field(env, "recipient");
    EXPECT_EQ(obj_type_find_field(env, "OBJ-DEST"), recipient);
    const obj_field* sender = obj_type_find_field(env, "sender");
    ASSERT_NE(sender, nullptr);
    EXPECT_STREQ(sender->long_name, "sender");
    EXPECT_EQ(sender, recipient + 1);
}

TEST(ObjCatalogue, EveryTypeHasItsFieldsInOrderWithStorageThatDoesNotOverlap) {
    std::size_t count = 0;
    const obj_type* types = obj_catalogue(&count);
    // A type added to the catalogue needs this count raised.
    ASSERT_EQ(count, 22u);
    for (std::size_t t = 0; t < count; ++t) {
        const obj_type& type = types[t];
        EXPECT_EQ(std::strncmp(type.name, "obj-", 4), 0) << type.name;
        // The first byte after the stored fields seen so far. A field starting lower would share
        // storage with one before it, while gaps, as alignment may need, are allowed. With a
        // 4-byte field at offset 0, end becomes 4 and the next offset must be 4 or more.
        uint32_t end = 0;
        for (uint32_t i = 0; i < type.field_count; ++i) {
            const obj_field& field = type.fields[i];
            if (!field.stored) {
                continue;
            }
            EXPECT_GE(field.offset, end) << type.name << "." << field.name;
            // Strings and paths take their capacity. For the rest the order of the kinds counts:
            // those from TYP_DDAT on are taken as 8 bytes, the ones before as 4, so a new kind has
            // to be placed on the right side.
            end = field.offset + (field.kind == TYP_STR || field.kind == TYP_PATH
                                      ? field.capacity
                                      : (field.kind >= TYP_DDAT ? 8u : 4u));
        }
        EXPECT_LE(end, type.size) << type.name;
    }
    // A few tables, checked against the field order that files and the wire keep.
    const obj_type* cvrtag = obj_find_type("obj-cvrtag");
    const char* cvrtag_order[] = {"tagid",   "tagname",  "tagdesc",  "tagval", "tagtype", "tagui",
                                  "left",    "top",      "width",    "height", "tagcols", "tagrows",
                                  "tagjust", "fontname", "fontsize", "xparent"};
    // Must hold before the loop, which indexes the expected names by the type's own field count.
    ASSERT_EQ(cvrtag->field_count, std::size(cvrtag_order));
    for (uint32_t i = 0; i < cvrtag->field_count; ++i) {
        EXPECT_STREQ(cvrtag->fields[i].name, cvrtag_order[i]);
    }
    const obj_field* reference = obj_type_find_field(obj_find_type("cmdrsp"), "Command Reference");
    ASSERT_NE(reference, nullptr);
    EXPECT_STREQ(reference->name, "reference");
    const obj_field* sig = obj_type_find_field(obj_find_type("obj-cvrinfo"), "sig");
    EXPECT_EQ(sig->kind, TYP_OBJ);
    EXPECT_STREQ(sig->declared, "obj-bitmap");
    const obj_field* icc = obj_type_find_field(obj_find_type("obj-env"), "icc");
    EXPECT_FALSE(icc->stored);
    const obj_field* company = obj_type_find_field(obj_find_type("obj-env"), "compname");
    EXPECT_STREQ(company->long_name, "company-name");
    EXPECT_FALSE(company->stored);
}

TEST(ObjAccessors, NewObjectIsUnsetAndTypedAccessorsRequireTheExactKind) {
    obj_ptr tag = makeObj("obj-cvrtag");
    // -1 is the unset mark for numbers, enumerations and booleans, null the one for strings. Unset
    // fields are left out of the written text.
    EXPECT_EQ(obj_get_word(tag.get(), "left"), -1);
    EXPECT_EQ(obj_get_str(tag.get(), "tagname"), nullptr);
    EXPECT_EQ(obj_get_enum(tag.get(), "tagtype"), -1);
    EXPECT_EQ(lineText(tag.get()), "objbeg=obj-cvrtag\nobjend=obj-cvrtag\n");

    struct Case {
        const char* field;
        // The setters for words, longs, enumerations and booleans share this signature, so the
        // table can pair a field with the wrong one and expect -1.
        int (*set)(obj_t*, const char*, int32_t);
        int expected;
    } cases[] = {
        {"left", obj_set_word, 0},     {"left", obj_set_long, -1},
        {"tagtype", obj_set_enum, 0},  {"tagtype", obj_set_word, -1},
        {"xparent", obj_set_bool, 0},  {"xparent", obj_set_word, -1},
        {"tagname", obj_set_word, -1}, {"nosuchfield", obj_set_word, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.set(tag.get(), c.field, 7), c.expected) << c.field;
    }
    EXPECT_EQ(obj_get_word(tag.get(), "left"), 7);
    // A getter of the wrong kind also returns -1, so its result alone does not tell a mismatch
    // from an unset field.
    EXPECT_EQ(obj_get_long(tag.get(), "left"), -1);
    EXPECT_EQ(obj_set_str(tag.get(), "left", "x"), -1);
    EXPECT_EQ(obj_set_ref(tag.get(), "tagname", nullptr), -1);
    EXPECT_EQ(obj_set_data(tag.get(), "left", nullptr), -1);

    obj_ptr file = makeObj("obj-file");
    EXPECT_EQ(obj_set_str(file.get(), "pathname", "/tmp/a.tif"), 0) << "typ-path takes strings";
    EXPECT_STREQ(obj_get_str(file.get(), "pathname"), "/tmp/a.tif");
    EXPECT_EQ(obj_set_str(file.get(), "pathname", nullptr), 0);
    EXPECT_EQ(obj_get_str(file.get(), "pathname"), nullptr);

    obj_ptr env = makeObj("obj-env");
    EXPECT_EQ(obj_set_str(env.get(), "icc", "x"), -1) << "virtual fields have no storage";
    EXPECT_EQ(obj_get_str(env.get(), "icc"), nullptr);
}

TEST(ObjText, StringsKeepTheirCapacityAfterCaretReduction) {
    const std::string a31(31, 'a');
    // cvrname holds 31 characters. A longer text is reduced before it is refused: a caret before
    // another character is dropped, so ^x^y with 29 letters goes from 33 to 31. ^^ leaves one
    // caret, and a last caret has nothing after it and stays. A text that fits is stored
    // untouched, carets included.
    struct Case {
        std::string text;
        int result;
        std::string stored; // "(null)" for empty
    } cases[] = {
        {a31, 0, a31},
        {std::string(32, 'b'), -1, "(keep)"},
        {"^x^y" + std::string(29, 'c'), 0, "xy" + std::string(29, 'c')}, // 33 -> 31
        {"^^" + std::string(29, 'd'), 0, "^^" + std::string(29, 'd')},   // short: as is
        {std::string(30, 'e') + "^^", 0, std::string(30, 'e') + "^"},    // ^^ -> ^
        {std::string(32, 'f') + "^", -1, "(keep)"},                      // final ^ stays
        {"", 0, "(null)"},
    };
    for (const Case& c : cases) {
        obj_ptr info = makeObj("obj-cvrinfo");
        // The earlier value tells three outcomes apart: kept after a refusal, replaced, or cleared
        // by the empty text.
        obj_set_str(info.get(), "cvrname", "before");
        EXPECT_EQ(obj_set_text(info.get(), "cvrname", c.text.c_str()), c.result) << c.text;
        std::string expected = c.stored == "(keep)" ? "before" : c.stored;
        EXPECT_EQ(text(info.get(), "cvrname"), expected) << c.text;
    }
    obj_ptr info = makeObj("obj-cvrinfo");
    EXPECT_EQ(obj_set_str(info.get(), "cvrname", std::string(32, 'g').c_str()), -1)
        << "the typed setter does not reduce";
    EXPECT_EQ(obj_set_text(info.get(), "nosuchfield", "x"), 0) << "unknown names are ignored";
    EXPECT_EQ(obj_get_text(info.get(), "nosuchfield", nullptr), nullptr);
}

TEST(ObjText, NumbersAndBooleans) {
    // -1 marks an unset number, so the text -1 or an empty one unsets the field; -1x would come to
    // the same value and is refused. Otherwise a number is read up to the first character that
    // does not belong to it, and a text without digits gives 0. 99999999999 is beyond 32 bits.
    // Booleans take words or numbers from 0 up, and 2 is kept as 2.
    struct Case {
        const char* field;
        const char* text;
        int result;
        const char* written; // "(null)": unset
    } cases[] = {
        {"left", "", 0, "(null)"},
        {"left", "-1", 0, "(null)"},
        {"left", "  +12abc", 0, "12"},
        {"left", "abc", 0, "0"},
        {"left", "-25", 0, "-25"},
        {"left", "-1x", -1, "(keep)"},
        {"left", "99999999999", -1, "(keep)"},
        {"xparent", "YES", 0, "true"},
        {"xparent", "On", 0, "true"},
        {"xparent", "false", 0, "false"},
        {"xparent", "no", 0, "false"},
        {"xparent", "off", 0, "false"},
        {"xparent", "2", 0, "2"},
        {"xparent", "0", 0, "false"},
        {"xparent", "maybe", -1, "(keep)"},
        {"xparent", "-1", 0, "(null)"},
        {"xparent", "-2", -1, "(keep)"},
    };
    for (const Case& c : cases) {
        obj_ptr tag = makeObj("obj-cvrtag");
        // 5 is accepted by both fields and equals none of the expected values, so finding it again
        // means the refused text changed nothing.
        obj_set_text(tag.get(), c.field, "5");
        EXPECT_EQ(obj_set_text(tag.get(), c.field, c.text), c.result) << c.field << "=" << c.text;
        std::string expected = std::strcmp(c.written, "(keep)") == 0 ? "5" : c.written;
        EXPECT_EQ(text(tag.get(), c.field), expected) << c.field << "=" << c.text;
    }
}

// Gives the expected seconds through the C library, independent of the parser under test. Month is
// 1 to 12 and the year is given in full; timegm reads the calendar as UTC, whatever the machine's
// time zone.
int64_t utc(int year, int month, int day, int hour, int minute, int second) {
    std::tm calendar{};
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    return timegm(&calendar);
}

TEST(ObjText, TimeParseLayoutsAndLeapRule) {
    std::time_t now = std::time(nullptr);
    std::tm today{};
    gmtime_r(&now, &today);
    const int year = today.tm_year + 1900;
    // A text with only a time of day means that time today in UTC: 1:30:00pm is 13 * 3600 + 30 *
    // 60 = 48600 seconds after this midnight.
    const int64_t midnight = utc(year, today.tm_mon + 1, today.tm_mday, 0, 0, 0);
    // A value must fit a signed 32-bit count of seconds, which runs from 13 December 1901,
    // 20:45:52 UTC, to 19 January 2038, 03:14:07. So the start of 13 December 1901 fails and the
    // next midnight passes. Two-digit years meet the same limit: 37 is 2037, 99 is 1999, and 69
    // becomes 2069 and fails. "now" is stored as 0 and the empty text as -1, unset.
    struct Case {
        const char* text;
        int result;
        int64_t value;
    } cases[] = {
        {"now", 0, 0},
        {"NOW  ", 0, 0},
        {"20240229120000", 0, utc(2024, 2, 29, 12, 0, 0)},
        {"20230229120000", -1, 0},
        {"2024-12-31 23:59:59", 0, utc(2024, 12, 31, 23, 59, 59)},
        {"1:30:00pm", 0, midnight + 13 * 3600 + 30 * 60},
        {"12:30:00am", 0, midnight + 12 * 3600 + 30 * 60},
        {"12:30:00 PM", 0, midnight + 12 * 3600 + 30 * 60},
        {"12:30", -1, 0},
        {"370315080910", 0, utc(2037, 3, 15, 8, 9, 10)},
        {"690315080910", -1, 0}, // 2069: beyond a 32-bit count of seconds
        {"991231235959", 0, utc(1999, 12, 31, 23, 59, 59)},
        {"21600000000000", -1, 0},                            // beyond a 32-bit count of seconds
        {"20240101126000", -1, 0},                            // minute 60
        {"20240101240000", -1, 0},                            // hour 24
        {"20241301000000", -1, 0},                            // month 13
        {"20240400000000", -1, 0},                            // day 0
        {"20240431000000", -1, 0},                            // April 31
        {"20240101000099", 0, utc(2024, 1, 1, 0, 0, 0) + 99}, // seconds are not checked
        {"20000229000000", 0, utc(2000, 2, 29, 0, 0, 0)},
        {"19690101000000", 0, utc(1969, 1, 1, 0, 0, 0)},
        {"19680301000000", 0, utc(1968, 3, 1, 0, 0, 0)}, // before 1970: leap days counted down
        {"19660101000000", 0, utc(1966, 1, 1, 0, 0, 0)},
        {"19011214000000", 0, utc(1901, 12, 14, 0, 0, 0)},
        {"19011213000000", -1, 0}, // before what a 32-bit count of seconds holds
        {"", 0, -1},
    };
    for (const Case& c : cases) {
        obj_ptr param = makeObj("obj-param");
        int result = obj_set_text(param.get(), "sendtime", c.text);
        EXPECT_EQ(result, c.result) << c.text;
        if (result == 0) {
            EXPECT_EQ(obj_get_time(param.get(), "sendtime"), c.value) << c.text;
        }
    }
    // Ten digits take this year; a text of 79 characters or more fails.
    int32_t seconds = 0;
    ASSERT_EQ(obj_parse_time("0704101112", &seconds), 0);
    EXPECT_EQ(seconds, utc(year, 7, 4, 10, 11, 12));
    EXPECT_EQ(obj_parse_time(std::string(79, ' ').append("now").c_str(), &seconds), -1);
    // 64 blanks and 14 digits make 78 characters, one below the limit; the leading blanks are
    // skipped.
    EXPECT_EQ(obj_parse_time((std::string(64, ' ') + "20240229120000").c_str(), &seconds), 0);

    obj_ptr param = makeObj("obj-param");
    obj_set_text(param.get(), "sendtime", "now");
    EXPECT_EQ(text(param.get(), "sendtime"), "now");
    obj_set_text(param.get(), "sendtime", "20240229120000");
    EXPECT_EQ(text(param.get(), "sendtime"), "20240229120000");
    // This is 671 days before 1970, so the count is negative, -57974400, and must not be taken for
    // the unset -1.
    obj_set_text(param.get(), "sendtime", "19680301000000");
    EXPECT_EQ(text(param.get(), "sendtime"), "19680301000000");
}

TEST(ObjCopy, DeepCopiesListsAndObjectsAndDropsDataBlocks) {
    obj_ptr connect = makeObj("obj-connect");
    void* block = lib_malloc(16);
    int callback_data = 0;
    // The object takes over block, which the test does not free itself. callback_data lives on the
    // stack, so its field may only hold the address and must not free it.
    ASSERT_EQ(obj_set_data(connect.get(), "portdata", block), 0);
    ASSERT_EQ(obj_set_data(connect.get(), "cbdata", &callback_data), 0);
    obj_set_str(connect.get(), "servhost", "fax.example");
    // A plain pointer, because the list node and then connect own the answer; a second owner would
    // free it twice.
    obj_t* answer = obj_create("obj-cmdrsp");
    obj_set_word(answer, "result", 3);
    obj_set_ref(connect.get(), "rspqueue", lst_node(answer));

    obj_ptr copy(obj_copy(connect.get()));
    ASSERT_TRUE(copy);
    // Two objects holding one block would both free it, so the copy goes without.
    EXPECT_EQ(obj_get_data(copy.get(), "portdata"), nullptr);
    EXPECT_EQ(obj_get_data(copy.get(), "cbdata"), &callback_data) << "sdat is shared";
    EXPECT_STREQ(obj_get_str(copy.get(), "servhost"), "fax.example");
    obj_t* queue = obj_get_ref(copy.get(), "rspqueue");
    ASSERT_NE(queue, nullptr);
    EXPECT_NE(queue, obj_get_ref(connect.get(), "rspqueue"));
    EXPECT_NE(lst_element(queue), answer);
    EXPECT_EQ(obj_get_word(lst_element(queue), "result"), 3);
    EXPECT_EQ(obj_copy(nullptr), nullptr);
}

TEST(ObjFree, FreesNestedValuesOnceAndAcceptsNull) {
    EXPECT_EQ(obj_free(nullptr), 0);
    // Plain pointers here: the single obj_free at the end has to release the page, its list and
    // its bitmap, and an owning pointer would free them again.
    obj_t* info = obj_create("obj-cvrinfo");
    obj_t* tags = nullptr;
    for (int i = 0; i < 3; ++i) {
        obj_t* tag = obj_create("obj-cvrtag");
        obj_set_word(tag, "tagid", i + 1);
        // The first append starts from null, so the returned list has to be kept.
        tags = lst_append(tags, lst_node(tag));
    }
    tags = lst_append(tags, lst_node(nullptr)); // a node may hold no element
    obj_set_ref(info, "cvrtags", tags);
    obj_set_ref(info, "sig", obj_create("obj-bitmap"));
    // The sanitizer build reports a leak or a double free here.
    EXPECT_EQ(obj_free(info), 0);
}

} // namespace
