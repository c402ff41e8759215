// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// git's wildmatch, as .gitattributes patterns use it, in time linear in pattern times path:
// the pattern is compiled once into a few kinds of steps and the path is run through all the
// states at once, so no pattern (sixty "*" and a "{" included) can make it backtrack.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace langfile {

class Wildmatch {
public:
    // pathname: "*", "?" and "[...]" never match "/", and "**" between slashes matches any
    // number of folders (git's WM_PATHNAME).
    Wildmatch(std::string_view pattern, bool pathname);
    bool Matches(std::string_view text) const;

private:
    // Star: any run of bytes but "/"; AnyRun: any run at all; Fork: matches nothing, and
    // goes on both into the "**/" after it and past it (no folder).
    enum class Kind : std::uint8_t { Byte, AnyOne, Set, Star, AnyRun, Fork };
    struct Step {
        Kind kind;
        unsigned char byte = 0;  // Byte
        std::uint32_t set = 0;   // Set: index into sets_
    };
    bool Compile(std::string_view pattern);
    bool CompileSet(std::string_view pattern, std::size_t& at);
    bool StepMatches(const Step& step, unsigned char c) const;

    bool pathname_;
    bool never_ = false;  // a malformed pattern ("[a", a trailing "\") matches nothing
    std::vector<Step> steps_;
    std::vector<std::array<bool, 256>> sets_;
};

}  // namespace langfile
