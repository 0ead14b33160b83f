#include "client/net_error.h"
#include "client/obj_ptr.h"
#include "client/result.h"
#include "client/result_obj.h"
#include "client/sys.h"
#include "support/GoldenFile.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <netdb.h>
#include <string>

// Every result code's text, one "code<TAB>text" line each, from -1 to past the last.
TEST(ResultTest, CodesHaveTheirTexts) {
    std::string table;
    for (int code = -1; code <= 100; ++code)
        if (code != 3 && code != 41) // these tell the last system error (below)
            table += std::to_string(code) + "\t" + result_text(code) + "\n";
    expectMatchesGolden("results", table);
}

TEST(ResultTest, SystemErrorCodesTellTheLastError) {
    // These codes take their text from errno at the time of the call, so errno is set anew in each
    // round, as a call made in between may change it.
    for (int code : {3, 41}) {
        errno = ENOENT;
        EXPECT_STREQ(result_text(code), std::strerror(ENOENT)) << code;
    }
    errno = EACCES;
    EXPECT_STREQ(sys_error_text(), std::strerror(EACCES));
}

TEST(ResultTest, NetworkErrorTexts) {
    // The expected texts are strings because strerror may reuse its buffer; the copy is taken
    // before net_error_text runs. Unlisted numbers differ by range: 10000 gets the winsock
    // wording, 9999 the general one.
    const std::pair<int, std::string> cases[] = {
        {10061, "Connection refused"},         {10048, "Address already in use"},
        {10004, "Interrupted system call"},    {10093, "Winsock not initialized"},
        {11002, "Host not found - try again"}, {11003, "Non-recoverable error"},
        {10000, "unknown winsock error"},      {10090, "unknown winsock error"},
        {ENOENT, std::strerror(ENOENT)},       {9999, "unknown error"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(net_error_text(code), text) << code;
}

TEST(ResultTest, ErrnoMapsOntoSocketCodes) {
    // ENOENT has no socket counterpart and passes through unchanged.
    const std::pair<int, int> cases[] = {
        {ECONNREFUSED, 10061}, {EADDRINUSE, 10048}, {ENOBUFS, 10055},     {EWOULDBLOCK, 10035},
        {EAGAIN, 10035},       {ETIMEDOUT, 10060},  {EINPROGRESS, 10036}, {ECONNRESET, 10054},
        {EHOSTUNREACH, 10065}, {ENOENT, ENOENT},
    };
    for (const auto& [errnum, code] : cases)
        EXPECT_EQ(net_error_from_errno(errnum), code) << errnum;
    // Name lookup failures have their own numbering, separate from errno, hence the second
    // function.
    EXPECT_EQ(net_error_from_gai(EAI_NONAME), 11001);
    EXPECT_EQ(net_error_from_gai(EAI_AGAIN), 11002);
    EXPECT_EQ(net_error_from_gai(EAI_FAIL), 11003);
}

TEST(ResultTest, ObjectErrorText) {
    obj_ptr cmd(obj_create("obj-cmdrsp"));
    ASSERT_NE(cmd.get(), nullptr);
    EXPECT_STREQ(obj_error_text(cmd.get()), ""); // unset result, no text
    // Result 0 gives an empty text here, although result_text(0) is "No error".
    ASSERT_EQ(obj_set_result(cmd.get(), 0), 0);
    EXPECT_STREQ(obj_error_text(cmd.get()), "");
    ASSERT_EQ(obj_set_result(cmd.get(), 17), 0);
    EXPECT_STREQ(obj_error_text(cmd.get()), "No response from server");
    // A message set on the object wins over the text of result 17, which stays set.
    ASSERT_EQ(obj_set_errmsg(cmd.get(), "Login refused"), 0);
    EXPECT_STREQ(obj_error_text(cmd.get()), "Login refused");
    ASSERT_EQ(obj_set_errmsg(cmd.get(), std::string(400, 'x').c_str()), 0); // cut to fit
    EXPECT_EQ(std::string(obj_error_text(cmd.get())), std::string(255, 'x'));
    // Null removes the message, so the text of result 17 shows again.
    ASSERT_EQ(obj_set_errmsg(cmd.get(), nullptr), 0);
    EXPECT_STREQ(obj_error_text(cmd.get()), "No response from server");

    obj_ptr info(obj_create("obj-cvrinfo")); // has neither field
    ASSERT_NE(info.get(), nullptr);
    EXPECT_EQ(obj_set_result(info.get(), 1), -1);
    EXPECT_EQ(obj_set_errmsg(info.get(), "x"), -1);
}
