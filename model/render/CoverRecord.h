// Building and reading the parts of a cover page record (obj-cvrinfo with its obj-cvrtag,
// obj-bitmap and sig entries), field by field. Positions are hundredths of an inch from
// the page's top-left corner; the callers convert from canvas units (CoverPaper.h).
//
// Builders return a new object owned by the caller (hold it in an obj_ptr), or null when
// a value does not fit its field; the name of that field is then left in *overflow (when
// given) so that the caller can say which part of which component was refused.
#pragma once

#include "client/obj.h"
#include "model/render/CoverFont.h"
#include "model/render/CoverGrid.h"
#include "model/render/CoverPaper.h"

#include <QRect>
#include <QString>

// Rectangle in hundredths of an inch.
struct CCoverRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const CCoverRect&) const = default;
};

// Canvas bounds (logical units) as record hundredths, and back.
CCoverRect coverRectFromUnits(const QRect& bounds);
QRect coverRectToUnits(const CCoverRect& rect);

// Added to `top` of every label and field on writing and taken off on reading. It stands
// for the descent of the canvas's default font on the screen the page was made on; a
// constant keeps the files independent of the screen.
inline constexpr int kCoverDescentOffset = 3;

// Positions read from a record lie within ±kCoverCoordinateMax hundredths; values beyond
// it are hostile or damaged (no page is that large) and are clamped on reading, so that
// the descent offset, the conversion to canvas units and sums of left and width cannot
// overflow. Twice the bound is the kit's own coordinate bound.
inline constexpr int kCoverCoordinateMax = 1 << 23;

inline constexpr int kJustifyLeftFit = 0x0b01;

// The header: name, description, "pcl", the page length and height of the page type and
// the grid settings. No lists yet.
obj_t* coverNewHeader(const QString& name, const QString& description, CoverPageType pageType,
                      const CCoverGrid& grid, const char** overflow = nullptr);

// A text label: typ-def, its text with CR and LF turned into blanks, top plus the
// descent offset; justify is its justify-type.
obj_t* coverNewLabel(int tagId, const QString& text, const CCoverRect& rect, const CCoverFont& font,
                     int justify, const char** overflow = nullptr);

// A field tag: tag name, display name as tagdesc, the catalogue's type; no tagval.
obj_t* coverNewField(int tagId, const QString& tagName, const QString& displayName, int tagType,
                     const CCoverRect& rect, const CCoverFont& font, int justify,
                     const char** overflow = nullptr);

// An element of `bitmaps`; a negative left or top is written as 0.
obj_t* coverNewBitmap(int tagId, const QString& path, const CCoverRect& rect, bool background,
                      const char** overflow = nullptr);

// The `sig` area: only the rectangle, no descent offset.
obj_t* coverNewSignature(const CCoverRect& rect);

// Appends an element to the list field of a record (cvrtags or bitmaps), creating the
// list on the first element. The record takes the element. 0 or -1. last is the list's
// last node as the caller knows it (null: not yet known) and is left at the new one, so
// that a list built one element at a time is not walked again for every element.
int coverAppendToList(obj_t* record, const char* listField, obj_t* element, obj_t*& last);

// A cvrtags element as the canvas needs it back: top without the descent offset, the
// font from its name and fontsize.
struct CCoverTag {
    int tagId = 0;
    int tagType = 0;
    QString tagName;
    QString tagDesc;
    QString tagVal;
    CCoverRect rect;
    CCoverFont font;
    int justify = kJustifyLeftFit; // a justify-type; unset or unknown values read as left, fit
    bool clamped = false;          // a position lay beyond kCoverCoordinateMax
};
CCoverTag coverReadTag(const obj_t* tag);

// A bitmaps element (or `sig`, which has no path).
struct CCoverImage {
    int tagId = 0;
    QString path;
    CCoverRect rect;
    bool background = false;
    bool clamped = false; // a position lay beyond kCoverCoordinateMax
};
CCoverImage coverReadImage(const obj_t* bitmap);

// The text of a string field of the record, empty when unset.
QString coverText(const obj_t* obj, const char* field);

// The header's name as stored (the server's code page; null when unset), and the name
// and description as text.
const char* coverRecordRawName(const obj_t* record);
QString coverRecordName(const obj_t* record);
QString coverRecordDescription(const obj_t* record);
// The page type the header's `pglength` names.
CoverPageType coverRecordPageType(const obj_t* record);
// The bits of the 128 × 136 thumbnail the server sends with a record's information, one
// bit a pixel, rows of 16 bytes; null when it sent none. Owned by the record.
const unsigned char* coverRecordThumbnail(const obj_t* record);
