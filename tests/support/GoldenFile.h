// Golden files: where exact texts are the contract (a table of messages, the menus), the
// test writes what the code holds in a fixed form and compares it with the file under
// tests/data/<case>/expected.txt byte for byte. With QUILLARD_UPDATE_GOLDEN=1 in the
// environment the test writes the file instead, for a change that is meant; the diff of
// the file is then what review reads.
#pragma once

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>

inline std::string goldenPath(const std::string& testCase) {
    return std::string(QUILLARD_TEST_DATA) + "/" + testCase + "/expected.txt";
}

// The first line that differs, for the failure message.
inline std::string firstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream want(expected), got(actual);
    std::string wanted, had;
    for (int line = 1;; ++line) {
        const bool moreWanted = bool(std::getline(want, wanted));
        const bool moreHad = bool(std::getline(got, had));
        if (!moreWanted && !moreHad)
            return "they differ only in line ends";
        if (!moreWanted || !moreHad || wanted != had)
            return "line " + std::to_string(line) + ": expected \"" +
                   (moreWanted ? wanted : "(end)") + "\", got \"" + (moreHad ? had : "(end)") +
                   "\"";
    }
}

inline void expectMatchesGolden(const std::string& testCase, const std::string& actual) {
    const std::string path = goldenPath(testCase);
    if (const char* update = std::getenv("QUILLARD_UPDATE_GOLDEN"); update && *update == '1') {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path << " is missing: run with QUILLARD_UPDATE_GOLDEN=1 to write it";
    const std::string expected{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(actual == expected) << path << ": " << firstDifference(expected, actual);
}
