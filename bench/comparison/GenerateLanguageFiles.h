/*
 * Makes in memory the text of a reference language file and of its translations, each returned as
 * one string. The constructor draws the sections and keys once; every text is then written from
 * that one list, so the texts share names and order and differ in values, gaps and key case. One
 * random engine serves all draws and moves on with each call, so a text depends on the seed and
 * also on the calls made before it.
 */
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Language files shaped like real ones: sections of 20 to 50 keys such as Menu.File.Open,
// values of 5 to 80 bytes with some UTF-8, CR LF line ends. A reference and translations
// with about 5% of the keys missing and about 2% spelled in another case.
class LanguageFileGenerator {
public:
    explicit LanguageFileGenerator(std::size_t entries, std::uint64_t seed = 20240601)
        : random_(seed) {
        static const char* const areas[] = {"Menu", "Dialog", "Toolbar", "Status", "Error",
                                            "Hint", "Option", "Report",  "Wizard", "Panel"};
        static const char* const things[] = {"File",   "Edit",  "View",   "Tools",  "Help",
                                             "Window", "Print", "Export", "Import", "Search"};
        static const char* const actions[] = {"Open",  "Close", "Save",  "SaveAs", "Undo",
                                              "Redo",  "Copy",  "Paste", "Find",   "Replace",
                                              "Zoom",  "Reset", "Apply", "Cancel", "Next",
                                              "Prior", "First", "Last",  "Insert", "Delete"};
        std::size_t made = 0;
        for (std::size_t s = 0; made < entries; ++s) {
            Section section;
            // The three parts spell out the digits of s, so no two sections share a name: s = 0
            // gives MenuFile0, s = 10 MenuEdit0 and s = 123 StatusView1.
            section.name =
                std::string(areas[s % 10]) + things[(s / 10) % 10] + std::to_string(s / 100);
            // The last section takes only what is left, so it can have fewer than 20 keys; 0
            // entries make no section at all.
            const std::size_t count = std::min<std::size_t>(Uniform(20, 50), entries - made);
            // The action alone tells the first 20 keys apart, and from k = 20 the number does:
            // File.Open at k = 0, File.Zoom at k = 10, File.Open20 at k = 20.
            for (std::size_t k = 0; k < count; ++k)
                section.keys.push_back(std::string(things[k % 10]) + "." + actions[k % 20] +
                                       (k >= 20 ? std::to_string(k) : std::string()));
            made += count;
            sections_.push_back(std::move(section));
        }
    }

    // The reference file; its last value ends with lastMarker.
    std::string Reference(const std::string& lastMarker) { return Make(0, 0, lastMarker); }
    // A translation: each entry missing with about missingPercent, key upper-cased with
    // about otherCasePercent.
    std::string Translation(int variant, int missingPercent = 5, int otherCasePercent = 2) {
        return Make(variant, missingPercent, {}, otherCasePercent);
    }

private:
    struct Section {
        std::string name;
        std::vector<std::string> keys;
    };

    // Both ends are included. The standard leaves the distribution's algorithm open, so another
    // standard library can give other texts for the same seed.
    std::size_t Uniform(std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(random_);
    }

    std::string Value(int variant) {
        static const char* const words[] = {"open",  "the", "file",     "window", "zoom",
                                            "print", "all", "document", "page",   "settings"};
        // Two literals are split after an escape because the next letter, e or a, is a hex digit
        // and would be read as part of the escape.
        static const char* const accented[] = {"\xC3\xA9t\xC3\xA9",
                                               "gr\xC3\xB6\xC3\x9F"
                                               "e",
                                               "\xE2\x80\x94",
                                               "ma\xC3\xB1"
                                               "ana",
                                               "\xD0\xBC\xD0\xB8\xD1\x80"};
        const std::size_t length = Uniform(5, 80);
        std::string value = variant ? "T" : "";
        // The length counts bytes, and the last word may pass it: at 79 bytes of a wanted 80, a
        // space and an eight-letter word still bring the value to 88.
        while (value.size() < length) {
            if (!value.empty()) value += ' ';
            value += Uniform(0, 9) == 0 ? accented[Uniform(0, 4)] : words[Uniform(0, 9)];
        }
        return value;
    }

    std::string Make(int variant, int missingPercent, const std::string& lastMarker,
                     int otherCasePercent = 0) {
        std::string text;
        text.reserve(sections_.size() * 40 * 64);
        for (std::size_t s = 0; s < sections_.size(); ++s) {
            const Section& section = sections_[s];
            text += "[" + section.name + "]\r\n";
            for (std::size_t k = 0; k < section.keys.size(); ++k) {
                const bool last = s + 1 == sections_.size() && k + 1 == section.keys.size();
                // The last entry is never left out, since it carries the marker; it makes no draw
                // here either.
                if (!last && static_cast<int>(Uniform(0, 99)) < missingPercent) continue;
                std::string key = section.keys[k];
                if (static_cast<int>(Uniform(0, 99)) < otherCasePercent)
                    for (char& c : key) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
                text += key + "=" + Value(variant) + (last ? lastMarker : std::string()) + "\r\n";
            }
            text += "\r\n";
        }
        return text;
    }

    std::mt19937_64 random_;
    std::vector<Section> sections_;
};
