// Guards the path-search level content: every level must fit its board
// layout, use only letters the board can draw, spell each word along its own
// path only, follow the content standard where a machine can tell (no article
// outside names, one grammatical number per level, no repeated themes), and
// every word must be a real word according to the Arabic hunspell dictionary
// (or be allow-listed).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/board_grid.hpp"
#include "core/word_path.hpp"
#include "engine/errors.hpp"
#include "modes/path/content.hpp"
#include "modes/path/level_table.hpp"
#include "support/dictionary.hpp"
#include "support/word_spread.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kRoot = HUROOF_SOURCE_DIR;
const fs::path kLevelsFile = kRoot / "assets/levels/path.json";
const fs::path kAllowFile = kRoot / "assets/levels/path_allow.txt";

// The board layout each level was designed for: word lengths in placement
// order and the cells left over for filler letters.
struct Layout {
    int level;
    // Compared index by index with the level's words, so moving a word in the JSON means moving
    // its length here. In each row of the table below, the lengths and the free cells add up to
    // 35: level 5 has 5+6+5+5+5+8 = 34 letters and one free cell.
    std::vector<int> lengths;
    // Board cell numbers, counted from 1. An empty list means the words cover the whole board, and
    // the level's filler object must then be empty too.
    std::vector<int> freeCells;
};

// The tests pair entry i of this table with entry i of the JSON array, so the rows must stay in
// level order. The size of the table is also the number of levels LevelArray demands; a new level
// needs its row here first.
const std::vector<Layout> kLayouts = {
    {1, {5, 7, 6, 5, 6, 6}, {}},
    {2, {4, 4, 3, 4, 5, 5, 4, 6}, {}},
    {3, {5, 4}, {5, 6, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25, 26, 29, 30, 31, 32, 33, 34, 35}},
    {4, {10, 4, 4, 4, 4, 4, 5}, {}},
    {5, {5, 6, 5, 5, 5, 8}, {27}},
    {6, {4, 4, 4, 8, 6, 9}, {}},
    {7, {6, 5, 6, 5, 6, 4}, {9, 11, 13}},
    {8, {7, 5, 7, 5, 7}, {1, 3, 4, 5}},
    {9, {5, 2, 5, 6}, {14, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35}},
    {10, {8, 4, 6, 6, 4, 3}, {21, 24, 28, 35}},
    {11, {6, 5, 5, 4}, {15, 16, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33, 34, 35}},
    {12, {5, 4, 5, 5}, {1, 4, 7, 8, 14, 15, 21, 22, 28, 29, 30, 31, 32, 33, 34, 35}},
    {13, {9, 8, 4, 8, 6}, {}},
    {14, {4, 5, 5, 5, 4, 4, 4, 4}, {}},
    {15, {8, 4, 3, 3, 4, 5, 4, 4}, {}},
    {16, {4, 4, 5, 6, 5, 7, 4}, {}},
    {17, {5, 6, 6, 5, 4, 9}, {}},
    {18, {4, 6, 5, 5, 6, 5, 4}, {}},
    {19, {5, 4, 7, 5, 7, 7}, {}},
    {20, {5, 6, 4, 6, 5, 3, 6}, {}},
    {21, {5, 5, 6, 5, 6, 3, 5}, {}},
    {22, {5, 6, 6, 6, 5, 7}, {}},
    {23, {4, 8, 6, 6, 5, 6}, {}},
    {24, {5, 4, 6, 6, 7, 7}, {}},
    {25, {6, 8, 4, 6, 5, 6}, {}},
    {26, {8, 5, 7, 7, 8}, {}},
    {27, {5, 5, 5, 5, 6, 4, 5}, {}},
    {28, {6, 7, 6, 4, 5, 7}, {}},
    {29, {5, 7, 7, 6, 5, 5}, {}},
};

