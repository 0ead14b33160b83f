/*
 * Checks how a font is written into a cover file as one name plus a size number, and how both are
 * read back. The name does not keep everything, so some faces return changed.
 */
#include "model/render/CoverFont.h"

#include <gtest/gtest.h>

namespace {

TEST(CoverFontName, JoinsFaceAndStyle) {
    // Blanks are dropped from the face, and a style follows after a hyphen. An empty face gives
    // the fixed name "Times New Roman", blanks included.
    struct Case {
        const char* face;
        bool bold;
        bool italic;
        const char* expected;
    } cases[] = {
        {"Times New Roman", false, false, "TimesNewRoman"},
        {"Arial", true, false, "Arial-Bold"},
        {"Courier New", false, true, "CourierNew-Italic"},
        {"Courier New", true, true, "CourierNew-BoldItalic"},
        {"", false, false, "Times New Roman"},
    };
    for (const Case& c : cases) {
        CCoverFont font;
        font.face = QString::fromLatin1(c.face);
        font.bold = c.bold;
        font.italic = c.italic;
        EXPECT_EQ(coverFontName(font).toStdString(), c.expected) << c.face;
    }
}

TEST(CoverFontName, ReadsFaceAndStyleBack) {
    // Reading puts a blank before a capital inside the name, except A, so "Book Antiqua" would
    // come back as "BookAntiqua". A suffix that is no style stays part of the face.
    struct Case {
        const char* name;
        const char* face;
        bool bold;
        bool italic;
    } cases[] = {
        {"TimesNewRoman-BoldItalic", "Times New Roman", true, true},
        {"Arial-bold", "Arial", true, false},
        {"CourierNew-ITALIC", "Courier New", false, true},
        {"ArialBlack", "Arial Black", false, false},
        {"BookAntiqua", "BookAntiqua", false, false}, // A gets no blank
        {"Arial-Narrow", "Arial- Narrow", false, false},
        {"Zapf", "Zapf", false, false},
        {"Times New Roman", "Times New Roman", false, false}, // a faceless font's name
    };
    for (const Case& c : cases) {
        const CCoverFont font = coverFontFromName(QString::fromLatin1(c.name));
        EXPECT_EQ(font.face.toStdString(), c.face) << c.name;
        EXPECT_EQ(font.bold, c.bold) << c.name;
        EXPECT_EQ(font.italic, c.italic) << c.name;
    }
}

TEST(CoverFontName, SizeFieldIsTenthsOfAPointTruncatedOnRead) {
    EXPECT_EQ(coverFontSizeField(12), 120);
    // 125 stands for 12.5 points; the half is dropped, not rounded up.
    EXPECT_EQ(coverPointSizeFromField(125), 12);
}

} // namespace
