// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

// A fresh temporary folder for one test, and whole files read and written by path. Plain C++,
// so GoogleTest and QtTest tests share it; a failure throws, which either framework reports.

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// Writes bytes as the whole file at path, replacing it.
inline void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// The whole file at path.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A new folder under the system's temporary directory, removed with everything in it when the
// object goes, read-only files and folders included. Entered, it is the current directory
// until then (the windows and the comparison open their files by bare name).
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "langcompare-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (previous_) std::filesystem::current_path(*previous_, ec);
        // Permissions back everywhere, or the folder could not be emptied.
        allowAll(path_);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // The path of a name inside the folder.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Makes the folder the current directory while it lives.
    void enter() {
        if (!previous_) previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }

    void write(const std::string& name, std::string_view bytes) const {
        writeFile(*this / name, bytes);
    }
    std::string read(const std::string& name) const { return readFile(*this / name); }
    bool exists(const std::string& name) const {
        struct stat st {};
        return ::lstat((*this / name).c_str(), &st) == 0;
    }
    void chmod(const std::string& name, mode_t mode) const {
        if (::chmod((*this / name).c_str(), mode) != 0)
            throw std::runtime_error("cannot chmod " + name);
    }
    // The names in the folder, sorted: a test sees that no temporary file was left behind.
    std::vector<std::string> names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    static void allowAll(const std::filesystem::path& folder) {
        std::error_code ec;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        // No exceptions here: this runs in a destructor.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code kind;
            if (!it->is_symlink(kind) && it->is_directory(kind)) allowAll(it->path());
        }
    }

    std::string path_;
    std::optional<std::filesystem::path> previous_;
};

// A TempFolder that is the current directory from the start.
class WorkingFolder : public TempFolder {
public:
    WorkingFolder() { enter(); }
};
