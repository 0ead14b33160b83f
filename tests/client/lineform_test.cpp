// The line form: object files written and read, and the reader's diagnostics.
#include "obj_testing.h"
#include "support/SampleCover.h"
#include "support/ScratchFolder.h"
#include "xml_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string fixture(const char* name) {
    return std::string(QUILLARD_TEST_DATA) + "/lineform/" + name;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Equality after the read is judged on text: the object read back is written again by lineText and
// must give the fixture's bytes.
TEST(LineForm, ExampleIsWrittenByteForByteAndReadsBackEqual) {
    ScratchFolder dir;
    obj_ptr info(sampleCover());
    ASSERT_EQ(obj_write_file(info.get(), dir.file("Sample.cvr").c_str()), 0);
    const std::string expected = slurp(fixture("example.cvr"));
    EXPECT_EQ(slurp(dir.file("Sample.cvr")), expected);

    // A null type accepts whichever type the file's objbeg names.
    obj_ptr read(obj_read_file(nullptr, dir.file("Sample.cvr").c_str()));
    ASSERT_TRUE(read) << obj_io_error(nullptr);
    EXPECT_EQ(lineText(read.get()), expected);
    obj_t* tag = lst_element(obj_get_ref(read.get(), "cvrtags"));
    EXPECT_EQ(obj_get_enum(tag, "tagtype"), 0xA02);
    EXPECT_EQ(obj_get_bool(tag, "xparent"), 0);
    // -1 is what an unset number or boolean returns, so tagui has no value in the file, while
    // xparent is there as false.
    EXPECT_EQ(obj_get_bool(tag, "tagui"), -1);
    EXPECT_EQ(obj_get_str(tag, "tagval"), nullptr);
}

// A file is read whole before its lines are: one of many read buffers' length reads
// back equal, and a folder opens but cannot be read.
TEST(LineForm, LargeFileReadsWholeAndAFolderIsRefused) {
    ScratchFolder dir;
    obj_ptr info(sampleCover());
    obj_t* tags = obj_get_ref(info.get(), "cvrtags");
    // Each node gets a copy of its own because freeing the object frees its list elements too; a
    // shared element would be freed more than once.
    for (int i = 0; i < 3000; ++i) {
        lst_append(tags, lst_node(obj_copy(lst_element(tags))));
    }
    const std::string path = dir.file("Large.cvr");
    ASSERT_EQ(obj_write_file(info.get(), path.c_str()), 0);
    const std::string written = slurp(path);
    ASSERT_GT(written.size(), std::size_t(4 * 64 * 1024));
    obj_ptr read(obj_read_file(nullptr, path.c_str()));
    ASSERT_TRUE(read) << obj_io_error(nullptr);
    EXPECT_EQ(lineText(read.get()), written);

    EXPECT_EQ(obj_read_file(nullptr, dir.file("").c_str()), nullptr);
    // Starts at -1 so that a 0 afterwards proves the call stored it; 0 stands for a failure that
    // belongs to no line.
    int line = -1;
    const std::string reason = obj_io_error(&line);
    EXPECT_NE(reason.find("cannot read"), std::string::npos) << reason;
    EXPECT_EQ(line, 0);
}

TEST(LineForm, FixturesThatReadLikeTheExampleOrFailOnTheirLine) {
    const std::string example = slurp(fixture("example.cvr"));
    // A requested type is compared with objbeg letter by letter, so OBJ-CVRINFO is refused here
    // although the type lookup ignores case.
    struct Case {
        const char* file;
        const char* type;
        int line;           // 0: the read succeeds and gives the example
        const char* reason; // part of the diagnostic
    } cases[] = {
        {"example.cvr", "obj-cvrinfo", 0, ""},
        {"crlf_comments.cvr", nullptr, 0, ""},
        {"unknown_fields.cvr", nullptr, 0, ""},
        {"example.cvr", "OBJ-CVRINFO", 1, "objbeg=obj-cvrinfo where objbeg=OBJ-CVRINFO"},
        {"example.cvr", "obj-cvrtag", 1, "objbeg=obj-cvrinfo where objbeg=obj-cvrtag"},
        {"indented_comment.cvr", nullptr, 4, "no \"=\""},
        {"tabs_only_line.cvr", nullptr, 4, "no \"=\""},
        {"missing.cvr", nullptr, 0, "cannot open"},
    };
    for (const Case& c : cases) {
        obj_ptr obj(obj_read_file(c.type, fixture(c.file).c_str()));
        int line = -1;
        std::string reason = obj_io_error(&line);
        if (!*c.reason) {
            ASSERT_TRUE(obj) << c.file << ": " << reason;
            EXPECT_EQ(lineText(obj.get()), example) << c.file;
            EXPECT_EQ(reason, "") << c.file;
            continue;
        }
        EXPECT_FALSE(obj) << c.file;
        EXPECT_EQ(line, c.line) << c.file << ": " << reason;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.file << ": " << reason;
    }
}

