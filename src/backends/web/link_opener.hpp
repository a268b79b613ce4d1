#pragma once
#include <string_view>

#include "engine/url_opener.hpp"

namespace web {

// Opens an address in a new tab, cut off from the game's page: the other page gets neither a
// handle on this one (no opener) nor its address (no referrer).
class link_opener : public engine::url_opener {
public:
    void open(std::string_view url) override;
};

}  // namespace web
