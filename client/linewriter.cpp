/*
 * Writes pairs as indented lines and checks that each fits the line form. line_check_pair stands
 * alone so that obj_write_file can run a whole object through it before opening the target.
 * line_write_pair applies the same check again and keeps the indent level in the line_writer.
 */
#include "client/linewriter.h"

#include "client/lineform.h"
#include "client/objdiag.h"

#include <cerrno>
#include <cstring>

int line_check_pair(const char* name, const char* value) {
    value = value ? value : "";
    if (std::strlen(name) > OBJ_LINE_NAME_MAX) {
        return objdiag_fail("the name %s is longer than %zu characters", name, OBJ_LINE_NAME_MAX);
    }
    if (std::strlen(value) > OBJ_LINE_VALUE_MAX) {
        return objdiag_fail("the value of %s is longer than %zu characters", name,
                            OBJ_LINE_VALUE_MAX);
    }
    // A '=' is allowed in the value because the reader splits at the first one.
    if (std::strpbrk(name, "=\r\n") || std::strpbrk(value, "\r\n")) {
        return objdiag_fail("the pair %s holds a line end or its name an \"=\"", name);
    }
    return 0;
}

int line_write_pair(void* state, int event, const char* name, const char* value) {
    auto* writer = static_cast<line_writer*>(state);
    if (event == OBJ_EV_DOCBEG || event == OBJ_EV_DOCEND) {
        return 0;
    }
    value = value ? value : "";
    ++writer->line;
    if (line_check_pair(name, value) != 0) {
        return -1;
    }
    // The level drops before objend is indented and rises after objbeg is written, so both stand
    // in the same column.
    if (event == OBJ_EV_OBJEND && writer->level > 0) {
        --writer->level;
    }
    for (int i = 0; i < writer->level; ++i) {
        std::fputc('\t', writer->file);
    }
    std::fputs(name, writer->file);
    std::fputc('=', writer->file);
    std::fputs(value, writer->file);
    if (std::fputc('\n', writer->file) == EOF) {
        return objdiag_fail("cannot write: %s", std::strerror(errno));
    }
    if (event == OBJ_EV_OBJBEG) {
        ++writer->level;
    }
    return 0;
}
