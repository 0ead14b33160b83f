// cvrtool render against pictures kept under tests/data/render/<case>/: a page of each
// paper (in.cvr with its images beside it), and one of texts at the edges of their boxes
// and of the page (accents, italic overhangs, clipping, shrinking, overlaps, overflow
// outlines), drawn as a 1-bit PNG must give expected.png pixel for pixel. With
// QUILLARD_UPDATE_GOLDEN=1 the test writes expected.png instead.
#include "support/ScratchFolder.h"

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(CvrtoolRender, EachCaseDrawsAsItsGoldenPicture) {
    ScratchFolder scratch;
    const struct {
        const char* name;
        const char* options;
    } cases[] = {
        {"letter", ""},
        {"legal", ""},
        {"a4", ""},
        {"texts", " --values worst"},
    };
    for (const auto& golden : cases) {
        SCOPED_TRACE(golden.name);
        const std::string folder = std::string(QUILLARD_TEST_DATA) + "/render/" + golden.name;
        const std::string out = scratch.path() + "/" + golden.name + ".png";
        const std::string command = "cd '" + folder +
                                    "' && " QUILLARD_BINARY_DIR "/tools/cvrtool render in.cvr" +
                                    golden.options + " --out '" + out + "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const std::string expected = folder + "/expected.png";
        if (const char* update = std::getenv("QUILLARD_UPDATE_GOLDEN"); update && *update == '1')
            std::filesystem::copy_file(out, expected,
                                       std::filesystem::copy_options::overwrite_existing);
        const QImage want(QString::fromStdString(expected));
        const QImage got(QString::fromStdString(out));
        ASSERT_FALSE(want.isNull()) << expected;
        ASSERT_EQ(got.size(), want.size());
        EXPECT_TRUE(got.convertToFormat(QImage::Format_RGB32) ==
                    want.convertToFormat(QImage::Format_RGB32));
    }
}

} // namespace