TEST(LineForm, ReaderRulesAndDiagnostics) {
    // Declared ahead of the table because a row keeps v255.c_str() as its expected value, and the
    // pointer must stay valid while the loop runs.
    const std::string v255(255, 'v');
    const std::string n31(31, 'n');
    struct Case {
        const char* name;
        // A std::string, not a C string, because one row holds a NUL byte; its length 28 is given
        // by hand as 18 bytes for the objbeg line and 10 for the next.
        std::string input;
        int line;           // -1: the read succeeds
        const char* reason; // part of the diagnostic, or the tagval read
    } cases[] = {
        {"equals in value", "objbeg=obj-cvrtag\ntagval=a=b = c \nobjend=obj-cvrtag\n", -1,
         "a=b = c "},
        {"value of 255", "objbeg=obj-cvrtag\ntagval=" + v255 + "\nobjend=obj-cvrtag\n", -1,
         v255.c_str()},
        {"leading blanks", "objbeg=obj-cvrtag\n  \t tagval=x\nobjend=obj-cvrtag", -1, "x"},
        {"unknown plain field", "objbeg=obj-cvrtag\n" + n31 + "=1\nobjend=obj-cvrtag\n", -1,
         "(null)"},
        {"value of 256", "objbeg=obj-cvrtag\ntagval=" + v255 + "w\nobjend=obj-cvrtag\n", 2,
         "longer than 255"},
        {"name of 32", "objbeg=obj-cvrtag\n" + n31 + "nn=1\nobjend=obj-cvrtag\n", 2,
         "longer than 31"},
        {"no equals", "objbeg=obj-cvrtag\n\ntagval\n", 3, "no \"=\""},
        {"NUL", std::string("objbeg=obj-cvrtag\ntag\0val=1\n", 28), 2, "NUL"},
        {"bad number", "objbeg=obj-cvrtag\nleft=1\nwidth=-1x\nobjend=obj-cvrtag\n", 3,
         "\"-1x\" is not a valid value for width"},
        {"string too long", "objbeg=obj-cvrtag\ntagname=" + std::string(40, 'x') + "\n", 2,
         "is not a valid value for tagname"},
        {"end of input", "objbeg=obj-cvrtag\ntagid=4\n", 2, "input ends"},
        {"empty input", "", 0, "holds no object"},
        {"no objbeg", "tagid=4\n", 1, "does not begin with objbeg"},
        {"unknown nested type", "objbeg=obj-cvrinfo\nsig=obj-nothing\n", 2,
         "unknown object type \"obj-nothing\""},
        {"nested mismatch", "objbeg=obj-cvrinfo\nsig=obj-bitmap\nobjbeg=obj-rect\n", 3,
         "objbeg=obj-rect where objbeg=obj-bitmap"},
        {"empty list", "objbeg=obj-list\nobjend=obj-list\n", 2, "the list is empty"},
        {"CR-only after a comment", "# page\robjbeg=obj-cvrtag\rtagval=x\r", 3, "input ends"},
        {"blanks and CR before LF", "objbeg=obj-cvrtag\r\n \r\ttagval=x \r\r\nobjend=obj-cvrtag",
         -1, "x "},
        {"nested objend of its parent ends the nested object",
         "objbeg=obj-cvrinfo\nsig=obj-bitmap\nobjbeg=obj-bitmap\nobjend=obj-cvrinfo\n", 4,
         "input ends"},
    };
    for (const Case& c : cases) {
        obj_ptr obj = readText(c.input);
        int line = -1;
        std::string reason = obj_io_error(&line);
        if (c.line < 0) {
            ASSERT_TRUE(obj) << c.name << ": " << reason;
            EXPECT_EQ(text(obj.get(), "tagval"), c.reason) << c.name;
            continue;
        }
        EXPECT_FALSE(obj) << c.name;
        EXPECT_EQ(line, c.line) << c.name << ": " << reason;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
    }
}

