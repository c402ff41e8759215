// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "Terms.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace langfile;

namespace review {

namespace {

constexpr std::size_t kNamed = 3;  // other entries named in one finding; the rest counted
constexpr qsizetype kQuoteLength = 40;

bool IsClosingMark(char16_t c) {
    switch (c) {
        case u'.':
        case u':':
        case u'!':
        case u'?':
        case 0x2026:  // ellipsis
        case 0x3002:  // ideographic full stop
        case 0xFF0E:  // full-width full stop
        case 0xFF1A:  // full-width colon
        case 0xFF01:
        case 0xFF1F:
        case 0x061F:  // Arabic question mark
            return true;
        default:
            return false;
    }
}

Message Quote(TextCodec codec, std::string_view value) {
    QString text = DecodeText(codec, value);
    const bool cut = text.size() > kQuoteLength;
    if (cut) text.truncate(kQuoteLength);
    return Message("\"") + FromFile{Utf8ForOutput(text)} + (cut ? "...\"" : "\"");
}

// Each item's text as an id: equal ids, equal term texts. -1: the item takes no part.
struct TermIds {
    std::vector<int> reference;
    std::vector<int> value;
    std::size_t count = 0;  // ids are 0 .. count - 1
};

QString FoldedText(TextCodec codec, std::string_view value);

// The term text as UTF-8 into out. Every code page keeps ASCII as it is, so a value of ASCII
// alone is made a term of its bytes, as the text would be (most values, and this runs for
// every one).
void TermKeyInto(TextCodec codec, std::string_view value, std::string& out) {
    out.clear();
    if (std::any_of(value.begin(), value.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        out = FoldedText(codec, value).toStdString();
        return;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '&') {
            if (i + 1 < value.size() && value[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    for (;;) {
        const std::size_t before = out.size();
        while (!out.empty() && (static_cast<unsigned char>(out.back()) <= 0x20 ||
                                IsClosingMark(static_cast<char16_t>(out.back()))))
            out.pop_back();
        if (out.size() >= 2 && out.compare(out.size() - 2, 2, "\\n") == 0 &&
            (out.size() < 3 || out[out.size() - 3] != '\\'))
            out.resize(out.size() - 2);
        if (out.size() == before) break;
    }
    std::size_t lead = 0;
    while (lead < out.size() && static_cast<unsigned char>(out[lead]) <= 0x20) ++lead;
    out.erase(0, lead);
}

// Dense ids of texts, 0, 1, 2, ... in the order they are first seen. The texts are kept in
// blocks and found through an open table: a file's million values would otherwise be a
// million nodes and strings of their own to allocate and free.
class TextIds {
public:
    int Id(std::string_view text) {
        if ((hashes_.size() + 1) * 2 > slots_.size()) Grow();
        const std::size_t hash = std::hash<std::string_view>{}(text);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const int id = slots_[i];
            if (id < 0) {
                slots_[i] = static_cast<int>(hashes_.size());
                hashes_.push_back(hash);
                texts_.push_back(Keep(text));
                return slots_[i];
            }
            if (hashes_[static_cast<std::size_t>(id)] == hash &&
                texts_[static_cast<std::size_t>(id)] == text)
                return id;
        }
    }
    std::size_t Count() const { return hashes_.size(); }

private:
    static constexpr std::size_t kBlock = 1 << 20;

    // A copy of text that stays where it is: blocks are filled, never grown.
    std::string_view Keep(std::string_view text) {
        if (blocks_.empty() || blocks_.back().size() + text.size() > blocks_.back().capacity()) {
            blocks_.emplace_back();
            blocks_.back().reserve(std::max(kBlock, text.size()));
        }
        std::string& block = blocks_.back();
        const std::size_t at = block.size();
        block += text;
        return std::string_view(block).substr(at, text.size());
    }
    void Grow() {
        slots_.assign(std::max<std::size_t>(1024, slots_.size() * 2), -1);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t id = 0; id < hashes_.size(); ++id) {
            std::size_t i = hashes_[id] & mask;
            while (slots_[i] >= 0) i = (i + 1) & mask;
            slots_[i] = static_cast<int>(id);
        }
    }

    std::vector<std::string> blocks_;      // the texts, one after another
    std::vector<std::string_view> texts_;  // by id
    std::vector<std::size_t> hashes_;      // by id
    std::vector<int> slots_;               // a power of two of them, at most half used; -1 free
};

TermIds IdsOf(TextCodec refCodec, TextCodec codec, const std::vector<TermItem>& items,
              const std::stop_token& stop) {
    TermIds ids;
    ids.reference.assign(items.size(), -1);
    ids.value.assign(items.size(), -1);
    TextIds known;
    const auto id = [&](const std::string& text) { return known.Id(text); };
    std::string reference;
    std::string value;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if ((i & 0xFFF) == 0 && stop.stop_requested()) break;
        if (items[i].value.empty() || items[i].reference.empty()) continue;
        TermKeyInto(refCodec, items[i].reference, reference);
        TermKeyInto(codec, items[i].value, value);
        // Left as the reference has it: the untranslated check's business, not a term.
        if (value.empty() || reference.empty() || value == reference) continue;
        ids.reference[i] = id(reference);
        ids.value[i] = id(value);
    }
    ids.count = known.Count();
    return ids;
}

// One check over groups of items that share `same` (the reference's text, or the
// translation) and differ in `other`.
class GroupCheck {
public:
    GroupCheck(Check check, const std::vector<TermItem>& items, const std::vector<int>& same,
               const std::vector<int>& other, std::size_t ids)
        : check_(check), items_(items), same_(same), other_(other), ids_(ids) {}

    template <typename Found>
    void Run(const Found& found, const std::stop_token& stop) {
        // The items by id, in the items' order: the ids are dense, so a count gives each
        // group its place.
        std::vector<std::size_t> start(ids_ + 1, 0);
        for (const int id : same_) {
            if (id >= 0) ++start[static_cast<std::size_t>(id) + 1];
        }
        for (std::size_t k = 0; k < ids_; ++k) start[k + 1] += start[k];
        std::vector<std::size_t> byId(start[ids_]);
        std::vector<std::size_t> at(start.begin(), start.end() - 1);
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (same_[i] >= 0) byId[at[static_cast<std::size_t>(same_[i])]++] = i;
        }
        std::vector<std::size_t> group;
        for (std::size_t k = 0; k < ids_; ++k) {
            if ((k & 0xFFF) == 0 && stop.stop_requested()) return;
            if (start[k + 1] - start[k] < 2) continue;
            group.assign(byId.begin() + static_cast<std::ptrdiff_t>(start[k]),
                         byId.begin() + static_cast<std::ptrdiff_t>(start[k + 1]));
            Group(group, found);
        }
    }

private:
    // Positions in the group from `from` up to `to`, skipping `self` and the items whose
    // `other` is self's, until `named` holds kNamed of them; next_ skips a run of one text
    // at once, so each item costs the same however large its group.
    void Collect(const std::vector<std::size_t>& group, std::size_t from, std::size_t to,
                 std::size_t self, std::vector<std::size_t>& named) const {
        const int mine = other_[group[self]];
        std::size_t p = from;
        while (p < to && named.size() < kNamed) {
            if (p == self) {
                ++p;
            } else if (other_[group[p]] == mine) {
                p = next_[p];
            } else {
                named.push_back(group[p]);
                ++p;
            }
        }
    }

    template <typename Found>
    void Group(std::vector<std::size_t>& group, const Found& found) {
        const int first = other_[group.front()];
        if (std::all_of(group.begin(), group.end(),
                        [&](std::size_t i) { return other_[i] == first; }))
            return;
        std::sort(group.begin(), group.end(), [&](std::size_t a, std::size_t b) {
            if (items_[a].section != items_[b].section)
                return items_[a].section < items_[b].section;
            return items_[a].order < items_[b].order;
        });
        const std::size_t n = group.size();
        next_.assign(n, n);
        for (std::size_t p = n - 1; p-- > 0;)
            next_[p] = other_[group[p + 1]] != other_[group[p]] ? p + 1 : next_[p + 1];
        QHash<int, std::size_t> count;
        for (std::size_t i : group) ++count[other_[i]];
        // The group's items of one section at a time: those are named first.
        for (std::size_t start = 0, end = 0; start < n; start = end) {
            while (end < n && items_[group[end]].section == items_[group[start]].section) ++end;
            for (std::size_t p = start; p < end; ++p) {
                std::vector<std::size_t> named;
                Collect(group, start, end, p, named);
                Collect(group, 0, start, p, named);
                Collect(group, end, n, p, named);
                found(check_, group[p], named, n - count.value(other_[group[p]]));
            }
        }
    }

    Check check_;
    const std::vector<TermItem>& items_;
    const std::vector<int>& same_;
    const std::vector<int>& other_;
    std::size_t ids_;
    std::vector<std::size_t> next_;  // by position: the next position of another text
};

}  // namespace

QString TermText(TextCodec codec, std::string_view value) {
    std::string key;
    TermKeyInto(codec, value, key);
    return QString::fromStdString(key);
}

namespace {

QString FoldedText(TextCodec codec, std::string_view value) {
    const QString text = DecodeText(codec, value);
    QString term;
    term.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            term.append(text[i]);
        } else if (i + 1 < text.size() && text[i + 1] == u'&') {
            term.append(u'&');  // "&&" is an ampersand
            ++i;
        }
    }
    // The closing as the punctuation check reads it: past blanks and "\n" escapes.
    for (;;) {
        const qsizetype before = term.size();
        while (!term.isEmpty() &&
               (term.back().unicode() <= 0x20 || IsClosingMark(term.back().unicode())))
            term.chop(1);
        if (term.endsWith(QLatin1String("\\n")) &&
            (term.size() < 3 || term[term.size() - 3] != u'\\'))
            term.chop(2);
        if (term.size() == before) break;
    }
    while (!term.isEmpty() && term.front().unicode() <= 0x20) term.remove(0, 1);
    return term.toCaseFolded();
}

}  // namespace

