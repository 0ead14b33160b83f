// What a journey reads back from a saved cover page file: its labels and fields with
// their places, and how many images it names. Only the fields the journeys check.
#pragma once

#include <sstream>
#include <string>
#include <vector>

struct SavedTag {
    std::string name;  // a field's tag name, empty for a label
    std::string value; // a label's text
    int left = -1;
    int top = -1;
};

struct SavedCoverPage {
    std::vector<SavedTag> tags;
    int images = 0;

    static SavedCoverPage parse(const std::string& text) {
        SavedCoverPage page;
        std::istringstream in(text);
        std::string line;
        SavedTag* tag = nullptr;
        while (std::getline(in, line)) {
            const std::size_t start = line.find_first_not_of('\t');
            if (start == std::string::npos)
                continue;
            const std::string entry = line.substr(start);
            const std::size_t equals = entry.find('=');
            const std::string key = entry.substr(0, equals);
            const std::string value = equals == std::string::npos ? "" : entry.substr(equals + 1);
            if (key == "objbeg" && value == "obj-cvrtag")
                tag = &page.tags.emplace_back();
            else if (key == "objend" && value == "obj-cvrtag")
                tag = nullptr;
            else if (key == "objbeg" && value == "obj-bitmap")
                ++page.images;
            else if (tag && key == "tagname")
                tag->name = value;
            else if (tag && key == "tagval")
                tag->value = value;
            else if (tag && key == "left")
                tag->left = std::stoi(value);
            else if (tag && key == "top")
                tag->top = std::stoi(value);
        }
        return page;
    }

    const SavedTag* label(const std::string& text) const {
        for (const SavedTag& tag : tags)
            if (tag.name.empty() && tag.value == text)
                return &tag;
        return nullptr;
    }
    const SavedTag* firstField() const {
        for (const SavedTag& tag : tags)
            if (!tag.name.empty())
                return &tag;
        return nullptr;
    }
};
