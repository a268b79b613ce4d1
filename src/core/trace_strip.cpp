#include "core/trace_strip.hpp"

#include "core/colors.hpp"
#include "engine/ui.hpp"
#include "engine/ui_build.hpp"

namespace core {

engine::game_object& build_trace_strip(engine::game_object& root) {
    auto& strip = engine::build::picture(root, "trace_strip", {0, above_board_y}, {640, 92}, "button", colors::bar);
    engine::build::label(strip, "trace_strip_text", {0, -4}, {600, 84}, "", 60, colors::gold);
    strip.set_active(false);
    return strip;
}

void show_traced_letters(const engine::runtime& rt, const std::vector<std::string>& letters) {
    auto* strip = rt.find_any("trace_strip");
    if (!strip) return;
    std::string word;
    for (const auto& letter : letters) word += letter;
    strip->set_active(!word.empty());
    if (auto* text = strip->get_in_children<engine::text>()) text->content = word;
}

}  // namespace core
