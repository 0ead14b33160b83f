/*
 * Saves covers through a model onto a live fax server, loads them back into a second model and
 * compares what returns. The fixture starts a server process and opens a logged-in connection for
 * each test; a host stands in for the designer, supplying the local cover directory, the tag
 * catalogue and the list of messages shown. Load and Save results go through the host's Show,
 * whose boolean tells success. The failure test then worsens the connection step by step and looks
 * at the messages and at the count of lost sessions.
 */
#include "CoverCanvas.h"
#include "CoverTestHost.h"
#include "client/conn.h"
#include "client/lib_version.h"
#include "client/obj_ptr.h"
#include "client/pw.h"
#include "client/req.h"
#include "kit/ODTextComponent.h"
#include "model/CoverMessages.h"
#include "model/FieldTag.h"
#include "support/FaxdProcess.h"

#include <gtest/gtest.h>

namespace {

// The round trip through a real tarn-faxd: save on the server, load from it.
class CoverServerTest : public ::testing::Test {
protected:
    // The order matters: the port is known only once the server runs, and port and timeout are set
    // on the connection before it is opened. A fatal assertion here keeps the test body from
    // running at all.
    void SetUp() override {
        ASSERT_TRUE(server.start()) << server.log();
        conn.reset(conn_create(nullptr, nullptr, host.temporaryDirectory.toUtf8().constData(),
                               "127.0.0.1", 0));
        obj_set_word(conn.get(), "loginport", server.port());
        obj_set_word(conn.get(), "timeout", 5);
        ASSERT_EQ(conn_open(conn.get()), 0);
        char hash[PW_CRYPT_SIZE];
        ASSERT_EQ(req_login(conn.get(), "demo", pw_crypt("demo", pw_salt(), hash), nullptr,
                            "Quillard", 0, lib_version_major(), lib_version_minor()),
                  0);
    }