// Strict UTF-8 decoding: overlong forms, surrogates and stray continuation
// bytes would render as garbage tiles, so they count as invalid.
std::optional<std::u32string> DecodeUtf8(std::string_view s) {
    std::u32string out;
    // The loop header does not advance i; the last line of the body does, by the full length of
    // the sequence just read.
    for (size_t i = 0; i < s.size();) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        // Smallest code point that needs a sequence of this length. Anything below it was written
        // with more bytes than necessary and is refused after decoding.
        char32_t min = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            // The lead byte's high bits give the length and its low bits start the value. U+0643
            // is stored as D9 83: D9 & 1F leaves 19, and (19 << 6) | 03 gives 643, all in hex.
            extra = 1;
            cp = b0 & 0x1F;
            min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
            min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
            min = 0x10000;
        } else {
            // Reached by a continuation byte where a lead byte is due, such as 0x80, and by bytes
            // from 0xF8 up.
            return std::nullopt;
        }
        for (int k = 1; k <= extra; ++k) {
            // Tested before the byte is read, so a string cut off in the middle of a letter ends
            // here instead of being read past its end.
            if (i + k >= s.size()) return std::nullopt;
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (b & 0x3F);
        }
        // The upper limit is needed because the four-byte form has room for values up to 0x1FFFFF.
        // The overlong pair C0 AF decodes to 0x2F, which is below the minimum 0x80 and is refused.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Letters the tile font draws: hamza to yeh, without tatweel (U+0640) and
// without the extended letters U+063B..U+063F that Arabic itself never uses.
bool IsBaseLetter(char32_t c) { return (c >= 0x0621 && c <= 0x063A) || (c >= 0x0641 && c <= 0x064A); }

// Number of letters if `word` is made of base letters only.
std::optional<size_t> BaseLetterCount(std::string_view word) {
    // Counting goes through code points because size() would count bytes, and each base letter
    // takes two bytes in UTF-8.
    const auto cps = DecodeUtf8(word);
    // An empty word yields nullopt rather than 0, so callers need one test for both empty and
    // unusable words.
    if (!cps || cps->empty()) return std::nullopt;
    for (char32_t c : *cps) {
        if (!IsBaseLetter(c)) return std::nullopt;
    }
    return cps->size();
}

// The article stays only where it belongs to a name.
const std::map<std::string, std::string> kNamesWithArticle = {
    {"الإسكندرية", "city name"},   {"الأردن", "country name"}, {"السعودية", "country name"},
    {"الكاميرون", "country name"}, {"المغرب", "country name"},
};

// Broken plurals: their ending does not show the number, so each is listed with its singular.
const std::map<std::string, std::string> kBrokenPlurals = {
    {"آباء", "plural of أب"},     {"أدوية", "plural of دواء"}, {"أسواق", "plural of سوق"},
    {"أطباء", "plural of طبيب"},  {"أعمام", "plural of عم"},   {"أعياد", "plural of عيد"},
    {"أقمار", "plural of قمر"},   {"أهلة", "plural of هلال"},  {"أخوال", "plural of خال"},
    {"بحارة", "plural of بحار"},  {"جبال", "plural of جبل"},   {"جزر", "plural of جزيرة"},
    {"حدائق", "plural of حديقة"}, {"حروف", "plural of حرف"},   {"حصص", "plural of حصة"},
    {"حقائب", "plural of حقيبة"}, {"دروس", "plural of درس"},   {"دوائر", "plural of دائرة"},
    {"شهب", "plural of شهاب"},    {"شوارع", "plural of شارع"}, {"صواريخ", "plural of صاروخ"},
    {"طلاب", "plural of طالب"},   {"عمال", "plural of عامل"},  {"فنادق", "plural of فندق"},
    {"كتب", "plural of كتاب"},    {"كهوف", "plural of كهف"},   {"مدارس", "plural of مدرسة"},
    {"مراصد", "plural of مرصد"},  {"مرضى", "plural of مريض"},  {"مساطر", "plural of مسطرة"},
    {"مواد", "plural of مادة"},   {"نيازك", "plural of نيزك"}, {"ولائم", "plural of وليمة"},
};

// Singular words whose last letters happen to look like a sound plural ending.
const std::map<std::string, std::string> kSingularsWithPluralEnding = {
    {"سكين", "singular; its ين is the root's last letters"},
    {"ميكروفون", "singular loanword; its ون is part of the word"},
};

// Sound plural endings: masculine ون and ين, feminine ات.
const std::array<std::string_view, 3> kPluralEndings = {"\u0648\u0646", "\u064A\u0646", "\u0627\u062A"};
// Two letters, four bytes. The comparisons below work on bytes, which is sound in UTF-8 because a
// lead byte can never be mistaken for a continuation byte.
const std::string_view kArticle = "\u0627\u0644";

bool EndsWithPluralEnding(std::string_view word) {
    for (std::string_view ending : kPluralEndings) {
        // The strict > keeps a word that consists of the ending alone from counting as a plural.
        // It also makes sure the subtraction in substr cannot wrap below zero.
        if (word.size() > ending.size() && word.substr(word.size() - ending.size()) == ending) return true;
    }
    return false;
}

