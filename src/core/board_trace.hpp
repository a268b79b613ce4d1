#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/word_path.hpp"

namespace core {

// What a tile the pointer entered did to the trace.
struct trace_step {
    enum kind_t {
        none,    // no trace, or the tile is in it already: nothing changes
        added,   // the tile joined the end of the trace
        undone,  // the tile before the last: the finger went back, and the last tile left
    } kind = none;
    std::string dropped;  // the tile that left, for `undone`
};

// The player's trace across a board in word path form: started by a press on a live tile, grown
// by the tiles the pointer enters while pressed, handed over for judging at the release. Every
// tile of a board writes the same trace.
//
// A thumb wobbles: it slips out over the gap beside a tile and back, or a little way back over the
// edge it has just crossed. So a tile joins the trace once: entering the last tile again changes
// nothing, and entering any tile already traced changes nothing either, except (on a grid, where
// the way to the next tile never crosses the last but one) the one before the last, which undoes
// the last step, the way a player backs up over a word without lifting. On a ring of tiles the way
// from one tile to the next may cross one already traced, so there no tile undoes anything.
//
// A trace never outlives its press: `start` begins afresh even when the last press never saw its
// release (two presses in a row), and `take` leaves the state idle before the judging runs, so a
// judge that ends early cannot leave its path in the next trace.
class board_trace {
public:
    enum class going_back { undoes, changes_nothing };
    explicit board_trace(going_back back = going_back::undoes) : back_(back) {}

    bool active() const { return active_; }
    const word_path& path() const { return path_; }
    const std::vector<std::string>& cells() const { return cells_; }

    // Begins a trace at `cell`. Returns the path of a trace left without its release, whose tiles
    // the mode gives back their resting look.
    std::optional<word_path> start(std::string_view cell);
    // The pointer entered `cell` while pressed (see above); nothing while no trace is active.
    trace_step extend(std::string_view cell);
    // What extend(cell) would do, changing nothing: a mode plays its move sound only for a step.
    trace_step::kind_t step_for(std::string_view cell) const;
    // Ends the trace and returns its path; idle afterwards.
    word_path take();
    // Back to idle, dropping any path (tests, and a scene that goes).
    void reset();

private:
    going_back back_;
    bool active_ = false;
    word_path path_;
    std::vector<std::string> cells_;  // the path's cells
};

}  // namespace core
