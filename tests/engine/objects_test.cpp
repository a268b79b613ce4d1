#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "engine_test_support.hpp"

using namespace engine;
using test::journal;
using test::probe;

namespace {

struct objects : ::testing::Test {
    journal j;  // outlives the runtime, whose teardown still reports
    runtime rt;
    std::function<void(scene&)> build = [](scene&) {};
    void load() {
        rt.set_scene_list(
            {{"a", [this](scene& scene) { build(scene); }}, {"b", [](scene& scene) { scene.create("b_root"); }}});
        rt.load_scene_now(0);
    }
};

TEST_F(objects, lifecycle_runs_awake_for_the_whole_scene_then_start_before_update) {
    build = [this](scene& scene) {
        scene.create("one").add<probe>(j, "one");
        scene.create("two").add<probe>(j, "two");
    };
    load();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"one.awake", "two.awake"}));
    test::step(rt, 2);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"one.awake", "two.awake", "one.start", "two.start", "one.update",
                                                 "two.update", "one.update", "two.update"}));
}

TEST_F(objects, component_added_during_a_frame_starts_in_the_next) {
    struct spawner : component {
        journal* j;
        explicit spawner(journal& jj) : j(&jj) {}
        void update() override {
            if (rt().time().frame == 1) object().add<probe>(*j, "late");
        }
    };
    build = [this](scene& scene) { scene.create("s").add<spawner>(j); };
    load();
    test::step(rt);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"late.awake"}));
    test::step(rt);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"late.awake", "late.start", "late.update"}));
}

TEST_F(objects, inactive_object_wakes_when_first_shown) {
    build = [this](scene& scene) {
        auto& o = scene.create("hidden");
        o.add<probe>(j, "h");
        o.set_active(false);
    };
    load();
    test::step(rt);
    EXPECT_TRUE(j.lines.empty());
    rt.find("hidden");  // inactive: not found
    EXPECT_EQ(rt.find("hidden"), nullptr);
    rt.current_scene()->roots()[0]->set_active(true);
    test::step(rt);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"h.awake", "h.start", "h.update"}));
}

TEST_F(objects, lookups_follow_active_flags_and_renames) {
    build = [](scene& scene) {
        auto& parent = scene.create("parent");
        parent.create_child("child");
        scene.create("old_name");
    };
    load();
    struct lookup_case {
        std::function<void()> change;
        const char* name;
        bool found;
    };
    auto& parent = *rt.find("parent");
    auto& renamed = *rt.find("old_name");
    const lookup_case cases[] = {
        {[] {}, "child", true},
        {[&] { parent.set_active(false); }, "child", false},  // hidden through its parent
        {[&] { parent.set_active(true); }, "child", true},
        {[&] { renamed.set_name("new_name"); }, "old_name", false},
        {[] {}, "new_name", true},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(rt.find(c.name) != nullptr, c.found) << c.name;
    }
}

TEST_F(objects, require_ends_only_the_current_handler_with_a_warning) {
    struct needs_missing : component {
        int reached = 0;
        void update() override {
            ++reached;
            require("nowhere");
            reached += 100;  // never runs
        }
    };
    build = [](scene& scene) { scene.create("x").add<needs_missing>(); };
    load();
    log_capture log;
    test::step(rt, 3);
    auto* c = rt.find("x")->get<needs_missing>();
    EXPECT_EQ(c->reached, 3);  // each frame's update ran again
    EXPECT_EQ(log.count_at(log_level::warning), 3);
    ASSERT_FALSE(log.entries().empty());
    EXPECT_NE(log.entries()[0].line.find("nowhere"), std::string::npos);
}

TEST_F(objects, removals_take_effect_when_asked) {
    struct remover : component {
        when w;
        bool seen_alive_after = false;
        explicit remover(when ww) : w(ww) {}
        void update() override {
            if (rt().time().frame != 1) return;
            auto& target = require("target");
            target.remove<probe>(w);
            seen_alive_after = target.get<probe>() != nullptr;
        }
    };
    struct removal_case {
        when w;
        bool alive_right_after;
        bool target_updated_same_frame;
    };
    const removal_case cases[] = {
        {when::now, false, false},
        {when::after_event, true, false},  // gone once the update that asked has returned
        {when::end_of_frame, true, true},
    };
    for (const auto& c : cases) {
        journal jj;
        runtime r;
        r.set_scene_list({{"s", [&](scene& scene) {
                               scene.create("remover").add<remover>(c.w);
                               scene.create("target").add<probe>(jj, "t");
                           }}});
        r.load_scene_now(0);
        test::step(r);
        auto* rem = r.find("remover")->get<remover>();
        EXPECT_EQ(rem->seen_alive_after, c.alive_right_after);
        const bool updated = std::count(jj.lines.begin(), jj.lines.end(), "t.update") == 1;
        EXPECT_EQ(updated, c.target_updated_same_frame);
        EXPECT_EQ(r.find("target")->get<probe>(), nullptr);
        EXPECT_EQ(std::count(jj.lines.begin(), jj.lines.end(), "t.destroy"), 1);
    }
}

