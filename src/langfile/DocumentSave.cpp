// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// What a save writes, and the operations that remove lines and sections. A save copies the
// file's bytes wherever the document did not change them, in runs as long as the gaps
// between changes allow, and writes anew only edited lines, lines and sections added, and
// nothing where lines were removed.

#include <algorithm>
#include <cstring>
#include <utility>

#include "DocumentStore.h"
#include "Utf16.h"

namespace langfile {
namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// One change to the file's bytes: [begin, end) gives way to `text` (an insertion when both
// are equal). Of changes at one place, insertions of keys come first, then new sections,
// then replacements and removals.
struct Change {
    std::size_t begin;
    std::size_t end;
    int order;
    std::size_t sequence;
    std::string text;
};
constexpr int kInsertKeys = 0;
constexpr int kNewSection = 1;
constexpr int kReplace = 2;

// The byte `back` places from the end of `out` (1: the last); precondition: back <= size.
char ByteFromEnd(const OutputBytes& out, std::size_t back) {
    for (auto piece = out.pieces.rbegin();; ++piece) {
        if (back <= piece->size()) return (*piece)[piece->size() - back];
        back -= piece->size();
    }
}

// True when `out` (past `start`) ends with a line that has no line end.
bool OpenLine(const OutputBytes& out, std::size_t start) {
    return out.size > start && !IsLineEnd(ByteFromEnd(out, 1));
}

// True when the last line of `out`, which ends with a line end, is empty.
bool EndsWithEmptyLine(const OutputBytes& out, std::size_t start) {
    std::size_t n = out.size;
    if (n <= start) return true;
    const bool crlf = n - start >= 2 && ByteFromEnd(out, 2) == '\r' && ByteFromEnd(out, 1) == '\n';
    const std::size_t back = crlf ? 3 : 2;
    return n - back + 1 <= start || IsLineEnd(ByteFromEnd(out, back));
}

bool EndsWith(const OutputBytes& out, std::string_view tail) {
    if (out.size < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (ByteFromEnd(out, tail.size() - i) != tail[i]) return false;
    }
    return true;
}

// Takes the last `n` bytes off `out`.
void DropBack(OutputBytes& out, std::size_t n) {
    out.size -= n;
    while (n > 0) {
        std::string_view& last = out.pieces.back();
        const std::size_t cut = std::min(n, last.size());
        last.remove_suffix(cut);
        n -= cut;
        if (last.empty()) out.pieces.pop_back();
    }
}

}  // namespace

std::string_view DocumentStore::Origin(const Line& line) const {
    switch (line.len & kKindMask) {
        case kLoaded:
            return {Text(line), (line.len & kLenMask) >> kKeyBits};
        case kOther:
            return {Text(line), line.len & kLenMask};
        default:
            return big_[line.at].origin;
    }
}

DocumentStore::RawLine DocumentStore::RawAround(const char* inside) const {
    const char* const base = base_;
    const char* const first = base + (bom_ ? 3 : 0);
    const char* const end = base + size_;
    const char* b = inside;
    while (b > first && !IsLineEnd(b[-1])) --b;
    const char* e = inside;
    while (e < end && !IsLineEnd(*e)) ++e;
    const char* next = e;
    if (next < end && *next == '\r') ++next;
    if (next < end && *next == '\n') ++next;
    return {static_cast<std::size_t>(b - base), static_cast<std::size_t>(e - base),
            static_cast<std::size_t>(next - base)};
}

// Where the lines WriteString appended to a section read from the file go (those not placed
// after a given entry): after the last entry line of the section, else after its header; so
// ahead of the blank lines and comments that close it.
std::size_t DocumentStore::InsertionPoint(const Section& s) const {
    for (std::uint32_t i = s.count; i-- > 0;) {
        const Line& line = lines_[s.first + i];
        if (IsEntry(line)) return RawAround(Origin(line).data()).next;
    }
    if (s.headerless) return size_;  // every entry removed: at the end
    return RawAround(s.name.data()).next;
}

