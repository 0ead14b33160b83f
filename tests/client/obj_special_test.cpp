// The types with hooks of their own: thumbnail, command, envelope and destination.
#include "obj_testing.h"
#include "support_fixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The 2176 bytes equal 16 by 136, the xspan and height checked in the next test. The values run 3,
// 10, 17 and so on, and repeat only after 256 bytes, so a shifted or shortened copy would show up
// in a comparison.
std::vector<unsigned char> picture() {
    std::vector<unsigned char> bytes(2176);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    }
    return bytes;
}

// Follows the block through setting, reading, copying and clearing, and checks at each step which
// object holds which memory.
TEST(ObjThumb, FixedSizeAndItsOwnBlock) {
    obj_ptr thumb = makeObj("obj-thumb");
    EXPECT_EQ(obj_get_word(thumb.get(), "width"), 112);
    EXPECT_EQ(obj_get_word(thumb.get(), "height"), 136);
    EXPECT_EQ(obj_get_word(thumb.get(), "xspan"), 16);
    EXPECT_EQ(obj_get_data(thumb.get(), "thumb"), nullptr);

    std::vector<unsigned char> bytes = picture();
    // For this field the text setter takes a pointer to raw bytes, not a string. No length is
    // passed, so the source must hold the whole picture.
    ASSERT_EQ(obj_set_text(thumb.get(), "thumb", bytes.data()), 0);
    auto* block = static_cast<const unsigned char*>(obj_get_data(thumb.get(), "thumb"));
    ASSERT_NE(block, nullptr);
    EXPECT_NE(block, bytes.data()) << "the thumbnail keeps its own copy";
    EXPECT_EQ(std::memcmp(block, bytes.data(), bytes.size()), 0);
    // Reading the field as text returns the address of the stored block, so the result stays tied
    // to the thumbnail and is not a string to print.
    EXPECT_EQ(obj_get_text(thumb.get(), "thumb", nullptr), reinterpret_cast<const char*>(block));

    // Setting a dimension reports success but changes nothing: width still reads 112.
    EXPECT_EQ(obj_set_text(thumb.get(), "width", "5"), 0);
    EXPECT_EQ(text(thumb.get(), "width"), "112");
    // An unknown name is an error here, whereas the generic setter ignores it and returns 0.
    EXPECT_EQ(obj_set_text(thumb.get(), "colour", "x"), -1);
    EXPECT_EQ(text(thumb.get(), "colour"), "(null)");

    // The copy gets a block of its own with equal bytes, so clearing the original below cannot
    // affect it.
    obj_ptr copy(obj_copy(thumb.get()));
    auto* copied = static_cast<const unsigned char*>(obj_get_data(copy.get(), "thumb"));
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, block);
    EXPECT_EQ(std::memcmp(copied, block, bytes.size()), 0);

    EXPECT_EQ(obj_set_text(thumb.get(), "thumb", nullptr), 0);
    EXPECT_EQ(obj_get_data(thumb.get(), "thumb"), nullptr);
}

// The allocator's null check reports every release of a null block; the thumbnail's
// hooks must never make one, whether or not it holds a block.
class ObjThumbAlloc : public SupportFixture {};

// The variables are set before the fresh process starts, so the allocator sees them there. The
// body then takes the hooks through each change of state: none to none, none to a block, block to
// block, through the line form, block to none, and a copy without a block.
TEST_F(ObjThumbAlloc, HooksNeverReleaseANullBlock) {
    ::setenv("V_MALLOC_NULLCHK", "1", 1);
    ::setenv("V_MALLOC_DBGFILE", path("log").c_str(), 1);
    inFreshProcess([] {
        std::vector<unsigned char> bytes = picture();
        obj_ptr thumb = makeObj("obj-thumb");
        obj_set_text(thumb.get(), "thumb", nullptr); // no block yet
        obj_set_text(thumb.get(), "thumb", bytes.data());
        obj_set_text(thumb.get(), "thumb", bytes.data()); // replaces the block
        obj_ptr read = readText(lineText(thumb.get()));
        if (!read) {
            // A thumbnail that cannot be read back ends the process with status 2 instead of
            // letting the remaining steps run.
            std::_Exit(2);
        }
        obj_set_text(thumb.get(), "thumb", nullptr);
        // The source has no block at this point, so this covers both the copying and the later
        // freeing of an empty thumbnail.
        obj_ptr copy(obj_copy(thumb.get()));
    });
    ::unsetenv("V_MALLOC_DBGFILE");
    ::unsetenv("V_MALLOC_NULLCHK");
    EXPECT_EQ(readFile(path("log")).find("NULL pointer"), std::string::npos)
        << readFile(path("log"));
}

