// What a screen reader finds in the designer: every control of every dialog, sheet and of
// the main window named; the page's components and the List Bar's tags as items it can
// walk, read and place.
#include "DesignerFixture.h"
#include "SheetControls.h"
#include "app/PreferencesTarget.h"
#include "app/commands/CommandIds.h"
#include "app/commands/CommandRouter.h"
#include "app/dialogs/AboutDlg.h"
#include "app/dialogs/ComponentPropSheet.h"
#include "app/dialogs/ConnectDlg.h"
#include "app/dialogs/CoverOptionsDlg.h"
#include "app/dialogs/GridDlg.h"
#include "app/dialogs/NewFromTemplateDlg.h"
#include "app/dialogs/OpenCoverDlg.h"
#include "app/dialogs/PageSizeDlg.h"
#include "app/dialogs/SaveCoverDlg.h"
#include "app/dialogs/ServerMessageDlg.h"
#include "app/dialogs/UserDefaultPropSheet.h"
#include "app/dialogs/ZoomDlg.h"
#include "canvas/PicturePreparationDlg.h"
#include "model/CoverCanvas.h"
#include "model/CoverTestHost.h"
#include "model/ServerFontMapping.h"
#include "model/UsableFonts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The controls a user can reach with the keyboard or click, shown in the window, whose
// accessible name is empty: "class objectName" each.
QStringList UnnamedControls(QWidget* window) {
    // An empty list means the window passes. The caller joins the list into its failure message,
    // so an entry has to identify its control.
    QStringList unnamed;
    // findChildren goes down the whole widget tree, and so also returns child widgets that are
    // windows of their own. The window() comparison below leaves those out, and isVisibleTo leaves
    // out what would stay hidden when this window shows.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || widget->window() != window)
            continue;
        // A widget that hands its focus on (a tab widget to its bar) is named by the one taking it.
        if (widget->focusProxy() ||
            (widget->focusPolicy() == Qt::NoFocus && !qobject_cast<QAbstractButton*>(widget)))
            continue;
        // A control for which Qt has no accessible interface counts as unnamed too, and a name
        // made of blanks is no name. The interface belongs to Qt's accessibility cache, so it is
        // not deleted here.
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
        if (!control || control->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QString::fromLatin1(widget->metaObject()->className()) + u' ' +
                           widget->objectName();
    }
    // Buttons are judged even with Qt::NoFocus, since the mouse still reaches them. Other widgets
    // without focus, such as plain labels and frames, are not in the list.
    return unnamed;
}

// The preferences sheet needs a target to read from and apply to. This one holds a plain
// CPreferences and ignores applied page types and grids, so the sheet can be opened without a view
// behind it.
class PreferencesKept : public CPreferencesTarget {
public:
    CPreferences& Preferences() override { return m_preferences; }
    void ApplyPageType(CoverPageType) override {}
    void ApplyGrid(bool, bool, double, double) override {}

private:
    CPreferences m_preferences;
};

// Adds to the designer fixture a cover model of its own with fonts and preferences, which the
// property sheets take by reference. The sheets therefore work on components that are independent
// of the page in the main window.
class Accessibility : public DesignerFixture {
protected:
    // The base fixture is set up first. The font mapping is then filled before the usable fonts
    // are refreshed, because Refresh takes the mapping as its input.
    void SetUp() override {
        DesignerFixture::SetUp();
        coverModel.SetUpPage(true);
        // Maps three faces to themselves, so the font lists have entries whose names are the same
        // on both sides of the mapping.
        for (const char* face : {"Times New Roman", "Arial", "Courier New"})
            mapping.Set(QString::fromLatin1(face), QString::fromLatin1(face));
        usable.Refresh(mapping, installed);
    }

    // The host comes before the model because the model is constructed with a reference to it, and
    // members are constructed in the order of their declaration.
    CCoverTestHost host;
    CTarnCoverModel coverModel{host};
    CServerFontMapping mapping;
    CUsableFonts usable;
    CSystemFonts installed;
    PreferencesKept preferences;
};

