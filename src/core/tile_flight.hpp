#pragma once
#include <string_view>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace core {

// Flies its object in a straight line to a world position at `speed` canvas units a second, by the
// engine's frame time, so a flight takes as long at any frame rate. The step that would pass the
// destination puts the object exactly on it (transforms through scaled parents never land to the
// last bit otherwise); the flight ends on the frame after that, once the mode lets it land, so
// the end is seen with the tile at rest where it stopped.
//
// The modes' tile flights build on it: what a landing means, and what else changes on the way
// (a turn, a scale), is theirs.
class tile_flight : public engine::component {
public:
    float speed = 0;  // canvas units a second

    bool flying() const { return flying_; }
    engine::vec2 destination() const { return destination_; }

    void update() override;
    // A tile in flight keeps the window drawing.
    bool moving() const override { return flying_; }
    std::string_view type_name() const override { return "tile_flight"; }

protected:
    // Starts a flight to `to` (world position) from wherever the object is.
    void take_off(engine::vec2 to);
    // Moves the destination of the flight under way, as a target that moves does.
    void retarget(engine::vec2 to);
    // Whether the object has reached the destination of the current flight.
    bool on_destination() const;

    // Whether the flight may end now that the object is on its destination.
    virtual bool ready_to_land() const { return true; }
    // The flight has ended (on the frame after the object reached its destination).
    virtual void landed() {}
    // Every frame of the flight after the move, with that frame's seconds.
    virtual void flown(double /*seconds*/) {}

private:
    engine::vec2 destination_{};
    bool flying_ = false;
    bool on_destination_ = false;
};

}  // namespace core