// The first byte after a section read from the file: the start of the next header that
// the document still holds, or the end of the bytes.
std::size_t DocumentStore::SectionEnd(std::size_t section) const {
    for (std::size_t j = section + 1; j < sections_.size(); ++j) {
        if (!sections_[j].created) return RawAround(sections_[j].name.data()).begin;
    }
    return size_;
}

// CR LF, LF or CR, whichever ends most lines of the file; CR LF on a tie and for a file
// without any line end.
std::string_view DocumentStore::LineEndOfMost() const {
    const char* p = base_;
    const char* const end = p + size_;
    std::size_t lf = 0;
    std::size_t cr = 0;
    std::size_t crlf = 0;
    for (const char* q = p;
         (q = static_cast<const char*>(std::memchr(q, '\n', static_cast<std::size_t>(end - q))));
         ++q) {
        if (q > p && q[-1] == '\r') {
            ++crlf;
        } else {
            ++lf;
        }
    }
    for (const char* q = p;
         (q = static_cast<const char*>(std::memchr(q, '\r', static_cast<std::size_t>(end - q))));
         ++q) {
        if (q + 1 == end || q[1] != '\n') ++cr;
    }
    if (crlf >= lf && crlf >= cr) return "\r\n";
    return lf >= cr ? "\n" : "\r";
}

// A file that held no line: written as a new file is, each section's lines after its
// header, then an empty line, every line ended by CR LF.
std::string DocumentStore::RewriteAsNew() const {
    std::size_t size = bom_ ? 3 : 0;
    for (const Section& s : sections_) {
        size += s.name.size() + 6;
        const std::uint32_t total = s.count + static_cast<std::uint32_t>(s.added.size());
        for (std::uint32_t i = 0; i < total; ++i) size += StoredSize(LineAt(s, i)) + 2;
    }
    std::string out;
    out.reserve(size);
    if (bom_) out.append("\xEF\xBB\xBF");
    for (const Section& s : sections_) {
        out.push_back('[');
        out.append(s.name);
        out.append("]\r\n");
        const std::uint32_t total = s.count + static_cast<std::uint32_t>(s.added.size());
        for (std::uint32_t i = 0; i < total; ++i) {
            AppendStored(out, LineAt(s, i));
            out.append("\r\n");
        }
        out.append("\r\n");
    }
    return out;
}

OutputBytes DocumentStore::Output() const {
    if (!IsUtf16(encoding_)) return Utf8Output();
    std::string wide(WideMark(encoding_));
    AppendUtf16(Utf8Output().Joined(), IsBigEndian(encoding_), wide);
    wide.append(odd_);
    OutputBytes out;
    out.AppendText(std::move(wide));
    return out;
}

