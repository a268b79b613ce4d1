#pragma once
#include "core/coin_purchase.hpp"
#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"

// What a hint shows when the balance cannot buy it, in every mode: the button goes grey and its
// price red, and a tap on it shakes it and opens a small card that offers the rewarded video.
namespace core {

// On a hint button: follows the stored balance (a purchase, a reward), so its look always says
// whether a tap buys the hint now.
class hint_price_look : public engine::component {
public:
    int price = 10;
    engine::object_ref offer;  // the level's "coins_offer"

    static constexpr engine::color32 short_tint{92, 98, 132, 255};
    static constexpr engine::color32 short_price{255, 128, 112, 255};
    static constexpr engine::color32 short_coin{150, 150, 160, 255};

    bool affordable() const;
    // What the look says now (tests).
    bool shows_affordable() const { return shows_affordable_; }

    void start() override;
    void update() override;
    unsigned pointer_mask() const override { return engine::pointer_press | engine::pointer_click; }
    // Read at the press, before the tap's purchase can spend the balance: the tap that buys the
    // last hint the balance covers is not answered with an offer.
    void on_pointer_press(const engine::pointer_event&) override { affordable_at_press_ = affordable(); }
    void on_pointer_click(const engine::pointer_event&) override;
    std::string_view type_name() const override { return "hint_price_look"; }

private:
    void show(bool affordable);
    engine::ui_color rest_tint_;
    engine::ui_color rest_price_;
    engine::ui_color rest_coin_;
    bool shows_affordable_ = true;
    bool started_look_ = false;
    bool affordable_at_press_ = true;
};

// The card "coins_offer", over the bottom row, where the hint that could not be bought was:
// "your coins are not enough; watch a video and earn 10 coins", with the watch button
// "offer_watch_button" (the frame's watch behaviour, as the bottom row's, and where that one is).
// It leaves the board and the panel free to play, and goes by itself after `shown_seconds`, at a
// tap on it, or with the back key.
class coins_offer : public engine::component {
public:
    static constexpr double shown_seconds = 5;

    void open();
    void close();
    void close_by_tap();
    bool is_open() const { return object().active_self(); }
    bool on_back() override;
    std::string_view type_name() const override { return "coins_offer"; }
};

struct coins_offer_parts {
    engine::game_object& card;          // "coins_offer", with the coins_offer
    engine::game_object& watch_button;  // "offer_watch_button", for the frame's watch behaviour
};
// The card, hidden, on the level's canvas `root`, over the row of `hint_button`.
coins_offer_parts build_coins_offer(engine::game_object& root, const engine::game_object& hint_button);

}  // namespace core
