// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CodecDecision.h"
#include "Errors.h"
#include "FileEncoding.h"
#include "TextCodec.h"

namespace langfile {

class DocumentStore;
class ReadProgress;

// The bytes Create would read from `fileName`: the size of a regular file, else 0. For
// showing how far loading is; the file may still change before it is read.
std::uint64_t LanguageFileSize(const std::string& fileName);

// One language file in memory: ordered sections of stored lines, read once when the document
// is created, changed only in memory, and written back by UpdateFile. The document holds
// bytes; it never converts a character set, except that a UTF-16 file (FileEncoding.h) is
// held as its UTF-8 form: every byte below, keys, values and Bytes() included, is then that
// form's, and UpdateFile writes it back as UTF-16 in the file's own byte order and mark, so
// the units of every line not edited stay as they were.
//
// Reading. Lines end at CR LF, a lone CR or a lone LF. Each line loses its blanks (bytes 0x00
// to 0x20) at both ends; then an empty line, or one that begins with ";", is passed over; a
// line "[" name "]" starts a new section named by the trimmed text between the brackets, even
// when that name is taken already; lines before the first header belong to no section; a
// line with "=" is an entry, stored as its trimmed key, "=" and trimmed value, split at the
// first "="; any other line is stored as it stands and is never found by a key. A file with
// no header at all but with an entry is one section with an empty name, headed by no line,
// which holds all its lines (a save writes no "[]" for it). A UTF-8 byte-order mark is kept
// aside and written back; NUL bytes are ordinary bytes (of 8-bit text).
//
// Writing back. A save changes only what was changed in the document: every other byte of
// the file stays as it was, comments, blank lines, lines before the first header, spacing
// around "=" and each line's own line end (CR LF, LF, CR or none) included.
//  - An edited entry read from the file is written as its key, spelled as in the file, "="
//    and the new value, with the line's own line end; its indentation and the blanks around
//    "=" go. Given again the value it was read with, the line takes back its bytes as read
//    (indentation, blanks around "=" and all), so undoing edits saves the file's own bytes.
//  - Entries added to a section read from the file follow the last entry line of that
//    section (its last occurrence, the one WriteString uses), or its header when it has no
//    entry, ahead of the blank lines and comments that close it; in memory they stay after
//    all of the section's stored lines.
//    An entry added by WriteStringAfter after an entry read from the file follows that
//    entry's line instead (still after it when that entry was removed since), and one
//    added after an added entry follows that one.
//  - A section added goes at the end of the file, after one empty line (none is added when
//    the file ends with an empty line already), its header then its entries.
//  - New lines end with the line end most lines of the file end with (CR LF on a tie and
//    for a file without any); a last line that had no line end keeps having none.
//  - A file that held no byte (or only a byte-order mark), or that did not exist, is
//    written as a new file: for each section "[" name "]", its stored lines, then an empty
//    line, every line ended by CR LF.
//  - A document without any change writes the file's own bytes.
//
// Names. Section names and keys match when they are equal once a to z are upper-cased; other
// bytes match only themselves and nothing is trimmed at look-up. Of several sections that
// match a name, every operation by section name (ReadSectionValues, ReadString, WriteString,
// FindSection, FindValue) uses the last one, and of several entries of that section that
// match a key, the last one wins. The earlier ones stay: ReadSections and ReadSectionValues
// list them and UpdateFile writes them.
//
// Threads: const operations may run on several threads at once; WriteString, DeleteKey,
// EraseSection and UpdateFile need the document to themselves.
class TMemIniFile {
public:
    // Create: reads the whole file `fileName` once (a relative name from the current folder)
    // under a shared lock. An empty name, a name of no file, or a directory gives an empty
    // document without an error (a name of no file is created by UpdateFile). Throws EFOpenError
    // "Cannot open file NAME" when the file exists but cannot be read: no right to read it,
    // another program holds a write lock on it, it is no regular file (a FIFO, socket or
    // device is refused at once, never waited for), or a read fails. Throws EFOpenError
    // "Cannot open file NAME: it is a UTF-32 text file, not an 8-bit language file" for a
    // file that begins with that byte-order mark. Nothing on disk changes.
    explicit TMemIniFile(const std::string& fileName);
    // Create that adds the bytes to `progress` as they are read (a null progress is none).
    TMemIniFile(const std::string& fileName, ReadProgress* progress);
    // A document of `size` bytes already in memory, read by the rules above as if they were
    // the file `fileName`, which is neither opened nor checked: it is only kept for FileName
    // and a later UpdateFile. Takes the buffer over without copying it (null with size 0 is
    // an empty document). Refuses UTF-32 text with Create's EFOpenError.
    TMemIniFile(std::string fileName, std::unique_ptr<char[]> bytes, std::size_t size);
    // A document of `text`, the Bytes() of another document, read as that one read them (no
    // byte-order mark, no UTF-16 here) without copying them: its views point into those
    // bytes, which must outlive it. For a reader on another thread, since the other document
    // may be written meanwhile; this one is only read, never written back.
    static std::unique_ptr<TMemIniFile> ReadingOf(std::string fileName, std::string_view text);
    // Never writes the file.
    ~TMemIniFile();
    TMemIniFile(const TMemIniFile&) = delete;
    TMemIniFile& operator=(const TMemIniFile&) = delete;

