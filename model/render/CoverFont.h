// The font of a label or field as a cover page record stores it: one name that joins the
// face (blanks removed) and the style ("Arial-Bold", "CourierNew-BoldItalic"), and the
// point size times ten. The rule is lossy (blanks are guessed back from capitals), so a
// face written and read again may differ from the one that was placed; records stay
// stable because the guessed face is written back with its blanks removed.
#pragma once

#include <QString>

struct CCoverFont {
    QString face = QStringLiteral("Times New Roman");
    int pointSize = 10;
    bool bold = false;
    bool italic = false;

    bool operator==(const CCoverFont&) const = default;
};

// "TimesNewRoman", "Arial-Bold", "CourierNew-BoldItalic"; an empty face gives
// "Times New Roman" as it stands.
QString coverFontName(const CCoverFont& font);

// The reverse: the style suffix, then a blank before every capital B to Y after the first
// character. The point size is left at its default; the caller sets it from `fontsize`.
CCoverFont coverFontFromName(const QString& name);

// `fontsize` holds the point size times ten; reading divides back with truncation.
inline int coverFontSizeField(int pointSize) {
    return pointSize * 10;
}
inline int coverPointSizeFromField(int fontsize) {
    return fontsize / 10;
}
