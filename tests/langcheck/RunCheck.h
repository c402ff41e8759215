// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Running the library as the program does, and printable case names.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "langcheck/Program.h"

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline RunResult RunCheck(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    RunResult r;
    r.status = langcheck::RunLangcheck(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Case names for test listings: the text, bytes outside printable ASCII escaped.
inline std::string Printable(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}