    // Members are destroyed in reverse order, so the connection is released before the server
    // object goes.
    FaxdProcess server;
    CCoverTestHost host;
    conn_ptr conn;
};

// The same model is saved twice, to the server and locally. The local file is the reference for
// what the second model writes after loading the server's copy.
TEST_F(CoverServerTest, APageComesBackFromTheServerUnchanged) {
    CTarnCoverModel model(host);
    model.SetUpPage(true);
    model.append(makeLabel(QStringLiteral("Two\nlines"), QRect(100, 200, 400, 50),
                           {QStringLiteral("Arial"), 12, true, false}));
    model.append(makeField(QStringLiteral("From Name"), kTagTypeReg, QRect(600, 200, 300, 60)));
    placeImage(model, QRect(100, 1000, 200, 100));
    model.ShowBackground(makePicture(50, 50));
    ASSERT_TRUE(host.Show(model.Save(QStringLiteral("Trip"), QStringLiteral("Both ways"), host.grid,
                                     host.Server(conn.get()))))
        << host.shown.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(host.Show(
        model.Save(QStringLiteral("Trip"), QStringLiteral("Both ways"), host.grid, host.Local())));
    const QByteArray local = readAll(host.coverDirectory + QStringLiteral("/Trip/Trip.cvr"));

    // A second designer fetches it and saves it locally: the same file.
    CCoverTestHost other;
    // A directory of its own keeps the second local save from overwriting the reference files.
    other.coverDirectory = host.coverDirectory + QStringLiteral("-other");
    CTarnCoverModel fetched(other);
    fetched.SetUpPage(true);
    ASSERT_TRUE(other.Show(fetched.Load(QStringLiteral("Trip"), other.Server(conn.get()))))
        << other.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(other.shown.isEmpty());
    // Label, field and placed image make three; the background is not counted and is checked on
    // its own.
    EXPECT_EQ(fetched.componentCount(), 3);
    EXPECT_NE(fetched.PageSurface().Background(), nullptr);
    ASSERT_TRUE(other.Show(fetched.Save(QStringLiteral("Trip"), QStringLiteral("Both ways"),
                                        other.grid, other.Local())));
    QByteArray again = readAll(other.coverDirectory + QStringLiteral("/Trip/Trip.cvr"));
    // The two hosts save under different directories, so the second path is rewritten to the first
    // wherever it occurs; otherwise the paths alone could make the comparison fail.
    again.replace(other.coverDirectory.toUtf8(), host.coverDirectory.toUtf8());
    EXPECT_EQ(again.toStdString(), local.toStdString());
    for (const char* image : {"/Trip/Image1.tif", "/Trip/Image2.tif"})
        EXPECT_EQ(readAll(other.coverDirectory + QLatin1String(image)),
                  readAll(host.coverDirectory + QLatin1String(image)))
            << image;
}

// The server keeps the code page's single bytes, and they come back as the same texts.
TEST_F(CoverServerTest, AccentedTextsTravelAsSingleBytes) {
    const QString societe = QStringLiteral("Soci\u00E9t\u00E9");
    // A hex escape takes every hex digit that follows it. Here "t" and the end of the string stop
    // it after E9; a letter from a to f would be swallowed. The text is seven bytes long, where
    // UTF-8 would need nine.
    const char* societeBytes = "Soci\xE9t\xE9";
    const CCoverFont font{societe + QStringLiteral(" Sans"), 12, false, false};
    host.catalogue.AddEntry("usr1", societeBytes, kTagTypeReg);
    CTarnCoverModel model(host);
    model.SetUpPage(true);
    model.append(makeLabel(societe, QRect(100, 200, 400, 50), font));
    model.append(makeField(societe, kTagTypeReg, QRect(600, 200, 300, 60)));
    ASSERT_TRUE(host.Show(model.Save(societe, societe, host.grid, host.Server(conn.get()))))
        << host.shown.join(u'\n').toStdString();
    // Fetching the record directly, without a model, shows the stored bytes before the designer's
    // decoding could hide a wrong encoding.
    const obj_ptr stored(req_getcvr(conn.get(), societeBytes));
    ASSERT_NE(stored, nullptr);
    EXPECT_STREQ(obj_get_str(stored.get(), "cvrname"), societeBytes);
    EXPECT_STREQ(obj_get_str(stored.get(), "cvrdesc"), societeBytes);

    CCoverTestHost other;
    // Each host has its own catalogue, so the entry must be added again here.
    other.catalogue.AddEntry("usr1", societeBytes, kTagTypeReg);
    CTarnCoverModel fetched(other);
    fetched.SetUpPage(true);
    ASSERT_TRUE(other.Show(fetched.Load(societe, other.Server(conn.get()))))
        << other.shown.join(u'\n').toStdString();
    EXPECT_TRUE(other.shown.isEmpty()) << other.shown.join(u'\n').toStdString();
    ASSERT_EQ(fetched.componentCount(), 2);
    const auto* label = dynamic_cast<const CODTextComponent*>(fetched.component(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), societe);
    EXPECT_EQ(coverFontOf(*label).face, font.face);
    EXPECT_EQ(fetched.component(1)->name(), societe);
}

// Three stages: a missing cover on a live session, a save after logout, and a load from a stopped
// server. The lost-session count is not reset between them, so the final 1 is the total for all
// three.
TEST_F(CoverServerTest, FailuresProbeTheSession) {
    CTarnCoverModel model(host);
    model.SetUpPage(true);
    EXPECT_FALSE(host.Show(model.Load(QStringLiteral("Absent"), host.Server(conn.get()))));
    EXPECT_EQ(host.shown, QStringList{CoverMessages::LoadFailed()});
    EXPECT_EQ(host.sessionsLost, 0); // the server still answers

    ASSERT_EQ(req_logout(conn.get()), 0);
    host.shown.clear();
    model.append(makeLabel(QStringLiteral("x"), QRect(0, 0, 10, 10)));
    // Set by hand so that the check after the refused save proves the flag survives a failure.
    model.setModified(true);
    EXPECT_FALSE(host.Show(
        model.Save(QStringLiteral("Refused"), QString(), host.grid, host.Server(conn.get()))));
    ASSERT_EQ(host.shown.size(), 1);
    // Only the beginning is compared, since the text after the separator is not fixed by this
    // test.
    EXPECT_TRUE(host.shown[0].startsWith(CoverMessages::ServerSaveFailed() + QStringLiteral(" | ")))
        << host.shown[0].toStdString();
    EXPECT_TRUE(model.isModified());

    // Same load and same message as in the first stage; only the lost-session count tells a dead
    // server from a missing cover.
    server.stop();
    host.shown.clear();
    EXPECT_FALSE(host.Show(model.Load(QStringLiteral("Absent"), host.Server(conn.get()))));
    EXPECT_EQ(host.sessionsLost, 1);
    EXPECT_EQ(host.shown, QStringList{CoverMessages::LoadFailed()});
}

} // namespace
