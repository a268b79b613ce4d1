#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.hpp"

namespace ads {

// A store package identifier: two or more segments of [A-Za-z][A-Za-z0-9_]* joined by '.'.
bool is_package_name(std::string_view id);
// RFC 3986 percent-encoding; only unreserved characters stay as they are.
std::string percent_encode(std::string_view text);
// "<store>/store/apps/details?id=<identifier>", or nothing when `package_id` is not a package
// name, so no outside text can reshape the address.
std::optional<std::string> store_page_address(std::string_view store, std::string_view package_id);
// Hands the store page to the platform's opener; a bad identifier is refused with a log error.
void open_store_page(engine::runtime& rt, std::string_view store, std::string_view package_id);

// The build's defaults are placeholders (a ".invalid" store host, "com.example." packages) until
// the game has real listings: a link left at them is hidden rather than opening a dead address.
bool is_placeholder_link(std::string_view store, std::string_view package_id);

// Opens this game's store page. Settings default to the build's.
class own_store_link : public engine::component {
public:
    own_store_link();
    std::string store;
    std::string package_id;
    void start() override;
    void open();
    std::string_view type_name() const override { return "own_store_link"; }
};

// Opens the store page of the maker's other game.
class other_game_link : public engine::component {
public:
    other_game_link();
    std::string store;
    std::string package_id;
    void start() override;
    void open();
    std::string_view type_name() const override { return "other_game_link"; }
};

// Binds a button's click to the link: a own_store_link or a other_game_link on it (a button is added when it has none).
own_store_link& attach_own_store_link(engine::game_object& button);
other_game_link& attach_other_game_link(engine::game_object& button);

}  // namespace ads
