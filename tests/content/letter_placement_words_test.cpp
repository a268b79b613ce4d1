// Guards the letter-placement content: every level's word is a common word the player can spell
// from its tiles without guessing a spelling, the first clue does not give it away, the decoys spell
// no other word of the theme, the levels grow harder, and every word shown is known to the Arabic
// hunspell dictionary (or allow-listed).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/letters.hpp"
#include "support/dictionary.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path root = HUROOF_SOURCE_DIR;
const fs::path levels_file = root / "assets/levels/letter_placement.json";
const fs::path allow_file = root / "assets/levels/letter_placement_allow.txt";

struct level {
    int number = 0;
    std::string theme, answer;
    std::vector<std::string> letters, tiles, clues, clue_kinds;
    int slots = 0;
};

std::vector<std::string> strings(const json& list) {
    std::vector<std::string> out;
    for (const auto& v : list) out.push_back(v.get<std::string>());
    return out;
}

std::vector<level> levels() {
    std::ifstream in(levels_file);
    const json doc = json::parse(in);
    std::vector<level> out;
    for (const auto& e : doc.at("levels")) {
        level l;
        l.number = e.at("level").get<int>();
        l.theme = e.at("theme").get<std::string>();
        l.answer = e.at("answer").get<std::string>();
        l.letters = core::base_letters(l.answer).value_or(std::vector<std::string>{});
        l.slots = e.at("slots").get<int>();
        l.tiles = strings(e.at("tiles"));
        l.clues = strings(e.at("clues"));
        l.clue_kinds = strings(e.at("clue_kinds"));
        out.push_back(l);
    }
    return out;
}

std::vector<std::string> words_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

TEST(letter_placement_levels, twenty_levels_in_order_each_spelt_only_one_way) {
    const auto all = levels();
    ASSERT_EQ(all.size(), 20u);
    // Letters whose spelling players across the region write more than one way.
    const std::set<std::string> variant_prone = {"ء", "أ", "إ", "آ", "ؤ", "ئ", "ة", "ى"};
    std::set<std::string> answers, themes;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& l = all[i];
        SCOPED_TRACE("level " + std::to_string(l.number));
        EXPECT_EQ(l.number, int(i + 1));
        ASSERT_FALSE(l.letters.empty()) << "\"" << l.answer << "\" is not base letters";
        EXPECT_FALSE(l.answer.starts_with("ال")) << "a bare word, without the article";
        for (const auto& letter : l.letters)
            EXPECT_FALSE(variant_prone.count(letter)) << "\"" << l.answer << "\" holds " << letter;
        EXPECT_EQ(l.slots, int(l.letters.size())) << "no slot stays hidden in the game's own levels";
        EXPECT_TRUE(answers.insert(l.answer).second) << "\"" << l.answer << "\" is used twice";
        EXPECT_TRUE(themes.insert(l.theme).second) << "theme \"" << l.theme << "\" is used twice";
        EXPECT_EQ(l.clues.size(), l.clue_kinds.size());
    }
}

TEST(letter_placement_levels, tiles_hold_the_answer_and_decoys_and_never_read_it_in_order) {
    for (const auto& l : levels()) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        std::multiset<std::string> spare(l.tiles.begin(), l.tiles.end());
        for (const auto& letter : l.letters) {
            const auto it = spare.find(letter);
            ASSERT_NE(it, spare.end()) << "no tile left for " << letter;
            spare.erase(it);
        }
        EXPECT_FALSE(spare.empty()) << "a level needs decoy tiles";
        // No two neighbouring tiles are neighbours in the answer, read either way.
        for (std::size_t t = 0; t + 1 < l.tiles.size(); ++t)
            for (std::size_t a = 0; a + 1 < l.letters.size(); ++a) {
                const bool forwards = l.tiles[t] == l.letters[a] && l.tiles[t + 1] == l.letters[a + 1];
                const bool backwards = l.tiles[t] == l.letters[a + 1] && l.tiles[t + 1] == l.letters[a];
                EXPECT_FALSE(forwards || backwards) << "tiles " << t << " and " << t + 1 << " read part of the answer";
            }
    }
}

// Whether `clue` holds three letters of `answer` in a row.
bool shares_three_in_a_row(const std::vector<std::string>& clue, const std::vector<std::string>& answer) {
    for (std::size_t i = 0; i + 3 <= clue.size(); ++i)
        if (std::search(answer.begin(), answer.end(), clue.begin() + long(i), clue.begin() + long(i) + 3) !=
            answer.end())
            return true;
    return false;
}