// What other programs write and the line writer never does reads as the line form has
// always read it, with a warning for each.
TEST(LineForm, LenientInputReadsWithWarnings) {
    struct Case {
        const char* name;
        std::string input;
        const char* tagval;
        std::vector<std::pair<int, std::string>> warnings;
    } cases[] = {
        {"written by the line writer",
         "objbeg=obj-cvrtag\r\ntagval=x\r\nobjend=obj-cvrtag\r\n",
         "x",
         {}},
        {"CR-only line ends",
         "objbeg=obj-cvrtag\rtagval=x\r\robjend=obj-cvrtag\r",
         "x",
         {{1, "the lines end in a carriage return without a line feed"}}},
        {"CR inside a line",
         "objbeg=obj-cvrtag\r\n\ttagval=a\rb\r\r\nobjend=obj-cvrtag\n",
         "a\rb",
         {{2, "a carriage return inside the line is kept in its text"}}},
        {"objend of another type",
         "objbeg=obj-cvrtag\ntagval=x\nobjend=obj-list\n",
         "x",
         {{3, "objend=obj-list ends an object of type obj-cvrtag"}}},
        {"objend of no type",
         "objbeg=obj-cvrtag\ntagval=x\nobjend=\n",
         "x",
         {{3, "objend= ends an object of type obj-cvrtag"}}},
    };
    for (const Case& c : cases) {
        obj_ptr obj = readText(c.input);
        ASSERT_TRUE(obj) << c.name << ": " << obj_io_error(nullptr);
        EXPECT_EQ(text(obj.get(), "tagval"), c.tagval) << c.name;
        std::vector<std::pair<int, std::string>> warnings;
        for (std::size_t i = 0; i < obj_io_warning_count(); ++i) {
            int line = 0;
            const char* warning = obj_io_warning(i, &line);
            warnings.emplace_back(line, warning);
        }
        EXPECT_EQ(warnings, c.warnings) << c.name;
    }

    // A list ends at an objend naming another type, and so does the page around it.
    obj_ptr page = readText("objbeg=obj-cvrinfo\r\n\tcvrtags=obj-list\r\n\tobjbeg=obj-list\r\n"
                            "\t\tobjptr=obj-cvrtag\r\n\t\tobjbeg=obj-cvrtag\r\n\t\t\ttagid=1\r\n"
                            "\t\tobjend=obj-cvrtag\r\n\tobjend=obj-cvrtag\r\nobjend=\r\n");
    ASSERT_TRUE(page) << obj_io_error(nullptr);
    EXPECT_EQ(obj_get_word(lst_element(obj_get_ref(page.get(), "cvrtags")), "tagid"), 1);
    EXPECT_EQ(obj_io_warning_count(), 2u);
}

TEST(LineForm, EveryTruncatedInputAndEveryFailingWriterFailsCleanly) {
    const std::string example = slurp(fixture("example.cvr"));
    // Cuts the example after each line but the last. The first line is kept throughout, since an
    // input without an object fails with another message. The example has to end in a line feed:
    // that is where the loop stops.
    for (std::size_t end = example.find('\n'); end + 1 < example.size();
         end = example.find('\n', end + 1)) {
        obj_ptr obj = readText(example.substr(0, end + 1));
        EXPECT_FALSE(obj) << end;
        EXPECT_NE(std::string(obj_io_error(nullptr)).find("input ends"), std::string::npos);
    }
    obj_ptr info(sampleCover());
    struct Countdown {
        int left;
    };
    // A lambda without captures converts to a plain function pointer, so its counter arrives
    // through state. With left at 2 the first two calls return 0 and the third returns -1.
    auto failAtZero = [](void* state, int, const char*, const char*) {
        return --static_cast<Countdown*>(state)->left < 0 ? -1 : 0;
    };
    // The sample is written in exactly 27 calls: with 26 allowed the last one still fails, with 27
    // none does. Setting another field in the sample changes this number here and below.
    for (int calls = 0; calls < 27; ++calls) {
        Countdown countdown{calls};
        EXPECT_EQ(obj_write(info.get(), failAtZero, &countdown, false), -1) << calls;
    }
    Countdown enough{27};
    EXPECT_EQ(obj_write(info.get(), failAtZero, &enough, false), 0);
}

