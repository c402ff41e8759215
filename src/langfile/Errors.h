// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>
#include <string>

namespace langfile {

// Errors of language file documents. what() is the message shown to the user as it stands.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// A file exists but cannot be opened for reading: "Cannot open file %s".
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A file cannot be created or replaced: "Cannot create file %s".
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};

// Fewer bytes were stored than the text holds: "Stream write error".
class EWriteError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace langfile
