// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// A run out of memory: said, with the findings made so far, exit status 2, never an abort.
// The failure is made by the run's test hook, on the check's threads, since the sanitizers'
// own memory keeps an address-space limit from being met where it would be.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "common/TempFolder.h"
#include "langcheck/Program.h"

namespace {

// A reference of `entries` entries and language files that copy it: every entry untranslated.
void WriteUntranslatedFolder(const TempFolder& dir, int entries, int languages) {
    std::string text = "[Menu]\n";
    for (int i = 0; i < entries; ++i) text += "Item" + std::to_string(i) + "=Open file\n";
    dir.write("English.ini", text);
    for (int l = 0; l < languages; ++l) dir.write("Lang" + std::to_string(l) + ".ini", text);
}

struct OutOfMemoryCase {
    const char* name;
    std::vector<std::string> args;
};

class LangcheckOutOfMemory : public testing::TestWithParam<OutOfMemoryCase> {};

TEST_P(LangcheckOutOfMemory, SaysSoAndExitsTwo) {
    TempFolder dir;
    WriteUntranslatedFolder(dir, 100, 6);
    dir.enter();
    std::vector<std::string> args = GetParam().args;
    args.push_back(dir.path());
    std::ostringstream out;
    std::ostringstream err;
    langcheck::RunHooks hooks;
    hooks.outOfMemoryAfter = 250;
    EXPECT_EQ(langcheck::RunLangcheck(args, out, err, hooks), 2);
    std::smatch m;
    const std::string said = err.str();
    ASSERT_TRUE(
        std::regex_match(said, m, std::regex("langcheck: out of memory after (\\d+) findings\n")))
        << said;
    EXPECT_GE(std::stoul(m[1]), 250u);
    EXPECT_LT(std::stoul(m[1]), 600u);  // the run stopped there, not at the end
    EXPECT_FALSE(dir.exists("base.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LangcheckOutOfMemory,
    testing::Values(OutOfMemoryCase{"text", {}}, OutOfMemoryCase{"json", {"--format=json"}},
                    OutOfMemoryCase{"sarif", {"--format=sarif"}},
                    OutOfMemoryCase{"github", {"--format=github"}},
                    OutOfMemoryCase{"writebaseline", {"--write-baseline=base.json"}},
                    OutOfMemoryCase{"verbose", {"--verbose", "--disable=outdated"}}),
    [](const testing::TestParamInfo<OutOfMemoryCase>& info) { return info.param.name; });

}  // namespace
