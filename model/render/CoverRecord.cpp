/*
 * Translates between cover page records and plain structures. Each builder creates an object, sets
 * its fields in a chain that stops at the first refusal, and releases the object to the caller
 * only when all were taken; until then an obj_ptr holds it, so an early return frees it. Readers
 * go the other way, putting defaults in place of unset numbers and bounding coordinates. Labels
 * and fields carry the descent offset in `top`, added by setTagCommon and removed by coverReadTag,
 * so those two must change together.
 */
#include "model/render/CoverRecord.h"

#include "client/enums.h"
#include "client/obj_ptr.h"
#include "model/render/CodePage.h"
#include "model/render/CoverPaper.h"
#include "model/render/TagCatalogue.h"

#include <QFile>
#include <algorithm>

namespace {

// Sets a string field, leaving the field's name in *overflow when it does not fit (or
// holds a character the code page has no byte for).
bool setText(obj_t* obj, const char* field, const QString& text, const char** overflow) {
    const std::optional<QByteArray> bytes = codePageBytes(text);
    if (bytes && obj_set_str(obj, field, bytes->constData()) == 0)
        return true;
    // Only text and path fields leave their name here. A refused number, enum or flag makes a
    // builder return null with *overflow as the caller set it, so it should start out null.
    if (overflow != nullptr)
        *overflow = field;
    return false;
}

// An image's path names a file of this computer, so it keeps the file system's encoding.
bool setPath(obj_t* bitmap, const QString& path, const char** overflow) {
    if (obj_set_str(bitmap, "pathname", QFile::encodeName(path).constData()) == 0)
        return true;
    if (overflow != nullptr)
        *overflow = "pathname";
    return false;
}

// topOffset is the descent offset for tags and 0 for bitmaps and the signature. A refusal part of
// the way leaves the earlier fields set, so the object has to be dropped, as the builders do.
bool setRect(obj_t* obj, const CCoverRect& rect, int topOffset) {
    return obj_set_word(obj, "left", rect.left) == 0 &&
           obj_set_word(obj, "top", rect.top + topOffset) == 0 &&
           obj_set_word(obj, "width", rect.width) == 0 &&
           obj_set_word(obj, "height", rect.height) == 0;
}

// The fields a label and a field share: position with the descent offset, the fixed
// layout values, the justification and the font.
bool setTagCommon(obj_t* tag, int tagId, int tagType, const CCoverRect& rect,
                  const CCoverFont& font, int justify, const char** overflow) {
    // A label placed at top 100 is stored with top 103.
    return obj_set_word(tag, "tagid", tagId) == 0 && obj_set_enum(tag, "tagtype", tagType) == 0 &&
           setRect(tag, rect, kCoverDescentOffset) && obj_set_word(tag, "tagcols", 0) == 0 &&
           obj_set_word(tag, "tagrows", 0) == 0 && obj_set_enum(tag, "tagjust", justify) == 0 &&
           setText(tag, "fontname", coverFontName(font), overflow) &&
           obj_set_word(tag, "fontsize", coverFontSizeField(font.pointSize)) == 0 &&
           obj_set_bool(tag, "xparent", 0) == 0;
}

// Without this, the marker of an unset field would be taken for a real number and go on into the
// arithmetic.
int wordOrZero(const obj_t* obj, const char* field) {
    const int32_t value = obj_get_word(obj, field);
    return value == OBJ_UNSET ? 0 : value;
}

// A position field within the coordinate bound; clamped (and noted) when beyond it.
int coordinate(const obj_t* obj, const char* field, bool& clamped) {
    const int value = wordOrZero(obj, field);
    const int bounded = std::clamp(value, -kCoverCoordinateMax, kCoverCoordinateMax);
    // The flag is only ever turned on here, so one flag can gather the outcome of all four fields
    // of a rectangle.
    clamped = clamped || bounded != value;
    return bounded;
}

// The values must stay in the member order of CCoverRect. Negative widths and heights pass
// through, down to the bound.
CCoverRect readRect(const obj_t* obj, bool& clamped) {
    return {coordinate(obj, "left", clamped), coordinate(obj, "top", clamped),
            coordinate(obj, "width", clamped), coordinate(obj, "height", clamped)};
}

} // namespace

