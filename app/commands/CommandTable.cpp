#include "app/commands/CommandTable.h"

#include "app/Strings.h"
#include "app/commands/CommandIds.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

constexpr CommandKeyScope W = CommandKeyScope::Window;
constexpr CommandKeyScope C = CommandKeyScope::Canvas;

#define T(text) QT_TRANSLATE_NOOP("Commands", text)

// Menu texts, keys, prompts and icons of every command, ordered as the menus show them.
constexpr CCommandSpec kCommands[] = {
    // File
    {Cmd::FileNew, T("&New"), "Ctrl+N", T("Create a new document\nNew"), "document-new",
     "document-new", false, W},
    {Cmd::FileOpen, T("&Open..."), "Ctrl+O", T("Open an existing document\nOpen"), "document-open",
     "document-open", false, W},
    {Cmd::FileOpenTemplate, T("Open &Template"), nullptr,
     T("Open the template cover page\nOpen Template"), nullptr, nullptr, false, W},
    {Cmd::FileSave, T("&Save"), "Ctrl+S", T("Save the active document\nSave"), "document-save",
     "document-save", false, W},
    {Cmd::FileSaveOnServer, T("Sav&e On Server"), nullptr,
     T("Save the cover page on the fax server\nSave On Server"), nullptr, nullptr, false, W},
    {Cmd::FileSaveAs, T("Save &As..."), nullptr,
     T("Save the active document with a new name\nSave As"), "document-save-as", nullptr, false, W},
    {Cmd::FilePrintPreview, T("&Cover Page Preview..."), nullptr,
     T("Show the cover page as the fax server fills it in\nCover Page Preview"),
     "document-print-preview", "document-print-preview", false, W},
    {Cmd::FilePreviewLongValues, T("Preview With &Long Values..."), nullptr,
     T("Show the cover page with the longest value each field usually takes, outlining the "
       "fields it overflows\nPreview With Long Values"),
     nullptr, nullptr, false, W},
    {Cmd::FilePageSize, T("&Page Size..."), nullptr,
     T("Choose the paper size of the cover page\nPage Size"), "document-page-setup", nullptr, false,
     W},
    {Cmd::FileMruFirst, T("Recent File"), nullptr, T("Open this document"), nullptr, nullptr, false,
     W},
    {Cmd::FileDeleteCoverPage, T("&Delete Cover Page..."), nullptr,
     T("Deletes the current cover page\nDelete a cover page"), nullptr, nullptr, false, W},
    {Cmd::AppExit, T("E&xit"), "Ctrl+Q",
     T("Quit the application; prompts to save the cover page\nExit"), "application-exit", nullptr,
     false, W},
    {Cmd::FilePrint, T("P&rint..."), "Ctrl+P", T("Print the cover page as it is drawn\nPrint"),
     "document-print", nullptr, false, W},

    // Edit
    {Cmd::EditUndo, T("&Undo"), "Ctrl+Z; Alt+Backspace", T("Undo the last action\nUndo"),
     "edit-undo", "edit-undo", false, W},
    {Cmd::EditRedo, T("&Redo"), "Ctrl+Y", T("Redo the previously undone action\nRedo"), "edit-redo",
     "edit-redo", false, W},
    {Cmd::EditCut, T("Cu&t"), "Ctrl+X; Shift+Del",
     T("Cut the selection and put it on the Clipboard\nCut"), "edit-cut", "edit-cut", false, W},
    {Cmd::EditCopy, T("&Copy"), "Ctrl+C; Ctrl+Ins",
     T("Copy the selection and put it on the Clipboard\nCopy"), "edit-copy", "edit-copy", false, W},
    {Cmd::EditPaste, T("&Paste"), "Ctrl+V; Shift+Ins", T("Insert Clipboard contents\nPaste"),
     "edit-paste", "edit-paste", false, W},
    {Cmd::EditClear, T("&Delete"), "Del", T("Erase the selection\nDelete"), "edit-delete",
     "edit-delete", false, C},
    {Cmd::EditSelectAll, T("Select &All"), "Ctrl+A",
     T("Select every component on the page\nSelect All"), "edit-select-all", nullptr, false, W},
    {Cmd::EditSelectNone, T("Select &None"), nullptr, T("Clear the selection\nSelect None"),
     nullptr, nullptr, false, W},
    {Cmd::EditProperties, T("Propertie&s..."), nullptr,
     T("Change the text, font or picture of the selected components\nProperties"),
     "document-properties", nullptr, false, W},
    {Cmd::EditUserPreferences, T("User P&references..."), nullptr,
     T("Change the defaults for new labels, fields and pages\nUser Preferences"), nullptr, nullptr,
     false, W},
    {Cmd::EditDefaultProperties, T("De&fault Properties..."), nullptr,
     T("Change the properties of new components\nDefault Properties"), nullptr, nullptr, false, W},

    // View
    {Cmd::ViewToolbar, T("&Toolbar"), nullptr,
     T("Show or hide the toolbars, the status bar and the list bar\nToggle Toolbar"), nullptr,
     nullptr, true, W},
    {Cmd::ViewStatusBar, T("&Status Bar"), nullptr,
     T("Show or hide the status bar\nToggle Status Bar"), nullptr, nullptr, true, W},
    {Cmd::ViewRulers, T("&Rulers"), nullptr, T("Show or hide the rulers along the page\nRulers"),
     nullptr, nullptr, true, W},
    {Cmd::ViewPageBounds, T("Page &Bounds"), nullptr,
     T("Show or hide the page margins\nPage Bounds"), nullptr, nullptr, true, W},
    {Cmd::ViewGrid, T("&Grid"), nullptr, T("Show or hide the grid\nGrid"), nullptr, nullptr, true,
     W},
    {Cmd::ViewSnapToGrid, T("S&nap to Grid"), nullptr,
     T("Place and move components on grid points\nSnap to Grid"), nullptr, nullptr, true, W},
    {Cmd::ViewGridProperties, T("Gri&d Properties..."), nullptr,
     T("Set the grid spacing\nGrid Properties"), nullptr, nullptr, false, W},
    {Cmd::ViewZoomNormal, T("&Zoom Normal"), nullptr,
     T("Show the page at its actual size\nZoom Normal"), "zoom-original", nullptr, false, W},
    {Cmd::ViewZoomIn, T("Zoom &In"), "Ctrl++; Ctrl+=",
     T("Show the page larger, a step at a time\nZoom In"), "zoom-in", "zoom-in", false, W},
    {Cmd::ViewZoomOut, T("Zoom O&ut"), "Ctrl+-",
     T("Show the page smaller, a step at a time\nZoom Out"), "zoom-out", "zoom-out", false, W},
    {Cmd::ViewFitPage, T("&Fit Page"), "Ctrl+0", T("Fit the whole page into the window\nFit Page"),
     "zoom-fit-best", "zoom-fit-page", false, W},
    {Cmd::ViewZoom, T("Z&oom..."), nullptr, T("Choose a magnification\nZoom"), nullptr, nullptr,
     false, W},
    {Cmd::ViewZoom50, T("&50%"), nullptr, T("Show the page at half its size\nZoom 50%"), nullptr,
     nullptr, false, W},
    {Cmd::ViewZoom75, T("&75%"), nullptr,
     T("Show the page at three quarters of its size\nZoom 75%"), nullptr, nullptr, false, W},
    {Cmd::ViewZoom100, T("&100%"), nullptr, T("Show the page at its actual size\nZoom 100%"),
     nullptr, nullptr, false, W},
    {Cmd::ViewZoom200, T("&200%"), nullptr, T("Show the page at twice its size\nZoom 200%"),
     nullptr, nullptr, false, W},
    {Cmd::ViewZoomToHeight, T("Zoom to &Height"), nullptr,
     T("Fit the page's height into the window\nZoom to Height"), nullptr, nullptr, false, W},
    {Cmd::ViewZoomToWidth, T("Zoom to &Width"), nullptr,
     T("Fit the page's width into the window\nZoom to Width"), "zoom-fit-width", nullptr, false, W},

    // Insert: field tags
    {Cmd::TagSubject, T("&Subject"), nullptr, T("Insert the Subject field\nSubject"), nullptr,
     nullptr, false, W},
    {Cmd::TagMemoArea, T("&Memo Area"), nullptr, T("Insert the Memo Area field\nMemo Area"),
     nullptr, nullptr, false, W},
    {Cmd::TagSignature, T("S&ignature"), nullptr, T("Insert the Signature field\nSignature"),
     nullptr, nullptr, false, W},
    {Cmd::TagDateSent, T("&Date Sent"), nullptr, T("Insert the Date Sent field\nDate Sent"),
     nullptr, nullptr, false, W},
    {Cmd::TagTimeSent, T("&Time Sent "), nullptr, T("Insert the Time Sent field\nTime Sent"),
     nullptr, nullptr, false, W},
    {Cmd::TagTotalPages, T("T&otal Pages"), nullptr, T("Insert the Total Pages field\nTotal Pages"),
     nullptr, nullptr, false, W},
    {Cmd::TagCostCode, T("&Cost Code"), nullptr, T("Insert the Cost Code field\nCost Code"),
     nullptr, nullptr, false, W},
    {Cmd::TagApplicationReference, T("&Applicaton Reference"), nullptr,
     T("Insert the Application Reference field\nApplication Reference"), nullptr, nullptr, false,
     W},
    {Cmd::TagFromName, T("From &Name"), nullptr, T("Insert the From Name field\nFrom Name"),
     nullptr, nullptr, false, W},
    {Cmd::TagFromCompany, T("From &Company"), nullptr,
     T("Insert the From Company field\nFrom Company"), nullptr, nullptr, false, W},
    {Cmd::TagFromFax, T("From &Fax #"), nullptr, T("Insert the From Fax # field\nFrom Fax #"),
     nullptr, nullptr, false, W},
    {Cmd::TagFromVoice, T("From &Voice #"), nullptr,
     T("Insert the From Voice # field\nFrom Voice #"), nullptr, nullptr, false, W},
    {Cmd::TagFromAddress1, T("From Address &1"), nullptr,
     T("Insert the From Address 1 field\nFrom Address 1"), nullptr, nullptr, false, W},
    {Cmd::TagFromAddress2, T("From Address &2"), nullptr,
     T("Insert the From Address 2 field\nFrom Address 2"), nullptr, nullptr, false, W},
    {Cmd::TagFromAddress3, T("From Address &3"), nullptr,
     T("Insert the From Address 3 field\nFrom Address 3"), nullptr, nullptr, false, W},
    {Cmd::TagFromCountry, T("From C&ountry"), nullptr,
     T("Insert the From Country field\nFrom Country"), nullptr, nullptr, false, W},
    {Cmd::TagFromEmail, T("From &Email"), nullptr, T("Insert the From Email field\nFrom Email"),
     nullptr, nullptr, false, W},
    {Cmd::TagToName, T("To &Name"), nullptr, T("Insert the To Name field\nTo Name"), nullptr,
     nullptr, false, W},
    {Cmd::TagToCompany, T("To &Company"), nullptr, T("Insert the To Company field\nTo Company"),
     nullptr, nullptr, false, W},
    {Cmd::TagToFax, T("To &Fax #"), nullptr, T("Insert the To Fax # field\nTo Fax #"), nullptr,
     nullptr, false, W},
    {Cmd::TagToVoice, T("To &Voice #"), nullptr, T("Insert the To Voice # field\nTo Voice #"),
     nullptr, nullptr, false, W},
    {Cmd::TagCompanyName, T("&Company Name"), nullptr,
     T("Insert your company's name\nCompany Name"), nullptr, nullptr, false, W},
    {Cmd::TagCompanyFax, T("&Fax Phone #"), nullptr,
     T("Insert your company's fax number\nFax Phone #"), nullptr, nullptr, false, W},
    {Cmd::TagCompanyVoice, T("&Voice Phone #"), nullptr,
     T("Insert your company's voice number\nVoice Phone #"), nullptr, nullptr, false, W},
    {Cmd::TagCompanyAddress1, T("A&ddress Line &1"), nullptr,
     T("Insert your company's first address line\nAddress Line 1"), nullptr, nullptr, false, W},
    {Cmd::TagCompanyAddress2, T("Address Line &2"), nullptr,
     T("Insert your company's second address line\nAddress Line 2"), nullptr, nullptr, false, W},
    {Cmd::TagCompanyAddress3, T("Address Line &3"), nullptr,
     T("Insert your company's third address line\nAddress Line 3"), nullptr, nullptr, false, W},
    {Cmd::TagCompanyCountry, T("C&ountry"), nullptr, T("Insert your company's country\nCountry"),
     nullptr, nullptr, false, W},
    {Cmd::TagCompanyEmail, T("&Email Address"), nullptr,
     T("Insert your company's email address\nEmail Address"), nullptr, nullptr, false, W},
    {Cmd::TagUser1, T("User Tag &1"), nullptr, T("Insert the User Tag 1 field\nUser Tag 1"),
     nullptr, nullptr, false, W},
    {Cmd::TagUser2, T("User Tag &2"), nullptr, T("Insert the User Tag 2 field\nUser Tag 2"),
     nullptr, nullptr, false, W},
    {Cmd::TagUser3, T("User Tag &3"), nullptr, T("Insert the User Tag 3 field\nUser Tag 3"),
     nullptr, nullptr, false, W},
    {Cmd::TagUser4, T("User Tag &4"), nullptr, T("Insert the User Tag 4 field\nUser Tag 4"),
     nullptr, nullptr, false, W},

    // Insert: pictures and text
    {Cmd::InsertBackgroundImage, T("&Background Image..."), nullptr,
     T("Make a black and white picture the page's background\nBackground Image"), nullptr,
     "background-image", false, W},
    {Cmd::InsertImage, T("&Image..."), nullptr, T("Insert a black and white picture\nImage"),
     "insert-image", "insert-image", false, W},
    {Cmd::InsertText, T("&Text"), nullptr, T("Insert a text label\nText"), "insert-text",
     "insert-text", false, W},
    {Cmd::RemoveBackgroundImage, T("&Remove Background Image"), nullptr,
     T("Take the background picture off the page\nRemove Background Image"), nullptr, nullptr,
     false, W},
    {Cmd::ToolSelect, T("&Select"), nullptr, T("Select and move components\nSelect"), nullptr,
     "select", false, W},

    // Layout and Align
    {Cmd::AlignTop, T("&Top"), nullptr, T("Align the top edges of the selected fields\nAlign Top"),
     nullptr, "align-top", false, W},
    {Cmd::AlignHorizontal, T("&Horizontal"), nullptr,
     T("Align the middle points of the selected fields\nAlign Horizontal"), nullptr,
     "align-horizontal", false, W},
    {Cmd::AlignBottom, T("&Bottom"), nullptr,
     T("Align the bottom edges of the selected fields\nAlign Bottom"), nullptr, "align-bottom",
     false, W},
    {Cmd::AlignLeft, T("&Left"), nullptr,
     T("Align the left edges of the selected fields\nAlign Left"), nullptr, "align-left", false, W},
    {Cmd::AlignVertical, T("&Vertical"), nullptr,
     T("Align the center points of the selected fields\nAlign Vertical"), nullptr, "align-vertical",
     false, W},
    {Cmd::AlignRight, T("&Right"), nullptr,
     T("Align the right edges of the selected fields\nAlign Right"), nullptr, "align-right", false,
     W},
    {Cmd::AlignEndToEnd, T("&End-to-End"), nullptr,
     T("Place the second selected field against the right edge of the first\nAlign End-to-End"),
     nullptr, "align-end-to-end", false, W},
    {Cmd::LayoutDistributeHorizontally, T("Distribute &Horizontally"), nullptr,
     T("Make the gaps between three or more selected components equal from left to right\n"
       "Distribute Horizontally"),
     nullptr, nullptr, false, W},
    {Cmd::LayoutDistributeVertically, T("Distribute &Vertically"), nullptr,
     T("Make the gaps between three or more selected components equal from top to bottom\n"
       "Distribute Vertically"),
     nullptr, nullptr, false, W},
    {Cmd::LayoutMakeSameWidth, T("Make Same &Width"), nullptr,
     T("Give the selected components the width of the first selected\nMake Same Width"), nullptr,
     nullptr, false, W},
    {Cmd::LayoutMakeSameHeight, T("Make Same H&eight"), nullptr,
     T("Give the selected components the height of the first selected\nMake Same Height"), nullptr,
     nullptr, false, W},
    {Cmd::OrderBringToFront, T("&Bring to Front"), nullptr,
     T("Bring the selection in front of all other components\nBring to Front"), nullptr,
     "bring-to-front", false, W},
    {Cmd::OrderSendToBack, T("&Send to Back"), nullptr,
     T("Send the selection behind all other components\nSend to Back"), nullptr, "send-to-back",
     false, W},
    {Cmd::OrderBringForward, T("Bring &Forward"), nullptr,
     T("Bring the selection one step forward\nBring Forward"), nullptr, "bring-forward", false, W},
    {Cmd::OrderSendBackward, T("Send Bac&kward"), nullptr,
     T("Send the selection one step back\nSend Backward"), nullptr, "send-backward", false, W},
    {Cmd::Group, T("&Group"), nullptr, T("Join the selected components into a group\nGroup"),
     nullptr, "group", false, W},
    {Cmd::Ungroup, T("&Ungroup"), nullptr, T("Split the selected groups\nUngroup"), nullptr,
     "ungroup", false, W},
    {Cmd::NudgeUp, T("Nudge &Up"), "Up", T("Move the selection up a little\nNudge Up"), "go-up",
     "nudge-up", false, C},
    {Cmd::NudgeDown, T("Nudge &Down"), "Down", T("Move the selection down a little\nNudge Down"),
     "go-down", "nudge-down", false, C},
    {Cmd::NudgeLeft, T("Nudge &Left"), "Left", T("Move the selection left a little\nNudge Left"),
     "go-previous", "nudge-left", false, C},
    {Cmd::NudgeRight, T("Nudge &Right"), "Right",
     T("Move the selection right a little\nNudge Right"), "go-next", "nudge-right", false, C},

    // Server
    {Cmd::ServerConnect, T("&Connect..."), nullptr,
     T("Log in to a fax server under a user ID\nConnect"), nullptr, nullptr, false, W},

    // Tools
    {Cmd::ToolsCheckForFax, T("&Check for Fax"), nullptr,
     T("List what on the cover page will not survive a fax\nCheck for Fax"), nullptr, "fax-check",
     false, W, true},

    // Help
    {Cmd::HelpTopics, T("&Help Topics"), nullptr, T("List Help topics\nHelp Topics"),
     "help-contents", nullptr, false, W},
    {Cmd::HelpAbout, T("&About Quillard"), nullptr,
     T("Display program information, version number and copyright\nAbout"), "help-about", nullptr,
     false, W},
    {Cmd::Help, nullptr, nullptr, T("Display help for current task or command\nHelp"),
     "help-contents", "help-contents", false, W},
    {Cmd::ContextHelp, nullptr, "Shift+F1",
     T("Display help for clicked on buttons, menus and windows\nHelp"), nullptr, nullptr, false, W},
    {Cmd::DefaultHelp, nullptr, "F1", T("Display help for current task or command\nHelp"), nullptr,
     nullptr, false, W},
    {Cmd::NextPane, nullptr, "F6", T("Switch to the next window pane\nNext Pane"), nullptr, nullptr,
     false, W},
    {Cmd::PrevPane, nullptr, "Shift+F6",
     T("Switch back to the previous window pane\nPrevious Pane"), nullptr, nullptr, false, W},

    // Tag list bar
    {Cmd::TagListLargeIcon, T("Large Icon"), nullptr, T("Show the tags as large icons\nLarge Icon"),
     nullptr, nullptr, true, W},
    {Cmd::TagListSmallIcon, T("Small Icon"), nullptr, T("Show the tags as small icons\nSmall Icon"),
     nullptr, nullptr, true, W},
};

