#pragma once

// What the file system says about a language file's name now, without reading the file.

#include <string>

// True when the file may not be written: its owner has no write bit, or the current user
// may not write it (also when running as root), or the name is empty, names a directory or
// names no file at all.
bool FileIsReadOnly(const std::string& fileName);

// True when the name names a file that exists and is no directory (symbolic links followed).
bool FileExists(const std::string& fileName);