// A word shorter than the article gives a shorter substr, which is unequal, so no length check is
// needed. The test sees letters only: a word whose own first letters are alef and lam matches as
// well.
bool StartsWithArticle(std::string_view word) { return word.substr(0, kArticle.size()) == kArticle; }

enum class Number { singular, plural };

// What the test can tell of a word's number; names carry none and are skipped by the callers.
Number NumberOf(const std::string& word) {
    // The lists are asked before the endings, because they hold the words whose endings mislead.
    // سكين ends in ين and would come out plural without its entry.
    if (kBrokenPlurals.count(word)) return Number::plural;
    if (kSingularsWithPluralEnding.count(word)) return Number::singular;
    // Singular is the fallback, so a broken plural that is missing from kBrokenPlurals is taken
    // for a singular and makes a level of plurals look mixed.
    return EndsWithPluralEnding(word) ? Number::plural : Number::singular;
}

// A board as the player sees it: cell 1 at the top right, cells numbered row by row. A trace steps
// to any of the eight neighbouring cells and uses each cell once.
using Board = std::array<char32_t, modes::path::cell_count + 1>;  // by cell number; 0 is unused
using Trace = std::vector<int>;

// Built from the game's own row and column constants, so the neighbour test follows the board if
// its size changes.
const core::board_grid kGrid{modes::path::board_rows, modes::path::board_columns, core::first_corner::top_right};

// Compares rows and columns, not cell numbers, since consecutive numbers can lie at opposite
// edges: with seven columns, cell 7 ends the first row and cell 8 starts the second, six columns
// away. A number without a place on the grid has no neighbours, and a cell is not its own
// neighbour.
bool Neighbours(int a, int b) {
    const auto pa = kGrid.place_of(a);
    const auto pb = kGrid.place_of(b);
    return pa && pb && a != b && std::abs(pa->row - pb->row) <= 1 && std::abs(pa->column - pb->column) <= 1;
}

// Depth-first search with backtracking. On entry, trace holds the cells chosen for the first
// trace.size() letters; on return it is as it was, and each completed trace has been copied to
// found.
void ExtendTrace(const Board& board, const std::u32string& word, Trace& trace, std::vector<Trace>& found) {
    if (trace.size() == word.size()) {
        found.push_back(trace);
        return;
    }
    for (int cell = 1; cell <= modes::path::cell_count; ++cell) {
        // trace.size() is the index of the next letter to place. An empty board cell holds 0,
        // which no base letter equals.
        if (board[cell] != word[trace.size()]) continue;
        // The first letter may lie anywhere; each later one must touch the cell before it.
        if (!trace.empty() && !Neighbours(trace.back(), cell)) continue;
        if (std::find(trace.begin(), trace.end(), cell) != trace.end()) continue;
        trace.push_back(cell);
        ExtendTrace(board, word, trace, found);
        // Takes the cell back so that the next candidate extends the same prefix. Without it,
        // later candidates would build on a longer trace.
        trace.pop_back();
    }
}

// Every trace that spells `word` on `board`.
std::vector<Trace> TracesOf(const Board& board, const std::u32string& word) {
    std::vector<Trace> found;
    Trace trace;
    // An empty word would match at once and report one empty trace; the guard makes it report
    // none.
    if (!word.empty()) ExtendTrace(board, word, trace, found);
    return found;
}

std::string TraceText(const Trace& trace) {
    std::string text;
    for (int cell : trace) text += (text.empty() ? "" : "-") + std::to_string(cell);
    return text;
}

// Parsed once, on first use, and shared by the tests that read the raw JSON. A missing file leaves
// a null value and malformed text a discarded one; LevelArray turns both into a failure.
const json& Levels() {
    static const json doc = [] {
        std::ifstream in(kLevelsFile);
        if (!in) return json();
        // With exceptions off, a parse error comes back as a discarded value, so no exception
        // escapes from the static's initializer.
        return json::parse(in, nullptr, /*allow_exceptions=*/false);
    }();
    return doc;
}