TEST(LineForm, NestedObjectsEmptyListsAndRepeatedFields) {
    // The rewritten text below is shorter than this input: the list without nodes, the first sig
    // and the unknown remark field with its whole object are gone. An unknown type is an error in
    // a field the reader knows, as with sig=obj-nothing above; under an unknown field name it is
    // skipped.
    const std::string input =
        "objbeg=obj-cvrinfo\n"
        "\tcvrtags=obj-list\n\tobjbeg=obj-list\n\tobjend=obj-list\n"
        "\tsig=obj-bitmap\n\tobjbeg=obj-bitmap\n\t\tleft=1\n\tobjend=obj-bitmap\n"
        "\tsig=obj-bitmap\n\tobjbeg=obj-bitmap\n\t\tleft=2\n\tobjend=obj-bitmap\n"
        "\tbitmaps=obj-list\n\tobjbeg=obj-list\n\t\tobjptr=\n"
        "\t\tremark=obj-thing\n\t\tobjbeg=obj-thing\n\t\tobjend=obj-thing\n"
        "\t\tobjptr=obj-bitmap\n\t\tobjbeg=obj-bitmap\n\t\tobjend=obj-bitmap\n"
        "\tobjend=obj-list\n"
        "objend=obj-cvrinfo\n";
    obj_ptr info = readText(input);
    ASSERT_TRUE(info) << obj_io_error(nullptr);
    EXPECT_EQ(obj_get_ref(info.get(), "cvrtags"), nullptr) << "a list without nodes is empty";
    EXPECT_EQ(obj_get_word(obj_get_ref(info.get(), "sig"), "left"), 2) << "the last one counts";
    obj_t* bitmaps = obj_get_ref(info.get(), "bitmaps");
    ASSERT_EQ(lst_count(bitmaps), 2u);
    // A bare objptr= makes a node without an element. It counts in the list and is written out
    // again, so the bitmap stays second.
    EXPECT_EQ(lst_element(bitmaps), nullptr);
    EXPECT_STREQ(obj_type_name(lst_element(lst_next(bitmaps))), "obj-bitmap");
    EXPECT_EQ(lineText(info.get()), "objbeg=obj-cvrinfo\n"
                                    "\tsig=obj-bitmap\n\tobjbeg=obj-bitmap\n\t\tleft=2\n"
                                    "\tobjend=obj-bitmap\n"
                                    "\tbitmaps=obj-list\n\tobjbeg=obj-list\n\t\tobjptr=\n"
                                    "\t\tobjptr=obj-bitmap\n\t\tobjbeg=obj-bitmap\n"
                                    "\t\tobjend=obj-bitmap\n\tobjend=obj-list\n"
                                    "objend=obj-cvrinfo\n");
}

TEST(LineForm, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    // None of these objects is closed, so a reader without a limit would complain that the input
    // ends. Looking for "nested more than" shows that the depth stopped it first.
    std::string input = "objbeg=obj-cmdrsp\n";
    for (int i = 0; i < 5000; ++i) {
        input += "objptr=obj-cmdrsp\nobjbeg=obj-cmdrsp\n";
    }
    obj_ptr cmd = readText(input);
    EXPECT_FALSE(cmd);
    EXPECT_NE(std::string(obj_io_error(nullptr)).find("nested more than"), std::string::npos);
}

TEST(LineForm, NetspoolPathsMoveIntoTheReadersDirectory) {
    // The marker is replaced only at the very start of the value, in capitals and followed by a
    // slash or backslash, and only when a directory is given. The join has one slash: "." gains
    // it, while "/srv/covers/" is not given a second.
    struct Case {
        const char* value;
        const char* dir;
        const char* read;
    } cases[] = {
        {"$NETSPOOL\\Image1.tif", ".", "./Image1.tif"},
        {"$NETSPOOL/Image1.tif", "/srv/covers/", "/srv/covers/Image1.tif"},
        {"$NETSPOOL\\Image1.tif", nullptr, "$NETSPOOL\\Image1.tif"},
        {"C:\\$NETSPOOL\\Image1.tif", ".", "C:\\$NETSPOOL\\Image1.tif"},
        {"$netspool\\Image1.tif", ".", "$netspool\\Image1.tif"},
        {"$NETSPOOL", ".", "$NETSPOOL"},
        {"/home/ann/Image1.tif", ".", "/home/ann/Image1.tif"},
    };
    for (const Case& c : cases) {
        std::string input =
            std::string("objbeg=obj-bitmap\npathname=") + c.value + "\nobjend=obj-bitmap\n";
        obj_ptr bitmap = readText(input, "obj-bitmap", c.dir);
        ASSERT_TRUE(bitmap) << c.value;
        EXPECT_STREQ(obj_get_str(bitmap.get(), "pathname"), c.read) << c.value;
    }
}

