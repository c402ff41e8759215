// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

// Spelling in the window: the marks, the words of the tooltip and the detail pane, and the
// runs that find them off the GUI thread.

#include "comparison/CellSpelling.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <filesystem>

#include "comparison/Comparison.h"
#include "langfile/LineScan.h"
#include "review/Findings.h"

using namespace langfile;

namespace comparison {

namespace {

// The entries that may name a file's language, as langcheck's spelling reads them (short
// keys starting "lang", "locale", or "LCID"), in UTF-8: the loaded bytes scanned by the
// document's rules, off the GUI thread.
std::vector<std::pair<std::string, std::string>> NamingEntries(const SpellingInput::File& f) {
    std::vector<std::pair<std::string, std::string>> entries;
    ScanLanguageFile(f.bytes, [&](const ScannedLine& line) {
        // The length test comes before a string is made for the key, so long names cost next to
        // nothing. "LanguageName" has 12 characters and passes.
        if (line.kind != LineKind::Entry || line.name.size() > 16) return;
        // Latin-1 turns each byte into one character and cannot fail. That is enough here, as the
        // names looked for are plain ASCII.
        const QString key =
            QString::fromLatin1(line.name.data(), static_cast<qsizetype>(line.name.size()));
        // The first two are prefixes, so "LanguageName" matches "lang". The last must be the whole
        // key. Case is ignored in all three.
        if (key.startsWith(QLatin1String("lang"), Qt::CaseInsensitive) ||
            key.startsWith(QLatin1String("locale"), Qt::CaseInsensitive) ||
            key.compare(QLatin1String("lcid"), Qt::CaseInsensitive) == 0)
            entries.emplace_back(
                std::string(line.name),
                DecodeText(f.codec, UnquotedValue(f.dialect, line.value)).toStdString());
    });
    return entries;
}

// Suggestions are looked for in the first words of a value only: each takes its time.
constexpr std::size_t kSuggestedWords = 3;

QString Quoted(const QString& word) { return QStringLiteral("\u201C%1\u201D").arg(word); }

// "the German dictionary (de_DE)".
QString DictionaryText(const review::SpellChecker& checker) {
    // Qt falls back to its C locale for a name it does not know. The checker's own language code
    // then stands in for the language's name.
    const QLocale locale(QString::fromStdString(checker.DictionaryName()));
    const QString language = locale.language() == QLocale::C
                                 ? QString::fromStdString(checker.Language())
                                 : QLocale::languageToString(locale.language());
    return QCoreApplication::translate("CellSpelling", "the %1 dictionary (%2)")
        .arg(language, QString::fromStdString(checker.DictionaryName()));
}

// "French (fr)", or the code alone when Qt knows no such language.
QString LanguageText(const std::string& code) {
    const QLocale locale(QString::fromStdString(code));
    const QString code16 = QString::fromStdString(code);
    return locale.language() == QLocale::C
               ? code16
               : QStringLiteral("%1 (%2)").arg(QLocale::languageToString(locale.language()),
                                               code16);
}

}  // namespace

// Returns one entry for each file it reaches, also where no checker could be opened, because that
// entry carries the reason. After a stop the result is incomplete, and SpellingRun::Start throws
// it away.
SpellingResult SpellLoadedValues(const SpellingInput& input, const std::stop_token& stop) {
    SpellingResult result;
    for (const SpellingInput::File& f : input.files) {
        if (stop.stop_requested()) return result;
        SpellingResult::File& out = result.files.emplace_back();
        out.file = f.file;
        // Opening either gives a checker or fills in why there is none. In the second case the
        // list of marks stays empty, which CellSpelling::Misspelt reads as no marks.
        out.checker =
            review::SpellChecker::Open(f.name, f.folder, NamingEntries(f), out.notChecked);
        if (!out.checker) continue;
        out.misspelt.assign(f.column.rows, 0);
        // Made anew for each file, because a word known to one dictionary may be unknown to the
        // next.
        QHash<QString, bool> known;  // a word is looked up once per file
        for (std::size_t row = 0; row < f.column.rows; ++row) {
            // Asks about a stop at each 4096th row, starting with row 0.
            if ((row & 0xFFF) == 0 && stop.stop_requested()) return result;
            const std::string_view value = f.column[row];
            const std::string_view reference =
                row < input.reference.rows ? input.reference[row] : std::string_view();
            // Empty and untranslated values are the other checks' business.
            if (value.empty() || value == reference) continue;
            // Keeps just a yes or no per row. The words themselves are looked up again by
            // UnknownWordsOf when a cell's lines are wanted.
            out.misspelt[row] =
                out.checker
                        ->UnknownWords(DecodeText(f.codec, value),
                                       DecodeText(input.referenceCodec, reference), &known)
                        .empty()
                    ? 0
                    : 1;
        }
    }
    return result;
}

// Drops the checkers, the reasons and the marks together. The lists of marks stay empty until a
// result is taken or SetMisspelt first needs one; rows_ remembers how long they may grow.
void CellSpelling::Reset(std::size_t files, int rows) {
    files_.assign(files, {});
    rows_ = std::max(rows, 0);
    done = false;
    suggestions.reset();
}

// Tested against the length of the list and not against rows_, because the list is empty for a
// file that has no marks yet.
bool CellSpelling::Misspelt(int file, int row) const {
    if (file <= 0 || static_cast<std::size_t>(file) >= files_.size() || row < 0) return false;
    const std::vector<char>& m = files_[static_cast<std::size_t>(file)].misspelt;
    return static_cast<std::size_t>(row) < m.size() && m[static_cast<std::size_t>(row)] != 0;
}

void CellSpelling::SetMisspelt(int file, int row, bool on) {
    if (file <= 0 || static_cast<std::size_t>(file) >= files_.size() || row < 0 || row >= rows_)
        return;
    std::vector<char>& m = files_[static_cast<std::size_t>(file)].misspelt;
    // The list grows to the full number of rows at the first mark, so later marks in the same file
    // find their place.
    if (m.size() < static_cast<std::size_t>(rows_)) m.resize(static_cast<std::size_t>(rows_), 0);
    m[static_cast<std::size_t>(row)] = on ? 1 : 0;
}

// Shared ownership lets a thread that is looking for suggestions go on using the checker after
// Reset has dropped it here.
std::shared_ptr<const review::SpellChecker> CellSpelling::Checker(int file) const {
    if (file <= 0 || static_cast<std::size_t>(file) >= files_.size()) return nullptr;
    return files_[static_cast<std::size_t>(file)].checker;
}

// Null has two meanings: the file was checked, or no result has been taken yet. The pointer leads
// into files_ and must not be kept across Reset.
const review::SpellingUnavailable* CellSpelling::NotChecked(int file) const {
    if (file <= 0 || static_cast<std::size_t>(file) >= files_.size()) return nullptr;
    const auto& why = files_[static_cast<std::size_t>(file)].notChecked;
    return why ? &*why : nullptr;
}

// Replaces each file's marks as a whole, including marks set by edits during the run.
// ApplySpelling therefore spells the edited cells again afterwards. Results for a file index that
// does not exist are skipped.
void CellSpelling::Take(SpellingResult result) {
    for (SpellingResult::File& f : result.files) {
        if (f.file <= 0 || static_cast<std::size_t>(f.file) >= files_.size()) continue;
        File& file = files_[static_cast<std::size_t>(f.file)];
        file.checker = std::move(f.checker);
        if (!file.checker) file.notChecked = std::move(f.notChecked);
        file.misspelt = std::move(f.misspelt);
    }
    done = true;
}

// Ends the work in a fixed order: the threads first, the receiver after them. The threads post to
// receiver_, so it has to exist until the last one has been joined.
void SpellingRun::Cancel() {
    spelling_.request_stop();
    if (spelling_.joinable()) spelling_.join();
    // These threads do not look at their stop token, so joining waits until the suggestions under
    // way are finished.
    for (Suggesting& s : suggesting_) {
        if (s.thread.joinable()) s.thread.join();
    }
    suggesting_.clear();
    // Every thread has ended: what they queued goes with its receiver, never applied.
    receiver_.reset();
    done_ = false;
}

// The receiver is made on the calling thread, and the queued call runs there. The input is
// gathered there too, before the thread starts, so the thread itself never reads the comparison.
// The comparison must outlive the run or the run be cancelled first.
void SpellingRun::Start(Comparison& comparison, std::function<void()> arrived) {
    Cancel();
    receiver_ = std::make_unique<QObject>();
    spelling_ = std::jthread([this, &comparison, arrived = std::move(arrived),
                              input = comparison.SpellingInputOf()](const std::stop_token& stop) {
        // Held by a shared pointer so that the queued call can carry the result across without
        // copying its lists.
        auto result = std::make_shared<SpellingResult>(SpellLoadedValues(input, stop));
        // A stopped run may have covered only part of the files, and its result must not be
        // applied.
        if (stop.stop_requested()) return;
        QMetaObject::invokeMethod(
            receiver_.get(),
            [this, &comparison, arrived, result] {
                // The marks are in place and done_ is set before the callback runs, so the
                // callback already sees the new state.
                comparison.ApplySpelling(std::move(*result));
                done_ = true;
                if (arrived) arrived();
            },
            Qt::QueuedConnection);
    });
}

// Fills in the suggestions for the words asked about on a thread of its own and hands the same
// request back through the callback. Without a checker nothing starts and the callback is not
// called.
void SpellingRun::Suggest(std::shared_ptr<const review::SpellChecker> checker, CellSuggestions ask,
                          std::function<void(CellSuggestions)> arrived) {
    if (!checker) return;
    if (!receiver_) receiver_ = std::make_unique<QObject>();
    // Threads that have ended are joined at once; one still suggesting runs on.
    std::erase_if(suggesting_, [](Suggesting& s) {
        // The flag is the last thing a thread sets, so the join that follows hardly waits. Joining
        // a thread that is still working would hold up the caller.
        if (!s.ended->load()) return false;
        s.thread.join();
        return true;
    });
    // Numbers the request so that only the newest one is answered. If request 2 is made while 1 is
    // still running, the answer to 1 finds asked_ at 2 and is dropped.
    const std::uint64_t id = ++asked_;
    // Owned by the list entry and the thread together, so its place in memory does not change when
    // the list moves its entries.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    suggesting_.push_back(
        {ended, std::jthread([this, id, ended, checker = std::move(checker), ask = std::move(ask),
                              arrived = std::move(arrived)](const std::stop_token&) mutable {
             for (auto& [word, suggestions] : ask.words) suggestions = checker->Suggest(word);
             QMetaObject::invokeMethod(
                 receiver_.get(),
                 [this, id, ask = std::move(ask), arrived = std::move(arrived)]() mutable {
                     if (id == asked_ && arrived) arrived(std::move(ask));
                 },
                 Qt::QueuedConnection);
             // Set after the answer has been queued, so a thread counted as ended has nothing left
             // to post.
             ended->store(true);
         })});
}

