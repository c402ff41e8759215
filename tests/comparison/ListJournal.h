// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// A journal that keeps each edit as "file:section.key=value", for tests that check what a
// change hands the recovery journal.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "comparison/SessionJournal.h"

class ListJournal final : public comparison::EditJournal {
public:
    explicit ListJournal(std::vector<std::string>& edits) : edits_(edits) {}
    void Edit(std::size_t file, std::string_view section, std::string_view key,
              langfile::JournalEditKind /*kind*/, std::string_view value) override {
        edits_.push_back(std::to_string(file) + ":" + std::string(section) + "." +
                         std::string(key) + "=" + std::string(value));
    }
    void Saved(std::size_t /*file*/) override {}
    void Remove() override {}

private:
    std::vector<std::string>& edits_;
};
