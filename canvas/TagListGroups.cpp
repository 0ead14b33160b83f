/*
 * Maps a tag name to its group, symbol id and picture through a fixed table, and a group to its
 * translated caption. A lookup first drops the two hidden names, then searches the table, and
 * falls back to the generic place.
 */
#include "canvas/TagListGroups.h"

#include <QCoreApplication>
#include <algorithm>
#include <iterator>

namespace {

struct Row {
    const char* tagName;
    TagListGroup group;
    int symbolId;
};

using G = TagListGroup;

// Names are in lower case because each is also its picture's base name. The search is linear and
// the first match wins, so order is free but a repeated name would be ignored.
constexpr Row kRows[] = {
    {"sub", G::General, 144},     {"npg", G::General, 141},     {"ntf", G::General, 140},
    {"sig", G::General, 201},     {"std", G::General, 142},     {"stt", G::General, 143},
    {"cst", G::General, 264},     {"arf", G::General, 262},     {"fco", G::Sender, 151},
    {"ffn", G::Sender, 137},      {"fnm", G::Sender, 138},      {"fvn", G::Sender, 139},
    {"fa1", G::Sender, 266},      {"fa2", G::Sender, 267},      {"fa3", G::Sender, 268},
    {"fcn", G::Sender, 269},      {"fem", G::Sender, 270},      {"tco", G::Recipient, 135},
    {"tfn", G::Recipient, 145},   {"tnm", G::Recipient, 134},   {"tvn", G::Recipient, 146},
    {"ua1", G::Company, 205},     {"ua2", G::Company, 206},     {"ua3", G::Company, 207},
    {"ucp", G::Company, 197},     {"uct", G::Company, 198},     {"uem", G::Company, 199},
    {"ufp", G::Company, 200},     {"uvp", G::Company, 202},     {"tg1", G::UserDefined, 148},
    {"tg2", G::UserDefined, 149}, {"tg3", G::UserDefined, 150}, {"tg4", G::UserDefined, 136},
};

constexpr CTagListPlace kOther{G::UserDefined, 208, "other"};

// Folds only A to Z, whatever the locale: 'S' (83) becomes 's' (115). Names of different lengths
// never match, so "su" is not "sub".
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
    });
}

} // namespace

std::optional<CTagListPlace> tagListPlace(std::string_view tagName) {
    // Tested before the table, since these names are not in it and would otherwise end up under
    // User Defined Tags.
    if (sameName(tagName, "cli") || sameName(tagName, "tin"))
        return std::nullopt;
    const auto* row = std::find_if(std::begin(kRows), std::end(kRows), [tagName](const Row& r) {
        return sameName(tagName, r.tagName);
    });
    if (row == std::end(kRows))
        return kOther;
    // The icon comes from the table, not from the argument, so "SUB" still finds the lower-case
    // file, and the pointer stays valid after the caller's string is gone.
    return CTagListPlace{row->group, row->symbolId, row->tagName};
}

QString tagListGroupCaption(TagListGroup group) {
    // In the order of TagListGroup, whose value is the index. The macro only marks the texts for
    // translation; the lookup below happens at each call and needs the same "TagList" context.
    static const char* const captions[] = {
        QT_TRANSLATE_NOOP("TagList", "General Tags"),
        QT_TRANSLATE_NOOP("TagList", "Sender Tags"),
        QT_TRANSLATE_NOOP("TagList", "Recipient Tags"),
        QT_TRANSLATE_NOOP("TagList", "Company Tags"),
        QT_TRANSLATE_NOOP("TagList", "User Defined Tags"),
    };
    return QCoreApplication::translate("TagList", captions[static_cast<int>(group)]);
}
