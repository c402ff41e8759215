// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "LanguageHint.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <array>

namespace langfile {

namespace {

using enum TextCodec;

// Each list holds the 8-bit or multibyte code pages that one group of languages is written in. A
// row of kLanguages points at its list through a span, so the arrays need static storage and must
// stay defined above the table. The list's order reaches the caller unchanged as the hint's pages,
// so reordering one changes every language that shares it.
constexpr TextCodec kWestern[] = {Windows1252, Iso8859_15};
constexpr TextCodec kNordic[] = {Windows1252, Iso8859_15, Iso8859_10};
constexpr TextCodec kWelsh[] = {Windows1252, Iso8859_14, Iso8859_15};
constexpr TextCodec kCentral[] = {Windows1250, Iso8859_2};
constexpr TextCodec kRomanian[] = {Windows1250, Iso8859_16, Iso8859_2};
constexpr TextCodec kEstonian[] = {Windows1257, Iso8859_13, Iso8859_4, Iso8859_15, Windows1252};
constexpr TextCodec kBaltic[] = {Windows1257, Iso8859_13, Iso8859_4};
constexpr TextCodec kTurkish[] = {Windows1254, Iso8859_9, Iso8859_3};
constexpr TextCodec kSouthern[] = {Iso8859_3};
constexpr TextCodec kRussian[] = {Windows1251, Koi8R, Ibm866, Iso8859_5};
constexpr TextCodec kUkrainian[] = {Windows1251, Koi8U, Ibm866, Iso8859_5};
constexpr TextCodec kCyrillic[] = {Windows1251, Iso8859_5};
constexpr TextCodec kGreek[] = {Windows1253, Iso8859_7};
constexpr TextCodec kHebrew[] = {Windows1255, Iso8859_8};
constexpr TextCodec kArabic[] = {Windows1256, Iso8859_6};
constexpr TextCodec kThai[] = {Iso8859_11};
constexpr TextCodec kVietnamese[] = {Windows1258};
constexpr TextCodec kJapanese[] = {ShiftJis};
constexpr TextCodec kSimplified[] = {Gbk, Gb18030};
constexpr TextCodec kTraditional[] = {Big5};
constexpr TextCodec kKorean[] = {Uhc};

// One row of kLanguages. The strings are plain literals, so the whole table is constexpr; HintOf
// turns a row into the LanguageHint that callers get.
struct Language {
    // Lower case, because it is compared with a lowered file name, and plain ASCII, because it is
    // read as Latin-1.
    const char* english;
    // Other names, lower case, separated by "|": the language's own name first.
    const char* names;
    // The first code is the one HintOf puts into the hint, whichever of them the file name used:
    // "ger.ini" gives "de".
    const char* codes;  // ISO 639-1 and -2 codes, separated by "|"
    Script script;
    // Refers to one of the static lists above and owns nothing.
    std::span<const TextCodec> pages;
    // The lower-case letters that mark the language, as UTF-8. Empty means no narrowing:
    // IsLanguageLetter then accepts whatever lies in the script's ranges.
    const char* letters;
};

// ByName, ByCode and the prefix search in LanguageOfFileName scan from the top and take the first
// row that fits, so a name or code entered twice would always give the earlier row. Script, pages
// and letters describe the language without a region; HintOf adjusts them for Traditional Chinese
// and for Latin-script Serbian, Uzbek and Azerbaijani.
constexpr Language kLanguages[] = {
    {"english", "", "en|eng", Script::Latin, kWestern, ""},
    {"german", "deutsch", "de|deu|ger", Script::Latin, kWestern, "äöüßé"},
    {"french", "français|francais", "fr|fra|fre", Script::Latin, kWestern, "àâæçéèêëîïôœùûüÿ"},
    {"spanish", "español|espanol|castellano", "es|spa", Script::Latin, kWestern, "áéíñóúü"},
    {"catalan", "català|catala", "ca|cat", Script::Latin, kWestern, "àçéèíïóòúü·"},
    {"portuguese", "português|portugues", "pt|por", Script::Latin, kWestern, "áâãàçéêíóôõú"},
    {"italian", "italiano", "it|ita", Script::Latin, kWestern, "àèéìíîòóùú"},
    {"dutch", "nederlands", "nl|nld|dut", Script::Latin, kWestern, "éëïóöüèáàêíúĳ"},
    {"swedish", "svenska", "sv|swe", Script::Latin, kWestern, "åäöé"},
    {"danish", "dansk", "da|dan", Script::Latin, kWestern, "æøåé"},
    {"norwegian", "norsk|bokmål|nynorsk", "no|nb|nn|nor|nob|nno", Script::Latin, kWestern,
     "æøåéèêóòô"},
    {"finnish", "suomi", "fi|fin", Script::Latin, kWestern, "äöåšž"},
    {"icelandic", "íslenska|islenska", "is|isl|ice", Script::Latin, kNordic, "áðéíóúýþæö"},
    {"faroese", "føroyskt", "fo|fao", Script::Latin, kNordic, "áðíóúýæø"},
    {"welsh", "cymraeg", "cy|cym|wel", Script::Latin, kWelsh, "âêîôûŵŷàáèéìíòóùúẁẃẅỳýäëïöüÿ"},
    {"irish", "gaeilge", "ga|gle", Script::Latin, kWestern, "áéíóú"},
    {"basque", "euskara", "eu|eus|baq", Script::Latin, kWestern, "ñü"},
    {"galician", "galego", "gl|glg", Script::Latin, kWestern, "áéíóúñü"},
    {"albanian", "shqip", "sq|sqi|alb", Script::Latin, kWestern, "çë"},
    {"afrikaans", "", "af|afr", Script::Latin, kWestern, "áäéèêëíîïóôöúûüý"},
    {"indonesian", "bahasa indonesia", "id|ind", Script::Latin, kWestern, "é"},
    {"malay", "bahasa melayu", "ms|msa|may", Script::Latin, kWestern, "é"},
    {"estonian", "eesti", "et|est", Script::Latin, kEstonian, "äöüõšž"},
    {"latvian", "latviešu|latviesu", "lv|lav", Script::Latin, kBaltic, "āčēģīķļņšūž"},
    {"lithuanian", "lietuvių|lietuviu", "lt|lit", Script::Latin, kBaltic, "ąčęėįšųūž"},
    {"polish", "polski", "pl|pol", Script::Latin, kCentral, "ąćęłńóśźż"},
    {"czech", "čeština|cestina", "cs|ces|cze", Script::Latin, kCentral, "áčďéěíňóřšťúůýž"},
    {"slovak", "slovenčina|slovencina", "sk|slk|slo", Script::Latin, kCentral, "áäčďéíĺľňóôŕšťúýž"},
    {"hungarian", "magyar", "hu|hun", Script::Latin, kCentral, "áéíóöőúüű"},
    {"slovenian", "slovenščina|slovenscina|slovene", "sl|slv", Script::Latin, kCentral, "čšž"},
    {"croatian", "hrvatski", "hr|hrv", Script::Latin, kCentral, "čćđšž"},
    {"bosnian", "bosanski", "bs|bos", Script::Latin, kCentral, "čćđšž"},
    {"romanian", "română|romana|moldovan", "ro|ron|rum", Script::Latin, kRomanian, "ăâîșțşţ"},
    {"turkish", "türkçe|turkce", "tr|tur", Script::Latin, kTurkish, "çğıöşüâîûi̇"},
    {"azerbaijani", "azərbaycan|azeri", "az|aze", Script::Latin, kTurkish, "çəğıöşü"},
    {"maltese", "malti", "mt|mlt", Script::Latin, kSouthern, "ċġħżàèìòù"},
    {"esperanto", "", "eo|epo", Script::Latin, kSouthern, "ĉĝĥĵŝŭ"},
    {"vietnamese", "tiếng việt|tieng viet", "vi|vie", Script::Latin, kVietnamese, ""},
    {"russian", "русский", "ru|rus", Script::Cyrillic, kRussian, ""},
    {"ukrainian", "українська", "uk|ukr", Script::Cyrillic, kUkrainian, ""},
    {"belarusian", "беларуская", "be|bel", Script::Cyrillic, kUkrainian, ""},
    {"bulgarian", "български", "bg|bul", Script::Cyrillic, kCyrillic, ""},
    {"serbian", "српски|srpski", "sr|srp", Script::Cyrillic, kCyrillic, ""},
    {"macedonian", "македонски", "mk|mkd|mac", Script::Cyrillic, kCyrillic, ""},
    {"uzbek", "ўзбекча|o'zbek|ozbek", "uz|uzb", Script::Cyrillic, kCyrillic, ""},
    {"kazakh", "қазақша|қазақ", "kk|kaz", Script::Cyrillic, kCyrillic, ""},
    {"kyrgyz", "кыргызча", "ky|kir", Script::Cyrillic, kCyrillic, ""},
    {"tajik", "тоҷикӣ", "tg|tgk", Script::Cyrillic, kCyrillic, ""},
    {"mongolian", "монгол", "mn|mon", Script::Cyrillic, kCyrillic, ""},
    {"greek", "ελληνικά", "el|ell|gre", Script::Greek, kGreek, ""},
    {"hebrew", "עברית", "he|iw|heb", Script::Hebrew, kHebrew, ""},
    {"arabic", "العربية", "ar|ara", Script::Arabic, kArabic, ""},
    {"persian", "فارسی|farsi", "fa|fas|per", Script::Arabic, kArabic, ""},
    {"urdu", "اردو", "ur|urd", Script::Arabic, kArabic, ""},
    {"thai", "ไทย", "th|tha", Script::Thai, kThai, ""},
    {"japanese", "日本語", "ja|jpn", Script::Cjk, kJapanese, ""},
    {"chinese", "中文|简体中文|繁體中文|繁体中文", "zh|zho|chi", Script::Cjk, kSimplified, ""},
    {"korean", "한국어", "ko|kor", Script::Cjk, kKorean, ""},
};

// Compares whole items, letter case respected: "no" is found in "no|nb|nn", but "n" is not.
// Callers pass lowered words. An empty list, as for the other names of English, matches nothing.
bool InList(const QString& word, const char* list) {
    if (word.isEmpty()) return false;
    const QStringList items = QString::fromUtf8(list).split(u'|', Qt::SkipEmptyParts);
    return items.contains(word);
}

// The words of a region or script given after a language: "Brazil", "BR", "Traditional".
bool RegionSays(const QString& region, std::initializer_list<const char16_t*> words) {
    // Anything that is neither letter nor digit separates words, so brackets, hyphens and spaces
    // in the region need no stripping beforehand: "(hong kong)" gives "hong" and "kong". Static,
    // so that the pattern is compiled once.
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    const QStringList parts = region.split(separators, Qt::SkipEmptyParts);
    for (const QString& part : parts)
        for (const char16_t* word : words)
            if (part == QString::fromUtf16(word)) return true;
    return false;
}

// Starts from the row's values and overrides them where the region names another way of writing
// the language. `region` must already be in lower case; it may be empty or still carry its
// brackets.
std::optional<LanguageHint> HintOf(const Language& language, const QString& region) {
    const std::string_view codes(language.codes);
    LanguageHint hint{language.english, language.script, language.pages,
                      QString::fromUtf8(language.letters), codes.substr(0, codes.find('|'))};
    const QString english = QString::fromLatin1(language.english);
    // Whole words decide here, so that "mo" or "tw" inside a longer word does not count. The
    // character 繁 is searched for anywhere instead, because Chinese words are not separated: "繁體"
    // arrives as a single part.
    if (english == u"chinese" &&
        (RegionSays(region, {u"tw", u"hk", u"mo", u"hant", u"traditional", u"taiwan", u"hong"}) ||
         region.contains(u'繁')))
        hint.pages = kTraditional;
    // Serbian and Uzbek are Cyrillic in the table, so "sr.ini" stays Cyrillic and "sr-Latn.ini"
    // becomes Latin with the Central European pages. Azerbaijani is already Latin there with the
    // same pages; for it only the letters change.
    if ((english == u"serbian" || english == u"uzbek" || english == u"azerbaijani") &&
        RegionSays(region, {u"latn", u"latin", u"latinica"})) {
        hint.script = Script::Latin;
        // The span conversions are needed: in a bare conditional the two arrays, of different
        // length, would decay to pointers and lose the sizes.
        hint.pages = english == u"serbian" ? std::span<const TextCodec>(kCentral)
                                           : std::span<const TextCodec>(kTurkish);
        hint.letters = QString::fromUtf8(english == u"serbian" ? "čćđšž" : "çəğıöşüʻ");
    }
    return hint;
}

// Finds a row by its English name or one of its other names, both compared whole; null when no row
// fits. `name` must be in lower case.
const Language* ByName(const QString& name) {
    for (const Language& language : kLanguages)
        if (name == QLatin1StringView(language.english) || InList(name, language.names))
            return &language;
    return nullptr;
}

// Finds a row by a two- or three-letter code in lower case, null when none fits. Kept apart from
// ByName so that LanguageOfFileName can try full names before codes.
const Language* ByCode(const QString& code) {
    for (const Language& language : kLanguages)
        if (InList(code, language.codes)) return &language;
    return nullptr;
}

}  // namespace

// Tries readings from the strictest to the loosest and returns the first that fits: the full name,
// the part before a joint, a code, then an English name as prefix. "i18n/zh-TW.ini" becomes
// "zh-tw", which is no name; cut at the hyphen it gives "zh" and the region "tw", hence Chinese
// with kTraditional. None when no reading fits or the stem is empty, as for ".ini".
std::optional<LanguageHint> LanguageOfFileName(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
    // The language is what stands before the first dot: "Russian.ini", "Russian.lng.ini".
    const std::string_view stem = fileName.substr(0, fileName.find('.'));
    // The size is passed because the stem is a view that ends at the dot, not at a null byte.
    // Lowering here, once, is what lets all later comparisons be exact.
    const QString whole =
        QString::fromUtf8(stem.data(), static_cast<qsizetype>(stem.size())).toLower().trimmed();
    if (whole.isEmpty()) return std::nullopt;

    // "Portuguese (Brazil)", "Chinese [Traditional]".
    QString name = whole;
    QString region;
    static const QRegularExpression opening(QStringLiteral("[(\\[]"));
    // A bracket at position 0 is not cut off, since no name would be left before it. The region
    // keeps its bracket, which RegionSays skips.
    if (const qsizetype open = whole.indexOf(opening); open > 0) {
        name = whole.left(open).trimmed();
        region = whole.mid(open);
    }
    // Must come before the cut at a joint: "bahasa indonesia" and "tiếng việt" contain a space and
    // would otherwise be split.
    if (const Language* language = ByName(name)) return HintOf(*language, region);

    // "pt_BR", "zh-TW", "sr-Latn", "Portuguese-Brazil", "Chinese_Simplified".
    static const QRegularExpression joint(QStringLiteral("[_\\- ]"));
    // Only the first joint cuts. Further ones stay in the rest, where RegionSays splits them:
    // "sr-latn-rs" gives "sr" and "latn-rs".
    if (const qsizetype cut = name.indexOf(joint); cut > 0) {
        const QString first = name.left(cut);
        // A region in brackets is kept behind the joined one, so words from either can select the
        // variant: "chinese_x (taiwan)" is still Traditional.
        const QString rest = name.mid(cut + 1) + u' ' + region;
        if (const Language* language = ByName(first)) return HintOf(*language, rest);
        if (const Language* language = ByCode(first)) return HintOf(*language, rest);
    }
    // For a bare code, or one followed by brackets: "de", "pt (brazil)".
    if (const Language* language = ByCode(name)) return HintOf(*language, region);

    // "ChineseTraditional", "PortugueseBrazil": an English name run into a region.
    for (const Language& language : kLanguages) {
        const QLatin1StringView english(language.english);
        // The minimum length keeps a very short table name from claiming unrelated words by its
        // first letters. What follows the name becomes the region: "chinesetraditional" gives
        // "traditional", which selects kTraditional.
        if (english.size() >= 4 && name.startsWith(english))
            return HintOf(language, name.mid(english.size()) + u' ' + region);
    }
    return std::nullopt;
}

// Agrees with the table: each page listed for a language maps back to the script of that
// language's row.
Script ScriptOfCodec(TextCodec codec) {
    switch (codec) {
        case Windows1251:
        case Iso8859_5:
        case Koi8R:
        case Koi8U:
        case Ibm866:
            return Script::Cyrillic;
        case Windows1253:
        case Iso8859_7:
            return Script::Greek;
        case Windows1255:
        case Iso8859_8:
            return Script::Hebrew;
        case Windows1256:
        case Iso8859_6:
            return Script::Arabic;
        case Iso8859_11:
            return Script::Thai;
        case ShiftJis:
        case Gbk:
        case Gb18030:
        case Big5:
        case Uhc:
            return Script::Cjk;
        // Takes the Western, Central European, Baltic, Turkish and Vietnamese pages, and also any
        // codec without a case above. A new page for another script therefore needs its own case,
        // or it counts as Latin.
        default:
            return Script::Latin;
    }
}

namespace {

// Tests one UTF-16 unit against block ranges, not whether it is a letter: digits and spaces pass
// as Latin.
bool InScript(Script script, char16_t c) {
    switch (script) {
        case Script::Latin:
            // The second range, U+1E00 to U+1EFF, holds the Welsh ẁ, ẃ and ẅ and most of the
            // Vietnamese vowels with two marks.
            return c < 0x250 || (c >= 0x1E00 && c < 0x1F00);
        case Script::Cyrillic:
            return c >= 0x400 && c < 0x530;
        case Script::Greek:
            return (c >= 0x370 && c < 0x400) || (c >= 0x1F00 && c < 0x2000);
        case Script::Hebrew:
            return (c >= 0x590 && c < 0x600) || (c >= 0xFB1D && c < 0xFB50);
        case Script::Arabic:
            return (c >= 0x600 && c < 0x700) || (c >= 0xFB50 && c < 0xFF00);
        case Script::Thai:
            return c >= 0xE00 && c < 0xE80;
        case Script::Cjk:
            // A deliberately wide range without an upper end. It also takes in surrogates, so both
            // halves of an ideograph beyond U+FFFF pass.
            return c >= 0x1100;
    }
    return false;
}

}  // namespace

// For a Latin language with a letter list only the listed letters count, not the whole alphabet:
// with German, "ä" is accepted, while "a" and "å" are not. Other scripts, and Latin rows with an
// empty list such as English, are decided by InScript alone.
bool IsLanguageLetter(const LanguageHint& language, char16_t c) {
    if (!InScript(language.script, c)) return false;
    if (language.script != Script::Latin || language.letters.isEmpty()) return true;
    const QChar ch(c);
    // The lists hold lower case only, so a capital is found through its lowered form: "Ä" as "ä".
    return language.letters.contains(ch) || language.letters.contains(ch.toLower());
}

}  // namespace langfile
