// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Fuzz target for the .gitattributes reader outside a work tree. The first line of the input
// is the path of a file below the .gitattributes' folder, the rest is the .gitattributes text.
// For any bytes: the attributes of the path are decided without a crash and in time linear in
// each pattern times the path (run with -timeout), and every line's pattern is matched alone
// against the path and against its own text.

#include <cstdint>
#include <string>
#include <string_view>

#include "langfile/GitAttributes.h"

using namespace langfile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view path = input.substr(0, newline);
    const std::string_view text =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    for (const std::string_view attribute : {"working-tree-encoding", "encoding", "text"}) {
        (void)AttributeFromText(text, path, attribute);
    }
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        const std::string_view pattern = line.substr(0, line.find_first_of(" \t"));
        (void)AttributePatternMatches(pattern, path);
        (void)AttributePatternMatches(pattern, line);
    }
    return 0;
}
