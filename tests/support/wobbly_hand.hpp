#pragma once
// A thumb that does not hold still: it slides from tile centre to tile centre in small steps, each
// point off the straight line by a random wobble on both axes, and now and then dips sideways to
// the full wobble for a few steps (into the gap beside the line) or slips back a step or two over
// the edge it has just crossed before going on. Every point stays within `amplitude` of the line
// on each axis, so the amplitude is the wobble a word survives.
#include <cmath>
#include <random>
#include <vector>

#include "core/word_path.hpp"
#include "support/level_fixture.hpp"
#include "support/pointer.hpp"

namespace test {

struct wobble {
    float amplitude = 8;  // canvas units, on each axis
    float step = 4;       // canvas units between two points along the line
};

class wobbly_hand {
public:
    wobbly_hand(finger& f, std::uint32_t seed) : finger_(&f), rng_(seed) {}

    // Presses on the first centre, slides through the rest, lifts on the last: every point wobbles.
    void drag(const std::vector<engine::vec2>& centres, wobble w) {
        finger_->press(centres.front() + jitter(w.amplitude));
        for (std::size_t k = 1; k < centres.size(); ++k) segment(centres[k - 1], centres[k], w);
        finger_->release(centres.back() + jitter(w.amplitude));
    }

private:
    engine::vec2 jitter(float a) {
        std::uniform_real_distribution<float> d(-a, a);
        return {d(rng_), d(rng_)};
    }
    bool chance(int one_in) { return std::uniform_int_distribution<int>(1, one_in)(rng_) == 1; }

    void segment(engine::vec2 a, engine::vec2 b, wobble w) {
        const engine::vec2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        const int n = std::max(1, int(std::ceil(length / w.step)));
        const engine::vec2 along = d * (1.f / float(n));
        // Sideways to the line, at the full wobble: a dip towards the gap beside it.
        engine::vec2 side{-d.y / length, d.x / length};
        for (int i = 1; i <= n; ++i) {
            const engine::vec2 at = a + along * float(i);
            if (chance(12)) {
                const float toward = chance(2) ? 1.f : -1.f;
                for (int k = 0; k < 3; ++k) finger_->move(at + clamp_box(side * (toward * w.amplitude), w.amplitude));
            }
            if (i > 2 && chance(10)) {
                // Back over what was just crossed, then on again.
                finger_->move(at - along + jitter(w.amplitude));
                finger_->move(at - along * 2.f + jitter(w.amplitude));
                finger_->move(at - along + jitter(w.amplitude));
            }
            finger_->move(at + jitter(w.amplitude));
        }
    }
    // Keeps an offset within the box of the amplitude on each axis.
    static engine::vec2 clamp_box(engine::vec2 v, float a) { return {std::clamp(v.x, -a, a), std::clamp(v.y, -a, a)}; }

    finger* finger_;
    std::mt19937 rng_;
};

// The hands every word of a traced mode must survive: quick and slow at a wobble of 8 canvas units,
// and quick at twice that.
inline constexpr wobble thumbs[] = {{8, 4}, {8, 1}, {16, 4}};

// Opens levels 1 to `levels` in turn and drags each of their words (`words_of(level)`) with a
// wobbly hand of its own seed; returns "level: path" for every word that `words_left()` did not
// count as found.
template <class Words, class Left>
std::vector<std::string> words_missed(level_fixture& t, int levels, Words words_of, Left words_left, wobble w) {
    std::vector<std::string> missed;
    for (int level = 1; level <= levels; ++level) {
        t.open_scene(level);
        int k = 0;
        for (auto word : words_of(level)) {
            const int before = words_left();
            wobbly_hand(t.touch, std::uint32_t(level * 100 + ++k)).drag(centres(t.rt, core::split_path(word)), w);
            if (words_left() != before - 1) missed.push_back(std::to_string(level) + ": " + std::string(word));
        }
    }
    return missed;
}

// Every word of the mode's levels survives each of the thumbs.
template <class Words, class Left>
void expect_every_word_survives_the_thumbs(level_fixture& t, int levels, Words words_of, Left words_left) {
    for (const auto& w : thumbs) {
        SCOPED_TRACE("wobble " + std::to_string(w.amplitude) + ", steps of " + std::to_string(w.step));
        const auto missed = words_missed(t, levels, words_of, words_left, w);
        EXPECT_TRUE(missed.empty()) << missed.size() << " words missed, the first "
                                    << (missed.empty() ? "" : missed[0]);
    }
}

}  // namespace test