using L = CMenuLine;
constexpr L Begin(const char* text) {
    return {L::Begin, 0, text};
}
constexpr L End() {
    return {L::End, 0, nullptr};
}
constexpr L Sep() {
    return {L::Separator, 0, nullptr};
}
constexpr L Item(int id, const char* text = nullptr) {
    return {L::Item, id, text};
}

#define ORDER_MENU                                                                                 \
    Begin(T("&Order")), Item(Cmd::OrderBringToFront), Item(Cmd::OrderSendToBack),                  \
        Item(Cmd::OrderBringForward), Item(Cmd::OrderSendBackward), End()
#define GROUPING_MENU Begin(T("&Grouping")), Item(Cmd::Group), Item(Cmd::Ungroup), End()
#define NUDGE_MENU                                                                                 \
    Begin(T("&Nudge")), Item(Cmd::NudgeUp), Item(Cmd::NudgeDown), Item(Cmd::NudgeLeft),            \
        Item(Cmd::NudgeRight), End()
#define LAYOUT_MENU                                                                                \
    Begin(T("&Layout")), ORDER_MENU, Begin(T("&Align")), Item(Cmd::AlignTop),                      \
        Item(Cmd::AlignBottom), Item(Cmd::AlignLeft), Item(Cmd::AlignRight),                       \
        Item(Cmd::AlignVertical, T("Align &Vertical")),                                            \
        Item(Cmd::AlignHorizontal, T("Align &Horizontal")),                                        \
        Item(Cmd::AlignEndToEnd, T("Align End-To-End")), End(), GROUPING_MENU, NUDGE_MENU, Sep(),  \
        Item(Cmd::LayoutDistributeHorizontally), Item(Cmd::LayoutDistributeVertically),            \
        Item(Cmd::LayoutMakeSameWidth), Item(Cmd::LayoutMakeSameHeight), End()

