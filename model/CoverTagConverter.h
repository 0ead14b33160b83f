// CCoverTagConverter: turns the tag components of a canvas (text labels, field tags and
// the signature) into the record's `cvrtags` and `sig`, and the record's tags back into
// components. Labels and fields are numbered separately, in canvas order. A single tag
// that cannot be converted is reported and left out; the rest goes on.
#pragma once

#include "client/obj.h"
#include "client/obj_ptr.h"

#include <QString>
#include <vector>

class CCoverReport;
class CODComponent;
class CODModel;
class CTagCatalogue;

class CCoverTagConverter {
public:
    // What it leaves out is told in report.
    CCoverTagConverter(const CTagCatalogue& catalogue, CCoverReport& report)
        : m_catalogue(catalogue), m_report(report) {}

    // Appends one cvrtags element per label and field to header, and sets its sig.
    void Build(const std::vector<CODComponent*>& tags, obj_t* header);

    // Appends the signature, then every usable tag of the record, to the model.
    void Apply(const obj_t* record, CODModel& model);

    // Why a text the record would take from a label or a field (or from one inside a
    // group) cannot go into it: the code page's problem with its first character
    // without a byte, and in *caption how the component is named to the user. Empty
    // when every text fits.
    static QString CharacterProblem(const CODComponent& component, QString* caption);

private:
    bool AddLabel(const CODComponent& label, int tagId, obj_t* header);
    bool AddField(const CODComponent& symbol, int tagId, obj_t* header);
    // True, after telling the user, when one of the component's texts holds a character
    // the code page has no byte for.
    bool Refused(const CODComponent& component);
    // Appends a built tag (null: report why it could not be built); false when left out.
    bool Append(obj_t* header, obj_ptr tag, const QString& caption, const char* overflow,
                const QString& failure);
    void SetSignature(const CODComponent& symbol, obj_t* header);
    void ApplySignature(const obj_t* sig, CODModel& model);
    void ApplyTag(const obj_t* tag, CODModel& model);

    const CTagCatalogue& m_catalogue;
    CCoverReport& m_report;
    obj_t* m_lastTag = nullptr; // the last node of the header's cvrtags, once appended to
};