TEST(LineForm, InlineFileContentIsWrittenBesideAndRemovedOnError) {
    ScratchFolder dir;
    // A pathname of * says that the content follows. Only the last part of the filebeg path is
    // used, so C:\tmp\Logo.tif becomes Logo.tif in the reader's directory.
    const std::string head = "objbeg=obj-bitmap\npathname=*\nfilebeg=C:\\tmp\\Logo.tif\n";
    // "Hello, world" in two lines, then the empty line and fileend.
    const std::string good = head + "filedata=&2&5L;&\\L\nfiledata=&('=O<FQD\n"
                                    "filedata=`\nfileend=\nleft=3\nobjend=obj-bitmap\n";
    obj_ptr bitmap = readText(good, nullptr, dir.path().c_str());
    ASSERT_TRUE(bitmap) << obj_io_error(nullptr);
    EXPECT_EQ(obj_get_str(bitmap.get(), "pathname"), dir.file("Logo.tif"));
    // The first character of a data line is its byte count plus 32: & is 38, so both lines carry 6
    // bytes, 12 in all.
    EXPECT_EQ(slurp(dir.file("Logo.tif")), "Hello,\x20world");
    EXPECT_EQ(obj_get_word(bitmap.get(), "left"), 3);

    EXPECT_FALSE(readText(good, nullptr, dir.path().c_str())) << "an existing file stays";
    EXPECT_EQ(slurp(dir.file("Logo.tif")), "Hello,\x20world");
    // Removed so that the inputs below cannot fail merely because the file exists, and so that
    // finding it afterwards would mean a leftover.
    fs::remove(dir.file("Logo.tif"));

    const std::string bad[] = {
        head + "filedata=&2&5L;&\\L\nleft=3\n",                 // no empty data line
        head + "filedata=&2&5L;&\\L\nfiledata=`\nleft=3\n",     // no fileend
        head + "filedata=&2&5L\n",                              // a line too short for its count
        head + "filedata=&2&5L;&\\L\n",                         // the input ends
        "objbeg=obj-bitmap\npathname=*\nleft=3\n",              // no filebeg
        "objbeg=obj-bitmap\npathname=*\nfilebeg=C:\\tmp\\..\n", // no file name
    };
    for (const std::string& input : bad) {
        EXPECT_FALSE(readText(input, nullptr, dir.path().c_str())) << input;
        EXPECT_FALSE(fs::exists(dir.file("Logo.tif"))) << input;
    }
    // Catches a leftover under another name, which the test for Logo.tif would miss.
    EXPECT_TRUE(fs::is_empty(dir.path()));

    obj_ptr kept = readText("objbeg=obj-bitmap\npathname=*\nobjend=obj-bitmap\n");
    ASSERT_TRUE(kept) << "without a directory the path is kept as it is";
    EXPECT_STREQ(obj_get_str(kept.get(), "pathname"), "*");
}

TEST(LineForm, ThumbnailRoundTripsAs136RowsOf25Characters) {
    obj_ptr thumb = makeObj("obj-thumb");
    unsigned char bytes[2176];
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
        // The array is 136 rows of 16 bytes. Row r starts with 593 * r modulo 256, which does not
        // repeat within 136 rows, so swapped or lost rows are noticed.
        bytes[i] = static_cast<unsigned char>(i * 37 + i / 16);
    }
    obj_set_text(thumb.get(), "thumb", bytes);
    const std::string written = lineText(thumb.get());
    std::istringstream lines(written);
    std::string line;
    int rows = 0;
    std::getline(lines, line);
    EXPECT_EQ(line, "objbeg=obj-thumb");
    while (std::getline(lines, line) && line.rfind("\tthumb=", 0) == 0) {
        // Seven characters for the tab and "thumb=", one for the count and 24 for the data, as 16
        // bytes take six groups of four.
        EXPECT_EQ(line.size(), 7u + 25u) << line;
        EXPECT_EQ(line[7], '0') << "count character of 16 bytes";
        ++rows;
    }
    EXPECT_EQ(rows, 136);
    EXPECT_EQ(line, "\twidth=112");
    EXPECT_NE(written.find("\theight=136\n\txspan=16\nobjend=obj-thumb\n"), std::string::npos);

    obj_ptr read = readText(written);
    ASSERT_TRUE(read) << obj_io_error(nullptr);
    EXPECT_EQ(std::memcmp(obj_get_data(read.get(), "thumb"), bytes, sizeof bytes), 0);
    EXPECT_EQ(lineText(read.get()), written);

    std::string extra = written;
    // The added row is well formed, so only its being the 137th can make the read fail.
    extra.insert(extra.find("\twidth"), "\tthumb=0" + std::string(24, '!') + "\n");
    EXPECT_FALSE(readText(extra)) << "a 137th row";
    std::string short_row = written;
    // In ASCII / stands just before 0, so the count drops from 16 to 15 while the data stays the
    // same.
    short_row.replace(short_row.find("\tthumb=0") + 7, 1, "/");
    EXPECT_FALSE(readText(short_row)) << "a row of 15 bytes";
    // A new obj-thumb already has its width, height and xspan; an unset thumb writes no row at
    // all.
    obj_ptr empty = makeObj("obj-thumb");
    EXPECT_EQ(lineText(empty.get()),
              "objbeg=obj-thumb\n\twidth=112\n\theight=136\n\txspan=16\nobjend=obj-thumb\n");
}

