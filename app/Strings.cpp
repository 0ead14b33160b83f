/*
 * Looks up a text by its number, translates it and fills in its placeholders. The texts sit in one
 * constant table ordered by number, which Str searches by halving; the text found there is the key
 * for Qt's translation lookup, made anew on each call. StrF passes Str's result to FormatS, so
 * placeholders are filled after translation and an argument is never translated itself. Nothing
 * here changes after start-up: the functions share only the constant table. A number without an
 * entry gives an empty string rather than an error, at each level.
 */
#include "app/Strings.h"

#include <QCoreApplication>
#include <algorithm>
#include <iterator>

namespace {

// One row of the table. Both members are constant expressions, so the whole table is built at
// compile time and text points to a string literal that nobody has to free.
struct Entry {
    // The search key. Rows must ascend by it, so a new row goes where its number belongs, not
    // simply at the end: 40704 would go after SavedOnServer (40703) and before CommandFailed
    // (61705). Of two rows with the same number, only the first would be found.
    int id;
    // The English source text, in UTF-8. Translations are filed under this exact text, so changing
    // even a space here detaches the existing translation, and the English text is shown until the
    // translation files follow.
    const char* text;
};

// Kept sorted by number.
constexpr Entry kTable[] = {
    {Ids::NotConnected, QT_TRANSLATE_NOOP("Strings", "     Not connected     ")},
    {Ids::UserAtHost, QT_TRANSLATE_NOOP("Strings", "<%s@%s>")},
    {Ids::ConnectingTo, QT_TRANSLATE_NOOP("Strings", "Connecting to %s")},
    {Ids::DetailsShow, QT_TRANSLATE_NOOP("Strings", "&Details >>")},
    {Ids::DetailsHide, QT_TRANSLATE_NOOP("Strings", "<< &Hide")},
    {Ids::ToolBarMain, QT_TRANSLATE_NOOP("Strings", "Main")},
    {Ids::ToolBarAlign, QT_TRANSLATE_NOOP("Strings", "Align")},
    {Ids::ToolBarNudge, QT_TRANSLATE_NOOP("Strings", "Nudge")},
    {Ids::ToolBarStructure, QT_TRANSLATE_NOOP("Strings", "Structure")},
    {Ids::ToolBarSymbols, QT_TRANSLATE_NOOP("Strings", "Symbols")},
    {Ids::PreviewNoImage,
     QT_TRANSLATE_NOOP("Strings", "Unable to retrieve image from server.  Using Local Method.")},
    {Ids::PlainFormat, QT_TRANSLATE_NOOP("Strings", "%s")},
    {Ids::PageSizeIndicator, QT_TRANSLATE_NOOP("Strings", "Pg Size")},
    {Ids::PageLetter, QT_TRANSLATE_NOOP("Strings", "Letter")},
    {Ids::PageLegal, QT_TRANSLATE_NOOP("Strings", "Legal")},
    {Ids::PageA4, QT_TRANSLATE_NOOP("Strings", "A4")},
    {Ids::PreviewNoServer,
     QT_TRANSLATE_NOOP("Strings", "Unable to connect to server. Using local imaging method.")},
    {Ids::PreviewImageFailed,
     QT_TRANSLATE_NOOP("Strings", "Unable to retrieve image from server during print preview.  "
                                  "Using local imaging method.")},
    {Ids::RegistryConnectFailed, QT_TRANSLATE_NOOP("Strings", "Unable to connect to registry.")},
    {Ids::RegistryOpenFailed, QT_TRANSLATE_NOOP("Strings", "Unable to open registry.")},
    {Ids::HostNameUnreadable,
     QT_TRANSLATE_NOOP("Strings", "Unable to read host name from registry.")},
    {Ids::PortUnreadable,
     QT_TRANSLATE_NOOP("Strings",
                       "Unable to read port number from the registry.  Using default of 2996")},
    {Ids::SettingsUnreadable,
     QT_TRANSLATE_NOOP("Strings", "Unable to read registry configuration values.")},
    {Ids::TagsNotPersisted,
     QT_TRANSLATE_NOOP("Strings", "Cannot persist field information to the registry.")},
    {Ids::CannotFindServer, QT_TRANSLATE_NOOP("Strings", "Cannot find server.")},
    {Ids::UnableToOpenServer, QT_TRANSLATE_NOOP("Strings", "Unable to open server.")},
    {Ids::UserCannotLogOn, QT_TRANSLATE_NOOP("Strings", "%s is unable to log on to server %s.")},
    {Ids::CannotLogin, QT_TRANSLATE_NOOP("Strings", "Cannot login to server.")},
    {Ids::ServerTooOld,
     QT_TRANSLATE_NOOP("Strings", "Quillard cannot work with a Fax server version less than 3.51")},
    {Ids::LoginFailedContinue,
     QT_TRANSLATE_NOOP("Strings", "Login failed.  Do you wish to continue?")},
    {Ids::GetAppDataFailed, QT_TRANSLATE_NOOP("Strings", "Get CSIDL_APPDATA.\n%1!X!: ")},
    {Ids::CreateFailed, QT_TRANSLATE_NOOP("Strings", "Create %1!s!.\n%2!d!: ")},
    {Ids::ListFirstDirectoryFailed,
     QT_TRANSLATE_NOOP("Strings", "List first directory in %1!s!.\n%2!d!: ")},
    {Ids::ListNextDirectoryFailed,
     QT_TRANSLATE_NOOP("Strings", "List next directory in %1!s!.\n%2!d!: ")},
    {Ids::ListFirstFileFailed, QT_TRANSLATE_NOOP("Strings", "List first file in %1!s!.\n%2!d!: ")},
    {Ids::ListNextFileFailed, QT_TRANSLATE_NOOP("Strings", "List next file in %1!s!.\n%2!d!: ")},
    {Ids::CopyFileFailed, QT_TRANSLATE_NOOP("Strings", "Copy file %1!s! to %2!s!.\n%3!d!: ")},
    {Ids::CannotFormatMessage, QT_TRANSLATE_NOOP("Strings", "Cannot format message")},
    {Ids::MessageFromServer, QT_TRANSLATE_NOOP("Strings", "Message returned from server:")},
    {Ids::ApplicationTitle, QT_TRANSLATE_NOOP("Strings", "Quillard")},
    {Ids::ConnectCaption, QT_TRANSLATE_NOOP("Strings", "Connect")},
    {Ids::ConnectUserLabel, QT_TRANSLATE_NOOP("Strings", "&User ID:")},
    {Ids::ConnectPasswordLabel, QT_TRANSLATE_NOOP("Strings", "&Password:")},
    {Ids::ConnectHostLabel, QT_TRANSLATE_NOOP("Strings", "&Server name or IP address:")},
    {Ids::ButtonOk, QT_TRANSLATE_NOOP("Strings", "OK")},
    {Ids::ButtonCancel, QT_TRANSLATE_NOOP("Strings", "Cancel")},
    {Ids::ButtonHelp, QT_TRANSLATE_NOOP("Strings", "Help")},
    {Ids::GridSpacingRange,
     QT_TRANSLATE_NOOP("Strings", "Grid spacing must be between 0.1 and 6.0 inches")},
    {Ids::EnterPositiveInteger, QT_TRANSLATE_NOOP("Strings", "Please enter a positive integer.")},
    {Ids::AboutVersion, QT_TRANSLATE_NOOP("Strings", "Quillard Version %s")},
    {Ids::Untitled, QT_TRANSLATE_NOOP("Strings", "Untitled")},
    {Ids::SavePrompt, QT_TRANSLATE_NOOP("Strings", "Do you wish to save the current cover page?")},
    {Ids::SaveAsError, QT_TRANSLATE_NOOP("Strings", "Error encountered when saving cover page.")},
    {Ids::PermissionDenied, QT_TRANSLATE_NOOP("Strings", "Permission denied-No privilege rights.")},
    {Ids::OverwriteQuestion,
     QT_TRANSLATE_NOOP(
         "Strings", "A cover page with this name already exists.  Do you wish to overwrite it?")},
    {Ids::DeleteLocalQuestion,
     QT_TRANSLATE_NOOP("Strings", "Are you certain you wish to permanently delete the cover page "
                                  "\"%s\"?\n\nThe local copy on this computer is deleted; a "
                                  "copy on the server stays.")},
    {Ids::DeleteLocalFailed,
     QT_TRANSLATE_NOOP("Strings",
                       "Unable to delete local cover page!  Please verify your file permissions")},
    {Ids::DeleteLocalPartly,
     QT_TRANSLATE_NOOP("Strings", "Some files of the cover page could not be deleted:")},
    {Ids::DeleteServerTooOld,
     QT_TRANSLATE_NOOP("Strings", "Cannot delete server coversheets on older servers.")},
    {Ids::DeleteNeedsConnection,
     QT_TRANSLATE_NOOP("Strings", "You must be connected to delete a cover page on the server")},
    {Ids::DeleteServerFailed,
     QT_TRANSLATE_NOOP("Strings", "Unable to delete cover page on server.")},
    {Ids::RecentHostLoginFailed,
     QT_TRANSLATE_NOOP(
         "Strings",
         "Unable to login to host for this cover page.  Please check your login information.")},
    {Ids::OpenNoSelection,
     QT_TRANSLATE_NOOP("Strings", "No cover page selected - Do you wish to exit anyway?")},
    {Ids::ServerListFailed,
     QT_TRANSLATE_NOOP("Strings", "Unable to retrieve cover page list from server.  Please check "
                                  "your server status and login information.")},
    {Ids::OpenCoverError, QT_TRANSLATE_NOOP("Strings", "Error opening cover page.")},
    {Ids::ListBarTitle, QT_TRANSLATE_NOOP("Strings", "List Bar")},
    {Ids::UserPreferencesCaption, QT_TRANSLATE_NOOP("Strings", "User Preferences")},
    {Ids::PropertiesCaption, QT_TRANSLATE_NOOP("Strings", "Properties")},
    {Ids::ReadOnlyPropertiesCaption, QT_TRANSLATE_NOOP("Strings", "Read Only Properties")},
    {Ids::ErrorApplyingChange, QT_TRANSLATE_NOOP("Strings", "Error applying change")},
    {Ids::MustHaveValidFontSize, QT_TRANSLATE_NOOP("Strings", "Must have a valid font size")},
    {Ids::FontSample, QT_TRANSLATE_NOOP("Strings", "AaBbCcDd")},
    {Ids::FontStyleRegular, QT_TRANSLATE_NOOP("Strings", "Regular")},
    {Ids::FontStyleBold, QT_TRANSLATE_NOOP("Strings", "Bold")},
    {Ids::FontStyleItalic, QT_TRANSLATE_NOOP("Strings", "Italic")},
    {Ids::FontStyleBoldItalic, QT_TRANSLATE_NOOP("Strings", "Bold Italic")},
    {Ids::UnitInches, QT_TRANSLATE_NOOP("Strings", "Inches")},
    {Ids::ButtonApply, QT_TRANSLATE_NOOP("Strings", "&Apply")},
    {Ids::ButtonSave, QT_TRANSLATE_NOOP("Strings", "&Save")},
    {Ids::ButtonDontSave, QT_TRANSLATE_NOOP("Strings", "&Don't Save")},
    {Ids::MeasureOutsidePage,
     QT_TRANSLATE_NOOP("Strings", "Outside the page, which is %s × %s %s")},
    {Ids::MeasureBelowSmallest, QT_TRANSLATE_NOOP("Strings", "Below the smallest size, %s %s")},
    {Ids::FaxCheckTitle, QT_TRANSLATE_NOOP("Strings", "Check for Fax")},
    {Ids::FaxCheckClean,
     QT_TRANSLATE_NOOP("Strings", "Nothing on this cover page is lost in a fax.")},
    {Ids::RecoveryOffer,
     QT_TRANSLATE_NOOP("Strings", "Quillard was not closed properly. The cover page %s had "
                                  "changes that were not saved; a copy of it from %s was "
                                  "kept.\n\nDo you want to restore it?")},
    {Ids::RecoveryRestoreFailed,
     QT_TRANSLATE_NOOP("Strings", "The recovered cover page cannot be read; it is kept in %s.")},
    {Ids::SettingNotStored,
     QT_TRANSLATE_NOOP("Strings", "The setting %s keeps its stored value. %s")},
    {Ids::RecentPageGone,
     QT_TRANSLATE_NOOP("Strings", "The cover page \"%s\" no longer exists. Do you wish to "
                                  "remove it from the recent list?")},
    {Ids::DeleteServerQuestion,
     QT_TRANSLATE_NOOP("Strings", "Are you certain you wish to permanently delete the cover page "
                                  "\"%s\"?\n\nThe copy on the server %s is deleted; a local "
                                  "copy on this computer stays.")},
    {Ids::SavedLocally, QT_TRANSLATE_NOOP("Strings", "Saved %s on this computer")},
    {Ids::SavedOnServer, QT_TRANSLATE_NOOP("Strings", "Saved %s on %s")},
    {Ids::CommandFailed, QT_TRANSLATE_NOOP("Strings", "Command failed.")},
};

} // namespace

