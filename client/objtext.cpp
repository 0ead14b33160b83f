#include "client/objtext.h"

#include "client/enums.h"
#include "client/obj.h"
#include "client/objstore.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>

namespace {

bool is_space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Only the exact text "-1" counts as unset here; " -1" is left to the parsers.
bool empty_or_unset(const char* text) {
    return !text || !*text || std::strcmp(text, "-1") == 0;
}

// The leading decimal of a text: optional white space and sign, then digits up to the
// first other character; no digits gives 0. A value beyond 32 bits does not parse.
bool leading_decimal(const char* text, int32_t* value) {
    while (is_space(*text)) {
        ++text;
    }
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') {
        ++text;
    }
    int64_t magnitude = 0;
    for (; is_digit(*text); ++text) {
        magnitude = magnitude * 10 + (*text - '0');
        // Testing after each digit keeps the 64-bit sum from overflowing on long input. 2147483648
        // itself passes, because with a minus sign it is INT32_MIN; without one the range test
        // below refuses it.
        if (magnitude > INT64_C(2147483648)) {
            return false;
        }
    }
    int64_t result = negative ? -magnitude : magnitude;
    if (result > INT32_MAX || result < INT32_MIN) {
        return false;
    }
    *value = static_cast<int32_t>(result);
    return true;
}

// The length of the text once each '^' that is followed by another character has been
// dropped (that character kept); with to, the reduced text is written there.
std::size_t caret_reduce(const char* text, char* to) {
    std::size_t length = 0;
    for (const char* c = text; *c; ++c) {
        // "a^^b" becomes "a^b", since the second '^' is the character kept. A '^' at the very end
        // has nothing after it and stays.
        if (*c == '^' && c[1]) {
            ++c;
        }
        if (to) {
            to[length] = *c;
        }
        ++length;
    }
    if (to) {
        to[length] = '\0';
    }
    return length;
}

int set_string(obj_t* obj, const obj_field* field, const char* text) {
    char* slot = objstore_str(obj, field);
    std::size_t length = text ? std::strlen(text) : 0;
    // A text that fits with its terminator is stored unchanged, carets included; they are dropped
    // only to make a long text fit. With a capacity of 4, "abc" is stored as it is and "a^bc" is
    // stored as "abc".
    if (length < field->capacity) {
        std::memcpy(slot, text ? text : "", length);
        slot[length] = '\0';
        return 0;
    }
    // This pass only measures, so a text that is still too long leaves the slot untouched.
    if (caret_reduce(text, nullptr) >= field->capacity) {
        return -1;
    }
    caret_reduce(text, slot);
    return 0;
}

int parse_number(const char* text, int32_t* value) {
    if (empty_or_unset(text)) {
        *value = OBJ_UNSET;
        return 0;
    }
    // Texts such as " -1" or "-1x" parse to -1, which the field would later report as unset, so
    // they are refused.
    if (!leading_decimal(text, value) || *value == OBJ_UNSET) {
        return -1;
    }
    return 0;
}

int parse_bool(const char* text, int32_t* value) {
    if (empty_or_unset(text)) {
        *value = OBJ_UNSET;
        return 0;
    }
    for (const char* word : {"true", "yes", "on"}) {
        if (obj_name_plain(text, word)) {
            *value = 1;
            return 0;
        }
    }
    for (const char* word : {"false", "no", "off"}) {
        if (obj_name_plain(text, word)) {
            *value = 0;
            return 0;
        }
    }
    // The digit test comes first because leading_decimal takes a text without digits as 0, which
    // would turn any unknown word into false. Numbers other than 0 and 1 are kept: "2" is stored
    // as 2 and reads back as "2".
    return is_digit(*text) && leading_decimal(text, value) ? 0 : -1;
}

int parse_time_field(const char* text, int32_t* value) {
    // Handled here because obj_parse_time finds no digits in an empty text and fails.
    if (empty_or_unset(text)) {
        *value = OBJ_UNSET;
        return 0;
    }
    return obj_parse_time(text, value);
}

constexpr int month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int two_digits(const char* digits, std::size_t at) {
    return (digits[at] - '0') * 10 + (digits[at + 1] - '0');
}

