// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// What the history benchmarks do to the repositories they build: a file's lines read and
// written back as they are, and git run in the repository.

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/RunProgram.h"

inline std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);  // keeps each "\r"
    return lines;
}

inline void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& l : lines) out << l << '\n';
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

inline void Git(const std::filesystem::path& repo, std::vector<std::string> args) {
    args.insert(args.begin(), {"git", "-C", repo.string()});
    if (RunProgram(args).status != 0) throw std::runtime_error("git " + args[3] + " failed");
}