std::vector<TermFinding> CompareTerms(TextCodec refCodec, TextCodec codec,
                                      const std::vector<TermItem>& items,
                                      const std::function<Message(std::size_t)>& name,
                                      const CheckSet& disabled, const std::stop_token& stop) {
    std::vector<TermFinding> found;
    const bool inconsistent = !disabled[static_cast<std::size_t>(Check::Inconsistent)];
    const bool reused = !disabled[static_cast<std::size_t>(Check::Reused)];
    if (!inconsistent && !reused) return found;
    const TermIds ids = IdsOf(refCodec, codec, items, stop);
    const auto report = [&](Check check, std::size_t item, const std::vector<std::size_t>& named,
                            std::size_t others) {
        const bool one = others == 1;
        Message message;
        if (check == Check::Inconsistent) {
            message = Quote(refCodec, items[item].reference) + " is translated otherwise at ";
        } else {
            message = Quote(codec, items[item].value) + " is also the translation of " +
                      (one ? "another reference text" : "other reference texts") + " at ";
        }
        for (std::size_t k = 0; k < named.size(); ++k) {
            const TermItem& o = items[named[k]];
            if (k > 0) message += "; ";
            message += name(named[k]) + ": " +
                       (check == Check::Inconsistent ? Quote(codec, o.value)
                                                     : Quote(refCodec, o.reference));
        }
        if (others > named.size())
            message += "; and " + Plural(others - named.size(), "more entry", "more entries");
        found.push_back({item, check, std::move(message)});
    };
    if (inconsistent)
        GroupCheck(Check::Inconsistent, items, ids.reference, ids.value, ids.count)
            .Run(report, stop);
    if (reused)
        GroupCheck(Check::Reused, items, ids.value, ids.reference, ids.count).Run(report, stop);
    std::stable_sort(found.begin(), found.end(), [](const TermFinding& a, const TermFinding& b) {
        if (a.item != b.item) return a.item < b.item;
        return a.check < b.check;
    });
    return found;
}