// Collects what the run needs in one go: the loaded columns for the values, and each file's bytes
// for the entries that name its language. With no files the input stays empty and the run has
// nothing to do.
SpellingInput Comparison::SpellingInputOf() const {
    SpellingInput input;
    if (files_.empty()) return input;
    input.reference = table_.LoadedCells(1);
    input.referenceCodec = files_[0].codec.codec;
    for (int col = FixedColCount; col < table_.ColCount(); ++col) {
        const int file = FileOfColumn(col);
        if (file <= 0) continue;
        const LanguageFile& f = files_[static_cast<std::size_t>(file)];
        SpellingInput::File& in = input.files.emplace_back();
        in.file = file;
        // A file's name may contain a folder: "sub/de.ini" is split into "de.ini" and "sub", while
        // "de.ini" alone gives an empty folder.
        const std::filesystem::path path(f.name);
        in.name = path.filename().string();
        in.folder = path.parent_path().string();
        in.column = table_.LoadedCells(col);
        in.codec = f.codec.codec;
        in.bytes = f.document->Bytes();
        in.dialect = f.dialect;
    }
    return input;
}

void Comparison::ApplySpelling(SpellingResult result) {
    // This must come first: it brings the checkers that SpellEditedCell needs, and it would
    // overwrite any marks set before it.
    spelling_.Take(std::move(result));
    // A "#" key is switched off, and cells typed into while the run went were spelt with
    // their loaded bytes.
    for (int col = FixedColCount; col < table_.ColCount(); ++col) {
        const int file = FileOfColumn(col);
        if (file <= 0) continue;
        for (int row = 1; row < table_.RowCount(); ++row) {
            const std::optional<RowEntry> entry = table_.EntryOfRow(row);
            // The "#" test comes before the one for edits, so a switched-off row stays unmarked
            // even if its cell was typed into.
            if (entry && review::IsDisabledKey(entry->key))
                spelling_.SetMisspelt(file, row, false);
            else if (table_.CellIsEdited(col, row))
                SpellEditedCell(col, row);
        }
    }
}

