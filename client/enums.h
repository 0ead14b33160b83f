// The one enumeration table of the client library. A value is the enumeration's number
// times 256 plus the member's number; member 0 names the enumeration itself. Any member
// may be stored in any typ-enum field, and names are looked up across the whole table.
#pragma once

#include <cstdint>

// The short name of the first row with that value, or "-1" when there is none.
const char* enum_name(int32_t value);
// The value of the first row whose short or long name matches loosely, or -1.
int32_t enum_value(const char* name);

// Enumerations, one naming value each (member number 0).
enum : int32_t {
    // Enumeration 1 with member 0: 1 * 256 + 0 = 256. Its row in enums.cpp is "enm-resource-type",
    // and the members below run on from 0x101.
    ENM_RESOURCE_TYPE = 0x100,
    // Only the naming value exists for this enumeration, both here and in the table. The same
    // holds for others in this list, such as ENM_SERVER_MSG_TYPE and ENM_USER_TYPE.
    ENM_OTHER_RES_TYPE = 0x200,
    ENM_FIELD_CODE = 0x300,
    ENM_CONNECT_TYPE = 0x400,
    ENM_REQUEST_TYPE = 0x500,
    ENM_CMD_TYPE = 0x600,
    ENM_SERVER_MSG_TYPE = 0x700,
    ENM_NOTIFY_MODE = 0x800,
    ENM_FILE_STATUS_TYPE = 0x900,
    ENM_COVER_TAG_TYPE = 0xa00,
    ENM_JUSTIFY_TYPE = 0xb00,
    ENM_MONITOR_TYPE = 0xc00,
    ENM_USER_TYPE = 0xd00,
    ENM_QUEUE_TYPE = 0xe00,
    ENM_USER_MODE = 0xf00,
    // The enumeration numbers are hexadecimal too: this one is number 16, and 16 * 256 = 4096 =
    // 0x1000.
    ENM_ACTIVE_TYPE = 0x1000,
    ENM_PBTYPE = 0x1100,
    ENM_DB_OPEN_MODE = 0x1200,
    ENM_PB_SORT_ORDER = 0x1300,
    ENM_DB_READ_CMD = 0x1400,
    ENM_PB_OP_CMD_TYPE = 0x1500,
    ENM_TAG_CMP_OP = 0x1600,
    ENM_FLD_TYPE = 0x1700,
    ENM_ADMIN_CMD_TYPE = 0x1800,
    ENM_INH_MODE = 0x1900,
    ENM_FMT_FORMAT = 0x1a00,
    ENM_SPEC_TYPE = 0x1b00,
    ENM_DIR_TYPE = 0x1c00,
    ENM_FILE_SOURCE_TYPE = 0x1d00,
    // A constant added to this header also needs a row in enums.cpp; without one enum_name answers
    // "-1" and no name leads to the value.
    ENM_FILE_DELWHY_TYPE = 0x1e00,
};

// resource-type
enum : int32_t {
    LST_FILETYPES = 0x101,
    LST_CLUSTER = 0x102,
    LST_PGLENGTHS = 0x103,
    LST_PRIORITIES = 0x104,
    LST_RESOLUTIONS = 0x105,
    LST_ARESULTS = 0x106,
    LST_RRESULTS = 0x107,
    LST_COVERS = 0x108,
    LST_QUEUES = 0x109,
    LST_GROUPS = 0x10a,
    LST_PRTDESTS = 0x10b,
    LST_RETRYS = 0x10c,
    LST_TNPS = 0x10d,
    LST_GNPS = 0x10e,
    LST_LNPS = 0x10f,
    LST_RNPS = 0x110,
    LST_MAILERS = 0x111,
    LST_FOLDERS = 0x112,
    // The long name of this value is "overlays", so it is found under that word as well as under
    // "lst-forms".
    LST_FORMS = 0x113,
    LST_SRVFILES = 0x114,
    LST_IMGFILES = 0x115,
    LST_FIMS = 0x116,
    LST_LANGS = 0x117,
    LST_PSFONTS = 0x118,
    LST_PCLFONTS = 0x119,
    LST_COMPNAMES = 0x11a,
    LST_ALLTNPS = 0x11b,
    LST_ALLGNPS = 0x11c,
    LST_ALLLNPS = 0x11d,
    LST_ALLRNPS = 0x11e,
    LST_DEVRULES = 0x11f,
    LST_LCRRULES = 0x120,
    LST_LCRHOSTS = 0x121,
    // Stands before the smaller 0x122, as its row does in the table. The values are written out
    // one by one, so the order of the lines carries no meaning.
    LST_LCRROUTE = 0x123,
    LST_DIALCODES = 0x122,
    LST_SYSENPS = 0x124,
    LST_TEMPLATES = 0x125,
    LST_PBS = 0x126,
    LST_DBS = 0x127,
    LST_EXT = 0x128,
};

