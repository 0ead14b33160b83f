// The type catalogue: every type this program creates, sends or reads, with its field
// table in the order the encodings write it. Offsets and record sizes are worked out at
// compile time from the kinds and capacities.
#include "client/objhooks.h"
#include "client/objname.h"
#include "client/objstore.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr obj_field str(const char* name, uint32_t capacity, const char* long_name = nullptr) {
    return {name, TYP_STR, capacity, true, "", long_name, 0};
}
constexpr obj_field path(const char* name, uint32_t capacity, const char* long_name = nullptr) {
    return {name, TYP_PATH, capacity, true, "", long_name, 0};
}
constexpr obj_field number(const char* name, int32_t kind, const char* long_name) {
    return {name, kind, 0, true, "", long_name, 0};
}
constexpr obj_field enm(const char* name, const char* long_name = nullptr) {
    return number(name, TYP_ENUM, long_name);
}
constexpr obj_field word(const char* name, const char* long_name = nullptr) {
    return number(name, TYP_WORD, long_name);
}
constexpr obj_field lng(const char* name, const char* long_name = nullptr) {
    return number(name, TYP_LONG, long_name);
}
constexpr obj_field boolean(const char* name, const char* long_name = nullptr) {
    return number(name, TYP_BOOL, long_name);
}
constexpr obj_field time(const char* name, const char* long_name = nullptr) {
    return number(name, TYP_TIME, long_name);
}
constexpr obj_field ddat(const char* name, uint32_t capacity) {
    return {name, TYP_DDAT, capacity, true, "", nullptr, 0};
}
constexpr obj_field sdat(const char* name) {
    return {name, TYP_SDAT, 0, true, "", nullptr, 0};
}
constexpr obj_field list(const char* name, const char* type, const char* long_name = nullptr) {
    return {name, TYP_LIST, 0, true, type, long_name, 0};
}
constexpr obj_field object(const char* name, const char* type, const char* long_name = nullptr) {
    return {name, TYP_OBJ, 0, true, type, long_name, 0};
}
constexpr obj_field virtual_field(obj_field field) {
    field.stored = false;
    return field;
}

// Gives each stored field its offset, aligned to its slot.
template <std::size_t N>
constexpr std::array<obj_field, N> laid_out(std::array<obj_field, N> fields) {
    uint32_t offset = 0;
    for (obj_field& field : fields) {
        if (!field.stored) {
            continue;
        }
        uint32_t align = objstore_slot_align(field);
        offset = (offset + align - 1) / align * align;
        field.offset = offset;
        offset += objstore_slot_size(field);
    }
    return fields;
}

template <std::size_t N> constexpr uint32_t record_size(const std::array<obj_field, N>& fields) {
    uint32_t end = 0;
    for (const obj_field& field : fields) {
        if (field.stored) {
            end = std::max(end, field.offset + objstore_slot_size(field));
        }
    }
    return (end + 7) / 8 * 8;
}

// The field of that name in a table, for types that repeat another type's fields.
template <std::size_t N>
constexpr obj_field field_of(const std::array<obj_field, N>& fields, std::string_view name) {
    for (const obj_field& field : fields) {
        if (name == field.name) {
            return field;
        }
    }
    throw "no such field"; // a compile-time error: the catalogue names an unknown field
}

constexpr auto list_fields = laid_out(std::to_array<obj_field>({
    virtual_field(object("objptr", "")),
}));

constexpr auto thumb_fields = laid_out(std::to_array<obj_field>({
    ddat("thumb", OBJTHUMB_BYTES),
    word("width"),
    word("height"),
    word("xspan"),
}));

