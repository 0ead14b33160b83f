/*
 * Drives the whole application through its command router and modal windows, then checks the page,
 * the view, the registry and what a second start reads back. A test first stores a connection and
 * settings, then calls Start, and calls ShowPage before it touches m_model or m_view. WhenModal
 * has to come before the Execute that opens the window, because the command finishes only once
 * that window is closed. Saved values are read after ExitInstance, and m_app is reset before Start
 * is called again.
 */
#include "AppTestEnvironment.h"
#include "ScriptedUiSeam.h"
#include "SheetControls.h"
#include "app/QuillardApp.h"
#include "app/TarnCoverDoc.h"
#include "app/commands/CommandIds.h"
#include "app/commands/CommandRouter.h"
#include "app/dialogs/UserDefaultPropSheet.h"
#include "app/frame/MainFrame.h"
#include "app/session/PasswordHash.h"
#include "canvas/CoverRuler.h"
#include "canvas/TarnCoverController.h"
#include "canvas/TarnCoverView.h"
#include "canvas/TarnCoverViewport.h"
#include "model/CoverCanvas.h"
#include "support/FaxdProcess.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <fstream>
#include <functional>

namespace {

const std::string kTarn = "Software\\Tarn\\Quillard";
const QString kLoopback = QStringLiteral("127.0.0.1");
// Start-up makes one silent login; a name that never resolves keeps it off the network.
const QString kNowhere = QStringLiteral("no-such-host.invalid");

// Runs act on the modal window the next command opens, once it is shown.
void WhenModal(std::function<void(QWidget*)> act) {
    // A zero timer fires on the next turn of an event loop, which here is the one the modal window
    // runs. The callback is captured by value because WhenModal has returned by then, and it has
    // to close the window or the command never finishes.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

// Texts come in row order, so comparing the result with a list also checks the order shown.
QStringList listTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

class UserCommands : public AppTestEnvironment {
protected:
    // The application goes first, while the environment the base class set up for it still stands.
    void TearDown() override {
        m_app.reset();
        AppTestEnvironment::TearDown();
    }

    // Writes what start-up reads: the connection under the main key and a full set of preferences
    // under Settings. The values are a baseline the tests move away from, such as page type 1 and
    // a text width of 10 tenths, which is 1.0 inch.
    void StoreConnection(const QString& host, int port) {
        const platform::RegistryKey key = UserKey(kTarn);
        key.setString("HostName", host.toStdString());
        key.setString("Port", std::to_string(port));
        key.setString("User", "demo");
        // The registry holds the hash, so the plain password is never written here.
        key.setString("Pwd", HashPassword(QStringLiteral("demo")));
        const platform::RegistryKey settings = UserKey(kTarn + "\\Settings");
        settings.setString("FontFace", "Times New Roman");
        // The first pair is spelled out to fix the element type of the list; the bare braces after
        // it convert to that type.
        for (const auto& [name, value] : {std::pair{"Italic", 0},
                                          {"Bold", 0},
                                          {"Size", 10},
                                          {"Wizard", 0},
                                          {"PageType", 1},
                                          {"TagPlacement", 0},
                                          {"TextWidth", 10},
                                          {"VertGrid", 1},
                                          {"HorizGrid", 1},
                                          {"Visible", 1},
                                          {"SnapOn", 1}})
            settings.setDword(name, std::uint32_t(value));
    }
    // Returns once the silent login has ended, so a test sees its outcome. A restart needs m_app
    // reset beforehand: the assignment alone would build the new application while the old one
    // still existed.
    void Start() {
        m_app = std::make_unique<CQuillardApp>(m_ui);
        ASSERT_TRUE(m_app->InitInstance({}));
        WaitForStartupLogin(*m_app);
    }
    // The page in the window: the document's model and the frame's view of it.
    void ShowPage() {
        m_model = &m_app->Document().Model();
        m_view = qobject_cast<CTarnCoverView*>(m_app->MainFrame()->centralWidget());
        ASSERT_NE(m_view, nullptr);
    }
    // Looked up on each call, so after a restart it is the new frame's router and not a stale one.
    CCommandRouter& Router() { return m_app->MainFrame()->Router(); }

    // Declared before m_app, which is given a reference to it, so it is destroyed later. It also
    // lives through a restart, which is why tests clear its log in between.
    CScriptedUiSeam m_ui;
    std::unique_ptr<CQuillardApp> m_app;
    // A plain pointer that does not notice the document going away; tests that restart set it to
    // null after the reset.
    CTarnCoverModel* m_model = nullptr; // the document's
    // Becomes null by itself when the frame deletes the view.
    QPointer<CTarnCoverView> m_view;    // owned by the frame
};

TEST_F(UserCommands, PreferencesReachThePageTheViewAndTheRegistry) {
    StoreConnection(kNowhere, 2996);
    // The fonts a server listed before; without a server they come from here.
    const platform::RegistryKey fonts = UserKey(kTarn + "\\Font Mappings");
    for (const char* face : {"Times New Roman", "Arial", "Courier New"})
        fonts.setString(face, face);
    Start();
    ShowPage();
    // Something on the page before the paper changes, to show that a new size neither moves nor
    // drops it.
    CODComponent* image = placeImage(*m_model, QRect(200, 200, 60, 40));
    ASSERT_EQ(m_model->pageSize(), QSize(1700, 2200));
    // Placing the picture leaves the model unmodified, so the flag found later can only come from
    // the preferences.
    ASSERT_FALSE(m_model->isModified());

    WhenModal([](QWidget* sheet) {
        auto* preferences = qobject_cast<CUserDefaultPropSheet*>(sheet);
        ASSERT_NE(preferences, nullptr);
        ClickOn(Control<QRadioButton>(sheet, 1030)); // A4
        // Two inches, stored as 20 tenths.
        TypeInto(Control<QLineEdit>(sheet, 1032), QStringLiteral("2"));
        preferences->Pages()->setCurrentIndex(1);
        // Only the horizontal spacing is edited; the vertical one keeps its stored single tenth,
        // which the 0.1 below confirms.
        TypeInto(Control<QLineEdit>(sheet, 1020), QStringLiteral("0.5"));
        preferences->Pages()->setCurrentIndex(2);
        Control<QListWidget>(sheet, 1052)->setCurrentRow(1); // Arial
        // Rows count from zero, so this is the fourth style. It sets both the Bold and the Italic
        // value checked further down.
        Control<QListWidget>(sheet, 1058)->setCurrentRow(3); // Bold Italic
        ClickOn(preferences->OkButton());
    });
    ASSERT_TRUE(Router().Execute(Cmd::EditUserPreferences));

    EXPECT_EQ(m_app->MainFrame()->PageText().toStdString(), "A4");
    EXPECT_EQ(m_app->PageInHand().pageType, CoverPageType::A4);
    // At 200 units to the inch this is 8.26 by 11.685 inches, against 8.5 by 11 before.
    EXPECT_EQ(m_model->pageSize(), QSize(1652, 2337));
    EXPECT_EQ(m_model->PageSurface().Placements().size(), 1u) << "the picture stays";
    EXPECT_EQ(image->bounds(), QRect(200, 200, 60, 40));
    EXPECT_TRUE(m_model->isModified()) << "a new paper size is a change to save";
    CTarnCoverViewport* viewport = m_view->coverViewport();
    EXPECT_DOUBLE_EQ(viewport->gridSpacingXInches(), 0.5);
    EXPECT_DOUBLE_EQ(viewport->gridSpacingYInches(), 0.1);

    m_app->ExitInstance();
    const auto settings = ExistingUserKey(kTarn + "\\Settings");
    ASSERT_TRUE(settings);
    // Mixes edited values with untouched ones: VertGrid, Size and TagPlacement must still be what
    // StoreConnection wrote, so saving may not disturb them.
    struct Expected {
        const char* name;
        std::uint32_t value;
    } dwords[] = {{"PageType", 3}, {"TextWidth", 20}, {"HorizGrid", 5}, {"VertGrid", 1},
                  {"Bold", 1},     {"Italic", 1},     {"Size", 10},     {"TagPlacement", 0}};
    for (const Expected& e : dwords) {
        const auto value = settings->value(e.name);
        ASSERT_TRUE(value) << e.name;
        // The type is checked as well as the number, since the connection's Port beside these
        // settings is stored as a string.
        EXPECT_EQ(value->type(), platform::RegistryType::Dword) << e.name;
        EXPECT_EQ(value->number(), e.value) << e.name;
    }
    const auto face = settings->value("FontFace");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->type(), platform::RegistryType::String);
    EXPECT_EQ(face->text(), "Arial");

    // The next start reads them back.
    m_app.reset();
    m_model = nullptr;
    m_ui.ClearLog();
    Start();
    const CPreferences& read = m_app->Preferences();
    EXPECT_EQ(read.pageType, 3u);
    EXPECT_EQ(read.textWidth, 20u);
    EXPECT_EQ(read.horizGrid, 5u);
    EXPECT_EQ(read.fontFace.toStdString(), "Arial");
    // Weight is derived from the stored bold flag: 1 gives 700.
    EXPECT_EQ(read.Weight(), 700);
    EXPECT_EQ(read.italic, 1u);
    EXPECT_EQ(m_app->MainFrame()->PageText().toStdString(), "A4");
}

// View ▸ Units starts at the locale's measure; a choice measures the rulers and the
// preferences' lengths in it, and the next start keeps it. What is stored stays tenths of
// an inch.
TEST_F(UserCommands, TheUnitChosenMeasuresEveryLengthAndIsKept) {
    StoreConnection(kNowhere, 2996);
    Start();
    ShowPage();
    // Worked out with the program's own locale rule, so the test holds on a machine of either
    // measure.
    const int byLocale = coverLengthUnitForLocale(QLocale()) == LengthUnit::Inch
                             ? Cmd::ViewUnitInches
                             : Cmd::ViewUnitCentimetres;
    EXPECT_TRUE(Router().State(byLocale).checked);
    ASSERT_TRUE(Router().Execute(Cmd::ViewUnitMillimetres));
    // Exactly one of the three units may be checked at a time.
    for (const int id : {Cmd::ViewUnitInches, Cmd::ViewUnitCentimetres, Cmd::ViewUnitMillimetres})
        EXPECT_EQ(Router().State(id).checked, id == Cmd::ViewUnitMillimetres) << id;
    EXPECT_EQ(m_view->horizontalRuler()->unit(), LengthUnit::Millimetre);
    EXPECT_EQ(m_view->verticalRuler()->unit(), LengthUnit::Millimetre);
    // Queues an answer that carries no new grid, so the command runs through and the test can read
    // the unit the dialog was asked to use.
    m_ui.QueueGrid(std::nullopt);
    ASSERT_TRUE(Router().Execute(Cmd::ViewGridProperties));
    EXPECT_EQ(m_ui.LastGridUnit(), LengthUnit::Millimetre) << "Grid Properties in mm too";

    WhenModal([](QWidget* sheet) {
        auto* preferences = qobject_cast<CUserDefaultPropSheet*>(sheet);
        ASSERT_NE(preferences, nullptr);
        EXPECT_EQ(Control<QLineEdit>(sheet, 1032)->text(), QStringLiteral("25.4")); // 1 in
        EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("inchesLabel"))->text(),
                  QStringLiteral("mm"));
        TypeInto(Control<QLineEdit>(sheet, 1032), QStringLiteral("50"));
        preferences->Pages()->setCurrentIndex(1);
        EXPECT_EQ(Control<QLineEdit>(sheet, 1020)->text(), QStringLiteral("2.5")); // 0.1 in
        EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("horizontalUnit"))->text(),
                  QStringLiteral("mm"));
        ClickOn(preferences->OkButton());
    });
    ASSERT_TRUE(Router().Execute(Cmd::EditUserPreferences));
    // 50 mm is 1.9685 inches, or 19.685 tenths, which rounds to 20. The typed 50 itself is not
    // kept.
    EXPECT_EQ(m_app->Preferences().textWidth, 20u) << "50 mm is nearest 2.0 in";
    CODComponent* label =
        m_model->append(makeLabel(QStringLiteral("Label"), QRect(100, 100, 300, 60)));
    // Properties is enabled only while something is selected, so the label is selected before the
    // command runs.
    m_view->coverController()->selection().select(label);
    WhenModal([](QWidget* sheet) {
        // The label starts at 100 units, which is 0.5 inch or 12.7 mm, and this field shows whole
        // millimetres.
        EXPECT_EQ(Control<QLineEdit>(sheet, 1144)->text(), QStringLiteral("13")); // 0.5 in
        EXPECT_EQ(Control<QLabel>(sheet, 1138)->text(), QStringLiteral("mm"));
        sheet->close();
    });
    ASSERT_TRUE(Router().Execute(Cmd::EditProperties));

    m_app->ExitInstance();
    const auto settings = ExistingUserKey(kTarn + "\\Settings");
    ASSERT_TRUE(settings);
    ASSERT_TRUE(settings->value("Units"));
    // Millimetres are stored as 2, while the length beside it stays in tenths of an inch.
    EXPECT_EQ(settings->value("Units")->number(), 2u);
    EXPECT_EQ(settings->value("TextWidth")->number(), 20u);

    m_app.reset();
    m_model = nullptr;
    m_ui.ClearLog();
    Start();
    ShowPage();
    EXPECT_TRUE(Router().State(Cmd::ViewUnitMillimetres).checked);
    EXPECT_EQ(m_view->horizontalRuler()->unit(), LengthUnit::Millimetre);
    WhenModal([](QWidget* sheet) {
        // The stored 20 tenths are 2.0 inches, so the field shows 50.8 and not the 50 typed
        // earlier. Pressing OK without an edit must turn 50.8 back into exactly 20.
        EXPECT_EQ(Control<QLineEdit>(sheet, 1032)->text(), QStringLiteral("50.8"));
        ClickOn(qobject_cast<CUserDefaultPropSheet*>(sheet)->OkButton());
    });
    ASSERT_TRUE(Router().Execute(Cmd::EditUserPreferences));
    EXPECT_EQ(m_app->Preferences().textWidth, 20u) << "shown again and read back, no drift";
}

