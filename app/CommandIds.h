// The designer's command numbers. Every QAction carries its number (QAction::setData),
// so that routing is testable by number.
#pragma once

namespace Cmd {
enum : int {
    // File
    FileNew = 57600,
    FileOpen = 57601,
    FileSave = 57603,
    FileSaveAs = 57604,
    FilePrintPreview = 57609,
    FileMruFirst = 57616,
    AppExit = 57665,
    FileOpenTemplate = 22833,
    FileSaveOnServer = 22795,
    FilePageSize = 22815,
    FileDeleteCoverPage = 32837,
    FilePrint = 32823,

    // Edit
    EditUndo = 57643,
    EditRedo = 57644,
    EditCut = 57635,
    EditCopy = 57634,
    EditPaste = 57637,
    EditClear = 57632,
    EditProperties = 44546,
    EditUserPreferences = 22816,

    // View
    ViewToolbar = 59392,
    ViewStatusBar = 59393,
    ViewPageBounds = 44544,
    ViewGrid = 44534,
    ViewSnapToGrid = 44549,
    ViewGridProperties = 44535,
    ViewZoomNormal = 44561,
    ViewZoom = 22832,

    // Server
    ServerConnect = 22796,

    // Help
    HelpTopics = 57667,
    HelpAbout = 57664,
    Help = 57670,
    ContextHelp = 57669,
    DefaultHelp = 57671,
    NextPane = 57680,
    PrevPane = 57681,
};
} // namespace Cmd