constexpr auto cvrinfo_fields = laid_out(std::to_array<obj_field>({
    str("cvrname", OBJ_NAME_MAX + 1),
    str("cvrdesc", 64),
    str("cvrtype", OBJ_NAME_MAX + 1),
    str("clientid", OBJ_NAME_MAX + 1),
    boolean("cvrsys"),
    boolean("cvrusr"),
    str("pglength", OBJ_NAME_MAX + 1),
    word("height"),
    str("preferences", OBJ_TEXT_MAX + 1),
    object("sig", "obj-bitmap"),
    list("cvrtags", "obj-cvrtag"),
    list("bitmaps", "obj-bitmap"),
    list("rects", "obj-rect"),
    object("thumbnail", "obj-thumb"),
}));

constexpr auto cvrtag_fields = laid_out(std::to_array<obj_field>({
    word("tagid"),
    str("tagname", OBJ_NAME_MAX + 1),
    str("tagdesc", OBJ_TEXT_MAX + 1),
    str("tagval", OBJ_TEXT_MAX + 1),
    enm("tagtype"),
    boolean("tagui"),
    word("left"),
    word("top"),
    word("width"),
    word("height"),
    word("tagcols"),
    word("tagrows"),
    enm("tagjust"),
    str("fontname", 64),
    word("fontsize"),
    boolean("xparent"),
}));

constexpr auto bitmap_fields = laid_out(std::to_array<obj_field>({
    word("tagid"),
    path("pathname", OBJ_TEXT_MAX + 1),
    word("left"),
    word("top"),
    word("width"),
    word("height"),
    boolean("bkgd"),
    boolean("xparent"),
}));

// Rectangles of a cover page; no cover page this program writes carries them.
constexpr auto rect_fields = laid_out(std::to_array<obj_field>({
    word("left"),
    word("top"),
    word("width"),
    word("height"),
}));

constexpr auto connect_fields = laid_out(std::to_array<obj_field>({
    boolean("connected"),
    word("prodcode"),
    enm("usrmode"),
    word("maxfiles"),
    word("maxdests"),
    str("clientid", OBJ_NAME_MAX + 1),
    str("logname", OBJ_NAME_MAX + 1),
    str("passwd", 16),
    str("homedir", OBJ_TEXT_MAX + 1),
    str("tfaxdir", OBJ_TEXT_MAX + 1),
    str("workdir", OBJ_TEXT_MAX + 1),
    word("majver"),
    word("minver"),
    str("relver", 16),
    str("clntpgmid", 16),
    boolean("actusr"),
    word("msgmask"),
    boolean("tmpid"),
    word("category"),
    enm("contype"),
    word("timeout"),
    sdat("callback"),
    sdat("cbdata"),
    ddat("portdata", 0),
    str("clnthost", 64),
    str("clntaddr", 64),
    str("servhost", 64),
    str("servaddr", 64),
    boolean("sendrsp"),
    lng("sessionid"),
    word("reference"),
    str("language", OBJ_NAME_MAX + 1),
    str("locale", OBJ_NAME_MAX + 1),
    str("timezone", OBJ_NAME_MAX + 1),
    lng("gmtoffset"),
    str("datefmt", OBJ_NAME_MAX + 1),
    str("altfax", OBJ_NAME_MAX + 1),
    // The table has always held timezone twice; lookups find the first one.
    str("timezone", OBJ_NAME_MAX + 1),
    time("srvtime"),
    time("rtetime"),
    time("faxtime"),
    time("alttime"),
    time("txttime"),
    time("evttime"),
    time("pbstime"),
    word("loginport"),
    word("servport"),
    word("outport"),
    word("outrange"),
    word("maxbuf"),
    word("servsock"),
    word("clntport"),
    word("clntsock"),
    boolean("dbgreads"),
    boolean("dbgsends"),
    boolean("savecmds"),
    boolean("qcmd"),
    list("cmdqueue", "obj-cmdrsp"),
    list("rspqueue", "obj-cmdrsp"),
    word("result"),
    str("errmsg", OBJ_TEXT_MAX + 1),
    sdat("pblcl"),
    sdat("pbusr"),
    sdat("pbsys"),
    sdat("pbext"),
    word("acolen"),
    word("lcllen"),
}));

