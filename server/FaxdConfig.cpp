/*
 * Turns the command line into a filled FaxdConfig, checking syntax and ranges but opening or
 * creating nothing. parse() walks the arguments once from left to right and stores each value
 * straight into its field, so a later option overrides an earlier one, while faults and warnings
 * pile up in order. Numbers go through parseNumber() when they fit an int, and byte counts are
 * read directly as std::size_t. Rules that tie options together are checked only after the walk,
 * so options may come in any order. After a failure the object may be partly changed and is not to
 * be used.
 */
#include "server/FaxdConfig.h"

#include <charconv>
#include <cstring>

namespace {

// Succeeds only when the whole text is one decimal number within low and high, both included.
// Trailing characters, blanks, a leading plus sign, an empty text and a number too large for int
// all fail. A number that parses but lies out of range has already been written to value: 70000
// given as a port leaves 70000 there, so the caller must give up on false.
bool parseNumber(const std::string& text, int& value, int low, int high) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

bool parseVersion(const std::string& text, FaxdConfig& config) {
    std::size_t first = text.find('.');
    // Without a first dot the search is skipped, because first + 1 would wrap round from npos to
    // 0. Both cases then end in the one npos test below.
    std::size_t second = first == std::string::npos ? first : text.find('.', first + 1);
    if (second == std::string::npos)
        return false;
    int release = 0;
    if (!parseNumber(text.substr(0, first), config.majorVersion, 0, 999) ||
        !parseNumber(text.substr(first + 1, second - first - 1), config.minorVersion, 0, 999) ||
        !parseNumber(text.substr(second + 1), release, 0, 999))
        return false;
    // Rebuilt from the number, so leading zeros go: "4.0.007" gives the release "7".
    config.releaseVersion = std::to_string(release);
    return true;
}

} // namespace

// The port and the admin account are taken from their constants, but the other defaults are
// written out by hand and must be changed together with the initialisers in FaxdConfig, such as
// 28800 here for 8 * 3600 there.
std::string FaxdConfig::usage() {
    return std::string("usage: tarn-faxd --data DIR [options]\n"
                       "       tarn-faxd --data DIR --add-user ID [--admin] [--no-password]\n"
                       "                                          (password on standard input)\n"
                       "       tarn-faxd --data DIR --remove-user ID [--purge]\n"
                       "       tarn-faxd --data DIR --list-users\n"
                       "\n"
                       "options:\n") +
           "  --listen HOST:PORT   address to serve (default 127.0.0.1:" +
           std::to_string(CONN_PORT_XML) +
           "; port 0 picks one)\n"
           "  --report-version A.B.C\n"
           "                       server version reported at login (default 4.0.0)\n"
           "  --admin-account ID   account that may delete system cover pages (default " +
           CONN_ADMIN_ACCOUNT +
           ")\n"
           "  --workers N          commands served at once (default 16)\n"
           "  --read-timeout S     seconds a client may take to send its command (default 30)\n"
           "  --max-connections N  connections open at once (default 1024)\n"
           "  --session-idle S     seconds a session may go unused (default 28800, 8 hours)\n"
           "  --size-cap BYTES     largest command accepted (default 67108864)\n"
           "  --page-images N      images one cover page or preview may hold (default 256)\n"
           "  --page-megapixels N  millions of pixels the images of one page may hold\n"
           "                       together (default 160)\n"
           "  --user-pages N       cover pages one user may store (default 1000)\n"
           "  --user-bytes BYTES   bytes one user's cover pages may take (default 1073741824)\n"
           "  --pending-memory BYTES\n"
           "                       memory the commands being received may hold together\n"
           "                       (default 134217728)\n"
           "  --port-file FILE     write the port served to FILE once listening\n"
           "  --ready-fd N         write the port served to descriptor N once listening,\n"
           "                       then close it\n"
           "  --log FILE           log to FILE instead of standard error, kept under\n"
           "                       --log-size BYTES (default 67108864) by moving it to FILE.1\n"
           "  --fault SPEC         inject a fault: delay=MS, drop, truncate, nomemory or\n"
           "                       error=CODE:TEXT, each optionally followed by @N for the\n"
           "                       next N commands only\n"
           "  --version            print the program's version and exit\n"
           "  --help               print this help and exit\n";
}

