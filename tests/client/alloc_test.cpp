#include "client/alloc.h"
#include "client/alloc_state.h"
#include "support_fixture.h"

#include <cstdint>
#include <cstring>
#include <thread>

class AllocTest : public SupportFixture {
protected:
    // Runs body in a fresh process with the switches given (and the messages going to the
    // log file); the log comes back with the process id cut, the start-up time as TIME and
    // every address body recorded as P1, P2 ….
    std::string logOf(std::vector<std::string> switches, const std::function<void()>& body,
                      int status = 0) {
        ::setenv("V_MALLOC_DBGFILE", path("log").c_str(), 1);
        for (const auto& name : switches)
            ::setenv(name.c_str(), "1", 1);
        inFreshProcess(body, status);
        for (const auto& name : switches)
            ::unsetenv(name.c_str());
        ::unsetenv("V_MALLOC_DBGFILE");
        return normalised(readFile(path("log")));
    }

    std::string normalised(std::string text) {
        text = std::regex_replace(text, std::regex("(^|\n)[0-9]+: "), "$1");
        text = std::regex_replace(text, std::regex("[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9:]{8}"), "TIME");
        std::istringstream pointers(readFile(path("ptrs")));
        std::string address;
        for (int n = 1; std::getline(pointers, address); ++n)
            text = std::regex_replace(text, std::regex(address), "P" + std::to_string(n));
        return text;
    }

    // For bodies: notes an address so that the log can name it.
    static void note(const std::string& ptrs, const void* p) {
        char text[32];
        std::snprintf(text, sizeof text, "%08lx\n",
                      static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(p)));
        std::ofstream(ptrs, std::ios::app) << text;
    }
    static void answer(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::app) << text << "\n";
    }
};

TEST_F(AllocTest, DoubleReleaseIsCaughtWhenReleasedBlocksAreKept) {
    const std::string ptrs = path("ptrs");
    const std::string log = logOf({"V_MALLOC_NOFREE", "V_MALLOC_CHKFREE"}, [ptrs] {
        void* p = lib_malloc(10, "cover.cpp", 12);
        void* other = lib_malloc(4);
        note(ptrs, p);
        lib_free(p, "cover.cpp", 20);
        lib_free(p, "cover.cpp", 30);
        lib_free(other);
    });
    EXPECT_EQ(log, "MALLOC interface initialized at TIME\n"
                   "address P1: file cover.cpp: line 30: attempt to free already freed data\n"
                   "     0:      1      12  P1  alloc at    12  cover.cpp\n"
                   "             1                    freed at    20  cover.cpp\n");
}

TEST_F(AllocTest, CorruptedTrailerIsReportedByCheckAndRelease) {
    const std::string ptrs = path("ptrs");
    const std::string answers = path("answers");
    const std::string log = logOf({"V_MALLOC_CHAIN"}, [ptrs, answers] {
        auto* p = static_cast<char*>(lib_malloc(6, "page.cpp", 40));
        note(ptrs, p);
        std::memset(p + 8, 'X', 4); // the request rounds up to 8; the trailer follows
        char why[128];
        answer(answers, std::to_string(lib_alloc_check(why, sizeof why)) + " " + why);
        lib_free(p, "page.cpp", 41);
        answer(answers, lib_alloc_stats());
    });
    EXPECT_EQ(readFile(answers), "1 invalid trailer\n"
                                 "mallocs = 1  frees = 0  cur = 8  max = 8\n");
    EXPECT_EQ(log, "MALLOC interface initialized at TIME\n"
                   "address P1: file page.cpp: line 41: corrupted data trailer\n"
                   "     0:      1       8  P1  alloc at    40  page.cpp  *** TAIL CORRUPTED\n"
                   "=====================\n"
                   "number of entries: 1\n"
                   "     1:      1       8  P1  alloc at    40  page.cpp  *** TAIL CORRUPTED\n"
                   "*** break\n"
                   "=====================\n");
}

