// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "Dialect.h"

#include "TMemIniFile.h"

namespace langfile {

// Works out from a document's values how its file quotes them, then converts single values between
// stored and displayed form by that result. DetectDialect runs first, and the other functions take
// its Dialect and keep no state of their own. Reading goes through UnquotedValue to ShownValue;
// writing goes through QuotedValueRefusal to QuotedValue.
bool IsWrapped(std::string_view stored) {
    // The size check keeps a lone quote, which is both first and last byte, from passing; callers
    // then subtract 2 from the size without underflow.
    return stored.size() >= 2 && stored.front() == '"' && stored.back() == '"';
}

Dialect DetectDialect(const TMemIniFile& doc) {
    Dialect dialect;
    dialect.sectionless = doc.Sectionless();
    dialect.encoding = doc.Encoding();
    std::size_t entries = 0;
    std::size_t wrapped = 0;
    bool escape = false;
    for (std::size_t s = 0; s < doc.SectionCount(); ++s) {
        for (std::size_t line = 0; line < doc.LineCount(s); ++line) {
            const std::optional<std::string_view> value = doc.LineValue(s, line);
            if (!value) continue;
            ++entries;
            if (!IsWrapped(*value)) continue;
            ++wrapped;
            // The closing quote is cut off before the search, so "C:\" does not count as using the
            // escape.
            escape = escape ||
                     value->substr(1, value->size() - 2).find("\\\"") != std::string_view::npos;
        }
    }
    // A strict majority: 2 wrapped of 4 is not quoted, nor is a file without entries (0 > 0).
    dialect.quoted = wrapped * 2 > entries;
    dialect.quoteEscape = dialect.quoted && escape;
    return dialect;
}

std::string DialectText(const Dialect& dialect) {
    std::string text;
    if (dialect.quoted) text = "quoted values";
    if (dialect.sectionless) text += text.empty() ? "no sections" : ", no sections";
    return text;
}

std::string_view UnquotedValue(const Dialect& dialect, std::string_view stored) {
    if (!dialect.quoted || !IsWrapped(stored)) return stored;
    return stored.substr(1, stored.size() - 2);
}

std::string ShownValue(const Dialect& dialect, std::string_view stored) {
    const std::string_view inner = UnquotedValue(dialect, stored);
    // Equal sizes mean no quotes were removed, so an unwrapped value keeps its backslashes.
    if (!dialect.quoteEscape || inner.size() == stored.size()) return std::string(inner);
    std::string shown;
    shown.reserve(inner.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
        // Skips only the backslash: a\"b becomes a"b.
        if (inner[i] == '\\' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
        shown.push_back(inner[i]);
    }
    return shown;
}

std::optional<std::string> QuotedValueRefusal(const Dialect& dialect, std::string_view typed) {
    if (!dialect.quoted || dialect.quoteEscape || typed.find('"') == std::string_view::npos) {
        return std::nullopt;
    }
    return "This file keeps its values inside double quotes and has no way to write a double "
           "quote (\") inside one.";
}

std::optional<std::string> QuotedValue(const Dialect& dialect, std::string_view typed) {
    if (!dialect.quoted) return std::string(typed);
    if (QuotedValueRefusal(dialect, typed)) return std::nullopt;
    std::string stored;
    stored.reserve(typed.size() + 2);
    stored.push_back('"');
    for (const char c : typed) {
        // Reached only with quoteEscape set, as the refusal above returns otherwise. Backslashes
        // are not doubled: a typed \" is stored as \\" and ShownValue gives \" back.
        if (c == '"') stored.push_back('\\');
        stored.push_back(c);
    }
    stored.push_back('"');
    return stored;
}

}  // namespace langfile