// The level array, or nullptr after reporting why it is unusable.
const json* LevelArray() {
    // ADD_FAILURE does not leave the function, hence the explicit nullptr returns; callers stop
    // with ASSERT_NE. The pointer stays valid for the whole run because it points into the static
    // document.
    const json& doc = Levels();
    if (doc.is_discarded() || doc.is_null()) {
        ADD_FAILURE() << kLevelsFile << " is missing or not valid JSON";
        return nullptr;
    }
    // The key has to be confirmed before doc["levels"] is used: on a const json object, operator[]
    // must not be given a key that is absent.
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
        ADD_FAILURE() << kLevelsFile << " has no \"levels\" array";
        return nullptr;
    }
    // This check is what lets the tests use kLayouts[i] for each entry of the array without a
    // bounds test of their own.
    if (doc["levels"].size() != kLayouts.size()) {
        ADD_FAILURE() << "expected " << kLayouts.size() << " levels, found " << doc["levels"].size();
        return nullptr;
    }
    return &doc["levels"];
}

// Lenient on purpose of its callers: a missing array gives an empty list and non-string entries
// are dropped. WordsFitTheBoardLayout is the test that reports both cases.
std::vector<std::string> WordsOf(const json& level) {
    std::vector<std::string> words;
    if (level.is_object() && level.contains("words") && level["words"].is_array()) {
        for (const json& w : level["words"]) {
            if (w.is_string()) words.push_back(w.get<std::string>());
        }
    }
    return words;
}

TEST(PathLevelChecks, LetterRulesRejectWhatTilesCannotShow) {
    struct Case {
        const char* what;
        std::string word;
        std::optional<size_t> letters;
    };
    const std::vector<Case> cases = {
        {"plain word", "\u0643\u062A\u0627\u0628", 4},
        {"hamza forms and teh marbuta", "\u0621\u0622\u0623\u0624\u0625\u0626\u0629", 7},
        {"last base letter yeh", "\u064A", 1},
        {"tatweel", "\u0643\u0640\u062A\u0627\u0628", std::nullopt},
        {"fatha diacritic", "\u0643\u064E\u062A\u0627\u0628", std::nullopt},
        {"extended letter keheh-like U+063B", "\u063B", std::nullopt},
        {"presentation form", "\uFEDF", std::nullopt},
        {"space inside", "\u0643\u062A \u0627\u0628", std::nullopt},
        {"latin", "kitab", std::nullopt},
        {"empty", "", std::nullopt},
        {"truncated sequence", std::string("\u0643\u062A") + "\xD8", std::nullopt},
        {"overlong encoding", "\xC0\xAF", std::nullopt},
        {"stray continuation byte", "\x80", std::nullopt},
    };
    for (const Case& c : cases) {
        // Comparing optionals covers acceptance and count together: nullopt equals only nullopt,
        // so a refused word cannot pass for one with zero letters.
        EXPECT_EQ(BaseLetterCount(c.word), c.letters) << c.what;
    }
}

TEST(PathLevels, NumberedOneToTwentyNineInOrder) {
    const json* levels = LevelArray();
    ASSERT_NE(levels, nullptr);
    for (size_t i = 0; i < levels->size(); ++i) {
        const json& level = (*levels)[i];
        // ASSERT rather than EXPECT, because the next statement reads the number and would fail on
        // an entry of another shape.
        ASSERT_TRUE(level.is_object() && level.contains("level") && level["level"].is_number_integer())
            << "entry " << i << " has no integer \"level\"";
        EXPECT_EQ(level["level"].get<int>(), kLayouts[i].level) << "entry " << i << " is out of order";
    }
}

TEST(PathLevels, EveryLevelHasATheme) {
    const json* levels = LevelArray();
    ASSERT_NE(levels, nullptr);
    for (size_t i = 0; i < levels->size(); ++i) {
        const json& level = (*levels)[i];
        const int n = kLayouts[i].level;
        if (!level.contains("theme") || !level["theme"].is_string()) {
            ADD_FAILURE() << "level " << n << " has no \"theme\" string";
            continue;
        }
        const std::string theme = level["theme"].get<std::string>();
        // Titles may be a short phrase, so single inner spaces are fine.
        std::istringstream parts(theme);
        std::string part;
        std::string rebuilt;
        bool lettersOnly = true;
        // Extraction splits at whitespace of any kind and drops it at both ends. Joining the parts
        // with single spaces gives the normal form, so a title with a double, leading or trailing
        // space differs from its rebuilt copy.
        while (parts >> part) {
            lettersOnly = lettersOnly && BaseLetterCount(part).has_value();
            rebuilt += (rebuilt.empty() ? "" : " ") + part;
        }
        EXPECT_FALSE(rebuilt.empty()) << "level " << n << " has an empty theme";
        EXPECT_TRUE(lettersOnly && rebuilt == theme)
            << "level " << n << " theme \"" << theme << "\" must be Arabic letters with single spaces";
    }
}

