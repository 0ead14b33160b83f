// The designer's requests against a scripted peer: what each sends, what it hands back,
// and every failure the caller can meet.
#include "client/conn.h"
#include "client/enums.h"
#include "client/lib_version.h"
#include "client/obj_ptr.h"
#include "client/req.h"
#include "client/result_obj.h"
#include "client/xml_obj.h"
#include "protocol_peer.h"
#include "support/SampleCover.h"
#include "support/ScratchFolder.h"
#include "xml_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string error(const obj_t* conn) {
    return obj_error_text(conn);
}

// Reports success but carries no object. That is enough for logout, putcvr and delcvr, whereas a
// login needs an object as well.
const std::string okAnswer = answerXml("\t<result>0</result>\n");

// The answer to a request, carrying obj as its objptr (already indented two tabs).
std::string objectAnswer(const std::string& obj) {
    // The closing tag follows obj directly, so obj has to end with its own newline.
    return answerXml("\t<result>0</result>\n\t<objptr>\n" + obj + "\t</objptr>\n");
}

// The XML form of an object, to compare an object before and after a request.
std::string xmlOf(const obj_t* obj) {
    char msg[XML_MSG_SIZE];
    xml_ptr tree(xml_from_obj(obj, msg));
    std::string text = xmltest::written(tree.get());
    return text;
}

// A connection logged in through the peer's first step.
conn_ptr loggedIn(FakePeer& peer, const std::string& workdir) {
    // The peer's script must start with a login answer. The login is then received().at(0), and
    // the requests a test makes itself start at index 1. EXPECT is used because the fatal ASSERT
    // macros cannot appear in a function that returns a value.
    conn_ptr conn = openConnection(peer.port(), workdir);
    EXPECT_EQ(req_login(conn.get(), "alice", "abcdefghijk", nullptr, "Quillard", 0, 6, 3), 0)
        << error(conn.get());
    return conn;
}

} // namespace

TEST(ReqVersion, IsSixThree) {
    EXPECT_EQ(lib_version_major(), 6);
    EXPECT_EQ(lib_version_minor(), 3);
}

TEST(ReqConnected, RequestsNeedALoginAndSendNothingWithout) {
    ScratchFolder work;
    // Any traffic would end in "Server on ... not running" (18) instead.
    conn_ptr conn = openConnection(refusingPort(), work.path());
    obj_ptr cover(obj_create("obj-cvrinfo"));
    obj_ptr env(obj_create("obj-env"));
    // Each lambda turns the request's own failure form into true: -1 from those returning a
    // number, null from those returning an object. They capture by reference, so conn, cover and
    // env must outlive the table.
    const std::pair<const char*, std::function<bool()>> requests[] = {
        {"logout", [&] { return req_logout(conn.get()) == -1; }},
        {"reslist", [&] { return !req_reslist(conn.get(), LST_COVERS, nullptr, nullptr); }},
        {"cvrinfo", [&] { return !req_cvrinfo(conn.get(), "Sample"); }},
        {"cvrtags", [&] { return !req_cvrtags(conn.get(), nullptr); }},
        {"getcvr", [&] { return !req_getcvr(conn.get(), "Sample"); }},
        {"putcvr", [&] { return req_putcvr(conn.get(), cover.get()) == -1; }},
        {"delcvr", [&] { return req_delcvr(conn.get(), "Sample") == -1; }},
        {"image", [&] { return !req_image(conn.get(), env.get(), cover.get()); }},
    };
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        // Clears the code left by the previous round; otherwise an old 4 would satisfy the check
        // below for a request that set nothing.
        obj_set_word(conn.get(), "result", 0);
        EXPECT_TRUE(request());
        EXPECT_EQ(obj_get_word(conn.get(), "result"), 4);
        EXPECT_EQ(error(conn.get()), "Not connected");
    }
}