TEST_F(AllocTest, CorruptedHeaderFailsTheCheckAtAllocation) {
    const std::string ptrs = path("ptrs");
    const std::string log = logOf({"V_MALLOC_CHKALLOC"}, [ptrs] {
        auto* p = static_cast<std::uint32_t*>(lib_malloc(16));
        note(ptrs, p);
        void* q = lib_malloc(4, "tag.cpp", 7);
        note(ptrs, q);
        // The state mark is the header's first word.
        auto* header = reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(p) -
                                                        sizeof(alloc_internal::BlockHeader));
        const std::uint32_t saved = *header;
        *header = 0;
        lib_malloc(4, "tag.cpp", 9);
        *header = saved;
    });
    EXPECT_EQ(log, "MALLOC interface initialized at TIME\n"
                   "address 00000000: file tag.cpp: line 9: check at malloc failed at entry 1: "
                   "invalid header\n");
}

TEST_F(AllocTest, MisuseMessages) {
    struct Case {
        const char* name;
        std::vector<std::string> switches;
        std::function<void(const std::string& ptrs)> body;
        const char* expected;
    };
    const Case cases[] = {
        {"null release reported",
         {"V_MALLOC_NULLCHK"},
         [](const std::string&) {
             lib_malloc(4);
             lib_free(nullptr, "n.cpp", 3);
         },
         "address 00000000: file n.cpp: line 3: free called with NULL pointer\n"},
        {"null release ignored",
         {"V_MALLOC_CHKFREE"},
         [](const std::string&) {
             lib_malloc(4);
             lib_free(nullptr, "n.cpp", 3);
         },
         ""},
        {"size zero",
         {"V_MALLOC_TRACE"},
         [](const std::string&) {
             if (lib_malloc(0, "z.cpp", 5) != nullptr)
                 ::_exit(2);
         },
         "address 00000000: file z.cpp: line 5: malloc called with size 0\n"},
        {"nothing pending",
         {"V_MALLOC_TRACE"},
         [](const std::string& ptrs) {
             static int x;
             note(ptrs, &x);
             lib_free(&x);
         },
         "address P1: free called with no mallocs pending\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string ptrs = path("ptrs");
        std::remove(path("log").c_str());
        std::remove(ptrs.c_str());
        const auto& body = c.body;
        const std::string log = logOf(c.switches, [&body, ptrs] { body(ptrs); });
        EXPECT_EQ(log, "MALLOC interface initialized at TIME\n" + std::string(c.expected));
    }
}

TEST_F(AllocTest, DumpsEveryAllocationAndReleaseAndListsTheRest) {
    const std::string ptrs = path("ptrs");
    const std::string listing = path("listing");
    const std::string log = logOf({"V_MALLOC_DMPALLOC", "V_MALLOC_DMPFREE"}, [ptrs, listing] {
        void* a = lib_malloc(10, "s.cpp", 5);
        void* b = lib_malloc(20, "s.cpp", 6);
        void* c = lib_malloc(4);
        note(ptrs, a);
        note(ptrs, b);
        note(ptrs, c);
        std::memcpy(b, "ABCDEFGHIJKLMNOPQRS\n", 20);
        std::memcpy(c, "wxyz", 4);
        lib_free(a, "s.cpp", 7);
        std::FILE* out = std::fopen(listing.c_str(), "w");
        lib_alloc_list(out, 1, 0, 2);
        lib_alloc_list(out, 0, 0, 3);
        std::fclose(out);
        answer(listing, lib_alloc_stats());
    });
    EXPECT_EQ(log, "MALLOC interface initialized at TIME\n"
                   "alloc:\t     1\t    12\tP1  at     5  s.cpp\n"
                   "alloc:\t     2\t    20\tP2  at     6  s.cpp\n"
                   "alloc:\t     3\t     4\tP3\n"
                   "free:\t     1\t    12\tP1  at     7  s.cpp\n");
    EXPECT_EQ(normalised(readFile(listing)),
              "=====================\n"
              "number of entries: 2\n"
              "     1:      2      20  P2  alloc at     6  s.cpp\n"
              "      000000 41424344 45464748 494a4b4c 4d4e4f50 ABCDEFGHIJKLMNOP\n"
              "      000010 5152530a                            QRS.\n"
              "     2:      3       4  P3\n"
              "      000000 7778797a                            wxyz\n"
              "=====================\n"
              "=====================\n"
              "number of entries: 2\n"
              "     2:      3       4  P3\n"
              "=====================\n"
              "mallocs = 3  frees = 1  cur = 24  max = 36\n");
}