constexpr auto cmdrsp_fields = laid_out(std::to_array<obj_field>({
    str("clientid", OBJ_NAME_MAX + 1),
    str("logname", OBJ_NAME_MAX + 1),
    str("passwd", 16),
    str("language", OBJ_NAME_MAX + 1),
    str("locale", OBJ_NAME_MAX + 1),
    str("timezone", OBJ_NAME_MAX + 1),
    str("appdata", 256, "application-data"),
    str("workdir", OBJ_TEXT_MAX + 1),
    lng("gmtoffset"),
    word("category"),
    str("hostname", 64),
    str("rspfmt", 32, "response-format"),
    lng("sessionid"),
    word("reference", "command-reference"),
    word("clntport"),
    enm("cmdtype"),
    enm("subcmd"),
    boolean("iscmd"),
    boolean("respond"),
    word("result"),
    str("errmsg", OBJ_TEXT_MAX + 1),
    object("objptr", ""),
    list("pathmaps", "obj-pathmap"),
}));

constexpr auto pathmap_fields = laid_out(std::to_array<obj_field>({
    str("origpath", OBJ_TEXT_MAX + 1),
    path("temppath", OBJ_TEXT_MAX + 1),
    boolean("istemp"),
}));

constexpr auto reqcd_fields = laid_out(std::to_array<obj_field>({
    str("clientid", OBJ_NAME_MAX + 1),
    str("passwd", 16),
    str("opasswd", 16),
    str("username", 64),
    str("altfax", OBJ_NAME_MAX + 1),
    lng("sessionid"),
    word("majver"),
    word("minver"),
    str("relver", 16),
    boolean("actusr"),
    boolean("tmpid"),
    str("clntpgmnm", 16),
    str("clntpgmid", 16),
    str("clntarch", 16),
    path("clntpath", OBJ_TEXT_MAX + 1),
    word("prodcode"),
    enm("usrmode"),
    word("maxfiles"),
    word("maxdests"),
    word("acolen"),
    word("lcllen"),
    word("servport"),
    word("clntport"),
}));

constexpr auto reqlst_fields = laid_out(std::to_array<obj_field>({
    enm("listtype"),
    str("listsub", OBJ_NAME_MAX + 1),
    str("listid", OBJ_NAME_MAX + 1),
    time("listtime"),
    list("listptr", ""),
}));

constexpr auto resource_fields = laid_out(std::to_array<obj_field>({
    str("rname", OBJ_NAME_MAX + 1),
    str("rdesc", OBJ_TEXT_MAX + 1),
    str("rinfo", OBJ_TEXT_MAX + 1),
    boolean("rdflt"),
    word("rtype"),
    object("objptr", ""),
}));

constexpr auto reqimg_fields = laid_out(std::to_array<obj_field>({
    object("envptr", "obj-env"),
    object("cvrptr", "obj-cvrinfo"),
}));

constexpr auto ctag_fields = laid_out(std::to_array<obj_field>({
    str("tagname", OBJ_NAME_MAX + 1),
    str("tagdata", OBJ_TEXT_MAX + 1),
    enm("tagtype"),
    enm("tagcomp"),
}));

// A user's record; this program reads only the password hash.
constexpr auto user_fields = laid_out(std::to_array<obj_field>({
    str("clientid", OBJ_NAME_MAX + 1),
    str("username", 64),
    str("passwd", 16),
}));

constexpr auto localtag_fields = laid_out(std::to_array<obj_field>({
    str("tagname", OBJ_NAME_MAX + 1),
    str("tagvalue", OBJ_TEXT_MAX + 1),
    word("tagnum"),
}));

constexpr auto dest_fields = laid_out(std::to_array<obj_field>({
    str("toname", 64, "personal-name"),
    str("tocomp", 64, "company-name"),
    str("tofnum", 256, "fax-number"),
    str("tovnum", 256, "voice-number"),
    str("toinfo", 64, "accounting-info"),
    str("tomail", 64, "email-name"),
    str("tosubj", 256, "to-subject"),
    path("tocvr", 256, "to-cover-file"),
    enm("tomfmt", "mail-format"),
    list("tofiles", "obj-file"),
    list("ltags", "obj-localtag"),
}));

