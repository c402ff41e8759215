// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// Saves in a child process, for the tests of crashes and of rights: large texts and their
// bytes read back whole, the time of one save, a save in a child (as an ordinary user, or
// killed at a random moment), and where saves put their copies.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "langfile/LanguageFolder.h"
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

// Runs `saves` in a child process, as the ordinary user `user` when one is given (root may
// write anywhere); the child's pid. The child exits with 0 when `saves` returns, with 2 when
// it throws, with 3 when it cannot become the user.
inline pid_t StartSaving(const std::function<void()>& saves,
                         std::optional<uid_t> user = std::nullopt) {
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        if (user && (::setgid(*user) != 0 || ::setuid(*user) != 0)) ::_exit(3);
        try {
            saves();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    return child;
}

// Waits for a child of StartSaving to end: its wait status.
inline int WaitForChild(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child) throw std::runtime_error("waitpid failed");
    return status;
}

// Runs `saves` as StartSaving does and kills the child (SIGKILL) after a random delay of at
// most `maxDelayUs` microseconds; the child's wait status.
inline int KillWhileSaving(const std::function<void()>& saves, long maxDelayUs,
                           std::optional<uid_t> user = std::nullopt) {
    const pid_t child = StartSaving(saves, user);
    std::this_thread::sleep_for(std::chrono::microseconds(std::rand() % (maxDelayUs + 1)));
    ::kill(child, SIGKILL);
    return WaitForChild(child);
}

// Writes "new" as the value k of [Old] in the file at `path` and saves it, in a child process
// that runs as the ordinary user `id` (root may write anywhere). The child's exit code: 0
// saved, 2 the save failed, 3 the user could not be taken on; -1 when it did not exit.
inline int SaveAsUser(const std::string& path, uid_t id) {
    const int status = WaitForChild(StartSaving(
        [&] {
            langfile::TMemIniFile doc(path);
            doc.WriteString("Old", "k", "new");
            doc.UpdateFile();
        },
        id));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What InterruptedSaves names in `folder` for the ordinary user `user` (the state folder is
// read only as its owner's), asked in a child process that runs as that user; as this
// process when no user is given.
inline std::vector<std::string> InterruptedSavesAs(const std::string& folder,
                                                   std::optional<uid_t> user) {
    if (!user) return langfile::InterruptedSaves(folder);
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = StartSaving(
        [&] {
            ::close(fds[0]);
            for (const std::string& m : langfile::InterruptedSaves(folder)) {
                const std::string line = m + '\n';
                if (::write(fds[1], line.data(), line.size()) < 0) ::_exit(4);
            }
            ::close(fds[1]);
        },
        user);
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    WaitForChild(child);
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(out.substr(start, end - start));
    return lines;
}

// XDG_STATE_HOME, where saves put their copies when the folder takes none, set while it
// lives, then as it was.
class StateHome {
public:
    explicit StateHome(const std::string& path) {
        const char* old = std::getenv("XDG_STATE_HOME");
        if (old != nullptr) saved_ = old;
        ::setenv("XDG_STATE_HOME", path.c_str(), 1);
    }
    ~StateHome() {
        if (saved_) {
            ::setenv("XDG_STATE_HOME", saved_->c_str(), 1);
        } else {
            ::unsetenv("XDG_STATE_HOME");
        }
    }
    StateHome(const StateHome&) = delete;
    StateHome& operator=(const StateHome&) = delete;

private:
    std::optional<std::string> saved_;
};
