// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// --format github read as the GitHub runner reads a step's output, on both streams: a
// workflow command "::name ...::" at the start of a line after any leading white space
// (Unicode's, U+3000 included), and "##[name ...]" anywhere in a line. Hostile file names
// and values, past the first 10 annotations of a level too, give no command langcheck did
// not mean.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "RunCheck.h"
#include "common/TempFolder.h"

namespace {

struct Command {
    std::string name;
    std::string line;
    bool v2 = false;
    bool atStart = false;  // "::" is the line's very first text
};

// Leading white space as .NET's String.TrimStart removes it.
std::size_t WhiteSpace(const std::string& line) {
    static const std::vector<std::string> kWide = {"\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80",
                                                   "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF",
                                                   "\xE2\x81\x9F", "\xE3\x80\x80"};
    std::size_t at = 0;
    for (;;) {
        const char c = at < line.size() ? line[at] : '\0';
        if (c == ' ' || (c >= '\t' && c <= '\r')) {
            ++at;
            continue;
        }
        // U+2000 to U+200A.
        if (line.compare(at, 2, "\xE2\x80") == 0 && at + 2 < line.size() &&
            static_cast<unsigned char>(line[at + 2]) >= 0x80 &&
            static_cast<unsigned char>(line[at + 2]) <= 0x8A) {
            at += 3;
            continue;
        }
        bool wide = false;
        for (const std::string& w : kWide) {
            if (line.compare(at, w.size(), w) == 0) {
                at += w.size();
                wide = true;
                break;
            }
        }
        if (!wide) return at;
    }
}

std::vector<Command> RunnerCommands(const std::string& log) {
    std::vector<Command> commands;
    for (std::size_t at = 0; at < log.size();) {
        std::size_t end = log.find('\n', at);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(at, end - at);
        at = end + 1;
        const std::size_t start = WhiteSpace(line);
        if (line.compare(start, 2, "::") == 0) {
            const std::size_t close = line.find("::", start + 2);
            if (close != std::string::npos) {
                const std::string info = line.substr(start + 2, close - start - 2);
                commands.push_back({info.substr(0, info.find(' ')), line, true, start == 0});
                continue;
            }
        }
        const std::size_t v1 = line.find("##[");
        if (v1 != std::string::npos && line.find(']', v1) != std::string::npos) {
            const std::string info = line.substr(v1 + 3, line.find(']', v1) - v1 - 3);
            commands.push_back({info.substr(0, info.find(' ')), line, false, false});
        }
    }
    return commands;
}

// A property's value as the runner reads it back.
std::string Unescaped(std::string value) {
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"%0D", "\r"}, {"%0A", "\n"}, {"%3A", ":"}, {"%2C", ","}, {"%25", "%"}}) {
        for (std::size_t at = value.find(from); at != std::string::npos;
             at = value.find(from, at + to.size())) {
            value.replace(at, from.size(), to);
        }
    }
    return value;
}

TEST(LangcheckGithubRunner, ReadsOnlyTheCommandsLangcheckMeant) {
    TempFolder dir;
    std::filesystem::create_directory(dir / "lang");
    std::string english = "[S]\n";
    std::string copied = "[S]\n";
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i);
        english += "K" + n + "=##[error]Value " + n + "\nM" + n + "=::add-mask::" + n + "\n";
        copied += "K" + n + "=##[error]Value " + n + "\n";  // untranslated: warnings
    }
    dir.write("lang/English.ini", english);
    const std::vector<std::string> names = {
        "::stop-commands::x.ini", " ::add-mask::y.ini",     "\xE3\x80\x80::warning file=a::z.ini",
        "##[error]w.ini",         "\xC2\xA0::group::v.ini", "\t::notice::u.ini"};
    for (const std::string& name : names) dir.write("lang/" + name, copied + "##[x]=1\n");
    // Too large to read: its message, with its name, goes to the error stream.
    dir.write("lang/::add-mask::big.ini", "[S]\n");
    ASSERT_EQ(::truncate((dir / "lang/::add-mask::big.ini").c_str(), std::int64_t{1} << 40), 0);

    const RunResult r = RunCheck({"--format=github", dir / "lang"});
    EXPECT_EQ(r.status, 2);
    std::map<std::string, int> annotations;
    for (const Command& c : RunnerCommands(r.out)) {
        EXPECT_TRUE(c.v2 && c.atStart) << c.line;
        EXPECT_TRUE(c.name == "error" || c.name == "warning" || c.name == "notice") << c.line;
        ++annotations[c.name];
        // Each annotation is of a file there is (but for a name with a control character,
        // shown escaped).
        const std::size_t file = c.line.find(" file=");
        if (file == std::string::npos) continue;
        const std::size_t end = c.line.find_first_of(",:", file + 6);
        const std::string path = Unescaped(c.line.substr(file + 6, end - file - 6));
        if (path.find('\\') == std::string::npos) {
            EXPECT_TRUE(std::filesystem::exists(path)) << c.line;
        }
    }
    EXPECT_EQ(annotations["error"], 10);
    EXPECT_EQ(annotations["warning"], 10);
    EXPECT_EQ(annotations["notice"], 1);
    const std::vector<Command> onErrors = RunnerCommands(r.err);
    EXPECT_TRUE(onErrors.empty()) << onErrors.front().line;
    // Every other line begins with langcheck's own text, and the hostile names and values are
    // all still shown.
    for (std::size_t at = 0; at < r.out.size(); at = r.out.find('\n', at) + 1) {
        const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
        EXPECT_TRUE(line.starts_with("::error ") || line.starts_with("::warning ") ||
                    line.starts_with("::notice ") || line.starts_with("langcheck: "))
            << line;
    }
    EXPECT_NE(r.out.find("langcheck: ::stop-commands::x.ini:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("#\\#[error]Value"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "langcheck: ::add-mask::big.ini: too large to read (1.0 TB)\n");
}

}  // namespace
