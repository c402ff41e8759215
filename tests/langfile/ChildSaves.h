// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Saves in a child process, for the tests of crashes and of rights: large texts and their
// bytes read back whole, the time of one save, a save killed at a random moment, and a save
// as an ordinary user.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "langfile/TMemIniFile.h"

// A document of about `bytes` bytes whose values are all `fill`.
inline std::string BigText(std::size_t bytes, char fill) {
    std::string text = "[Big]\r\n";
    for (std::size_t i = 0; text.size() < bytes; ++i) {
        text += "Key" + std::to_string(i) + "=" + std::string(100, fill) + "\r\n";
    }
    return text + "\r\n";
}

// The whole file in one read (the stream iterator of readFile is slow on megabytes); "<none>"
// when there is none.
inline std::string ReadBig(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "<none>";
    struct stat st {};
    ::fstat(fd, &st);
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t r = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

// How long one save of `doc` takes here, in microseconds: the kills are spread over a few.
inline long MicrosecondsToSave(const langfile::TMemIniFile& doc) {
    const auto start = std::chrono::steady_clock::now();
    doc.UpdateFile();
    return static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
}

// Runs `saves` in a child process and kills it (SIGKILL) after a random delay of at most
// `maxDelayUs` microseconds; the child's wait status. The child exits with 0 when `saves`
// returns, with 2 when it throws.
inline int KillWhileSaving(const std::function<void()>& saves, long maxDelayUs) {
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        try {
            saves();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::rand() % (maxDelayUs + 1)));
    ::kill(child, SIGKILL);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) throw std::runtime_error("waitpid failed");
    return status;
}

// Writes "new" as the value k of [Old] in the file at `path` and saves it, in a child process
// that runs as the ordinary user `id` (root may write anywhere). The child's exit code: 0
// saved, 1 the save failed, 3 the user could not be taken on; -1 when it did not exit.
inline int SaveAsUser(const std::string& path, uid_t id) {
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        int code = 0;
        if (::setgid(id) != 0 || ::setuid(id) != 0) ::_exit(3);
        try {
            langfile::TMemIniFile doc(path);
            doc.WriteString("Old", "k", "new");
            doc.UpdateFile();
        } catch (...) {
            code = 1;
        }
        ::_exit(code);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
