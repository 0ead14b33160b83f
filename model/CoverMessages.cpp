/*
 * Builds the refusal shown when a value is too long for its record field, naming the field in a
 * user's words: `cvrdesc` reads as "description".
 */
#include "model/CoverMessages.h"

#include <cstring>

namespace CoverMessages {

QString ValueTooLong(const QString& component, const char* field) {
    static const struct {
        const char* field;
        const char* words;
    } kWords[] = {
        {"tagval", "text"},         {"fontname", "font name"},  {"tagname", "tag name"},
        {"tagdesc", "field name"},  {"pathname", "image path"}, {"cvrname", "name"},
        {"cvrdesc", "description"},
    };
    // A field the table lacks keeps its raw record name in the message.
    QString words = QString::fromLatin1(field);
    for (const auto& entry : kWords)
        if (std::strcmp(entry.field, field) == 0)
            words = tr(entry.words);
    return tr("\"%1\" was not saved: its %2 is too long for a cover page.").arg(component, words);
}

} // namespace CoverMessages