TEST_F(Accessibility, EveryControlOfEveryDialogHasAName) {
    StartServer();
    Start();
    // The three components stand for the three kinds of property sheet opened below: a label, a
    // field and an image.
    CODComponent* label =
        coverModel.append(makeLabel(QStringLiteral("Label"), QRect(100, 100, 300, 60), {}));
    CODComponent* field = coverModel.append(
        makeField(QStringLiteral("To Name"), 0x0a02, QRect(100, 300, 300, 60), {}));
    CODComponent* image = placeImage(coverModel, QRect(400, 400, 60, 40));
    // A QImage made from a size has uninitialised pixels, so it is filled before the gallery and
    // the picture dialog use it.
    QImage grey(200, 100, QImage::Format_RGB32);
    grey.fill(Qt::gray);
    const std::vector<CCoverGalleryPage> gallery = {
        {QStringLiteral("Template"), QStringLiteral("Template"), QStringLiteral("Standard fax"),
         CoverPageType::Letter, grey},
    };

    // The table holds functions rather than finished windows, so a window comes into being only
    // when its turn comes. The lambdas capture locals by reference, which is sound because they
    // run inside this test.
    const struct {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> open;
    } windows[] = {
        {"About", [] { return std::make_unique<CAboutDlg>(); }},
        {"Connect",
         [] {
             return std::make_unique<CConnectDlg>(QStringLiteral("bob"), QStringLiteral("fax1"));
         }},
        {"Cover Page Options", [] { return std::make_unique<CCoverOptionsDlg>(); }},
        {"Grid", [this] { return std::make_unique<CGridDlg>(CGridValues{}, m_ui); }},
        {"Open Cover Page",
         [this] {
             return std::make_unique<COpenCoverDlg>(m_app->Session(), m_app->Folders(), m_ui);
         }},
        {"New From Template",
         [&gallery] { return std::make_unique<CNewFromTemplateDlg>(gallery); }},
        {"Page Size", [] { return std::make_unique<CPageSizeDlg>(CoverPageType::Letter); }},
        {"Save Cover Page", [] { return std::make_unique<CSaveCoverDlg>(); }},
        {"Server message",
         [] {
             return std::make_unique<CServerMessageDlg>(QStringLiteral("Cannot login to server."),
                                                        QStringLiteral("details"));
         }},
        {"Zoom", [this] { return std::make_unique<CZoomDlg>(CZoomRequest{}, m_ui); }},
        {"Prepare Picture",
         [&grey] {
             return std::make_unique<CPicturePreparationDlg>(grey, QSize(200, 100), 0.5,
                                                             LengthUnit::Inch);
         }},
        {"User Preferences",
         [this] {
             return std::make_unique<CUserDefaultPropSheet>(preferences, mapping, usable, installed,
                                                            m_ui);
         }},
        {"Properties of a label",
         [&, this] {
             // std::vector{label} is a vector with one component pointer, so the sheet opens for a
             // selection of one.
             return std::make_unique<CComponentPropSheet>(coverModel, std::vector{label}, mapping,
                                                          usable, installed, m_ui,
                                                          LengthUnit::Inch);
         }},
        {"Properties of a field",
         [&, this] {
             return std::make_unique<CComponentPropSheet>(coverModel, std::vector{field}, mapping,
                                                          usable, installed, m_ui,
                                                          LengthUnit::Inch);
         }},
        {"Properties of an image",
         [&, this] {
             return std::make_unique<CComponentPropSheet>(coverModel, std::vector{image}, mapping,
                                                          usable, installed, m_ui,
                                                          LengthUnit::Inch);
         }},
    };
    for (const auto& w : windows) {
        // The window is destroyed at the end of its turn, so none of these dialogs is left among
        // the top level widgets walked further down.
        const std::unique_ptr<QWidget> window = w.open();
        Show(window.get());
        // Comparing the joined names with an empty string makes a failure print the controls that
        // lack a name, along with the window they are in.
        EXPECT_EQ(UnnamedControls(window.get()).join(u", ").toStdString(), "") << w.name;
        window->close();
    }
    // The main window with the fax check open, the preview and the help window, as the
    // menus open them.
    CCommandRouter& router = m_app->MainFrame()->Router();
    // These commands must report success, or the windows to be walked next would not be open.
    EXPECT_TRUE(router.Execute(Cmd::ToolsCheckForFax));
    EXPECT_TRUE(router.Execute(Cmd::FilePrintPreview));
    EXPECT_TRUE(router.Execute(Cmd::HelpTopics));
    QApplication::processEvents();
    QStringList walked;
    // Qt lists hidden top level widgets as well, so those are skipped before the check.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        walked << QString::fromLatin1(window->metaObject()->className());
        EXPECT_EQ(UnnamedControls(window).join(u", ").toStdString(), "")
            << walked.back().toStdString();
    }
    // topLevelWidgets promises no order, hence the sort before comparing.
    walked.sort();
    // Pins down which windows were walked. Without this, a window that failed to open would go
    // unnoticed, because the loop simply finds nothing to complain about.
    EXPECT_EQ(walked.join(u' ').toStdString(), "CHelpWindow CMainFrame CMyPreviewView");
}

} // namespace