// Each measure is rounded on its own, so odd ones do not survive the round trip: a width of 201
// units becomes 101 hundredths and comes back as 202.
CCoverRect coverRectFromUnits(const QRect& bounds) {
    return {coverHundredths(bounds.x()), coverHundredths(bounds.y()),
            coverHundredths(bounds.width()), coverHundredths(bounds.height())};
}

QRect coverRectToUnits(const CCoverRect& rect) {
    return QRect(coverUnitsFromHundredths(rect.left), coverUnitsFromHundredths(rect.top),
                 coverUnitsFromHundredths(rect.width), coverUnitsFromHundredths(rect.height));
}

QString coverText(const obj_t* obj, const char* field) {
    const char* text = obj_get_str(obj, field);
    return codePageText(text);
}

const char* coverRecordRawName(const obj_t* record) {
    // A null record gives null here instead of reaching the field lookup.
    return record ? obj_get_str(record, "cvrname") : nullptr;
}

QString coverRecordName(const obj_t* record) {
    return codePageText(coverRecordRawName(record));
}

QString coverRecordDescription(const obj_t* record) {
    return coverText(record, "cvrdesc");
}

// An unset or unknown `pglength` reads as Letter, so None is not a possible result.
CoverPageType coverRecordPageType(const obj_t* record) {
    return coverPageTypeFromLength(obj_get_str(record, "pglength"));
}

const unsigned char* coverRecordThumbnail(const obj_t* record) {
    // The bits sit in an object of their own that the record refers to, so the reference is tested
    // before its data is asked for.
    const obj_t* thumbnail = obj_get_ref(record, "thumbnail");
    return thumbnail != nullptr
               ? static_cast<const unsigned char*>(obj_get_data(thumbnail, "thumb"))
               : nullptr;
}

obj_t* coverNewHeader(const QString& name, const QString& description, CoverPageType pageType,
                      const CCoverGrid& grid, const char** overflow) {
    obj_ptr header(obj_create("obj-cvrinfo"));
    if (!header)
        return nullptr;
    // coverPaper gives Letter for None, so such a header is written with "letter" and 1100.
    const CCoverPaper& paper = coverPaper(pageType);
    if (!setText(header.get(), "cvrname", name, overflow) ||
        !setText(header.get(), "cvrdesc", description, overflow) ||
        obj_set_str(header.get(), "cvrtype", "pcl") != 0 ||
        obj_set_str(header.get(), "pglength", paper.pglength) != 0 ||
        obj_set_word(header.get(), "height", paper.heightField) != 0 ||
        !setText(header.get(), "preferences", coverPreferencesText(grid), overflow))
        return nullptr;
    return header.release();
}

obj_t* coverNewLabel(int tagId, const QString& text, const CCoverRect& rect, const CCoverFont& font,
                     int justify, const char** overflow) {
    obj_ptr tag(obj_create("obj-cvrtag"));
    if (!tag)
        return nullptr;
    QString flat = text;
    // Each character is replaced on its own, so a CR LF pair becomes two blanks.
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (!setText(tag.get(), "tagval", flat, overflow) ||
        !setTagCommon(tag.get(), tagId, kTagTypeDef, rect, font, justify, overflow))
        return nullptr;
    return tag.release();
}

obj_t* coverNewField(int tagId, const QString& tagName, const QString& displayName, int tagType,
                     const CCoverRect& rect, const CCoverFont& font, int justify,
                     const char** overflow) {
    obj_ptr tag(obj_create("obj-cvrtag"));
    if (!tag)
        return nullptr;
    // The value itself is not stored: the renderer looks it up by this tag name, in lower case,
    // when it draws.
    if (!setText(tag.get(), "tagname", tagName, overflow) ||
        !setText(tag.get(), "tagdesc", displayName, overflow) ||
        !setTagCommon(tag.get(), tagId, tagType, rect, font, justify, overflow))
        return nullptr;
    return tag.release();
}

