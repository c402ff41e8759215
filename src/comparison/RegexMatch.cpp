// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/RegexMatch.h"

#include <cstddef>
#include <cstdint>

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace comparison {

namespace {
// As QRegularExpression: a JIT stack from 32 KiB up to 512 KiB.
constexpr std::size_t kStackStart = std::size_t{32} * 1024;
constexpr std::size_t kStackMost = std::size_t{512} * 1024;
}  // namespace

struct RegexMatch::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_data* data = nullptr;
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* stack = nullptr;
    bool jit = false;

    ~Compiled() {
        pcre2_jit_stack_free(stack);
        pcre2_match_context_free(context);
        pcre2_match_data_free(data);
        pcre2_code_free(code);
    }
};

RegexMatch::RegexMatch(const QString& pattern, bool caseInsensitive)
    : d_(std::make_unique<Compiled>()) {
    // QRegularExpression's options (UTF, caseless), so that what it accepts compiles the same
    // here; invalid UTF in a subject only fails to match where it stands.
    const std::uint32_t options =
        PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | (caseInsensitive ? PCRE2_CASELESS : 0U);
    int error = 0;
    PCRE2_SIZE offset = 0;
    d_->code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()),
                      static_cast<PCRE2_SIZE>(pattern.size()), options, &error, &offset, nullptr);
    if (!d_->code) return;
    d_->jit = pcre2_jit_compile(d_->code, PCRE2_JIT_COMPLETE) == 0;
    d_->data = pcre2_match_data_create(1, nullptr);
    d_->context = pcre2_match_context_create(nullptr);
    if (d_->jit) {
        d_->stack = pcre2_jit_stack_create(kStackStart, kStackMost, nullptr);
        pcre2_jit_stack_assign(d_->context, nullptr, d_->stack);
    }
}

RegexMatch::~RegexMatch() = default;

bool RegexMatch::Usable() const { return d_->code != nullptr && d_->data != nullptr; }

bool RegexMatch::Matches(QStringView text) {
    if (!Usable()) return false;
    // An empty text may have no storage at all; it still matches what matches nothing.
    static constexpr char16_t kEmpty[] = u"";
    const char16_t* const subject = text.isEmpty() ? kEmpty : text.utf16();
    return pcre2_match(d_->code, reinterpret_cast<PCRE2_SPTR>(subject),
                       static_cast<PCRE2_SIZE>(text.size()), 0, 0, d_->data, d_->context) >= 0;
}

bool RegexMatch::Matches(langfile::TextCodec codec, std::string_view bytes) {
    langfile::DecodeTextInto(codec, bytes, decoded_);
    return Matches(QStringView(decoded_));
}

}  // namespace comparison
