// The command protocol against a scripted peer: what goes over the wire, how commands are
// numbered, how answers are matched, queued and saved, and what a broken or silent
// server leaves behind.
#include "client/cmd.h"
#include "client/conn.h"
#include "client/enums.h"
#include "client/env.h"
#include "client/obj_ptr.h"
#include "client/req.h"
#include "client/result_obj.h"
#include "client/user.h"
#include "client/xml_parse.h"
#include "protocol_peer.h"
#include "support/ScratchFolder.h"
#include "support_fixture.h"
#include "xml_support.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The smallest answer that counts as success. It carries no reference, so a reference found in the
// parsed answer was put there by the client.
const std::string okAnswer = answerXml("\t<result>0</result>\n");

std::string error(const obj_t* conn) {
    return obj_error_text(conn);
}

// Where saved copies of commands and answers go below a temporary folder.
std::string saveDirUnder(const std::string& temp) {
    return temp + "/Quillard-" + std::to_string(getuid()) + "/tarn-clnt.sav";
}

obj_t* command(obj_t* conn, int32_t type, obj_t* request = nullptr) {
    return cmd_new(conn, type, request, -1);
}

// Logs the connection in with the peer's next step, granting session 417.
void login(obj_t* conn) {
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on and
    // shows further failures.
    ASSERT_EQ(req_login(conn, "alice", "abcdefghijk", nullptr, "Quillard", 0, 6, 3), 0)
        << error(conn);
}

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    // Lists hidden names and directories too, so an empty result also means that no staging
    // directory was left behind. The order is not defined.
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    return names;
}

// A cover page with one image whose file holds "TIFFDATA".
obj_t* coverWithImage(const ScratchFolder& scratch) {
    // The cover holds only the file's path, and the bytes are taken from disk for the command. The
    // scratch folder therefore has to outlive every sending of the cover.
    xmltest::writeFile(scratch.file("logo.tif"), "TIFFDATA");
    obj_t* cover = obj_create("obj-cvrinfo");
    obj_set_str(cover, "cvrname", "Sample");
    obj_t* bitmap = obj_create("obj-bitmap");
    obj_set_str(bitmap, "pathname", scratch.file("logo.tif").c_str());
    obj_set_ref(cover, "bitmaps", lst_node(bitmap));
    return cover;
}

// The lines a command of alice's opens with, up to its objptr.
std::string commandHead(const std::string& session, int reference, const char* type) {
    // The tests compare commands byte for byte, so the order of the fields and the tabs matter
    // here. The session is passed as text because the login's own number is only known from what
    // was sent.
    return "<obj-cmdrsp>\n\t<clientid>alice</clientid>\n\t<logname>" +
           std::string(user_login_name()) +
           "</logname>\n\t<passwd>abcdefghijk</passwd>\n\t<category>4</category>\n"
           "\t<sessionid>" +
           session + "</sessionid>\n\t<reference>" + std::to_string(reference) +
           "</reference>\n\t<cmdtype>" + type +
           "</cmdtype>\n\t<iscmd>true</iscmd>\n\t<respond>true</respond>\n";
}

// A cmd-super answer carrying the given obj-cmdrsp elements (each indented three tabs).
std::string superAnswer(const std::string& elements) {
    return answerXml("\t<cmdtype>cmd-super</cmdtype>\n\t<result>0</result>\n\t<objptr>\n"
                     "\t\t<obj-list>\n" +
                     elements + "\t\t</obj-list>\n\t</objptr>\n");
}

} // namespace

TEST(ProtocolLogin, CarriesReferenceZeroAndASessionBelowAThousand) {
    ScratchFolder work;
    FakePeer peer({PeerStep{loginAnswer(417)}});
    conn_ptr conn = openConnection(peer.port(), work.path());
    login(conn.get());

    // received() waits until the script has ended, so the command is complete here. If the client
    // never connected, at(0) throws and the test fails.
    const std::string& sent = peer.received().at(0);
    std::smatch session;
    // The client picks the login's session number itself, so it cannot be written into the
    // expected text beforehand. It is cut out of the command, checked against its bound and then
    // put back into the expected head.
    ASSERT_TRUE(std::regex_search(sent, session, std::regex("<sessionid>([0-9]+)</sessionid>")));
    EXPECT_LT(std::stoi(session[1]), 1000);
    const std::string expected = commandHead(session[1].str(), 0, "cmd-login") +
                                 "\t<objptr>\n"
                                 "\t\t<obj-reqcd>\n"
                                 "\t\t\t<clientid>alice</clientid>\n"
                                 "\t\t\t<passwd>abcdefghijk</passwd>\n"
                                 "\t\t\t<majver>6</majver>\n"
                                 "\t\t\t<minver>3</minver>\n"
                                 "\t\t\t<actusr>false</actusr>\n"
                                 "\t\t\t<tmpid>false</tmpid>\n"
                                 "\t\t\t<clntpgmnm>Quillard</clntpgmnm>\n"
                                 "\t\t\t<clntarch>NT</clntarch>\n"
                                 "\t\t</obj-reqcd>\n"
                                 "\t</objptr>\n"
                                 "</obj-cmdrsp>\n";
    EXPECT_EQ(sent, expected);
    // The granted 417 replaces the number the login was sent with. The login used reference 0, so
    // the next command gets 1.
    EXPECT_EQ(obj_get_long(conn.get(), "sessionid"), 417);
    EXPECT_EQ(obj_get_word(conn.get(), "reference"), 1);
}

TEST(ProtocolNumbering, StoreCommandAsTheThirdOfTheSession) {
    ScratchFolder work, pages;
    FakePeer peer(
        {PeerStep{loginAnswer(417)}, PeerStep{okAnswer}, PeerStep{okAnswer}, PeerStep{okAnswer}});
    conn_ptr conn = openConnection(peer.port(), work.path());
    login(conn.get());
    // The login took reference 0 and these two commands take 1 and 2. The cover page then goes out
    // as 3, which leaves the connection at 4.
    for (int i = 0; i < 2; ++i) {
        obj_ptr answer(cmd_request(conn.get(), command(conn.get(), CMD_NOOP)));
        ASSERT_NE(answer.get(), nullptr) << error(conn.get());
        EXPECT_EQ(obj_get_word(answer.get(), "reference"), i + 1);
    }
    obj_ptr cover(coverWithImage(pages));
    ASSERT_EQ(req_putcvr(conn.get(), cover.get()), 0) << error(conn.get());
    EXPECT_EQ(obj_get_word(conn.get(), "reference"), 4);

    // The image travels inside the command: its local path becomes the filename attribute, and its
    // bytes stand as base64 on a line of their own, one tab deeper than the element.
    const std::string expected = commandHead("417", 3, "cmd-putcvr") +
                                 "\t<objptr>\n"
                                 "\t\t<obj-cvrinfo>\n"
                                 "\t\t\t<cvrname>Sample</cvrname>\n"
                                 "\t\t\t<bitmaps>\n"
                                 "\t\t\t\t<obj-list>\n"
                                 "\t\t\t\t\t<obj-bitmap>\n"
                                 "\t\t\t\t\t\t<pathname filename=\"" +
                                 pages.file("logo.tif") +
                                 "\" content-transfer-encoding=\"base64\">\n"
                                 "\t\t\t\t\t\t\tVElGRkRBVEE=\n"
                                 "\t\t\t\t\t\t</pathname>\n"
                                 "\t\t\t\t\t</obj-bitmap>\n"
                                 "\t\t\t\t</obj-list>\n"
                                 "\t\t\t</bitmaps>\n"
                                 "\t\t</obj-cvrinfo>\n"
                                 "\t</objptr>\n"
                                 "</obj-cmdrsp>\n";
    // The peer takes one connection per command, so index 3 is the fourth: login, two no-ops,
    // cover page.
    EXPECT_EQ(peer.received().at(3), expected);
}