void ReportTerms(const ScannedFile& ref, const ScannedFile& f,
                 const std::vector<std::size_t>& refEntries,
                 const std::vector<std::size_t>& entries, const CheckSet& disabled,
                 std::vector<Problem>& out) {
    std::vector<TermItem> items;
    items.reserve(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const EntryInfo& e = f.entries[entries[k]];
        // Inside their quotes in a quoted file, as every other check reads them: `""` is an
        // empty value, no translation.
        items.push_back(
            {ref.Text(ref.entries[refEntries[k]].value), f.Text(e.value), e.section, e.line});
    }
    const auto utf8 = [&](std::string_view bytes) {
        return f.codec == TextCodec::Utf8 ? std::string(bytes)
                                          : Utf8ForOutput(DecodeText(f.codec, bytes));
    };
    const auto name = [&](std::size_t k) {
        const EntryInfo& e = f.entries[entries[k]];
        std::string label = utf8(f.sections[e.section].name);
        label += '.';
        label += utf8(e.key);
        return Message() + FromFile{label} + " (line " + std::to_string(e.line) + ")";
    };
    for (TermFinding& t : CompareTerms(ref.codec, f.codec, items, name, disabled)) {
        const EntryInfo& e = f.entries[entries[t.item]];
        std::string section = utf8(f.sections[e.section].name);
        std::string key = utf8(e.key);
        std::string subject = section;
        subject += '.';
        subject += key;
        out.push_back({f.name, e.line, t.check, std::move(subject), std::move(section),
                       std::move(key), std::move(t.message), true, nullptr, std::string(e.value)});
    }
}

}  // namespace review
