// The first start of a new user, seeded from the installed settings defaults: the
// Connect dialog is the first and only thing shown, and a second start is silent.
#include "AppTestEnvironment.h"
#include "ScriptedUiSeam.h"
#include "app/QuillardApp.h"
#include "app/session/PasswordHash.h"
#include "platform/DataDirectory.h"

#include <QFile>
#include <sys/stat.h>

namespace {

// Port, HostName, User and Pwd are looked up directly under this key, and the preferences under
// its Settings subkey.
const std::string kTarn = "Software\\Tarn\\Quillard";
// The .invalid top-level domain is reserved and never resolves, so a logon with this host cannot
// reach a real server, whatever network the test runs on.
const QString kNowhere = QStringLiteral("no-such-host.invalid");
// Texts are compared exactly, so the two spaces after the first full stop matter.
const QString kNoPort =
    QStringLiteral("Unable to read port number from the registry.  Using default of 2996");
// The first New asks with the Cover Page Options while the Wizard preference says so.
const QString kCoverOptions = QStringLiteral("Cover Page Options");

class FirstRun : public AppTestEnvironment {
protected:
    QString UserFile() const { return Path(QStringLiteral("user.reg")); }
    // A missing key and a missing value give different markers, so a failed comparison tells at
    // once which of the two happened.
    static std::string Stored(const std::string& path, const char* name) {
        const auto key = ExistingUserKey(path);
        return key ? key->stringValue(name).value_or("<absent>") : "<no key>";
    }
    // 99 stands for a missing key as well as a missing value. The numbers expected below are 0 and
    // 10, so an absent entry can never pass for a stored one.
    static std::uint32_t StoredNumber(const char* name) {
        const auto key = ExistingUserKey(kTarn + "\\Settings");
        return key ? key->dwordValue(name).value_or(99) : 99;
    }
};

TEST_F(FirstRun, ConnectDialogComesFirstAndAloneAndTheDefaultsAreKept) {
    // The build tree's data directory, found as the installed one is.
    ASSERT_TRUE(QFile::exists(QString::fromStdString(platform::dataDirectory() + "/defaults.reg")));
    // With a user file already there the start below would not count as a first one, and the
    // defaults would not be taken.
    ASSERT_FALSE(QFile::exists(UserFile()));
    {
        // The application works on a reference to the seam, so the seam is declared first and
        // destroyed last. The block ends both before the stored file is examined.
        CScriptedUiSeam ui;
        CQuillardApp app(ui);
        // The dialogs come up inside InitInstance, so their answers have to be queued before it is
        // called. No port is typed, which leaves 2996 to come from the defaults.
        ui.QueueConnect(CScriptedUiSeam::ConnectTyping{QStringLiteral("bob"),
                                                       QStringLiteral("secret"), kNowhere});
        // The true is the ticked "Don't show this again"; it has to turn up below as a stored
        // Wizard of 0.
        ui.QueueCoverOptions(CCoverOptions{CoverOption::CreateNew, true});
        ASSERT_TRUE(app.InitInstance({}));
        // The whole list is compared, so a stray message before, between or after the two dialogs
        // fails the test. Nothing follows the @ because no host is known yet.
        EXPECT_EQ(ui.Texts(), (QStringList{QStringLiteral("Connect <@>"), kCoverOptions}));
        EXPECT_FALSE(ui.Log().front().mainWindowSet);
        EXPECT_EQ(app.Session().Settings().Port(), QStringLiteral("2996"));
        EXPECT_EQ(app.Preferences().fontFace, QStringLiteral("Times New Roman"));
        app.ExitInstance();
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(UserFile()).constData(), &st), 0);
    // The mask drops the file type bits and keeps the permissions. 0600 lets the owner alone read
    // and write the file, which holds the password hash.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Stored(kTarn, "Port"), "2996");
    EXPECT_EQ(Stored(kTarn, "HostName"), kNowhere.toStdString());
    EXPECT_EQ(Stored(kTarn, "User"), "bob");
    // What is stored is the hash of the typed password, not the password itself.
    EXPECT_EQ(Stored(kTarn, "Pwd"), HashPassword(QStringLiteral("secret")));
    EXPECT_EQ(Stored(kTarn + "\\Settings", "FontFace"), "Times New Roman");
    EXPECT_EQ(StoredNumber("Size"), 10u);
    EXPECT_EQ(StoredNumber("Wizard"), 0u) << "\"Don't show this again\" was ticked";
    EXPECT_EQ(StoredNumber("TextWidth"), 10u);

    // The second start reads the file that the first one left, which is why both are in one test.
    // No answers are queued, and the log has to stay empty.
    CScriptedUiSeam ui;
    CQuillardApp app(ui);
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_TRUE(ui.Log().empty()) << ui.Texts().join(u'|').toStdString();
    EXPECT_EQ(app.Session().Settings().User(), QStringLiteral("bob"));
    app.ExitInstance();
}