// True with help or printVersion set means that parsing stopped early: the arguments after it were
// not read and dataDir may be empty. A caller must look at these two before using anything else.
bool FaxdConfig::parse(int argc, char** argv, std::string& error, bool& help) {
    help = false;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // Moves i on to the value, so the loop does not read it again as an option. The next
        // argument is taken as it stands, even when it starts with a dash.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = option + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (option == "--help" || option == "-h") {
            help = true;
            return true;
        } else if (option == "--data") {
            if (!value(dataDir))
                return false;
        } else if (option == "--listen") {
            if (!value(text))
                return false;
            // Splitting at the last colon lets the host contain colons itself: "[::1]:8080" gives
            // the host "[::1]", brackets included, and port 8080. An empty host is refused, while
            // port 0 is let through.
            std::size_t colon = text.rfind(':');
            if (colon == std::string::npos || colon == 0 ||
                !parseNumber(text.substr(colon + 1), listenPort, 0, 65535)) {
                error = "--listen wants HOST:PORT, not '" + text + "'";
                return false;
            }
            listenHost = text.substr(0, colon);
        } else if (option == "--version" && (i + 1 == argc || argv[i + 1][0] == '-')) {
            printVersion = true;
            return true;
        } else if (option == "--report-version" || option == "--version") {
            if (!value(text))
                return false;
            if (option == "--version")
                warnings.push_back("--version " + text + " is now --report-version " + text +
                                   "; the old spelling goes in the next release");
            if (!parseVersion(text, *this)) {
                error = option + " wants MAJOR.MINOR.RELEASE, not '" + text + "'";
                return false;
            }
        } else if (option == "--admin-account") {
            if (!value(adminAccount))
                return false;
        } else if (option == "--workers" || option == "--read-timeout") {
            if (!value(text))
                return false;
            // Both options share one range, so the reference picks the field and the check is
            // written once.
            int& target = option == "--workers" ? workers : readTimeoutSeconds;
            if (!parseNumber(text, target, 1, 3600)) {
                error = option + " wants a number from 1 to 3600";
                return false;
            }
        } else if (option == "--max-connections") {
            if (!value(text))
                return false;
            if (!parseNumber(text, maxConnections, 1, 1000000)) {
                error = "--max-connections wants a number from 1 to 1000000";
                return false;
            }
        } else if (option == "--session-idle") {
            if (!value(text))
                return false;
            if (!parseNumber(text, sessionIdleSeconds, 1, 7 * 24 * 3600)) {
                error = "--session-idle wants a number of seconds from 1 to 604800";
                return false;
            }
        } else if (option == "--size-cap" || option == "--log-size" || option == "--user-bytes" ||
                   option == "--pending-memory") {
            if (!value(text))
                return false;
            // The pending memory must be at least 1048576 bytes, the other three at least 1024.
            const std::size_t least = option == "--pending-memory" ? 1u << 20 : 1024;
            std::size_t bytes = 0;
            // Read as std::size_t because parseNumber() stops at int, which cannot hold 4 GiB. For
            // an unsigned type from_chars takes no minus sign, so "-1" is refused instead of
            // wrapping to a huge size.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), bytes);
            if (ec != std::errc() || end != text.data() + text.size() || bytes < least) {
                error =
                    option + " wants a number of bytes (at least " + std::to_string(least) + ")";
                return false;
            }
            if (option == "--size-cap")
                sizeCap = bytes;
            else if (option == "--log-size")
                logSizeCap = bytes;
            else if (option == "--user-bytes")
                userLimits.bytes = bytes;
            else
                pendingMemoryCap = bytes;
        } else if (option == "--log") {
            if (!value(logFile))
                return false;
        } else if (option == "--page-images" || option == "--page-megapixels") {
            if (!value(text))
                return false;
            int number = 0;
            if (!parseNumber(text, number, 1, 1000000)) {
                error = option + " wants a number from 1 to 1000000";
                return false;
            }
            if (option == "--page-images")
                pageImages.images = number;
            else
                pageImages.pixels = uint64_t(number) * 1000 * 1000;
        } else if (option == "--user-pages") {
            if (!value(text))
                return false;
            if (!parseNumber(text, userLimits.pages, 1, 100000000)) {
                error = "--user-pages wants a number from 1 to 100000000";
                return false;
            }
        } else if (option == "--port-file") {
            if (!value(portFile))
                return false;
        } else if (option == "--ready-fd") {
            if (!value(text))
                return false;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), readyFd);
            // Negative numbers are refused since -1 in readyFd means that none was given. Whether
            // the descriptor is open is not tested here.
            if (ec != std::errc() || end != text.data() + text.size() || readyFd < 0) {
                error = "--ready-fd wants an open descriptor's number";
                return false;
            }
        } else if (option == "--fault") {
            if (!value(text))
                return false;
            // Kept as text; a malformed spec does not make parse() fail.
            faults.push_back(text);
        } else if (option == "--add-user" || option == "--remove-user") {
            // Both actions share userId, so if both are given the last one decides the action and
            // the user.
            if (!value(userId))
                return false;
            action = option == "--add-user" ? Action::AddUser : Action::RemoveUser;
        } else if (option == "--admin") {
            userIsAdmin = true;
        } else if (option == "--no-password") {
            noPassword = true;
        } else if (option == "--purge") {
            purge = true;
        } else if (option == "--list-users") {
            action = Action::ListUsers;
        } else {
            error = "unknown option '" + option + "'";
            return false;
        }
    }
    if (dataDir.empty()) {
        error = "--data DIR is required";
        return false;
    }
    // The action starts as Serve, so --purge on its own is refused too.
    if (purge && action != Action::RemoveUser) {
        error = "--purge goes with --remove-user";
        return false;
    }
    if ((userIsAdmin || noPassword) && action != Action::AddUser) {
        // When both flags are set without --add-user, the message names only --admin.
        error = std::string(userIsAdmin ? "--admin" : "--no-password") + " goes with --add-user";
        return false;
    }
    return true;
}
