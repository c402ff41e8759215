// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// The code page the folder's .gitattributes give each language file: git's own answer
// (libgit2) when the folder is in a git work tree, else the .gitattributes files of the
// folder and its parents.

#include <optional>
#include <string>
#include <vector>

#include "langfile/TextCodec.h"

namespace review {

// One page or nothing per name (files of `folder`), in the order of names.
std::vector<std::optional<langfile::TextCodec>> AttributeCodecs(
    const std::string& folder, const std::vector<std::string>& names);

}  // namespace review