TEST(ReqLogin, Failures) {
    ScratchFolder work;
    // Two answers serve the whole test: a bare success first, then a real login. Calls refused
    // locally must not use one up, or the later expectations would meet the wrong answer.
    FakePeer peer({PeerStep{okAnswer}, PeerStep{loginAnswer(417)}});
    conn_ptr conn = openConnection(peer.port(), work.path());

    // The cast gives both list elements the type const char*; a plain nullptr has a type of its
    // own and the list's element type could not be deduced.
    for (const char* id : {static_cast<const char*>(nullptr), ""}) {
        EXPECT_EQ(req_login(conn.get(), id, "x", nullptr, nullptr, 0, 6, 3), -1);
        EXPECT_EQ(obj_get_word(conn.get(), "result"), 20);
        EXPECT_EQ(error(conn.get()), "NULL clientid");
    }

    // A success without the granted session is no login.
    EXPECT_EQ(req_login(conn.get(), "alice", "x", nullptr, nullptr, 0, 6, 3), -1);
    EXPECT_EQ(obj_get_bool(conn.get(), "connected"), 0);
    // The answer itself said 0, but the missing object replaces that with 2 on the connection.
    EXPECT_EQ(obj_get_word(conn.get(), "result"), 2);
    EXPECT_EQ(error(conn.get()), "Answer carries no object");

    // The failed attempts leave the connection usable, so the same one can log in now with the
    // second scripted answer.
    ASSERT_EQ(req_login(conn.get(), "alice", "x", nullptr, nullptr, 0, 6, 3), 0)
        << error(conn.get());
    EXPECT_EQ(obj_get_bool(conn.get(), "connected"), 1);

    // Logged in already: refused without traffic and without a new result.
    obj_set_word(conn.get(), "result", 12);
    EXPECT_EQ(req_login(conn.get(), "alice", "x", nullptr, nullptr, 0, 6, 3), -1);
    EXPECT_EQ(obj_get_word(conn.get(), "result"), 12);
    // Counts the bare success and the real login; the two bad client ids and the repeated login
    // added nothing.
    EXPECT_EQ(peer.received().size(), 2u);
}

TEST(ReqLogin, TakesTheSessionFromTheAnswer) {
    ScratchFolder work;
    // Language, time zone and offset stand beside the object, the session fields inside it. The
    // answer's minver is 4 while the request sends 3, so the checks can tell the server's value
    // from the caller's.
    const std::string answer =
        answerXml("\t<language>fr</language>\n\t<timezone>CET</timezone>\n"
                  "\t<gmtoffset>3600</gmtoffset>\n\t<result>0</result>\n\t<objptr>\n"
                  "\t\t<obj-reqcd>\n\t\t\t<sessionid>417</sessionid>\n"
                  "\t\t\t<majver>6</majver>\n\t\t\t<minver>4</minver>\n"
                  "\t\t\t<relver>6.4.1</relver>\n\t\t\t<prodcode>7</prodcode>\n"
                  "\t\t\t<maxfiles>20</maxfiles>\n\t\t\t<maxdests>50</maxdests>\n"
                  "\t\t\t<servport>2997</servport>\n\t\t</obj-reqcd>\n\t</objptr>\n");
    FakePeer peer({PeerStep{answer}, PeerStep{okAnswer}});
    conn_ptr conn = openConnection(peer.port(), work.path());
    // Set before the login so that the "fr" in the answer has something to collide with. The time
    // zone is left unset and is therefore taken over as "CET".
    obj_set_str(conn.get(), "language", "en");
    ASSERT_EQ(req_login(conn.get(), "alice", "abcdefghijk", "5551234", nullptr, 1, 6, 3), 0)
        << error(conn.get());
    EXPECT_EQ(obj_get_long(conn.get(), "sessionid"), 417);
    EXPECT_EQ(obj_get_word(conn.get(), "majver"), 6);
    EXPECT_EQ(obj_get_word(conn.get(), "minver"), 4);
    EXPECT_STREQ(obj_get_str(conn.get(), "relver"), "6.4.1");
    EXPECT_EQ(obj_get_word(conn.get(), "prodcode"), 7);
    EXPECT_EQ(obj_get_word(conn.get(), "maxfiles"), 20);
    EXPECT_EQ(obj_get_word(conn.get(), "maxdests"), 50);
    EXPECT_EQ(obj_get_word(conn.get(), "servport"), 2997);
    EXPECT_EQ(obj_get_word(conn.get(), "reference"), 1);
    EXPECT_STREQ(obj_get_str(conn.get(), "language"), "en"); // kept: it was set
    EXPECT_STREQ(obj_get_str(conn.get(), "timezone"), "CET");
    EXPECT_EQ(obj_get_long(conn.get(), "gmtoffset"), 3600);
    // The answer contains neither passwd nor actusr; both come from the arguments of req_login.
    EXPECT_STREQ(obj_get_str(conn.get(), "passwd"), "abcdefghijk");
    EXPECT_EQ(obj_get_bool(conn.get(), "actusr"), 1);
    EXPECT_EQ(obj_get_word(conn.get(), "msgmask"), 0);
    EXPECT_GT(obj_get_time(conn.get(), "rtetime"), 0);

    ASSERT_EQ(req_logout(conn.get()), 0) << error(conn.get());
    EXPECT_EQ(obj_get_bool(conn.get(), "connected"), 0);
    // Logging out clears connected but keeps the login's other details, here the altfax argument.
    EXPECT_STREQ(obj_get_str(conn.get(), "altfax"), "5551234");
    // Without a program name the request names none.
    EXPECT_EQ(peer.received().at(0).find("clntpgmnm"), std::string::npos);
    // One unbroken string checks the order of the fields as well as their values. The version sent
    // is the caller's 6 and 3, even though the connection now holds 6 and 4.
    EXPECT_NE(peer.received().at(0).find("\t\t\t<passwd>abcdefghijk</passwd>\n"
                                         "\t\t\t<altfax>5551234</altfax>\n"
                                         "\t\t\t<majver>6</majver>\n"
                                         "\t\t\t<minver>3</minver>\n"
                                         "\t\t\t<actusr>true</actusr>\n"),
              std::string::npos)
        << peer.received().at(0);
    EXPECT_NE(peer.received().at(1).find("<cmdtype>cmd-logout</cmdtype>"), std::string::npos);
    // A logout goes out as a bare command with no object attached.
    EXPECT_EQ(peer.received().at(1).find("<objptr>"), std::string::npos);
}