TEST(ProtocolAnswers, OtherReferencesAreFreedUntilTheCommandsOwn) {
    ScratchFolder work;
    FakePeer peer({PeerStep{loginAnswer(417)}, PeerStep{okAnswer}});
    conn_ptr conn = openConnection(peer.port(), work.path());
    login(conn.get());
    // Two answers held back locally take the references 1 and 2.
    for (int i = 0; i < 2; ++i) {
        // With iscmd off, the object is queued on the connection and not sent. cmd_send still
        // gives it the next reference and returns that number.
        obj_t* held = obj_create("obj-cmdrsp");
        obj_set_bool(held, "iscmd", 0);
        EXPECT_EQ(cmd_send(conn.get(), held), i + 1);
    }
    // The queue now holds the answers 1 and 2, while this command gets 3. The request has to pass
    // over both to reach its own answer, and the empty queue below shows that neither was put
    // back.
    obj_ptr answer(cmd_request(conn.get(), command(conn.get(), CMD_NOOP)));
    ASSERT_NE(answer.get(), nullptr) << error(conn.get());
    EXPECT_EQ(obj_get_word(answer.get(), "reference"), 3);
    EXPECT_EQ(obj_get_ref(conn.get(), "rspqueue"), nullptr);
    // The second connection brought the no-op, so the two held answers never went over the wire.
    EXPECT_NE(peer.received().at(1).find("<cmdtype>cmd-noop</cmdtype>"), std::string::npos);
}

TEST(ProtocolAnswers, SuperAnswerQueuesWhatItCarries) {
    ScratchFolder work;
    const std::string super = superAnswer("\t\t\t<obj-cmdrsp>\n"
                                          "\t\t\t\t<iscmd>false</iscmd>\n"
                                          "\t\t\t\t<errmsg>first</errmsg>\n"
                                          "\t\t\t</obj-cmdrsp>\n"
                                          "\t\t\t<obj-cmdrsp>\n"
                                          "\t\t\t\t<iscmd>false</iscmd>\n"
                                          "\t\t\t\t<errmsg>second</errmsg>\n"
                                          "\t\t\t</obj-cmdrsp>\n");
    FakePeer peer({PeerStep{loginAnswer(417)}, PeerStep{super}});
    conn_ptr conn = openConnection(peer.port(), work.path());
    login(conn.get());
    obj_ptr answer(cmd_request(conn.get(), command(conn.get(), CMD_NOOP)));
    ASSERT_NE(answer.get(), nullptr) << error(conn.get());
    EXPECT_EQ(obj_get_enum(answer.get(), "cmdtype"), CMD_SUPER);
    // The carried answers have moved from objptr to the connection's queue, so the answer no
    // longer leads to them.
    EXPECT_EQ(obj_get_ref(answer.get(), "objptr"), nullptr);
    EXPECT_EQ(lst_count(obj_get_ref(conn.get(), "rspqueue")), 2u);

    // They come out in the order in which the server listed them, and each one received also puts
    // its errmsg on the connection.
    for (const char* text : {"first", "second"}) {
        obj_ptr queued(cmd_receive(conn.get()));
        ASSERT_NE(queued.get(), nullptr) << error(conn.get());
        EXPECT_STREQ(obj_get_str(queued.get(), "errmsg"), text);
        EXPECT_STREQ(obj_get_str(conn.get(), "errmsg"), text);
    }
    // Nothing more is queued, and nothing was read: no command waits for an answer.
    EXPECT_EQ(cmd_receive(conn.get()), nullptr);
    EXPECT_EQ(obj_get_word(conn.get(), "result"), 4);
    EXPECT_EQ(peer.accepted(), 2);
}

TEST(ProtocolAnswers, SuperAnswerSendsTheCommandsItCarries) {
    ScratchFolder work;
    const std::string super = superAnswer("\t\t\t<obj-cmdrsp>\n"
                                          "\t\t\t\t<iscmd>false</iscmd>\n"
                                          "\t\t\t\t<errmsg>held</errmsg>\n"
                                          "\t\t\t</obj-cmdrsp>\n"
                                          "\t\t\t<obj-cmdrsp>\n"
                                          "\t\t\t\t<cmdtype>cmd-noop</cmdtype>\n"
                                          "\t\t\t\t<iscmd>true</iscmd>\n"
                                          "\t\t\t\t<respond>true</respond>\n"
                                          "\t\t\t</obj-cmdrsp>\n");
    // The errmsg serves only as a label, by which the loop at the end tells the two answers apart.
    const std::string sentAnswer = answerXml("\t<result>0</result>\n\t<errmsg>sent</errmsg>\n");
    FakePeer peer({PeerStep{loginAnswer(417)}, PeerStep{super}, PeerStep{sentAnswer}});
    conn_ptr conn = openConnection(peer.port(), work.path());
    login(conn.get());
    obj_ptr answer(cmd_request(conn.get(), command(conn.get(), CMD_NOOP)));
    ASSERT_NE(answer.get(), nullptr) << error(conn.get());
    EXPECT_EQ(obj_get_enum(answer.get(), "cmdtype"), CMD_SUPER);
    // The held answer took reference 2, the carried command 3, sent with the session's
    // credentials and numbers.
    EXPECT_EQ(obj_get_word(conn.get(), "reference"), 4);
    // The carried command arrived without client, password, session or reference; the client
    // filled them in before sending it. It has no objptr, so the closing tag follows the head
    // directly.
    EXPECT_EQ(peer.received().at(2), commandHead("417", 3, "cmd-noop") + "</obj-cmdrsp>\n");

    // The queue comes first; then the carried command's answer is read from the server.
    for (const char* text : {"held", "sent"}) {
        obj_ptr next(cmd_receive(conn.get()));
        ASSERT_NE(next.get(), nullptr) << error(conn.get());
        EXPECT_STREQ(obj_get_str(next.get(), "errmsg"), text);
    }
}