constexpr CMenuLine kMainMenu[] = {
    Begin(T("&File")),
    Item(Cmd::FileNew),
    Item(Cmd::FileOpen),
    Item(Cmd::FileOpenTemplate),
    Sep(),
    Item(Cmd::FileSave),
    Item(Cmd::FileSaveOnServer),
    Item(Cmd::FileSaveAs),
    Sep(),
    Item(Cmd::FilePrintPreview),
    Item(Cmd::FilePreviewLongValues),
    Item(Cmd::FilePageSize),
    Item(Cmd::FilePrint),
    Sep(),
    Item(Cmd::FileMruFirst),
    Sep(),
    Item(Cmd::FileDeleteCoverPage),
    Sep(),
    Item(Cmd::AppExit),
    End(),

    Begin(T("&Edit")),
    Item(Cmd::EditUndo),
    Item(Cmd::EditRedo),
    Sep(),
    Item(Cmd::EditCut),
    Item(Cmd::EditCopy),
    Item(Cmd::EditPaste),
    Item(Cmd::EditClear),
    Sep(),
    Item(Cmd::EditSelectAll),
    Item(Cmd::EditSelectNone),
    Sep(),
    Item(Cmd::EditProperties),
    Item(Cmd::EditUserPreferences),
    End(),

    Begin(T("&View")),
    Item(Cmd::ViewToolbar),
    Item(Cmd::ViewStatusBar),
    Sep(),
    Item(Cmd::ViewRulers),
    Item(Cmd::ViewPageBounds),
    Item(Cmd::ViewGrid),
    Item(Cmd::ViewSnapToGrid),
    Item(Cmd::ViewGridProperties),
    Sep(),
    Item(Cmd::ViewZoomIn),
    Item(Cmd::ViewZoomOut),
    Item(Cmd::ViewFitPage),
    Item(Cmd::ViewZoomNormal),
    Item(Cmd::ViewZoom),
    End(),

    Begin(T("&Insert")),
    Begin(T("&General Tags")),
    Item(Cmd::TagSubject),
    Item(Cmd::TagMemoArea),
    Item(Cmd::TagSignature),
    Item(Cmd::TagDateSent),
    Item(Cmd::TagTimeSent),
    Item(Cmd::TagTotalPages),
    Item(Cmd::TagCostCode),
    Item(Cmd::TagApplicationReference),
    End(),
    Begin(T("&Sender Tags")),
    Item(Cmd::TagFromName),
    Item(Cmd::TagFromCompany),
    Item(Cmd::TagFromFax),
    Item(Cmd::TagFromVoice),
    Item(Cmd::TagFromAddress1),
    Item(Cmd::TagFromAddress2),
    Item(Cmd::TagFromAddress3),
    Item(Cmd::TagFromCountry),
    Item(Cmd::TagFromEmail),
    End(),
    Begin(T("&Recipient Tags")),
    Item(Cmd::TagToName),
    Item(Cmd::TagToCompany),
    Item(Cmd::TagToFax),
    Item(Cmd::TagToVoice),
    End(),
    Begin(T("&Company Tags")),
    Item(Cmd::TagCompanyName),
    Item(Cmd::TagCompanyFax),
    Item(Cmd::TagCompanyVoice),
    Item(Cmd::TagCompanyAddress1),
    Item(Cmd::TagCompanyAddress2),
    Item(Cmd::TagCompanyAddress3),
    Item(Cmd::TagCompanyCountry),
    Item(Cmd::TagCompanyEmail),
    End(),
    Begin(T("&User Defined Tags")),
    Item(Cmd::TagUser1),
    Item(Cmd::TagUser2),
    Item(Cmd::TagUser3),
    Item(Cmd::TagUser4),
    End(),
    Sep(),
    Item(Cmd::InsertBackgroundImage),
    Item(Cmd::InsertImage),
    Item(Cmd::InsertText),
    End(),

    LAYOUT_MENU,

    Begin(T("&Align")),
    Item(Cmd::AlignTop),
    Item(Cmd::AlignHorizontal),
    Item(Cmd::AlignBottom),
    Sep(),
    Item(Cmd::AlignLeft),
    Item(Cmd::AlignVertical),
    Item(Cmd::AlignRight),
    Sep(),
    Item(Cmd::AlignEndToEnd),
    End(),

    Begin(T("&Tools")),
    Item(Cmd::ToolsCheckForFax),
    End(),

    Begin(T("Se&rver")),
    Item(Cmd::ServerConnect),
    End(),

    Begin(T("&Help")),
    Item(Cmd::HelpTopics),
    Sep(),
    Item(Cmd::HelpAbout),
    End(),
};