// The server marks a tag through tagui, and the client folds that into the type: typ-reg with
// tagui true is handed back as TYP_INF, while typ-reg with false stays TYP_REG. In both cases
// tagui reads -1 afterwards, neither true nor false.
TEST(ReqCover, TagUiBecomesAnInformationTag) {
    ScratchFolder work;
    auto tag = [](const char* name, const char* type, const char* ui) {
        return std::string("\t\t\t\t\t<obj-cvrtag>\n\t\t\t\t\t\t<tagname>") + name +
               "</tagname>\n\t\t\t\t\t\t<tagtype>" + type + "</tagtype>\n\t\t\t\t\t\t<tagui>" + ui +
               "</tagui>\n\t\t\t\t\t</obj-cvrtag>\n";
    };
    const std::string cover =
        objectAnswer("\t\t<obj-cvrinfo>\n\t\t\t<cvrname>Sample</"
                     "cvrname>\n\t\t\t<cvrtags>\n\t\t\t\t<obj-list>\n" +
                     tag("tnm", "typ-reg", "true") + tag("fnm", "typ-reg", "false") +
                     "\t\t\t\t</obj-list>\n\t\t\t</cvrtags>\n\t\t</obj-cvrinfo>\n");
    // This list mixes two element types. The obj-ctag has no tagui, so the conversion has to cope
    // with such an element and leave its type as it is.
    const std::string tags = objectAnswer(
        "\t\t<obj-reqlst>\n\t\t\t<listptr>\n\t\t\t\t<obj-list>\n" + tag("tnm", "typ-reg", "true") +
        "\t\t\t\t\t<obj-ctag>\n\t\t\t\t\t\t<tagname>sub</tagname>\n\t\t\t\t\t\t<tagtype>typ-reg</"
        "tagtype>\n\t\t\t\t\t</obj-ctag>\n\t\t\t\t</obj-list>\n\t\t\t</listptr>\n\t\t</"
        "obj-reqlst>\n");
    FakePeer peer({PeerStep{loginAnswer(417)}, PeerStep{cover}, PeerStep{tags}});
    conn_ptr conn = loggedIn(peer, work.path());

    obj_ptr got(req_cvrinfo(conn.get(), "Sample"));
    ASSERT_NE(got.get(), nullptr) << error(conn.get());
    // first and second point into the object held by got, so they are good only until got is reset
    // below; first is fetched again from the new object after that.
    obj_t* first = obj_get_ref(got.get(), "cvrtags");
    obj_t* second = lst_next(first);
    EXPECT_EQ(obj_get_enum(lst_element(first), "tagtype"), TYP_INF);
    EXPECT_EQ(obj_get_bool(lst_element(first), "tagui"), -1);
    EXPECT_EQ(obj_get_enum(lst_element(second), "tagtype"), TYP_REG);
    EXPECT_EQ(obj_get_bool(lst_element(second), "tagui"), -1);

    // An empty name asks for tags without naming a cover page, and the list then arrives under
    // listptr instead of cvrtags.
    got.reset(req_cvrtags(conn.get(), ""));
    ASSERT_NE(got.get(), nullptr) << error(conn.get());
    first = obj_get_ref(got.get(), "listptr");
    EXPECT_EQ(obj_get_enum(lst_element(first), "tagtype"), TYP_INF);
    EXPECT_EQ(obj_get_enum(lst_element(lst_next(first)), "tagtype"), TYP_REG);
    EXPECT_NE(peer.received().at(1).find("\t\t<obj-resource>\n\t\t\t<rname>Sample</rname>\n"),
              std::string::npos);
    EXPECT_EQ(peer.received().at(2).find("<objptr>"), std::string::npos); // no name, no object
}