// The text is passed in and need not be the cell's stored one. A text equal to the reference's is
// taken as untranslated and gives no words, the same rule the run over the loaded values follows.
std::vector<QString> Comparison::UnknownWordsOf(int col, int row, const QString& text) const {
    const int file = FileOfColumn(col);
    const std::optional<RowEntry> entry = table_.EntryOfRow(row);
    const std::shared_ptr<const review::SpellChecker> checker = spelling_.Checker(file);
    if (!checker || !entry || review::IsDisabledKey(entry->key) || text.isEmpty()) return {};
    const QString reference = table_.Cells(1, row);
    if (text == reference) return {};
    return checker->UnknownWords(text, reference);
}

// Call this once the table holds the new text. Before a checker has arrived it does nothing, and
// ApplySpelling catches up on the edited cells later.
void Comparison::SpellEditedCell(int col, int row) {
    const int file = FileOfColumn(col);
    if (!spelling_.Checker(file)) return;
    spelling_.SetMisspelt(file, row, !UnknownWordsOf(col, row, table_.Cells(col, row)).empty());
}

// Reads the stored mark without asking the dictionary, so it is cheap to call often.
bool Comparison::CellMisspelt(int col, int row) const {
    return col >= FixedColCount && spelling_.Misspelt(FileOfColumn(col), row);
}

