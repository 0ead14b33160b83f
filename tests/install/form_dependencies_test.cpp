// The build tree against its forms: a form's header is written by AUTOUIC during the
// build, too late for Ninja to see that the objects including it are out of date, so
// each form must be a dependency of its source's object for the first build after the
// form changes to compile it in.
#include "support/ShellRun.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = fs::path(QUILLARD_TEST_DATA "/../..").lexically_normal();

TEST(FormDependencies, EveryFormIsADependencyOfItsSourcesObject) {
    int forms = 0;
    for (const char* folder : {"app", "canvas"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
            if (entry.path().extension() != ".ui")
                continue;
            ++forms;
            const std::string form = entry.path().string();
            // What Ninja rebuilds when the form changes.
            const ShellRun query =
                shellRun("ninja -C '" QUILLARD_BINARY_DIR "' -t query '" + form + "' 2>&1");
            const std::string object = "/" + entry.path().stem().string() + ".cpp.o";
            EXPECT_NE(query.out.find(object), std::string::npos) << form << ":\n" << query.out;
        }
    }
    EXPECT_GT(forms, 0);
}

} // namespace