TEST(PathLevels, WordsFitTheBoardLayout) {
    const json* levels = LevelArray();
    ASSERT_NE(levels, nullptr);
    for (size_t i = 0; i < levels->size(); ++i) {
        const json& level = (*levels)[i];
        const Layout& layout = kLayouts[i];
        if (!level.contains("words") || !level["words"].is_array()) {
            ADD_FAILURE() << "level " << layout.level << " has no \"words\" array";
            continue;
        }
        const std::vector<std::string> words = WordsOf(level);
        // WordsOf leaves out entries that are not strings, so a shorter list here shows that one
        // was present.
        EXPECT_EQ(words.size(), level["words"].size()) << "level " << layout.level << " has a non-string word";
        // Stops the test, since the loop below reads layout.lengths[w] for each word.
        ASSERT_EQ(words.size(), layout.lengths.size()) << "level " << layout.level << " word count";
        std::set<std::string> seen;
        for (size_t w = 0; w < words.size(); ++w) {
            const std::optional<size_t> letters = BaseLetterCount(words[w]);
            if (!letters) {
                ADD_FAILURE() << "level " << layout.level << " word \"" << words[w]
                              << "\" must be base Arabic letters only (no diacritics, tatweel or spaces)";
                continue;
            }
            EXPECT_EQ(*letters, static_cast<size_t>(layout.lengths[w]))
                << "level " << layout.level << " word " << w + 1 << " \"" << words[w] << "\"";
            EXPECT_TRUE(seen.insert(words[w]).second) << "level " << layout.level << " repeats \"" << words[w] << "\"";
        }
    }
}

TEST(PathLevels, FillerCoversExactlyTheFreeCells) {
    const json* levels = LevelArray();
    ASSERT_NE(levels, nullptr);
    for (size_t i = 0; i < levels->size(); ++i) {
        const json& level = (*levels)[i];
        const Layout& layout = kLayouts[i];
        if (!level.contains("filler") || !level["filler"].is_object()) {
            ADD_FAILURE() << "level " << layout.level << " has no \"filler\" object";
            continue;
        }
        std::set<std::string> expected;
        // JSON object keys are strings, so cell numbers are compared as plain decimal text: a key
        // such as "05" does not match cell 5.
        for (int cell : layout.freeCells) expected.insert(std::to_string(cell));
        std::set<std::string> actual;
        for (const auto& [cell, letter] : level["filler"].items()) {
            actual.insert(cell);
            // is_string comes first because get<std::string>() throws on other types. A nullopt
            // count compares unequal to 1, so an invalid letter fails as well.
            const bool oneLetter = letter.is_string() && BaseLetterCount(letter.get<std::string>()) == 1u;
            EXPECT_TRUE(oneLetter) << "level " << layout.level << " filler cell " << cell
                                   << " must hold one base letter, got " << letter.dump();
        }
        // Both directions are checked: an expected cell without filler would leave a hole, and a
        // filler cell outside the list would collide with a word.
        for (const std::string& cell : expected) {
            EXPECT_TRUE(actual.count(cell)) << "level " << layout.level << " free cell " << cell << " has no filler";
        }
        for (const std::string& cell : actual) {
            EXPECT_TRUE(expected.count(cell)) << "level " << layout.level << " filler cell " << cell
                                              << " is not a free cell (it would hide a word letter)";
        }
    }
}

TEST(PathLevelChecks, TracesFollowTheBoardRules) {
    struct Case {
        const char* what;
        std::map<int, std::string> letters;  // cell -> letter; other cells stay empty
        std::string word;
        std::vector<Trace> traces;
    };
    const std::vector<Case> cases = {
        {"a row read both ways", {{1, "ب"}, {2, "ا"}, {3, "ب"}}, "باب", {{1, 2, 3}, {3, 2, 1}}},
        {"diagonal steps", {{1, "ك"}, {9, "ت"}, {17, "ب"}}, "كتب", {{1, 9, 17}}},
        {"no step from the end of a row to the start of the next", {{7, "ك"}, {8, "ت"}, {9, "ب"}}, "كتب", {}},
        {"a cell is used once", {{1, "ب"}, {2, "ا"}}, "باب", {}},
        {"a second copy made partly of another word's letters",
         {{1, "ق"}, {2, "ل"}, {3, "م"}, {9, "ق"}},
         "قلم",
         {{1, 2, 3}, {9, 2, 3}}},
    };
    for (const Case& c : cases) {
        // Value initialization sets the cells to 0, so those a case does not name can never match
        // a letter.
        Board board{};
        for (const auto& [cell, letter] : c.letters) board[cell] = DecodeUtf8(letter).value().at(0);
        // The order of the expected traces matters. The search tries cells in ascending order, so
        // the trace starting at 1 comes before the one starting at 3 or 9.
        EXPECT_EQ(TracesOf(board, DecodeUtf8(c.word).value()), c.traces) << c.what;
    }
}

