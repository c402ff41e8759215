// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "GitAttributes.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "SuppliedFile.h"
#include "Wildmatch.h"

namespace langfile {

namespace {

// git ignores longer lines, with a warning.
constexpr std::size_t kMaxLine = 2048;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// Letters, digits, "-", "." and "_", not starting with "-", as git takes attribute names.
bool ValidName(std::string_view name) {
    if (name.empty() || name.front() == '-' || name.starts_with("builtin_")) return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// What a line does to one attribute: "name" sets it, "-name" unsets it, "!name" leaves it
// unspecified (all three name no page), "name=value" gives it a value.
struct State {
    std::string_view name;
    enum class Kind { Set, Unset, Unspecified, Value } kind = Kind::Set;
    std::string_view value;
};

struct Line {
    std::string_view pattern;  // or the macro's name
    bool macro = false;
    std::vector<State> states;
};

// A line as git reads it; nothing for comments, overlong lines, negative patterns and lines
// with an attribute name git refuses.
std::optional<Line> ParseLine(std::string_view text) {
    const std::vector<std::string_view> fields = Fields(text);
    if (fields.empty() || fields[0].front() == '#' || text.size() >= kMaxLine) return std::nullopt;
    Line line;
    line.pattern = fields[0];
    std::size_t first = 1;
    if (line.pattern.starts_with("[attr]")) {
        line.macro = true;
        line.pattern.remove_prefix(6);
        // "[attr] name" is read as "[attr]name" too.
        if (line.pattern.empty() && fields.size() > 1) line.pattern = fields[first++];
        if (!ValidName(line.pattern)) return std::nullopt;
    } else if (line.pattern.front() == '!') {
        return std::nullopt;  // git: negative patterns are ignored in attributes
    }
    for (std::size_t f = first; f < fields.size(); ++f) {
        std::string_view field = fields[f];
        State state;
        const std::size_t equals = field.find('=');
        if (equals != std::string_view::npos) {
            state.name = field.substr(0, equals);
            state.kind = State::Kind::Value;
            state.value = field.substr(equals + 1);
        } else {
            if (field.front() == '-' || field.front() == '!') {
                state.kind = field.front() == '-' ? State::Kind::Unset : State::Kind::Unspecified;
                field.remove_prefix(1);
            }
            state.name = field;
        }
        if (!ValidName(state.name)) return std::nullopt;
        line.states.push_back(state);
    }
    return line;
}

// One .gitattributes file read, and the path of the file asked about below its folder.
struct AttributeFile {
    std::string text;
    std::string relative;
    std::vector<Line> lines;
};

void ParseFile(AttributeFile& file) {
    std::string_view rest = file.text;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view text = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (std::optional<Line> line = ParseLine(text)) file.lines.push_back(std::move(*line));
    }
}

// git's way of deciding: the files from the nearest, the lines from the last, each attribute
// decided by the first line that names it; a macro set there sets its own attributes (those
// not decided yet) at once. The latest definition of a macro counts.
class Decision {
public:
    // Keeps views into files, which must outlive it.
    explicit Decision(const std::vector<AttributeFile>& files) {
        for (auto file = files.rbegin(); file != files.rend(); ++file) {
            for (auto line = file->lines.rbegin(); line != file->lines.rend(); ++line) {
                if (line->macro) macros_.try_emplace(line->pattern, &*line);
            }
        }
        for (auto file = files.rbegin(); file != files.rend(); ++file) {
            for (auto line = file->lines.rbegin(); line != file->lines.rend(); ++line) {
                if (!line->macro && AttributePatternMatches(line->pattern, file->relative)) {
                    Fill(*line);
                }
            }
        }
    }

    std::optional<std::string> Value(std::string_view attribute) const {
        const auto it = decided_.find(attribute);
        if (it == decided_.end() || it->second.kind != State::Kind::Value) return std::nullopt;
        return std::string(it->second.value);
    }

private:
    // Depth first, as git expands macros, without recursion: a chain of macros is as long
    // as the file allows.
    void Fill(const Line& line) {
        std::vector<std::pair<const Line*, std::size_t>> stack{{&line, line.states.size()}};
        while (!stack.empty()) {
            auto& [at, left] = stack.back();
            if (left == 0) {
                stack.pop_back();
                continue;
            }
            const State& state = at->states[--left];
            if (!decided_.try_emplace(state.name, state).second) continue;
            if (state.kind != State::Kind::Set) continue;
            const auto macro = macros_.find(state.name);
            if (macro != macros_.end()) {
                stack.emplace_back(macro->second, macro->second->states.size());
            }
        }
    }

    std::map<std::string_view, const Line*, std::less<>> macros_;
    std::map<std::string_view, State, std::less<>> decided_;
};

// The .gitattributes files from the root (or the top of the work tree) down to the file's
// own folder, each with the file's path below it.
std::vector<AttributeFile> FilesFor(const std::string& path) {
    std::vector<AttributeFile> files;
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(path, error).lexically_normal();
    if (error) return files;
    std::vector<std::filesystem::path> folders;
    for (std::filesystem::path folder = file.parent_path();; folder = folder.parent_path()) {
        folders.push_back(folder);
        if (std::filesystem::exists(folder / ".git", error) || folder == folder.parent_path())
            break;
    }
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        // As git reads a work tree's .gitattributes: a regular file (not a link), bounded;
        // anything else there is passed over.
        SuppliedFile read =
            ReadSuppliedFile((*it / ".gitattributes").string(), kAttributesLimit, false);
        if (read.outcome != SuppliedFile::Outcome::Read) continue;
        AttributeFile& one = files.emplace_back();
        one.text = std::move(read.bytes);
        one.relative = file.lexically_relative(*it).generic_string();
    }
    for (AttributeFile& one : files) ParseFile(one);
    return files;
}

}  // namespace

bool AttributePatternMatches(std::string_view pattern, std::string_view path) {
    if (pattern.empty()) return false;
    // A pattern for folders ("dir/") names no file.
    if (pattern.back() == '/') return false;
    if (pattern.find('/') == std::string_view::npos) {
        const std::size_t slash = path.find_last_of('/');
        return Wildmatch(pattern, false)
            .Matches(slash == std::string_view::npos ? path : path.substr(slash + 1));
    }
    if (pattern.front() == '/') pattern.remove_prefix(1);
    // As git does it: the part before the first wildcard compared as it is, the rest matched
    // on its own, where a "**" right after that part counts as at the start.
    const std::size_t literal = std::min(pattern.find_first_of("*?[\\"), pattern.size());
    if (path.substr(0, literal) != pattern.substr(0, literal)) return false;
    if (literal == pattern.size()) return path.size() == literal;
    return Wildmatch(pattern.substr(literal), true).Matches(path.substr(literal));
}

std::optional<std::string> AttributeFromText(std::string_view text, std::string_view relative,
                                             std::string_view attribute) {
    std::vector<AttributeFile> files(1);
    files[0].text = std::string(text);
    files[0].relative = std::string(relative);
    ParseFile(files[0]);
    return Decision(files).Value(attribute);
}

std::optional<std::string> AttributeFromFiles(const std::string& path, std::string_view attribute) {
    return Decision(FilesFor(path)).Value(attribute);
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
    // The files read once for both attributes.
    const std::vector<AttributeFile> files = FilesFor(path);
    const Decision decision(files);
    return CodecOfAttributes(decision.Value("working-tree-encoding"), decision.Value("encoding"));
}

}  // namespace langfile
