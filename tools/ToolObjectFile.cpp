/*
 * Loads an object file whole, picks the XML or the line parser and returns the object with the
 * paths of the files it brought along. toolReadObjectFile runs readAll first and then readXml or
 * readLines, which fill the same ToolObjectFile: an object on success, an error text otherwise.
 * The received files are found in two ways: from the parsed tree's file nodes in XML, from the
 * finished object's path fields in the line form.
 */
#include "tools/ToolObjectFile.h"

#include "client/lineform.h"
#include "client/objpaths.h"
#include "client/xml_obj.h"
#include "client/xml_parse.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The whole of path ("-": standard input), or false with the reason in *why.
bool readAll(const std::string& path, std::string* text, std::string* why) {
    const bool fromStdin = path == "-";
    FILE* file = fromStdin ? stdin : std::fopen(path.c_str(), "rb");
    if (!file) {
        *why = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file)) > 0)
        text->append(buf, n);
    // fread returns 0 at the end and on an error alike; ferror tells them apart and has to be
    // asked before the stream is closed.
    const bool good = !std::ferror(file);
    if (!good)
        *why = "cannot read " + path + ": " + std::strerror(errno);
    if (!fromStdin)
        std::fclose(file);
    return good;
}

// Empty or all-blank text counts as the line form, so it goes to readLines.
ObjectForm formOf(const std::string& text) {
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            return c == '<' ? ObjectForm::Xml : ObjectForm::Line;
    return ObjectForm::Line;
}

// Every file a parsed tree received: its file nodes, whose texts are the stored paths.
void collectReceived(const xml_node* node, std::set<std::string>* received) {
    // Siblings are walked by the loop and children by recursion, so the stack grows with the
    // nesting only, not with the length of a list.
    for (; node; node = node->next) {
        if (node->kind == XML_FILE)
            received->insert(node->text);
        collectReceived(node->child, received);
    }
}

void readXml(const std::string& path, const std::string& text, const std::string& receiveDir,
             ToolObjectFile* file) {
    char msg[XML_MSG_SIZE] = "";
    xml_ptr tree(xml_parse_buffer(text.data(), text.size(), receiveDir.c_str(), msg));
    if (tree) {
        // Collected before the conversion, so received can hold paths even when xml_to_obj then
        // gives no object.
        collectReceived(tree.get(), &file->received);
        file->object.reset(xml_to_obj(tree.get(), msg));
    }
    if (!file->object)
        file->error = path + ": " + msg;
}

void readLines(const std::string& path, const std::string& text, const std::string& receiveDir,
               ToolObjectFile* file) {
    file->object.reset(obj_read_text(nullptr, text.data(), text.size(), receiveDir.c_str()));
    if (file->object) {
        // The line form stores a file it carries as receiveDir/<its last name component>,
        // and points a server spool path there too.
        objpaths_walk(file->object.get(),
                      [&](obj_t*, const char*, const std::string& stored, const std::string&) {
                          // The length test keeps the index below in range. With receiveDir
                          // "/tmp/w", "/tmp/w/a.tif" is taken, "/tmp/w2/a.tif" fails the slash
                          // test and "/tmp/w/sub/a.tif" fails the last one.
                          if (stored.size() > receiveDir.size() && stored.starts_with(receiveDir) &&
                              stored[receiveDir.size()] == '/' &&
                              stored.find('/', receiveDir.size() + 1) == std::string::npos)
                              file->received.insert(stored);
                          return true;
                      });
        return;
    }
    int line = 0;
    const char* why = obj_io_error(&line);
    file->error = path + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " +
                  (*why ? why : "not an object file");
}

} // namespace

ObjectForm objectFormNamed(std::string_view name) {
    if (name == "xml")
        return ObjectForm::Xml;
    if (name == "line")
        return ObjectForm::Line;
    return ObjectForm::Unknown;
}

ToolObjectFile toolReadObjectFile(const std::string& path, ObjectForm form,
                                  const std::string& receiveDir) {
    ToolObjectFile file;
    std::string text;
    if (!readAll(path, &text, &file.error))
        return file;
    if ((form == ObjectForm::Unknown ? formOf(text) : form) == ObjectForm::Xml)
        readXml(path, text, receiveDir, &file);
    else
        readLines(path, text, receiveDir, &file);
    return file;
}
