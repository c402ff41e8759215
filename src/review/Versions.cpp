#include "Versions.h"

#include <algorithm>
#include <cstring>

#include "langfile/TextCodec.h"

namespace review {

Version VersionCache::Get(const git_oid& blob) {
    for (std::size_t i = 0; i < cache_.size(); ++i) {
        if (git_oid_equal(&cache_[i].first, &blob)) {
            std::rotate(cache_.begin(), cache_.begin() + static_cast<std::ptrdiff_t>(i),
                        cache_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return cache_.front().second;
        }
    }
    Version version = Read(blob);
    if (cache_.size() == capacity_) cache_.pop_back();
    cache_.insert(cache_.begin(), {blob, version});
    return version;
}

Version VersionCache::Read(const git_oid& blob) {
    const BlobPtr read = repo_.Blob(blob);
    const auto size = static_cast<std::size_t>(git_blob_rawsize(read.get()));
    std::unique_ptr<char[]> bytes(new char[size == 0 ? 1 : size]);
    std::memcpy(bytes.get(), git_blob_rawcontent(read.get()), size);
    try {
        return std::make_shared<const VersionDoc>(std::move(bytes), size);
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

bool HasValueOf(const VersionDoc& version, const ScannedFile& file, std::uint32_t e) {
    const Names n = NamesOf(file, e);
    const std::optional<std::string_view> v = version.doc.FindValue(n.section, n.key);
    return v && SameValue(version, *v, file, file.entries[e].value);
}

}  // namespace review
