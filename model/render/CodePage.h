// Texts of cover pages and of the fax server are single bytes of the Windows-1252 code
// page, the one the designer has always run in: Latin-1, plus the printable characters
// Windows puts at 0x80-0x9F (euro sign, curly quotes, dashes). The five bytes Windows
// leaves undefined there (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control characters of
// the same number, so every byte has a character and any stored text survives a load and
// a save byte for byte. Every QString that goes to the client library or into a record
// passes through here, in both directions.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>
#include <string>

// The characters of the bytes; a null pointer gives an empty text.
QString codePageText(const char* bytes);
QString codePageText(QByteArrayView bytes);

// One byte per character; nothing when a character has no byte in the code page.
std::optional<QByteArray> codePageBytes(QStringView text);

// For lookups by a name that came from the code page (the tag catalogue's names): empty
// when a character has no byte, which names nothing.
std::string codePageString(QStringView text);

// Empty when every character has its byte; else the message that names the first one
// that has none.
QString codePageProblem(QStringView text);
