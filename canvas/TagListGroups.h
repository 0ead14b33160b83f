// Where the tag list bar shows each tag of the catalogue: its group, the symbol id the bar
// writes into the catalogue entry and the picture it shows. Tag names compare without
// regard to case; a name the bar does not know goes to User Defined Tags with the generic
// picture, and cli (Client ID) and tin (To Info) are not shown at all.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

enum class TagListGroup { General, Sender, Recipient, Company, UserDefined };

inline constexpr int kTagListGroupCount = 5;

struct CTagListPlace {
    TagListGroup group;
    int symbolId;
    const char* icon; // base name under ":/icons/tags/", "-32.svg" and "-16.svg"
};

// Nothing for the tags the bar leaves out.
std::optional<CTagListPlace> tagListPlace(std::string_view tagName);

// "General Tags" … "User Defined Tags".
QString tagListGroupCaption(TagListGroup group);
