// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/Recovery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <cerrno>
#include <map>
#include <set>

#include "comparison/Comparison.h"
#include "comparison/EditHistory.h"
#include "langfile/VisibleText.h"

using namespace langfile;

namespace comparison {

namespace {

using langfile::JournalEditKind;
using langfile::JournalRecord;

// Entries match as the document matches them: a to z upper-cased.
std::string Folded(std::string_view section, std::string_view key) {
    std::string out;
    out.reserve(section.size() + key.size() + 1);
    for (const std::string_view part : {section, key}) {
        for (const char c : part)
            out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
        // The zero byte after each part keeps pairs apart: section "ab" with key "c" gives AB, 0,
        // C, 0, while "a" with "bc" gives A, 0, BC, 0.
        out.push_back('\0');
    }
    return out;
}

// A name that starts with a slash is a full path already and stays as it is; others are joined to
// the folder, so "/lang" and "de.ini" give "/lang/de.ini".
std::string PathIn(const std::string& folder, const std::string& name) {
    return !name.empty() && name[0] == '/' ? name : folder + "/" + name;
}

// The last state each entry was journaled in.
std::map<std::string, const JournalRecord*> FinalStates(const std::vector<JournalRecord>& edits) {
    std::map<std::string, const JournalRecord*> last;
    // A later record of the same entry replaces the earlier one. The map points into edits, which
    // must outlive it and stay unchanged meanwhile.
    for (const JournalRecord& r : edits) last[Folded(r.section, r.key)] = &r;
    return last;
}

bool Differs(const JournalRecord& r, const TMemIniFile* disk) {
    const std::optional<std::string_view> now =
        disk != nullptr ? disk->FindValue(r.section, r.key) : std::nullopt;
    // An absent entry, or a document that could not be read, differs from every value, even an
    // empty one. A removal differs only while the entry is still there; a section left behind does
    // not count.
    if (r.kind == JournalEditKind::Value) return now != std::string_view(r.value);
    return now.has_value();
}

QString TimeText(std::int64_t time) {
    return QDateTime::fromMSecsSinceEpoch(time).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace

std::string CurrentFolderPath() {
    std::string buffer(4096, '\0');
    // ERANGE means that the path did not fit, so the buffer doubles, 4096 to 8192 and on. Other
    // errors give an empty path.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    // Through c_str, so that the result ends at the path's zero byte and not at the buffer's size.
    return buffer.c_str();
}

std::string RecoveryOffer::FirstLanguage() const {
    // Index 0 is the reference, so the languages start at 1.
    return session.files.size() > 1 ? session.files[1].name : std::string();
}

std::string RecoveryOffer::SecondLanguage() const {
    return session.files.size() > 2 ? session.files[2].name : std::string();
}

namespace {
// Whether a file of the session can be opened now: a regular file that may be read.
bool CanOpen(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting on a named pipe that has no writer. Opening, rather
    // than looking at the mode bits, tests the right to read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // Asked of the open descriptor, so the answer is about the very file that was opened.
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

// Turns one journal into an offer: its records are split by file, edits already saved are dropped,
// and the rest is compared with the files on disk. None when there is nothing to offer, and on
// some of those paths the journal is deleted too.
std::optional<RecoveryOffer> OfferOf(const std::string& folder, const std::string& path) {
    RecoveryOffer offer;
    offer.journalPath = path;
    std::optional<langfile::UnclaimedJournal> journal =
        langfile::ReadUnclaimedJournal(offer.journalPath);
    if (!journal) return std::nullopt;
    offer.time = journal->modified;
    // Returned before the contents are looked at, so such an offer has no session, no edits and no
    // count.
    if (!journal->refusal.empty()) {
        // Kept: its edits may still be read by hand or by a later version.
        offer.refusal = journal->refusal;
        return offer;
    }
    langfile::JournalContents& contents = journal->contents;
    // A session needs its reference and at least one language. A journal that names another folder
    // is passed over but stays on disk; only one without a session is deleted.
    if (!contents.session || contents.session->folder != folder ||
        contents.session->files.size() < 2) {
        // Torn before its first edit, or not ours: it holds nothing to recover.
        if (!contents.session) langfile::DeleteJournal(offer.journalPath);
        return std::nullopt;
    }
    offer.session = std::move(*contents.session);
    const std::size_t files = offer.session.files.size();
    offer.edits.resize(files);
    // The identity each file should have if nobody else wrote it: the one from the session's
    // start, until a save replaces it.
    std::vector<langfile::FileIdentity> expected(files);
    for (std::size_t f = 0; f < files; ++f) expected[f] = offer.session.files[f].identity;
    for (JournalRecord& r : contents.records) {
        if (r.file == 0 || r.file >= files) continue;  // the reference is never edited
        // A save put all earlier edits into the file. Of the records edit, edit, saved, edit only
        // the last edit is left, and the file is expected as that save left it.
        if (r.type == JournalRecord::Type::Saved) {
            offer.edits[r.file].clear();
            expected[r.file] = r.identity;
        } else {
            offer.edits[r.file].push_back(std::move(r));
        }
    }
    // The comparison can be opened again only with every file of the session.
    for (std::size_t f = 0; f < files; ++f)
        if (!CanOpen(PathIn(folder, offer.session.files[f].name)))
            offer.missingFiles.push_back(offer.session.files[f].name);
    for (std::size_t f = 1; f < files; ++f) {
        if (offer.edits[f].empty()) continue;
        const std::string path = PathIn(folder, offer.session.files[f].name);
        const std::optional<langfile::FileIdentity> now = langfile::CurrentFileIdentity(path);
        // Stays null when the file cannot be opened or parsed. The file then counts as changed,
        // and each entry whose last state is a value counts as an edit to recover.
        std::unique_ptr<TMemIniFile> disk;
        try {
            if (CanOpen(path)) disk = std::make_unique<TMemIniFile>(path);
        } catch (const std::exception&) {
            disk.reset();
        }
        if (!now || *now != expected[f] || !disk) offer.changedFiles.push_back(f);
        // Counted by entry, not by record: a cell typed into three times counts once, and not at
        // all when the disk already holds its last state.
        for (const auto& [entry, record] : FinalStates(offer.edits[f]))
            if (Differs(*record, disk.get())) ++offer.count;
    }
    // Nothing left to recover; but a journal whose files are away is never judged by them.
    if (offer.count == 0 && offer.missingFiles.empty()) {
        // Reached also when all edits were saved, or undone back to what the disk holds.
        langfile::DeleteJournal(offer.journalPath);
        return std::nullopt;
    }
    return offer;
}
}  // namespace

// Tries the folder's journal names in order and returns the first offer that can be recovered, or
// else the first that cannot. Looking is not free of effects, as OfferOf deletes journals that
// hold nothing to recover.
std::optional<RecoveryOffer> FindRecovery(const std::string& folder) {
    // One at a time: a second window's crashed session is offered at the next start. One
    // that cannot be recovered now does not hide one that can.
    std::optional<RecoveryOffer> kept;
    for (int index = 0; index < langfile::kJournalNames; ++index) {
        std::optional<RecoveryOffer> offer =
            OfferOf(folder, langfile::JournalPathForFolder(folder, index));
        if (!offer) continue;
        if (offer->CanRecover()) return offer;
        if (!kept) kept = std::move(offer);
    }
    return kept;
}

QString KeptRecoveryText(const RecoveryOffer& offer) {
    QString why;
    if (!offer.refusal.empty()) {
        why = QString::fromStdString(VisibleText(offer.refusal));
    } else {
        QStringList names;
        for (const std::string& name : offer.missingFiles) names << DisplayFileName(name);
        why = QCoreApplication::translate("Recovery", "%1 cannot be opened in this folder")
                  .arg(names.join(QStringLiteral(", ")));
    }
    // With a refusal the edits were not counted, so the text gives no number.
    const QString edits =
        offer.refusal.empty()
            ? QCoreApplication::translate("Recovery", "%1 unsaved edits").arg(offer.count)
            : QCoreApplication::translate("Recovery", "Unsaved edits");
    // One arg call with all three texts fills the places in a single pass, so a "%1" within a file
    // name is not taken for a place.
    return QCoreApplication::translate(
               "Recovery",
               "%1 from %2 cannot be recovered now: %3. They are kept and offered again at "
               "the next start.")
        .arg(edits, TimeText(offer.time), why);
}

// The number includes the edits of changed files, which ApplyRecovery keeps as notes and does not
// write.
QString RecoveryQuestionText(const RecoveryOffer& offer) {
    QString text = QCoreApplication::translate("Recovery", "Recover %1 unsaved edits from %2?")
                       .arg(offer.count)
                       .arg(TimeText(offer.time));
    if (offer.changedFiles.empty()) return text;
    QStringList names;
    for (const std::size_t f : offer.changedFiles)
        names << DisplayFileName(offer.session.files[f].name);
    text += QCoreApplication::translate(
                "Recovery",
                "\n\nChanged by another program since: %1. The edits of %2 are not applied; "
                "each is shown in its cell's tooltip.")
                .arg(names.join(QStringLiteral(", ")),
                     names.size() == 1 ? QCoreApplication::translate("Recovery", "this file")
                                       : QCoreApplication::translate("Recovery", "these files"));
    return text;
}

void DeclineRecovery(const RecoveryOffer& offer) { langfile::DeleteJournal(offer.journalPath); }

// Writes the edits of unchanged files into the open documents and keeps those of changed files as
// texts for their cells. The comparison must hold the session's files in the same order, as the
// edits are kept by file index; otherwise it returns false before anything is written, and the
// journal stays.
bool Comparison::ApplyRecovery(const RecoveryOffer& offer) {
    const std::size_t files = offer.session.files.size();
    if (files_.size() != files || FileCount() != files) return false;
    for (std::size_t f = 0; f < files; ++f)
        if (files_[f].name != offer.session.files[f].name) return false;

    const QString when = TimeText(offer.time);
    for (std::size_t f = 1; f < files; ++f) {
        const std::vector<JournalRecord>& edits = offer.edits[f];
        if (edits.empty()) continue;
        const bool changed = std::find(offer.changedFiles.begin(), offer.changedFiles.end(), f) !=
                             offer.changedFiles.end();
        // The rows that show each entry.
        const int col = ColumnOfFile(f);
        // A list for each entry, as several rows can show the same one. Without a column for the
        // file it stays empty, and the edits are stored all the same.
        std::map<std::string, std::vector<int>> rowsOf;
        for (int row = 2; row < table_.RowCount() && col >= 0; ++row)
            if (const std::optional<RowEntry> entry = table_.EntryOfRow(row))
                rowsOf[Folded(entry->section, entry->key)].push_back(row);
        if (!changed) {
            // In order, as typed, each through the store: new entries and sections fall where
            // the session put them, and the cells show the last state of their entries.
            for (const JournalRecord& r : edits) {
                // The reverse of EntryState::Kind: a value has section and key, NoKey has the
                // section only, and NoKeyNoSection has neither.
                const EntryState state{r.kind != JournalEditKind::NoKeyNoSection,
                                       r.kind == JournalEditKind::Value, r.value};
                const auto rows = rowsOf.find(Folded(r.section, r.key));
                // An entry that no row shows is still stored, with an empty list of rows.
                Store({f, r.section, r.key, &state,
                       rows == rowsOf.end() ? std::vector<int>{} : rows->second});
            }
            files_[f].modified = true;
            continue;
        }
        const TextCodec codec = files_[f].codec.codec;
        // Only the last state of each entry matters here, as nothing is replayed. Entries without
        // a row have no cell to carry the text, and those the document already agrees with need
        // none.
        for (const auto& [name, record] : FinalStates(edits)) {
            const auto rows = rowsOf.find(name);
            if (rows == rowsOf.end() || !Differs(*record, files_[f].document.get())) continue;
            const JournalRecord& r = *record;
            const QString text =
                QCoreApplication::translate("Recovery",
                                            "Unsaved edit recovered from %1, not applied: %2 was "
                                            "changed by another program since.\nThe edit: %3")
                    .arg(when, DisplayFileName(offer.session.files[f].name),
                         r.kind == JournalEditKind::Value
                             ? QCoreApplication::translate("Recovery", "\u201c%1\u201d")
                                   .arg(DecodeText(codec, r.value))
                             : QCoreApplication::translate("Recovery", "the entry removed"));
            // Each row that shows the entry gets the text, under its file and row.
            for (const int row : rows->second) recoveredNotApplied_[{f, row}] = text;
        }
    }
    // The comparison's own journal, beside the old one, holds the applied edits now: the old
    // one goes only once they are on disk there.
    if (Journal() != nullptr && Journal()->Flush()) langfile::DeleteJournal(offer.journalPath);
    // True says that the session matched; the old journal is still there if the flush failed.
    return true;
}

}  // namespace comparison