TEST_F(objects, removals_asked_while_the_sweep_destroys_take_effect_in_that_sweep) {
    // Asks for end-of-frame removals from its own on_destroy, while the sweep is removing it.
    struct cleaner : component {
        std::function<void(cleaner&)> on_gone;
        void on_destroy() override { on_gone(*this); }
    };
    struct sweep_case {
        const char* what;
        std::function<void(cleaner&)> on_gone;
        const char* also_gone;  // an object that must be gone once the frame is over, or null
    };
    const sweep_case cases[] = {
        {"a child of the object being destroyed",
         [](cleaner& cleanup) { cleanup.rt().destroy(*cleanup.object().child("child")); }, "child"},
        {"another component of the object being destroyed", [](cleaner& cleanup) { cleanup.object().remove<probe>(); },
         nullptr},
        {"an unrelated live object", [](cleaner& cleanup) { cleanup.rt().destroy(cleanup.rt().require("other")); },
         "other"},
    };
    for (const auto& c : cases) {
        journal jj;
        runtime rt;
        rt.set_scene_list({{"s", [&](scene& scene) {
                                auto& host = scene.create("host");
                                host.add<cleaner>().on_gone = c.on_gone;
                                host.add<probe>(jj, "host");
                                host.create_child("child").add<probe>(jj, "child");
                                scene.create("other").add<probe>(jj, "other");
                            }}});
        rt.load_scene_now(0);
        test::step(rt);
        rt.destroy(rt.require("host"));
        test::step(rt);
        // Nothing is left queued to refer to memory the sweep has already given back.
        EXPECT_TRUE(rt.idle()) << c.what;
        if (c.also_gone) {
            EXPECT_EQ(rt.find(c.also_gone), nullptr) << c.what;
        }
        test::step(rt, 2);
        EXPECT_EQ(std::count(jj.lines.begin(), jj.lines.end(), "host.destroy"), 1) << c.what;
    }
}

TEST_F(objects, destroy_now_hides_at_once_and_persistent_objects_survive_a_switch) {
    build = [this](scene& scene) {
        scene.create("keep").add<probe>(j, "keep");
        scene.create("drop").add<probe>(j, "drop");
        scene.create("gone");
    };
    load();
    rt.make_persistent(*rt.find("keep"));
    rt.destroy(*rt.find("gone"), when::now);
    EXPECT_EQ(rt.find("gone"), nullptr);
    rt.load_scene(1);
    test::step(rt);
    EXPECT_EQ(rt.current_scene_index(), 1);
    EXPECT_NE(rt.find("keep"), nullptr);
    EXPECT_EQ(rt.find("drop"), nullptr);
    EXPECT_NE(rt.find("b_root"), nullptr);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "drop.destroy"), 1);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "keep.destroy"), 0);
}

TEST_F(objects, a_scene_switch_saves_the_store) {
    auto store = std::make_unique<memory_preference_store>();
    auto* prefs = store.get();
    rt.set_prefs(std::move(store));
    load();
    const int before = prefs->flush_count();
    rt.prefs().set_int("LevelsUnlocked", 1);  // written without a flush, as a level's end does
    rt.load_scene(1);
    test::step(rt);
    EXPECT_EQ(prefs->flush_count(), before + 1);
}

TEST_F(objects, bad_scene_index_logs_and_stays) {
    load();
    log_capture log;
    rt.load_scene(7);
    test::step(rt);
    EXPECT_EQ(rt.current_scene_index(), 0);
    EXPECT_EQ(log.count_at(log_level::error), 1);
}

TEST_F(objects, component_ref_empties_when_its_component_goes) {
    build = [this](scene& scene) { scene.create("x").add<probe>(j, "x"); };
    load();
    component_ref<probe> ref(rt.find("x")->get<probe>());
    EXPECT_TRUE(ref);
    rt.load_scene(1);
    test::step(rt);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(objects, world_positions_compose_through_parents) {
    build = [](scene& scene) {
        auto& p = scene.create("p");
        p.transform().position = {100, 100};
        p.transform().rotation = 90;
        p.transform().scale = {2, 2};
        auto& c = p.create_child("c");
        c.transform().position = {10, 0};
    };
    load();
    auto& c = *rt.find("c");
    EXPECT_EQ(c.world_position(), (vec2{100, 120}));  // rotated onto +y, scaled by 2
    c.set_world_position({50, 50});
    EXPECT_EQ(c.world_position(), (vec2{50, 50}));
}

TEST_F(objects, a_scroll_view_draws_only_the_widgets_that_reach_into_it) {
    // A 200 x 200 view at (500, 500); children 100 x 100 at various places inside and around it.
    build = [](scene& scene) {
        auto& view = scene.create("view");
        view.transform().position = {500, 500};
        view.transform().size = {200, 200};
        view.add<scroll_view>();
        const std::pair<const char*, vec2> children[] = {
            {"inside", {0, 0}},      {"across_the_edge", {140, 0}}, {"touching_the_corner", {150, 150}},
            {"far_below", {0, 400}}, {"just_right", {151, 0}},      {"turned_into_view", {165, 0}},
        };
        for (auto [name, at] : children) {
            auto& c = view.create_child(name);
            c.transform().position = at;
            c.transform().size = {100, 100};
            c.add<image>("tile");
            if (std::string_view(name) == "turned_into_view") c.transform().rotation = 45;
            // A child of a hidden widget still draws where it is.
            if (std::string_view(name) == "far_below") {
                auto& back = c.create_child("back_inside");
                back.transform().position = {0, -400};
                back.add<image>("tile");
            }
        }
    };
    load();
    rt.frame(1.0 / 60);
    std::vector<std::string> drawn;
    for (const auto& d : rt.build_draw_list()) drawn.push_back(d.source->name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"inside", "across_the_edge", "touching_the_corner", "back_inside",
                                               "turned_into_view"}));
}

}  // namespace
