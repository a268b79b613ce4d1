#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"

namespace engine {

// The UI is one canvas of 1080 x 1920 reference units; backends scale and letterbox it.
inline constexpr vec2 canvas_size{1080, 1920};

enum class text_align { left, center, right };
// letters: the text face; title: the calligraphic face of display words (the game's name, a
// card's title), whose stroke contrast suits one word set large; heading: the text face's bold,
// even in weight whatever the letters, for lines such as a level's theme.
enum class font_face { letters, title, heading };

// A sprite drawn over the object's rect. Sprite names are the shapes the renderer draws at
// start-up ("tile", "circle", "star", "lock", "coin", "speaker_on", "speaker_off", "dots", "panel",
// "button", "bar"); an empty name fills the rect with the tint. A disabled image is not drawn.
class image : public component {
public:
    image() : component(widget_kind::image) {}
    explicit image(std::string sprite, ui_color tint = color32{255, 255, 255, 255})
        : component(widget_kind::image), sprite(std::move(sprite)), tint(tint) {}
    std::string sprite;
    ui_color tint = color32{255, 255, 255, 255};
    bool raycast_target = true;
    std::string_view type_name() const override { return "image"; }
};

// A label. The content is logical text, in reading order; the renderer lays it out in bidi runs
// and joins its letters when it draws it.
class text : public component {
public:
    text() : component(widget_kind::text) {}
    explicit text(std::string content, float size = 60, ui_color color = color32{40, 30, 20, 255})
        : component(widget_kind::text), content(std::move(content)), color(color), font_size(size) {}
    std::string content;
    ui_color color = color32{40, 30, 20, 255};
    float font_size = 60;  // canvas units
    text_align align = text_align::center;
    font_face face = font_face::letters;
    bool raycast_target = false;
    // The digits 0 to 9 are drawn as Arabic-Indic digits, as an Arabic game shows every number;
    // the content keeps what the game wrote, so numbers it reads back stay decimal. Latin labels
    // turn it off.
    bool arabic_indic_digits = true;
    // What is drawn: the content, its digits as above. Valid until the content next changes.
    std::string_view shown() const;
    std::string_view type_name() const override { return "text"; }

private:
    mutable std::string shown_;
    mutable std::string shown_from_;
};

// Calls its handlers when pressed and released over the same object, while interactable.
class button : public component {
public:
    std::vector<std::function<void()>> on_click;
    bool interactable = true;

    // What a tap does: each handler runs as its own event.
    void click();
    unsigned pointer_mask() const override { return pointer_press | pointer_release | pointer_click; }
    void on_pointer_click(const pointer_event&) override {
        if (interactable) click();
    }
    bool pressed() const { return pressed_; }
    void on_pointer_press(const pointer_event&) override { pressed_ = true; }
    void on_pointer_release(const pointer_event&) override { pressed_ = false; }
    std::string_view type_name() const override { return "button"; }

private:
    bool pressed_ = false;
};

// On a button: the back key presses it while it is shown and interactable (a level's back button,
// a panel's close button), so Escape goes back one screen the way a tap on it would.
class back_key_target : public component {
public:
    bool on_back() override {
        auto* b = object().get<button>();
        if (!b || !b->interactable) return false;
        b->click();
        return true;
    }
    std::string_view type_name() const override { return "back_key_target"; }
};

// Makes a click on `button` (an object with a button) call `fn` on `target`, for as long as the
// target lives. `fn` may be a member its class inherits.
template <class C>
void bind_click(game_object& button_object, C& target, void (std::type_identity_t<C>::*fn)());

// A progress bar: `value` from 0 to 1 fills the rect from the right (reading order). A draggable
// one is also a control: it takes the pointer, draws a knob at the end of the fill, sets `value`
// from where a press or a drag is (the right edge 0, the left edge 1) and then calls `on_change`.
class slider : public component {
public:
    slider() : component(widget_kind::slider) {}
    float value = 0;
    ui_color background = color32{60, 40, 30, 255};
    ui_color fill = color32{240, 190, 80, 255};
    bool draggable = false;
    ui_color knob = color32{255, 255, 255, 255};
    std::function<void(float)> on_change;
    // The finger lifted: the value it left is the one to keep.
    std::function<void(float)> on_release;

    unsigned pointer_mask() const override {
        return draggable ? pointer_press | pointer_drag | pointer_release : pointer_none;
    }
    void on_pointer_press(const pointer_event& event) override { drag_to(event.position); }
    void on_pointer_drag(const pointer_event& event) override { drag_to(event.position); }
    void on_pointer_release(const pointer_event&) override {
        if (on_release) on_release(value);
    }
    std::string_view type_name() const override { return "slider"; }

private:
    void drag_to(vec2 p);
};

// Shows its child `content` through its own rect; the normalized position runs from 0 (bottom) to
// 1 (top) vertically and 0 (left) to 1 (right) horizontally. Dragging scrolls it.
class scroll_view : public component {
public:
    scroll_view() : component(widget_kind::scroll_view) {}
    vec2 normalized_position{0, 1};
    game_object* content = nullptr;
    bool vertical = true;
    bool horizontal = false;

    // Places the content for the current normalized position.
    void layout();
    unsigned pointer_mask() const override { return pointer_press | pointer_drag | pointer_release; }
    void on_pointer_press(const pointer_event& event) override { last_ = event.position; }
    void on_pointer_drag(const pointer_event& event) override;
    void start() override { layout(); }
    void update() override { layout(); }
    std::string_view type_name() const override { return "scroll_view"; }

private:
    vec2 last_{};
};

// Marks the root of a UI tree. A canvas drawn in camera space follows the named camera; on this
// platform the one camera shows the whole reference canvas, so both modes draw the same.
class canvas : public component {
public:
    bool camera_space = false;
    std::string camera;
    void draw_in_camera_space(std::string camera_name) {
        camera_space = true;
        camera = std::move(camera_name);
    }
    std::string_view type_name() const override { return "canvas"; }
};

template <class C>
void bind_click(game_object& button_object, C& target, void (std::type_identity_t<C>::*fn)()) {
    button_object.require<button>().on_click.push_back([ref = component_ref<C>(&target), fn] {
        if (C* t = ref.get()) (t->*fn)();
    });
}

}  // namespace engine
