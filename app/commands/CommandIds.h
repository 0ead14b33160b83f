// The designer's command numbers: every command of the menus, the toolbars, the
// accelerators, the canvas context menus, the tag list bar and the preview window. Every
// QAction carries its number (QAction::setData), so that routing is testable by number.
// The router routes by these numbers and the menu bar's golden file lists them; stored
// toolbar layouts and the help topics do not depend on them.
#pragma once

namespace Cmd {
enum : int {
    // File
    FileNew = 57600,
    FileOpen = 57601,
    FileOpenTemplate = 22833,
    FileSave = 57603,
    FileSaveOnServer = 22795,
    FileSaveAs = 57604,
    FilePrintPreview = 57609,
    FilePageSize = 22815,
    FileMruFirst = 57616, // the recent list: 57616 to 57631, built at run time
    FileMruLast = 57631,
    FileDeleteCoverPage = 32837,
    AppExit = 57665,
    FilePrint = 32823,        // Ctrl+P: local imaging, never the server
    FilePreviewPrint = 57607, // the preview window's Print: server imaging

    // Edit
    EditUndo = 57643,
    EditRedo = 57644,
    EditCut = 57635,
    EditCopy = 57634,
    EditPaste = 57637,
    EditClear = 57632,
    EditProperties = 44546,
    EditUserPreferences = 22816,
    EditDefaultProperties = 44511, // canvas menu; always disabled

    // View
    ViewToolbar = 59392,
    ViewStatusBar = 59393,
    ViewPageBounds = 44544,
    ViewGrid = 44534,
    ViewSnapToGrid = 44549,
    ViewGridProperties = 44535,
    ViewZoomNormal = 44561,
    ViewZoom = 22832,
    ViewZoom50 = 44556, // canvas menu "&Zoom"
    ViewZoom75 = 44557,
    ViewZoom100 = 44554,
    ViewZoom200 = 44555,
    ViewZoomToHeight = 32835,
    ViewZoomToWidth = 32836,

    // Insert: the field tag commands, by Insert sub-menu
    TagSubject = 22784, // General Tags
    TagMemoArea = 22785,
    TagSignature = 32825,
    TagDateSent = 22793,
    TagTimeSent = 22790,
    TagTotalPages = 22791,
    TagCostCode = 32843,
    TagApplicationReference = 32844,
    TagFromName = 22779, // Sender Tags
    TagFromCompany = 22781,
    TagFromFax = 22782,
    TagFromVoice = 22783,
    TagFromAddress1 = 32838,
    TagFromAddress2 = 32839,
    TagFromAddress3 = 32840,
    TagFromCountry = 32841,
    TagFromEmail = 32842,
    TagToName = 22775, // Recipient Tags
    TagToCompany = 22777,
    TagToFax = 22773,
    TagToVoice = 22774,
    TagCompanyName = 32829, // Company Tags
    TagCompanyFax = 32832,
    TagCompanyVoice = 32833,
    TagCompanyAddress1 = 32826,
    TagCompanyAddress2 = 32827,
    TagCompanyAddress3 = 32828,
    TagCompanyCountry = 32830,
    TagCompanyEmail = 32831,
    TagUser1 = 22786, // User Defined Tags
    TagUser2 = 22787,
    TagUser3 = 22788,
    TagUser4 = 22789,

    // Insert: the other things put on the page
    InsertBackgroundImage = 22802, // also the canvas menu's "Add Background &Image..."
    InsertImage = 32822,
    InsertText = 32821,
    RemoveBackgroundImage = 22814, // canvas menu
    ToolSelect = 44525,            // the Symbols bar's arrow: back to selecting

    // Layout and Align
    AlignTop = 44505,
    AlignBottom = 44500,
    AlignLeft = 44502,
    AlignRight = 44504,
    AlignVertical = 22812,   // centres on one vertical line
    AlignHorizontal = 22809, // middles on one horizontal line
    AlignEndToEnd = 22805,
    OrderBringToFront = 44533,
    OrderSendToBack = 44507,
    OrderBringForward = 44531,
    OrderSendBackward = 44508,
    Group = 44536,
    Ungroup = 44550,
    NudgeUp = 44543,
    NudgeDown = 44540,
    NudgeLeft = 44541,
    NudgeRight = 44542,

    // Server
    ServerConnect = 22796,

    // Help
    HelpTopics = 57667,
    HelpAbout = 57664,
    Help = 57670, // the main toolbar's Help and every dialog's Help button
    ContextHelp = 57669,
    DefaultHelp = 57671, // F1
    NextPane = 57680,    // F6
    PrevPane = 57681,    // Shift+F6

    // The tag list bar's context menu
    TagListLargeIcon = 22800,
    TagListSmallIcon = 22801,

    // The preview window's own toolbar (its buttons, not the frame's actions)
    PreviewPrint = 58116,
    PreviewZoomIn = 58117,
    PreviewZoomOut = 58118,
    PreviewClose = 58112,

    // Commands added to the designer's own set: numbers from 40100 up
    ViewRulers = 40100,
    LayoutDistributeHorizontally = 40101,
    LayoutDistributeVertically = 40102,
    LayoutMakeSameWidth = 40103,
    LayoutMakeSameHeight = 40104,
    EditSelectAll = 40105,
    EditSelectNone = 40106,
    ViewZoomIn = 40107,
    ViewZoomOut = 40108,
    ViewFitPage = 40109,
    ViewUnitInches = 40110, // View > Units: the measure of the rulers and every length
    ViewUnitCentimetres = 40111,
    ViewUnitMillimetres = 40112,
    FileNewFromTemplate = 40113, // the gallery of shipped pages
    LayoutTextAlignLeft = 40114, // Layout > Text Alignment: how labels and fields set their text
    LayoutTextAlignCenter = 40115,
    LayoutTextAlignRight = 40116,
    FilePreviewLongValues = 40150, // the preview with the longest usual value in every field
    ToolsCheckForFax = 40151,      // the dock of what a fax will not carry
};
} // namespace Cmd

// The numbers of the frame's control bars.
namespace BarId {
enum : int {
    Main = 59392, // the same number as View > Toolbar, as the framework has it
    StatusBar = 59393,
    Align = 59396,
    Nudge = 59397,
    Structure = 59398,
    Symbols = 59399,
    ListBar = 164,
};
} // namespace BarId
