#include "core/letter_tile.hpp"

#include "core/colors.hpp"
#include "engine/ui_build.hpp"

namespace core {
namespace {

constexpr float face_share = 0.84f;   // of the tile, for the tinted face
constexpr float inner_share = 0.86f;  // of the skin, inside its rim

bool at_rest(const engine::game_object& holder) {
    auto* img = holder.get<engine::image>();
    return !img || img->tint == colors::white;
}

}  // namespace

tile_style default_tile_style() {
    return {{100, 100}, colors::tile_rim, colors::tile_skin, colors::tile_letter, 64, false};
}

engine::game_object& build_letter_tile(engine::game_object& parent, const std::string& name, engine::vec2 position,
                                       const std::string& letter, const tile_style& style) {
    auto& tile = parent.create_child(name);
    tile.transform().position = position;
    tile.transform().size = style.size;
    // A trace shrinks the tile; the pointer must not leave it for that, or a slow drag across an
    // edge would leave and enter it again. The area is round, so a diagonal slide between two tiles
    // does not catch a neighbour's corner.
    tile.transform().hit_size = style.size;
    tile.transform().hit_round = true;
    tile.add<engine::image>("tile", colors::white);
    if (style.tinted_face) engine::build::picture(tile, "face", {0, 0}, style.size * face_share, "tile", colors::white);
    auto& skin = engine::build::picture(tile, "skin", {0, 0}, style.size, "tile", style.rim);
    engine::build::picture(skin, "skin_face", {0, 0}, style.size * inner_share, "tile", style.face);
    skin.add<resting_skin>();
    if (style.well > 0)
        engine::build::picture(tile, "well", {0, 0}, style.size * style.well, "tile", style.face)
            .add<tile_well>(style.well);
    engine::build::label(tile, "letter", {0, 0}, style.size, letter, style.letter_size, style.letter);
    return tile;
}

engine::text& letter_of(engine::game_object& tile) {
    if (auto* letter = tile.get<engine::text>()) return *letter;
    for (auto& ch : tile.children())
        if (auto* letter = ch->get_in_children<engine::text>()) return *letter;
    throw engine::missing_object(tile.name() + " (no letter)");
}

void tile_well::update() { object().transform().size = object().parent()->transform().size * share_; }

void resting_skin::update() {
    auto& tile = *object().parent();
    auto* face = tile.child("face");
    const bool rest = at_rest(tile) && (!face || at_rest(*face));
    const engine::vec2 size = tile.transform().size;
    object().transform().size = size;
    for (auto* part : {&object(), object().child("skin_face")}) {
        if (!part) continue;
        if (auto* img = part->get<engine::image>()) img->set_enabled(rest);
    }
    if (auto* inner = object().child("skin_face")) inner->transform().size = size * inner_share;
    if (face) face->transform().size = size * face_share;
}

}  // namespace core
