// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Loose objects read with their framing checked. libgit2 1.5 spins for ever on a loose object
// that is cut short (a full disk or a crash during a fetch leaves one), so the repository's
// loose objects are read here instead: the whole file, inflated with zlib into exactly the
// size its header declares, and refused with a message when anything in it does not fit.
// Packed objects are left to libgit2. Internal to the history.

#include <git2.h>

#include <string>
#include <vector>

namespace review {

// Puts a reader of the loose objects of `objectDirs` (the repository's own and its
// alternates) in front of every other backend of `odb`. Returns libgit2's result.
int GuardLooseObjects(git_odb* odb, const std::vector<std::string>& objectDirs);

}  // namespace review