constexpr CMenuLine kViewportMenu[] = {
    Item(Cmd::EditCut),
    Item(Cmd::EditCopy),
    Item(Cmd::EditPaste),
    Sep(),
    Item(Cmd::ViewPageBounds),
    Sep(),
    Item(Cmd::ViewGrid),
    Item(Cmd::ViewSnapToGrid),
    Item(Cmd::ViewGridProperties),
    Sep(),
    Begin(T("&Zoom")),
    Item(Cmd::ViewZoom50),
    Item(Cmd::ViewZoom75),
    Item(Cmd::ViewZoom100),
    Item(Cmd::ViewZoom200),
    Sep(),
    Item(Cmd::ViewZoomToHeight),
    Item(Cmd::ViewZoomToWidth),
    End(),
    Sep(),
    Item(Cmd::EditDefaultProperties),
    Sep(),
    Item(Cmd::InsertBackgroundImage, T("Add Background &Image...")),
    Item(Cmd::RemoveBackgroundImage),
    Sep(),
    Item(Cmd::FilePageSize, T("Page &Size...")),
};

constexpr CMenuLine kComponentMenu[] = {
    Item(Cmd::EditCut),
    Item(Cmd::EditCopy),
    Item(Cmd::EditPaste),
    Item(Cmd::EditClear),
    Sep(),
    ORDER_MENU,
    GROUPING_MENU,
    LAYOUT_MENU,
    Sep(),
    Item(Cmd::EditProperties),
};