// Follows the same exclusions as UnknownWordsOf, so a text that has no unknown words by rule gets
// no ranges either. The ranges refer to the text passed in.
std::vector<std::pair<qsizetype, qsizetype>> Comparison::MisspeltRanges(int col, int row,
                                                                        const QString& text) const {
    const int file = FileOfColumn(col);
    const std::optional<RowEntry> entry = table_.EntryOfRow(row);
    const std::shared_ptr<const review::SpellChecker> checker = spelling_.Checker(file);
    if (!checker || !entry || review::IsDisabledKey(entry->key)) return {};
    const QString reference = table_.Cells(1, row);
    if (text.isEmpty() || text == reference) return {};
    return checker->MisspeltRanges(text, reference);
}

std::optional<CellSuggestions> Comparison::SpellingSuggestionsToAsk(int col, int row) const {
    if (!CellMisspelt(col, row)) return std::nullopt;
    const int file = FileOfColumn(col);
    const QString value = table_.Cells(col, row);
    const std::optional<CellSuggestions>& had = spelling_.suggestions;
    // The value is part of the comparison, so editing the cell leads to a new request, while going
    // back to an unchanged cell whose suggestions are still held does not.
    if (had && had->file == file && had->row == row && had->value == value) return std::nullopt;
    CellSuggestions ask{file, row, value, {}};
    for (const QString& word : UnknownWordsOf(col, row, value)) {
        // A value with five unknown words asks for the first three. Each starts with an empty
        // list, which SpellingRun::Suggest fills.
        if (ask.words.size() == kSuggestedWords) break;
        ask.words.emplace_back(word, std::vector<QString>());
    }
    if (ask.words.empty()) return std::nullopt;
    return ask;
}