    // The name of every section in document order, repeated and empty names included.
    std::vector<std::string> ReadSections() const;
    // Every stored line of the last section matching `section`, entries as "key=value" and
    // other lines as they stand, in order; empty for an unknown section. Copies.
    std::vector<std::string> ReadSectionValues(const std::string& section) const;
    // The value of the last entry matching `key` in the last section matching `section`,
    // exactly as stored ("" for "key="); `defaultValue` when there is none.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // Sets one entry in memory; the file is written only by UpdateFile. In the last section
    // matching `section` (appended after all sections, named exactly as given, when none
    // matches) it replaces the value of the last entry matching `key` in place, the entry
    // keeping its key as spelled, or else appends the line key "=" value, the key spelled as
    // given. Nothing is trimmed. An entry read from the file given its value as read returns
    // to the line as read (see Writing back). Reads back at once; no other entry changes.
    // Raises no error.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    // WriteString, except that an entry the section lacks goes after the last entry
    // matching `afterKey` of that section (when it has one) instead of after all its lines.
    // Among the lines added to the section (in memory still after those read) it stands
    // right after that entry when it was added too, else first of those added after the
    // same entry, ahead of those placed by WriteString; a save writes it accordingly.
    // So adding, in order, the keys a file lacks after their predecessors keeps the order
    // they were given in. A section without `afterKey`, or without any line of the name
    // `section`, gets what WriteString gives.
    void WriteStringAfter(const std::string& section, const std::string& key,
                          const std::string& value, const std::string& afterKey);
    // Removes the last entry matching `key` from the last section matching `section`, in
    // memory; the entry that was found before it, if any, wins from then on. Nothing
    // happens when there is no such entry. Removing an entry that WriteString appended
    // makes UpdateFile write what it wrote before that WriteString; an entry read from the
    // file leaves with its whole line.
    void DeleteKey(const std::string& section, const std::string& key);
    // Removes the last section matching `section` with all its stored lines, in memory; an
    // earlier section of that name is found from then on. Nothing happens when none
    // matches. Erasing a section that WriteString appended makes UpdateFile write what it
    // wrote before that section was appended; a section read from the file leaves with
    // every line from its header to the next header (comments and blank lines included).
    void EraseSection(const std::string& section);
    // Replaces the file FileName with Text(), atomically: any failure leaves the old file as
    // it was, and the document never changes, so it can be called again. A symbolic link is
    // written through to its target; a name of no file creates the file. Throws
    // EFCreateError "Cannot create file NAME" (NAME as FileName gives it) when the file
    // cannot be created or replaced: an empty name, a read-only file (FileIsReadOnly), a
    // lock held by another program, no regular file, a missing or unwritable folder. Throws
    // EWriteError "Stream write error" when the bytes cannot be stored, on a full disk say.
    // Where the file system allows, the new file has no name until it is complete, so a
    // crash meanwhile leaves no temporary file behind. Once written, the file is the one
    // FileChangedOnDisk compares with.
    void UpdateFile() const;
    // Whether the file that FileName names now, seen through its symbolic links as
    // UpdateFile sees them, is not the one this document read (or last wrote): another file
    // (one renamed over it, or a link that now names another), another size or
    // modification time (to the nanosecond), a file where there was none, or none where
    // there was one. Reads no byte of it. True when it cannot be told (a loop of links, a
    // folder that may not be searched); false for a document made in memory.
    bool FileChangedOnDisk() const;
    // The bytes UpdateFile writes, by the rules of Writing back above.
    std::string Text() const;
    // The file name given at creation, exactly as given.
    const std::string& FileName() const;

    // Allocation-free access with the same rules, for callers that walk a whole document.
    // Returned views stay valid for the life of the document, across WriteString too (but
    // a line DeleteKey or EraseSection removed is no longer listed).
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t SectionCount() const;
    // The name of section `section` in document order; empty when out of range.
    std::string_view SectionName(std::size_t section) const;
    // The stored lines of section `section`, including those WriteString appended and
    // less those DeleteKey removed; 0 when out of range.
    std::size_t LineCount(std::size_t section) const;
    // The text before the first "=" of a stored line; empty for a line without "=" and out
    // of range.
    std::string_view LineKey(std::size_t section, std::size_t line) const;
    // The value of a stored line that is an entry (the text after its first "=", as
    // FindValue gives it); nothing for any other line and out of range. A line read from the
    // file is a view into Bytes(), as are its LineKey and its section's SectionName, so their
    // places name their lines.
    std::optional<std::string_view> LineValue(std::size_t section, std::size_t line) const;
    // The last section whose name matches, or npos.
    std::size_t FindSection(std::string_view name) const;
    // What ReadString gives, or nothing where ReadString would give its default.
    std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;

    // How the file's bytes are shown as text, and why: UTF-8 for a byte-order mark or a
    // file valid UTF-8 as a whole; else the code page the user chose for this file; else
    // the one detected; else Windows-1252 (DecideCodec). Decided from the bytes as read each
    // time it is asked, so edits do not change it; callers keep the answer.
    CodecDecision Codec(std::optional<TextCodec> chosen = std::nullopt) const;
    // Whether the file began with a UTF-8 byte-order mark (kept aside and written back).
    bool HasByteOrderMark() const;
    // How the file stores its text: Bytes, or UTF-16 in which order, with or without its
    // mark (then Codec() is UTF-8 with this encoding).
    FileEncoding Encoding() const;
    // Whether the document is a file without any section header read as one section with
    // an empty name (section 0).
    bool Sectionless() const;
    // The file's bytes as read, without the byte-order mark; a UTF-16 file's UTF-8 form
    // (its line numbers are the file's); empty for no file. For tools that read each file
    // once: ScanLanguageFile(doc.Bytes(), ...) gives line by line what the document made of
    // it.
    std::string_view Bytes() const;

private:
    explicit TMemIniFile(std::unique_ptr<DocumentStore> d);
    std::unique_ptr<DocumentStore> d_;
};

}  // namespace langfile
