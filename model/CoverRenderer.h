// CCoverRenderer: a cover page record drawn as the fax recipient would get it: a 1-bit
// page at 200 dots per inch with the background and the placed images (AND, as on the
// designer's page), every label's text, and every field filled with its value. The fax
// server uses it for server-side imaging and thumbnails; cvrtool renders files with it.
//
// Fields without a value and the signature area stay empty. Images that cannot be read
// are left out and named in Problems().
#pragma once

#include "client/obj.h"
#include "kit/MonoBitmap.h"

#include <QHash>
#include <QString>
#include <QStringList>

class CCoverRenderer {
public:
    // tag name (lower case) → text; see coverPreviewSampleValues().
    void SetValues(QHash<QString, QString> values) { m_values = std::move(values); }
    // Where image paths that do not exist as stored are looked for by their last
    // component (the directory of the record's file).
    void SetImageDirectory(const QString& directory) { m_imageDirectory = directory; }

    // The page of the record's page length; null only when the page cannot be allocated.
    CMonoBitmap Render(const obj_t* record);

    const QStringList& Problems() const { return m_problems; }

private:
    void DrawImages(const obj_t* record, CMonoBitmap& page);
    void DrawTexts(const obj_t* record, CMonoBitmap& page);

    QHash<QString, QString> m_values;
    QString m_imageDirectory;
    QStringList m_problems;
};
