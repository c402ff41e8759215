// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "Wildmatch.h"

#include <string>

namespace langfile {

namespace {

// git's own character classes: ASCII only, whatever the locale.
bool InClass(std::string_view name, unsigned char c, bool& known) {
    known = true;
    const bool upper = c >= 'A' && c <= 'Z';
    const bool lower = c >= 'a' && c <= 'z';
    const bool digit = c >= '0' && c <= '9';
    const bool space = c == ' ' || (c >= '\t' && c <= '\r');
    const bool print = c >= 0x20 && c < 0x7F;
    if (name == "alnum") return upper || lower || digit;
    if (name == "alpha") return upper || lower;
    if (name == "blank") return c == ' ' || c == '\t';
    if (name == "cntrl") return c < 0x20 || c == 0x7F;
    if (name == "digit") return digit;
    if (name == "graph") return print && c != ' ';
    if (name == "lower") return lower;
    if (name == "print") return print;
    if (name == "punct") return print && c != ' ' && !upper && !lower && !digit;
    if (name == "space") return space;
    if (name == "upper") return upper;
    if (name == "xdigit") return digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    known = false;
    return false;
}

}  // namespace

Wildmatch::Wildmatch(std::string_view pattern, bool pathname) : pathname_(pathname) {
    never_ = !Compile(pattern);
}

// "[" at `at`: the set up to its "]", as git reads it ("]" first is a member, "!" or "^"
// negates, ranges, "\" escapes, "[:alpha:]" classes). `at` ends on the "]". False when the
// set never ends or names a class git does not know: such a pattern matches nothing.
bool Wildmatch::CompileSet(std::string_view p, std::size_t& at) {
    std::array<bool, 256> in{};
    const auto next = [&]() -> unsigned char {
        ++at;
        return at < p.size() ? static_cast<unsigned char>(p[at]) : 0;
    };
    const auto peek = [&](std::size_t ahead) -> unsigned char {
        return at + ahead < p.size() ? static_cast<unsigned char>(p[at + ahead]) : 0;
    };
    unsigned char c = next();
    if (c == '^') c = '!';
    const bool negated = c == '!';
    if (negated) c = next();
    unsigned char previous = 0;
    do {
        if (c == 0) return false;
        if (c == '\\') {
            c = next();
            if (c == 0) return false;
            in[c] = true;
        } else if (c == '-' && previous != 0 && peek(1) != 0 && peek(1) != ']') {
            c = next();
            if (c == '\\') {
                c = next();
                if (c == 0) return false;
            }
            for (unsigned v = previous; v <= c; ++v) in[v] = true;
            c = 0;
        } else if (c == '[' && peek(1) == ':') {
            const std::size_t start = at + 2;
            std::size_t close = start;
            while (close < p.size() && p[close] != ']') ++close;
            if (close >= p.size()) return false;
            if (close == start || p[close - 1] != ':') {
                // No ":]": a plain "[" of the set.
                in['['] = true;
            } else {
                const std::string_view name = p.substr(start, close - 1 - start);
                bool known = true;
                for (unsigned v = 0; v < 256; ++v) {
                    if (InClass(name, static_cast<unsigned char>(v), known)) in[v] = true;
                    if (!known) return false;
                }
                at = close;
                c = 0;
            }
        } else {
            in[c] = true;
        }
        previous = c;
        c = next();
    } while (c != ']');
    std::array<bool, 256> set{};
    for (unsigned v = 0; v < 256; ++v) set[v] = in[v] != negated && !(pathname_ && v == '/');
    steps_.push_back(Step{Kind::Set, 0, static_cast<std::uint32_t>(sets_.size())});
    sets_.push_back(set);
    return true;
}

bool Wildmatch::Compile(std::string_view p) {
    for (std::size_t at = 0; at < p.size(); ++at) {
        const char c = p[at];
        if (c == '*') {
            std::size_t end = at;
            while (end < p.size() && p[end] == '*') ++end;
            // One "*" crosses "/" only without pathname; "**" between slashes (or the ends)
            // always does, and elsewhere never (git's rules, also without pathname). "**/"
            // matches no folder too: a fork past the run and its "/".
            bool anyRun = !pathname_;
            if (end - at >= 2) {
                const bool before = at == 0 || p[at - 1] == '/';
                const std::string_view after = p.substr(end);
                anyRun = before && (after.empty() || after[0] == '/' || after.starts_with("\\/"));
                if (anyRun && !after.empty() && after[0] == '/') steps_.push_back(Step{Kind::Fork});
            }
            steps_.push_back(Step{anyRun ? Kind::AnyRun : Kind::Star});
            at = end - 1;
        } else if (c == '?') {
            steps_.push_back(Step{Kind::AnyOne});
        } else if (c == '[') {
            if (!CompileSet(p, at)) return false;
        } else if (c == '\\') {
            if (at + 1 >= p.size()) return false;
            ++at;
            steps_.push_back(Step{Kind::Byte, static_cast<unsigned char>(p[at])});
        } else {
            steps_.push_back(Step{Kind::Byte, static_cast<unsigned char>(c)});
        }
    }
    return true;
}

bool Wildmatch::StepMatches(const Step& step, unsigned char c) const {
    switch (step.kind) {
        case Kind::Byte:
            return c == step.byte;
        case Kind::AnyOne:
            return !(pathname_ && c == '/');
        case Kind::Set:
            return sets_[step.set][c];
        case Kind::Star:
        case Kind::AnyRun:
        case Kind::Fork:
            break;
    }
    return false;
}

bool Wildmatch::Matches(std::string_view text) const {
    if (never_) return false;
    const std::size_t n = steps_.size();
    // active[i]: the text so far can be matched by the first i steps.
    std::vector<char> active(n + 1, 0);
    std::vector<char> next(n + 1, 0);
    const auto close = [&](std::vector<char>& states) {
        // A run of stars matches nothing too; a fork goes on into its "**/" and past it.
        for (std::size_t i = 0; i < n; ++i) {
            if (states[i] == 0) continue;
            const Kind kind = steps_[i].kind;
            if (kind == Kind::Star || kind == Kind::AnyRun || kind == Kind::Fork) states[i + 1] = 1;
            if (kind == Kind::Fork) states[i + 3] = 1;
        }
    };
    active[0] = 1;
    close(active);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        std::fill(next.begin(), next.end(), 0);
        bool any = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (active[i] == 0) continue;
            const Step& step = steps_[i];
            if (step.kind == Kind::AnyRun || (step.kind == Kind::Star && c != '/')) {
                next[i] = 1;
                any = true;
            } else if (StepMatches(step, c)) {
                next[i + 1] = 1;
                any = true;
            }
        }
        if (!any) return false;
        close(next);
        active.swap(next);
    }
    return active[n] != 0;
}

}  // namespace langfile
