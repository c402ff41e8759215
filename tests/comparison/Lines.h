// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <initializer_list>
#include <string>

#include "comparison/CellTable.h"

// Lines joined with CR LF, each ended by one: a language file's text.
inline std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

// The row whose label (column 0) is this text; a test failure and -1 when there is none.
inline int RowOfLabel(const comparison::CellTable& table, const char* label) {
    for (int row = 0; row < table.RowCount(); ++row)
        if (table.Cells(0, row) == QString::fromUtf8(label)) return row;
    ADD_FAILURE() << "no row " << label;
    return -1;
}