// field-code
enum : int32_t {
    // The cover-tag-type members also begin with typ-. As names are searched across all
    // enumerations, a new member of either must not repeat a name of the other.
    TYP_STR = 0x301,
    TYP_PATH = 0x302,
    TYP_ENUM = 0x303,
    TYP_WORD = 0x304,
    TYP_LONG = 0x305,
    TYP_BOOL = 0x306,
    TYP_TIME = 0x307,
    TYP_DDAT = 0x308,
    TYP_SDAT = 0x309,
    TYP_LIST = 0x30a,
    TYP_OBJ = 0x30b,
    TYP_LIT = 0x30c,
};

// connect-type
enum : int32_t {
    // conn.cpp gives this type the server port 996.
    CON_NETWORK = 0x401,
    CON_LOCAL = 0x402,
    // The type conn_create sets on each new connection, which leads to port 2996 unless a positive
    // login port is already there.
    CON_XML = 0x403,
};

// request-type
enum : int32_t {
    // Also found as "regjob"; the types from REQ_RECV on have no long name.
    REQ_REGULAR = 0x501,
    REQ_EXP = 0x502,
    REQ_GROUP = 0x503,
    REQ_RECV = 0x504,
    REQ_RECOV = 0x505,
    REQ_USR = 0x506,
};

// cmd-type
enum : int32_t {
    CMD_RSP = 0x601,
    CMD_INSTALL = 0x602,
    CMD_UNINSTALL = 0x603,
    CMD_UPDATE = 0x604,
    // Member 0x59, so 6 * 256 + 89 = 1625. It is listed beside related commands and not by number,
    // so look through the whole list before choosing a new value.
    CMD_USRUPD = 0x659,
    CMD_GETUSER = 0x64e,
    CMD_LOGIN = 0x605,
    CMD_LOGOUT = 0x606,
    CMD_ALTROUTE = 0x607,
    CMD_NOOP = 0x608,
    // The highest command number in use; 0x666 is the next one free above it.
    CMD_CHKCLNT = 0x665,
    CMD_GETCLNT = 0x609,
    CMD_PUTCLNT = 0x60a,
    CMD_MSGMASK = 0x60b,
    // Written as "cmd_srvinfo", since the underscore spelling comes first in the table. Reading
    // accepts both spellings.
    CMD_SRVINFO = 0x60c,
    CMD_SENDFAX = 0x60d,
    CMD_TESTFAX = 0x652,
    CMD_CANCEL = 0x60e,
    CMD_CANEXP = 0x60f,
    CMD_MODIFY = 0x610,
    CMD_COPYFAX = 0x611,
    CMD_FWDFAX = 0x612,
    CMD_TRY = 0x613,
    CMD_EXREQ = 0x614,
    CMD_BATCHBEG = 0x615,
    CMD_BATCHEND = 0x616,
    CMD_BATCHSUB = 0x617,
    CMD_IMAGE = 0x618,
    CMD_IMAGENV = 0x619,
    CMD_IMAGECVT = 0x61a,
    CMD_IMGRET = 0x61b,
    CMD_IMGHDR = 0x61c,
    CMD_IMGHDRF = 0x61d,
    CMD_IMGPAGE = 0x61e,
    CMD_IMGDEL = 0x61f,
    CMD_IMGMDEL = 0x653,
    CMD_IMGPRINT = 0x620,
    CMD_IMGSTORE = 0x621,
    CMD_ILOG = 0x622,
    CMD_OLOGDEL = 0x623,
    CMD_OLOGMDEL = 0x654,
    // The plain word "status" leads to this value and not to CMD_STATUS, which has no long name.
    CMD_STRQ = 0x655,
    CMD_STRQQ = 0x656,
    CMD_SENDSTRQ = 0x657,
    CMD_STRQATT = 0x658,
    CMD_STATUS = 0x624,
    CMD_STATUSQ = 0x625,
    CMD_SENDSTAT = 0x626,
    CMD_STATATT = 0x627,
    // The number before this one, 0x628, has neither a constant nor a row.
    CMD_STATLST = 0x629,
    CMD_STATLSTS = 0x62a,
    CMD_STATE = 0x62b,
    CMD_RESLIST = 0x62c,
    // Like CMD_SRVINFO, written with an underscore, as "cmd_resall".
    CMD_RESALL = 0x62d,
    CMD_CVRTAGS = 0x62e,
    CMD_CVRMATCH = 0x62f,
    CMD_CVRINFO = 0x630,
    CMD_CVRLIST = 0x631,
    CMD_GETCVR = 0x632,
    CMD_PUTCVR = 0x633,
    CMD_DELCVR = 0x634,
    CMD_ISMSG = 0x635,
    CMD_MSGLIST = 0x636,
    CMD_MSGRET = 0x637,
    CMD_MSGDEL = 0x638,
    CMD_MSGSEND = 0x639,
    CMD_FILETYPE = 0x63a,
    CMD_GETMON = 0x63b,
    CMD_SETMON = 0x63c,
    CMD_CFGGET = 0x63d,
    CMD_CFGSET = 0x63e,
    CMD_EXTCMD = 0x63f,
    CMD_PBCMD = 0x640,
    CMD_PUTFILE = 0x641,
    CMD_GETFILE = 0x642,
    CMD_DELFILE = 0x643,
    CMD_UPDFILE = 0x644,
    CMD_LSTFILE = 0x645,
    CMD_PUTFLDR = 0x646,
    CMD_GETFLDR = 0x647,
    CMD_DELFLDR = 0x648,
    CMD_UPDFLDR = 0x649,
    CMD_LSTFLDR = 0x64a,
    CMD_DELFLS = 0x64b,
    CMD_SUPER = 0x64c,
    CMD_NOOPLCL = 0x64d,
    CMD_ARCRET = 0x64f,
    CMD_ARCDEL = 0x650,
    CMD_ARCSNT = 0x65a,
    CMD_ARCRCV = 0x65b,
    CMD_DBSFLD = 0x651,
    CMD_NEWMSG = 0x65c,
    CMD_DELGSET = 0x65d,
    CMD_DELGLST = 0x65e,
    CMD_SRVSTATE = 0x65f,
    CMD_USRDGL = 0x660,
    CMD_POST = 0x661,
    CMD_MCANCEL = 0x662,
    CMD_GRPBEG = 0x663,
    CMD_GRPEND = 0x664,
};

