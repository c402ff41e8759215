// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Documents built from bytes in memory, for tests of the format that need no disk.

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "langfile/TMemIniFile.h"

// A document of `bytes` as if read from the file `name`, which is not opened.
inline langfile::TMemIniFile DocumentOf(const std::string& bytes, std::string name = "Lang.ini") {
    auto buffer = std::make_unique_for_overwrite<char[]>(bytes.size());
    std::memcpy(buffer.get(), bytes.data(), bytes.size());
    return langfile::TMemIniFile(std::move(name), std::move(buffer), bytes.size());
}