obj_t* coverNewBitmap(int tagId, const QString& path, const CCoverRect& rect, bool background,
                      const char** overflow) {
    obj_ptr bitmap(obj_create("obj-bitmap"));
    if (!bitmap)
        return nullptr;
    // Only the corner moves, the size stays: left -50 with width 200 is written as left 0, width
    // 200, which puts the right edge at 200 instead of 150.
    CCoverRect onPage = rect;
    onPage.left = rect.left < 0 ? 0 : rect.left;
    onPage.top = rect.top < 0 ? 0 : rect.top;
    if (obj_set_word(bitmap.get(), "tagid", tagId) != 0 || !setPath(bitmap.get(), path, overflow) ||
        !setRect(bitmap.get(), onPage, 0) ||
        obj_set_bool(bitmap.get(), "bkgd", background ? 1 : 0) != 0 ||
        obj_set_bool(bitmap.get(), "xparent", 0) != 0)
        return nullptr;
    return bitmap.release();
}

// Id, path and flags are left unset; coverReadImage turns an unset id into 0 and an unset path
// into an empty one.
obj_t* coverNewSignature(const CCoverRect& rect) {
    obj_ptr sig(obj_create("obj-bitmap"));
    if (!sig || !setRect(sig.get(), rect, 0))
        return nullptr;
    return sig.release();
}

// last belongs to one list of one record and must be null again before another list is begun, or
// the element would be linked into the earlier one. On -1 it is unchanged.
int coverAppendToList(obj_t* record, const char* listField, obj_t* element, obj_t*& last) {
    obj_t* node = lst_node(element);
    if (node == nullptr)
        return -1;
    // The field refers to the list's first node, so it is set for the first element only; later
    // nodes are linked behind it.
    obj_t* list = obj_get_ref(record, listField);
    if (list == nullptr) {
        if (obj_set_ref(record, listField, node) != 0) {
            // The record did not take the node, so it has to be freed here.
            lst_free_node(node);
            return -1;
        }
        last = node;
        return 0;
    }
    // From the known last node the walk is a step at most (none unless someone else
    // appended in between).
    lst_append(lst_last(last ? last : list), node);
    last = node;
    return 0;
}

CCoverTag coverReadTag(const obj_t* tag) {
    CCoverTag out;
    out.tagId = wordOrZero(tag, "tagid");
    // Passed on unchecked; coverShownTags drops the types outside the range it draws.
    out.tagType = obj_get_enum(tag, "tagtype");
    out.tagName = coverText(tag, "tagname");
    out.tagDesc = coverText(tag, "tagdesc");
    out.tagVal = coverText(tag, "tagval");
    out.rect = readRect(tag, out.clamped);
    // Done after readRect has bounded `top`, so the subtraction cannot overflow. A stored 103
    // gives 100, and an unset top gives -3.
    out.rect.top -= kCoverDescentOffset;
    out.font = coverFontFromName(coverText(tag, "fontname"));
    const int32_t size = obj_get_word(tag, "fontsize");
    // An unset fontsize leaves the size that coverFontFromName returned.
    if (size != OBJ_UNSET)
        out.font.pointSize = coverPointSizeFromField(size);
    const int32_t justify = obj_get_enum(tag, "tagjust");
    // This relies on the justify values running without foreign ones between JUS_LFIT and
    // JUS_RCLIP; a value outside keeps the default of CCoverTag.
    if (justify >= JUS_LFIT && justify <= JUS_RCLIP)
        out.justify = justify;
    return out;
}

CCoverImage coverReadImage(const obj_t* bitmap) {
    CCoverImage out;
    out.tagId = wordOrZero(bitmap, "tagid");
    const char* path = obj_get_str(bitmap, "pathname");
    // Must mirror the encoding used in setPath; the code page used for the other strings could
    // change the file's name.
    out.path = path == nullptr ? QString() : QFile::decodeName(path);
    out.rect = readRect(bitmap, out.clamped);
    // Anything but 1 reads as an ordinary image, which is drawn in its own rectangle and not over
    // the whole page.
    out.background = obj_get_bool(bitmap, "bkgd") == 1;
    return out;
}