// Finds the first row whose number is not below id and accepts it only when the numbers are equal.
// For 167 that row is ConnectingTo itself; for 170, which has no row, it is ToolBarMain (2432), so
// the result is empty.
QString Str(int id) {
    const auto* end = std::end(kTable);
    // The binary search relies on the table's order: a row out of place could make its own number,
    // or others, come back empty although they are listed.
    const auto* entry = std::lower_bound(std::begin(kTable), end, id,
                                         [](const Entry& e, int key) { return e.id < key; });
    // The comparison with end has to come first: for an id above the last number, such as 70000,
    // entry is end and must not be read.
    if (entry == end || entry->id != id)
        return QString();
    // The context "Strings" must be the one given to QT_TRANSLATE_NOOP in the table, or no
    // translation is found. Without a translation Qt returns the source text. The lookup happens
    // at the call, so a text fetched before a translator is installed stays English.
    return QCoreApplication::translate("Strings", entry->text);
}

// Copies format from left to right and replaces each "%s" with the next argument: "Saved %s on %s"
// with "Sales" and "fax1" gives "Saved Sales on fax1". Arguments are taken strictly by position,
// so a translation has to keep the placeholders in the same order. An inserted argument is not
// scanned again, so a "%s" inside a page name stays as it is. Arguments beyond the last
// placeholder are ignored.
QString FormatS(const QString& format, const QStringList& args) {
    QString out;
    // Index of the argument the next "%s" takes; it may run past the end of args when the format
    // has more placeholders than arguments.
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // The bounds test guards the look at the following character; a percent sign that ends the
        // format falls through and is copied.
        if (format[i] == u'%' && i + 1 < format.size()) {
            // Without an argument left, the placeholder vanishes: "<%s@%s>" with only "ann" gives
            // "<ann@>".
            if (format[i + 1] == u's') {
                if (next < args.size())
                    out += args[next];
                ++next;
                // Steps over the "s"; the loop's own increment steps over the percent sign.
                ++i;
                continue;
            }
            // Both percent signs are consumed together, so the second cannot start a placeholder:
            // "%%s" comes out as "%s" and takes no argument.
            if (format[i + 1] == u'%') {
                out += u'%';
                ++i;
                continue;
            }
        }
        // Other percent sequences are copied unchanged. The numbered inserts of texts such as
        // CreateFailed ("%1!s!", "%2!d!") therefore pass through unfilled; StrF does not fill them
        // in.
        out += format[i];
    }
    return out;
}

// For a number without a row the format is empty, so the result is empty too and the arguments are
// lost.
QString StrF(int id, const QStringList& args) {
    return FormatS(Str(id), args);
}