std::tm utc_now() {
    std::time_t now = std::time(nullptr);
    std::tm calendar{};
    gmtime_r(&now, &calendar);
    return calendar;
}

} // namespace

// Reads the time as UTC. Everything but digits is dropped, so the punctuation does not matter, and
// the number of digits alone selects the layout: 6 for hhmmss today, 10 with month and day in
// front, 12 with a two-digit year before those, 14 with a four-digit year.
int obj_parse_time(const char* text, int32_t* seconds) {
    // Null is given the refused length, so one test covers both null and overlong text. At most 78
    // characters and the terminator reach trimmed.
    std::size_t length = text ? std::strlen(text) : 79;
    if (length >= 79) {
        return -1;
    }
    char trimmed[79];
    std::memcpy(trimmed, text, length + 1);
    while (length > 0 && is_space(trimmed[length - 1])) {
        trimmed[--length] = '\0';
    }
    // "now" is stored as 0, and objstore_field_text turns 0 back into "now".
    if (obj_name_plain(trimmed, "now")) {
        *seconds = 0;
        return 0;
    }
    bool pm = false;
    if (length >= 2) {
        const char* suffix = trimmed + length - 2;
        if (obj_name_plain(suffix, "am") || obj_name_plain(suffix, "pm")) {
            pm = obj_name_plain(suffix, "pm");
            trimmed[length -= 2] = '\0';
        }
    }
    char buffer[80] = "0"; // room for the leading zero of an odd count
    std::size_t count = 0;
    for (const char* c = trimmed; *c; ++c) {
        if (is_digit(*c)) {
            buffer[1 + count++] = *c;
        }
    }
    // "9:30:00" leaves the five digits 93000; starting at the zero in front makes them 093000. An
    // even count starts just after that zero.
    const char* digits = count % 2 ? buffer : buffer + 1;
    count += count % 2;
    std::tm today = utc_now();
    int year = today.tm_year + 1900;
    int month = today.tm_mon + 1;
    int day = today.tm_mday;
    std::size_t clock = 0; // where hhmmss begins
    switch (count) {
    case 6:
        break;
    case 10:
        month = two_digits(digits, 0);
        day = two_digits(digits, 2);
        clock = 4;
        break;
    case 12:
        year = two_digits(digits, 0);
        // 69 becomes 2069 and 70 becomes 1970.
        year += year < 70 ? 2000 : 1900;
        month = two_digits(digits, 2);
        day = two_digits(digits, 4);
        clock = 6;
        break;
    case 14:
        year = two_digits(digits, 0) * 100 + two_digits(digits, 2);
        month = two_digits(digits, 4);
        day = two_digits(digits, 6);
        clock = 8;
        break;
    default:
        return -1;
    }
    int hour = two_digits(digits, clock);
    int minute = two_digits(digits, clock + 2);
    int second = two_digits(digits, clock + 4);
    // With pm, hour 1 becomes 13 while 12 stays 12.
    if (pm && hour < 12) {
        hour += 12;
    }
    // The rule of every fourth year is enough: a 32-bit time runs from 1901 to 2038, and the
    // exceptions 1900 and 2100 fail the range test at the end.
    bool leap = year % 4 == 0;
    if (minute >= 60 || hour >= 24 || month < 1 || month > 12 || day < 1 ||
        day > month_days[month - 1] + (leap && month == 2 ? 1 : 0)) {
        return -1;
    }
    // The leap days since 1970, rounded down, so that years before 1970 count theirs too.
    int64_t since = year - 1969;
    // 1973 gives 4 / 4 = 1, for 1972. 1968 gives since = -1 and so -1, where plain division would
    // round to 0 and lose its leap day.
    int64_t leap_days = since >= 0 ? since / 4 : -((3 - since) / 4);
    int64_t days = int64_t{year - 1970} * 365 + leap_days + day - 1;
    for (int m = 1; m < month; ++m) {
        days += month_days[m - 1];
    }
    // leap_days stands for 1 January of the year, so the year's own 29 February is added only from
    // March on.
    if (leap && month > 2) {
        days += 1;
    }
    int64_t value = ((days * 24 + hour) * 60 + minute) * 60 + second;
    if (value > INT32_MAX || value < INT32_MIN) {
        return -1; // beyond what a 32-bit time can hold
    }
    *seconds = static_cast<int32_t>(value);
    return 0;
}