constexpr auto cover_fields = laid_out(std::to_array<obj_field>({
    str("coverpage", 32, "cover-name"),
    path("coverfile", 256, "cover-file"),
    str("frname", 64, "from-name"),
    str("frcomp", 64, "from-company"),
    str("frfnum", 256, "from-fax-num"),
    str("frvnum", 256, "from-voice-num"),
    str("addr1", 40, "from-addr1"),
    str("addr2", 40, "from-addr2"),
    str("addr3", 40, "from-addr3"),
    str("country", 24, "from-country"),
    str("email", 256, "from-email"),
    boolean("orui", "override-ui"),
    str("usrtag1", 256, "user-tag-1"),
    str("usrtag2", 256, "user-tag-2"),
    str("usrtag3", 256, "user-tag-3"),
    str("usrtag4", 256, "user-tag-4"),
    str("subject", OBJ_TEXT_MAX + 1),
    path("notefile", OBJ_TEXT_MAX + 1),
    path("origntf", OBJ_TEXT_MAX + 1),
    path("sigfile", OBJ_TEXT_MAX + 1),
    str("compname", OBJ_NAME_MAX + 1),
    str("costcode", 64, "costcode"),
    str("appref", 64, "application-reference"),
}));

constexpr auto param_fields = laid_out(std::to_array<obj_field>({
    str("clientid", OBJ_NAME_MAX + 1),
    time("sendtime"),
    word("expmins"),
    enm("notify", "email-notification"),
    boolean("archive"),
    str("retry", OBJ_NAME_MAX + 1),
    str("priority", OBJ_NAME_MAX + 1),
    str("queue", OBJ_NAME_MAX + 1),
    str("asgque", OBJ_NAME_MAX + 1),
    str("groupname", OBJ_NAME_MAX + 1),
    path("groupfile", OBJ_TEXT_MAX + 1),
    str("mailaddr", 256, "mail-address"),
    str("tnp", OBJ_NAME_MAX + 1),
    str("gnp", OBJ_NAME_MAX + 1),
    str("lnp", OBJ_NAME_MAX + 1),
    str("sendres", 32, "resolution"),
    str("defpgl", 32, "page-length"),
    boolean("deflnd", "landscape-mode"),
    str("tti", 24),
    str("tsi", 24),
    str("pagehdr", OBJ_TEXT_MAX + 1),
    str("datefmt", OBJ_NAME_MAX + 1),
    str("timefmt", OBJ_NAME_MAX + 1),
    str("areacode", 8),
    str("prefix", 24),
    str("suffix", 24),
    str("senderid", OBJ_TEXT_MAX + 1),
    str("gdr", OBJ_TEXT_MAX + 1),
    str("cvttype", OBJ_NAME_MAX + 1),
    boolean("imgsrv"),
    str("ejid", 64),
    str("frmhost", 64),
    lng("frmseq"),
    boolean("lcr"),
    boolean("acb"),
    boolean("alb"),
    enm("mailfmt"),
    lng("gseqno"),
    str("tmplate", OBJ_NAME_MAX + 1),
    str("skeleton", 128),
}));

constexpr auto reqid_fields = laid_out(std::to_array<obj_field>({
    lng("seqno", "fax-id"),
    enm("reqtype", "request-type"),
    word("nummems", "num-members"),
    lng("gseqno", "grp-id"),
    word("memno", "member-num"),
    lng("sessionid", "session-id"),
    word("reference"),
    str("queue", OBJ_NAME_MAX + 1),
    str("appref", 64, "application-reference"),
    str("clientid", OBJ_NAME_MAX + 1),
}));