TEST(letter_placement_levels, the_card_open_from_the_start_shares_no_three_letters_in_a_row_with_the_answer) {
    for (const auto& l : levels()) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        ASSERT_FALSE(l.clues.empty());
        for (const auto& word : words_of(l.clues.front()))
            EXPECT_FALSE(
                shares_three_in_a_row(core::base_letters(word).value_or(std::vector<std::string>{}), l.letters))
                << "the first card \"" << l.clues.front() << "\" gives away three letters of \"" << l.answer
                << "\" in a row";
    }
}

// Other words of each level's theme with as many letters as its slots: a player who fills the slots
// with one of them has a fair reason to think it right, so the tiles must not spell any.
const std::map<int, std::vector<std::string>> theme_neighbours = {
    {1, {"نجم", "شمس", "بدر", "غيم", "برق", "فلك"}},
    {2, {"مطر", "برد", "ريح", "غيم", "رعد", "ندى"}},
    {3, {"ملف", "حبر", "لوح", "ورق"}},
    {4, {"حمار", "غزال", "أرنب", "ثعلب", "خروف"}},
    {5, {"حمام", "صالة", "شرفة", "مدخل", "مخزن"}},
    {6, {"ربيع", "شتاء"}},
    {7, {"مريض", "دواء", "حقنة"}},
    {8, {"حمامة", "نعامة", "ببغاء", "كروان", "يمامة"}},
    {9, {"مركبة", "مسبار"}},
    {10, {"ملعقة", "إبريق"}},
    {11, {"صنوبر", "ليمون"}},
    {12, {"خنزير"}},
    {13, {"أقحوان"}},
    {14, {"مهرجان"}},
    {15, {"متوازي"}},
    {16, {"زعفران"}},
};

TEST(letter_placement_levels, the_tiles_spell_no_other_word_of_the_theme) {
    std::set<std::string> all;
    for (const auto& [n, words] : theme_neighbours) all.insert(words.begin(), words.end());
    EXPECT_EQ(test::unknown_to_hunspell(all), std::set<std::string>{}) << "every neighbour is a real word";
    for (const auto& l : levels()) {
        const auto it = theme_neighbours.find(l.number);
        if (it == theme_neighbours.end()) continue;
        SCOPED_TRACE("level " + std::to_string(l.number));
        for (const auto& word : it->second) {
            const auto letters = core::base_letters(word).value_or(std::vector<std::string>{});
            EXPECT_EQ(letters.size(), l.letters.size()) << "\"" << word << "\" does not fit the slots";
            EXPECT_NE(word, l.answer);
            std::multiset<std::string> spare(l.tiles.begin(), l.tiles.end());
            bool spelt = true;
            for (const auto& letter : letters) {
                const auto tile = spare.find(letter);
                if (tile == spare.end())
                    spelt = false;
                else
                    spare.erase(tile);
            }
            EXPECT_FALSE(spelt) << "the tiles also spell \"" << word << "\", a wrong answer that fits the theme";
        }
    }
}

TEST(letter_placement_levels, the_word_and_the_pile_of_tiles_never_shrink_from_one_level_to_the_next) {
    const auto all = levels();
    for (std::size_t i = 1; i < all.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(all[i].number));
        EXPECT_GE(all[i].letters.size(), all[i - 1].letters.size());
        EXPECT_GE(all[i].tiles.size(), all[i - 1].tiles.size());
    }
    EXPECT_GT(all.back().letters.size(), all.front().letters.size());
    EXPECT_GT(all.back().tiles.size() - all.back().letters.size(),
              all.front().tiles.size() - all.front().letters.size());
}

TEST(letter_placement_dictionary, every_word_shown_is_known_or_allowed) {
    std::map<std::string, std::vector<std::string>> used_at;
    for (const auto& l : levels()) {
        const std::string where = "level " + std::to_string(l.number);
        used_at[l.answer].push_back(where + " answer");
        for (const auto& w : words_of(l.theme)) used_at[w].push_back(where + " theme");
        for (std::size_t k = 0; k < l.clues.size(); ++k) {
            for (const auto& w : words_of(l.clues[k])) used_at[w].push_back(where + " clue " + std::to_string(k));
            for (const auto& w : words_of(l.clue_kinds[k])) used_at[w].push_back(where + " kind " + std::to_string(k));
        }
    }
    test::expect_words_in_dictionary(used_at, allow_file);
}

}  // namespace
