/*
 * Checks an ID against the code page first, then for what would break a folder path; the first
 * problem found gives the message.
 */
#include "app/session/UserId.h"

#include "model/render/CodePage.h"

#include <QCoreApplication>

QString UserIdProblem(const QString& user) {
    if (const QString problem = codePageProblem(user); !problem.isEmpty())
        return problem;
    // Only the whole ID counts: "a..b" passes, ".." does not.
    bool bad = user == QLatin1String(".") || user == QLatin1String("..");
    for (const QChar c : user)
        bad |= c == u'/' || c == u'\\' || c.category() == QChar::Other_Control;
    if (!bad)
        return {};
    return QCoreApplication::translate(
               "UserId", "\"%1\" cannot be used as a user ID: it may not be \".\" or \"..\" nor "
                         "hold \"/\", \"\\\" or control characters.")
        .arg(user);
}
