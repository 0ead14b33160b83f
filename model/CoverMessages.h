// The texts the cover page model shows, exactly as the designer shows them.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace CoverMessages {

inline QString tr(const char* text) {
    return QCoreApplication::translate("CoverMessages", text);
}

inline QString LoadFailed() {
    return tr("Could not load cover page.  Please verify that it belongs to the correct user.");
}
inline QString SaveFileFailed() {
    return tr("Error saving file.");
}
inline QString ServerSaveFailed() {
    return tr("Server returned error when saving cover page.");
}
inline QString HeaderFailed() {
    return tr("Error in saving cover page header info");
}
inline QString FieldListFailed() {
    return tr("Error in saving cover page field list");
}
inline QString ListAttachFailed() {
    return tr("Error in setting image into the list");
}
inline QString UnknownFieldType() {
    return tr("Unknown field type found");
}
inline QString ImageLoadFailed() {
    return tr("Unable to load image file.");
}
inline QString TextLabelFailed() {
    return tr("An error occured when creating a text label");
}
inline QString FieldLabelFailed() {
    return tr("An error occured when creating a field label");
}
inline QString ImageLabelFailed() {
    return tr("An error occured when creating an image label.");
}
inline QString ImageSaveFailed() {
    return tr("Error encountered saving image to disk.");
}
inline QString MetafileListFailed() {
    return tr("Error in saving metafile image list");
}
inline QString ImageListFailed() {
    return tr("Error in saving image list");
}
inline QString DirectoryFailed() {
    return tr("Create %1.\n%2: ");
}

// A component left out of a save: a text with a character the code page lacks (the
// problem names it), a field the tag catalogue cannot name (our own rule: told, not dropped
// unseen).
inline QString CharacterRefused(const QString& component, const QString& problem) {
    return tr("\"%1\" was not saved. %2").arg(component, problem);
}
inline QString FieldUnknown(const QString& component) {
    return tr("\"%1\" was not saved: the tag list has no field of that name.").arg(component);
}
// A field without a name, as FieldUnknown names it: its kind and its place in inches.
inline QString FieldAt(const QString& kind, double left, double top) {
    return tr("%1 at %2 in, %3 in").arg(kind).arg(left, 0, 'f', 2).arg(top, 0, 'f', 2);
}

// A value that does not fit its field of the record (our own rule: refused, not cut).
QString ValueTooLong(const QString& component, const char* field);

} // namespace CoverMessages
