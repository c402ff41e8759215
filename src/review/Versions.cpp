// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "Versions.h"

#include <algorithm>
#include <cstring>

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
    std::unique_ptr<char[]> copy;
    std::size_t size = 0;
    {
        // The blob goes before the document is made of its copy: one version at a time.
        const BlobPtr read = repo_.Blob(blob);
        size = static_cast<std::size_t>(git_blob_rawsize(read.get()));
        copy.reset(new char[size == 0 ? 1 : size]);
        std::memcpy(copy.get(), git_blob_rawcontent(read.get()), size);
    }
    bytes = size;
    try {
        return std::make_shared<const VersionDoc>(std::move(copy), size);
    } catch (const EFOpenError&) {
        return nullptr;
    }
}

TextCodec CodecOf(const VersionDoc& version, const ScannedFile& file) {
    const std::optional<TextCodec> chosen =
        file.codecSource == CodecSource::Chosen || file.codecSource == CodecSource::Attribute
            ? std::optional(file.codec)
            : std::nullopt;
    if (!version.codec || version.codec->first != chosen) {
        version.codec.emplace(chosen, version.doc.Codec(chosen).codec);
    }
    return version.codec->second;
}

// A file converted to UTF-8 changes no value. Every code page reads ASCII as itself and no
// byte above it as ASCII, so a value of ASCII equals no other; the version's code page is
// decided only when a value needs it.
bool SameValue(const VersionDoc& version, std::string_view then, const ScannedFile& file,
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

bool HasValueOf(const VersionDoc& version, const ScannedFile& file, std::uint32_t e, bool ident) {
    const Names n = NamesOf(file, e);
    const std::optional<std::string_view> v = version.doc.FindValue(n.section, n.key);
    if (!v) return false;
    const std::string_view now = file.entries[e].value;
    if (ident && now.find("$Id:") != std::string_view::npos) {
        return SameValue(version, *v, file, CollapseIdent(now));
    }
    return SameValue(version, *v, file, now);
}

}  // namespace review
