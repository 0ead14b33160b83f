// tarn-faxd's answers byte for byte, one case per folder of tests/data/server-answers/:
// in.xml is sent as one command, expected.xml is what must come back. A command that needs
// a session names it with @CLIENTID@, @PASSWD@ and @SESSIONID@, which the test fills from
// a login of its own as demo; the session id an answer carries is written back as
// @SESSIONID@. With QUILLARD_UPDATE_GOLDEN=1 the test writes expected.xml.
#include "faxd_client.h"
#include "support/FaxdProcess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;
using namespace faxdtest;

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

TEST(FaxdAnswers, EachCommandGetsItsGoldenAnswer) {
    FaxdProcess server;
    ASSERT_TRUE(server.start());
    const fs::path cases = fs::path(QUILLARD_TEST_DATA) / "server-answers";
    const char* update = std::getenv("QUILLARD_UPDATE_GOLDEN");
    int seen = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(cases)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++seen;
        // A session of its own per case: logging out must not end another case's.
        Client client(server, server.scratchRoot() + "/" + name);
        ASSERT_EQ(client.login("demo", "demo"), 0) << client.error();
        std::string command = readFile((entry.path() / "in.xml").string());
        const std::string session = "<sessionid>" +
                                    std::to_string(obj_get_long(client.conn(), "sessionid")) +
                                    "</sessionid>";
        replaceAll(command, "@CLIENTID@", obj_get_str(client.conn(), "clientid"));
        replaceAll(command, "@PASSWD@", obj_get_str(client.conn(), "passwd"));
        replaceAll(command, "<sessionid>@SESSIONID@</sessionid>", session);
        std::string answer = exchangeRaw(server.port(), command);
        replaceAll(answer, session, "<sessionid>@SESSIONID@</sessionid>");
        const fs::path expected = entry.path() / "expected.xml";
        if (update && *update == '1')
            std::ofstream(expected, std::ios::binary) << answer;
        EXPECT_EQ(answer, readFile(expected.string()));
    }
    EXPECT_GT(seen, 0) << cases;
}

} // namespace
