// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "langfile/CodecDecision.h"
#include "langfile/VisibleText.h"

namespace review {

// "1 entry", "2 entries".
inline std::string Plural(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// A file's code page and where it came from: "Windows-1251 (detected)", "Windows-1250
// (declared in the file)", "Windows-1252 or ISO-8859-15 (detected)" when nothing decides
// between two pages; UTF-8 alone.
inline std::string CodecText(langfile::TextCodec codec, langfile::CodecSource source,
                             std::optional<langfile::TextCodec> alternative = std::nullopt) {
    std::string text = langfile::CodecName(codec);
    if (alternative) text += std::string(" or ") + langfile::CodecName(*alternative);
    if (source != langfile::CodecSource::Utf8)
        text += std::string(" (") + langfile::CodecSourceText(source) + ")";
    return text;
}

// Text taken from a file or a file name, for a Message.
struct FromFile {
    std::string_view text;
};

// A finding's message: our own words with names and values from the files in them. It has
// two forms: the exact text, for JSON, and the text report's, in which the files' text is
// VisibleText. The second is kept only when it differs.
class Message {
public:
    Message() = default;
    explicit Message(std::string_view own) : exact_(own) {}

    Message& operator+=(std::string_view own) {
        exact_ += own;
        if (!shown_.empty()) shown_ += own;
        return *this;
    }
    Message& operator+=(FromFile file) {
        if (shown_.empty() && langfile::NeedsEscaping(file.text)) shown_ = exact_;
        exact_ += file.text;
        if (!shown_.empty()) shown_ += langfile::VisibleText(file.text);
        return *this;
    }
    Message& operator+=(const Message& other) {
        if (shown_.empty() && !other.shown_.empty()) shown_ = exact_;
        exact_ += other.exact_;
        if (!shown_.empty()) shown_ += other.Shown();
        return *this;
    }

    const std::string& Exact() const { return exact_; }
    const std::string& Shown() const { return shown_.empty() ? exact_ : shown_; }

private:
    std::string exact_;
    std::string shown_;  // empty while it would equal exact_
};

template <typename Part>
Message operator+(Message message, const Part& part) {
    message += part;
    return message;
}

}  // namespace review
