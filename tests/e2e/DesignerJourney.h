// The ground of every journey: a scratch world of its own (home, settings, data and
// temporary folders), a tarn-faxd with the account demo (password demo), a virtual screen,
// and the real quillard started on that screen. The journey drives the designer only
// through the screen and reads what it did from outside: windows and their titles,
// pictures of them, the settings file, the cover page folders and the server's store.
// A journey that fails leaves a picture of the screen and the designer's log in
// tests/e2e-failures/ of the build tree; everything else goes with the test.
#pragma once

#include "e2e/ChildProcess.h"
#include "e2e/VirtualScreen.h"
#include "support/FaxdProcess.h"

#include <QPoint>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DesignerJourney : public ::testing::Test {
protected:
    // Long enough for the sanitizer build on a busy machine; a wait ends at its event.
    static constexpr std::chrono::milliseconds kWait{20000};
    static constexpr std::chrono::milliseconds kSettle{200};
    static constexpr const char* kMainTitle = "Quillard";
    // A free spot of the page in the main window at its first-start size (900 x 700).
    static constexpr QPoint kFreeSpot{400, 300};

    void SetUp() override;
    void TearDown() override;

    // Writes the settings of a user who has signed in before: demo on this journey's
    // server, the Cover Page Options turned off, the rest as installed. extraKeys are
    // further "[key]" sections with their values, appended as they stand.
    void seedSettings(const std::string& extraKeys = "");
    // Starts quillard with the arguments on the screen.
    void startDesigner(const std::vector<std::string>& arguments = {});
    // Waits for the designer's end; its wait status, or nothing when it is still running.
    std::optional<int> designerExit();

    // Waits for a window of the title and gives it the keyboard; 0 (and the test fails
    // with every title shown) when none comes.
    XWindow window(const std::string& title);
    // Insert > Text, then a click at the spot of the main window puts the label down.
    void insertLabel(XWindow main, QPoint at = kFreeSpot);
    // File > Exit in the main window; the test fails unless the designer then ends with
    // status 0.
    void exitDesigner(XWindow main);
    // The designer's main window, whatever page it holds.
    XWindow mainWindow();
    // Waits until no window has the title; fails the test naming the titles otherwise.
    bool windowGone(const std::string& title);
    // A short pause for the designer to take in what the screen just did.
    void settle();
    // Presses the keys in the window once it has the keyboard, one "ctrl+s"-style
    // combination each.
    void keys(XWindow target, const std::vector<std::string>& combinations);

    // Writes a one-label cover page NAME/NAME.cvr into the folder (a local cover page
    // folder or the server's store of demo's pages).
    static void seedPage(const std::string& folder, const std::string& name,
                         const std::string& label);

    std::string path(const std::string& relative) const { return m_root + "/" + relative; }
    // The folder of demo's local cover pages.
    std::string coverFolder() const;
    // The folder of demo's cover pages on the server.
    std::string serverCoverFolder() const;
    std::string settingsText() const;
    std::string designerLog() const;
    bool waitForFile(const std::string& file);

    FaxdProcess& faxd() { return *m_faxd; }
    VirtualScreen& screen() { return *m_screen; }
    ChildProcess& designer() { return m_designer; }

private:
    void writeSiteDefaults();
    void keepEvidence();

    std::string m_root;
    std::unique_ptr<FaxdProcess> m_faxd;
    std::unique_ptr<VirtualScreen> m_screen;
    ChildProcess m_designer;
};
