// The designer from end to end: the program's own run (RunDesigner, what main() calls) with
// a command line naming a page, a client id, a password and a server, against a real
// tarn-faxd. The page opened from the server is saved locally with Ctrl+S and on the
// server through the File menu, typed and clicked as a user does; then both copies are
// compared with the page the server held: every tag in its place, every image pixel for
// pixel.
//
// The offscreen platform takes no input from outside the process, so the test runs the
// program's code in-process on the test's QApplication instead of starting the binary;
// every window, shortcut and menu is the program's own.
#include "DesignerFixture.h"
#include "app/DesignerMain.h"
#include "app/commands/CommandIds.h"
#include "client/lineform.h"
#include "client/lst.h"
#include "client/obj_ptr.h"
#include "kit/imaging/SECTiff.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace {

// A page as the files say: its tags (name, text, place and size) and its images' pixels.
struct StoredPage {
    QStringList tags;
    std::vector<QImage> images;
};

QString text(const char* value) {
    return QString::fromUtf8(value != nullptr ? value : "");
}

StoredPage ReadPage(const QString& objectFile) {
    StoredPage page;
    obj_ptr record(obj_read_file("obj-cvrinfo", QFile::encodeName(objectFile).constData()));
    EXPECT_TRUE(record) << objectFile.toStdString() << ": " << obj_io_error(nullptr);
    if (!record)
        return page;
    for (const obj_t* node = obj_get_ref(record.get(), "cvrtags"); node; node = lst_next(node)) {
        const obj_t* tag = lst_element(node);
        page.tags << QStringLiteral("%1 \"%2\" %3,%4 %5x%6")
                         .arg(text(obj_get_str(tag, "tagname")), text(obj_get_str(tag, "tagval")))
                         .arg(obj_get_word(tag, "left"))
                         .arg(obj_get_word(tag, "top"))
                         .arg(obj_get_word(tag, "width"))
                         .arg(obj_get_word(tag, "height"));
    }
    const QString folder = QFileInfo(objectFile).path();
    for (const obj_t* node = obj_get_ref(record.get(), "bitmaps"); node; node = lst_next(node)) {
        const QString path = text(obj_get_str(lst_element(node), "pathname"));
        SECTiff tiff;
        EXPECT_TRUE(tiff.load(folder + u'/' + QFileInfo(path).fileName())) << path.toStdString();
        page.images.push_back(tiff.image().convertToFormat(QImage::Format_Mono));
    }
    return page;
}

QString ServerObjectFile(const FaxdProcess& server, const QString& name) {
    return QString::fromStdString(server.dataDir()) + QStringLiteral("/covers/users/demo/") + name +
           u'/' + name + QStringLiteral(".cvr");
}

int PutCommands(const FaxdProcess& server) {
    return QString::fromStdString(server.log()).count(QStringLiteral("cmd-putcvr 0"));
}

// Clicks the menu bar's menu, then its item, where a user would.
void ChooseFromMenu(QMainWindow* window, const QString& menuTitle, int commandId) {
    QMenuBar* bar = window->menuBar();
    QAction* menuAction = nullptr;
    for (QAction* action : bar->actions())
        if (action->text() == menuTitle)
            menuAction = action;
    ASSERT_NE(menuAction, nullptr) << menuTitle.toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menuAction).center());
    QMenu* menu = menuAction->menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* item = nullptr;
    for (QAction* action : menu->actions())
        if (action->data() == commandId)
            item = action;
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

class DesignerEndToEnd : public DesignerFixture {};

TEST_F(DesignerEndToEnd, OpensTheCommandLinesPageAndSavesItHereAndOnTheServer) {
    // The server holds Sales: a label, a field and an image, put there by a first run.
    StartServer();
    Start();
    PutSomethingOnThePage(QStringLiteral("Quarterly figures"));
    m_ui.QueueSaveCover(CCoverNameValues{QStringLiteral("Sales"), QStringLiteral("Q3")});
    ASSERT_TRUE(Files().OnFileSaveOnServer());
    m_app->ExitInstance();
    m_app.reset();
    const StoredPage original = ReadPage(ServerObjectFile(*m_server, QStringLiteral("Sales")));
    ASSERT_EQ(original.tags.size(), 2);
    ASSERT_EQ(original.images.size(), 1u);
    const QString localCopy =
        m_dataHome + QStringLiteral("/TARN-FAX/Quillard/Users/demo/Covers/Sales/Sales.cvr");
    ASSERT_FALSE(QFileInfo::exists(localCopy));
    // Stored settings of someone else: the command line's connection is the one used.
    StoreConnection(QStringLiteral("carol"), QStringLiteral("x"),
                    QStringLiteral("no-such-host.invalid"), m_server->port());
    const int putsBefore = PutCommands(*m_server);

    bool driven = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<QMainWindow*>(QApplication::activeWindow());
        if (window == nullptr) {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* main = qobject_cast<QMainWindow*>(top); main && main->isVisible())
                    window = main;
        }
        ASSERT_NE(window, nullptr);
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_FALSE(window->windowIcon().pixmap(48).isNull()) << "the program's icon";

        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(QFileInfo::exists(localCopy)) << "Ctrl+S saved the page locally";
        ChooseFromMenu(window, QStringLiteral("&File"), Cmd::FileSaveOnServer);
        EXPECT_EQ(PutCommands(*m_server), putsBefore + 1) << "the server got the page again";
        driven = true;
        ChooseFromMenu(window, QStringLiteral("&File"), Cmd::AppExit);
    });
    // A window that should not be there would wait for a user: close it and say so.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "unexpected window: " << modal->windowTitle().toStdString();
            modal->close();
        }
    });
    watchdog.start(2000);

    EXPECT_EQ(RunDesigner({QStringLiteral("File=Sales"), QStringLiteral("ClientId=demo"),
                           QStringLiteral("Password=demo"), QStringLiteral("Server=127.0.0.1")}),
              0);
    ASSERT_TRUE(driven);

    const StoredPage local = ReadPage(localCopy);
    const StoredPage server = ReadPage(ServerObjectFile(*m_server, QStringLiteral("Sales")));
    EXPECT_EQ(local.tags, original.tags);
    EXPECT_EQ(server.tags, original.tags);
    ASSERT_EQ(local.images.size(), 1u);
    ASSERT_EQ(server.images.size(), 1u);
    EXPECT_EQ(local.images[0], original.images[0]);
    EXPECT_EQ(server.images[0], original.images[0]);
    // The command line's connection was written at exit.
    EXPECT_EQ(ExistingUserKey(kTarn)->stringValue("User").value_or(""), "demo");
    EXPECT_EQ(ExistingUserKey(std::string(kTarn) + "\\Recent File List")
                  ->stringValue("File1")
                  .value_or(""),
              "127.0.0.1::Sales");
}

} // namespace