TEST(ProtocolWait, FirstByteTimeOut) {
    ScratchFolder work;
    // The script's delays are measured against a wait of 1 second: the first answer comes after
    // 2.5 seconds and is missed. The second request is already queued while the peer sleeps out
    // the first step, so its answer takes about 1.5 + 1.5 = 3 seconds.
    FakePeer peer({PeerStep{okAnswer, 2500ms}, PeerStep{okAnswer, 1500ms}, PeerStep{okAnswer}});
    conn_ptr conn = openConnection(peer.port(), work.path());
    obj_set_word(conn.get(), "timeout", 1);
    EXPECT_EQ(req_noop(conn.get()), -1);
    EXPECT_EQ(obj_get_word(conn.get(), "result"), 17);
    EXPECT_EQ(error(conn.get()), "No response from server");

    // Without the first wait the answer that comes late is still read.
    obj_set_word(conn.get(), "timeout", 0);
    EXPECT_EQ(req_noop(conn.get()), 0) << error(conn.get());

    // With the short wait back, an answer sent at once is in time, which shows that the earlier
    // time-out left nothing behind on the connection.
    obj_set_word(conn.get(), "timeout", 1);
    EXPECT_EQ(req_noop(conn.get()), 0) << error(conn.get());
}

// The waits the library starts with; the tests around run them shortened to a second.
TEST(ProtocolWait, DefaultWaits) {
    EXPECT_EQ(CMD_DEFAULT_TIMEOUT, 30) << "for the first byte of an answer";
    EXPECT_EQ(TCP_RECV_WAIT_S, 30) << "for each further read";
    // The wait in force has to equal the constant. This would also fail if a test that shortened
    // the waits in this process had not put them back.
    EXPECT_EQ(tcp_recv_wait(), TCP_RECV_WAIT_S);
    EXPECT_EQ(TCP_SEND_ROUNDS, 30) << "one-second rounds for a writable socket";
}

TEST(ProtocolTransport, RefusedServerAndLocalPortRange) {
    ScratchFolder work;
    conn_ptr refused = openConnection(refusingPort(), work.path());
    EXPECT_EQ(req_noop(refused.get()), -1);
    // A refused connection gives 18, where a server that accepts but stays silent gives 17, so
    // callers can tell the two apart.
    EXPECT_EQ(obj_get_word(refused.get(), "result"), 18);
    EXPECT_EQ(error(refused.get()), "Server on 127.0.0.1 not running");

    FakePeer peer({PeerStep{okAnswer}, PeerStep{okAnswer}});
    conn_ptr served = openConnection(peer.port(), work.path());
    obj_t* conn = served.get();
    // A port of our own, the first taken by another program: the next one is used.
    const int first = freePortRun(2);
    const int held = holdPort(first);
    ASSERT_GE(held, 0);
    obj_set_str(conn, "clntaddr", "127.0.0.1");
    obj_set_word(conn, "outport", first);
    obj_set_word(conn, "outrange", 3);
    EXPECT_EQ(req_noop(conn), 0) << error(conn);
    // The held port is released only after the request, since the client would otherwise have got
    // it at the first attempt.
    close(held);
    obj_set_word(conn, "outport", 0);
    EXPECT_EQ(req_noop(conn), 0) << error(conn);
    EXPECT_EQ(peer.clientPorts().at(0), first + 1);
}

TEST(ProtocolTransport, AFixedLocalPortIsBoundOnEveryAddress) {
    ScratchFolder work;
    FakePeer peer({PeerStep{okAnswer}});
    conn_ptr conn = openConnection(peer.port(), work.path());
    // The address of the computer's name may be one that reaches nothing (here one of
    // the documentation's, which no interface holds); the port is still ours.
    obj_set_str(conn.get(), "clntaddr", "192.0.2.1");
    const int port = freePortRun(1);
    obj_set_word(conn.get(), "outport", port);
    EXPECT_EQ(req_noop(conn.get()), 0) << error(conn.get());
    // No socket here can be bound to the address in clntaddr. That the peer sees the chosen port
    // shows the client bound it without insisting on that address.
    EXPECT_EQ(peer.clientPorts().at(0), port);
}

TEST(ProtocolSaved, CommandsAndAnswersUnderTheirNumbers) {
    ScratchFolder work, pages;
    const std::string dir = saveDirUnder(env_temp_dir());
    // The name is made of the last four digits of the session and the reference padded to three:
    // session 12345 and reference 7 give 2345-007. Commands end in .cmd and answers in .rsp.
    const std::string cmdFile = dir + "/2345-007.cmd", rspFile = dir + "/2345-007.rsp";
    for (int level : {1, 2}) {
        // Copies from the round before, or from an earlier run, would otherwise satisfy the checks
        // below.
        fs::remove(cmdFile);
        fs::remove(rspFile);
        // The server answers within the session, so its answer carries the session id.
        FakePeer peer(
            {PeerStep{answerXml("\t<sessionid>12345</sessionid>\n\t<result>0</result>\n")}});
        conn_ptr conn = openConnection(peer.port(), work.path());
        // The field is set as a bool but holds a level, and the 2 has to survive as 2. At level 1
        // the saved command names the image by its path; at level 2 it contains the encoded bytes.
        obj_set_bool(conn.get(), "savecmds", level);
        // Session, reference and connected state are set by hand in place of a login, so that the
        // file names are known in advance.
        obj_set_long(conn.get(), "sessionid", 12345);
        obj_set_word(conn.get(), "reference", 7);
        obj_set_bool(conn.get(), "connected", 1);
        obj_ptr cover(coverWithImage(pages));
        EXPECT_EQ(req_putcvr(conn.get(), cover.get()), 0) << error(conn.get());

        const std::string saved = xmltest::readFile(cmdFile);
        EXPECT_NE(saved.find("<reference>7</reference>"), std::string::npos) << saved;
        const std::string content =
            level == 1 ? "<pathname>" + pages.file("logo.tif") + "</pathname>" : "VElGRkRBVEE=";
        EXPECT_NE(saved.find(content), std::string::npos) << saved;
        const std::string answer = xmltest::readFile(rspFile);
        EXPECT_NE(answer.find("<result>0</result>"), std::string::npos) << answer;
    }
    fs::remove(cmdFile);
    fs::remove(rspFile);
}

