// A designer started against a tarn-faxd of the test's own: the account demo (password
// demo) stored as the connection, the preferences stored so that start-up asks nothing,
// and helpers to put something on the page and to look at what reached the files.
#pragma once

#include "AppTestEnvironment.h"
#include "ScriptedUiSeam.h"
#include "app/QuillardApp.h"
#include "app/TarnCoverDoc.h"
#include "app/commands/FileCommands.h"
#include "app/frame/MainFrame.h"
#include "app/session/PasswordHash.h"
#include "canvas/TarnCoverView.h"
#include "canvas/TarnCoverViewport.h"
#include "model/CoverCanvas.h"
#include "support/FaxdProcess.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <map>
#include <memory>

class DesignerFixture : public AppTestEnvironment {
protected:
    static constexpr const char* kTarn = "Software\\Tarn\\Quillard";

    void TearDown() override {
        m_app.reset();
        m_server.reset();
        AppTestEnvironment::TearDown();
    }

    // Starts the server (with its options) and stores the connection and preferences.
    void StartServer(const std::vector<std::string>& options = {},
                     const std::vector<FaxdProcess::Account>& accounts = {{"demo", "demo", false}},
                     const QString& user = QStringLiteral("demo"),
                     const QString& password = QStringLiteral("demo")) {
        m_server = std::make_unique<FaxdProcess>(accounts);
        ASSERT_TRUE(m_server->start(options));
        StoreConnection(user, password, QStringLiteral("127.0.0.1"), m_server->port());
    }
    void StoreConnection(const QString& user, const QString& password, const QString& host,
                         int port) {
        const platform::RegistryKey key = UserKey(kTarn);
        key.setString("HostName", host.toStdString());
        key.setString("Port", std::to_string(port));
        key.setString("User", user.toStdString());
        key.setString("Pwd", HashPassword(password));
        const platform::RegistryKey settings = UserKey(std::string(kTarn) + "\\Settings");
        settings.setString("FontFace", "Arial");
        const std::map<std::string, int> values = {
            {"Italic", 0},    {"Bold", 0},         {"Size", 10},      {"Wizard", 0},
            {"PageType", 2},  {"TagPlacement", 0}, {"TextWidth", 10}, {"VertGrid", 2},
            {"HorizGrid", 5}, {"Visible", 1},      {"SnapOn", 0}};
        for (const auto& [name, value] : values)
            settings.setDword(name, static_cast<std::uint32_t>(value));
    }
    // Starts the designer; the silent login of start-up opens the session. It is made in
    // the background, and the session, tags and fonts it brings are waited for here.
    void Start(const QStringList& arguments = {}) {
        m_app = std::make_unique<CQuillardApp>(m_ui);
        ASSERT_TRUE(m_app->InitInstance(arguments));
        WaitForStartupLogin(*m_app);
    }

    CTarnCoverDoc& Doc() { return m_app->Document(); }
    CTarnCoverModel& Model() { return m_app->Document().Model(); }
    // The main window's view of the page.
    CTarnCoverViewport& Viewport() {
        return *qobject_cast<CTarnCoverView*>(m_app->MainFrame()->centralWidget())->coverViewport();
    }
    CFileCommands& Files() { return m_app->FileCommands(); }
    bool Run(int command) { return m_app->MainFrame()->Router().Execute(command); }

    // A label, a field and an image on the page, as a user would have placed them.
    void PutSomethingOnThePage(const QString& text = QStringLiteral("Hello")) {
        Model().append(makeLabel(text, QRect(200, 200, 600, 60)));
        Model().append(makeField(QStringLiteral("To Name"), 0xA02, QRect(200, 400, 600, 60)));
        placeImage(Model(), QRect(400, 800, 300, 200));
        Doc().SetModifiedFlag(true);
    }

    QString CoverDirectory() const { return m_app->Folders().CoverPages(); }
    QString LocalObjectFile(const QString& name) const {
        return CoverDirectory() + u'/' + name + u'/' + name + QStringLiteral(".cvr");
    }
    // Every cover page file the server keeps, by path, with a hash of its bytes.
    std::map<QString, QByteArray> ServerFiles() const {
        std::map<QString, QByteArray> files;
        QDirIterator it(QString::fromStdString(m_server->dataDir()), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String(".cvr")) || path.endsWith(QLatin1String(".tif")))
                files[path] = QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha256);
        }
        return files;
    }
    bool ServerHasPage(const QString& name) const {
        for (const auto& [path, hash] : ServerFiles())
            if (path.endsWith(u'/' + name + QStringLiteral(".cvr")))
                return true;
        return false;
    }
    // A new empty page of the PageType preference, asking nothing.
    void NewPage() {
        Doc().ClearModified();
        Files().SetSkipPageSizePrompt(true);
        Files().OnFileNew();
        Files().SetSkipPageSizePrompt(false);
    }
    // The labels' texts of the canvas, in order.
    QStringList LabelTexts() {
        QStringList texts;
        for (int i = 0; i < Model().componentCount(); ++i)
            if (auto* text = dynamic_cast<CODTextComponent*>(Model().component(i)))
                texts << text->text();
        return texts;
    }

    CScriptedUiSeam m_ui;
    std::unique_ptr<FaxdProcess> m_server;
    std::unique_ptr<CQuillardApp> m_app;
};
