// The hooks of obj-thumb: a fixed 112 x 136 one-bit picture whose 2176-byte block the
// thumbnail owns, written in the line form as one uuencoded line per 16-byte row.
#include "client/alloc.h"
#include "client/lineform_detail.h"
#include "client/objdiag.h"
#include "client/objhooks.h"
#include "client/uucode.h"

#include <cstdio>
#include <cstring>

namespace {

bool is_dimension(const char* field) {
    return obj_name_plain(field, "width") || obj_name_plain(field, "height") ||
           obj_name_plain(field, "xspan");
}

unsigned char* new_block() {
    return static_cast<unsigned char*>(lib_malloc(OBJTHUMB_BYTES, __FILE__, __LINE__));
}

} // namespace

// The dimensions are written with obj_set_word because objthumb_set_text answers a dimension with
// success but stores nothing. No picture block is allocated yet, so readers of "thumb" must expect
// null.
obj_t* objthumb_create(const obj_type* type) {
    obj_t* thumb = obj_generic_create(type);
    if (thumb) {
        obj_set_word(thumb, "width", OBJTHUMB_WIDTH);
        obj_set_word(thumb, "height", OBJTHUMB_HEIGHT);
        obj_set_word(thumb, "xspan", OBJTHUMB_XSPAN);
    }
    return thumb;
}

int objthumb_free(obj_t* thumb) {
    return obj_generic_free(thumb);
}

obj_t* objthumb_copy(const obj_t* thumb) {
    obj_t* copy = obj_generic_copy(thumb);
    const void* block = obj_get_data(thumb, "thumb");
    // The copy gets a block of its own, so that changing or freeing one thumbnail leaves the
    // other's picture alone.
    if (copy && block) {
        unsigned char* duplicate = new_block();
        if (!duplicate) {
            obj_free(copy);
            return nullptr;
        }
        std::memcpy(duplicate, block, OBJTHUMB_BYTES);
        obj_set_data(copy, "thumb", duplicate);
    }
    return copy;
}

// For "thumb" the text is not a string but the address of OBJTHUMB_BYTES bytes, which are copied;
// null removes the picture. Unlike the generic setter, an unknown name is an error here.
int objthumb_set_text(obj_t* thumb, const char* field, const void* text) {
    if (is_dimension(field)) {
        return 0; // the picture's size is fixed
    }
    if (!obj_name_plain(field, "thumb")) {
        return -1;
    }
    unsigned char* block = nullptr;
    // The new block is filled before the old one is freed. A failed allocation therefore keeps the
    // old picture, and text may even be the thumbnail's current block.
    if (text) {
        block = new_block();
        if (!block) {
            return -1;
        }
        std::memcpy(block, text, OBJTHUMB_BYTES);
    }
    if (void* old = obj_get_data(thumb, "thumb")) {
        lib_free(old, __FILE__, __LINE__);
    }
    obj_set_data(thumb, "thumb", block);
    return 0;
}

const char* objthumb_get_text(const obj_t* thumb, const char* field, char* buf) {
    if (obj_name_plain(field, "thumb")) {
        // This is the live block, not a copy, and it has no terminating zero.
        return static_cast<const char*>(obj_get_data(thumb, "thumb"));
    }
    if (is_dimension(field)) {
        std::snprintf(buf, OBJ_TEXT_BUF, "%d", obj_get_word(thumb, field));
        return buf;
    }
    return nullptr;
}

obj_t* objthumb_read(const char* type, const obj_pair_reader* reader, void* state,
                     const char* dir) {
    (void)dir;
    obj_t* thumb = obj_create(type);
    unsigned char* block = new_block();
    // The block is not attached to the thumbnail yet, so it has to be freed on its own here.
    if (!thumb || !block) {
        if (block) {
            lib_free(block, __FILE__, __LINE__);
        }
        obj_free(thumb);
        objdiag_fail("out of memory");
        return nullptr;
    }
    std::memset(block, 0, OBJTHUMB_BYTES); // rows the input leaves out stay blank
    // Attached before any row is read, so the failure paths below need to free only the thumbnail.
    obj_set_data(thumb, "thumb", block);
    int row = 0;
    for (;;) {
        lineform_pair pair;
        int got = lineform_next_field(reader, state, "obj-thumb", &pair);
        if (got < 0) {
            break;
        }
        if (got == 0) {
            return thumb;
        }
        // Caught before the obj_set_text branch: objthumb_set_text would take the line for a whole
        // picture, and would free the block that the rows are being written into.
        if (obj_name_plain(pair.name, "thumb")) {
            // Has room for a full uuencoded line, so a line longer than a row can be decoded and
            // then refused by its length without touching the picture.
            unsigned char bytes[UUCODE_LINE_BYTES];
            if (row >= OBJTHUMB_HEIGHT) {
                objdiag_fail("the thumbnail has more than %d rows", OBJTHUMB_HEIGHT);
                break;
            }
            if (uucode_decode(pair.value, bytes) != OBJTHUMB_XSPAN) {
                objdiag_fail("thumbnail row %d does not hold %d bytes", row + 1, OBJTHUMB_XSPAN);
                break;
            }
            // Rows fill the block in the order they arrive: the first goes to offset 0, the second
            // to 16, and the last of the 136 to 2160, ending exactly at 2176.
            std::memcpy(block + row++ * OBJTHUMB_XSPAN, bytes, OBJTHUMB_XSPAN);
        } else if (obj_find_field(thumb, pair.name)) {
            if (obj_set_text(thumb, pair.name, pair.value) != 0) {
                objdiag_fail("\"%s\" is not a valid value for %s", pair.value, pair.name);
                break;
            }
        } else if (lineform_skip_unknown(reader, state, pair) != 0) {
            break;
        }
    }
    // Reached only through a break, that is, after a failure; the rows read so far are given up.
    obj_free(thumb);
    return nullptr;
}

// Fields go out in the order of the type's table, with the picture rows at the place of the
// "thumb" entry. The first nonzero answer from the writer ends the output.
int objthumb_write(const obj_t* thumb, obj_pair_writer writer, void* state, bool include_files) {
    (void)include_files;
    if (writer(state, OBJ_EV_OBJBEG, "objbeg", "obj-thumb") != 0) {
        return -1;
    }
    const obj_type* type = obj_type_of(thumb);
    for (uint32_t i = 0; i < type->field_count; ++i) {
        const char* field = type->fields[i].name;
        if (std::strcmp(field, "thumb") == 0) {
            auto* block = static_cast<const unsigned char*>(obj_get_data(thumb, "thumb"));
            // A thumbnail without a block writes no rows.
            for (int row = 0; block && row < OBJTHUMB_HEIGHT; ++row) {
                char line[UUCODE_LINE_CHARS + 1];
                uucode_encode(block + row * OBJTHUMB_XSPAN, OBJTHUMB_XSPAN, line);
                if (writer(state, OBJ_EV_FIELD, "thumb", line) != 0) {
                    return -1;
                }
            }
            continue;
        }
        char buf[OBJ_TEXT_BUF];
        const char* text = obj_get_text(thumb, field, buf);
        // A field that reads as null is left out.
        if (text && writer(state, OBJ_EV_FIELD, field, text) != 0) {
            return -1;
        }
    }
    return writer(state, OBJ_EV_OBJEND, "objend", "obj-thumb") != 0 ? -1 : 0;
}