constexpr int kMainButtons[] = {Cmd::FileNew,          Cmd::FileOpen,
                                Cmd::FileSave,         0,
                                Cmd::EditCut,          Cmd::EditCopy,
                                Cmd::EditPaste,        0,
                                Cmd::FilePrintPreview, Cmd::Help,
                                Cmd::EditClear,        Cmd::EditUndo,
                                Cmd::EditRedo,         0,
                                Cmd::ViewZoomOut,      Cmd::ViewZoomIn,
                                Cmd::ViewFitPage,      0,
                                Cmd::ToolsCheckForFax};
constexpr int kAlignButtons[] = {Cmd::AlignTop,     Cmd::AlignHorizontal, Cmd::AlignBottom,
                                 Cmd::AlignLeft,    Cmd::AlignVertical,   Cmd::AlignRight,
                                 Cmd::AlignEndToEnd};
constexpr int kNudgeButtons[] = {Cmd::NudgeUp, Cmd::NudgeDown, Cmd::NudgeLeft, Cmd::NudgeRight};
constexpr int kStructureButtons[] = {Cmd::Group,
                                     Cmd::Ungroup,
                                     0,
                                     Cmd::OrderBringToFront,
                                     Cmd::OrderSendToBack,
                                     Cmd::OrderBringForward,
                                     Cmd::OrderSendBackward};
