/*
 * Checks the path helpers against tables of inputs and expected strings, then path_make_dirs
 * against a real file system. The building helpers write into a buffer of the caller's and are
 * given its size, so the tests also cover text that just fits and text that does not. The
 * directory test builds its names with the fixture's path().
 */
#include "client/path.h"
#include "support_fixture.h"

#include <cerrno>
#include <sys/stat.h>

TEST(PathTest, JoinTrimsSeparatorsBetweenTheParts) {
    struct Case {
        const char* dir;
        const char* name;
        const char* expected;
    };
    // Both kinds of separator are trimmed, but only where the parts meet; "\\" inside a part
    // stays. An empty name still gets the separator.
    const Case cases[] = {
        {"/var/tarn", "spool", "/var/tarn/spool"},
        {"/var/tarn/", "/spool", "/var/tarn/spool"},
        {"C:\\Tarn\\\\", "\\\\spool\\temp", "C:\\Tarn/spool\\temp"},
        {"/", "etc", "/etc"},
        {"dir", "", "dir/"},
    };
    for (const Case& c : cases) {
        char buffer[64];
        EXPECT_STREQ(path_join(buffer, sizeof buffer, c.dir, c.name), c.expected) << c.dir;
    }
    char small[8];
    // "/var/tarn/spool" needs 15 characters and the ending zero, so it is refused whole, not cut
    // to 8. "/ab/cde" needs 7 and the zero.
    EXPECT_EQ(path_join(small, sizeof small, "/var/tarn", "spool"), nullptr);
    EXPECT_STREQ(path_join(small, sizeof small, "/ab", "cde"), "/ab/cde"); // exactly fits
}

TEST(PathTest, PartsOfAPath) {
    struct Case {
        const char* path;
        const char* base;
        const char* dir;
        const char* ext;
    };
    // The extension is looked for after the last separator only, so the dot in "dir.d" does not
    // count, while a leading dot does.
    const Case cases[] = {
        {"/home/ann/Cover.cvr", "Cover.cvr", "/home/ann", "cvr"},
        {"C:\\Tarn\\Template.cvt", "Template.cvt", "C:\\Tarn", "cvt"},
        {"mixed/dir\\file.tar.gz", "file.tar.gz", "mixed/dir", "gz"},
        {"plain", "plain", ".", ""},
        {"/top", "top", "/", ""},
        {"dir.d/noext", "noext", "dir.d", ""},
        {"dir/", "", "dir", ""},
        {"dir/.hidden", ".hidden", "dir", "hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        char buffer[64];
        EXPECT_STREQ(path_base(c.path), c.base);
        EXPECT_STREQ(path_dir(buffer, sizeof buffer, c.path), c.dir);
        EXPECT_STREQ(path_ext(c.path), c.ext);
    }
}

TEST(PathTest, SetExtensionReplacesAddsOrRemoves) {
    struct Case {
        const char* path;
        const char* ext;
        const char* expected;
    };
    // The dot of the new extension is optional; null and "" both remove the old one.
    const Case cases[] = {
        {"/a/Cover.cvr", "tif", "/a/Cover.tif"},  {"/a/Cover", "cvr", "/a/Cover.cvr"},
        {"/a/Cover.cvr", ".cvt", "/a/Cover.cvt"}, {"/a/Cover.cvr", "", "/a/Cover"},
        {"/a/Cover.cvr", nullptr, "/a/Cover"},    {"/a.d/Cover", "x", "/a.d/Cover.x"},
    };
    for (const Case& c : cases) {
        char buffer[64];
        EXPECT_STREQ(path_set_ext(buffer, sizeof buffer, c.path, c.ext), c.expected) << c.path;
    }
    char small[6];
    EXPECT_EQ(path_set_ext(small, sizeof small, "Cover", "cvr"), nullptr);
}

class MakeDirsTest : public SupportFixture {};

TEST_F(MakeDirsTest, CreatesEveryMissingLevel) {
    const std::string deep = path("a/b//c/");
    ASSERT_EQ(path_make_dirs(deep.c_str()), 0);
    struct stat st;
    EXPECT_EQ(::stat(path("a/b/c").c_str(), &st), 0);
    EXPECT_EQ(path_make_dirs(deep.c_str()), 0); // already there

    // A backslash is part of a name on disk: no stray "w" beside the directory made.
    ASSERT_EQ(path_make_dirs(path("w\\x/y").c_str()), 0);
    EXPECT_EQ(::stat(path("w\\x/y").c_str(), &st), 0);
    EXPECT_NE(::stat(path("w").c_str(), &st), 0);

    // A plain file in the way: errno is cleared first, so ENOTDIR must come from this call.
    writeFile(path("file"), "x");
    errno = 0;
    EXPECT_EQ(path_make_dirs(path("file/sub").c_str()), -1);
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_EQ(path_make_dirs(path("file").c_str()), -1);
    EXPECT_EQ(path_make_dirs(""), -1);
}
