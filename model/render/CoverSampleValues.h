// Sample values for a cover page preview. The designer sends them to the server in an
// envelope (obj-env) with its image request; the server reads them back out of the
// envelope into the values of the page's fields, and fills the fields the envelope does
// not carry (the date, the page count) itself. cvrtool renders with the same values.
#pragma once

#include "client/obj.h"

#include <QHash>
#include <QString>
#include <span>

// One value set on the preview envelope: the envelope's field name and the sample text.
struct CCoverEnvelopeValue {
    const char* field;
    const char* text; // null for coverpage, which carries the page's own name
};

// The values of the preview request, in the order they are set on the envelope. The
// order matters to the envelope: tofnum starts the recipient that the names after it
// fill in.
std::span<const CCoverEnvelopeValue> coverPreviewEnvelopeValues();

// A new envelope with every preview value set in that order, coverpage = coverPage;
// null when there is no memory. The caller frees it. A value the envelope has no place
// for at its turn (numpgs comes before any recipient exists; company names no field of
// the envelope) is left out: the server fills those fields itself.
obj_t* coverNewPreviewEnvelope(const QString& coverPage);

// tag name (lower case) → sample text, the date sent ("std") as today's date.
QHash<QString, QString> coverPreviewSampleValues();

// tag name (lower case) → the value an envelope carries for that tag's field; tags whose
// field the envelope leaves empty are absent. A time is given as hh:mm:ss.
QHash<QString, QString> coverValuesFromEnvelope(const obj_t* envelope);

// "tag=value" lines (blank lines and lines beginning "#" skipped; tag names folded to
// lower case) merged over values. False, with the 1-based line number in *badLine, when
// a line has no "=".
bool coverParseSampleValues(const QString& text, QHash<QString, QString>& values,
                            int* badLine = nullptr);