constexpr int kSymbolsButtons[] = {Cmd::ToolSelect, Cmd::InsertText, Cmd::InsertImage,
                                   Cmd::InsertBackgroundImage};

const CToolBarSpec kToolBars[] = {
    {BarId::Main, Ids::ToolBarMain, "MainToolBar", kMainButtons},
    {BarId::Align, Ids::ToolBarAlign, "AlignToolBar", kAlignButtons},
    {BarId::Nudge, Ids::ToolBarNudge, "NudgeToolBar", kNudgeButtons},
    {BarId::Structure, Ids::ToolBarStructure, "StructureToolBar", kStructureButtons},
    {BarId::Symbols, Ids::ToolBarSymbols, "SymbolsToolBar", kSymbolsButtons},
};

#undef LAYOUT_MENU
#undef NUDGE_MENU
#undef GROUPING_MENU
#undef ORDER_MENU
#undef T

} // namespace

std::span<const CCommandSpec> CommandSpecs() {
    return kCommands;
}

const CCommandSpec* FindCommandSpec(int commandId) {
    const auto* it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [commandId](const CCommandSpec& s) { return s.id == commandId; });
    return it == std::end(kCommands) ? nullptr : it;
}

std::span<const CMenuLine> MainMenuLayout() {
    return kMainMenu;
}

std::span<const CMenuLine> ViewportMenuLayout() {
    return kViewportMenu;
}

std::span<const CMenuLine> ComponentMenuLayout() {
    return kComponentMenu;
}

std::span<const CToolBarSpec> ToolBarSpecs() {
    return kToolBars;
}

QString CommandText(const char* text) {
    return text ? QCoreApplication::translate("Commands", text) : QString();
}

QString CommandStatusTip(const CCommandSpec& spec) {
    return CommandText(spec.prompt).section(u'\n', 0, 0);
}

QString CommandToolTip(const CCommandSpec& spec) {
    const QString prompt = CommandText(spec.prompt);
    if (prompt.contains(u'\n'))
        return prompt.section(u'\n', 1);
    return CommandText(spec.text).remove(u'&');
}
