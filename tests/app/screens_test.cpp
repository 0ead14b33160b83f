// The designer on the screens users have: a dark desktop palette and a high-density
// display. CMake runs these tests once more with QT_SCALE_FACTOR=2, so every check here
// holds at both scales. They look at what matters rather than at pixel goldens that
// would break with the fonts: every dialog holds its contents, every icon has pixels for
// the display's density, and the window's chrome takes its colours from the palette.
#include "DesignerFixture.h"
#include "app/Preferences.h"
#include "app/PreferencesTarget.h"
#include "app/commands/CommandIds.h"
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
#include "canvas/TagList.h"
#include "canvas/TagListBar.h"
#include "canvas/TarnCoverView.h"
#include "model/CoverGallery.h"
#include "model/ServerFontMapping.h"
#include "model/UsableFonts.h"
#include "model/render/CoverFiles.h"
#include "support/ScopedPalette.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <functional>
#include <map>

namespace {

// The scale this run was started at (CMake's second run sets QT_SCALE_FACTOR=2).
qreal RunScale() {
    bool ok = false;
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? scale : 1.0;
}

// A preferences target with nothing behind it: it hands out a default CPreferences and ignores
// page type and grid changes, so the User Preferences sheet can be built without touching the
// running designer.
class PreferencesOnly : public CPreferencesTarget {
public:
    CPreferences& Preferences() override { return m_preferences; }
    void ApplyPageType(CoverPageType) override {}
    void ApplyGrid(bool, bool, double, double) override {}

private:
    CPreferences m_preferences;
};

// Starts a server and the designer for each test, and adds the font tables that the two property
// sheets take as arguments.
class Screens : public DesignerFixture {
protected:
    void SetUp() override {
        // The base comes first, then the server, then the designer that is to connect to it.
        DesignerFixture::SetUp();
        StartServer();
        Start();
        for (const char* face : {"Times New Roman", "Arial", "Courier New"})
            m_mapping.Set(QString::fromLatin1(face), QString::fromLatin1(face));
        // The refresh is given the mapping, so the three faces have to be in it by now.
        m_usable.Refresh(m_mapping, m_installed);
    }

    // What is wrong with how the window shows its controls: a window smaller than its
    // layout needs, a control reaching outside it, or one squeezed below the least room
    // its text needs. Controls the window disables (a cut-off part) are left out.
    static QStringList Clipped(QWidget& window) {
        // An empty list means that nothing is cut off. One control can add two entries, one for
        // its place and one for its size.
        QStringList faults;
        // For a window with a layout this is the least size the layout can be given. Without a
        // layout the hint is -1 by -1, which no window falls below.
        const QSize least = window.minimumSizeHint();
        if (window.width() < least.width() || window.height() < least.height())
            faults << QStringLiteral("window ") + Below(window.size(), least);
        // The search goes through all levels, so controls inside group boxes and tab pages are
        // found too. Those on a tab page that is not current are not visible and drop out below,
        // which is why sheets are checked page by page.
        for (QWidget* control : window.findChildren<QWidget*>()) {
            const bool textual =
                qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control) ||
                qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control);
            // An arrow button has no text to cut; a combo box's edit is the combo's to size.
            const bool shown =
                textual && control->isVisible() && control->isEnabled() &&
                !(qobject_cast<QAbstractButton*>(control) && TextOf(control).isEmpty()) &&
                !qobject_cast<QComboBox*>(control->parentWidget());
            if (!shown)
                continue;
            // One arg call with all three strings replaces the markers in a single pass, so a
            // percent sign in a control's own text is not taken for a marker.
            const QString name = QStringLiteral("%1 %2 \"%3\"")
                                     .arg(QLatin1String(control->metaObject()->className()),
                                          control->objectName(), TextOf(control));
            // A control's position is relative to its parent, so it is mapped to the window's
            // coordinates before the two rectangles are compared. In a window 100 wide, a control
            // at x 90 with width 20 ends at 109 and is reported.
            const QRect placed(control->mapTo(&window, QPoint(0, 0)), control->size());
            if (!window.rect().contains(placed))
                faults << name + QStringLiteral(" outside the window");
            // The hint follows the control's text and current font, so the check needs no fixed
            // sizes and holds whichever fonts are installed.
            const QSize needed = control->minimumSizeHint();
            if (control->width() < needed.width() || control->height() < needed.height())
                faults << name + u' ' + Below(control->size(), needed);
        }
        return faults;
    }
    // Gives both sizes in full even if one dimension alone is short, for example "90x24 below
    // 100x24".
    static QString Below(QSize have, QSize need) {
        return QStringLiteral("%1x%2 below %3x%4")
            .arg(have.width())
            .arg(have.height())
            .arg(need.width())
            .arg(need.height());
    }
    // Line edits and combo boxes yield an empty text. That affects just their name in a report,
    // because Clipped uses the empty text to leave out buttons alone.
    static QString TextOf(const QWidget* control) {
        if (const auto* label = qobject_cast<const QLabel*>(control))
            return label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            return button->text();
        return {};
    }
    // Every page of a sheet in turn, else the window itself.
    static QStringList ClippedOnEveryPage(QDialog& dialog) {
        // A dialog without a tab widget is checked once, as it stands.
        auto* pages = dialog.findChild<QTabWidget*>();
        if (pages == nullptr)
            return Clipped(dialog);
        QStringList faults;
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            // Showing another page posts layout and show events. They have to be handled before
            // measuring, or the sizes could be those from before the switch.
            QApplication::processEvents();
            // The tab's title goes in front because controls outside the pages are checked again
            // on every round and would otherwise give identical lines.
            for (const QString& fault : Clipped(dialog))
                faults << pages->tabText(i) + QStringLiteral(": ") + fault;
        }
        return faults;
    }

    CServerFontMapping m_mapping;
    CUsableFonts m_usable;
    CSystemFonts m_installed;
    PreferencesOnly m_preferences;
};