TEST(PathLevelChecks, NumberIsReadFromEndingsAndLists) {
    struct Case {
        const char* word;
        Number number;
    };
    const std::vector<Case> cases = {
        {"معلمون", Number::plural}, {"براكين", Number::plural},     {"مكتبات", Number::plural},
        {"حقائب", Number::plural},  {"مرضى", Number::plural},       {"سمكة", Number::singular},
        {"سكين", Number::singular}, {"ميكروفون", Number::singular}, {"عنكبوت", Number::singular},
        {"أصوات", Number::plural},
    };
    // Covers each route through NumberOf: حقائب is found in the plural list, سكين in the singular
    // list, أصوات is read from its ending ات, and عنكبوت ends in وت, which is no plural ending.
    for (const Case& c : cases) EXPECT_EQ(NumberOf(c.word), c.number) << c.word;
}

TEST(PathLevels, NoWordCanBeTracedAlongASecondPath) {
    std::optional<modes::path::path_content> content;
    try {
        // Goes through the game's loader instead of the raw JSON, so the search runs on the filled
        // cells the loader delivers.
        content = modes::path::load_path_content(kLevelsFile);
    } catch (const engine::content_error& e) {
        // FAIL returns from the test, so content is known to hold a value when the loop below
        // dereferences it.
        FAIL() << e.what();
    }
    for (const modes::path::level_content& level : content->levels) {
        Board board{};
        for (int cell = 1; cell <= modes::path::cell_count; ++cell) {
            // The loader's cells are indexed from 0 while board cells count from 1, hence the
            // shift by one.
            const auto letters = DecodeUtf8(level.cell[static_cast<size_t>(cell - 1)]);
            ASSERT_TRUE(letters && letters->size() == 1) << "level " << level.level << " cell " << cell;
            board[cell] = letters->front();
        }
        const auto paths = modes::path::level_words(level.level);
        // paths[k] and words[k] are read as a pair below, so unequal counts must end the test.
        ASSERT_EQ(paths.size(), level.words.size()) << "level " << level.level;
        for (size_t k = 0; k < paths.size(); ++k) {
            Trace own;
            for (const std::string& cell : core::split_path(paths[k])) own.push_back(std::stoi(cell));
            // A word that cannot be decoded becomes empty and has no traces, so the next
            // expectation reports it.
            const std::vector<Trace> traces = TracesOf(board, DecodeUtf8(level.words[k]).value_or(U""));
            EXPECT_NE(std::find(traces.begin(), traces.end(), own), traces.end())
                << "level " << level.level << ": \"" << level.words[k] << "\" is not spelled along its path "
                << paths[k];
            for (const Trace& trace : traces) {
                // A palindrome always has a second trace: باب on cells 1-2-3 also reads 3-2-1 and
                // is reported, although both use the same cells.
                if (trace == own) continue;
                ADD_FAILURE() << "level " << level.level << ": \"" << level.words[k] << "\" can also be traced along "
                              << TraceText(trace) << " (its path is " << paths[k]
                              << "); choose other words or filler letters";
            }
        }
    }
}

TEST(PathLevels, NoWordCarriesTheArticleUnlessItIsAName) {
    const json* levels = LevelArray();
    ASSERT_NE(levels, nullptr);
    for (size_t i = 0; i < levels->size(); ++i) {
        for (const std::string& w : WordsOf((*levels)[i])) {
            EXPECT_TRUE(!StartsWithArticle(w) || kNamesWithArticle.count(w))
                << "level " << kLayouts[i].level << ": \"" << w
                << "\" starts with the article; use the bare word, or list it with the names if the article "
                   "belongs to the name";
        }
    }
}

