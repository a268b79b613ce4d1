#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// Reading a mode's level file: one JSON document holding {"levels": [{"level": 1, ...}, ...]}.
// Every problem throws one engine::content_error naming the file, the level and the field, and
// quotes at most a short excerpt of a bad value, so a broken file is fixed in one look.
namespace core {

using json = nlohmann::json;

class content_reader {
public:
    // Reads and parses the file.
    explicit content_reader(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }

    // The entries of "levels", by level number: entry n - 1 is level n, null when the file lacks
    // it. Each entry must be an object whose "level" is a number from 1 to `level_count`, once.
    std::vector<const json*> levels(int level_count) const;
    // Level n of such a list; a level missing from the file fails here, so a file is checked in
    // level order.
    const json& level(const std::vector<const json*>& levels, int number) const;

    [[noreturn]] void fail(const std::string& level, const std::string& field, const std::string& what) const;

    // Typed members; a missing member or one of another type fails naming it.
    const json& member(const json& entry, const std::string& level, const std::string& field, json::value_t type) const;
    std::string text(const json& entry, const std::string& level, const std::string& field) const;  // non-empty
    long long whole_number(const json& entry, const std::string& level, const std::string& field, long long min,
                           long long max) const;
    const json& array(const json& entry, const std::string& level, const std::string& field) const;
    const json& object(const json& entry, const std::string& level, const std::string& field) const;

    // A word of base letters (U+0621 to U+064A, no marks or spaces), split into its letters.
    std::vector<std::string> word(const json& value, const std::string& level, const std::string& field) const;
    // One base letter.
    std::string letter(const json& value, const std::string& level, const std::string& field) const;

    // A value for an error message: its JSON text, cut short.
    static std::string excerpt_of(const json& value);
    static std::string excerpt(std::string_view text);

private:
    std::filesystem::path file_;
    json doc_;
};

}  // namespace core