constexpr auto file_fields = laid_out(std::to_array<obj_field>({
    path("pathname", OBJ_TEXT_MAX + 1),
    str("origpath", 256, "orig-path"),
    str("filedesc", 64, "file-desc"),
    str("falias", 32, "file-alias"),
    str("filetype", 32, "file-type"),
    str("fileres", 32, "file-resolution"),
    boolean("filesrv", "on-server"),
    lng("filesize", "file-size"),
    time("filetime", "file-time"),
    word("filepgs", "file-pages"),
    str("fileopts", 256, "file-options"),
    str("pglength", 32, "file-page-length"),
    boolean("pgland", "landscape-mode"),
    str("pgrange", 256, "page-range"),
    path("ovlfile", 256, "overlay-file"),
    boolean("ovlsrv", "ovl-on-server"),
    path("fsgfile", 256, "signature-file"),
    boolean("fsgsrv", "sig-on-server"),
}));

// A virtual copy of a field of obj-cover or obj-param, for the envelope.
constexpr obj_field envelope_copy(std::string_view name) {
    for (const obj_field& field : cover_fields) {
        if (name == field.name) {
            return virtual_field(field);
        }
    }
    return virtual_field(field_of(param_fields, name));
}

constexpr obj_field without_long_name(obj_field field) {
    field.long_name = nullptr;
    return field;
}

constexpr obj_field with_long_name(obj_field field, const char* long_name) {
    field.long_name = long_name;
    return field;
}

constexpr auto env_fields = laid_out(std::to_array<obj_field>({
    list("destptr", "obj-dest", "recipients"),
    list("fileptr", "obj-file", "files"),
    list("formptr", "obj-file", "overlays"),
    list("iccptr", "obj-localtag"),
    object("coverptr", "obj-cover", "cover"),
    object("paramptr", "obj-param", "params"),
    object("reqidptr", "obj-reqid", "reqid"),
    virtual_field(str("icc", OBJ_TEXT_MAX + 1)),
    virtual_field(str("ncc", OBJ_TEXT_MAX + 1)),
    virtual_field(object("obj-dest", "obj-dest", "recipient")),
    virtual_field(object("obj-dest", "obj-dest", "sender")),
    virtual_field(object("obj-file", "obj-file", "file")),
    virtual_field(object("obj-file", "obj-file", "body")),
    without_long_name(envelope_copy("coverpage")),
    virtual_field(str("coverfile", OBJ_TEXT_MAX + 1)),
    envelope_copy("frname"),
    envelope_copy("frcomp"),
    envelope_copy("frfnum"),
    envelope_copy("frvnum"),
    envelope_copy("addr1"),
    envelope_copy("addr2"),
    envelope_copy("addr3"),
    envelope_copy("country"),
    envelope_copy("email"),
    envelope_copy("orui"),
    envelope_copy("usrtag1"),
    envelope_copy("usrtag2"),
    envelope_copy("usrtag3"),
    envelope_copy("usrtag4"),
    envelope_copy("subject"),
    envelope_copy("notefile"),
    envelope_copy("sigfile"),
    with_long_name(envelope_copy("compname"), "company-name"),
    envelope_copy("costcode"),
    envelope_copy("appref"),
    envelope_copy("clientid"),
    envelope_copy("sendtime"),
    envelope_copy("notify"),
    envelope_copy("archive"),
    envelope_copy("retry"),
    envelope_copy("priority"),
    envelope_copy("queue"),
    envelope_copy("asgque"),
    envelope_copy("groupname"),
    envelope_copy("groupfile"),
    envelope_copy("mailaddr"),
    envelope_copy("tnp"),
    envelope_copy("gnp"),
    envelope_copy("lnp"),
    envelope_copy("sendres"),
    envelope_copy("tmplate"),
    envelope_copy("skeleton"),
    envelope_copy("defpgl"),
    envelope_copy("deflnd"),
    envelope_copy("tti"),
    envelope_copy("tsi"),
    envelope_copy("ejid"),
    envelope_copy("pagehdr"),
    envelope_copy("areacode"),
    envelope_copy("prefix"),
    envelope_copy("suffix"),
    envelope_copy("senderid"),
    envelope_copy("frmhost"),
    envelope_copy("frmseq"),
    envelope_copy("lcr"),
    envelope_copy("acb"),
    envelope_copy("alb"),
    envelope_copy("mailfmt"),
}));

