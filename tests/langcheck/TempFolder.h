/*
 * Gives a test a scratch directory that exists from construction until the object goes out of
 * scope, when it is deleted with its contents, so the path strings it hands out are useful only
 * while it lives. Small helpers put exact bytes into files and read them back, throwing on failure
 * so that a broken setup stops the test. The run helper hands string streams to the library in
 * place of standard output and error, and returns both texts with the status.
 */
#pragma once

// A fresh temporary folder per test, and running the library as the program does.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "langcheck/Arguments.h"

class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes over the six X's in place, so it needs this writable copy, which
        // afterwards holds the real name.
        std::string templ = (std::filesystem::temp_directory_path() / "langcheck-XXXXXX").string();
        if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
        path_ = templ;
    }
    ~TempFolder() {
        // Errors go into `ec` and are dropped, because an exception leaving a destructor would end
        // the process. Owner rights come back first: a folder that a test made unreadable could
        // not be listed and emptied.
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path() const { return path_.string(); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + name);
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline RunResult RunCheck(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    RunResult r;
    r.status = langcheck::RunLangcheck(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Case names for test listings: the text, bytes outside printable ASCII escaped.
inline std::string Printable(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would index before kHex;
        // unsigned, 0x98 gives digits 9 and 8.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}
