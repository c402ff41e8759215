#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

// A temporary folder of language files that is the current directory while it lives, since
// the comparison opens its files by bare name.
class LanguageFolder {
public:
    LanguageFolder() : previous_(QDir::currentPath()) {
        EXPECT_TRUE(dir_.isValid());
        QDir::setCurrent(dir_.path());
    }
    ~LanguageFolder() { QDir::setCurrent(previous_); }
    LanguageFolder(const LanguageFolder&) = delete;
    LanguageFolder& operator=(const LanguageFolder&) = delete;

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string Read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static bool Exists(const std::string& name) {
        struct stat st {};
        return ::stat(name.c_str(), &st) == 0;
    }
    static void Chmod(const std::string& name, mode_t mode) { ::chmod(name.c_str(), mode); }

private:
    QString previous_;
    QTemporaryDir dir_;
};

// Lines joined with CR LF, each ended by one.
inline std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}
