/*
 * Holds the designer's commands, menus and toolbars as constant tables, with the functions that
 * read them. A command is described once, in kCommands; the menu and toolbar tables name it by
 * number, so a changed text, key or prompt is edited in one row. Menus are flat arrays in which
 * Begin and End lines bracket a submenu, so their order carries the nesting. Texts are only marked
 * for translation in the tables, and CommandText translates them at run time. The spans and
 * pointers handed out refer to static arrays and stay valid for the whole run.
 */
#include "app/commands/CommandTable.h"

#include "app/Strings.h"
#include "app/commands/CommandIds.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// Short names for the key scope column. Rows without a key carry W too, since the values are
// positional and the ToolsCheckForFax row gives one more after the scope.
constexpr CommandKeyScope W = CommandKeyScope::Window;
// Canvas scope is for keys that other widgets need for themselves: Del and the four arrows, used
// here for Delete and the nudges. In a text edit or a list those keys erase text or move the
// cursor, so as window keys they would compete with that. The other keys in the table, such as
// Ctrl+X and F6, have window scope.
constexpr CommandKeyScope C = CommandKeyScope::Canvas;

// Menu texts, keys, prompts and icons of every command, ordered as the menus show them.
constexpr CCommandSpec kCommands[] = {
    // File
    {Cmd::FileNew, QT_TRANSLATE_NOOP("Commands", "&New"), "Ctrl+N",
     QT_TRANSLATE_NOOP("Commands", "Create a new document\nNew"), "document-new", "document-new",
     false, W},
    {Cmd::FileOpen, QT_TRANSLATE_NOOP("Commands", "&Open..."), "Ctrl+O",
     QT_TRANSLATE_NOOP("Commands", "Open an existing document\nOpen"), "document-open",
     "document-open", false, W},
    {Cmd::FileNewFromTemplate, QT_TRANSLATE_NOOP("Commands", "New &From Template..."), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Start a new cover page from one of the pages shipped with the "
                                   "designer\nNew From Template"),
     nullptr, nullptr, false, W},
    {Cmd::FileOpenTemplate, QT_TRANSLATE_NOOP("Commands", "Open &Template"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Open the template cover page\nOpen Template"), nullptr, nullptr,
     false, W},
    {Cmd::FileSave, QT_TRANSLATE_NOOP("Commands", "&Save"), "Ctrl+S",
     QT_TRANSLATE_NOOP("Commands", "Save the active document\nSave"), "document-save",
     "document-save", false, W},
    {Cmd::FileSaveOnServer, QT_TRANSLATE_NOOP("Commands", "Sav&e On Server"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Save the cover page on the fax server\nSave On Server"),
     nullptr, nullptr, false, W},
    {Cmd::FileSaveAs, QT_TRANSLATE_NOOP("Commands", "Save &As..."), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Save the active document with a new name\nSave As"),
     "document-save-as", nullptr, false, W},
    {Cmd::FilePrintPreview, QT_TRANSLATE_NOOP("Commands", "&Cover Page Preview..."), nullptr,
     QT_TRANSLATE_NOOP("Commands",
                       "Show the cover page as the fax server fills it in\nCover Page Preview"),
     "document-print-preview", "document-print-preview", false, W},
    {Cmd::FilePreviewLongValues, QT_TRANSLATE_NOOP("Commands", "Preview With &Long Values..."),
     nullptr,
     QT_TRANSLATE_NOOP(
         "Commands",
         "Show the cover page with the longest value each field usually takes, outlining the "
         "fields it overflows\nPreview With Long Values"),
     nullptr, nullptr, false, W},
    {Cmd::FilePageSize, QT_TRANSLATE_NOOP("Commands", "&Page Size..."), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Choose the paper size of the cover page\nPage Size"),
     "document-page-setup", nullptr, false, W},
    {Cmd::FileMruFirst, QT_TRANSLATE_NOOP("Commands", "Recent File"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Open this document"), nullptr, nullptr, false, W},
    {Cmd::FileDeleteCoverPage, QT_TRANSLATE_NOOP("Commands", "&Delete Cover Page..."), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Deletes the current cover page\nDelete a cover page"), nullptr,
     nullptr, false, W},
    {Cmd::AppExit, QT_TRANSLATE_NOOP("Commands", "E&xit"), "Ctrl+Q",
     QT_TRANSLATE_NOOP("Commands", "Quit the application; prompts to save the cover page\nExit"),
     "application-exit", nullptr, false, W},
    {Cmd::FilePrint, QT_TRANSLATE_NOOP("Commands", "P&rint..."), "Ctrl+P",
     QT_TRANSLATE_NOOP("Commands", "Print the cover page as it is drawn\nPrint"), "document-print",
     nullptr, false, W},

    // Edit
    {Cmd::EditUndo, QT_TRANSLATE_NOOP("Commands", "&Undo"), "Ctrl+Z; Alt+Backspace",
     QT_TRANSLATE_NOOP("Commands", "Undo the last action\nUndo"), "edit-undo", "edit-undo", false,
     W},
    {Cmd::EditRedo, QT_TRANSLATE_NOOP("Commands", "&Redo"), "Ctrl+Y",
     QT_TRANSLATE_NOOP("Commands", "Redo the previously undone action\nRedo"), "edit-redo",
     "edit-redo", false, W},
    {Cmd::EditCut, QT_TRANSLATE_NOOP("Commands", "Cu&t"), "Ctrl+X; Shift+Del",
     QT_TRANSLATE_NOOP("Commands", "Cut the selection and put it on the Clipboard\nCut"),
     "edit-cut", "edit-cut", false, W},
    {Cmd::EditCopy, QT_TRANSLATE_NOOP("Commands", "&Copy"), "Ctrl+C; Ctrl+Ins",
     QT_TRANSLATE_NOOP("Commands", "Copy the selection and put it on the Clipboard\nCopy"),
     "edit-copy", "edit-copy", false, W},
    {Cmd::EditPaste, QT_TRANSLATE_NOOP("Commands", "&Paste"), "Ctrl+V; Shift+Ins",
     QT_TRANSLATE_NOOP("Commands", "Insert Clipboard contents\nPaste"), "edit-paste", "edit-paste",
     false, W},
    {Cmd::EditClear, QT_TRANSLATE_NOOP("Commands", "&Delete"), "Del",
     QT_TRANSLATE_NOOP("Commands", "Erase the selection\nDelete"), "edit-delete", "edit-delete",
     false, C},
    {Cmd::EditSelectAll, QT_TRANSLATE_NOOP("Commands", "Select &All"), "Ctrl+A",
     QT_TRANSLATE_NOOP("Commands", "Select every component on the page\nSelect All"),
     "edit-select-all", nullptr, false, W},
    {Cmd::EditSelectNone, QT_TRANSLATE_NOOP("Commands", "Select &None"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Clear the selection\nSelect None"), nullptr, nullptr, false, W},
    {Cmd::EditProperties, QT_TRANSLATE_NOOP("Commands", "Propertie&s..."), nullptr,
     QT_TRANSLATE_NOOP("Commands",
                       "Change the text, font or picture of the selected components\nProperties"),
     "document-properties", nullptr, false, W},
    {Cmd::EditUserPreferences, QT_TRANSLATE_NOOP("Commands", "User P&references..."), nullptr,
     QT_TRANSLATE_NOOP("Commands",
                       "Change the defaults for new labels, fields and pages\nUser Preferences"),
     nullptr, nullptr, false, W},
    {Cmd::EditDefaultProperties, QT_TRANSLATE_NOOP("Commands", "De&fault Properties..."), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Change the properties of new components\nDefault Properties"),
     nullptr, nullptr, false, W},

    // View
    {Cmd::ViewToolbar, QT_TRANSLATE_NOOP("Commands", "&Toolbar"), nullptr,
     QT_TRANSLATE_NOOP(
         "Commands", "Show or hide the toolbars, the status bar and the list bar\nToggle Toolbar"),
     nullptr, nullptr, true, W},
    {Cmd::ViewStatusBar, QT_TRANSLATE_NOOP("Commands", "&Status Bar"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Show or hide the status bar\nToggle Status Bar"), nullptr,
     nullptr, true, W},
    {Cmd::ViewRulers, QT_TRANSLATE_NOOP("Commands", "&Rulers"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Show or hide the rulers along the page\nRulers"), nullptr,
     nullptr, true, W},
    {Cmd::ViewUnitInches, QT_TRANSLATE_NOOP("Commands", "&Inches"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Measure the rulers and every length in inches\nInches"),
     nullptr, nullptr, true, W},
    {Cmd::ViewUnitCentimetres, QT_TRANSLATE_NOOP("Commands", "&Centimetres"), nullptr,
     QT_TRANSLATE_NOOP("Commands",
                       "Measure the rulers and every length in centimetres\nCentimetres"),
     nullptr, nullptr, true, W},
    {Cmd::ViewUnitMillimetres, QT_TRANSLATE_NOOP("Commands", "&Millimetres"), nullptr,
     QT_TRANSLATE_NOOP("Commands",
                       "Measure the rulers and every length in millimetres\nMillimetres"),
     nullptr, nullptr, true, W},
    {Cmd::ViewPageBounds, QT_TRANSLATE_NOOP("Commands", "Page &Bounds"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Show or hide the page margins\nPage Bounds"), nullptr, nullptr,
     true, W},
    {Cmd::ViewGrid, QT_TRANSLATE_NOOP("Commands", "&Grid"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Show or hide the grid\nGrid"), nullptr, nullptr, true, W},
    {Cmd::ViewSnapToGrid, QT_TRANSLATE_NOOP("Commands", "S&nap to Grid"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Place and move components on grid points\nSnap to Grid"),
     nullptr, nullptr, true, W},
    {Cmd::ViewGridProperties, QT_TRANSLATE_NOOP("Commands", "Gri&d Properties..."), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Set the grid spacing\nGrid Properties"), nullptr, nullptr,
     false, W},
    {Cmd::ViewZoomNormal, QT_TRANSLATE_NOOP("Commands", "&Zoom Normal"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Show the page at its actual size\nZoom Normal"),
     "zoom-original", nullptr, false, W},
    {Cmd::ViewZoomIn, QT_TRANSLATE_NOOP("Commands", "Zoom &In"), "Ctrl++; Ctrl+=",
     QT_TRANSLATE_NOOP("Commands", "Show the page larger, a step at a time\nZoom In"), "zoom-in",
     "zoom-in", false, W},
    {Cmd::ViewZoomOut, QT_TRANSLATE_NOOP("Commands", "Zoom O&ut"), "Ctrl+-",
     QT_TRANSLATE_NOOP("Commands", "Show the page smaller, a step at a time\nZoom Out"), "zoom-out",
     "zoom-out", false, W},
    {Cmd::ViewFitPage, QT_TRANSLATE_NOOP("Commands", "&Fit Page"), "Ctrl+0",
     QT_TRANSLATE_NOOP("Commands", "Fit the whole page into the window\nFit Page"), "zoom-fit-best",
     "zoom-fit-page", false, W},
    {Cmd::ViewZoom, QT_TRANSLATE_NOOP("Commands", "Z&oom..."), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Choose a magnification\nZoom"), nullptr, nullptr, false, W},
    {Cmd::ViewZoom50, QT_TRANSLATE_NOOP("Commands", "&50%"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Show the page at half its size\nZoom 50%"), nullptr, nullptr,
     false, W},
    {Cmd::ViewZoom75, QT_TRANSLATE_NOOP("Commands", "&75%"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Show the page at three quarters of its size\nZoom 75%"),
     nullptr, nullptr, false, W},
    {Cmd::ViewZoom100, QT_TRANSLATE_NOOP("Commands", "&100%"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Show the page at its actual size\nZoom 100%"), nullptr, nullptr,
     false, W},
    {Cmd::ViewZoom200, QT_TRANSLATE_NOOP("Commands", "&200%"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Show the page at twice its size\nZoom 200%"), nullptr, nullptr,
     false, W},
    {Cmd::ViewZoomToHeight, QT_TRANSLATE_NOOP("Commands", "Zoom to &Height"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Fit the page's height into the window\nZoom to Height"),
     nullptr, nullptr, false, W},
    {Cmd::ViewZoomToWidth, QT_TRANSLATE_NOOP("Commands", "Zoom to &Width"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Fit the page's width into the window\nZoom to Width"),
     "zoom-fit-width", nullptr, false, W},

    // Insert: field tags
    {Cmd::TagSubject, QT_TRANSLATE_NOOP("Commands", "&Subject"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the Subject field\nSubject"), nullptr, nullptr, false,
     W},
    {Cmd::TagMemoArea, QT_TRANSLATE_NOOP("Commands", "&Memo Area"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the Memo Area field\nMemo Area"), nullptr, nullptr,
     false, W},
    {Cmd::TagSignature, QT_TRANSLATE_NOOP("Commands", "S&ignature"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the Signature field\nSignature"), nullptr, nullptr,
     false, W},
    {Cmd::TagDateSent, QT_TRANSLATE_NOOP("Commands", "&Date Sent"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the Date Sent field\nDate Sent"), nullptr, nullptr,
     false, W},
    {Cmd::TagTimeSent, QT_TRANSLATE_NOOP("Commands", "&Time Sent "), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the Time Sent field\nTime Sent"), nullptr, nullptr,
     false, W},
    {Cmd::TagTotalPages, QT_TRANSLATE_NOOP("Commands", "T&otal Pages"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the Total Pages field\nTotal Pages"), nullptr, nullptr,
     false, W},
    {Cmd::TagCostCode, QT_TRANSLATE_NOOP("Commands", "&Cost Code"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the Cost Code field\nCost Code"), nullptr, nullptr,
     false, W},
    {Cmd::TagApplicationReference, QT_TRANSLATE_NOOP("Commands", "&Applicaton Reference"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the Application Reference field\nApplication Reference"),
     nullptr, nullptr, false, W},
    {Cmd::TagFromName, QT_TRANSLATE_NOOP("Commands", "From &Name"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the From Name field\nFrom Name"), nullptr, nullptr,
     false, W},
    {Cmd::TagFromCompany, QT_TRANSLATE_NOOP("Commands", "From &Company"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the From Company field\nFrom Company"), nullptr, nullptr,
     false, W},
    {Cmd::TagFromFax, QT_TRANSLATE_NOOP("Commands", "From &Fax #"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the From Fax # field\nFrom Fax #"), nullptr, nullptr,
     false, W},
    {Cmd::TagFromVoice, QT_TRANSLATE_NOOP("Commands", "From &Voice #"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the From Voice # field\nFrom Voice #"), nullptr, nullptr,
     false, W},
    {Cmd::TagFromAddress1, QT_TRANSLATE_NOOP("Commands", "From Address &1"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the From Address 1 field\nFrom Address 1"), nullptr,
     nullptr, false, W},
    {Cmd::TagFromAddress2, QT_TRANSLATE_NOOP("Commands", "From Address &2"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the From Address 2 field\nFrom Address 2"), nullptr,
     nullptr, false, W},
    {Cmd::TagFromAddress3, QT_TRANSLATE_NOOP("Commands", "From Address &3"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the From Address 3 field\nFrom Address 3"), nullptr,
     nullptr, false, W},
    {Cmd::TagFromCountry, QT_TRANSLATE_NOOP("Commands", "From C&ountry"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the From Country field\nFrom Country"), nullptr, nullptr,
     false, W},
    {Cmd::TagFromEmail, QT_TRANSLATE_NOOP("Commands", "From &Email"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the From Email field\nFrom Email"), nullptr, nullptr,
     false, W},
    {Cmd::TagToName, QT_TRANSLATE_NOOP("Commands", "To &Name"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the To Name field\nTo Name"), nullptr, nullptr, false,
     W},
    {Cmd::TagToCompany, QT_TRANSLATE_NOOP("Commands", "To &Company"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the To Company field\nTo Company"), nullptr, nullptr,
     false, W},
    {Cmd::TagToFax, QT_TRANSLATE_NOOP("Commands", "To &Fax #"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the To Fax # field\nTo Fax #"), nullptr, nullptr, false,
     W},
    {Cmd::TagToVoice, QT_TRANSLATE_NOOP("Commands", "To &Voice #"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the To Voice # field\nTo Voice #"), nullptr, nullptr,
     false, W},
    {Cmd::TagCompanyName, QT_TRANSLATE_NOOP("Commands", "&Company Name"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert your company's name\nCompany Name"), nullptr, nullptr,
     false, W},
    {Cmd::TagCompanyFax, QT_TRANSLATE_NOOP("Commands", "&Fax Phone #"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert your company's fax number\nFax Phone #"), nullptr,
     nullptr, false, W},
    {Cmd::TagCompanyVoice, QT_TRANSLATE_NOOP("Commands", "&Voice Phone #"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert your company's voice number\nVoice Phone #"), nullptr,
     nullptr, false, W},
    {Cmd::TagCompanyAddress1, QT_TRANSLATE_NOOP("Commands", "A&ddress Line &1"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert your company's first address line\nAddress Line 1"),
     nullptr, nullptr, false, W},
    {Cmd::TagCompanyAddress2, QT_TRANSLATE_NOOP("Commands", "Address Line &2"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert your company's second address line\nAddress Line 2"),
     nullptr, nullptr, false, W},
    {Cmd::TagCompanyAddress3, QT_TRANSLATE_NOOP("Commands", "Address Line &3"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert your company's third address line\nAddress Line 3"),
     nullptr, nullptr, false, W},
    {Cmd::TagCompanyCountry, QT_TRANSLATE_NOOP("Commands", "C&ountry"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert your company's country\nCountry"), nullptr, nullptr,
     false, W},
    {Cmd::TagCompanyEmail, QT_TRANSLATE_NOOP("Commands", "&Email Address"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert your company's email address\nEmail Address"), nullptr,
     nullptr, false, W},
    {Cmd::TagUser1, QT_TRANSLATE_NOOP("Commands", "User Tag &1"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the User Tag 1 field\nUser Tag 1"), nullptr, nullptr,
     false, W},
    {Cmd::TagUser2, QT_TRANSLATE_NOOP("Commands", "User Tag &2"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the User Tag 2 field\nUser Tag 2"), nullptr, nullptr,
     false, W},
    {Cmd::TagUser3, QT_TRANSLATE_NOOP("Commands", "User Tag &3"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the User Tag 3 field\nUser Tag 3"), nullptr, nullptr,
     false, W},
    {Cmd::TagUser4, QT_TRANSLATE_NOOP("Commands", "User Tag &4"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert the User Tag 4 field\nUser Tag 4"), nullptr, nullptr,
     false, W},

    // Insert: pictures and text
    {Cmd::InsertBackgroundImage, QT_TRANSLATE_NOOP("Commands", "&Background Image..."), nullptr,
     QT_TRANSLATE_NOOP("Commands",
                       "Make a black and white picture the page's background\nBackground Image"),
     nullptr, "background-image", false, W},
    {Cmd::InsertImage, QT_TRANSLATE_NOOP("Commands", "&Image..."), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert a black and white picture\nImage"), "insert-image",
     "insert-image", false, W},
    {Cmd::InsertText, QT_TRANSLATE_NOOP("Commands", "&Text"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert a text label\nText"), "insert-text", "insert-text",
     false, W},
    {Cmd::RemoveBackgroundImage, QT_TRANSLATE_NOOP("Commands", "&Remove Background Image"), nullptr,
     QT_TRANSLATE_NOOP("Commands",
                       "Take the background picture off the page\nRemove Background Image"),
     nullptr, nullptr, false, W},
    {Cmd::ToolSelect, QT_TRANSLATE_NOOP("Commands", "&Select"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Select and move components\nSelect"), nullptr, "select", false,
     W},

    // Layout and Align
    {Cmd::AlignTop, QT_TRANSLATE_NOOP("Commands", "&Top"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Align the top edges of the selected fields\nAlign Top"),
     nullptr, "align-top", false, W},
    {Cmd::AlignHorizontal, QT_TRANSLATE_NOOP("Commands", "&Horizontal"), nullptr,
     QT_TRANSLATE_NOOP("Commands",
                       "Align the middle points of the selected fields\nAlign Horizontal"),
     nullptr, "align-horizontal", false, W},
    {Cmd::AlignBottom, QT_TRANSLATE_NOOP("Commands", "&Bottom"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Align the bottom edges of the selected fields\nAlign Bottom"),
     nullptr, "align-bottom", false, W},
    {Cmd::AlignLeft, QT_TRANSLATE_NOOP("Commands", "&Left"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Align the left edges of the selected fields\nAlign Left"),
     nullptr, "align-left", false, W},
    {Cmd::AlignVertical, QT_TRANSLATE_NOOP("Commands", "&Vertical"), nullptr,
     QT_TRANSLATE_NOOP("Commands",
                       "Align the center points of the selected fields\nAlign Vertical"),
     nullptr, "align-vertical", false, W},
    {Cmd::AlignRight, QT_TRANSLATE_NOOP("Commands", "&Right"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Align the right edges of the selected fields\nAlign Right"),
     nullptr, "align-right", false, W},
    {Cmd::AlignEndToEnd, QT_TRANSLATE_NOOP("Commands", "&End-to-End"), nullptr,
     QT_TRANSLATE_NOOP(
         "Commands",
         "Place the second selected field against the right edge of the first\nAlign End-to-End"),
     nullptr, "align-end-to-end", false, W},
    {Cmd::LayoutDistributeHorizontally, QT_TRANSLATE_NOOP("Commands", "Distribute &Horizontally"),
     nullptr,
     QT_TRANSLATE_NOOP(
         "Commands",
         "Make the gaps between three or more selected components equal from left to right\n"
         "Distribute Horizontally"),
     nullptr, nullptr, false, W},
    {Cmd::LayoutDistributeVertically, QT_TRANSLATE_NOOP("Commands", "Distribute &Vertically"),
     nullptr,
     QT_TRANSLATE_NOOP(
         "Commands",
         "Make the gaps between three or more selected components equal from top to bottom\n"
         "Distribute Vertically"),
     nullptr, nullptr, false, W},
    {Cmd::LayoutMakeSameWidth, QT_TRANSLATE_NOOP("Commands", "Make Same &Width"), nullptr,
     QT_TRANSLATE_NOOP(
         "Commands",
         "Give the selected components the width of the first selected\nMake Same Width"),
     nullptr, nullptr, false, W},
    {Cmd::LayoutMakeSameHeight, QT_TRANSLATE_NOOP("Commands", "Make Same H&eight"), nullptr,
     QT_TRANSLATE_NOOP(
         "Commands",
         "Give the selected components the height of the first selected\nMake Same Height"),
     nullptr, nullptr, false, W},
    {Cmd::LayoutTextAlignLeft, QT_TRANSLATE_NOOP("Commands", "Align &Left"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Set the text of the selected labels and fields against the "
                                   "left edge of their boxes\nAlign Text Left"),
     nullptr, nullptr, true, W},
    {Cmd::LayoutTextAlignCenter, QT_TRANSLATE_NOOP("Commands", "&Center"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Center the text of the selected labels and fields in their "
                                   "boxes\nCenter Text"),
     nullptr, nullptr, true, W},
    {Cmd::LayoutTextAlignRight, QT_TRANSLATE_NOOP("Commands", "Align &Right"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Set the text of the selected labels and fields against the "
                                   "right edge of their boxes\nAlign Text Right"),
     nullptr, nullptr, true, W},
    {Cmd::OrderBringToFront, QT_TRANSLATE_NOOP("Commands", "&Bring to Front"), nullptr,
     QT_TRANSLATE_NOOP("Commands",
                       "Bring the selection in front of all other components\nBring to Front"),
     nullptr, "bring-to-front", false, W},
    {Cmd::OrderSendToBack, QT_TRANSLATE_NOOP("Commands", "&Send to Back"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Send the selection behind all other components\nSend to Back"),
     nullptr, "send-to-back", false, W},
    {Cmd::OrderBringForward, QT_TRANSLATE_NOOP("Commands", "Bring &Forward"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Bring the selection one step forward\nBring Forward"), nullptr,
     "bring-forward", false, W},
    {Cmd::OrderSendBackward, QT_TRANSLATE_NOOP("Commands", "Send Bac&kward"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Send the selection one step back\nSend Backward"), nullptr,
     "send-backward", false, W},
    {Cmd::Group, QT_TRANSLATE_NOOP("Commands", "&Group"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Join the selected components into a group\nGroup"), nullptr,
     "group", false, W},
    {Cmd::Ungroup, QT_TRANSLATE_NOOP("Commands", "&Ungroup"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Split the selected groups\nUngroup"), nullptr, "ungroup", false,
     W},
    {Cmd::NudgeUp, QT_TRANSLATE_NOOP("Commands", "Nudge &Up"), "Up",
     QT_TRANSLATE_NOOP("Commands", "Move the selection up a little\nNudge Up"), "go-up", "nudge-up",
     false, C},
    {Cmd::NudgeDown, QT_TRANSLATE_NOOP("Commands", "Nudge &Down"), "Down",
     QT_TRANSLATE_NOOP("Commands", "Move the selection down a little\nNudge Down"), "go-down",
     "nudge-down", false, C},
    {Cmd::NudgeLeft, QT_TRANSLATE_NOOP("Commands", "Nudge &Left"), "Left",
     QT_TRANSLATE_NOOP("Commands", "Move the selection left a little\nNudge Left"), "go-previous",
     "nudge-left", false, C},
    {Cmd::NudgeRight, QT_TRANSLATE_NOOP("Commands", "Nudge &Right"), "Right",
     QT_TRANSLATE_NOOP("Commands", "Move the selection right a little\nNudge Right"), "go-next",
     "nudge-right", false, C},

    // Server
    {Cmd::ServerConnect, QT_TRANSLATE_NOOP("Commands", "&Connect..."), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Log in to a fax server under a user ID\nConnect"), nullptr,
     nullptr, false, W},

    // Tools
    {Cmd::ToolsCheckForFax, QT_TRANSLATE_NOOP("Commands", "&Check for Fax"), nullptr,
     QT_TRANSLATE_NOOP("Commands",
                       "List what on the cover page will not survive a fax\nCheck for Fax"),
     nullptr, "fax-check", false, W, true},

    // Help
    {Cmd::HelpTopics, QT_TRANSLATE_NOOP("Commands", "&Help Topics"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "List Help topics\nHelp Topics"), "help-contents", nullptr,
     false, W},
    {Cmd::HelpAbout, QT_TRANSLATE_NOOP("Commands", "&About Quillard"), nullptr,
     QT_TRANSLATE_NOOP("Commands",
                       "Display program information, version number and copyright\nAbout"),
     "help-about", nullptr, false, W},
    {Cmd::Help, nullptr, nullptr,
     QT_TRANSLATE_NOOP("Commands", "Display help for current task or command\nHelp"),
     "help-contents", "help-contents", false, W},
    {Cmd::ContextHelp, nullptr, "Shift+F1",
     QT_TRANSLATE_NOOP("Commands", "Display help for clicked on buttons, menus and windows\nHelp"),
     nullptr, nullptr, false, W},
    {Cmd::DefaultHelp, nullptr, "F1",
     QT_TRANSLATE_NOOP("Commands", "Display help for current task or command\nHelp"), nullptr,
     nullptr, false, W},
    {Cmd::NextPane, nullptr, "F6",
     QT_TRANSLATE_NOOP("Commands", "Switch to the next window pane\nNext Pane"), nullptr, nullptr,
     false, W},
    {Cmd::PrevPane, nullptr, "Shift+F6",
     QT_TRANSLATE_NOOP("Commands", "Switch back to the previous window pane\nPrevious Pane"),
     nullptr, nullptr, false, W},

    // Tag list bar
    {Cmd::TagListLargeIcon, QT_TRANSLATE_NOOP("Commands", "Large Icon"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Show the tags as large icons\nLarge Icon"), nullptr, nullptr,
     true, W},
    {Cmd::TagListSmallIcon, QT_TRANSLATE_NOOP("Commands", "Small Icon"), nullptr,
     QT_TRANSLATE_NOOP("Commands", "Show the tags as small icons\nSmall Icon"), nullptr, nullptr,
     true, W},
};

using L = CMenuLine;
// Opens a menu whose title is text: a submenu when another Begin is still open, otherwise one at
// the top level. The number is 0, as no command belongs to the line. Mark the title with
// QT_TRANSLATE_NOOP under "Commands" at the place of use, since the tool that collects texts reads
// literals and cannot see through the parameter.
constexpr L Begin(const char* text) {
    return {L::Begin, 0, text};
}
// Closes the innermost open Begin. The compiler does not check the balance: with an End left out,
// the lines that follow read as part of the same menu, and with one too many, the enclosing menu
// ends early.
constexpr L End() {
    return {L::End, 0, nullptr};
}
// Divides groups of items within the menu that is open at this point. It has neither number nor
// text, so the kind alone tells it from an End line.
constexpr L Sep() {
    return {L::Separator, 0, nullptr};
}
// A null text leaves the command's own text from kCommands to be used. A text given here holds for
// this one place: AlignVertical is "&Vertical" in the Align menu but "Align &Vertical" inside
// Layout. The number is the same in both, so both places share one handler and one state in the
// router.
constexpr L Item(int id, const char* text = nullptr) {
    return {L::Item, id, text};
}

// The shared submenus are macros because a run of lines has to be spliced into several array
// initialisers, which a constexpr array cannot do. Each expands to a balanced run from Begin to
// End without a trailing comma; the place of use supplies that. ORDER_MENU stands in the component
// menu directly and again within LAYOUT_MENU, so an edit here changes each copy. The names are
// undefined after the last table, since macros ignore the namespace around them.
#define ORDER_MENU                                                                                 \
    Begin(QT_TRANSLATE_NOOP("Commands", "&Order")), Item(Cmd::OrderBringToFront),                  \
        Item(Cmd::OrderSendToBack), Item(Cmd::OrderBringForward), Item(Cmd::OrderSendBackward),    \
        End()
// Like the Order menu, this one is used by LAYOUT_MENU and once more by the component menu itself,
// so Group and Ungroup can be reached there at two levels.
#define GROUPING_MENU                                                                              \
    Begin(QT_TRANSLATE_NOOP("Commands", "&Grouping")), Item(Cmd::Group), Item(Cmd::Ungroup), End()
// Used inside LAYOUT_MENU only. The order up, down, left, right is repeated in kNudgeButtons; keep
// the two alike when one changes. The arrow keys of these items come from their rows in kCommands.
#define NUDGE_MENU                                                                                 \
    Begin(QT_TRANSLATE_NOOP("Commands", "&Nudge")), Item(Cmd::NudgeUp), Item(Cmd::NudgeDown),      \
        Item(Cmd::NudgeLeft), Item(Cmd::NudgeRight), End()
// The inner macros expand where LAYOUT_MENU is used, so they must still be defined there; hence
// the #undef lines come after the last table. The last two Ends close Text Alignment and then
// Layout itself. The access keys at Layout's own level are all different: O, A, G, N, H, V, W, E
// and T. "Make Same H&eight" takes E because Distribute Horizontally has the H, so check this list
// before adding an item.
#define LAYOUT_MENU                                                                                \
    Begin(QT_TRANSLATE_NOOP("Commands", "&Layout")), ORDER_MENU,                                   \
        Begin(QT_TRANSLATE_NOOP("Commands", "&Align")), Item(Cmd::AlignTop),                       \
        Item(Cmd::AlignBottom), Item(Cmd::AlignLeft), Item(Cmd::AlignRight),                       \
        Item(Cmd::AlignVertical, QT_TRANSLATE_NOOP("Commands", "Align &Vertical")),                \
        Item(Cmd::AlignHorizontal, QT_TRANSLATE_NOOP("Commands", "Align &Horizontal")),            \
        Item(Cmd::AlignEndToEnd, QT_TRANSLATE_NOOP("Commands", "Align End-To-End")), End(),        \
        GROUPING_MENU, NUDGE_MENU, Sep(), Item(Cmd::LayoutDistributeHorizontally),                 \
        Item(Cmd::LayoutDistributeVertically), Item(Cmd::LayoutMakeSameWidth),                     \
        Item(Cmd::LayoutMakeSameHeight), Sep(),                                                    \
        Begin(QT_TRANSLATE_NOOP("Commands", "&Text Alignment")), Item(Cmd::LayoutTextAlignLeft),   \
        Item(Cmd::LayoutTextAlignCenter), Item(Cmd::LayoutTextAlignRight), End(), End()

// The menu bar from left to right: each Begin outside any other opens one of its menus. Their
// access keys differ (F, E, V, I, L, A, T, R, H), which a new menu has to respect. FileMruFirst is
// one line standing for the whole recent list, whose numbers 57616 to 57631 leave room for 16
// files; only the first of them has a row in kCommands. The align commands come up twice, in their
// own menu and inside Layout, in a different order and partly with other texts.
constexpr CMenuLine kMainMenu[] = {
    Begin(QT_TRANSLATE_NOOP("Commands", "&File")),
    Item(Cmd::FileNew),
    Item(Cmd::FileNewFromTemplate),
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

    Begin(QT_TRANSLATE_NOOP("Commands", "&Edit")),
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

    Begin(QT_TRANSLATE_NOOP("Commands", "&View")),
    Item(Cmd::ViewToolbar),
    Item(Cmd::ViewStatusBar),
    Sep(),
    Item(Cmd::ViewRulers),
    Begin(QT_TRANSLATE_NOOP("Commands", "&Units")),
    Item(Cmd::ViewUnitInches),
    Item(Cmd::ViewUnitCentimetres),
    Item(Cmd::ViewUnitMillimetres),
    End(),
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

    Begin(QT_TRANSLATE_NOOP("Commands", "&Insert")),
    Begin(QT_TRANSLATE_NOOP("Commands", "&General Tags")),
    Item(Cmd::TagSubject),
    Item(Cmd::TagMemoArea),
    Item(Cmd::TagSignature),
    Item(Cmd::TagDateSent),
    Item(Cmd::TagTimeSent),
    Item(Cmd::TagTotalPages),
    Item(Cmd::TagCostCode),
    Item(Cmd::TagApplicationReference),
    End(),
    Begin(QT_TRANSLATE_NOOP("Commands", "&Sender Tags")),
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
    Begin(QT_TRANSLATE_NOOP("Commands", "&Recipient Tags")),
    Item(Cmd::TagToName),
    Item(Cmd::TagToCompany),
    Item(Cmd::TagToFax),
    Item(Cmd::TagToVoice),
    End(),
    Begin(QT_TRANSLATE_NOOP("Commands", "&Company Tags")),
    Item(Cmd::TagCompanyName),
    Item(Cmd::TagCompanyFax),
    Item(Cmd::TagCompanyVoice),
    Item(Cmd::TagCompanyAddress1),
    Item(Cmd::TagCompanyAddress2),
    Item(Cmd::TagCompanyAddress3),
    Item(Cmd::TagCompanyCountry),
    Item(Cmd::TagCompanyEmail),
    End(),
    Begin(QT_TRANSLATE_NOOP("Commands", "&User Defined Tags")),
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

    Begin(QT_TRANSLATE_NOOP("Commands", "&Align")),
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

    Begin(QT_TRANSLATE_NOOP("Commands", "&Tools")),
    Item(Cmd::ToolsCheckForFax),
    End(),

    Begin(QT_TRANSLATE_NOOP("Commands", "Se&rver")),
    Item(Cmd::ServerConnect),
    End(),

    Begin(QT_TRANSLATE_NOOP("Commands", "&Help")),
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
    Begin(QT_TRANSLATE_NOOP("Commands", "&Zoom")),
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
    Item(Cmd::InsertBackgroundImage, QT_TRANSLATE_NOOP("Commands", "Add Background &Image...")),
    Item(Cmd::RemoveBackgroundImage),
    Sep(),
    Item(Cmd::FilePageSize, QT_TRANSLATE_NOOP("Commands", "Page &Size...")),
};

// Also without an enclosing Begin and End. Order and Grouping stand at the top level for quick
// reach and come again inside Layout, which brings its Align, Nudge and Text Alignment submenus
// along. Unlike the viewport menu it offers Delete and Properties, and it has nothing about the
// page or the zoom.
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

// Buttons from left to right; a 0, which is no command's number, stands between groups. Here 15
// commands and four zeros make 19 entries. Each command in these button arrays has a second icon
// name in its kCommands row, and the rows of commands on no toolbar have nullptr there, so a
// command newly put on a bar needs that name filled in. Help has no menu text at all, which leaves
// its prompt to supply the words for the button.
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
// The names tell the line the fields end up on, not the direction they move. AlignHorizontal
// brings the middles onto one horizontal line, so it belongs between Top and Bottom; AlignVertical
// brings the centres onto one vertical line, so it stands between Left and Right. The Align menu
// has the same order.
constexpr int kAlignButtons[] = {Cmd::AlignTop,     Cmd::AlignHorizontal, Cmd::AlignBottom,
                                 Cmd::AlignLeft,    Cmd::AlignVertical,   Cmd::AlignRight,
                                 Cmd::AlignEndToEnd};
// One group, so there is no 0 among the entries.
constexpr int kNudgeButtons[] = {Cmd::NudgeUp, Cmd::NudgeDown, Cmd::NudgeLeft, Cmd::NudgeRight};
// The 0 parts the grouping commands from the four that change the stacking order, which follow the
// sequence of ORDER_MENU.
constexpr int kStructureButtons[] = {Cmd::Group,
                                     Cmd::Ungroup,
                                     0,
                                     Cmd::OrderBringToFront,
                                     Cmd::OrderSendToBack,
                                     Cmd::OrderBringForward,
                                     Cmd::OrderSendBackward};
// ToolSelect comes first as the way back from placing things to selecting them. It is in none of
// the menu tables above, so without this entry no table would offer it.
constexpr int kSymbolsButtons[] = {Cmd::ToolSelect, Cmd::InsertText, Cmd::InsertImage,
                                   Cmd::InsertBackgroundImage};

// Each row joins a bar's number and names to its button array. The arrays have static storage, so
// the rows can refer to them for the whole run. BarId also numbers the status bar and the list
// bar; they have no row here, so code that looks up a bar by number in this table must expect to
// find nothing for them.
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

} // namespace

// Gives the whole table in its own order, for code that needs each command once. The key value of
// a row may hold several shortcuts separated by a semicolon and a space: Undo has "Ctrl+Z;
// Alt+Backspace" and Zoom In has "Ctrl++; Ctrl+=". It is null for a command without keys. The menu
// text may be null as well, as for the pane commands, which have only a key and a prompt.
std::span<const CCommandSpec> CommandSpecs() {
    // The span takes its length from the array type, so a new row needs no count kept up to date.
    return kCommands;
}

// Searches from the first row and stops at the first match, so a second row with the same number
// would be listed by CommandSpecs but not found here. Not each number in Cmd has a row:
// PreviewZoomIn and 57617, the second recent file, give nullptr, so a caller has to test the
// result unless it knows the number is in the table.
const CCommandSpec* FindCommandSpec(int commandId) {
    const auto* it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [commandId](const CCommandSpec& s) { return s.id == commandId; });
    // The end pointer lies one past the last row and must not be read through, so a failed search
    // is turned into nullptr.
    return it == std::end(kCommands) ? nullptr : it;
}

// The lines have to be read from first to last, with the menus still open kept on a stack: Begin
// pushes one, End pops it, and items and separators go into the one on top.
std::span<const CMenuLine> MainMenuLayout() {
    return kMainMenu;
}

// Here items come before any Begin, so the reader must start with a menu already made to put them
// in.
std::span<const CMenuLine> ViewportMenuLayout() {
    return kViewportMenu;
}

// As with the viewport menu, the caller supplies the outer menu. The same number can occur twice
// in it, as OrderBringToFront does, so a number does not identify a single line.
std::span<const CMenuLine> ComponentMenuLayout() {
    return kComponentMenu;
}

// One entry for each toolbar, in the order of kToolBars. The button lists hold numbers only; what
// a button shows has to be looked up with FindCommandSpec, after sorting out the zeros.
std::span<const CToolBarSpec> ToolBarSpecs() {
    return kToolBars;
}

// Translates a text of the tables when it is called, so the translators must be installed before
// the menus are built, and a string fetched earlier does not follow a later change of language.
// The context has to be the same "Commands" that the QT_TRANSLATE_NOOP marks use; a text marked
// under another one would not be found, and Qt then returns the source text. A null text, such as
// the menu text of ContextHelp, gives an empty string.
QString CommandText(const char* text) {
    return text ? QCoreApplication::translate("Commands", text) : QString();
}

// A prompt has two parts divided by a line feed: the sentence for the status bar and the short
// name for the tool tip. "Create a new document\nNew" gives "Create a new document" here. A prompt
// without a line feed is returned whole.
QString CommandStatusTip(const CCommandSpec& spec) {
    // The split is made after translation, so a translated prompt has to keep the line feed, or
    // the short name is lost.
    return CommandText(spec.prompt).section(u'\n', 0, 0);
}

// Takes the short name from the prompt, "New" for FileNew, and falls back on the menu text when
// the prompt has only one part. The short name is returned as it stands, so it must be written
// without access key marks.
QString CommandToolTip(const CCommandSpec& spec) {
    const QString prompt = CommandText(spec.prompt);
    // Tested first, because section gives an empty string when the part asked for does not exist.
    // With no end given, section takes everything after the first line feed, further ones
    // included.
    if (prompt.contains(u'\n'))
        return prompt.section(u'\n', 1);
    // In the table as written only FileMruFirst comes this way: its prompt is just "Open this
    // document", so its tip is "Recent File". Each & is removed, since a tool tip has no access
    // keys and would show the sign; "&Open..." would become "Open...".
    return CommandText(spec.text).remove(u'&');
}