constexpr const char* list_aliases[] = {"list", nullptr};
constexpr const char* cmdrsp_aliases[] = {"cmdrsp", nullptr};
constexpr const char* env_aliases[] = {"fax-envelope", nullptr};
constexpr const char* dest_aliases[] = {"recipient", "sender", nullptr};
constexpr const char* cover_aliases[] = {"coverpage", nullptr};
constexpr const char* param_aliases[] = {"sendparams", nullptr};
constexpr const char* reqid_aliases[] = {"request-id", nullptr};
constexpr const char* file_aliases[] = {"file", "overlay", nullptr};

struct hooks {
    obj_t* (*create)(const obj_type*) = nullptr;
    int (*free)(obj_t*) = nullptr;
    obj_t* (*copy)(const obj_t*) = nullptr;
    int (*set_text)(obj_t*, const char*, const void*) = nullptr;
    const char* (*get_text)(const obj_t*, const char*, char*) = nullptr;
    obj_t* (*read)(const char*, const obj_pair_reader*, void*, const char*) = nullptr;
    int (*write)(const obj_t*, obj_pair_writer, void*, bool) = nullptr;
};

template <std::size_t N>
constexpr obj_type type(const char* name, const char* const* aliases,
                        const std::array<obj_field, N>& fields, hooks h = {},
                        uint32_t extra_size = 0) {
    return {name,       aliases,       record_size(fields) + extra_size,
            h.create,   h.free,        h.copy,
            h.set_text, h.get_text,    h.read,
            h.write,    fields.data(), static_cast<uint32_t>(N)};
}

// A node keeps its element and both links outside the field table: objptr is virtual.
constexpr uint32_t list_node_size = 3 * sizeof(void*);

const obj_type catalogue[] = {
    type("obj-list", list_aliases, list_fields,
         {objlist_create, objlist_free, objlist_copy, objlist_set_text, objlist_get_text,
          objlist_read, objlist_write},
         list_node_size),
    type("obj-thumb", nullptr, thumb_fields,
         {objthumb_create, objthumb_free, objthumb_copy, objthumb_set_text, objthumb_get_text,
          objthumb_read, objthumb_write}),
    type("obj-cvrinfo", nullptr, cvrinfo_fields),
    type("obj-cvrtag", nullptr, cvrtag_fields),
    type("obj-bitmap", nullptr, bitmap_fields),
    type("obj-rect", nullptr, rect_fields),
    type("obj-connect", nullptr, connect_fields),
    type("obj-cmdrsp", cmdrsp_aliases, cmdrsp_fields, {.set_text = objcmdrsp_set_text}),
    type("obj-pathmap", nullptr, pathmap_fields),
    type("obj-reqcd", nullptr, reqcd_fields),
    type("obj-reqlst", nullptr, reqlst_fields),
    type("obj-resource", nullptr, resource_fields),
    type("obj-reqimg", nullptr, reqimg_fields),
    type("obj-ctag", nullptr, ctag_fields),
    type("obj-user", nullptr, user_fields),
    type("obj-localtag", nullptr, localtag_fields),
    type("obj-env", env_aliases, env_fields,
         {.set_text = objenv_set_text, .get_text = objenv_get_text}),
    type("obj-dest", dest_aliases, dest_fields, {.set_text = objdest_set_text}),
    type("obj-cover", cover_aliases, cover_fields),
    type("obj-param", param_aliases, param_fields),
    type("obj-reqid", reqid_aliases, reqid_fields),
    type("obj-file", file_aliases, file_fields, {.write = objfile_write}),
};

} // namespace

const obj_type* obj_catalogue(std::size_t* count) {
    if (count) {
        *count = std::size(catalogue);
    }
    return catalogue;
}