// An answer that does not convert is kept under its own command's number, not under the
// next one's, whose copy would overwrite it. The numbers differ from the test above's:
// both save into the one temporary directory of the test program, maybe at once.
TEST(ProtocolSaved, AnAnswerThatDoesNotConvertKeepsItsCommandsNumber) {
    ScratchFolder work;
    const std::string dir = saveDirUnder(env_temp_dir());
    const std::string own = dir + "/2345-020.rsp", next = dir + "/2345-021.rsp";
    fs::remove(own);
    fs::remove(next);
    // This is well-formed XML, but its root is not an obj-cmdrsp. It therefore fails only after it
    // has been read, when there is text to keep.
    FakePeer peer({PeerStep{"<obj-cvrinfo>\n\t<cvrname>x</cvrname>\n</obj-cvrinfo>\n"}});
    conn_ptr conn = openConnection(peer.port(), work.path());
    obj_set_bool(conn.get(), "savecmds", 1);
    obj_set_long(conn.get(), "sessionid", 12345);
    // The command takes 20 and moves the connection on to 21. A name built from the connection's
    // number at the time of the failure would be 2345-021, which is the file checked for below.
    obj_set_word(conn.get(), "reference", 20);
    EXPECT_EQ(req_noop(conn.get()), -1);
    EXPECT_NE(xmltest::readFile(own).find("<cvrname>x</cvrname>"), std::string::npos);
    EXPECT_FALSE(fs::exists(next));
    fs::remove(own);
    fs::remove(dir + "/2345-020.cmd");
}

class ProtocolSavedPlace : public SupportFixture {};

// The copies carry the password hash, and the temporary directory may be shared: they
// are written only into a save directory inside the user's private folder below the
// library's temporary directory, each file the user's alone, replacing whatever had its
// name; when that folder cannot be had, standard error says so once. The temporary
// directory is chosen once per process, so the cases run in a fresh one.
TEST_F(ProtocolSavedPlace, OnlyAFolderOfTheUsersOwnIsUsed) {
    // Both variables are set before the fresh process chooses its directory. They name different
    // places, so copies found below m_dir show that TARNTEMP goes before TMPDIR.
    m_environment.set("TMPDIR", path("elsewhere-tmpdir"));
    m_environment.set("TARNTEMP", m_dir);
    const std::string own = path("Quillard-" + std::to_string(getuid()));
    const std::string sav = saveDirUnder(m_dir), elsewhere = path("elsewhere");
    const std::string saved = sav + "/4321-009.rsp", target = path("target");
    // Failures recorded by the test framework in another process would not reach this one. The
    // cases therefore write their failures to a file, and standard error goes to a second one, for
    // the checks at the end.
    const std::string failures = path("failures"), errors = path("stderr");
    inFreshProcess([&] {
        std::freopen(errors.c_str(), "w", stderr);
        ::mkdir(elsewhere.c_str(), 0700);
        writeFile(target, "kept");
        // Gives type and permission bits together, or -1 when nothing is there. lstat does not
        // follow links, so a link in place of a folder or file shows as a link and fails the
        // comparison.
        auto mode = [](const std::string& file) {
            struct stat info {};
            return ::lstat(file.c_str(), &info) == 0 ? int(info.st_mode) : -1;
        };
        // Emptying the folder gives the next case a fresh start. The folder itself stays with its
        // mode, and for a link remove_all removes the link, not what it points to.
        auto countAndEmpty = [](const std::string& dir) {
            std::size_t count = 0;
            for (const auto& entry : fs::directory_iterator(dir)) {
                fs::remove_all(entry.path());
                ++count;
            }
            return count;
        };
        // The order matters: the first case finds no folder, the next ones use the one it made,
        // and the last two replace folders by links. Each case names the folder where a copy would
        // land and how many files to expect there.
        const struct {
            const char* name;
            std::function<void()> prepare;
            const std::string& where;
            std::size_t files;
        } cases[] = {
            {"missing", [] {}, sav, 1},
            {"private", [] {}, sav, 1},
            {"open to others, made private", [&] { ::chmod(sav.c_str(), 0755); }, sav, 1},
            {"a link planted at the file's name", [&] { fs::create_symlink(target, saved); }, sav,
             1},
            {"the save folder a link",
             [&] {
                 // The link leads to an existing folder with mode 0700, so the refusal can only be
                 // due to the link, not to a missing folder or its permissions.
                 fs::remove_all(sav);
                 fs::create_directory_symlink(elsewhere, sav);
             },
             elsewhere, 0},
            {"the private folder a link",
             [&] {
                 // The link now stands one level higher. Counting in its target also catches a
                 // save folder newly made there, not just a file.
                 fs::remove_all(own);
                 fs::create_directory_symlink(elsewhere, own);
             },
             elsewhere, 0},
        };
        std::string failed;
        obj_ptr conn(conn_create(nullptr, nullptr, nullptr, nullptr, 0));
        obj_set_bool(conn.get(), "savecmds", 1);
        for (const auto& c : cases) {
            c.prepare();
            // An answer held back locally is saved like a received one, so no server is needed and
            // the connection is never opened.
            obj_t* held = obj_create("obj-cmdrsp");
            obj_set_bool(held, "iscmd", 0);
            // Both numbers are set again in each round, because sending moves the reference on.
            // Session 4321 and reference 9 give the name 4321-009.rsp every time.
            obj_set_long(conn.get(), "sessionid", 4321);
            obj_set_word(conn.get(), "reference", 9);
            cmd_send(conn.get(), held);
            // For the folder opened to 0755 this means the mode was set back to 0700. For the link
            // at the file's name it means a regular file has taken the link's place.
            if (c.files == 1 && (mode(own) != (S_IFDIR | 0700) || mode(sav) != (S_IFDIR | 0700) ||
                                 mode(saved) != (S_IFREG | 0600)))
                failed += std::string(c.name) + ": modes\n";
            if (countAndEmpty(c.where) != c.files)
                failed += std::string(c.name) + ": files\n";
        }
        writeFile(failures, failed);
    });
    EXPECT_EQ(readFile(failures), "");
    // Had a copy been written through the link, it would have replaced this text.
    EXPECT_EQ(readFile(target), "kept");
    // Two cases are refused, yet the whole of standard error is this one line, so the message is
    // given once per process.
    EXPECT_EQ(readFile(errors),
              "Copies of commands and answers cannot be saved in " + sav + ": Not a directory\n");
}

