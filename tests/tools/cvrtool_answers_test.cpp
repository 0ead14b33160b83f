// cvrtool's server commands against answers that tarn-faxd would never give: the
// scripted peer stands in for a server that cannot be trusted.
#include "client/protocol_peer.h"
#include "support/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

struct ToolRun {
    int status;
    std::string out;
};

// Runs cvrtool against the peer, the password on standard input, its output kept in out.
ToolRun cvrtool(int port, const std::string& args, const std::string& out) {
    const std::string command =
        "printf 'secret\\n' | " QUILLARD_BINARY_DIR "/tools/cvrtool --server 127.0.0.1:" +
        std::to_string(port) + " --user alice --password-stdin " + args + " >'" + out + "' 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readTestFile(out)};
}

} // namespace

// An image that the answer only names, without sending it, is some other file of this
// machine: get must not move it into the fetched page.
TEST(CvrtoolAnswers, GetTakesOnlyImagesReceivedWithTheAnswer) {
    ScratchFolder scratch;
    const std::string victim = scratch.file("keep.tif");
    writeTestFile(victim, "MINE");
    const std::string cover =
        answerXml("\t<result>0</result>\n\t<objptr>\n\t\t<obj-cvrinfo>\n"
                  "\t\t\t<cvrname>Sample</cvrname>\n\t\t\t<bitmaps>\n\t\t\t\t<obj-list>\n"
                  "\t\t\t\t\t<obj-bitmap>\n\t\t\t\t\t\t<pathname>" +
                  victim +
                  "</pathname>\n\t\t\t\t\t</obj-bitmap>\n\t\t\t\t</obj-list>\n"
                  "\t\t\t</bitmaps>\n\t\t</obj-cvrinfo>\n\t</objptr>\n");
    FakePeer peer({PeerStep{loginAnswer(417)}, PeerStep{cover},
                   PeerStep{answerXml("\t<result>0</result>\n")}});
    const ToolRun run =
        cvrtool(peer.port(), "get Sample " + scratch.file("out"), scratch.file("said"));
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("cvrtool: the answer names image " + victim + " without sending it"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(readTestFile(victim), "MINE");
    EXPECT_FALSE(std::filesystem::exists(scratch.file("out/Sample/Sample.cvr")));
    EXPECT_NE(peer.received().at(1).find("<cmdtype>cmd-getcvr</cmdtype>"), std::string::npos);
}

// A login answer given to get is no cover page: nothing is written, and the status says so.
TEST(CvrtoolAnswers, GetRefusesAnAnswerOfAnotherType) {
    ScratchFolder scratch;
    FakePeer peer({PeerStep{loginAnswer(417)}, PeerStep{loginAnswer(418)},
                   PeerStep{answerXml("\t<result>0</result>\n")}});
    const ToolRun run =
        cvrtool(peer.port(), "get Sample " + scratch.file("out"), scratch.file("said"));
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_EQ(run.out, "cvrtool: Answer carries obj-reqcd where obj-cvrinfo was expected\n");
    EXPECT_FALSE(std::filesystem::exists(scratch.file("out/Sample")));
}

// What a server says is printed with its control characters escaped: a line feed in a
// name forges no list line, a C1 control (a code page byte standing for itself) never
// reaches the terminal, and neither does anything of the kind in a refusal's text.
TEST(CvrtoolAnswers, ServerTextsArePrintedEscaped) {
    ScratchFolder scratch;
    const std::string list =
        answerXml("\t<result>0</result>\n\t<objptr>\n\t\t<obj-reqlst>\n\t\t\t<listptr>\n"
                  "\t\t\t\t<obj-list>\n\t\t\t\t\t<obj-resource>\n"
                  "\t\t\t\t\t\t<rname>Evil&#10;Forged&#9;1&#141;x</rname>\n"
                  "\t\t\t\t\t\t<rtype>1</rtype>\n\t\t\t\t\t</obj-resource>\n"
                  "\t\t\t\t</obj-list>\n\t\t\t</listptr>\n\t\t</obj-reqlst>\n\t</objptr>\n");
    const std::string refused =
        answerXml("\t<result>12</result>\n\t<errmsg>No&#13;&#10;cvrtool: forged&#155;</errmsg>\n");
    const std::string loggedOut = answerXml("\t<result>0</result>\n");
    FakePeer peer({PeerStep{loginAnswer(417)}, PeerStep{list}, PeerStep{loggedOut},
                   PeerStep{loginAnswer(418)}, PeerStep{refused}, PeerStep{loggedOut}});
    const ToolRun listed = cvrtool(peer.port(), "list", scratch.file("listed"));
    EXPECT_EQ(listed.status, 0) << listed.out;
    EXPECT_EQ(listed.out, "Evil\\nForged\\t1\\u008dx\t1\n");
    const ToolRun got = cvrtool(peer.port(), "get Sample", scratch.file("got"));
    EXPECT_EQ(got.status, 1);
    EXPECT_EQ(got.out, "cvrtool: No\\r\\ncvrtool: forged\xe2\x80\xba\n"); // 0x9B is "›"
}
