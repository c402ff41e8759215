// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "TMemIniFile.h"

#include <utility>

#include "DocumentStore.h"
#include "FileIO.h"

namespace langfile {

// Gives callers an ini file as sections, keys and values, while a DocumentStore owned through d_
// does the work. A constructor fills the store from a file or from text in memory; reads and edits
// then go to that store, and only UpdateFile writes the result out. Some readers return copies as
// strings, others take section and line indexes and return views. The store also keeps the
// identity of the file last read or saved, which FileChangedOnDisk compares with the one now at
// that name.
std::uint64_t LanguageFileSize(const std::string& fileName) { return RegularFileSize(fileName); }

TMemIniFile::TMemIniFile(const std::string& fileName) : TMemIniFile(fileName, nullptr) {}

// The identity handed over here is the one FileChangedOnDisk later compares with. A null progress
// is what the constructor without that parameter passes.
TMemIniFile::TMemIniFile(const std::string& fileName, ReadProgress* progress) {
    FileBytes file = ReadWholeFile(fileName, progress);
    d_ = std::make_unique<DocumentStore>(fileName, std::move(file.data), file.size, file.identity);
}

// Takes ownership of bytes already in memory and reads no file. The length comes separately
// because the pointer does not carry one.
TMemIniFile::TMemIniFile(std::string fileName, std::unique_ptr<char[]> bytes, std::size_t size)
    : d_(std::make_unique<DocumentStore>(std::move(fileName), std::move(bytes), size)) {}

TMemIniFile::TMemIniFile(std::unique_ptr<DocumentStore> d) : d_(std::move(d)) {}

// Unlike the constructor that takes a unique_ptr, this passes on a bare view and no ownership, so
// the caller should keep text alive as long as the returned object.
std::unique_ptr<TMemIniFile> TMemIniFile::ReadingOf(std::string fileName, std::string_view text) {
    return std::unique_ptr<TMemIniFile>(new TMemIniFile(
        std::make_unique<DocumentStore>(std::move(fileName), text, DocumentStore::Borrowed{})));
}

// Defined here, where DocumentStore.h is included, because deleting through unique_ptr needs the
// complete type.
TMemIniFile::~TMemIniFile() = default;

std::vector<std::string> TMemIniFile::ReadSections() const {
    std::vector<std::string> names;
    names.reserve(d_->SectionCount());
    for (std::size_t s = 0; s < d_->SectionCount(); ++s) names.emplace_back(d_->SectionName(s));
    return names;
}

// A section that is not found gives an empty list, just as one without lines does; FindSection
// tells the two apart by returning npos.
std::vector<std::string> TMemIniFile::ReadSectionValues(const std::string& section) const {
    std::vector<std::string> values;
    const std::size_t s = d_->FindSection(section);
    if (s == npos) return values;
    const std::size_t count = d_->LineCount(s);
    values.reserve(count);
    for (std::size_t line = 0; line < count; ++line) values.push_back(d_->StoredLine(s, line));
    return values;
}

// defaultValue stands in only when FindValue gives nothing; a value that is found but empty comes
// back as an empty string.
std::string TMemIniFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) const {
    const std::optional<std::string_view> value = d_->FindValue(section, key);
    return value ? std::string(*value) : defaultValue;
}

// Changes the store alone; the file stays as it is until UpdateFile.
void TMemIniFile::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
    d_->WriteString(section, key, value);
}

void TMemIniFile::WriteStringAfter(const std::string& section, const std::string& key,
                                   const std::string& value, const std::string& afterKey) {
    d_->WriteString(section, key, value, afterKey);
}

void TMemIniFile::DeleteKey(const std::string& section, const std::string& key) {
    d_->DeleteKey(section, key);
}

void TMemIniFile::EraseSection(const std::string& section) { d_->EraseSection(section); }

// Can be const because it changes the store behind d_, not the pointer. The save runs before
// SetDisk, so if it throws, the earlier identity stays.
void TMemIniFile::UpdateFile() const {
    // From now on the file written is the one to compare with.
    d_->SetDisk(SaveWholeFile(d_->FileName(), d_->Output()));
}

bool TMemIniFile::FileChangedOnDisk() const {
    // Without a recorded identity there is nothing to compare, and the answer is false. With one,
    // a file whose identity can no longer be had counts as changed.
    if (!d_->Disk()) return false;
    const std::optional<FileIdentity> now = CurrentFileIdentity(FileName());
    return !now || *now != *d_->Disk();
}

std::string TMemIniFile::Text() const { return d_->Text(); }

const std::string& TMemIniFile::FileName() const { return d_->FileName(); }

std::size_t TMemIniFile::SectionCount() const { return d_->SectionCount(); }

// A view, where ReadSections gives copies: it owns no characters and must not outlive this object.
std::string_view TMemIniFile::SectionName(std::size_t section) const {
    return d_->SectionName(section);
}

std::size_t TMemIniFile::LineCount(std::size_t section) const { return d_->LineCount(section); }

std::string_view TMemIniFile::LineKey(std::size_t section, std::size_t line) const {
    return d_->LineKey(section, line);
}

// The optional keeps a line that has no value apart from one whose value is empty.
std::optional<std::string_view> TMemIniFile::LineValue(std::size_t section,
                                                       std::size_t line) const {
    return d_->LineValue(section, line);
}

std::size_t TMemIniFile::FindSection(std::string_view name) const { return d_->FindSection(name); }

std::optional<std::string_view> TMemIniFile::FindValue(std::string_view section,
                                                       std::string_view key) const {
    return d_->FindValue(section, key);
}

// Decided anew at each call from the store's bytes, mark and encoding together with the caller's
// choice; nothing is remembered here.
CodecDecision TMemIniFile::Codec(std::optional<TextCodec> chosen) const {
    return DecideCodec(d_->Bytes(), d_->HasByteOrderMark(), chosen, d_->Encoding());
}

bool TMemIniFile::HasByteOrderMark() const { return d_->HasByteOrderMark(); }

FileEncoding TMemIniFile::Encoding() const { return d_->Encoding(); }

bool TMemIniFile::Sectionless() const { return d_->Sectionless(); }

// Lines that ScanLanguageFile reports from these bytes are views into them, so they must not
// outlive this object either.
std::string_view TMemIniFile::Bytes() const { return d_->Bytes(); }

}  // namespace langfile
