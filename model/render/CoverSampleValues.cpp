/*
 * Keeps one table of preview texts and one table that ties page tags to envelope fields, and
 * converts between the two forms. On the sending side the texts are written into a new envelope;
 * on the receiving side the tag table is walked to read an envelope back into a hash keyed by tag
 * name. The same hash can be built directly from the samples, without an envelope, and "tag=value"
 * lines can then be merged over it. The tables are constant, so the functions share no changing
 * state.
 */
#include "model/render/CoverSampleValues.h"

#include "model/render/CodePage.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <cstring>

namespace {

// The designer's sample texts (its strings 2048 to 2070), in the request's order.
constexpr std::array<CCoverEnvelopeValue, 25> kEnvelope{{
    {"coverpage", nullptr},
    {"frname", "Preview From Name"},
    {"frcomp", "Preview From Company"},
    {"frfnum", "555-1212"},
    {"frvnum", "222-1212"},
    {"subject", "Preview Subject"},
    {"usrtag1", "Preview User Tag 1"},
    {"usrtag2", "Preview User Tag 2"},
    {"usrtag3", "Preview User Tag 3"},
    {"usrtag4", "Preview User Tag 4"},
    {"numpgs", "1"},
    {"tofnum", "555-4321"},
    {"tovnum", "222-4321"},
    {"toname", "Preview To Name"},
    {"tocomp", "Preview To Company"},
    {"toinfo", "Preview To Info"},
    {"company", "Preview Company"},
    {"addr1", "Preview Address Line 1"},
    {"addr2", "Preview Address Line 2"},
    {"addr3", "Preview Address Line 3"},
    {"costcode", "Preview Cost Code"},
    {"appref", "Preview Application Reference"},
    {"country", "Preview Country"},
    {"email", "Preview Email"},
    {"sendtime", "12:01:01"},
}};

// Which envelope field fills which tag. The user's address, country and e-mail tags and
// the sender's share the envelope's one set of fields.
struct CTagField {
    const char* tagName;
    const char* envField;
};
// Several tags may name one field, as ua1 and fa1 both do addr1, so the table is walked by tag and
// not by field. The tag names are lower case because they become the hash keys unchanged.
constexpr std::array<CTagField, 29> kTagFields{{
    {"fnm", "frname"},   {"fco", "frcomp"},  {"ffn", "frfnum"},   {"fvn", "frvnum"},
    {"sub", "subject"},  {"tg1", "usrtag1"}, {"tg2", "usrtag2"},  {"tg3", "usrtag3"},
    {"tg4", "usrtag4"},  {"npg", "numpgs"},  {"tfn", "tofnum"},   {"tvn", "tovnum"},
    {"tnm", "toname"},   {"tco", "tocomp"},  {"tin", "toinfo"},   {"ucp", "company"},
    {"ua1", "addr1"},    {"ua2", "addr2"},   {"ua3", "addr3"},    {"fa1", "addr1"},
    {"fa2", "addr2"},    {"fa3", "addr3"},   {"cst", "costcode"}, {"arf", "appref"},
    {"uct", "country"},  {"fcn", "country"}, {"uem", "email"},    {"fem", "email"},
    {"stt", "sendtime"},
}};

// The client id is no preview value; the server knows whose page it images.
constexpr const char* kClientIdTag = "cli";
constexpr const char* kClientIdSample = "Preview Client ID";

// Null means either an unknown field or coverpage, whose entry has no text; no tag in kTagFields
// refers to coverpage.
const char* envelopeText(const char* field) {
    for (const CCoverEnvelopeValue& value : kEnvelope)
        if (std::strcmp(value.field, field) == 0)
            return value.text;
    return nullptr;
}

// A time field's text is the 14 digits yyyymmddhhmmss; a fax shows its clock part.
QString timeOfDay(const QString& text) {
    // Text of another length passes unchanged, so the sample "12:01:01" with its eight characters
    // is not cut up.
    if (text.size() != 14)
        return text;
    // Characters 0 to 7 are the date; from yyyymmdd120101 the pairs at 8, 10 and 12 give 12:01:01.
    return text.mid(8, 2) + QLatin1Char(':') + text.mid(10, 2) + QLatin1Char(':') + text.mid(12, 2);
}

} // namespace

std::span<const CCoverEnvelopeValue> coverPreviewEnvelopeValues() {
    return kEnvelope;
}

obj_t* coverNewPreviewEnvelope(const QString& coverPage) {
    obj_t* envelope = obj_create("obj-env");
    if (envelope == nullptr)
        return nullptr;
    // Held in a local for the whole loop, since c_str() points into it.
    const std::string name = codePageString(coverPage);
    for (const CCoverEnvelopeValue& value : kEnvelope)
        obj_set_text(envelope, value.field, value.text ? value.text : name.c_str());
    return envelope;
}

QHash<QString, QString> coverPreviewSampleValues() {
    QHash<QString, QString> values;
    for (const CTagField& tag : kTagFields)
        values.insert(QString::fromLatin1(tag.tagName),
                      QString::fromUtf8(envelopeText(tag.envField)));
    values.insert(QString::fromLatin1(kClientIdTag), QString::fromLatin1(kClientIdSample));
    // Neither "std" nor "cli" stands in kTagFields, so coverValuesFromEnvelope() does not yield
    // them and its caller has to add them.
    values.insert(QStringLiteral("std"), QDate::currentDate().toString(Qt::ISODate));
    return values;
}

QHash<QString, QString> coverValuesFromEnvelope(const obj_t* envelope) {
    QHash<QString, QString> values;
    for (const CTagField& tag : kTagFields) {
        char buffer[OBJ_TEXT_BUF];
        const char* text = obj_get_text(envelope, tag.envField, buffer);
        if (text == nullptr || *text == '\0')
            continue;
        // Converted at once, because the text may lie in buffer, which ends with this pass of the
        // loop.
        QString value = codePageText(text);
        const obj_field* field = obj_find_field(envelope, tag.envField);
        // The field's declared kind decides, not the look of the text: a subject of 14 digits
        // stays as it is.
        if (field != nullptr && field->kind == TYP_TIME)
            value = timeOfDay(value);
        values.insert(QString::fromLatin1(tag.tagName), value);
    }
    return values;
}

// Lines are merged as they are read, so on failure the values from the lines before the bad one
// have already been stored. A tag given twice keeps its last value.
bool coverParseSampleValues(const QString& text, QHash<QString, QString>& values, int* badLine) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Only a "#" in the first column starts a comment; with a space before it the line is
        // parsed like any other and needs an "=".
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            if (badLine != nullptr)
                *badLine = int(i + 1);
            return false;
        }
        // The first "=" divides the line and the value is not trimmed: "SUB = a=b" stores " a=b"
        // under "sub".
        values.insert(line.left(equals).trimmed().toLower(), line.mid(equals + 1));
    }
    return true;
}