// A name is first looked up among the command's own fields. If it is not found there, it goes to
// the object in objptr, and that object's result becomes the command's result.
TEST(ObjCmdrsp, NamesItDoesNotKnowGoToItsObject) {
    obj_ptr cmd = makeObj("cmdrsp");
    // The long name matches without regard to case or separators and sets the field reference.
    EXPECT_EQ(obj_set_text(cmd.get(), "Command Reference", "7"), 0);
    EXPECT_EQ(obj_get_word(cmd.get(), "reference"), 7);
    EXPECT_EQ(obj_set_text(cmd.get(), "rname", "Memo"), -1) << "no object to pass it to";
    // The command takes over the new resource, so the test keeps no holder for it. From here on
    // rname has somewhere to go.
    obj_set_ref(cmd.get(), "objptr", obj_create("obj-resource"));
    EXPECT_EQ(obj_set_text(cmd.get(), "rname", "Memo"), 0);
    EXPECT_STREQ(obj_get_str(obj_get_ref(cmd.get(), "objptr"), "rname"), "Memo");
    // The resource ignores names it does not know and returns 0, so the same call that failed
    // without an object now succeeds.
    EXPECT_EQ(obj_set_text(cmd.get(), "unknown-to-both", "x"), 0);
}

// Collects one field from every destination in list order. A destination without a value adds
// "(null)", so positions in the result still match the destinations.
std::vector<std::string> destinationValues(const obj_t* env, const char* field) {
    std::vector<std::string> values;
    for (obj_t* node = obj_get_ref(env, "destptr"); node; node = lst_next(node)) {
        values.push_back(text(lst_element(node), field));
    }
    return values;
}

// An envelope spreads flat name and value pairs over the objects it refers to, creating them as
// needed. The order of the steps matters, because a destination's details go to the one started
// most recently.
TEST(ObjEnv, NamesFindTheirObjectsInOrder) {
    obj_ptr env = makeObj("fax-envelope");
    EXPECT_EQ(obj_set_text(env.get(), "mystery", "x"), -1) << "no destination yet";
    EXPECT_EQ(obj_set_text(env.get(), "toname", "Ann"), -1) << "tofnum starts a destination";

    // The first fax number starts destination one, which gets Ann. "Fax Number" is the long name
    // of tofnum and starts destination two, which gets Bob and later Acme. The name mystery failed
    // before a destination existed and is now accepted.
    struct Step {
        const char* name;
        const char* value;
    } steps[] = {
        {"tofnum", "555-0101"},     {"toname", "Ann"},
        {"Fax Number", "555-0202"}, {"personal-name", "Bob"},
        {"mystery", "ignored"},     {"pathname", "/tmp/a.tif"},
        {"file-desc", "Memo"},      {"coverpage", "Standard"},
        {"subject", "Hello"},       {"clientid", "ann"},
        {"sendtime", "now"},        {"fax-id", "42"},
        {"icc", "copy one"},        {"ncc", ""},
        {"NCC", "copy two"},        {"company-name", "Acme"},
        {"obj-dest", "x"},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(obj_set_text(env.get(), step.name, step.value), 0) << step.name;
    }
    EXPECT_EQ(destinationValues(env.get(), "tofnum"),
              (std::vector<std::string>{"555-0101", "555-0202"}));
    EXPECT_EQ(destinationValues(env.get(), "toname"), (std::vector<std::string>{"Ann", "Bob"}));
    // The company name came after the second number, so the first destination has none.
    EXPECT_EQ(destinationValues(env.get(), "tocomp"), (std::vector<std::string>{"(null)", "Acme"}));

    obj_t* file = lst_element(obj_get_ref(env.get(), "fileptr"));
    EXPECT_STREQ(obj_get_str(file, "filedesc"), "Memo");
    EXPECT_STREQ(obj_get_str(obj_get_ref(env.get(), "coverptr"), "subject"), "Hello");
    EXPECT_STREQ(obj_get_str(obj_get_ref(env.get(), "paramptr"), "clientid"), "ann");
    // The value given as fax-id ends up as the number seqno in the request object.
    EXPECT_EQ(obj_get_long(obj_get_ref(env.get(), "reqidptr"), "seqno"), 42);
    // Three steps named icc, ncc or NCC leave two entries, and one of those steps had an empty
    // value.
    EXPECT_EQ(lst_count(obj_get_ref(env.get(), "iccptr")), 2u);

    // Reading does not mirror writing: toname gives Ann from the first destination, although a
    // write goes to the last. The names ncc and NCC are told apart, one giving "(null)" and the
    // other "copy two".
    struct Read {
        const char* name;
        const char* value;
    } reads[] = {
        {"toname", "Ann"},         {"pathname", "/tmp/a.tif"},
        {"coverpage", "Standard"}, {"sendtime", "now"},
        {"seqno", "42"},           {"icc", "copy one"},
        {"NCC", "copy two"},       {"ncc", "(null)"},
        {"mystery", "(null)"},     {"gseqno", "(null)"},
    };
    for (const Read& read : reads) {
        EXPECT_EQ(text(env.get(), read.name), read.value) << read.name;
    }
    EXPECT_EQ(text(env.get(), "destptr"),
              reinterpret_cast<const char*>(obj_get_ref(env.get(), "destptr")));
}

