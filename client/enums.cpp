/*
 * Translates enumeration values to their written names and back, with one table as the source of
 * both directions. At compile time the names in each row are folded into loose keys; at the first
 * lookup those keys and the values are loaded into two hash maps. enum_name then looks up a value
 * as it stands, while enum_value folds the name it is given with the same make_key and looks up
 * the result. A new row needs no change elsewhere, but its place matters, because the first row of
 * a value or key wins.
 */
#include "client/enums.h"

#include <array>
#include <string_view>
#include <unordered_map>

namespace {

// One spelling of a value. A value may have several rows, as 0x804 has with nty-okfail, okfail and
// both: the first supplies the name that is written, the others only add names that can be read.
struct enum_row {
    // The low byte numbers the member and the part above it the family: 0x605 is cmd-login in
    // family 0x600, whose own row is enm-cmd-type.
    int32_t value;
    // Must not be null: make_key reads it without a test, and enum_name hands it out as it stands.
    const char* name;
    // A second spelling that is accepted but not written, or null. Both login and cmd-login read
    // as 0x605, while enum_name(0x605) gives cmd-login.
    const char* long_name;
};

// Searched in order: the first row of a value gives its written name, so the secondary
// rows (cmd_srvinfo before cmd-srvinfo, the short notify names) keep their places.
constexpr enum_row rows[] = {
    {0x100, "enm-resource-type", "resource-type"},
    {0x101, "lst-filetypes", "filetypes"},
    {0x102, "lst-cluster", "cluster"},
    {0x103, "lst-pglengths", "pglengths"},
    {0x104, "lst-priorities", "priorities"},
    {0x105, "lst-resolutions", "resolutions"},
    {0x106, "lst-aresults", "aresults"},
    {0x107, "lst-rresults", "rresults"},
    {0x108, "lst-covers", "covers"},
    {0x109, "lst-queues", "queues"},
    {0x10a, "lst-groups", "groups"},
    {0x10b, "lst-prtdests", "prtdests"},
    {0x10c, "lst-retrys", "retries"},
    {0x10d, "lst-tnps", "tnps"},
    {0x10e, "lst-gnps", "gnps"},
    {0x10f, "lst-lnps", "lnps"},
    {0x110, "lst-rnps", "rnps"},
    {0x111, "lst-mailers", "mailers"},
    {0x112, "lst-folders", "folders"},
    {0x113, "lst-forms", "overlays"},
    {0x114, "lst-srvfiles", "srvfiles"},
    {0x115, "lst-imgfiles", "srvimages"},
    {0x116, "lst-fims", "fims"},
    {0x117, "lst-langs", "langs"},
    {0x118, "lst-psfonts", "psfonts"},
    {0x119, "lst-pclfonts", "pclfonts"},
    {0x11a, "lst-compnames", "compnames"},
    {0x11b, "lst-alltnps", "alltnps"},
    {0x11c, "lst-allgnps", "allgnps"},
    {0x11d, "lst-alllnps", "alllnps"},
    {0x11e, "lst-allrnps", "allrnps"},
    {0x11f, "lst-devrules", "devrules"},
    {0x120, "lst-lcrrules", "lcrrules"},
    {0x121, "lst-lcrhosts", "lcrhosts"},
    {0x123, "lst-lcrroute", "lcrroute"},
    {0x122, "lst-dialcodes", "dialcodes"},
    {0x124, "lst-sysenps", "sysenps"},
    {0x125, "lst-templates", "templates"},
    {0x126, "lst-pbs", "phonebooks"},
    {0x127, "lst-dbs", "databases"},
    {0x128, "lst-ext", "external"},
    {0x200, "enm-other-res-type", "other-resource-type"},
    {0x300, "enm-field-code", "field-code"},
    {0x301, "typ-str", nullptr},
    {0x302, "typ-path", nullptr},
    {0x303, "typ-enum", nullptr},
    {0x304, "typ-word", nullptr},
    {0x305, "typ-long", nullptr},
    {0x306, "typ-bool", nullptr},
    {0x307, "typ-time", nullptr},
    {0x308, "typ-ddat", nullptr},
    {0x309, "typ-sdat", nullptr},
    {0x30a, "typ-list", nullptr},
    {0x30b, "typ-obj", nullptr},
    {0x30c, "typ-lit", nullptr},
    {0x400, "enm-connect-type", "connect-type"},
    {0x401, "con-network", nullptr},
    {0x402, "con-local", nullptr},
    {0x403, "con-xml", nullptr},
    {0x500, "enm-request-type", "request-type"},
    {0x501, "req-regular", "regjob"},
    {0x502, "req-exp", "expjob"},
    {0x503, "req-group", "grpjob"},
    {0x504, "req-recv", nullptr},
    {0x505, "req-recov", nullptr},
    {0x506, "req-usr", nullptr},
    {0x600, "enm-cmd-type", "cmd-type"},
    {0x601, "cmd-rsp", nullptr},
    {0x602, "cmd-install", "user-install"},
    {0x603, "cmd-uninstall", "user-uninstall"},
    {0x604, "cmd-update", nullptr},
    {0x659, "cmd-usrupd", "user-update"},
    {0x64e, "cmd-getuser", "user-info"},
    {0x605, "cmd-login", "login"},
    {0x606, "cmd-logout", "logout"},
    {0x607, "cmd-altroute", "alt-route"},
    {0x608, "cmd-noop", "noop"},
    {0x665, "cmd-chkclnt", "chk-client"},
    {0x609, "cmd-getclnt", "get-client"},
    {0x60a, "cmd-putclnt", "put-client"},
    {0x60b, "cmd-msgmask", "msg-mask"},
    {0x60c, "cmd_srvinfo", "server-info"},
    {0x60c, "cmd-srvinfo", "server-info"},
    {0x60d, "cmd-sendfax", "submit-fax"},
    {0x652, "cmd-testfax", "test-fax"},
    {0x60e, "cmd-cancel", "cancel-fax"},
    {0x60f, "cmd-canexp", "expire-fax"},
    {0x610, "cmd-modify", "modify-fax"},
    {0x611, "cmd-copyfax", "copy-fax"},
    {0x612, "cmd-fwdfax", "fwd-fax"},
    {0x613, "cmd-try", "try-fax"},
    {0x614, "cmd-exreq", "fax-info"},
    {0x615, "cmd-batchbeg", nullptr},
    {0x616, "cmd-batchend", nullptr},
    {0x617, "cmd-batchsub", nullptr},
    {0x618, "cmd-image", "image-fax"},
    {0x619, "cmd-imagenv", "image-env"},
    {0x61a, "cmd-imagecvt", "image-convert"},
    {0x61b, "cmd-imgret", "fax-retrieve"},
    {0x61c, "cmd-imghdr", "fax-header"},
    {0x61d, "cmd-imghdrf", "fax-headerf"},
    {0x61e, "cmd-imgpage", "fax-page"},
    {0x61f, "cmd-imgdel", "fax-delete"},
    {0x653, "cmd-imgmdel", "fax-mdelete"},
    {0x620, "cmd-imgprint", "fax-print"},
    {0x621, "cmd-imgstore", "fax-store"},
    {0x622, "cmd-ilog", "olog"},
    {0x623, "cmd-ologdel", "olog_delete"},
    {0x654, "cmd-ologmdel", "olog_mdelete"},
    {0x655, "cmd-strq", "status"},
    {0x656, "cmd-strqq", "quick-status"},
    {0x657, "cmd-sendstrq", "send-status"},
    {0x658, "cmd-strqatt", "status-attempt"},
    {0x624, "cmd-status", nullptr},
    {0x625, "cmd-statusq", nullptr},
    {0x626, "cmd-sendstat", nullptr},
    {0x627, "cmd-statatt", nullptr},
    {0x629, "cmd-statlst", "status-list"},
    {0x62a, "cmd-statlsts", "status-list-short"},
    {0x62b, "cmd-state", "get-state"},
    {0x62c, "cmd-reslist", nullptr},
    {0x62d, "cmd_resall", nullptr},
    {0x62d, "cmd-resall", nullptr},
    {0x62e, "cmd-cvrtags", nullptr},
    {0x62f, "cmd-cvrmatch", nullptr},
    {0x630, "cmd-cvrinfo", nullptr},
    {0x631, "cmd-cvrlist", nullptr},
    {0x632, "cmd-getcvr", nullptr},
    {0x633, "cmd-putcvr", nullptr},
    {0x634, "cmd-delcvr", nullptr},
    {0x635, "cmd-ismsg", nullptr},
    {0x636, "cmd-msglist", nullptr},
    {0x637, "cmd-msgret", nullptr},
    {0x638, "cmd-msgdel", nullptr},
    {0x639, "cmd-msgsend", nullptr},
    {0x63a, "cmd-filetype", nullptr},
    {0x63b, "cmd-getmon", nullptr},
    {0x63c, "cmd-setmon", nullptr},
    {0x63d, "cmd-cfgget", nullptr},
    {0x63e, "cmd-cfgset", nullptr},
    {0x63f, "cmd-extcmd", nullptr},
    {0x640, "cmd-pbcmd", nullptr},
    {0x641, "cmd-putfile", nullptr},
    {0x642, "cmd-getfile", nullptr},
    {0x643, "cmd-delfile", nullptr},
    {0x644, "cmd-updfile", nullptr},
    {0x645, "cmd-lstfile", nullptr},
    {0x646, "cmd-putfldr", nullptr},
    {0x647, "cmd-getfldr", nullptr},
    {0x648, "cmd-delfldr", nullptr},
    {0x649, "cmd-updfldr", nullptr},
    {0x64a, "cmd-lstfldr", nullptr},
    {0x64b, "cmd-delfls", nullptr},
    {0x64c, "cmd-super", nullptr},
    {0x64d, "cmd-nooplcl", nullptr},
    {0x64f, "cmd-arcret", nullptr},
    {0x650, "cmd-arcdel", nullptr},
    {0x65a, "cmd-arcsnt", nullptr},
    {0x65b, "cmd-arcrcv", nullptr},
    {0x651, "cmd-dbsfld", nullptr},
    {0x65c, "cmd-newmsg", nullptr},
    {0x65d, "cmd-delgset", nullptr},
    {0x65e, "cmd-delglst", nullptr},
    {0x65f, "cmd-srvstate", nullptr},
    {0x660, "cmd-usrdgl", nullptr},
    {0x661, "cmd-post", nullptr},
    {0x662, "cmd-mcancel", nullptr},
    {0x663, "cmd-grpbeg", nullptr},
    {0x664, "cmd-grpend", nullptr},
    {0x700, "enm-server-msg-type", "server-msg-type"},
    {0x800, "enm-notify-mode", "notify-mode"},
    {0x801, "nty-none", "none"},
    {0x804, "nty-okfail", "always"},
    {0x802, "nty-ok", "on-success"},
    {0x803, "nty-fail", "on-failure"},
    {0x805, "nty-each", "each-attempt"},
    {0x801, "none", nullptr},
    {0x804, "okfail", nullptr},
    {0x804, "both", nullptr},
    {0x802, "ok", nullptr},
    {0x803, "fail", nullptr},
    {0x805, "each", nullptr},
    {0x900, "enm-file-status-type", "file-status-type"},
    {0xa00, "enm-cover-tag-type", "cover-tag-type"},
    {0xa01, "typ-sys", nullptr},
    {0xa02, "typ-reg", nullptr},
    {0xa03, "typ-def", nullptr},
    {0xa04, "typ-pse", nullptr},
    {0xa05, "typ-inf", nullptr},
    {0xb00, "enm-justify-type", "justify-type"},
    {0xb01, "jus-lfit", nullptr},
    {0xb02, "jus-lclip", nullptr},
    {0xb03, "jus-cfit", nullptr},
    {0xb04, "jus-cclip", nullptr},
    {0xb05, "jus-rfit", nullptr},
    {0xb06, "jus-rclip", nullptr},
    {0xc00, "enm-monitor-type", "monitor-type"},
    {0xd00, "enm-user-type", "user-type"},
    {0xe00, "enm-queue-type", "queue-type"},
    {0xf00, "enm-user-mode", "user-mode"},
    {0xf01, "usr-reg", nullptr},
    {0xf02, "usr-admin", nullptr},
    {0x1000, "enm-active-type", "active-type"},
    {0x1100, "enm-pbtype", "phonebook-type"},
    {0x1200, "enm-db-open-mode", "db-open-mode"},
    {0x1300, "enm-pb-sort-order", "pb-sort-order"},
    {0x1400, "enm-db-read-cmd", "db-read-cmd"},
    {0x1500, "enm-pb-op-cmd-type", "pb-op-cmd-type"},
    {0x1600, "enm-tag-cmp-op", "tag-compare-op"},
    {0x1601, "cmp-eq", nullptr},
    {0x1602, "cmp-ne", nullptr},
    {0x1603, "cmp-gt", nullptr},
    {0x1604, "cmp-lt", nullptr},
    {0x1605, "cmp-ge", nullptr},
    {0x1606, "cmp-le", nullptr},
    {0x1607, "cmp-ss", nullptr},
    {0x1700, "enm-fld-type", "folder-type"},
    {0x1800, "enm-admin-cmd-type", "admin-cmd-type"},
    {0x1900, "enm-inh-mode", "inherit-mode"},
    {0x1a00, "enm-fmt-format", "fax-format"},
    {0x1a01, "fmt-norm", nullptr},
    {0x1a02, "fmt-cvrfax", nullptr},
    {0x1a03, "fmt-pages", nullptr},
    {0x1a04, "fmt-gif", nullptr},
    {0x1a05, "fmt-pdf", nullptr},
    {0x1a06, "fmt-cvrpdf", nullptr},
    {0x1a07, "fmt-native", nullptr},
    {0x1a01, "norm", nullptr},
    {0x1a02, "cvrfax", nullptr},
    {0x1a03, "pages", nullptr},
    {0x1a04, "gif", nullptr},
    {0x1a05, "pdf", nullptr},
    {0x1a06, "cvrpdf", nullptr},
    {0x1a07, "native", nullptr},
    {0x1b00, "enm-spec-type", nullptr},
    {0x1c00, "enm-dir-type", "directory-type"},
    {0x1d00, "enm-file-source-type", "file-source-type"},
    {0x1e00, "enm-file-delwhy-type", "file-delwhy-type"},
};

// Names as loose matching sees them: ASCII folded to lower case, white space, '-' and
// '_' dropped. Worked out at compile time, so a lookup folds only the name asked for.
constexpr std::size_t key_size = 48;
using loose_key = std::array<char, key_size>;

// Lists the characters by hand because std::isspace is not constexpr and follows the locale, while
// keys must come out the same at compile time and at run time.
constexpr bool skipped(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '-' ||
           c == '_';
}

// False when the name is too long to be any row's name.
constexpr bool make_key(const char* name, loose_key& key) {
    // Counts only the characters kept, so extra blanks and dashes in a name use up no room.
    std::size_t length = 0;
    for (; *name; ++name) {
        char c = *name;
        if (skipped(c)) {
            continue;
        }
        // One place stays free for the terminator, so 47 kept characters fit and a 48th fails. The
        // key is then only partly written, and both callers give up without using it.
        if (length + 1 == key_size) {
            return false;
        }
        // Only A to Z change; other bytes, accented letters among them, pass as they are.
        // CMD_SrvInfo and cmd-srvinfo both become cmdsrvinfo.
        key[length++] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // Lookups read a key only up to this terminator. It always has a place, since the test above
    // keeps the length at 47 or less.
    key[length] = '\0';
    return true;
}

// The folded names of the row with the same index in `rows`; enum_index relies on the two arrays
// running in step.
struct row_keys {
    loose_key name{};
    loose_key long_name{}; // empty when the row has no long name
};

constexpr auto keys = [] {
    // The empty braces zero every key, so a row without a long name keeps an empty one and no
    // character after a terminator is left uninitialised.
    std::array<row_keys, std::size(rows)> all{};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // The long name is tested for null first, because make_key reads its argument at once.
        if (!make_key(rows[i].name, all[i].name) ||
            (rows[i].long_name && !make_key(rows[i].long_name, all[i].long_name))) {
            // A throw reached while a constant is being computed is a compile error, so a row name
            // with more than 47 kept characters stops the build instead of failing at run time. A
            // longer name needs a larger key_size.
            throw "an enumeration name is longer than a key";
        }
    }
    return all;
}();

// Built on first use (thread-safe as any function-local static): each key and each value
// maps to its first row, so the tables answer as the ordered search of the rows would.
struct enum_index {
    // The views point into `keys`, which lives as long as the process. A view of a temporary key
    // must not be stored here, as it would dangle.
    std::unordered_map<std::string_view, int32_t> by_key;
    // Holds the name to write for each value: 0x60c keeps cmd_srvinfo although cmd-srvinfo follows
    // it.
    std::unordered_map<int32_t, const char*> by_value;