TEST(ProtocolBadAnswers, FailCleanlyAndLeaveTheConnectionUsable) {
    struct Case {
        const char* name;
        std::string answer;
        int result;
        std::string message;
    } cases[] = {
        {"not XML", "<<obj-cmdrsp>\n", 2, "line 1: col 1: not well-formed (invalid token)"},
        {"closed at once", "", 2,
         "Server closed the connection before the answer ended (Empty input stream)"},
        {"cut off", "<obj-cmdrsp>\n\t<result>0</result>\n", 2,
         "Server closed the connection before the answer ended (line 3: col 0: no element "
         "found)"},
        {"cut off inside a file",
         "<obj-cmdrsp>\n\t<objptr>\n\t\t<obj-file>\n\t\t\t<pathname filename=\"page.tif\" "
         "content-transfer-encoding=\"base64\">\n\t\t\t\tVElGRkRBVEE=\n\t\t\t</pathname>\n",
         2,
         "Server closed the connection before the answer ended (line 7: col 0: no element "
         "found)"},
        {"unknown type", "<obj-nosuch>\n\t<x>1</x>\n</obj-nosuch>\n", 2,
         "Cannot create object obj-nosuch"},
        {"no answer type", "<obj-cvrinfo>\n\t<cvrname>x</cvrname>\n</obj-cvrinfo>\n", 2,
         "Answer of type obj-cvrinfo is no obj-cmdrsp"},
        {"no result", answerXml("\t<errmsg></errmsg>\n"), 2,
         "the server's answer carries no result"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder work;
        // The bad answer and a good one follow each other on the same connection object, and each
        // command opens a new socket to the peer.
        FakePeer peer({PeerStep{c.answer}, PeerStep{okAnswer}});
        conn_ptr conn = openConnection(peer.port(), work.path());
        EXPECT_EQ(req_noop(conn.get()), -1);
        EXPECT_EQ(obj_get_word(conn.get(), "result"), c.result);
        EXPECT_EQ(error(conn.get()), c.message);
        // In the case cut off inside a file, the file itself had arrived whole. It must still not
        // appear, since its answer never ended, and no staging directory may remain.
        EXPECT_TRUE(filesIn(work.path()).empty());
        EXPECT_EQ(req_noop(conn.get()), 0) << error(conn.get());
    }
}

TEST(ProtocolBadAnswers, FileOverTheSizeCap) {
    ScratchFolder work;
    // The 32 base64 characters decode to 24 bytes, three times "TIFFDATA", which is over the cap
    // of 16 set below.
    const std::string big =
        answerXml("\t<result>0</result>\n\t<objptr>\n\t\t<obj-file>\n\t\t\t<pathname "
                  "filename=\"page.tif\" content-transfer-encoding=\"base64\">\n"
                  "\t\t\t\tVElGRkRBVEFUSUZGREFUQVRJRkZEQVRB\n\t\t\t</pathname>\n"
                  "\t\t</obj-file>\n\t</objptr>\n");
    FakePeer peer({PeerStep{big}, PeerStep{big}});
    conn_ptr conn = openConnection(peer.port(), work.path());
    // The cap holds for the whole process and not for one connection, so the old value is kept and
    // put back right after the request. The check in between is an EXPECT, which does not leave
    // the test before that.
    const std::size_t cap = xml_size_cap();
    xml_set_size_cap(16);
    EXPECT_EQ(cmd_request(conn.get(), command(conn.get(), CMD_NOOP)), nullptr);
    xml_set_size_cap(cap);
    EXPECT_EQ(obj_get_word(conn.get(), "result"), 2);
    EXPECT_FALSE(error(conn.get()).empty());
    EXPECT_TRUE(filesIn(work.path()).empty());

    // Under the cap the same answer stores its file in the work directory.
    obj_ptr answer(cmd_request(conn.get(), command(conn.get(), CMD_NOOP)));
    ASSERT_NE(answer.get(), nullptr) << error(conn.get());
    // The file is the only entry, so the directory it was staged in has gone again.
    EXPECT_EQ(filesIn(work.path()), std::vector<std::string>{"page.tif"});
    // The server sent the bare name "page.tif"; in the answer object it has become the full path
    // of the stored file.
    EXPECT_STREQ(obj_get_str(obj_get_ref(answer.get(), "objptr"), "pathname"),
                 work.file("page.tif").c_str());
    EXPECT_EQ(xmltest::readFile(work.file("page.tif")), "TIFFDATATIFFDATATIFFDATA");
}

namespace {

// An answer carrying page.tif with the given base64 content, up to the end of the file's
// element.
std::string answerWithPageUpToTheFile(const std::string& base64) {
    // Stops where the file is complete but its answer is not. A test can then send the remainder
    // later, or leave it out to break the answer off.
    return "<obj-cmdrsp>\n\t<result>0</result>\n\t<objptr>\n\t\t<obj-file>\n\t\t\t<pathname "
           "filename=\"page.tif\" content-transfer-encoding=\"base64\">\n\t\t\t\t" +
           base64 + "\n\t\t\t</pathname>\n";
}

const std::string answerEndAfterTheFile = "\t\t</obj-file>\n\t</objptr>\n</obj-cmdrsp>\n";

} // namespace

// Received files are staged in a directory made only when an answer carries one: in a
// work directory where nothing can be made (not even by root), an answer without files
// still goes through, and one with a file fails with the system's reason.
TEST(ProtocolBadAnswers, StagingDirectoryIsMadeOnlyForAnswersWithFiles) {
    FakePeer peer({PeerStep{okAnswer},
                   PeerStep{answerWithPageUpToTheFile("VElGRkRBVEE=") + answerEndAfterTheFile}});
    // The first answer carries no file and succeeds in this directory, so nothing was created for
    // it; the second has to create a directory and fails.
    conn_ptr conn = openConnection(peer.port(), "/proc");
    EXPECT_EQ(req_noop(conn.get()), 0) << error(conn.get());
    EXPECT_EQ(cmd_request(conn.get(), command(conn.get(), CMD_NOOP)), nullptr);
    EXPECT_EQ(obj_get_word(conn.get(), "result"), 2);
    // rfind from position 0 checks only the beginning of the message. The system's own reason
    // after it is left open.
    EXPECT_EQ(error(conn.get()).rfind("Cannot create directory in /proc: ", 0), 0u)
        << error(conn.get());
}

// A connection without a work directory receives no file at all: the current directory
// would take the server's names (".bashrc", say) over the user's own files.
TEST(ProtocolBadAnswers, NoFileIsReceivedWithoutAWorkDirectory) {
    ScratchFolder start;
    // The user's file has the same name as the one the server sends, so a file received into the
    // current directory would overwrite it.
    xmltest::writeFile(start.file("page.tif"), "mine");
    const std::string answer = answerWithPageUpToTheFile("VElGRkRBVEE=") + answerEndAfterTheFile;
    const fs::path previous = fs::current_path();
    fs::current_path(start.path());
    for (const char* workdir : {"", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(workdir ? "empty" : "unset");
        FakePeer peer({PeerStep{okAnswer}, PeerStep{answer}});
        conn_ptr conn = openConnection(peer.port(), start.path());
        // The field is cleared only after creation: openConnection takes a std::string, which
        // cannot be null, and conn_create given a null would use the temporary directory instead.
        obj_set_str(conn.get(), "workdir", workdir);
        EXPECT_EQ(req_noop(conn.get()), 0) << error(conn.get());
        EXPECT_EQ(cmd_request(conn.get(), command(conn.get(), CMD_NOOP)), nullptr);
        EXPECT_EQ(obj_get_word(conn.get(), "result"), 2);
        EXPECT_EQ(error(conn.get()), "No work directory to receive files in");
        // Nothing but the user's file may be there, so no staging directory was made in the
        // current directory either.
        EXPECT_EQ(filesIn(start.path()), std::vector<std::string>{"page.tif"});
        EXPECT_EQ(xmltest::readFile(start.file("page.tif")), "mine");
    }
    fs::current_path(previous);
}

// An answer that never ends is cut off: text beyond the size cap fails the parse as
// content does, and an answer still arriving at the answer limit ends there.
TEST(ProtocolBadAnswers, AnAnswerThatNeverEndsStopsAtItsLimits) {
    ScratchFolder work;
    // The root element is left open, and its end follows 3.5 seconds later, past the limit of 2
    // seconds set below. The default limit for a single read is 30 seconds and would not stop it.
    PeerStep dripping{"<obj-cmdrsp>\n\t<result>0</result>\n"};
    dripping.rest = "</obj-cmdrsp>\n";
    dripping.beforeRest = [] { std::this_thread::sleep_for(3500ms); };
    FakePeer peer({PeerStep{answerXml("\t<errmsg>" + std::string(100, 'x') + "</errmsg>\n")},
                   PeerStep{answerXml("\t<result>0</result>\n" + std::string(100, '\n'))},
                   dripping});
    conn_ptr conn = openConnection(peer.port(), work.path());
    const std::size_t cap = xml_size_cap();
    xml_set_size_cap(64);
    EXPECT_EQ(req_noop(conn.get()), -1);
    // Column 109 is where the long text ends, counted from 0: one tab, the 8 characters of
    // <errmsg> and 100 times "x".
    EXPECT_EQ(error(conn.get()), "line 2: col 109: text over the size limit of 64 bytes in all");
    EXPECT_EQ(req_noop(conn.get()), -1);
    EXPECT_EQ(error(conn.get()).find("text over the size limit of 64 bytes in all"), 16u)
        << error(conn.get());
    xml_set_size_cap(cap);

    const int limit = cmd_answer_limit();
    // This limit covers the answer as a whole, from whatever pieces it arrives in. It is
    // process-wide like the size cap and is put back straight after the request.
    cmd_set_answer_limit(2);
    EXPECT_EQ(req_noop(conn.get()), -1);
    cmd_set_answer_limit(limit);
    EXPECT_EQ(obj_get_word(conn.get(), "result"), 2);
    EXPECT_EQ(error(conn.get()), "Answer not complete within 2 seconds");
}

// Two connections in one work directory: while one answer's page.tif waits staged for the
// rest of its answer, the other connection receives a page.tif of its own in an answer
// that breaks off. The broken one leaves nothing, and the waiting one's file is kept.
TEST(ProtocolBadAnswers, ConnectionsSharingAWorkDirectoryKeepTheirFilesApart) {
    ScratchFolder work;
    // The main thread sets the promise once the broken answer has failed, and the waiting peer's
    // thread blocks on it. The future is shared because the function holding it must be copyable.
    std::promise<void> brokenAnswerRead;
    std::shared_future<void> released = brokenAnswerRead.get_future().share();
    PeerStep waiting{answerWithPageUpToTheFile("R09PRA==")}; // "GOOD"
    waiting.rest = answerEndAfterTheFile;
    // The wait is bounded, so a promise that is never set delays the test but does not hang it.
    waiting.beforeRest = [released] { released.wait_for(30s); };
    FakePeer waitingPeer({waiting});
    FakePeer brokenPeer({PeerStep{answerWithPageUpToTheFile("QlJPS0VO")}}); // "BROKEN"
    conn_ptr waitingConn = openConnection(waitingPeer.port(), work.path());
    conn_ptr brokenConn = openConnection(brokenPeer.port(), work.path());

    obj_ptr goodAnswer;
    // cmd_request returns only when the whole answer is in, and that depends on what the main
    // thread does next, so it needs a thread of its own. goodAnswer is read only after the join.
    std::thread waitingRequest([&] {
        goodAnswer.reset(cmd_request(waitingConn.get(), command(waitingConn.get(), CMD_NOOP)));
    });
    // Looks for a directory whose name begins with ".tarn-rcv-" and which already contains
    // page.tif. Finding the directory alone would not show that the file has arrived.
    auto staged = [&] {
        for (const auto& entry : fs::directory_iterator(work.path()))
            if (entry.path().filename().string().rfind(".tarn-rcv-", 0) == 0 &&
                fs::exists(entry.path() / "page.tif"))
                return true;
        return false;
    };
    // Looks up to 1000 times, 10 milliseconds apart, so it gives up after about 10 seconds.
    for (int i = 0; i < 1000 && !staged(); ++i)
        std::this_thread::sleep_for(10ms);
    // An ASSERT would leave the test with the thread still joinable, and destroying such a thread
    // ends the program.
    EXPECT_TRUE(staged());

    EXPECT_EQ(cmd_request(brokenConn.get(), command(brokenConn.get(), CMD_NOOP)), nullptr);
    EXPECT_EQ(obj_get_word(brokenConn.get(), "result"), 2);
    // The broken connection has cleaned up by now, while the other's file was still staged.
    // Releasing the peer earlier would let the good file move to its place before that cleanup and
    // prove nothing.
    brokenAnswerRead.set_value();
    waitingRequest.join();
    ASSERT_NE(goodAnswer.get(), nullptr) << error(waitingConn.get());
    EXPECT_STREQ(obj_get_str(obj_get_ref(goodAnswer.get(), "objptr"), "pathname"),
                 work.file("page.tif").c_str());
    // Both answers named page.tif in the same directory. One file remains, with the content of the
    // complete answer, and both staging directories are gone.
    EXPECT_EQ(filesIn(work.path()), std::vector<std::string>{"page.tif"});
    EXPECT_EQ(xmltest::readFile(work.file("page.tif")), "GOOD");
}

namespace {

// The callbacks get this log as their data pointer, note each call in order and refuse the one
// step chosen; 0 refuses none.
struct CallbackLog {
    int refuse = 0; // 1 open, 2 send, 3 receive
    std::vector<std::string> calls;
};

// A result other than 0 refuses the step: the comparison gives 1 when opening is the step to
// refuse and 0 otherwise.
int onOpen(void* data, int) {
    auto* log = static_cast<CallbackLog*>(data);
    log->calls.push_back("open");
    return log->refuse == 1;
}
// Closing has no number in refuse and cannot be refused; the call is only noted.
int onClose(void* data, int) {
    static_cast<CallbackLog*>(data)->calls.push_back("close");
    return 0;
}
int onSend(void* data, int, obj_t*) {
    auto* log = static_cast<CallbackLog*>(data);
    log->calls.push_back("send");
    return log->refuse == 2;
}
int onReceive(void* data, int, obj_t*) {
    auto* log = static_cast<CallbackLog*>(data);
    log->calls.push_back("receive");
    return log->refuse == 3;
}

// The order is open, close, send, receive. The members of each pair have the same signature, so
// the compiler would not notice if they were swapped.
const conn_callbacks everyCallback{onOpen, onClose, onSend, onReceive};

} // namespace

TEST(ProtocolCallbacks, EachCanRefuseItsStep) {
    // The calls stop at the refused step, but "close" comes in every case, even when opening
    // itself was refused.
    struct Case {
        int refuse;
        const char* message;
        std::vector<std::string> calls;
    } cases[] = {
        {0, "", {"open", "send", "receive", "close"}},
        {1, "User open CB exit", {"open", "close"}},
        {2, "User send CB exit", {"open", "send", "close"}},
        {3, "User recv CB exit", {"open", "send", "receive", "close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refuse);
        // The connection keeps a pointer to the log and writes to it while closing, so the log is
        // declared first and outlives it.
        CallbackLog log{c.refuse, {}};
        conn_ptr conn(conn_create(nullptr, nullptr, nullptr, "127.0.0.1", 0));
        obj_set_data(conn.get(), "callback", const_cast<conn_callbacks*>(&everyCallback));
        obj_set_data(conn.get(), "cbdata", &log);
        int rc = conn_open(conn.get());
        if (rc == 0) {
            // A held answer passes through the send and receive callbacks without any network
            // traffic, so no peer is needed.
            obj_t* held = obj_create("obj-cmdrsp");
            obj_set_bool(held, "iscmd", 0);
            rc = cmd_send(conn.get(), held) < 0 ? -1 : 0;
        }
        if (rc == 0) {
            obj_ptr answer(cmd_receive(conn.get()));
            rc = answer.get() ? 0 : -1;
        }
        EXPECT_EQ(rc, c.refuse ? -1 : 0);
        EXPECT_EQ(error(conn.get()), c.message);
        if (c.refuse) {
            // All three refusals give the same result; only the message says which callback
            // refused.
            EXPECT_EQ(obj_get_word(conn.get(), "result"), 6);
        }
        // The connection is destroyed before the comparison, since otherwise "close" would still
        // be missing from the log.
        conn.reset(); // closing calls the close callback
        EXPECT_EQ(log.calls, c.calls);
    }
}

TEST(ProtocolCommands, NewConnectionDefaults) {
    obj_ptr conn(conn_create("/srv/tarn", "/home/alice", "/var/work", "faxhost", 5));
    EXPECT_STREQ(obj_get_str(conn.get(), "tfaxdir"), "/srv/tarn");
    EXPECT_STREQ(obj_get_str(conn.get(), "homedir"), "/home/alice");
    EXPECT_STREQ(obj_get_str(conn.get(), "workdir"), "/var/work");
    EXPECT_STREQ(obj_get_str(conn.get(), "servhost"), "faxhost");
    EXPECT_STREQ(obj_get_str(conn.get(), "logname"), user_login_name());
    EXPECT_EQ(obj_get_enum(conn.get(), "contype"), CON_XML);
    const struct {
        const char* field;
        int32_t (*get)(const obj_t*, const char*);
        int32_t value;
    } fields[] = {
        {"category", obj_get_word, 5},  {"loginport", obj_get_word, 2996},
        {"outport", obj_get_word, 0},   {"outrange", obj_get_word, 100},
        {"reference", obj_get_word, 1}, {"connected", obj_get_bool, 0},
        {"sendrsp", obj_get_bool, 1},   {"qcmd", obj_get_bool, 0},
        {"tmpid", obj_get_bool, 0},     {"dbgreads", obj_get_bool, 0},
        {"dbgsends", obj_get_bool, 0},  {"savecmds", obj_get_bool, 0},
        {"timeout", obj_get_word, -1},  {"sessionid", obj_get_long, -1},
        {"maxbuf", obj_get_word, -1},
    };
    for (const auto& f : fields)
        EXPECT_EQ(f.get(conn.get(), f.field), f.value) << f.field;

    // Categories run from 1 to 8; anything else is none.
    for (const auto& [given, kept] : {std::pair{1, 1}, {8, 8}, {0, 0}, {9, 0}, {-3, 0}}) {
        // reset frees the connection of the round before. The bounds 1 and 8 are kept, while 0, 9
        // and -3 all end up as 0.
        conn.reset(conn_create(nullptr, nullptr, nullptr, nullptr, given));
        EXPECT_EQ(obj_get_word(conn.get(), "category"), kept) << given;
    }
}

TEST(ProtocolCommands, OpeningIsTracedEachTime) {
    ScratchFolder scratch;
    // Declared after the scratch folder and so destroyed before it: the process has left the
    // folder by the time the folder's own cleanup runs.
    CurrentDir inScratch(scratch.path());
    conn_ptr conn(conn_create(nullptr, nullptr, nullptr, "127.0.0.1", 0));
    obj_set_bool(conn.get(), "dbgreads", 1);
    ASSERT_EQ(conn_open(conn.get()), 0) << error(conn.get());
    ASSERT_EQ(conn_open(conn.get()), 0) << error(conn.get()); // opening again starts afresh
    char name[32];
    // The process id is padded to five digits, so process 123 writes rd00123.dbg.
    std::snprintf(name, sizeof name, "rd%05d.dbg", int(getpid()));
    // The connection is still open while the file is read, so the lines must have reached the file
    // without a close.
    const std::string trace = xmltest::readFile(scratch.file(name));
    const std::regex lookup(" getIP: 127\\.0\\.0\\.1 is 127\\.0\\.0\\.1\n");
    // Counts the matches: one address lookup for each of the two openings. With fewer, the second
    // opening would have reused the earlier state or overwritten its trace.
    EXPECT_EQ(std::distance(std::sregex_iterator(trace.begin(), trace.end(), lookup),
                            std::sregex_iterator()),
              2)
        << trace;
}

TEST(ProtocolCommands, TraceNeverWritesThroughAPlantedFile) {
    ScratchFolder scratch;
    CurrentDir inScratch(scratch.path());
    char name[32];
    std::snprintf(name, sizeof name, "rd%05d.dbg", int(getpid()));
    const std::string target = scratch.file("target");
    writeTestFile(target, "kept");
    // The refusal is told once, on standard error, however often tracing is asked for.
    const std::string told =
        std::string("trace file ") + name + " was not made by this process: reads are not traced\n";
    // The link comes first and the plain file second, and the order matters for the message: it is
    // expected in the first round only, and the second must stay silent although tracing is
    // refused again.
    for (bool link : {true, false}) {
        std::filesystem::remove(scratch.file(name));
        if (link)
            std::filesystem::create_symlink(target, scratch.file(name));
        else
            writeTestFile(scratch.file(name), "planted");
        conn_ptr conn(conn_create(nullptr, nullptr, nullptr, "127.0.0.1", 0));
        obj_set_bool(conn.get(), "dbgreads", 1);
        ::testing::internal::CaptureStderr();
        const int opened = conn_open(conn.get());
        const std::string stderrText = ::testing::internal::GetCapturedStderr();
        // A refused trace does not stop the connection from opening; only the tracing is left out.
        ASSERT_EQ(opened, 0) << error(conn.get());
        EXPECT_EQ(stderrText, link ? told : "") << link;
        obj_set_bool(conn.get(), "dbgreads", 0);
        // Opening once more before the files are read means that text still held in a buffer would
        // have been written by then and would show up in the checks.
        conn_open(conn.get()); // tracing off closes the file
        EXPECT_EQ(readTestFile(target), "kept") << link;
        if (!link) {
            EXPECT_EQ(readTestFile(scratch.file(name)), "planted");
        }
    }
}

TEST(ProtocolCommands, OnlyCommandsAndConnectionsAreTaken) {
    // Nulls and a category out of range are replaced at creation: the host becomes localhost, the
    // work directory the library's temporary directory, and category 12 becomes 0.
    obj_ptr conn(conn_create(nullptr, nullptr, nullptr, nullptr, 12));
    EXPECT_STREQ(obj_get_str(conn.get(), "servhost"), "localhost");
    EXPECT_EQ(obj_get_word(conn.get(), "category"), 0);
    EXPECT_EQ(obj_get_word(conn.get(), "loginport"), 2996);
    EXPECT_STREQ(obj_get_str(conn.get(), "workdir"), env_temp_dir());

    EXPECT_EQ(cmd_send(conn.get(), obj_create("obj-resource")), -1);
    EXPECT_EQ(obj_get_word(conn.get(), "result"), 22);
    EXPECT_EQ(error(conn.get()), "Invalid cmd object");

    obj_ptr notConn(obj_create("obj-cmdrsp"));
    // The object passed is no connection, yet the error is recorded in it. That works here because
    // an obj-cmdrsp has a result field as well.
    EXPECT_EQ(cmd_new(notConn.get(), CMD_NOOP, nullptr, -1), nullptr);
    EXPECT_EQ(obj_get_word(notConn.get(), "result"), 22);

    // Not opened: there is no receiving record to send from.
    EXPECT_EQ(req_noop(conn.get()), -1);
    EXPECT_EQ(obj_get_word(conn.get(), "result"), 4);
}

TEST(ProtocolBadAnswers, WorkDirectoryThatCannotBeMade) {
    ScratchFolder scratch;
    // A plain file stands where a parent directory is needed, so "plain/work" cannot be made by
    // any user, root included.
    xmltest::writeFile(scratch.file("plain"), "a file in the way");
    FakePeer peer({PeerStep{okAnswer}});
    conn_ptr conn = openConnection(peer.port(), scratch.file("plain/work"));
    // The answer carries no file and the command still fails: the work directory itself has to be
    // available for any answer, unlike the staging directory inside it.
    EXPECT_EQ(req_noop(conn.get()), -1);
    EXPECT_EQ(obj_get_word(conn.get(), "result"), 2);
    EXPECT_EQ(error(conn.get()),
              "Cannot create directory " + scratch.file("plain/work") + ": Not a directory");
}

TEST(ProtocolCommands, OpenFailsOnAServerNameThatDoesNotResolve) {
    // Names under .invalid are reserved and never resolve, so the lookup fails on every network.
    obj_ptr conn(conn_create(nullptr, nullptr, nullptr, "no-such-host.invalid", 0));
    EXPECT_EQ(conn_open(conn.get()), -1);
    EXPECT_EQ(obj_get_word(conn.get(), "result"), 2);
    EXPECT_EQ(error(conn.get()), "Cannot get host address for no-such-host.invalid");
    // A failed opening leaves no receiving record on the connection, and closing it afterwards
    // still succeeds.
    EXPECT_EQ(obj_get_data(conn.get(), "portdata"), nullptr);
    EXPECT_EQ(conn_close(conn.get()), 0);
}

TEST(ProtocolAnswers, ReadingEndsWithTheRootWhileTheServerKeepsTheConnection) {
    ScratchFolder work;
    PeerStep held{okAnswer};
    // The peer sends its answer and then keeps the socket open until the client closes it, so the
    // end of the root element is the only sign that the answer is complete.
    held.hold = true;
    FakePeer peer({held});
    conn_ptr conn = openConnection(peer.port(), work.path());
    // A reader that waited for the end of input would run into the read limit and fail.
    EXPECT_EQ(req_noop(conn.get()), 0) << error(conn.get());
}

TEST(ProtocolAnswers, AnswerThatStallsHalfwayEndsAtTheReadLimit) {
    ScratchFolder work;
    // Cuts the 30 seconds for a read to one. The destructor puts the real waits back even when an
    // ASSERT leaves the test early.
    ShortTransportWaits oneSecond;
    PeerStep stalled{"<obj-cmdrsp>\n\t<result>0</result>\n"};
    // The bytes stop but the connection stays open, so the client sees neither more text nor an
    // end, and only the time limit can finish the read.
    stalled.hold = true;
    FakePeer peer({stalled, PeerStep{okAnswer}});
    conn_ptr conn = openConnection(peer.port(), work.path());
    EXPECT_EQ(req_noop(conn.get()), -1);
    EXPECT_EQ(obj_get_word(conn.get(), "result"), 2);
    // The socket's number differs from run to run, so the message is matched by a pattern.
    EXPECT_TRUE(
        std::regex_match(error(conn.get()), std::regex("Select on socket [0-9]+ timed out")))
        << error(conn.get());
    // The peer takes its next step only after the client has closed the stalled connection, so
    // this success also shows that the client gave that socket up.
    EXPECT_EQ(req_noop(conn.get()), 0) << error(conn.get());
}