// Some names take an object pointer in place of text. The recipient and files are linked in as
// they are and then belong to the envelope, while the sender is only read and stays with its
// holder.
TEST(ObjEnv, ReferencesAreAppendedOrCopied) {
    obj_ptr env = makeObj("obj-env");
    obj_t* recipient = obj_create("recipient");
    obj_set_str(recipient, "tofnum", "555-0303");
    ASSERT_EQ(obj_set_text(env.get(), "recipient", recipient), 0);
    obj_t* body = obj_create("file");
    ASSERT_EQ(obj_set_text(env.get(), "body", body), 0);
    ASSERT_EQ(obj_set_text(env.get(), "file", obj_create("file")), 0);

    obj_ptr sender = makeObj("sender");
    obj_set_str(sender.get(), "toname", "Carol");
    obj_set_str(sender.get(), "tovnum", "555-0404");
    // The sender's toname and tovnum are copied into the cover page as frname and frvnum. The
    // cover page did not have to be set first.
    ASSERT_EQ(obj_set_text(env.get(), "sender", sender.get()), 0);
    obj_t* cover = obj_get_ref(env.get(), "coverptr");
    EXPECT_STREQ(obj_get_str(cover, "frname"), "Carol");
    EXPECT_STREQ(obj_get_str(cover, "frvnum"), "555-0404");

    // The same pointers come back, so these objects were not duplicated and must not be freed
    // separately.
    EXPECT_EQ(lst_element(obj_get_ref(env.get(), "destptr")), recipient);
    EXPECT_EQ(lst_element(obj_get_ref(env.get(), "fileptr")), body);
    EXPECT_EQ(lst_count(obj_get_ref(env.get(), "fileptr")), 2u);
    EXPECT_EQ(obj_set_text(env.get(), "toname", "Dan"), 0) << "goes to the last destination";
    EXPECT_STREQ(obj_get_str(recipient, "toname"), "Dan");
}

// A reference set by its long name replaces nothing and is stored directly. Later names that
// belong to that object are passed on to it, and its failures come back through the envelope.
TEST(ObjEnv, ReferenceFieldsAreStoredAndNestedFailuresFail) {
    obj_ptr env = makeObj("obj-env");
    obj_t* params = obj_create("sendparams");
    ASSERT_EQ(obj_set_text(env.get(), "params", params), 0) << "a reference field by long name";
    EXPECT_EQ(obj_get_ref(env.get(), "paramptr"), params);
    EXPECT_EQ(obj_set_text(env.get(), "priority", "high"), 0);
    EXPECT_STREQ(obj_get_str(params, "priority"), "high") << "the stored object takes names";
    EXPECT_EQ(obj_set_text(env.get(), "obj-file", "x"), 0);
    EXPECT_EQ(obj_get_ref(env.get(), "fileptr"), nullptr) << "the bare type name does nothing";

    // The time has no seconds, so the parser rejects it and the envelope passes on the -1.
    EXPECT_EQ(obj_set_text(env.get(), "sendtime", "12:30"), -1) << "the parameters refuse it";
    EXPECT_EQ(obj_set_text(env.get(), "pathname", std::string(256, 'p').c_str()), -1);
    EXPECT_EQ(obj_set_text(env.get(), "tofnum", "555-0505"), 0);
    EXPECT_EQ(obj_set_text(env.get(), "tomfmt", "x"), 0) << "an unknown member leaves it unset";
    EXPECT_EQ(obj_set_text(env.get(), "toname", std::string(70, 'n').c_str()), -1)
        << "the destination's failure, though it keeps the value as a local tag";
}

// A value too long for its field is kept in the list ltags under the field's short name, so the
// text survives although the field stays unset.
TEST(ObjDest, ValuesThatDoNotFitBecomeLocalTags) {
    obj_ptr dest = makeObj("obj-dest");
    const std::string long_name(70, 'n');
    EXPECT_EQ(obj_set_text(dest.get(), "toname", long_name.c_str()), -1)
        << "a new tag reports the failed set";
    EXPECT_EQ(obj_get_str(dest.get(), "toname"), nullptr);
    obj_t* tags = obj_get_ref(dest.get(), "ltags");
    ASSERT_EQ(lst_count(tags), 1u);
    EXPECT_STREQ(obj_get_str(lst_element(tags), "tagname"), "toname");
    EXPECT_EQ(obj_get_str(lst_element(tags), "tagvalue"), long_name);

    const std::string longer(80, 'm');
    // The long name leads to the same tag as toname did, so the value is replaced and the count
    // stays at 1. The result is 0 this time, even though the value still does not fit the field.
    EXPECT_EQ(obj_set_text(dest.get(), "personal-name", longer.c_str()), 0)
        << "an existing tag takes the value";
    EXPECT_EQ(lst_count(obj_get_ref(dest.get(), "ltags")), 1u);
    EXPECT_EQ(obj_get_str(lst_element(tags), "tagvalue"), longer);

    EXPECT_EQ(obj_set_text(dest.get(), "unknown", "x"), 0);
    // A value that fits goes into the field itself, whatever tags exist for that name.
    EXPECT_EQ(obj_set_text(dest.get(), "toname", "Eve"), 0);
    EXPECT_STREQ(obj_get_str(dest.get(), "toname"), "Eve");
}

} // namespace
