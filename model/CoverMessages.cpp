/*
 * Words the message for a cover page value that is too long, turning the record's field name into
 * a phrase for the user.
 */
#include "model/CoverMessages.h"

#include <cstring>

namespace CoverMessages {

QString ValueTooLong(const QString& component, const char* field) {
    static const struct {
        const char* field;
        const char* words;
    } kWords[] = {
        {"tagval", QT_TRANSLATE_NOOP("CoverMessages", "text")},
        {"fontname", QT_TRANSLATE_NOOP("CoverMessages", "font name")},
        {"tagname", QT_TRANSLATE_NOOP("CoverMessages", "tag name")},
        {"tagdesc", QT_TRANSLATE_NOOP("CoverMessages", "field name")},
        {"pathname", QT_TRANSLATE_NOOP("CoverMessages", "image path")},
        {"cvrname", QT_TRANSLATE_NOOP("CoverMessages", "name")},
        {"cvrdesc", QT_TRANSLATE_NOOP("CoverMessages", "description")},
    };
    // A field missing from the table is shown by its raw name.
    QString words = QString::fromLatin1(field);
    for (const auto& entry : kWords)
        if (std::strcmp(entry.field, field) == 0)
            words = tr(entry.words);
    // Both values go in through one arg call, so a %2 inside the component's name stays as typed.
    return tr("\"%1\" was not saved: its %2 is too long for a cover page.").arg(component, words);
}

} // namespace CoverMessages