TEST(LineForm, WriterRefusesWhatCouldNotBeReadBackAndKeepsTheOldFile) {
    ScratchFolder dir;
    const std::string path = dir.file("Sample.cvr");
    obj_ptr info(sampleCover());
    ASSERT_EQ(obj_write_file(info.get(), path.c_str()), 0);
    const std::string before = slurp(path);

    // The line feed would cut the value in two, and "lines" would be read as a line without an
    // equals sign.
    obj_set_str(info.get(), "cvrdesc", "two\nlines");
    EXPECT_EQ(obj_write_file(info.get(), path.c_str()), -1);
    EXPECT_NE(std::string(obj_io_error(nullptr)).find("line end"), std::string::npos);
    EXPECT_EQ(slurp(path), before);

    EXPECT_EQ(obj_write_file(info.get(), dir.file("no/such/dir.cvr").c_str()), -1);
    EXPECT_EQ(obj_write_file(nullptr, path.c_str()), -1);
    // Makes the object writable again, so that /dev/full, where writes fail for lack of space, is
    // the only cause left.
    obj_set_str(info.get(), "cvrdesc", "one line");
    EXPECT_EQ(obj_write_file(info.get(), "/dev/full"), -1) << "a failed write is reported";
}

TEST(LineForm, FileWriteHookSendsServerPathsWithoutContent) {
    struct Event {
        int event;
        std::string name;
    };
    // A pathname is announced as a file when files are asked for, filesrv is false and the path is
    // not *dummy*. ovlfile stays a file path even when filesrv is true, so the flag covers
    // pathname alone.
    struct Case {
        const char* path;
        int on_server;
        int expected_event;
    } cases[] = {
        {"/tmp/a.tif", 0, OBJ_EV_PATHFILE},
        {"/tmp/a.tif", 1, OBJ_EV_FIELD},
        {"*dummy*", 0, OBJ_EV_FIELD},
    };
    for (const Case& c : cases) {
        obj_ptr file = makeObj("obj-file");
        obj_set_str(file.get(), "pathname", c.path);
        obj_set_bool(file.get(), "filesrv", c.on_server);
        obj_set_str(file.get(), "ovlfile", "/tmp/overlay.tif");
        std::vector<Event> events;
        auto record = [](void* state, int event, const char* name, const char*) {
            static_cast<std::vector<Event>*>(state)->push_back({event, name});
            return 0;
        };
        ASSERT_EQ(obj_write(file.get(), record, &events, true), 0);
        // The opening event, the three fields set above and the closing event. A filesrv of 0
        // counts as set, so ovlfile is at index 3 in each case.
        ASSERT_EQ(events.size(), 5u);
        EXPECT_EQ(events[1].name, "pathname");
        EXPECT_EQ(events[1].event, c.expected_event) << c.path;
        EXPECT_EQ(events[3].name, "ovlfile");
        EXPECT_EQ(events[3].event, OBJ_EV_PATHFILE);
        events.clear();
        ASSERT_EQ(obj_write(file.get(), record, &events, false), 0);
        EXPECT_EQ(events[1].event, OBJ_EV_FIELD) << "without files every path is a plain field";
    }
}

} // namespace
