// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/SessionJournal.h"

#include <QCoreApplication>
#include <chrono>

namespace comparison {

namespace {
// A name that starts with "/" is used as it is; any other is joined to the folder, so "/mods" and
// "a.ini" give "/mods/a.ini".
langfile::FileIdentity IdentityNow(const std::string& folder, const std::string& name) {
    const std::string path = !name.empty() && name[0] == '/' ? name : folder + "/" + name;
    // Not to be told (a loop of links): a file that matches nothing, so recovery asks.
    langfile::FileIdentity unknown;
    unknown.exists = true;
    unknown.size = -1;
    return langfile::CurrentFileIdentity(path).value_or(unknown);
}
}  // namespace

// Matches the English message against its fixed pieces, cuts out the parts that vary and puts them
// into the translated sentence. The pieces must keep the message's exact wording: one changed word
// there and the user gets the English text.
QString JournalNoticeText(const std::string& message) {
    static constexpr std::string_view start =
        "Unsaved edits cannot be kept for recovery after a crash: ";
    static constexpr std::string_view end =
        "). Editing goes on; save with Ctrl+S to keep your work.";
    static constexpr std::string_view noFolder = "there is no state folder (";
    static constexpr std::string_view journal = "the journal ";
    static constexpr std::string_view notWritten = " cannot be written (";
    const std::string_view text(message);
    // The length is tested first so that start and end cannot overlap in a short message, which
    // would make the unsigned length of the middle below wrap around.
    if (text.size() < start.size() + end.size() || !text.starts_with(start) || !text.ends_with(end))
        return QString::fromStdString(message);
    const std::string_view middle =
        text.substr(start.size(), text.size() - start.size() - end.size());
    if (middle.starts_with(noFolder)) {
        // The whole English sentence is the key the translation is looked up by, so a change of
        // wording here needs the same change in the translations.
        return QCoreApplication::translate(
                   "Journal",
                   "Unsaved edits cannot be kept for recovery after a crash: there is no state "
                   "folder (%1). Editing goes on; save with Ctrl+S to keep your work.")
            .arg(QString::fromStdString(std::string(middle.substr(noFolder.size()))));
    }
    // The reasons never hold the phrase; a file name might, so the last one counts.
    const std::size_t split = middle.rfind(notWritten);
    // The last test catches a message without a file name: in "the journal cannot be written (x"
    // the phrase is found at 11, on the space that ends the 12 characters of journal, and the
    // name's length would be 11 - 12.
    if (!middle.starts_with(journal) || split == std::string_view::npos || split < journal.size())
        return QString::fromStdString(message);
    // Both values go into one arg call, so a "%2" within the file name is not taken for the place
    // of the reason.
    return QCoreApplication::translate(
               "Journal",
               "Unsaved edits cannot be kept for recovery after a crash: the journal %1 cannot "
               "be written (%2). Editing goes on; save with Ctrl+S to keep your work.")
        .arg(QString::fromStdString(
                 std::string(middle.substr(journal.size(), split - journal.size()))),
             QString::fromStdString(std::string(middle.substr(split + notWritten.size()))));
}

SessionJournal::SessionJournal(std::string path, std::string folder,
                               const std::vector<std::string>& fileNames,
                               std::function<void(const std::string&)> onFailure)
    : path_(std::move(path)), folder_(std::move(folder)), onFailure_(std::move(onFailure)) {
    // The parameter folder is already moved from here, so the body reads folder_.
    session_.folder = folder_;
    session_.time = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    // The order of fileNames is kept: a position in it is the file number that Edit and Saved
    // take.
    for (const std::string& name : fileNames)
        session_.files.push_back({name, IdentityNow(folder_, name)});
}

SessionJournal::~SessionJournal() = default;

// The writer is made with the first record, and the session goes in ahead of it. After Remove
// there is no writer, so the next record starts a journal with the session again.
void SessionJournal::Append(const std::string& record) {
    if (!writer_) {
        writer_ = std::make_unique<langfile::JournalWriter>(path_, onFailure_);
        writer_->Append(langfile::EncodeSession(session_));
    }
    writer_->Append(record);
}

void SessionJournal::Edit(std::size_t file, std::string_view section, std::string_view key,
                          langfile::JournalEditKind kind, std::string_view value) {
    langfile::JournalRecord record;
    record.file = static_cast<std::uint32_t>(file);
    record.kind = kind;
    record.section = section;
    record.key = key;
    // For any other kind the value passed in is dropped and the record's own stays as constructed.
    if (kind == langfile::JournalEditKind::Value) record.value = value;
    Append(langfile::EncodeRecord(record));
}

void SessionJournal::Saved(std::size_t file) {
    // A number outside the session's files is ignored.
    if (file >= session_.files.size()) return;
    // Read from the disk at this moment, so the call must come after the file is written.
    const langfile::FileIdentity identity = IdentityNow(folder_, session_.files[file].name);
    // A session without edits so far starts its journal from the file as saved.
    if (!writer_) {
        session_.files[file].identity = identity;
        return;
    }
    // The session record is already handed to the writer, so the new identity follows as a record
    // of its own, in order with the edits.
    langfile::JournalRecord record;
    record.type = langfile::JournalRecord::Type::Saved;
    record.file = static_cast<std::uint32_t>(file);
    record.identity = identity;
    Append(langfile::EncodeRecord(record));
}

bool SessionJournal::Flush() { return !writer_ || writer_->Flush(); }

void SessionJournal::Remove() {
    if (writer_) {
        writer_->Remove();
        writer_.reset();
    }
    // Edits after this start a journal of their own, from the files as they are now.
    for (langfile::JournalFile& file : session_.files)
        file.identity = IdentityNow(folder_, file.name);
}

}  // namespace comparison
