// Sample values for a cover page preview: for each tag name the text a rendered preview
// shows in its place, and the envelope field that carries that text in a server-side
// imaging request.
#pragma once

#include <QHash>
#include <QString>

struct CCoverSampleValue {
    const char* tagName;  // as stored in the record's `tagname`
    const char* envField; // the obj-env field the preview request fills, or nullptr
    const char* text;     // the preview's sample text
};

// The table, in the order the preview request sends its values. The date sent is not
// part of it: the server fills it itself.
const CCoverSampleValue* coverSampleValueTable(int* count);

// tag name (lower case) → sample text, the date sent ("std") as today's date.
QHash<QString, QString> coverPreviewSampleValues();

// "tag=value" lines (blank lines and lines beginning "#" skipped; tag names folded to
// lower case) merged over values. False, with the 1-based line number in *badLine, when
// a line has no "=".
bool coverParseSampleValues(const QString& text, QHash<QString, QString>& values,
                            int* badLine = nullptr);
