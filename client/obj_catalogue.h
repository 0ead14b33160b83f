// The built-in type catalogue, searched in order.
#pragma once

#include <cstddef>

struct obj_type;
struct obj_field;

// The type of that canonical name (plain) or alias (loose), first match; null if none.
const obj_type* obj_find_type(const char* name);
const char* obj_canonical_type(const char* name);
// Every type of the catalogue, in order, for walkers.
const obj_type* obj_catalogue(std::size_t* count);
// The field of that short name (plain) or long name (loose), first match; null if none.
const obj_field* obj_type_find_field(const obj_type* type, const char* name);
