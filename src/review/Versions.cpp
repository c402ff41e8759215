// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "Versions.h"

#include <algorithm>
#include <cstring>

#include "langfile/CodecDecision.h"
#include "langfile/TextCodec.h"

using namespace langfile;

namespace review {

Version VersionCache::Get(const git_oid& blob) {
    for (std::size_t i = 0; i < cache_.size(); ++i) {
        if (git_oid_equal(&cache_[i].blob, &blob)) {
            std::rotate(cache_.begin(), cache_.begin() + static_cast<std::ptrdiff_t>(i),
                        cache_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return cache_.front().version;
        }
    }
    // Before the read, not after: the version read last may be as large as the next.
    LetLargeGo();
    std::size_t bytes = 0;
    Version version = Read(blob, bytes);
    cache_.insert(cache_.begin(), {blob, version, bytes});
    bytes_ += bytes;
    while (cache_.size() > capacity_ || (cache_.size() > 1 && bytes_ - cache_[0].bytes > kBudget)) {
        DropLast();
    }
    return version;
}

void VersionCache::Seed(const git_oid& blob, Version version) {
    LetLargeGo();
    const std::size_t bytes = version ? version->Bytes().size() : 0;
    cache_.insert(cache_.begin(), {blob, std::move(version), bytes});
    bytes_ += bytes;
}

void VersionCache::LetLargeGo() {
    for (std::size_t i = 0; i < cache_.size();) {
        if (cache_[i].bytes > kBudget) {
            bytes_ -= cache_[i].bytes;
            cache_.erase(cache_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    while (bytes_ > kBudget) DropLast();
}

void VersionCache::DropLast() {
    bytes_ -= cache_.back().bytes;
    cache_.pop_back();
}

Version VersionCache::Read(const git_oid& blob, std::size_t& bytes) {
    std::shared_ptr<const void> owner;
    const char* data = nullptr;
    std::size_t size = 0;
    if (SharedBytes packed = packs_.Read(blob)) {
        data = packed->data.get();
        size = packed->size;
        owner = std::move(packed);
    } else {
        BlobPtr read = repo_.Blob(blob);
        size = static_cast<std::size_t>(git_blob_rawsize(read.get()));
        data = static_cast<const char*>(git_blob_rawcontent(read.get()));
        owner = std::shared_ptr<git_blob>(read.release(), BlobPtrFree());
    }
    bytes = size;
    // As the document: wide text has no values to compare, and a UTF-8 mark is no text.
    const auto* u = reinterpret_cast<const unsigned char*>(data);
    if (size >= 2 && ((u[0] == 0xFF && u[1] == 0xFE) || (u[0] == 0xFE && u[1] == 0xFF))) {
        return nullptr;
    }
    if (size >= 4 && u[0] == 0 && u[1] == 0 && u[2] == 0xFE && u[3] == 0xFF) return nullptr;
    const bool bom = size >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF;
    const std::string_view text =
        bom ? std::string_view(data + 3, size - 3) : std::string_view(data, size);
    return std::make_shared<const VersionText>(std::move(owner), text, bom);
}

std::vector<LineSpan> SplitLines(std::string_view bytes) {
    std::vector<LineSpan> lines;
    if (bytes.size() >= UINT32_MAX) return lines;
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    for (const char* p = begin; p < end;) {
        const char* eq;
        const char* const lineEnd = FindLineEnd(p, end, eq);
        lines.push_back(
            {static_cast<std::uint32_t>(p - begin), static_cast<std::uint32_t>(lineEnd - p)});
        p = lineEnd;
        if (p < end && *p == '\r') ++p;
        if (p < end && *p == '\n') ++p;
    }
    return lines;
}

const std::vector<LineSpan>& VersionText::Lines() const {
    if (!lines_) lines_ = SplitLines(bytes_);
    return *lines_;
}

namespace {

// What a line is, by itself: the section headers and entries that a diff's lines may hold.
struct LineMeaning {
    LineKind kind = LineKind::Blank;  // Blank stands for every line without a name
    std::string_view name;            // Header: the section; Entry: the key
};

LineMeaning MeaningOf(std::string_view line, bool inSection) {
    const char* s = line.data();
    const char* e = s + line.size();
    while (s < e && IsBlank(*s)) ++s;
    while (e > s && IsBlank(e[-1])) --e;
    if (s == e || *s == ';') return {};
    if (*s == '[' && e[-1] == ']' && e - s >= 2) {
        const char* ns = s + 1;
        const char* ne = e - 1;
        while (ns < ne && IsBlank(*ns)) ++ns;
        while (ne > ns && IsBlank(ne[-1])) --ne;
        return {LineKind::Header, std::string_view(ns, static_cast<std::size_t>(ne - ns))};
    }
    if (!inSection) return {};
    const void* eq = std::memchr(s, '=', static_cast<std::size_t>(e - s));
    if (eq == nullptr) return {};
    const char* ke = static_cast<const char*>(eq);
    while (ke > s && IsBlank(ke[-1])) --ke;
    return {LineKind::Entry, std::string_view(s, static_cast<std::size_t>(ke - s))};
}

// Most lines start with neither blanks nor "[": no header, at a glance.
bool MayBeHeader(std::string_view line) {
    return !line.empty() && (line[0] == '[' || IsBlank(line[0]));
}

}  // namespace

// Pairs equal lines of the two versions in order, greedily: where two lines differ, the
// nearest pair of equal lines within kReach lines on both sides resumes the pairing. Every
// pairing of equal lines in order will do, a shorter one only costs more values to read: a
// header paired on both sides stands before the same paired lines, so that a line paired is
// in the same section in both versions, and all the entries of a name that is on no line
// left out are the same lines.
bool ChangedNames(std::string_view oldBytes, const std::vector<LineSpan>& oldLines,
                  std::string_view newBytes, const std::vector<LineSpan>& newLines,
                  std::vector<Names>& changed, bool* oldLeftOutUtf8) {
    if (oldLeftOutUtf8 != nullptr) *oldLeftOutUtf8 = true;
    constexpr std::size_t kReach = 64;
    if ((oldLines.empty() && !oldBytes.empty()) || (newLines.empty() && !newBytes.empty())) {
        return false;  // too large to split
    }
    const std::size_t na = oldLines.size();
    const std::size_t nb = newLines.size();
    auto oldLine = [&](std::size_t i) { return oldBytes.substr(oldLines[i].at, oldLines[i].size); };
    auto newLine = [&](std::size_t j) { return newBytes.substr(newLines[j].at, newLines[j].size); };
    auto same = [&](std::size_t i, std::size_t j) {
        return oldLines[i].size == newLines[j].size && oldLine(i) == newLine(j);
    };
    // The section paired lines stand in, followed along the old version's paired lines.
    std::string_view section;
    bool inSection = false;
    std::size_t tracked = 0;  // old lines up to here are followed
    auto follow = [&](std::size_t to) {
        for (; tracked < to; ++tracked) {
            const std::string_view line = oldLine(tracked);
            if (!MayBeHeader(line)) continue;
            const LineMeaning m = MeaningOf(line, inSection);
            if (m.kind == LineKind::Header) {
                section = m.name;
                inSection = true;
            }
        }
    };
    // Lines left out: their entries' names; false for a header.
    auto leftOut = [&](auto&& lineAt, std::size_t from, std::size_t to, bool old) {
        for (std::size_t k = from; k < to; ++k) {
            if (old && oldLeftOutUtf8 != nullptr && *oldLeftOutUtf8 && !IsValidUtf8(lineAt(k)))
                *oldLeftOutUtf8 = false;
            const LineMeaning m = MeaningOf(lineAt(k), inSection);
            if (m.kind == LineKind::Header) return false;
            if (m.kind == LineKind::Entry) changed.push_back({section, m.name});
        }
        return true;
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < na && j < nb) {
        if (same(i, j)) {
            ++i;
            ++j;
            continue;
        }
        std::size_t di = 0;
        std::size_t dj = 0;
        bool found = false;
        for (std::size_t d = 1; d <= kReach && !found; ++d) {
            for (std::size_t k = 0; k <= d && !found; ++k) {
                if (i + d < na && j + k < nb && same(i + d, j + k)) {
                    di = d;
                    dj = k;
                    found = true;
                } else if (j + d < nb && i + k < na && same(i + k, j + d)) {
                    di = k;
                    dj = d;
                    found = true;
                }
            }
        }
        if (!found) break;
        follow(i);
        if (!leftOut(oldLine, i, i + di, true) || !leftOut(newLine, j, j + dj, false)) return false;
        tracked = i + di;
        i += di;
        j += dj;
    }
    follow(i);
    return leftOut(oldLine, i, na, true) && leftOut(newLine, j, nb, false);
}

std::size_t ValueLookup::Want(std::string_view section, std::string_view key) {
    auto [s, addedSection] = sections_.try_emplace(section, keys_.size());
    if (addedSection) {
        keys_.emplace_back();
        lastHeader_.push_back(0);
    }
    auto [k, added] = keys_[s->second].try_emplace(key, slots_.size());
    if (added) slots_.push_back({s->second, 0, {}});
    return k->second;
}

struct ValueLookup::Sink {
    ValueLookup& lookup;
    KeyMap* keys = nullptr;  // of the section being read, when it is wanted
    std::uint32_t header = 0;
    void PassedOver(LineKind, std::string_view, std::string_view) {}
    void Other(std::string_view, std::string_view) {}
    void Header(std::string_view, std::string_view, std::string_view name) {
        ++header;
        const auto it = lookup.sections_.find(name);
        keys = it == lookup.sections_.end() ? nullptr : &lookup.keys_[it->second];
        if (keys) lookup.lastHeader_[it->second] = header;
    }
    void Entry(std::string_view, std::string_view trimmed, std::size_t keyLength, const char* eq) {
        if (!keys) return;
        const auto it = keys->find(trimmed.substr(0, keyLength));
        if (it == keys->end()) return;
        Slot& slot = lookup.slots_[it->second];
        slot.header = header;
        slot.value = EntryValue(eq, trimmed.data() + trimmed.size());
    }
};

void ValueLookup::Read(std::string_view bytes) {
    for (Slot& s : slots_) s.header = 0;
    for (std::uint32_t& h : lastHeader_) h = 0;
    Sink sink{*this};
    ParseLines(bytes.data(), bytes.data() + bytes.size(), sink);
}

// Only the last section of a name is found, and in it the last entry of a key.
std::optional<std::string_view> ValueLookup::Value(std::size_t slot) const {
    const Slot& s = slots_[slot];
    if (s.header == 0 || s.header != lastHeader_[s.section]) return std::nullopt;
    return s.value;
}

TextCodec CodecOf(const VersionText& version, const ScannedFile& file) {
    const std::optional<TextCodec> chosen =
        file.codecSource == CodecSource::Chosen || file.codecSource == CodecSource::Attribute
            ? std::optional(file.codec)
            : std::nullopt;
    if (!version.codec || version.codec->first != chosen) {
        version.codec.emplace(
            chosen, version.validUtf8
                        ? TextCodec::Utf8
                        : DecideCodec(version.Bytes(), version.HasByteOrderMark(), chosen).codec);
    }
    return version.codec->second;
}

// A file converted to UTF-8 changes no value. Every code page reads ASCII as itself and no
// byte above it as ASCII, so a value of ASCII equals no other; the version's code page is
// decided only when a value needs it.
bool SameValue(const VersionText& version, std::string_view then, const ScannedFile& file,
               std::string_view now) {
    if (then == now) return true;
    if (IsAscii(then) || IsAscii(now)) return false;
    const TextCodec codecThen = CodecOf(version, file);
    if (codecThen == file.codec) return false;
    return DecodeText(codecThen, then) == DecodeText(file.codec, now);
}

std::string CollapseIdent(std::string_view value) {
    std::string out;
    std::size_t done = 0;
    for (std::size_t at = value.find("$Id:"); at != std::string_view::npos;
         at = value.find("$Id:", done)) {
        const std::size_t end = value.find('$', at + 4);
        if (end == std::string_view::npos) break;
        out.append(value.substr(done, at - done)).append("$Id$");
        done = end + 1;
    }
    out.append(value.substr(done));
    return out;
}

bool HasValueOf(const VersionText& version, std::string_view then, const ScannedFile& file,
                std::uint32_t e, bool ident) {
    const std::string_view now = file.entries[e].value;
    if (ident && now.find("$Id:") != std::string_view::npos) {
        return SameValue(version, then, file, CollapseIdent(now));
    }
    return SameValue(version, then, file, now);
}

}  // namespace review
