// The silent login of start-up, made in the background: the window comes up with the
// cached lists while the server is still to answer, and what the server answers (or
// that it does not) reaches the window afterwards.
#include "DesignerFixture.h"
#include "canvas/TagList.h"
#include "canvas/TagListBar.h"

#include <QFile>
#include <QTest>

namespace {

const QString kNotConnected = QStringLiteral("     Not connected     ");

class StartupLogin : public DesignerFixture {
protected:
    // A server handing out its own two tags, answering with the options given.
    void StartServerWithTags(const std::vector<std::string>& options) {
        m_server = std::make_unique<FaxdProcess>();
        WriteFile(QString::fromStdString(m_server->dataDir() + "/tags"),
                  "fnm,typ-reg\nzzz,typ-pse,Zone Code\n");
        ASSERT_TRUE(m_server->start(options));
        StoreConnection(QStringLiteral("demo"), QStringLiteral("demo"), QStringLiteral("127.0.0.1"),
                        m_server->port());
    }
    void InitOnly() {
        m_app = std::make_unique<CQuillardApp>(m_ui);
        ASSERT_TRUE(m_app->InitInstance({}));
    }
    QStringList UserDefinedTags() const {
        const CTagList* list = m_app->MainFrame()->TagListBar()->group(TagListGroup::UserDefined);
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    int ServedCommands(const char* type) const {
        QTest::qWait(100); // a command's log line follows its answer
        return int(QString::fromStdString(m_server->log()).count(QLatin1String(type)));
    }
};

TEST_F(StartupLogin, WindowComesBeforeALateServerAndTheTagListFillsWhenItAnswers) {
    StartServerWithTags({"--fault", "delay=1500@1"});
    InitOnly();
    // Up with the built-in tags, the first request still unanswered.
    EXPECT_TRUE(m_app->MainFrame()->isVisible());
    EXPECT_EQ(m_app->MainFrame()->ConnectionText(), QStringLiteral("Connecting to 127.0.0.1"));
    EXPECT_EQ(m_server->log().find(" cmd-"), std::string::npos) << m_server->log();
    EXPECT_EQ(UserDefinedTags(),
              (QStringList{QStringLiteral("User Tag 4"), QStringLiteral("User Tag 3"),
                           QStringLiteral("User Tag 2"), QStringLiteral("User Tag 1")}));

    WaitForStartupLogin(*m_app);
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'|').toStdString();
    EXPECT_EQ(m_app->MainFrame()->ConnectionText(), QStringLiteral("<demo@127.0.0.1>"));
    EXPECT_EQ(UserDefinedTags(), QStringList{QStringLiteral("Zone Code")});
    EXPECT_EQ(m_app->TagCatalogue().Entries().size(), 2u);
    const auto cache = ExistingUserKey(std::string(kTarn) + "\\Server Tags");
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->stringValue("zzz").value_or(""), "Zone Code,2564");
    EXPECT_EQ(m_ui.WaitDepth(), 0);
}

TEST_F(StartupLogin, UseOfTheSessionMeanwhileWaitsAndTakesTheLoginsSession) {
    StartServerWithTags({"--fault", "delay=500@1"});
    InitOnly();
    ASSERT_TRUE(m_app->Session().LoggingInInBackground());
    // What a command asks first: it waits, and finds the session and the server's tags.
    EXPECT_TRUE(m_app->Session().IsOpen());
    EXPECT_FALSE(m_app->Session().LoggingInInBackground());
    EXPECT_EQ(UserDefinedTags(), QStringList{QStringLiteral("Zone Code")});
    EXPECT_EQ(m_app->MainFrame()->ConnectionText(), QStringLiteral("<demo@127.0.0.1>"));
    EXPECT_TRUE(m_ui.Log().empty()) << m_ui.Texts().join(u'|').toStdString();
    // One login, and the lists asked for once: nothing came again from the event loop.
    QTest::qWait(50);
    EXPECT_EQ(ServedCommands(" cmd-login"), 1);
    EXPECT_EQ(ServedCommands(" cmd-cvrtags"), 1);
}

TEST_F(StartupLogin, FailedLoginReachesThePaneAndShowsNothing) {
    const struct {
        const char* name;
        std::vector<std::string> options;
        QString password;
    } cases[] = {
        {"refused", {}, QStringLiteral("wrong")},
        {"server too old", {"--report-version", "3.4.9"}, QStringLiteral("demo")},
    };
    for (const auto& c : cases) {
        m_app.reset();
        m_ui.ClearLog();
        m_server = std::make_unique<FaxdProcess>();
        ASSERT_TRUE(m_server->start(c.options));
        StoreConnection(QStringLiteral("demo"), c.password, QStringLiteral("127.0.0.1"),
                        m_server->port());
        InitOnly();
        WaitForStartupLogin(*m_app);
        EXPECT_TRUE(m_ui.Log().empty()) << c.name << m_ui.Texts().join(u'|').toStdString();
        EXPECT_EQ(m_app->MainFrame()->ConnectionText(), kNotConnected) << c.name;
        EXPECT_FALSE(m_app->Session().IsOpen()) << c.name;
        EXPECT_EQ(m_app->TagCatalogue().Entries().size(), 35u) << c.name;
    }
}

} // namespace