TEST(ReqCover, FetchedImagesLandInTheWorkDirectory) {
    ScratchFolder work;
    // The file name is a full Windows path from the sender's side. Just its last part, logo.tif,
    // may be used locally, joined to the work directory, and the base64 content is decoded into
    // that file.
    const std::string cover = objectAnswer(
        "\t\t<obj-cvrinfo>\n\t\t\t<cvrname>Sample</cvrname>\n\t\t\t<bitmaps>\n\t\t\t\t<obj-list>\n"
        "\t\t\t\t\t<obj-bitmap>\n\t\t\t\t\t\t<pathname filename=\"C:\\\\pages\\\\logo.tif\" "
        "content-transfer-encoding=\"base64\">\n\t\t\t\t\t\t\tVElGRkRBVEE=\n"
        "\t\t\t\t\t\t</pathname>\n\t\t\t\t\t</obj-bitmap>\n\t\t\t\t</obj-list>\n"
        "\t\t\t</bitmaps>\n\t\t</obj-cvrinfo>\n");
    FakePeer peer({PeerStep{loginAnswer(417)}, PeerStep{cover}});
    conn_ptr conn = loggedIn(peer, work.path());
    obj_ptr got(req_getcvr(conn.get(), "Sample"));
    ASSERT_NE(got.get(), nullptr) << error(conn.get());
    obj_t* bitmap = lst_element(obj_get_ref(got.get(), "bitmaps"));
    // The pathname in the returned object is rewritten to the local copy, so a caller can open it
    // directly.
    EXPECT_STREQ(obj_get_str(bitmap, "pathname"), work.file("logo.tif").c_str());
    EXPECT_EQ(xmltest::readFile(work.file("logo.tif")), "TIFFDATA");
}

TEST(ReqCover, RefusalAndListAndDelete) {
    ScratchFolder work;
    const std::string list = objectAnswer(
        "\t\t<obj-reqlst>\n\t\t\t<listptr>\n\t\t\t\t<obj-list>\n\t\t\t\t\t<obj-resource>\n"
        "\t\t\t\t\t\t<rname>Sample</rname>\n\t\t\t\t\t\t<rtype>1</rtype>\n"
        "\t\t\t\t\t</obj-resource>\n\t\t\t\t</obj-list>\n\t\t\t</listptr>\n\t\t</obj-reqlst>\n");
    const std::string refused =
        answerXml("\t<result>12</result>\n\t<errmsg>Not your cover page</errmsg>\n");
    // The two deletes below are the same call; the script alone makes the first fail and the
    // second succeed.
    FakePeer peer(
        {PeerStep{loginAnswer(417)}, PeerStep{list}, PeerStep{refused}, PeerStep{okAnswer}});
    conn_ptr conn = loggedIn(peer, work.path());

    // The last argument travels as listid, and LST_COVERS as the text lst-covers, as the check at
    // the end of the test shows.
    obj_ptr got(req_reslist(conn.get(), LST_COVERS, nullptr, "x"));
    ASSERT_NE(got.get(), nullptr) << error(conn.get());
    EXPECT_STREQ(obj_get_str(lst_element(obj_get_ref(got.get(), "listptr")), "rname"), "Sample");

    EXPECT_EQ(req_delcvr(conn.get(), "Sample"), -1);
    // Both the code and the text are taken from the answer and kept on the connection, while the
    // caller sees just -1.
    EXPECT_EQ(obj_get_word(conn.get(), "result"), 12);
    EXPECT_EQ(error(conn.get()), "Not your cover page");
    EXPECT_EQ(req_delcvr(conn.get(), "Sample"), 0) << error(conn.get());
    // A success also wipes the error text of the refusal before it, so a stale message cannot be
    // mistaken for a new one.
    EXPECT_EQ(error(conn.get()), "");

    // A name the request cannot carry is refused before anything is sent.
    EXPECT_EQ(req_delcvr(conn.get(), std::string(40, 'n').c_str()), -1);
    EXPECT_EQ(obj_get_word(conn.get(), "result"), 20);
    EXPECT_EQ(peer.received().size(), 4u);
    EXPECT_NE(peer.received().at(1).find("\t\t<obj-reqlst>\n\t\t\t<listtype>lst-covers</"
                                         "listtype>\n\t\t\t<listid>x</listid>\n"),
              std::string::npos)
        << peer.received().at(1);
}

