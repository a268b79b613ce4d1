#include "core/content_reader.hpp"

#include <fstream>
#include <iterator>

#include "core/letters.hpp"
#include "engine/errors.hpp"
#include "engine/log.hpp"

namespace core {
namespace {

constexpr std::size_t excerpt_limit = 40;  // bytes of a quoted value
constexpr std::size_t max_file_bytes = std::size_t(8) << 20;
constexpr int max_depth = 32;  // level files nest a few levels deep; anything deeper is broken

struct too_deep {};

const char* type_words(json::value_t type) {
    switch (type) {
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        case json::value_t::boolean: return "true or false";
        default: return "a number";
    }
}

}  // namespace

std::string content_reader::excerpt(std::string_view text) { return engine::quoted_excerpt(text, excerpt_limit); }

std::string content_reader::excerpt_of(const json& value) {
    return excerpt(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

content_reader::content_reader(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) fail("", "", "is missing");
    if (!std::filesystem::is_regular_file(file_, ec)) fail("", "", "is not a file");
    std::ifstream in(file_, std::ios::binary);
    if (!in) fail("", "", "cannot be read");
    std::string bytes;
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    } catch (const std::ios_base::failure& failure) {
        fail("", "", std::string("cannot be read (") + failure.code().message() + ")");
    }
    if (in.bad()) fail("", "", "cannot be read");
    if (bytes.size() > max_file_bytes) fail("", "", "is larger than a level file can be (8 MiB)");
    try {
        // Bounded before anything recurses over the document.
        doc_ = json::parse(bytes, [](int depth, json::parse_event_t, json&) {
            if (depth > max_depth) throw too_deep{};
            return true;
        });
    } catch (const too_deep&) {
        fail("", "", "nests deeper than " + std::to_string(max_depth) + " levels");
    } catch (const json::exception& error) {
        std::string what = error.what();
        // Drop the library's "[json.exception.parse_error.101] " tag; keep where and why.
        if (auto at = what.find("] "); what.starts_with("[json") && at != std::string::npos) what.erase(0, at + 2);
        fail("", "", "not valid JSON: " + excerpt(what));
    }
    if (!doc_.is_object()) fail("", "", std::string("must hold an object, not ") + doc_.type_name());
}

void content_reader::fail(const std::string& level, const std::string& field, const std::string& what) const {
    throw engine::content_error(file_.string(), level, field, what);
}

const json& content_reader::member(const json& entry, const std::string& level, const std::string& field,
                                   json::value_t type) const {
    if (!entry.is_object() || !entry.contains(field)) fail(level, field, "missing");
    const json& field_value = entry[field];
    const bool number_ok = type == json::value_t::number_integer && field_value.is_number_integer();
    if (field_value.type() != type && !number_ok)
        fail(level, field, std::string("must be ") + type_words(type) + ", not " + field_value.type_name());
    return field_value;
}

std::string content_reader::text(const json& entry, const std::string& level, const std::string& field) const {
    auto text = member(entry, level, field, json::value_t::string).get<std::string>();
    if (text.empty()) fail(level, field, "is empty");
    return text;
}

long long content_reader::whole_number(const json& entry, const std::string& level, const std::string& field,
                                       long long min, long long max) const {
    if (!entry.is_object() || !entry.contains(field)) fail(level, field, "missing");
    const json& field_value = entry[field];
    if (!field_value.is_number_integer()) fail(level, field, "must be a whole number, not " + excerpt_of(field_value));
    const long long whole =
        field_value.is_number_unsigned() && field_value.get<unsigned long long>() > (unsigned long long)max
            ? max + 1
            : field_value.get<long long>();
    if (whole < min || whole > max)
        fail(level, field,
             excerpt_of(field_value) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
    return whole;
}

const json& content_reader::array(const json& entry, const std::string& level, const std::string& field) const {
    return member(entry, level, field, json::value_t::array);
}

const json& content_reader::object(const json& entry, const std::string& level, const std::string& field) const {
    return member(entry, level, field, json::value_t::object);
}

std::vector<std::string> content_reader::word(const json& value, const std::string& level,
                                              const std::string& field) const {
    if (!value.is_string()) fail(level, field, std::string("must be a string, not ") + value.type_name());
    const auto& text = value.get_ref<const std::string&>();
    auto letters = base_letters(text);
    if (!letters || letters->empty())
        fail(level, field,
             "\"" + excerpt(text) + "\" must be Arabic base letters only (no diacritics, spaces or digits)");
    return *letters;
}

std::string content_reader::letter(const json& value, const std::string& level, const std::string& field) const {
    if (!value.is_string()) fail(level, field, std::string("must be a string, not ") + value.type_name());
    const auto& text = value.get_ref<const std::string&>();
    auto letters = base_letters(text);
    if (!letters || letters->size() != 1)
        fail(level, field, "\"" + excerpt(text) + "\" must be one Arabic base letter");
    return letters->front();
}

std::vector<const json*> content_reader::levels(int level_count) const {
    const json& list = array(doc_, "", "levels");
    std::vector<const json*> by_level(std::size_t(level_count), nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const std::string where = "#" + std::to_string(i + 1);
        if (!entry.is_object()) fail(where, "", std::string("must be an object, not ") + entry.type_name());
        if (!entry.contains("level")) fail(where, "level", "missing");
        const json& number = entry["level"];
        if (!number.is_number_integer()) fail(where, "level", "must be a whole number, not " + excerpt_of(number));
        const bool in_range = number.is_number_unsigned()
                                  ? number.get<unsigned long long>() <= (unsigned)level_count
                                  : number.get<long long>() >= 1 && number.get<long long>() <= level_count;
        if (!in_range || number.get<long long>() < 1)
            fail(where, "level",
                 excerpt_of(number) + " is not a level of this mode (1 to " + std::to_string(level_count) + ")");
        const auto index = std::size_t(number.get<long long>());
        if (by_level[index - 1]) fail(std::to_string(index), "level", "appears twice");
        by_level[index - 1] = &entry;
    }
    return by_level;
}

const json& content_reader::level(const std::vector<const json*>& levels, int number) const {
    if (number < 1 || number > int(levels.size()) || !levels[std::size_t(number - 1)])
        fail(std::to_string(number), "", "missing from the file");
    return *levels[std::size_t(number - 1)];
}

}  // namespace core
