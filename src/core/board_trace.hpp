#pragma once
#include <optional>
#include <string_view>

#include "core/word_path.hpp"

namespace core {

// The player's trace across a board in word path form: started by a press on a live tile, grown
// by the tiles the pointer enters while pressed, handed over for judging at the release. Every
// tile of a board writes the same trace.
//
// A trace never outlives its press: `start` begins afresh even when the last press never saw its
// release (two presses in a row), and `take` leaves the state idle before the judging runs, so a
// judge that ends early cannot leave its path in the next trace.
class board_trace {
public:
    bool active() const { return active_; }
    const word_path& path() const { return path_; }

    // Begins a trace at `cell`. Returns the path of a trace left without its release, whose tiles
    // the mode gives back their resting look.
    std::optional<word_path> start(std::string_view cell);
    // Adds a cell while a trace is active; does nothing otherwise.
    void extend(std::string_view cell);
    // Ends the trace and returns its path; idle afterwards.
    word_path take();
    // Back to idle, dropping any path (tests, and a scene that goes).
    void reset();

private:
    bool active_ = false;
    word_path path_;
};

}  // namespace core
