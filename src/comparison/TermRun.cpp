// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "comparison/TermRun.h"

#include <algorithm>
#include <optional>

#include "review/Findings.h"
#include "review/Terms.h"

namespace comparison {

namespace {

// As the window names a finding: langcheck's check name, capitalized.
QString TermLine(review::Check check, const std::string& words) {
    QString name = QString::fromLatin1(review::CheckName(check));
    if (!name.isEmpty()) name[0] = name[0].toUpper();
    return name + QStringLiteral(": ") + QString::fromUtf8(words);
}

// An edited text wins even when it is empty, so a cleared cell never falls back to its loaded
// bytes; a row past the loaded column reads as empty. The view points into `edited` or the
// column's bytes, so both must outlive it.
std::string_view TextAt(const CellTable::LoadedColumn& loaded,
                        const std::map<int, std::string>& edited, int row) {
    if (const auto it = edited.find(row); it != edited.end()) return it->second;
    const auto r = static_cast<std::size_t>(row);
    return r < loaded.rows ? loaded[r] : std::string_view();
}

}  // namespace

// Collects the entries that have a value in row order, has CompareTerms compare them, then maps
// each finding back to its table row.
CellReview::TermLines TermLinesOf(const TermInput& input, const std::stop_token& stop) {
    const CellTable& table = *input.table;
    std::vector<review::TermItem> items;
    std::vector<int> rows;
    std::size_t section = 0;
    std::string_view lastSection;
    for (int row = 1; row < table.RowCount(); ++row) {
        // Polled once every 65,536 rows, which keeps the check cheap in a long table.
        if ((row & 0xFFFF) == 0 && stop.stop_requested()) return {};
        const std::optional<RowEntry> entry = table.EntryOfRow(row);
        if (!entry) continue;
        // Counts changes of section between neighbouring entries, so rows in A, A, B, A get 1, 1,
        // 2, 3: a name that comes back later gets a new number. Disabled and empty entries count
        // too, as this runs before they are skipped.
        if (entry->section != lastSection) ++section;
        lastSection = entry->section;
        // A "#" key is switched off: no term of the file, as langcheck has it.
        if (review::IsDisabledKey(entry->key)) continue;
        // An empty or absent value takes no part in the comparison.
        const std::string_view value = TextAt(input.values, input.editedValues, row);
        if (value.empty()) continue;
        items.push_back({TextAt(input.reference, input.editedReference, row), value, section,
                         static_cast<std::size_t>(row)});
        // Must grow in step with `items`: a finding's item index is looked up here to get its row.
        rows.push_back(row);
    }
    if (stop.stop_requested()) return {};
    const auto name = [&](std::size_t i) {
        return review::Message() + review::FromFile{table.Cells(0, rows[i]).toStdString()};
    };
    CellReview::TermLines lines;
    for (const review::TermFinding& f :
         review::CompareTerms(input.referenceCodec, input.codec, items, name, {}, stop)) {
        // A stop may have cut the comparison short, so its findings are dropped rather than
        // returned in part.
        if (stop.stop_requested()) return {};
        lines[rows[f.item]] << TermLine(f.check, f.message.Shown());
    }
    return lines;
}

TermRun::~TermRun() { Cancel(); }

void TermRun::Cancel() {
    // All are asked to stop before the first join, so they wind down side by side and not one
    // after another.
    for (Thread& t : threads_) t.thread.request_stop();
    for (Thread& t : threads_)
        if (t.thread.joinable()) t.thread.join();
    threads_.clear();
    current_.clear();
    // Every thread has ended: what they queued goes with its receiver, never applied.
    receiver_.reset();
}

void TermRun::Reap() {
    std::erase_if(threads_, [](Thread& t) {
        if (!t.done->load()) return false;
        t.thread.join();  // at its end already
        return true;
    });
}

// A run counts as under way until its result is delivered on the starting thread, not just until
// its thread ends.
bool TermRun::Running(int file, std::uint64_t version) const {
    const auto it = current_.find(file);
    return it != current_.end() && !it->second.done && it->second.version == version;
}

void TermRun::Start(TermInput input, std::uint64_t version, Arrived arrived) {
    Reap();
    if (!receiver_) receiver_ = std::make_unique<QObject>();
    const int file = input.file;
    for (Thread& t : threads_)
        if (t.file == file) t.thread.request_stop();  // superseded by this one
    // Never reset, not even by Cancel, so no two runs share a number.
    const std::uint64_t run = ++runs_;
    // Replaces the older run's entry: if run 3 has already queued its result when run 4 starts,
    // the queued call finds 4 here and drops it.
    current_[file] = {run, version, false};
    auto done = std::make_shared<std::atomic<bool>>(false);
    QObject* receiver = receiver_.get();
    // The thread is joined before the receiver goes, so it outlives the queued call.
    std::jthread thread([this, receiver, run, version, done, arrived = std::move(arrived),
                         input = std::move(input)](const std::stop_token& stop) mutable {
        auto lines = std::make_shared<CellReview::TermLines>(TermLinesOf(input, stop));
        if (!stop.stop_requested()) {
            QMetaObject::invokeMethod(
                receiver,
                [this, file = input.file, run, version, lines, arrived = std::move(arrived)] {
                    const auto it = current_.find(file);
                    if (it == current_.end() || it->second.run != run) return;  // superseded
                    // Set before the callback, so Running is already false inside it.
                    it->second.done = true;
                    arrived(file, version, std::move(*lines));
                },
                Qt::QueuedConnection);
        }
        // Set by stopped runs too, and last, so Reap's join hardly waits.
        done->store(true);
    });
    threads_.push_back({file, std::move(thread), std::move(done)});
}

}  // namespace comparison