// A name the type does not have is ignored and reported as success, while a known field without
// storage is an error.
int obj_generic_set_text(obj_t* obj, const char* name, const void* text) {
    const obj_field* field = obj_find_field(obj, name);
    if (!field) {
        return 0;
    }
    if (!field->stored) {
        return -1;
    }
    auto* chars = static_cast<const char*>(text);
    int32_t value = OBJ_UNSET;
    switch (field->kind) {
    case TYP_STR:
    case TYP_PATH:
        return set_string(obj, field, chars);
    case TYP_WORD:
    case TYP_LONG:
        if (parse_number(chars, &value) != 0) {
            return -1;
        }
        break;
    case TYP_BOOL:
        if (parse_bool(chars, &value) != 0) {
            return -1;
        }
        break;
    case TYP_TIME:
        if (parse_time_field(chars, &value) != 0) {
            return -1;
        }
        break;
    case TYP_ENUM:
        // This kind has no error return here: whatever enum_value gives is stored.
        value = empty_or_unset(chars) ? OBJ_UNSET : enum_value(chars);
        break;
    // The pointer itself is stored. Nothing is copied and the previous reference is not released,
    // so a caller that owns the old one must take care of it first.
    case TYP_DDAT:
    case TYP_SDAT:
    case TYP_LIST:
    case TYP_OBJ:
        *objstore_ptr(obj, field) = const_cast<void*>(text);
        return 0;
    default:
        return -1;
    }
    *objstore_int(obj, field) = value;
    return 0;
}

const char* objstore_field_text(const obj_t* obj, const obj_field* field, char* buf) {
    if (!field->stored) {
        return nullptr;
    }
    if (field->kind == TYP_STR || field->kind == TYP_PATH) {
        const char* text = objstore_str(obj, field);
        return *text ? text : nullptr;
    }
    if (objstore_is_ref(field->kind)) {
        return static_cast<const char*>(objstore_ptr(obj, field));
    }
    int32_t value = objstore_int(obj, field);
    if (value == OBJ_UNSET) {
        return nullptr;
    }
    switch (field->kind) {
    case TYP_BOOL:
        if (value == 0 || value == 1) {
            return value ? "true" : "false";
        }
        break;
    case TYP_TIME: {
        if (value == 0) {
            return "now";
        }
        std::time_t seconds = value;
        std::tm calendar{};
        gmtime_r(&seconds, &calendar);
        char digits[64]; // a 32-bit time always gives 14 digits
        std::snprintf(digits, sizeof digits, "%04d%02d%02d%02d%02d%02d", calendar.tm_year + 1900,
                      calendar.tm_mon + 1, calendar.tm_mday, calendar.tm_hour, calendar.tm_min,
                      calendar.tm_sec);
        std::memcpy(buf, digits, OBJ_TEXT_BUF - 1);
        buf[OBJ_TEXT_BUF - 1] = '\0';
        return buf;
    }
    case TYP_ENUM:
        return enum_name(value);
    default:
        break;
    }
    // Every field of every object written passes here: to_chars rather than a format.
    *std::to_chars(buf, buf + OBJ_TEXT_BUF - 1, value).ptr = '\0';
    return buf;
}

const char* obj_generic_get_text(const obj_t* obj, const char* name, char* buf) {
    const obj_field* field = obj_find_field(obj, name);
    return field ? objstore_field_text(obj, field, buf) : nullptr;
}

int obj_set_text(obj_t* obj, const char* name, const void* text) {
    const obj_type* type = obj_type_of(obj);
    if (!type) {
        return -1;
    }
    // A hook that wants the default handling must call obj_generic_set_text; calling obj_set_text
    // for the same object would only lead back into the hook.
    return type->set_text ? type->set_text(obj, name, text) : obj_generic_set_text(obj, name, text);
}

const char* obj_get_text(const obj_t* obj, const char* name, char* buf) {
    const obj_type* type = obj_type_of(obj);
    if (!type) {
        return nullptr;
    }
    return type->get_text ? type->get_text(obj, name, buf) : obj_generic_get_text(obj, name, buf);
}