OutputBytes DocumentStore::Utf8Output() const {
    OutputBytes out;
    const std::string_view own(base_, size_);
    const std::size_t start = bom_ ? 3 : 0;
    if (!changed_ || (size_ <= start && sections_.empty())) {
        out.Append(own);
        return out;
    }
    if (size_ <= start) {
        out.AppendText(RewriteAsNew());
        return out;
    }

    std::vector<Change> changes;
    std::string_view eol;
    const auto lineEnd = [&] {
        if (eol.empty()) eol = LineEndOfMost();
        return eol;
    };
    for (std::size_t si = 0; si < sections_.size(); ++si) {
        const Section& s = sections_[si];
        if (!s.created) {
            for (std::uint32_t i = 0; i < s.count; ++i) {
                const Line& line = lines_[s.first + i];
                if ((line.len & kKindMask) != kBig || !big_[line.at].edited) continue;
                const RawLine raw = RawAround(big_[line.at].origin.data());
                std::string text;
                AppendStored(text, line);
                changes.push_back({raw.begin, raw.content, kReplace, changes.size(), text});
            }
        }
        if (s.added.empty() && !s.created) continue;
        // Each run of added lines that follow the same line read goes after that line; the
        // rest (and a new section's) at the section's insertion point.
        std::size_t i = 0;
        do {
            const char* const follows = i < s.added.size() ? s.addedAfter[i] : nullptr;
            std::string text;
            if (s.created) text.append("[").append(s.name).append("]").append(lineEnd());
            for (; i < s.added.size() && s.addedAfter[i] == follows; ++i) {
                AppendStored(text, added_[s.added[i]]);
                text.append(lineEnd());
            }
            const std::size_t at = s.created ? size_
                                   : follows ? RawAround(follows).next
                                             : InsertionPoint(s);
            changes.push_back(
                {at, at, s.created ? kNewSection : kInsertKeys, changes.size(), std::move(text)});
        } while (i < s.added.size());
    }
    for (const auto& [begin, end] : removed_) {
        changes.push_back({begin, end, kReplace, changes.size(), {}});
    }
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
        if (a.begin != b.begin) return a.begin < b.begin;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });

    const char* const base = base_;
    std::size_t pos = 0;
    bool closedLastLine = false;  // a line end added to a last line that had none
    for (Change& c : changes) {
        if (c.begin > pos) out.Append(std::string_view(base + pos, c.begin - pos));
        if (c.order == kReplace) {
            if (c.begin >= pos) out.AppendText(std::move(c.text));
        } else {
            if (OpenLine(out, start)) {
                out.Append(lineEnd());
                closedLastLine = c.begin == size_;
            }
            if (c.order == kNewSection && !EndsWithEmptyLine(out, start)) out.Append(lineEnd());
            out.AppendText(std::move(c.text));
        }
        pos = std::max(pos, c.end);
    }
    if (pos < size_) out.Append(std::string_view(base + pos, size_ - pos));
    // A file whose last line had no line end keeps it so.
    if (closedLastLine && !eol.empty() && EndsWith(out, eol)) DropBack(out, eol.size());
    return out;
}

std::string OutputBytes::Joined() const {
    std::string out;
    out.reserve(size);
    for (const std::string_view piece : pieces) out.append(piece);
    return out;
}

std::string DocumentStore::Text() const { return Output().Joined(); }

// Takes lines [from, from + count) of a section read from the file out of the document,
// with their bytes in the file.
void DocumentStore::RemoveLoadedLines(std::size_t section, std::uint32_t from,
                                      std::uint32_t count) {
    Section& s = sections_[section];
    const auto at = lines_.begin() + s.first + from;
    lines_.erase(at, at + count);
    s.count -= count;
    for (std::size_t j = section + 1; j < sections_.size(); ++j) {
        if (!sections_[j].created) sections_[j].first -= count;
    }
}

void DocumentStore::DeleteKey(std::string_view section, std::string_view key) {
    const std::size_t si = FindSection(section);
    if (si == npos) return;
    Section& s = sections_[si];
    const std::uint32_t local = FindKey(s, key, HashFolded(key));
    if (local == kNone) return;
    changed_ = true;
    if (local >= s.count) {
        s.added.erase(s.added.begin() + (local - s.count));
        s.addedAfter.erase(s.addedAfter.begin() + (local - s.count));
    } else {
        const RawLine raw = RawAround(Origin(lines_[s.first + local]).data());
        removed_.emplace_back(raw.begin, raw.next);
        RemoveLoadedLines(si, local, 1);
    }
    IndexSection(si);
}

void DocumentStore::EraseSection(std::string_view section) {
    const std::size_t si = FindSection(section);
    if (si == npos) return;
    changed_ = true;
    if (!sections_[si].created) {
        const std::size_t begin =
            sections_[si].headerless ? (bom_ ? 3 : 0) : RawAround(sections_[si].name.data()).begin;
        removed_.emplace_back(begin, SectionEnd(si));
        RemoveLoadedLines(si, 0, sections_[si].count);
    }
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(si));
    lastSection_.store(npos, std::memory_order_relaxed);
    BuildSectionIndex();
}

}  // namespace langfile