// Each object request takes only the type it asked for: a login answer fetched as a
// cover page would otherwise be written out as one.
TEST(ReqAnswers, AnObjectOfAnotherTypeIsRefused) {
    ScratchFolder work;
    const std::string loginObject = objectAnswer("\t\t<obj-reqcd>\n\t\t\t<sessionid>9</sessionid>\n"
                                                 "\t\t</obj-reqcd>\n");
    const std::string coverObject =
        objectAnswer("\t\t<obj-cvrinfo>\n\t\t\t<cvrname>S</cvrname>\n\t\t</obj-cvrinfo>\n");
    obj_ptr cover(obj_create("obj-cvrinfo"));
    obj_ptr env(obj_create("obj-env"));
    const struct {
        const char* name;
        std::string answer;
        std::function<bool(obj_t*)> request; // true when it failed
        const char* expected;
        const char* carried;
    } cases[] = {
        {"reslist", loginObject,
         [](obj_t* c) { return !obj_ptr(req_reslist(c, LST_COVERS, nullptr, nullptr)); },
         "obj-reqlst", "obj-reqcd"},
        {"cvrinfo", loginObject, [](obj_t* c) { return !obj_ptr(req_cvrinfo(c, "S")); },
         "obj-cvrinfo", "obj-reqcd"},
        {"cvrtags", coverObject, [](obj_t* c) { return !obj_ptr(req_cvrtags(c, nullptr)); },
         "obj-reqlst", "obj-cvrinfo"},
        {"getcvr", loginObject, [](obj_t* c) { return !obj_ptr(req_getcvr(c, "S")); },
         "obj-cvrinfo", "obj-reqcd"},
        {"getuser", coverObject, [](obj_t* c) { return !obj_ptr(req_getuser(c, nullptr)); },
         "obj-user", "obj-cvrinfo"},
        {"image", coverObject,
         [&](obj_t* c) { return !obj_ptr(req_image(c, env.get(), cover.get())); }, "obj-file",
         "obj-cvrinfo"},
        {"login", coverObject,
         [](obj_t* c) {
             obj_set_bool(c, "connected", 0);
             return req_login(c, "alice", "x", nullptr, nullptr, 0, 6, 3) == -1 &&
                    obj_get_bool(c, "connected") == 0;
         },
         "obj-reqcd", "obj-cvrinfo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePeer peer({PeerStep{loginAnswer(417)}, PeerStep{c.answer}});
        conn_ptr conn = loggedIn(peer, work.path());
        EXPECT_TRUE(c.request(conn.get()));
        EXPECT_EQ(obj_get_word(conn.get(), "result"), 2);
        EXPECT_EQ(error(conn.get()), std::string("Answer carries ") + c.carried + " where " +
                                         c.expected + " was expected");
    }
}

// Sending a cover page or an envelope must not alter the caller's object, even though the request
// carries file contents and wraps both in an object of its own. The XML form taken before and
// after makes any change to a field visible.
TEST(ReqCover, CallersObjectsStayTheirs) {
    ScratchFolder work, pages;
    xmltest::writeFile(pages.file("logo.tif"), "TIFFDATA");
    obj_ptr cover(sampleCover());
    // Not wrapped in an obj_ptr, because it is hung into cover through a list node and cover is
    // what holds it from then on.
    obj_t* bitmap = obj_create("obj-bitmap");
    obj_set_str(bitmap, "pathname", pages.file("logo.tif").c_str());
    obj_set_ref(cover.get(), "bitmaps", lst_node(bitmap));
    obj_ptr env(obj_create("obj-env"));
    obj_set_text(env.get(), "subject", "Preview");
    // Taken once the bitmap is attached, so the comparison also covers its path into the pages
    // folder.
    const std::string coverBefore = xmlOf(cover.get()), envBefore = xmlOf(env.get());

    const std::string image =
        objectAnswer("\t\t<obj-file>\n\t\t\t<pathname filename=\"preview.tif\" "
                     "content-transfer-encoding=\"base64\">\n\t\t\t\tSU1BR0U=\n"
                     "\t\t\t</pathname>\n\t\t</obj-file>\n");
    FakePeer peer({PeerStep{loginAnswer(417)}, PeerStep{okAnswer}, PeerStep{image}});
    conn_ptr conn = loggedIn(peer, work.path());

    ASSERT_EQ(req_putcvr(conn.get(), cover.get()), 0) << error(conn.get());
    EXPECT_EQ(xmlOf(cover.get()), coverBefore);

    // env and cover are still owned by their own obj_ptr after this call; the request must let go
    // of them without freeing them.
    obj_ptr file(req_image(conn.get(), env.get(), cover.get()));
    ASSERT_NE(file.get(), nullptr) << error(conn.get());
    EXPECT_EQ(xmlOf(cover.get()), coverBefore);
    EXPECT_EQ(xmlOf(env.get()), envBefore);
    // The preview is stored in the work directory, separate from the pages folder that holds the
    // caller's own bitmap.
    EXPECT_STREQ(obj_get_str(file.get(), "pathname"), work.file("preview.tif").c_str());
    EXPECT_EQ(xmltest::readFile(work.file("preview.tif")), "IMAGE");
    EXPECT_NE(peer.received().at(1).find("\t\t\t<cvrname>Sample</cvrname>\n"), std::string::npos);
    const std::string& sent = peer.received().at(2);
    EXPECT_NE(sent.find("\t\t<obj-reqimg>\n\t\t\t<envptr>\n\t\t\t\t<obj-env>\n"), std::string::npos)
        << sent;
    // Both objects travel inside one obj-reqimg, the envelope under envptr and the cover page
    // under cvrptr.
    EXPECT_NE(sent.find("\t\t\t<cvrptr>\n\t\t\t\t<obj-cvrinfo>\n"), std::string::npos) << sent;
}

// No login comes first: req_getuser works on a connection that is merely open, so the peer's
// script has no login step and index 0 is already the first user request.
TEST(ReqUser, AnotherClientIdBecomesTheConnections) {
    ScratchFolder work;
    const std::string user =
        objectAnswer("\t\t<obj-user>\n\t\t\t<passwd>zyxwvutsrqp</passwd>\n\t\t</obj-user>\n");
    FakePeer peer({PeerStep{user}, PeerStep{user}});
    conn_ptr conn = openConnection(peer.port(), work.path());
    obj_set_str(conn.get(), "clientid", "alice");

    // With a null id the connection's own clientid, alice, is asked for.
    obj_ptr record(req_getuser(conn.get(), nullptr));
    ASSERT_NE(record.get(), nullptr) << error(conn.get());
    EXPECT_STREQ(obj_get_str(record.get(), "passwd"), "zyxwvutsrqp");

    record.reset(req_getuser(conn.get(), "bob"));
    ASSERT_NE(record.get(), nullptr) << error(conn.get());
    // The id passed in replaces alice on the connection, so it also applies to whatever is sent
    // later.
    EXPECT_STREQ(obj_get_str(conn.get(), "clientid"), "bob");
    // The closing tag directly after clientid shows that the request object carries nothing but
    // the id.
    EXPECT_NE(peer.received().at(0).find("\t\t<obj-reqcd>\n\t\t\t<clientid>alice</clientid>\n"
                                         "\t\t</obj-reqcd>\n"),
              std::string::npos);
    EXPECT_NE(peer.received().at(1).find("\t<clientid>bob</clientid>\n"), std::string::npos);
}