TEST(PathLevels, EachLevelKeepsOneGrammaticalNumber) {
    const json* levels = LevelArray();
    ASSERT_NE(levels, nullptr);
    for (size_t i = 0; i < levels->size(); ++i) {
        std::vector<std::string> singular, plural;
        for (const std::string& w : WordsOf((*levels)[i])) {
            // Names say nothing about number, so they join neither side.
            if (kNamesWithArticle.count(w)) continue;
            (NumberOf(w) == Number::plural ? plural : singular).push_back(w);
        }
        // A mix needs both kinds, so a level with one empty side has nothing to report.
        if (singular.empty() || plural.empty()) continue;
        std::string message = "level " + std::to_string(kLayouts[i].level) + " mixes numbers; plural:";
        for (const std::string& w : plural) message += " " + w;
        message += "; singular:";
        for (const std::string& w : singular) message += " " + w;
        ADD_FAILURE() << message << " (a broken plural needs its entry in kBrokenPlurals)";
    }
}

TEST(PathLevels, NameAndNumberListsAreUsedAndExplained) {
    const json* levels = LevelArray();
    ASSERT_NE(levels, nullptr);
    std::set<std::string> used;
    for (const json& level : *levels) {
        for (const std::string& w : WordsOf(level)) used.insert(w);
    }
    struct List {
        const char* name;
        const std::map<std::string, std::string>& entries;
        // A plain function pointer is enough, since the lambda in the table below captures
        // nothing.
        bool (*fits)(std::string_view);
        const char* fit_rule;
    };
    const std::vector<List> lists = {
        {"kNamesWithArticle", kNamesWithArticle, StartsWithArticle, "starts with the article"},
        {"kBrokenPlurals", kBrokenPlurals, [](std::string_view w) { return !EndsWithPluralEnding(w); },
         "does not end like a sound plural"},
        {"kSingularsWithPluralEnding", kSingularsWithPluralEnding, EndsWithPluralEnding, "ends like a sound plural"},
    };
    for (const List& list : lists) {
        for (const auto& [word, reason] : list.entries) {
            // Keeps the lists from outliving the content: when the last level using a word drops
            // it, its entry must go too.
            EXPECT_TRUE(used.count(word)) << list.name << ": \"" << word << "\" is used by no level; remove it";
            EXPECT_FALSE(reason.empty()) << list.name << ": \"" << word << "\" needs a reason";
            // An entry that does not fit its list has no proper use there. A word in
            // kBrokenPlurals that ends like a sound plural, for instance, would be read as plural
            // without being listed.
            EXPECT_TRUE(list.fits(word)) << list.name << ": \"" << word << "\" must be a word that " << list.fit_rule;
        }
    }
}

TEST(PathLevels, ThemesDoNotRepeat) {
    const json* levels = LevelArray();
    ASSERT_NE(levels, nullptr);
    std::map<std::string, int> first;
    for (size_t i = 0; i < levels->size(); ++i) {
        const json& level = (*levels)[i];
        if (!level.contains("theme") || !level["theme"].is_string()) continue;
        // emplace leaves an existing entry alone, so on a repeat it->second is still the first
        // level with that theme.
        const auto [it, fresh] = first.emplace(level["theme"].get<std::string>(), kLayouts[i].level);
        EXPECT_TRUE(fresh) << "level " << kLayouts[i].level << " repeats the theme of level " << it->second;
    }
}

TEST(PathLevels, NoWordComesBackInMoreThanTwoLevels) {
    const json* levels = LevelArray();
    ASSERT_NE(levels, nullptr);
    test::levels_by_word levels_of;
    for (size_t i = 0; i < levels->size(); ++i)
        for (const std::string& w : WordsOf((*levels)[i])) levels_of[w].insert(kLayouts[i].level);
    test::expect_no_word_in_more_than_two_levels(levels_of);
}

TEST(PathDictionary, EveryWordIsKnownOrAllowed) {
    const json* levels = LevelArray();
    ASSERT_NE(levels, nullptr);
    // Gathers the places by word, so a word used in several levels is handed over once with all
    // its levels.
    std::map<std::string, std::vector<std::string>> used_at;
    for (size_t i = 0; i < levels->size(); ++i)
        for (const std::string& w : WordsOf((*levels)[i]))
            used_at[w].push_back("level " + std::to_string(kLayouts[i].level));
    test::expect_words_in_dictionary(used_at, kAllowFile);
}

}  // namespace