// notify-mode
enum : int32_t {
    NTY_NONE = 0x801,
    // Read from "nty-okfail", "okfail", "both" or "always", and written as "nty-okfail".
    NTY_OKFAIL = 0x804,
    NTY_OK = 0x802,
    NTY_FAIL = 0x803,
    NTY_EACH = 0x805,
};

// cover-tag-type
enum : int32_t {
    // Number 10 in hexadecimal is a, so the first member is 10 * 256 + 1 = 0xa01.
    TYP_SYS = 0xa01,
    TYP_REG = 0xa02,
    TYP_DEF = 0xa03,
    TYP_PSE = 0xa04,
    TYP_INF = 0xa05,
};

// justify-type
enum : int32_t {
    JUS_LFIT = 0xb01,
    JUS_LCLIP = 0xb02,
    JUS_CFIT = 0xb03,
    JUS_CCLIP = 0xb04,
    JUS_RFIT = 0xb05,
    JUS_RCLIP = 0xb06,
};

// user-mode
enum : int32_t {
    USR_REG = 0xf01,
    USR_ADMIN = 0xf02,
};

// tag-compare-op
enum : int32_t {
    // These operators have no long names, so "eq" alone is unknown while "CMP_EQ" and "cmp-eq"
    // both match.
    CMP_EQ = 0x1601,
    CMP_NE = 0x1602,
    CMP_GT = 0x1603,
    CMP_LT = 0x1604,
    CMP_GE = 0x1605,
    CMP_LE = 0x1606,
    CMP_SS = 0x1607,
};

// fax-format
enum : int32_t {
    // Each format is also read without its prefix, here as "norm", but written with it, because
    // the prefixed rows come first.
    FMT_NORM = 0x1a01,
    FMT_CVRFAX = 0x1a02,
    FMT_PAGES = 0x1a03,
    FMT_GIF = 0x1a04,
    FMT_PDF = 0x1a05,
    FMT_CVRPDF = 0x1a06,
    FMT_NATIVE = 0x1a07,
};
