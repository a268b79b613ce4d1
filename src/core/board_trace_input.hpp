#pragma once
#include <string_view>

#include "core/board_sounds.hpp"
#include "core/board_trace.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"

namespace core {

// The board input of every mode whose words are traced, one on every tile, over a trace that
// every tile of the board writes: a press starts the trace afresh (tiles of a trace whose release
// never came get their resting look back), entering a further tile while pressed extends it with
// the move sound (when "music_play" is 1), or undoes the last step where the trace allows that,
// and leaving a tile stops the move sound. The release (delivered to the tile where the press
// began) leaves the trace idle first, then hands the traced path to the mode to judge. Where the
// mode asks for it, the level's word strip shows the letters traced so far.
//
// The tile starts with the level's "move" and "win" sounds. A mode gives its looks and its
// judgement; everything else about the trace is here.
class board_trace_input : public engine::component {
public:
    void start() override;
    unsigned pointer_mask() const override {
        return engine::pointer_enter | engine::pointer_leave | engine::pointer_press | engine::pointer_release;
    }
    void on_pointer_press(const engine::pointer_event&) override;
    void on_pointer_enter(const engine::pointer_event&) override;
    void on_pointer_leave(const engine::pointer_event&) override;
    void on_pointer_release(const engine::pointer_event&) override;

protected:
    board_trace_input(board_trace& trace, board_sounds& sounds, bool shows_trace_word)
        : trace_(trace), sounds_(sounds), shows_trace_word_(shows_trace_word) {}

    // The mode's look of this tile in a trace.
    virtual void show_traced() = 0;
    // The mode's look of a tile given back by an undone step or by a trace whose release never
    // came (the pointer lost with the window).
    virtual void show_resting(engine::game_object& tile) = 0;
    // A press has started a trace on this tile, before its traced look.
    virtual void trace_started() {}
    // The last step was undone: `dropped` is no longer traced.
    virtual void step_undone(engine::game_object& dropped) { show_resting(dropped); }
    // The pointer left this tile; before the move sound stops.
    virtual void left() {}
    // The release reached this tile, with the trace idle again, before the path is judged.
    virtual void released() {}
    // The mode's verdict on a finished trace; `e.cancelled` when the pointer was lost.
    virtual void judge(std::string_view traced, const engine::pointer_event& e) = 0;
    // A traced tile by name: the board's, unless the mode's names repeat across its parts.
    virtual engine::game_object* traced_tile(std::string_view name) const { return find(name); }

    board_trace& trace_;
    board_sounds& sounds_;

private:
    void show_trace_word() const;
    bool shows_trace_word_;
};

}  // namespace core