    enum_index() {
        // A row adds at most two names and one value, so neither map has to rehash while it fills.
        by_key.reserve(2 * std::size(rows));
        by_value.reserve(std::size(rows));
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            // emplace leaves an existing entry alone, which is what makes the first row win;
            // assigning through operator[] would let the last one win. The view is made from
            // data() so that it ends at the terminator instead of covering all 48 characters.
            by_key.emplace(keys[i].name.data(), rows[i].value);
            // The key of a missing long name is empty. If it were entered, a name such as "--",
            // which folds to nothing, would find 0x301, the first row without a long name, instead
            // of giving -1.
            if (rows[i].long_name) {
                by_key.emplace(keys[i].long_name.data(), rows[i].value);
            }
            // For 0x804 the row nty-okfail gets in; okfail and both, further down, change nothing
            // here.
            by_value.emplace(rows[i].value, rows[i].name);
        }
    }
};

// Gives both lookups the same index, which is filled by the first call and only read after that,
// so they need no lock of their own.
const enum_index& index() {
    static const enum_index built;
    return built;
}

} // namespace

// An unknown value gives the text "-1" and not null, so the result can be printed without a test.
// enum_value turns that text back into -1, because it folds to "1", which is no row's key. The
// pointer leads to a string literal and must not be freed.
const char* enum_name(int32_t value) {
    const auto& by_value = index().by_value;
    auto found = by_value.find(value);
    return found == by_value.end() ? "-1" : found->second;
}

// Folds the name and then wants an exact match: "On-Success" becomes onsuccess and gives 0x802,
// while "success" alone gives -1. The result -1 cannot be mistaken for a row, as the values in the
// table are all positive.
int32_t enum_value(const char* name) {
    loose_key wanted{};
    // Every row's name fits a key, so a name that does not fit cannot match and needs no search.
    if (!name || !make_key(name, wanted)) {
        return -1;
    }
    const auto& by_key = index().by_key;
    // This view is needed only during the search, so it may point at the local key, unlike those
    // stored in the map.
    auto found = by_key.find(std::string_view(wanted.data()));
    return found == by_key.end() ? -1 : found->second;
}
