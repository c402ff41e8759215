// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <string_view>

#include "langfile/TextCodec.h"

namespace comparison {

// A regular expression compiled as QRegularExpression compiles it (PCRE2 on UTF-16, the
// same options), for matching a great many cells on one thread: QRegularExpression makes a
// match block, a match context and a result for every match, which cost more than the match
// itself. Here they are made once, with the buffer that cells are decoded into. A character
// that is not valid UTF-16 (a byte a code page leaves undefined is kept as a lone surrogate)
// matches nothing, but the rest of its text still can.
class RegexMatch {
public:
    RegexMatch(const QString& pattern, bool caseInsensitive);
    ~RegexMatch();
    RegexMatch(const RegexMatch&) = delete;
    RegexMatch& operator=(const RegexMatch&) = delete;

    // Whether the pattern compiled (FilterTextError says why not).
    bool Usable() const;
    bool Matches(QStringView text);
    bool Matches(langfile::TextCodec codec, std::string_view bytes);

private:
    struct Compiled;
    std::unique_ptr<Compiled> d_;
    QString decoded_;
};

}  // namespace comparison
