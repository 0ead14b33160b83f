// What tarn-faxd is told at start: where its data lives, where it listens, the version it
// reports and the limits it keeps. Parsed from the command line.
#pragma once

#include "client/conn.h"
#include "server/CoverStore.h"

#include <cstddef>
#include <string>
#include <vector>

struct FaxdConfig {
    std::string dataDir; // "." once the server works inside it
    std::string listenHost = "127.0.0.1";
    int listenPort = CONN_PORT_XML;
    int majorVersion = 4, minorVersion = 0;
    std::string releaseVersion = "0";
    std::string adminAccount = CONN_ADMIN_ACCOUNT; // may delete system cover pages
    int workers = 16;
    int readTimeoutSeconds = 30;                // a stalled client is dropped after this
    int maxConnections = 1024;                  // open at once; the idlest incomplete one goes
    int sessionIdleSeconds = 8 * 3600;          // a session unused this long ends
    std::size_t sizeCap = 64u * 1024 * 1024;    // largest command accepted, in bytes
    PageImageLimits pageImages;                 // what one page's or preview's images may cost
    CoverStore::UserLimits userLimits;          // what one user's own pages may take
    std::size_t pendingMemoryCap = 128u << 20;  // what incomplete commands may hold together
    std::vector<std::string> faults;            // --fault specs, in order
    std::string portFile;                       // when set, the bound port is written here
    int readyFd = -1;                           // when set, the bound port is written and closed
    std::string logFile;                        // when set, the log goes here, not to stderr
    std::size_t logSizeCap = 64u * 1024 * 1024; // the log file's size before it rotates

    // User administration instead of serving.
    enum class Action { Serve, AddUser, RemoveUser, ListUsers } action = Action::Serve;
    std::string userId;
    bool userIsAdmin = false;
    bool noPassword = false; // --add-user may store an empty password
    bool purge = false;      // --remove-user removes the user's pages too

    bool printVersion = false;         // --version alone: print the program's and stop
    std::vector<std::string> warnings; // about spellings that still work, for stderr

    // Parses argv; false with error set. "--help" sets help.
    bool parse(int argc, char** argv, std::string& error, bool& help);
    static std::string usage();
};
