#pragma once
#include <string_view>

#include "core/board_trace.hpp"
#include "core/board_trace_input.hpp"
#include "core/found_words.hpp"
#include "core/word_path.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"

namespace core {

// Retires the tiles of a found word: the board input of type `Input` on each goes once the current
// event is handled, so the handler that found it (on one of those tiles) runs to its end; the
// tiles pulse one after another along the word.
void retire_word_tiles(const engine::component& asker, std::string_view word,
                       engine::component* (*input_of)(engine::game_object& tile));

// The board input of tap-to-spell, one on every tile: it takes the level's "move" and "win" sounds
// when the tile starts, stops the move sound when the pointer leaves the tile, and retires the
// tiles of a found word. The mode's state is class-wide: every tile of the board shares it.
class word_input : public engine::component {
public:
    void start() override;
    unsigned pointer_mask() const override {
        return engine::pointer_enter | engine::pointer_leave | engine::pointer_press | engine::pointer_release;
    }
    void on_pointer_leave(const engine::pointer_event&) override;

    // Retires the tiles of a found word (retire_word_tiles).
    virtual void retire_tiles(std::string_view word);

    std::string_view type_name() const override { return "tile_input"; }

protected:
    explicit word_input(word_mode_state& mode) : mode_(mode) {}

    word_mode_state& mode_;
};

// The board input of the modes whose words are found by tracing them (path-search, line-marking):
// the shared trace input, judged against the level's words, in list order and without stopping at
// the first. While it traces, the level's word strip shows the letters traced so far. A matched
// word is marked found by the mode, its tiles retired and the word counted; a miss gives the
// traced tiles their resting look, and a miss of two tiles or more shakes them as a wrong move.
class trace_input : public board_trace_input {
public:
    // Retires the tiles of a found word (retire_word_tiles).
    virtual void retire_tiles(std::string_view word);

    std::string_view type_name() const override { return "tile_input"; }

protected:
    trace_input(word_mode_state& mode, board_trace& trace) : board_trace_input(trace, mode.sounds, true), mode_(mode) {}

    // The mode's mark of a found word: the word at list position k (from 0).
    virtual void mark_found(std::size_t k) = 0;
    // Whether the traced path spells `word`: in its own order unless the mode says otherwise.
    virtual bool spells(std::string_view traced, std::string_view word) const { return same_path(traced, word); }

    word_mode_state& mode_;

private:
    void judge(std::string_view traced, const engine::pointer_event& e) override;
};

}  // namespace core