TEST_F(FirstRun, AnExistingSettingsFileIsNeverSeeded) {
    // Each case gives the whole content of the user file and the texts the start must show, in
    // order.
    struct Case {
        const char* name;
        QByteArray content;
        QStringList shown;
    };
    // The empty file fails at each read: registry, host name and port before the Connect dialog,
    // the preferences after it. The other case lacks only Port, so a single message is left, and
    // its Wizard of 0 keeps the cover options away. Its dword values are hexadecimal: c is a Size
    // of 12, a is a TextWidth of 10.
    const Case cases[] = {
        {"empty file",
         "",
         {QStringLiteral("Unable to open registry."),
          QStringLiteral("Unable to read host name from registry."), kNoPort,
          QStringLiteral("Connect <@>"),
          QStringLiteral("Unable to read registry configuration values."), kCoverOptions}},
        {"no Port",
         "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Tarn\\Quillard]\n\"HostName\"=\"fax1\"\n"
         "\"User\"=\"bob\"\n\n[HKEY_CURRENT_USER\\Software\\Tarn\\Quillard\\Settings]\n"
         "\"FontFace\"=\"Arial\"\n\"Italic\"=dword:0\n\"Bold\"=dword:0\n\"Size\"=dword:c\n"
         "\"Wizard\"=dword:0\n\"PageType\"=dword:1\n\"TagPlacement\"=dword:0\n"
         "\"TextWidth\"=dword:a\n\"VertGrid\"=dword:1\n\"HorizGrid\"=dword:1\n"
         "\"Visible\"=dword:1\n\"SnapOn\"=dword:1\n",
         {kNoPort}},
    };
    for (const Case& c : cases) {
        WriteFile(UserFile(), c.content);
        CScriptedUiSeam ui;
        CQuillardApp app(ui);
        // Queued in both cases, though only the empty file brings the dialog up; with "no Port"
        // the answer stays unused.
        ui.QueueConnect(std::nullopt);
        if (c.shown.contains(kCoverOptions))
            ui.QueueCoverOptions(std::nullopt);
        ASSERT_TRUE(app.InitInstance({})) << c.name;
        EXPECT_EQ(ui.Texts(), c.shown) << c.name;
        // Neither the installed defaults nor the fallback 2996 may be written into the user's
        // file. For the empty file this also shows that the key exists by now, since a missing one
        // would read "<no key>".
        EXPECT_EQ(Stored(kTarn, "Port"), "<absent>") << c.name;
        QFile::remove(UserFile());
    }
}

TEST_F(FirstRun, SiteDefaultsBesideTheMachineSettingsWin) {
    // The port 3001 differs from the installed 2996, so the checks below can tell which defaults
    // file was used.
    WriteFile(Path(QStringLiteral("defaults.reg")),
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Tarn\\Quillard]\n"
              "\"HostName\"=\"fax.example.org\"\n\"Port\"=\"3001\"\n");
    CScriptedUiSeam ui;
    CQuillardApp app(ui);
    ui.QueueConnect(std::nullopt);
    ui.QueueCoverOptions(std::nullopt);
    ASSERT_TRUE(app.InitInstance({}));
    // The site's file holds no preferences, and the message says so.
    EXPECT_EQ(ui.Texts(), (QStringList{QStringLiteral("Connect <@fax.example.org>"),
                                       QStringLiteral("Unable to read registry configuration "
                                                      "values."),
                                       kCoverOptions}));
    EXPECT_EQ(app.Session().Settings().Port(), QStringLiteral("3001"));
    EXPECT_EQ(app.Session().Settings().HostName(), QStringLiteral("fax.example.org"));
}

TEST_F(FirstRun, DefaultsThatCannotBeReadGiveTheMessagesOfAMissingKey) {
    // The empty array means that no defaults file is written at all; the other one gives a file
    // that is there but is not in the registry format.
    for (const QByteArray& defaults : {QByteArray(), QByteArray("not a registry file\n")}) {
        const QString data = Path(QStringLiteral("data-dir"));
        // Both passes use the same directory, so it is emptied to let each one see its own
        // defaults only.
        QDir(data).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(data));
        if (!defaults.isEmpty())
            WriteFile(data + QStringLiteral("/defaults.reg"), defaults);
        // The variable has to be set before the application starts, because the defaults are
        // looked up during the start.
        m_environment.set("QUILLARD_DATA_DIR", data.toStdString());
        CScriptedUiSeam ui;
        CQuillardApp app(ui);
        ui.QueueConnect(std::nullopt);
        ui.QueueCoverOptions(std::nullopt);
        ASSERT_TRUE(app.InitInstance({}));
        // Only the first three texts are compared; they are the ones an empty user file begins
        // with. What follows them is left open here.
        EXPECT_EQ(ui.Texts().mid(0, 3),
                  (QStringList{QStringLiteral("Unable to open registry."),
                               QStringLiteral("Unable to read host name from registry."), kNoPort}))
            << defaults.constData();
        // The next pass has to be a first start again, and a user file left behind would keep the
        // defaults from being read at all.
        QFile::remove(UserFile());
    }
}

} // namespace
