/*
 * Lets tests use the callback interfaces of the XML reader and writer with plain strings. For
 * writing, a string travels as the sink pointer and the callback appends each chunk to it; for
 * parsing, a view on the text shrinks with each read. Both live on the caller's stack, so they
 * last just for the one call. The file helpers work in binary mode, so bytes pass unchanged.
 */
#include "xml_support.h"

#include "client/xml_parse.h"
#include "client/xml_write.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace xmltest {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

namespace {

int appendToString(void* sink, const char* bytes, std::size_t len, char*) {
    static_cast<std::string*>(sink)->append(bytes, len);
    return 0;
}

struct PieceSource {
    std::string_view rest;
    std::size_t piece;
};

int readPieces(void* source, char* buf, std::size_t size, char*) {
    auto* s = static_cast<PieceSource*>(source);
    // With 10 bytes left, a piece of 4 and a larger buffer, successive calls return 4, 4, 2 and
    // then 0.
    std::size_t n = std::min({s->rest.size(), s->piece, size});
    s->rest.copy(buf, n);
    s->rest.remove_prefix(n);
    return int(n);
}

} // namespace

std::string written(const xml_node* tree, bool includeFiles, int* result, char* msg) {
    std::string out;
    char ownMsg[XML_MSG_SIZE] = "";
    int r = xml_write(&out, appendToString, tree, includeFiles, msg ? msg : ownMsg);
    if (result)
        *result = r;
    return out;
}

xml_node* parse(std::string_view text, const char* dir, char* msg, std::size_t piece) {
    PieceSource source{text, piece};
    return xml_parse(&source, readPieces, dir, msg);
}

} // namespace xmltest
