// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "GitAttributes.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace langfile {

namespace {

// fnmatch's rules with git's "**": p against s.
bool Glob(std::string_view p, std::string_view s) {
    // Each turn uses up one element of p and one byte of s; a star instead tries the rest of the
    // pattern at each place it may end, by recursion, and returns that answer. Matching goes by
    // bytes, so "?" takes one byte of a multi-byte UTF-8 letter.
    while (!p.empty()) {
        if (p.starts_with("**")) {
            std::string_view rest = p.substr(2);
            if (rest.empty()) return true;
            if (rest.front() == '/') {
                // "**/" matches no folder or any number of them.
                rest.remove_prefix(1);
                if (Glob(rest, s)) return true;
                for (std::size_t i = 0; i < s.size(); ++i)
                    if (s[i] == '/' && Glob(rest, s.substr(i + 1))) return true;
                return false;
            }
            for (std::size_t i = 0; i <= s.size(); ++i)
                if (Glob(rest, s.substr(i))) return true;
            return false;
        }
        const char c = p.front();
        if (c == '*') {
            const std::string_view rest = p.substr(1);
            for (std::size_t i = 0; i <= s.size(); ++i) {
                if (Glob(rest, s.substr(i))) return true;
                if (i < s.size() && s[i] == '/') break;
            }
            return false;
        }
        if (s.empty()) return false;
        if (c == '?') {
            if (s.front() == '/') return false;
        } else if (c == '[') {
            // The search starts at 2 so that a "]" straight after the "[" belongs to the set:
            // "[]a]" gives the set "]a". A "[" that is never closed stands for itself.
            const std::size_t close = p.find(']', 2);
            if (close == std::string_view::npos) {
                if (s.front() != '[') return false;
            } else {
                std::string_view set = p.substr(1, close - 1);
                const bool negate = !set.empty() && (set.front() == '!' || set.front() == '^');
                if (negate) set.remove_prefix(1);
                bool in = false;
                for (std::size_t i = 0; i < set.size(); ++i) {
                    // A range needs a character on both sides of the dash: "a-c" is one, while in
                    // "a-" the dash is an ordinary member.
                    if (i + 2 < set.size() && set[i + 1] == '-') {
                        in = in || (s.front() >= set[i] && s.front() <= set[i + 2]);
                        i += 2;
                    } else {
                        in = in || s.front() == set[i];
                    }
                }
                if (in == negate || s.front() == '/') return false;
                // Leaves p at the "]", which the shared step at the end of the loop then removes.
                p.remove_prefix(close);
            }
        } else if (c == '\\' && p.size() > 1) {
            p.remove_prefix(1);
            if (s.front() != p.front()) return false;
        } else if (s.front() != c) {
            return false;
        }
        p.remove_prefix(1);
        s.remove_prefix(1);
    }
    // The pattern is used up, so text left over means no match: "a" does not match "ab".
    return s.empty();
}

// Splits at runs of spaces and tabs and gives no empty field, which lets ApplyFile call front() on
// each one. The fields are views into line and live no longer than its text.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// Applies the lines of one .gitattributes file to value, the file at `relative` below it.
void ApplyFile(const std::filesystem::path& file, std::string_view relative,
               std::string_view attribute, std::optional<std::string>& value) {
    std::ifstream in(file, std::ios::binary);
    // A folder without a readable .gitattributes leaves the value from the folders above as it
    // was.
    if (!in) return;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.size() < 2 || fields[0].front() == '#') continue;
        if (!AttributePatternMatches(fields[0], relative)) continue;
        for (std::size_t f = 1; f < fields.size(); ++f) {
            std::string_view field = fields[f];
            // Clears a value set by an earlier line or an outer folder too; a later match can set
            // it again.
            if ((field.front() == '-' || field.front() == '!') && field.substr(1) == attribute) {
                value.reset();
            } else if (field.starts_with(attribute) && field.size() > attribute.size() &&
                       field[attribute.size()] == '=') {
                // The "=" must follow the name directly, so "encoding=cp1252" gives "cp1252" but a
                // longer name that merely begins with "encoding" is passed over.
                value = std::string(field.substr(attribute.size() + 1));
            }
        }
    }
}

}  // namespace

bool AttributePatternMatches(std::string_view pattern, std::string_view path) {
    if (pattern.empty()) return false;
    // A pattern for folders ("dir/") names no file.
    if (pattern.back() == '/') return false;
    if (pattern.find('/') == std::string_view::npos) {
        const std::size_t slash = path.find_last_of('/');
        return Glob(pattern, slash == std::string_view::npos ? path : path.substr(slash + 1));
    }
    // A slash anywhere but at the end ties the pattern to the folder of its file. The leading one
    // is dropped because path has none: "/German.ini" matches "German.ini" but not
    // "sub/German.ini".
    if (pattern.front() == '/') pattern.remove_prefix(1);
    return Glob(pattern, path);
}

std::optional<std::string> AttributeFromFiles(const std::string& path, std::string_view attribute) {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(path, error).lexically_normal();
    if (error) return std::nullopt;
    // The folders from the file's own up to the work tree's top or the root.
    std::vector<std::filesystem::path> folders;
    // The folder is added before the test, so the one that holds .git is read as well. The root is
    // its own parent, which ends the walk outside a work tree.
    for (std::filesystem::path folder = file.parent_path();; folder = folder.parent_path()) {
        folders.push_back(folder);
        if (std::filesystem::exists(folder / ".git", error) || folder == folder.parent_path())
            break;
    }
    std::optional<std::string> value;
    // Outermost folder first, so that a nearer file overwrites or clears what an outer one set.
    // For /w/sub/German.ini the patterns in /w see "sub/German.ini", those in /w/sub see
    // "German.ini".
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        const std::string relative = file.lexically_relative(*it).generic_string();
        ApplyFile(*it / ".gitattributes", relative, attribute, value);
    }
    return value;
}

std::optional<TextCodec> CodecOfAttributes(const std::optional<std::string>& workingTreeEncoding,
                                           const std::optional<std::string>& encoding) {
    // A name that CodecForName does not know counts as no value, so encoding still gets its turn
    // after an unknown working-tree-encoding.
    for (const std::optional<std::string>* value : {&workingTreeEncoding, &encoding})
        if (*value)
            if (const std::optional<TextCodec> codec = CodecForName(**value)) return codec;
    return std::nullopt;
}

std::optional<TextCodec> AttributeCodecFromFiles(const std::string& path) {
    return CodecOfAttributes(AttributeFromFiles(path, "working-tree-encoding"),
                             AttributeFromFiles(path, "encoding"));
}

}  // namespace langfile
