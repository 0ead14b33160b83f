/*
 * Checks the trace output by catching what dbg_trace writes to standard error and comparing it
 * with the exact line expected, both when tracing is on and when it must stay silent.
 */
#include "client/dbg.h"
#include "support_fixture.h"

#include <cstring>
#include <unistd.h>

class TraceTest : public SupportFixture {
protected:
    template <typename Body> static std::string captured(Body body) {
        ::testing::internal::CaptureStderr();
        body();
        return ::testing::internal::GetCapturedStderr();
    }
};

TEST_F(TraceTest, LineCarriesTheThreadAndEndsInCrLf) {
    ::setenv("TARN_DEBUG_TRACE", "1", 1);
    char prefix[32];
    // The thread number is padded to four places: thread 42 gives "T  42: ".
    std::snprintf(prefix, sizeof prefix, "T%4d: ", static_cast<int>(::gettid()));
    EXPECT_EQ(captured([] { dbg_trace("open \"%s\" %d   \n", "Software", 7); }),
              std::string(prefix) + "open \"Software\" 7\r\n");
    // The prefix's own space goes with the trailing white space of an empty message.
    EXPECT_EQ(captured([] { dbg_trace("%s", " "); }),
              std::string(prefix, std::strlen(prefix) - 1) + "\r\n");
}

TEST_F(TraceTest, SilentWithoutTheVariableOrWhenSwitchedOff) {
    EXPECT_EQ(captured([] { dbg_trace("nobody listens"); }), "");
    ::setenv("TARN_DEBUG_TRACE", "1", 1);
    // The call answers with the state it replaces: true here, false when tracing comes back on.
    EXPECT_TRUE(dbg_trace_enable(false));
    EXPECT_EQ(captured([] { dbg_trace("switched off"); }), "");
    EXPECT_FALSE(dbg_trace_enable(true));
    EXPECT_NE(captured([] { dbg_trace("on again"); }), "");
}
