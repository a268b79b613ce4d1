#pragma once
#include <string_view>

#include "core/board_trace.hpp"
#include "core/found_words.hpp"
#include "core/word_path.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"

namespace core {

// The board input of a word mode, one on every tile: it takes the level's "move" and "win" sounds
// when the tile starts, stops the move sound when the pointer leaves the tile, and retires the
// tiles of a found word. The mode's state is class-wide: every tile of the board shares it.
class word_input : public engine::component {
public:
    void start() override;
    unsigned pointer_mask() const override {
        return engine::pointer_enter | engine::pointer_leave | engine::pointer_press | engine::pointer_release;
    }
    void on_pointer_leave(const engine::pointer_event&) override;

    // Retires the tiles of a found word: their board inputs go once the current event is handled,
    // so the handler that found it (on one of those tiles) runs to its end; the tiles pulse one
    // after another along the word.
    virtual void retire_tiles(std::string_view word);

    std::string_view type_name() const override { return "tile_input"; }

protected:
    explicit word_input(word_mode_state& mode) : mode_(mode) {}
    // The pointer left this tile; before the move sound stops.
    virtual void left() {}

    word_mode_state& mode_;
};

// The board input of the modes whose words are traced (path-search, line-marking): a press starts
// the player's trace, entering further tiles while pressed extends it (with the move sound when
// "music_play" is 1), and the release (delivered to the tile where the press began) judges it
// against the level's words, in list order and without stopping at the first. While it traces, the
// level's word strip shows the letters traced so far. A matched word is
// marked found by the mode, its tiles retired and the word counted; a miss gives the traced tiles
// their resting look, and a miss of two tiles or more shakes them as a wrong move. The trace is class-wide too: every
// tile writes the same one.
class trace_input : public word_input {
public:
    void on_pointer_enter(const engine::pointer_event&) override;
    void on_pointer_press(const engine::pointer_event&) override;
    void on_pointer_release(const engine::pointer_event&) override;

protected:
    trace_input(word_mode_state& mode, board_trace& trace) : word_input(mode), trace_(trace) {}

    // The mode's look of this tile in a trace.
    virtual void show_traced() = 0;
    // The mode's look of a tile given back by a missed trace, or by a trace whose release never
    // came (the pointer lost with the window).
    virtual void show_resting(engine::game_object& tile) const = 0;
    // The mode's mark of a found word: the word at list position k (from 0).
    virtual void mark_found(std::size_t k) = 0;
    // The release reached this tile, before the trace is judged.
    virtual void released() {}
    // Whether the traced path spells `word`: in its own order unless the mode says otherwise.
    virtual bool spells(std::string_view traced, std::string_view word) const { return same_path(traced, word); }

    board_trace& trace_;

private:
    void show_trace_word() const;
};

}  // namespace core
