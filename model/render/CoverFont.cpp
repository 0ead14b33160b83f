#include "model/render/CoverFont.h"

QString coverFontName(const CCoverFont& font) {
    QString face = font.face;
    face.remove(QLatin1Char(' '));
    QString name = face;
    if (font.bold || font.italic) {
        name += QLatin1Char('-');
        if (font.bold)
            name += QStringLiteral("Bold");
        if (font.italic)
            name += QStringLiteral("Italic");
    }
    if (name.isEmpty())
        return QStringLiteral("Times New Roman");
    return name;
}

CCoverFont coverFontFromName(const QString& name) {
    CCoverFont font;
    QString face = name;
    const qsizetype dash = name.indexOf(QLatin1Char('-'));
    if (dash >= 0) {
        const QString suffix = name.mid(dash);
        const bool bold = suffix.compare(QStringLiteral("-Bold"), Qt::CaseInsensitive) == 0;
        const bool italic = suffix.compare(QStringLiteral("-Italic"), Qt::CaseInsensitive) == 0;
        const bool both = suffix.compare(QStringLiteral("-BoldItalic"), Qt::CaseInsensitive) == 0;
        if (bold || italic || both) {
            face = name.left(name.lastIndexOf(QLatin1Char('-')));
            font.bold = bold || both;
            font.italic = italic || both;
        }
    }
    // Faces are stored without blanks; put one back before each inner capital. A and Z get
    // none, which keeps names such as "BookAntiqua" as they are; a face that still has its
    // blanks ("Times New Roman", the name of a font without a face) gets no second one.
    QString spaced;
    spaced.reserve(face.size() + 4);
    for (qsizetype i = 0; i < face.size(); ++i) {
        const QChar c = face.at(i);
        if (i > 0 && c >= QLatin1Char('B') && c <= QLatin1Char('Y') &&
            face.at(i - 1) != QLatin1Char(' '))
            spaced += QLatin1Char(' ');
        spaced += c;
    }
    font.face = spaced;
    return font;
}