// Checks that Properties is disabled without a page, disabled without a selection and enabled with
// one, and that cancelling the sheet changes nothing.
TEST_F(UserCommands, PropertiesFollowTheSelection) {
    StoreConnection(kNowhere, 2996);
    Start();
    EXPECT_FALSE(Router().State(Cmd::EditProperties).enabled) << "no page yet";
    ShowPage();
    EXPECT_FALSE(Router().State(Cmd::EditProperties).enabled) << "nothing selected";
    CODComponent* label =
        m_model->append(makeLabel(QStringLiteral("Label"), QRect(100, 100, 300, 60)));
    m_view->coverController()->selection().select(label);
    EXPECT_TRUE(Router().State(Cmd::EditProperties).enabled);

    WhenModal([](QWidget* sheet) {
        EXPECT_EQ(sheet->windowTitle().toStdString(), "Properties");
        auto* tabs = sheet->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->count(), 2);
        ClickOn(sheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel));
    });
    ASSERT_TRUE(Router().Execute(Cmd::EditProperties));
    // The label was appended straight to the model, outside the command processor, so an undo step
    // here could only have come from the cancelled sheet.
    EXPECT_FALSE(m_model->commandProcessor().canUndo());
}

// The font page offers what a real server lists, where this computer has a face for it.
TEST_F(UserCommands, ServerFontsAtStartUpAndAfterConnect) {
    FaxdProcess server;
    std::filesystem::create_directories(server.dataDir());
    {
        // The inner block closes the stream, so the whole list is on disk before the server
        // starts.
        std::ofstream fonts(server.dataDir() + "/fonts");
        fonts << "# rname|rdesc\n"
              << "CourierNew|Courier New\n"
              << "CourierNew-Bold|Courier New Bold\n"
              << "ZzyzxGothic-BoldItalic|Zzyzx Gothic Bold Italic\n";
    }
    ASSERT_TRUE(server.start());

    // Not connected at start-up, and no copy in the registry: no fonts to offer.
    StoreConnection(kNowhere, server.port());
    Start();
    EXPECT_TRUE(m_app->FontMapping().IsEmpty());
    EXPECT_TRUE(m_app->UsableFonts().Fonts().empty());

    m_ui.QueueConnect(
        CScriptedUiSeam::ConnectTyping{QStringLiteral("demo"), QStringLiteral("demo"), kLoopback});
    ASSERT_TRUE(Router().Execute(Cmd::ServerConnect));
    ASSERT_TRUE(m_app->Session().IsOpen());
    // Three font lines give two entries: the bold Courier New joins its family, and Zzyzx Gothic
    // is listed by family although the server has only its bold italic.
    const std::vector<CFontMappingEntry> expected = {
        {QStringLiteral("Courier New"), QStringLiteral("Courier New")},
        {QStringLiteral("Zzyzx Gothic"), QStringLiteral("Zzyzx Gothic")},
    };
    EXPECT_EQ(m_app->FontMapping().Entries(), expected);
    ASSERT_EQ(m_app->UsableFonts().Fonts().size(), 1u) << "no computer has Zzyzx Gothic";
    // The mapping keeps the server's name, while the usable font carries the family this computer
    // draws it with.
    EXPECT_EQ(m_app->UsableFonts().Fonts()[0].family.toStdString(), "Liberation Mono");

    WhenModal([](QWidget* sheet) {
        // The sheet lists the server's face name, not the local family, and leaves out the face
        // that has no local match.
        EXPECT_EQ(listTexts(Control<QListWidget>(sheet, 1052)),
                  QStringList{QStringLiteral("Courier New")});
        ClickOn(qobject_cast<CUserDefaultPropSheet*>(sheet)->CancelButton());
    });
    ASSERT_TRUE(Router().Execute(Cmd::EditUserPreferences));

    // The mapping was kept: the next start without a server reads it back.
    m_app->ExitInstance();
    m_app.reset();
    // With the server gone before the restart, the entries below can only come from the registry.
    server.stop();
    Start();
    EXPECT_EQ(m_app->FontMapping().Entries(), expected);
    EXPECT_EQ(m_app->UsableFonts().Fonts().size(), 1u);
}

// No font file is written here, so the server offers its own list. The stored host is the loopback
// address, so the silent login at start-up opens the session without a connect command.
TEST_F(UserCommands, TheReferenceServerListsItsDefaultFonts) {
    FaxdProcess server;
    ASSERT_TRUE(server.start());
    StoreConnection(kLoopback, server.port());
    Start();
    ASSERT_TRUE(m_app->Session().IsOpen());
    const std::vector<CFontMappingEntry> expected = {
        {QStringLiteral("Times New Roman"), QStringLiteral("Times New Roman")},
        {QStringLiteral("Arial"), QStringLiteral("Arial")},
        {QStringLiteral("Courier New"), QStringLiteral("Courier New")},
    };
    EXPECT_EQ(m_app->FontMapping().Entries(), expected);
    // Each font becomes face=family and all are joined into one string, so a mismatch prints the
    // full mapping and its order.
    QStringList families;
    for (const CUsableFont& font : m_app->UsableFonts().Fonts())
        families << font.face + QStringLiteral("=") + font.family;
    EXPECT_EQ(families.join(u',').toStdString(),
              "Times New Roman=Liberation Serif,Arial=Liberation Sans,Courier New=Liberation Mono");
}

} // namespace
