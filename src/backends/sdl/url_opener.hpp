#pragma once
#include <string_view>

#include "engine/url_opener.hpp"

namespace sdl {

// Opens addresses with SDL_OpenURL (the desktop's handler, started without a shell).
class sdl_url_opener : public engine::url_opener {
public:
    void open(std::string_view url) override;
};

}  // namespace sdl