TEST_F(Screens, EveryDialogHoldsItsContents) {
    // The Properties sheet needs a component to describe; without this step there might be no
    // component 0 to take on the next line.
    PutSomethingOnThePage();
    std::vector<CODComponent*> label{Model().component(0)};
    // The table holds functions rather than dialogs, so each dialog is built when its turn comes
    // and destroyed before the next one. The Properties entry captures label by reference, so
    // label has to be declared before the table and outlive it.
    const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> dialogs[] = {
        {"Page Size", [] { return std::make_unique<CPageSizeDlg>(CoverPageType::Letter); }},
        {"Cover Page Options", [] { return std::make_unique<CCoverOptionsDlg>(); }},
        {"Zoom",
         [this] {
             CZoomRequest custom;
             custom.choice = static_cast<int>(ZoomChoice::Custom);
             custom.currentPercent = 150;
             return std::make_unique<CZoomDlg>(custom, m_ui);
         }},
        {"Grid Properties", [this] { return std::make_unique<CGridDlg>(CGridValues{}, m_ui); }},
        {"server message",
         [] {
             return std::make_unique<CServerMessageDlg>(
                 QStringLiteral("Server returned error when saving cover page."),
                 QStringLiteral("Permission denied"));
         }},
        {"server message, details shown",
         [] {
             auto dialog = std::make_unique<CServerMessageDlg>(
                 QStringLiteral("Cannot login to server."), QStringLiteral("Invalid password"));
             // The dialog is shown before its details are toggled, so the toggle acts on a visible
             // window. The loop calls show again, which does nothing to a dialog already visible.
             dialog->show();
             dialog->ToggleDetails();
             return dialog;
         }},
        {"About", [] { return std::make_unique<CAboutDlg>(); }},
        {"Connect",
         [] {
             return std::make_unique<CConnectDlg>(QStringLiteral("demo"), QStringLiteral("fax1"));
         }},
        {"Save Cover Page", [] { return std::make_unique<CSaveCoverDlg>(); }},
        {"Open Cover Page",
         [this] {
             return std::make_unique<COpenCoverDlg>(m_app->Session(), m_app->Folders(), m_ui);
         }},
        {"picture preparation",
         [] {
             QImage grey(400, 300, QImage::Format_RGB32);
             // A new QImage has undefined pixels, so it is filled to give the dialog the same
             // picture on every run.
             grey.fill(qRgb(128, 128, 128));
             return std::make_unique<CPicturePreparationDlg>(grey, QSize(400, 300), 0.5,
                                                             LengthUnit::Inch);
         }},
        {"New From Template",
         [this] {
             return std::make_unique<CNewFromTemplateDlg>(coverGalleryPages(
                 QDir::currentPath(), coverInstalledDataDirectory(), kCoverGalleryThumbnailHeight));
         }},
        {"User Preferences",
         [this] {
             return std::make_unique<CUserDefaultPropSheet>(m_preferences, m_mapping, m_usable,
                                                            m_installed, m_ui);
         }},
        {"Properties",
         [&] {
             return std::make_unique<CComponentPropSheet>(Model(), label, m_mapping, m_usable,
                                                          m_installed, m_ui, LengthUnit::Inch);
         }},
    };
    for (const auto& [name, make] : dialogs) {
        const std::unique_ptr<QDialog> dialog = make();
        dialog->show();
        // Lets the show and layout events run, so that the checks below see the final sizes.
        QApplication::processEvents();
        // Proves that Qt took up the scale. Otherwise the run at factor 2 could pass while merely
        // repeating the run at 1.
        EXPECT_EQ(dialog->devicePixelRatio(), RunScale()) << name;
        const QStringList faults = ClippedOnEveryPage(*dialog);
        // An expectation rather than an assertion, so one faulty dialog does not hide those after
        // it.
        EXPECT_TRUE(faults.isEmpty()) << name << ":\n" << faults.join(u'\n').toStdString();
    }
}

