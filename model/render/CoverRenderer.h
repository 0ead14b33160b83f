// CCoverRenderer: a cover page record drawn as the fax recipient would get it: a 1-bit
// page at 200 dots per inch with the background and the placed images (AND, as on the
// designer's page), every label's text, and every field filled with its value in the
// field's box, font and justification. The fax server uses it for server-side imaging and
// thumbnails; cvrtool renders files with it.
//
// Fields without a value and the signature area stay empty. Images that cannot be read
// are left out and named in Problems(); so are positions beyond the coordinate bound, which
// are clamped to it.
#pragma once

#include "client/obj.h"
#include "kit/imaging/MonoBitmap.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class QFont;
class QPainter;
class QRect;
struct CCoverTag;

// The record's labels and fields that a page shows, in list order (a tag of an unknown
// type is no more shown than the designer loads it).
std::vector<CCoverTag> coverShownTags(const obj_t* record);

// The font a label or field is drawn with, its size in page units (200 per inch).
QFont coverTagFont(const CCoverTag& tag);
// Whether value, drawn in the tag's font, is wider or (line by line) taller than the
// tag's box.
bool coverValueOverflows(const CCoverTag& tag, const QString& value);

// Where the renderer draws its texts: each text asks for a painter covering the extent its
// pixels can reach, and is finished before the next begins.
class CCoverTextTarget {
public:
    virtual ~CCoverTextTarget() = default;
    virtual QPainter& Begin(const QRect& extent) = 0;
    virtual void End() = 0;
};

class CCoverRenderer {
public:
    // tag name (lower case) → text; see coverPreviewSampleValues().
    void SetValues(QHash<QString, QString> values) { m_values = std::move(values); }
    // Where image paths that do not exist as stored are looked for by their last
    // component (the directory of the record's file).
    void SetImageDirectory(const QString& directory) { m_imageDirectory = directory; }
    // Outlines the box of every field whose value overflows it (the long-values preview).
    void SetOutlineOverflows(bool outline) { m_outlineOverflows = outline; }

    // The page of the record's page length; null only when the page cannot be allocated.
    CMonoBitmap Render(const obj_t* record);
    // The same page drawn by a painter whose coordinates are the page's units (200 per
    // inch), for devices that keep text as text (PDF): the images as one 1-bit picture,
    // then the texts. False only when the page cannot be allocated.
    bool Paint(QPainter& painter, const obj_t* record);

    const QStringList& Problems() const { return m_problems; }
    // The fields of the last page drawn whose value overflowed their box, by tag name.
    const QStringList& Overflows() const { return m_overflows; }

private:
    CMonoBitmap ComposeImages(const obj_t* record);
    // Draws every label and field value (and the outlines of overflowing fields).
    void DrawTexts(CCoverTextTarget& target, const obj_t* record);

    QHash<QString, QString> m_values;
    QString m_imageDirectory;
    QStringList m_problems;
    QStringList m_overflows;
    bool m_outlineOverflows = false;
};
