#pragma once

#include <initializer_list>
#include <string>

// Lines joined with CR LF, each ended by one: a language file's text.
inline std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}