std::shared_ptr<const review::SpellChecker> Comparison::SpellCheckerOf(int col) const {
    return spelling_.Checker(FileOfColumn(col));
}

// One cell's suggestions are held at a time, and these replace the ones before. They carry their
// file, row and value, so SpellingLines can tell whether they still fit.
void Comparison::TakeSpellingSuggestions(CellSuggestions suggestions) {
    spelling_.suggestions = std::move(suggestions);
}

QStringList Comparison::SpellingLines(int col, int row) const {
    QStringList lines;
    if (!CellMisspelt(col, row)) return lines;
    const int file = FileOfColumn(col);
    const QString value = table_.Cells(col, row);
    // The words are worked out from the cell's present text, as the mark says only that there are
    // some.
    const std::vector<QString> unknown = UnknownWordsOf(col, row, value);
    if (unknown.empty()) return lines;
    QStringList words;
    for (const QString& word : unknown) words << Quoted(word);
    // Both parts are put in by a single arg call, so a "%2" inside a quoted word is not mistaken
    // for the place of the dictionary's name. The checker cannot be null here, since without one
    // the list of words would have been empty.
    lines << (unknown.size() == 1
                  ? QCoreApplication::translate("CellSpelling", "Spelling: %1 is not in %2")
                  : QCoreApplication::translate("CellSpelling", "Spelling: %1 are not in %2"))
                 .arg(words.join(QStringLiteral(", ")), DictionaryText(*spelling_.Checker(file)));
    const std::optional<CellSuggestions>& s = spelling_.suggestions;
    // Suggestions for another cell, or for an earlier text of this one, are not shown. Words
    // beyond the number asked about get no line of their own.
    if (s && s->file == file && s->row == row && s->value == value) {
        for (const auto& [word, suggestions] : s->words) {
            QStringList list;
            for (const QString& suggestion : suggestions) list << suggestion;
            lines << (list.isEmpty()
                          ? QCoreApplication::translate("CellSpelling", "No suggestions for %1")
                                .arg(Quoted(word))
                          : QCoreApplication::translate("CellSpelling", "Suggestions for %1: %2")
                                .arg(Quoted(word), list.join(QStringLiteral(", "))));
        }
    }
    return lines;
}

// Gives text only for a file with a stored reason. A file that was checked, or whose run has not
// been applied yet, adds nothing to the header.
QString Comparison::SpellingHeaderText(int col) const {
    const review::SpellingUnavailable* why = spelling_.NotChecked(FileOfColumn(col));
    if (why == nullptr) return {};
    switch (why->reason) {
        case review::SpellingUnavailable::Reason::NoLanguage:
            return QCoreApplication::translate(
                "CellSpelling",
                ". Spelling not checked: neither its name nor an entry such as LanguageName "
                "says its language (--spell NAME=LANG names it)");
        case review::SpellingUnavailable::Reason::NoDictionary:
            return QCoreApplication::translate("CellSpelling",
                                               ". Spelling not checked: no dictionary for %1")
                .arg(LanguageText(why->language));
        case review::SpellingUnavailable::Reason::Unreadable:
            return QCoreApplication::translate(
                       "CellSpelling", ". Spelling not checked: the dictionary cannot be read: %1")
                .arg(QString::fromStdString(why->detail));
    }
    return {};
}

}  // namespace comparison
