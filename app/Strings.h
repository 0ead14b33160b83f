// The designer's string table: every text it shows, by number, exactly as the designer
// shows it and passed through tr(). Numbers below 40000 are those the help pages and
// older installations' texts share; messages of our own are numbered from 40001 on.
#pragma once

#include <QString>
#include <QStringList>

namespace Ids {
enum : int {
    NotConnected = 165,        // "     Not connected     "
    UserAtHost = 166,          // "<%s@%s>"
    ConnectingTo = 167,        // "Connecting to %s"
    DetailsShow = 168,         // "&Details >>"
    DetailsHide = 169,         // "<< &Hide"
    ToolBarMain = 2432,        // "Main"
    ToolBarAlign = 2433,       // "Align"
    ToolBarNudge = 2434,       // "Nudge"
    ToolBarStructure = 2435,   // "Structure"
    ToolBarSymbols = 2436,     // "Symbols"
    PreviewNoImage = 10076,    // "Unable to retrieve image from server.  Using Local Method."
    PlainFormat = 10088,       // "%s"
    PageSizeIndicator = 22818, // "Pg Size"
    PageLetter = 22819,
    PageLegal = 22820,
    PageA4 = 22821,
    PreviewNoServer = 22825,    // "Unable to connect to server. Using local imaging method."
    PreviewImageFailed = 22826, // "Unable to retrieve image from server during print …"
    CommandFailed = 61705,      // "Command failed." (the framework's)

    RegistryConnectFailed = 40001, // "Unable to connect to registry."
    RegistryOpenFailed,            // "Unable to open registry."
    HostNameUnreadable,            // "Unable to read host name from registry."
    PortUnreadable,                // "Unable to read port number from the registry.  …"
    SettingsUnreadable,            // "Unable to read registry configuration values."
    TagsNotPersisted,              // "Cannot persist field information to the registry."
    CannotFindServer,              // "Cannot find server."
    UnableToOpenServer,            // "Unable to open server."
    UserCannotLogOn,               // "%s is unable to log on to server %s."
    CannotLogin,                   // "Cannot login to server."
    ServerTooOld,                  // "Quillard cannot work with a Fax server version …"
    LoginFailedContinue,           // "Login failed.  Do you wish to continue?"
    GetAppDataFailed,              // "Get CSIDL_APPDATA.\n%1!X!: "
    CreateFailed,                  // "Create %1!s!.\n%2!d!: "
    ListFirstDirectoryFailed,      // "List first directory in %1!s!.\n%2!d!: "
    ListNextDirectoryFailed,       // "List next directory in %1!s!.\n%2!d!: "
    ListFirstFileFailed,           // "List first file in %1!s!.\n%2!d!: "
    ListNextFileFailed,            // "List next file in %1!s!.\n%2!d!: "
    CopyFileFailed,                // "Copy file %1!s! to %2!s!.\n%3!d!: "
    CannotFormatMessage,           // "Cannot format message"
    MessageFromServer,             // "Message returned from server:"
    ApplicationTitle,              // "Quillard"
    ConnectCaption,                // "Connect"
    ConnectUserLabel,              // "&User ID:"
    ConnectPasswordLabel,          // "&Password:"
    ConnectHostLabel,              // "&Server name or IP address:"
    ButtonOk,                      // "OK"
    ButtonCancel,                  // "Cancel"
    ButtonHelp,                    // "Help"
    GridSpacingRange,              // "Grid spacing must be between 0.1 and 6.0 inches"
    EnterPositiveInteger,          // "Please enter a positive integer."
    AboutVersion,                  // "Quillard Version %s"
    Untitled,                      // "Untitled"
    SavePrompt,                    // "Do you wish to save the current cover page?"
    SaveAsError,                   // "Error encountered when saving cover page."
    PermissionDenied,              // "Permission denied-No privilege rights."
    OverwriteQuestion,             // "A cover page with this name already exists.  Do…"
    DeleteLocalQuestion,           // "Are you certain you wish to permanently delete …"
    DeleteLocalFailed,             // "Unable to delete local cover page!  Please veri…"
    DeleteLocalPartly,             // "Some files of the cover page could not be delet…"
    DeleteServerTooOld,            // "Cannot delete server coversheets on older serve…"
    DeleteNeedsConnection,         // "You must be connected to delete a cover page on…"
    DeleteServerFailed,            // "Unable to delete cover page on server."
    RecentHostLoginFailed,         // "Unable to login to host for this cover page.  P…"
    OpenNoSelection,               // "No cover page selected - Do you wish to exit an…"
    ServerListFailed,              // "Unable to retrieve cover page list from server.…"
    OpenCoverError,                // "Error opening cover page."
    ListBarTitle,                  // "List Bar"

    // The preference and property sheets.
    UserPreferencesCaption = 40501, // "User Preferences"
    PropertiesCaption,              // "Properties"
    ReadOnlyPropertiesCaption,      // "Read Only Properties"
    ErrorApplyingChange,            // "Error applying change"
    MustHaveValidFontSize,          // "Must have a valid font size"
    FontSample,                     // "AaBbCcDd"
    FontStyleRegular,               // "Regular"
    FontStyleBold,                  // "Bold"
    FontStyleItalic,                // "Italic"
    FontStyleBoldItalic,            // "Bold Italic"
    UnitInches,                     // "Inches"
    ButtonApply,                    // "&Apply"
    ButtonSave,                     // "&Save"
    ButtonDontSave,                 // "&Don't Save"
    MeasureOutsidePage,             // "Outside the page, which is %s × %s %s"
    MeasureBelowSmallest,           // "Below the smallest size, %s %s"

    // The fax check, the long-values preview and recovery.
    FaxCheckTitle = 40650, // "Check for Fax"
    FaxCheckClean,         // "Nothing on this cover page is lost in a fax."
    RecoveryOffer,         // "Quillard was not closed properly. The cover page %s had…"
    RecoveryRestoreFailed, // "The recovered cover page cannot be read; it is kept in %s."
    SettingNotStored,      // "The setting %s keeps its stored value. %s"

    // The file commands' questions and reports beyond the designer's own.
    RecentPageGone = 40700, // "The cover page "%s" no longer exists. Do you wish to remove…"
    DeleteServerQuestion,   // "Are you certain you wish to permanently delete the cover pa…"
    SavedLocally,           // "Saved %s on this computer"
    SavedOnServer,          // "Saved %s on %s"
};
} // namespace Ids

// The text of a string number; empty for a number the table does not hold.
QString Str(int id);

// A C-style "%s" format filled in order with args ("%%" stays a percent sign).
QString FormatS(const QString& format, const QStringList& args);

// Str(id) filled through FormatS.
QString StrF(int id, const QStringList& args);
