// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// The user's state folder (the journals, the copies of saves whose folder took none), trusted
// only when it is the user's own: nothing another user can write there may steer a write or
// be read as the user's.

#include <sys/stat.h>

#include <string>

namespace langfile {

// Why there is no state folder at all (no home to put it in).
std::string NoStateFolderText();

// Opens `folder` as a folder (never through a symbolic link), made private (0700) where
// `make` allows and it is missing, and checks that it is the user's own: owned by the user
// and writable by no one else. The descriptor, or -1 with `problem` saying why, in words for
// the user ("... is a symbolic link", "... belongs to another user", ...).
int OpenPrivateFolder(const std::string& folder, bool make, std::string& problem);

// Whether `st`, a file found in the state folder, may be read as the user's own: a regular
// file owned by the user with no other name (a FIFO, a link or another user's file never is).
bool IsOwnPrivateFile(const struct stat& st);

}  // namespace langfile