TEST_F(Screens, EveryIconHasPixelsForTwiceTheDensity) {
    // Icons come from two places, the frame's actions and the items of the tag lists. The two
    // lists grow in step, so names[i] always belongs to icons[i].
    CMainFrame* frame = m_app->MainFrame();
    QList<QIcon> icons;
    QStringList names;
    for (QAction* action : frame->findChildren<QAction*>()) {
        // Actions without an icon, such as plain menu entries, have nothing to check.
        if (!action->icon().isNull()) {
            icons << action->icon();
            names << action->text();
        }
    }
    for (int g = 0; g < kTagListGroupCount; ++g) {
        const CTagList* list = frame->TagListBar()->group(static_cast<TagListGroup>(g));
        for (int i = 0; i < list->count(); ++i) {
            icons << list->item(i)->icon();
            names << list->item(i)->text();
        }
    }
    // With no icons collected the loop below would pass without checking anything.
    ASSERT_FALSE(icons.isEmpty());
    for (qsizetype i = 0; i < icons.size(); ++i) {
        for (const int size : {16, 32}) {
            // The ratio is passed explicitly, so the result does not depend on the scale of the
            // run. Size 16 must give 32 by 32 pixels and size 32 must give 64 by 64; an icon whose
            // largest image is 32 pixels comes back too small for the second.
            const QPixmap pixels = icons[i].pixmap(QSize(size, size), 2.0);
            EXPECT_EQ(pixels.size(), QSize(size * 2, size * 2))
                << names[i].toStdString() << " at " << size;
        }
    }
}

// The colour most of a widget's pixels have.
QRgb Ground(QWidget* widget) {
    // Counts exact colours, so smoothed text spreads over many small entries while the flat
    // background gathers in one. On a tie the lowest colour value wins, as the map is ordered and
    // max_element keeps the first maximum. The widget must have some area, or there would be no
    // entry to return.
    const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ++counts[shot.pixel(x, y)];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// How far a colour is from the nearest colour of the palette's grounds.
int DistanceFromPalette(QRgb colour, const QPalette& palette) {
    // The distance is the sum of the three channel differences, so 765 is the largest possible and
    // a safe start for the minimum. For example (50, 50, 50) against (53, 53, 53) gives 9.
    int nearest = 3 * 255;
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
          QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark}) {
        const QColor c = palette.color(role);
        nearest = std::min(nearest, std::abs(c.red() - qRed(colour)) +
                                        std::abs(c.green() - qGreen(colour)) +
                                        std::abs(c.blue() - qBlue(colour)));
    }
    return nearest;
}

TEST_F(Screens, ChromeFollowsTheDesktopPaletteAndThePageStaysWhitePaper) {
    // Puts a cover page on the canvas, which the white paper check at the end of each round relies
    // on.
    Run(Cmd::FileOpenTemplate);
    CMainFrame* frame = m_app->MainFrame();
    frame->resize(1100, 800);
    frame->show();
    for (const ScopedPalette::Desktop& desktop : ScopedPalette::desktops()) {
        // Lives for one round of the loop, so each desktop is checked under its own palette.
        ScopedPalette palette(desktop.palette);
        // Palette changes reach the widgets as events; grabbing before they are handled could
        // still show the previous colours.
        QApplication::processEvents();
        std::vector<std::pair<QString, QWidget*>> chrome = {
            {QStringLiteral("menu bar"), frame->menuBar()},
            {QStringLiteral("status bar"), frame->statusBar()},
            {QStringLiteral("List Bar"), frame->ListBarDock()},
            {QStringLiteral("tag list"),
             frame->TagListBar()->group(TagListGroup::General)->viewport()},
        };
        // Hidden toolbars are left out, as they are not part of the chrome a user sees.
        for (QToolBar* bar : frame->findChildren<QToolBar*>())
            if (bar->isVisible())
                chrome.emplace_back(bar->windowTitle(), bar);
        for (QWidget* ruler : {frame->findChild<QWidget*>(QStringLiteral("HorizontalRuler")),
                               frame->findChild<QWidget*>(QStringLiteral("VerticalRuler"))})
            if (ruler != nullptr)
                chrome.emplace_back(ruler->objectName(), ruler);
        for (const auto& [part, widget] : chrome) {
            const QRgb ground = Ground(widget);
            // Allows small differences in shade: 7 on each channel adds up to 21 and passes, 8 on
            // each makes 24 and fails.
            EXPECT_LT(DistanceFromPalette(ground, desktop.palette), 24)
                << desktop.name << " " << part.toStdString() << " has the ground "
                << QColor(ground).name().toStdString();
        }
        // The middle of the canvas is the middle of the page at the zoom that fits it.
        Run(Cmd::ViewFitPage);
        // The new zoom has to be laid out before the page is looked at.
        QApplication::processEvents();
        auto* view = frame->findChild<CTarnCoverView*>();
        ASSERT_NE(view, nullptr);
        const QImage shot = view->viewport()->grab().toImage();
        // The point lies half-way across and an eighth of the way down, so a grab of 800 by 600 is
        // read at (400, 75). Taken from the image's own size, it hits the same spot at both
        // scales.
        EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, shot.height() / 8)), QColor(Qt::white))
            << desktop.name;
    }
}

} // namespace