const obj_type* obj_find_type(const char* name) {
    if (!name) {
        return nullptr;
    }
    for (const obj_type& type : catalogue) {
        if (obj_name_plain(type.name, name)) {
            return &type;
        }
        for (const char* const* alias = type.aliases; alias && *alias; ++alias) {
            if (obj_name_loose(*alias, name)) {
                return &type;
            }
        }
    }
    return nullptr;
}

const char* obj_canonical_type(const char* name) {
    const obj_type* type = obj_find_type(name);
    return type ? type->name : nullptr;
}

namespace {

constexpr uint32_t kNoField = UINT32_MAX;

// The first field whose short name has a key and the first whose long name has it.
struct FieldSlots {
    uint32_t plain = kNoField;
    uint32_t loose = kNoField;
};

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>{}(key);
    }
};

// For each type of the catalogue, its fields by the plain key of their short names and
// the loose key of their long names, in one table: fields are looked up by name at every
// access, and a name without white space, '-' or '_' (as nearly every name read is) has
// one key for both, so one probe answers.
using FieldIndex = std::unordered_map<std::string, FieldSlots, KeyHash, std::equal_to<>>;

const std::vector<FieldIndex>& fieldIndexes() {
    static const std::vector<FieldIndex> indexes = [] {
        std::vector<FieldIndex> built(std::size(catalogue));
        for (std::size_t t = 0; t < std::size(catalogue); ++t) {
            for (uint32_t i = 0; i < catalogue[t].field_count; ++i) {
                const obj_field& field = catalogue[t].fields[i];
                FieldSlots& plain = built[t][obj_name_plain_key(field.name)];
                plain.plain = std::min(plain.plain, i);
                if (field.long_name) {
                    FieldSlots& loose = built[t][obj_name_loose_key(field.long_name)];
                    loose.loose = std::min(loose.loose, i);
                }
            }
        }
        return built;
    }();
    return indexes;
}

// A name's plain and loose keys, made without allocating for names of up to 64
// characters (every name the line form reads); a longer name's keys go to strings.
class NameKeys {
public:
    explicit NameKeys(const char* name) {
        const std::size_t length = std::strlen(name);
        char* plain = m_plain.data();
        char* loose = m_loose.data();
        if (length > m_plain.size()) {
            m_plainSpill.resize(length);
            m_looseSpill.resize(length);
            plain = m_plainSpill.data();
            loose = m_looseSpill.data();
        }
        std::size_t looseLength = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const char c = obj_name_folded(name[i]);
            plain[i] = c;
            if (!obj_name_skipped_loosely(c)) {
                loose[looseLength++] = c;
            }
        }
        m_plainKey = std::string_view(plain, length);
        m_looseKey = std::string_view(loose, looseLength);
    }
    std::string_view plain() const { return m_plainKey; }
    std::string_view loose() const { return m_looseKey; }

private:
    std::array<char, 64> m_plain;
    std::array<char, 64> m_loose;
    std::string m_plainSpill;
    std::string m_looseSpill;
    std::string_view m_plainKey;
    std::string_view m_looseKey;
};

} // namespace

// The first field whose short name matches plainly or whose long name matches loosely.
const obj_field* obj_type_find_field(const obj_type* type, const char* name) {
    if (!type || !name) {
        return nullptr;
    }
    const FieldIndex& index = fieldIndexes()[std::size_t(type - catalogue)];
    const NameKeys keys(name);
    uint32_t first = kNoField;
    const auto plain = index.find(keys.plain());
    if (plain != index.end()) {
        first = plain->second.plain;
    }
    if (keys.loose().size() == keys.plain().size()) {
        if (plain != index.end()) {
            first = std::min(first, plain->second.loose);
        }
    } else if (const auto loose = index.find(keys.loose()); loose != index.end()) {
        first = std::min(first, loose->second.loose);
    }
    return first < type->field_count ? &type->fields[first] : nullptr;
}
