// User ids name folders here (Users/<id>) and accounts on the fax server.
#pragma once

#include <QString>

// Empty when the id is usable; else the message to show. Refused: "/", "\", control
// characters, "." and "..", and characters outside the code page (model/render/CodePage.h). An
// empty id is usable (the folder Users/Covers).
QString UserIdProblem(const QString& user);
