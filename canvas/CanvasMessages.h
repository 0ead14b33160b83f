// The texts the canvas commands show, exactly as the designer shows them.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace CanvasMessages {

inline QString tr(const char* text) {
    return QCoreApplication::translate("CanvasMessages", text);
}

inline QString UnsupportedImageType() {
    return tr("You must select a supported image type.");
}
// The designer's refusal, followed by what the file is and what would have been taken.
inline QString PictureRefused(const QString& file, const QString& content, bool background) {
    return tr("You must select a supported image type.") + QLatin1String("\n\n") +
           tr("\"%1\" is %2. Pictures can be TIFF, JPEG, PNG, GIF, WebP, BMP, PCX, Targa or "
              "PNM files, or enhanced metafiles (EMF)%3.")
               .arg(file, content,
                    background ? tr("; a background can also be a PDF or SVG letterhead")
                               : QString());
}
// Our own: the designer inserted nothing and said nothing when a picture could not be
// read; a picture too large to hold in memory deserves to be named.
inline QString PictureUnreadable(const QString& file, const QString& reason) {
    return tr("The picture \"%1\" cannot be inserted: %2.").arg(file, reason);
}
// Our own: an SVG letterhead draws only the pictures it carries itself.
inline QString LetterheadPicturesLeftOut(const QString& file, const QStringList& addresses) {
    return tr("The letterhead \"%1\" shows no pictures from elsewhere; left out: %2.")
        .arg(file, addresses.join(QStringLiteral(", ")));
}
// Our own: the progress dialog while a letterhead is drawn.
inline QString LetterheadDrawing() {
    return tr("Drawing the letterhead...");
}
inline QString LetterheadCancelling() {
    return tr("Cancelling...");
}
inline QString Cancel() {
    return tr("Cancel");
}
// A pasted or dropped component whose text the page cannot hold: problem says why.
inline QString CharacterRefused(const QString& component, const QString& problem) {
    return tr("\"%1\" was not put on the page. %2").arg(component, problem);
}

// The file dialog of Insert Image and Insert Background Image: every type the designer
// reads, all together first and then one by one.
inline QString ImageFileFilter() {
    return tr("Image Files (*.tif *.tiff *.jpg *.jpeg *.jpe *.png *.gif *.webp *.bmp *.pcx "
              "*.tga *.pbm *.pgm *.ppm *.pnm *.emf);;"
              "TIFF Files (*.tif *.tiff);;JPEG Files (*.jpg *.jpeg *.jpe);;PNG Files (*.png);;"
              "GIF Files (*.gif);;WebP Files (*.webp);;Windows Bitmaps (*.bmp);;"
              "PCX Files (*.pcx);;Targa Files (*.tga);;PNM Files (*.pbm *.pgm *.ppm *.pnm);;"
              "Enhanced Metafiles (*.emf);;All Files (*)");
}
// The background also takes a letterhead: a PDF's first page or an SVG drawing.
inline QString BackgroundFileFilter() {
    return tr("Image Files (*.tif *.tiff *.jpg *.jpeg *.jpe *.png *.gif *.webp *.bmp *.pcx "
              "*.tga *.pbm *.pgm *.ppm *.pnm *.emf *.pdf *.svg);;"
              "Letterheads (*.pdf *.svg);;"
              "TIFF Files (*.tif *.tiff);;JPEG Files (*.jpg *.jpeg *.jpe);;PNG Files (*.png);;"
              "GIF Files (*.gif);;WebP Files (*.webp);;Windows Bitmaps (*.bmp);;"
              "PCX Files (*.pcx);;Targa Files (*.tga);;PNM Files (*.pbm *.pgm *.ppm *.pnm);;"
              "Enhanced Metafiles (*.emf);;All Files (*)");
}
inline QString ImageFileDefaultExtension() {
    return QStringLiteral("tif");
}

} // namespace CanvasMessages
