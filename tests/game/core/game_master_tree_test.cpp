// Node operations, viewport metrics, the scene switch and signal wiring of GameMaster.
#include <gtest/gtest.h>

#include "game_master_env.hpp"
#include "engine/core/timer.hpp"
#include "engine/render/node_2d.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/scene/packed_scene.hpp"

namespace game {
namespace {

using testing::GameMasterEnv;
using testing::LogCapture;

// Most tests here build a fresh GameMasterEnv, hang a few nodes under the tree's root, call one
// operation of the master and compare the state before and after env.frame(). That step matters
// because deferred frees, deferred calls and the scene switch take effect in it. Whether a node is
// attached is read from its parent's child count, and whether it still exists from a weak handle,
// since the two can differ until the frame ends. A LogCapture is opened just before the calls
// whose messages are counted, so that setup adds no lines to it.
TEST(GameMasterTree, TestViewportSetsMetrics) {
    GameMasterEnv env;
    env.master().responsive_test_viewport({375, 812});
    EXPECT_EQ(env.master().viewport_size, Vector2(375, 812));
    // The centre holds half the width and a y of 0: 375 / 2 = 187.5, while the height of 812 plays
    // no part in it.
    EXPECT_EQ(env.master().viewport_center, Vector2(187.5f, 0));
    LogCapture log;
    env.master().responsive_test_viewport({0, 0});  // refused, metrics kept
    EXPECT_EQ(env.master().viewport_size, Vector2(375, 812));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(GameMasterTree, NamedTestViews) {
    // The result is compared while still wrapped: an empty optional equals no size, so an unknown
    // name would fail the check instead of being dereferenced. The next line shows that a name
    // with the "view_" prefix is found too.
    EXPECT_EQ(GameMaster::named_test_view("iphone_11"), Vector2i(375, 812));
    EXPECT_EQ(GameMaster::named_test_view("view_ipad_10"), Vector2i(810, 1080));
    EXPECT_FALSE(GameMaster::named_test_view("toaster").has_value());
}

TEST(GameMasterTree, FreeRemoveNodeImmediateDetachesAtOnce) {
    GameMasterEnv env;
    auto& parent = env.tree().get_root().add_new_child<eg::Node>("parent");
    eg::Node& a = parent.add_new_child<eg::Node>("a");
    eg::Node& b = parent.add_new_child<eg::Node>("b");
    // The handles are taken before the frees because the references a and b dangle once the frame
    // has run; from then on the handles alone may be asked about the nodes.
    eg::WeakHandle<eg::Node> wa(&a), wb(&b);
    env.master().free_remove_node(&parent, &a, true);
    env.master().free_remove_node(&parent, &b, false);
    EXPECT_EQ(parent.get_child_count(), 1);  // a left at once, b stays until the end of the frame
    // Detached is not yet freed: a has left its parent but lives until the frame ends, so a caller
    // may still touch it in this frame.
    EXPECT_TRUE(wa);
    env.frame();
    EXPECT_FALSE(wa);
    EXPECT_FALSE(wb);
    EXPECT_EQ(parent.get_child_count(), 0);
}

TEST(GameMasterTree, ADetachedChildLivesThroughTheDeferredCallsOfItsFrame) {
    GameMasterEnv env;
    auto& parent = env.tree().get_root().add_new_child<eg::Node>("parent");
    eg::WeakHandle<eg::Node> child(&parent.add_new_child<eg::Node>("child"));
    env.master().free_remove_node(&parent, child.get(), true);
    // Starts false, so the test fails both when the deferred call finds the child gone and when
    // the call never runs.
    bool alive_in_deferred_call = false;
    // Queued after the free, so it would see a deletion that ran along with the deferred calls.
    // The captured locals outlive the call, because the frame that runs it is stepped inside this
    // test.
    env.tree().call_deferred([&] { alive_in_deferred_call = static_cast<bool>(child); });
    env.frame();
    EXPECT_TRUE(alive_in_deferred_call);
    EXPECT_FALSE(child);
}

TEST(GameMasterTree, FreeRemoveNodeCallRunsTheCallbackWhileTheChildIsStillAttached) {
    GameMasterEnv env;
    auto& parent = env.tree().get_root().add_new_child<eg::Node>("parent");
    eg::Node& child = parent.add_new_child<eg::Node>("child");
    // -1 can't be a child count, so it tells a callback that never ran from one that ran after the
    // child had left, which would store 0.
    int children_in_callback = -1;
    env.master().free_remove_node_call(&parent, &child, true, [&] { children_in_callback = parent.get_child_count(); });
    // The callback has already run when the call returns, without a frame in between: it saw 1
    // child, and the immediate detach then left 0.
    EXPECT_EQ(children_in_callback, 1);
    EXPECT_EQ(parent.get_child_count(), 0);
}

TEST(GameMasterTree, FreeChildrenNodesDetachesEveryChildAtOnceAndFreesThemAtTheEndOfTheFrame) {
    GameMasterEnv env;
    auto& parent = env.tree().get_root().add_new_child<eg::Node>("parent");
    std::vector<eg::WeakHandle<eg::Node>> children;
    for (const char* name : {"a", "b", "c"}) children.emplace_back(&parent.add_new_child<eg::Node>(name));
    env.master().free_children_nodes(&parent);
    EXPECT_EQ(parent.get_child_count(), 0);
    // The handles must still hold here and be empty after the frame: the parent is cleared at
    // once, the nodes themselves go later.
    for (const auto& c : children) EXPECT_TRUE(c);
    env.frame();
    for (const auto& c : children) EXPECT_FALSE(c);
}

TEST(GameMasterTree, FreeNodesAndClearArrayDetachesAsToldAndEmptiesTheList) {
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "immediate" : "at the end of the frame");
        // A new environment for each pass, so that nodes and pending frees of the immediate pass
        // can't change the counts of the deferred one.
        GameMasterEnv env;
        auto& parent = env.tree().get_root().add_new_child<eg::Node>("parent");
        eg::Node& a = parent.add_new_child<eg::Node>("a");
        eg::Node& b = parent.add_new_child<eg::Node>("b");
        // Not in the list, so it must survive both passes; it shows that the call frees what it is
        // given and not whatever the parent holds.
        parent.add_new_child<eg::Node>("kept");
        eg::WeakHandle<eg::Node> wa(&a), wb(&b);
        Array list{Variant(static_cast<eg::Object*>(&a)), Variant(static_cast<eg::Object*>(&b))};
        env.master().free_nodes_and_clear_array(&parent, list, immediate);
        // The list is emptied before the frame in both modes, so no entry is left pointing at a
        // node that the frame frees.
        EXPECT_TRUE(list.empty());
        // Of three children two are listed: detached at once they leave 3 - 2 = 1, otherwise the
        // three stay until the frame has run.
        EXPECT_EQ(parent.get_child_count(), immediate ? 1 : 3);
        env.frame();
        EXPECT_FALSE(wa);
        EXPECT_FALSE(wb);
        ASSERT_EQ(parent.get_child_count(), 1);
        EXPECT_EQ(parent.get_child(0)->get_name(), "kept");
    }
}

TEST(GameMasterTree, NewBaseNodeIsTheLastChildOwnedByItsParentAndFoundBySearch) {
    GameMasterEnv env;
    auto scene = std::make_unique<eg::Node>();
    scene->set_name("Scene");
    // The raw pointer is taken before the move, which leaves the unique_ptr empty and makes the
    // tree the owner of the scene.
    eg::Node* root = scene.get();
    env.tree().set_current_scene(std::move(scene));
    // An older sibling, without which the check for the last child would hold wherever the timer
    // was put.
    root->add_new_child<eg::Node>("first");
    eg::Node* timer = env.master().new_base_node(root, "Timer");
    ASSERT_NE(dynamic_cast<eg::Timer*>(timer), nullptr);
    EXPECT_EQ(root->get_child(-1), timer);
    EXPECT_EQ(timer->get_owner(), root);
    EXPECT_EQ(root->find_child(timer->get_name()), timer);  // owned, so the search sees it
    EXPECT_TRUE(dynamic_cast<eg::Timer*>(timer)->is_stopped());  // the kind's defaults

    LogCapture log;
    EXPECT_EQ(env.master().new_base_node(root, "NoSuchKind"), nullptr);
    // Still "first" and the timer: an unknown kind yields null and one log line, and leaves the
    // parent as it was.
    EXPECT_EQ(root->get_child_count(), 2);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(GameMasterTree, CollectingChildrenTakesEveryKind) {
    GameMasterEnv env;
    auto& parent = env.tree().get_root().add_new_child<eg::Node>("parent");
    parent.add_new_child<eg::Node>("n");
    parent.add_new_child<eg::Node2D>("n2d");
    parent.add_new_child<eg::Timer>("t");
    Array list;
    // None of the three children is a Sprite2D, yet all three are collected: this call doesn't
    // filter by the kind it is given, unlike the recursive one tested below.
    env.master().find_and_push_back_variants_to_array(&parent, "Sprite2D", list);
    EXPECT_EQ(list.size(), 3u);
}

TEST(GameMasterTree, RecursiveCollectionFiltersByKindOverOwnedNodes) {
    GameMasterEnv env;
    auto& parent = env.tree().get_root().add_new_child<eg::Node>("parent");
    // Made by the master and not by add_new_child, because new_base_node also sets the owner,
    // which the recursive walk requires.
    eg::Node* holder = env.master().new_base_node(&parent, "Node2D");
    ASSERT_NE(holder, nullptr);
    eg::Node* sprite = env.master().new_base_node(holder, "Sprite2D");
    holder->add_new_child<eg::Sprite2D>("unowned");  // no owner: skipped
    Array list;
    env.master().push_back_recursive_variants(&parent, "Node2D", list);
    // A request for "Node2D" yields the Sprite2D as well, so derived kinds match, and a node comes
    // before its descendants. The parent is a plain Node and is left out.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].as_object(), holder);
    EXPECT_EQ(list[1].as_object(), sprite);
}

TEST(GameMasterTree, NodeStateHidesAndDisables) {
    GameMasterEnv env;
    auto& n = env.tree().get_root().add_new_child<eg::Node2D>("n");
    env.master().set_node_state(&n, false);
    EXPECT_FALSE(n.is_visible());
    EXPECT_EQ(n.get_process_mode(), eg::ProcessMode::Disabled);
    env.master().set_node_state(&n, true);
    EXPECT_TRUE(n.is_visible());
    // Enabling goes back to Inherit, so the node follows its parent's mode again.
    EXPECT_EQ(n.get_process_mode(), eg::ProcessMode::Inherit);
}

TEST(GameMasterTree, DeferredSceneChangeKeepsThePauseFlag) {
    GameMasterEnv env;
    eg::Node scene_root;
    scene_root.set_name("Next");
    Ref<eg::PackedScene> packed = eg::PackedScene::pack(scene_root);
    ASSERT_TRUE(packed);
    // Set before the switch, so that a change of scene which cleared the flag would show at the
    // end. The switch itself must also go through while the tree is paused.
    env.tree().set_pause(true);
    env.master().deferred_scene_change(packed);
    // Nothing is current until the frame runs: code that follows the call in the same frame can't
    // count on the new scene.
    EXPECT_EQ(env.tree().get_current_scene(), nullptr);
    env.frame();
    ASSERT_NE(env.tree().get_current_scene(), nullptr);
    EXPECT_EQ(env.tree().get_current_scene()->get_name(), "Next");
    EXPECT_TRUE(env.tree().is_paused());
}

TEST(GameMasterTree, CaseConversionChangesLettersOnly) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    // The third row needs conversion by character: É takes two bytes in UTF-8, and handling ASCII
    // letters alone would leave it unchanged in the lower-case result.
    const Case cases[] = {
        {"song of Solomon 3:1", "SONG OF SOLOMON 3:1", "song of solomon 3:1"},
        {"Easy, 1-2-3!", "EASY, 1-2-3!", "easy, 1-2-3!"},
        {"ÉXODO 20", "ÉXODO 20", "éxodo 20"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GameMaster::uppercase(c.text), c.upper);
        EXPECT_EQ(GameMaster::lowercase(c.text), c.lower);
    }
}

TEST(GameMasterSignals, DuplicateWithoutCheckLogsTheErrorCode) {
    GameMasterEnv env;
    auto& emitter = env.tree().get_root().add_new_child<eg::Timer>("emitter");
    auto& target = env.tree().get_root().add_new_child<eg::Timer>("target");
    LogCapture log;
    env.master().connect_signal_with_error_handling(&emitter, "timeout", &target, "stop");
    EXPECT_TRUE(log.lines().empty());
    // The same connection again, without the check argument: the attempt is made, refused by the
    // engine and logged with its code, where the checked form gives a warning instead.
    env.master().connect_signal_with_error_handling(&emitter, "timeout", &target, "stop");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              "Failed to connect signal 'timeout' from emitter to method 'stop' on target. Error: 31 (invalid parameter).");
}

TEST(GameMasterSignals, ASignalOrMethodThatDoesNotExistIsRefusedWithTheError) {
    struct Case {
        const char* signal;
        const char* method;
    };
    for (const Case& c : {Case{"no_such_signal", "stop"}, Case{"timeout", "no_such_method"}}) {
        SCOPED_TRACE(std::string(c.signal) + " -> " + c.method);
        GameMasterEnv env;
        auto& emitter = env.tree().get_root().add_new_child<eg::Timer>("emitter");
        auto& target = env.tree().get_root().add_new_child<eg::Timer>("target");
        LogCapture log;
        // False doesn't mean connected: a refused connection returns it, and so does a successful
        // first one in the last test. True is what an already existing connection gives.
        EXPECT_FALSE(env.master().confirm_connect_signal(&emitter, c.signal, &target, c.method, true));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, eg::LogLevel::Error);
        // rfind with position 0 can match at the very start alone, so a result of 0 means the text
        // has this prefix. The error code after it is left open, as the two cases may differ.
        EXPECT_EQ(log.lines()[0].text.rfind(std::string("Failed to connect signal '") + c.signal + "' from emitter to method '" +
                                                c.method + "' on target. Error: ",
                                            0),
                  0u)
            << log.lines()[0].text;
    }
}

TEST(GameMasterSignals, ASnapshotTimerIsTheLastChildUnstartedAndCallsBack) {
    GameMasterEnv env;
    auto& parent = env.tree().get_root().add_new_child<eg::Node>("parent");
    parent.add_new_child<eg::Node>("first");
    int calls = 0;
    eg::Timer* timer = env.master().process_debug_snapshots(&parent, [&] { ++calls; });
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(parent.get_child(-1), timer);
    EXPECT_EQ(timer->get_owner(), &parent);
    EXPECT_TRUE(timer->is_stopped());
    timer->start(0.05);
    // Four frames of 1/60 s pass the 0.05 s mark with some margin, yet stay short of 0.1 s, where
    // a repeating timer would call a second time.
    for (int i = 0; i < 4; ++i) env.frame();  // 0.067 s
    EXPECT_EQ(calls, 1);
}

TEST(GameMasterSignals, CheckWarnsOnceAndConfirmReportsTheDuplicate) {
    GameMasterEnv env;
    auto& emitter = env.tree().get_root().add_new_child<eg::Timer>("emitter");
    auto& target = env.tree().get_root().add_new_child<eg::Timer>("target");
    {
        LogCapture log;
        EXPECT_FALSE(env.master().confirm_connect_signal(&emitter, "timeout", &target, "stop", true));
        EXPECT_TRUE(log.lines().empty());
    }
    {
        LogCapture log;
        // With the check argument set, the existing connection is found first and no second
        // attempt is made, hence one line, the warning, and no error.
        env.master().connect_signal_with_error_handling(&emitter, "timeout", &target, "stop", true);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, "Signal 'timeout' is already connected to method 'stop' on target.");
    }
    {
        LogCapture log;
        EXPECT_TRUE(env.master().confirm_connect_signal(&emitter, "timeout", &target, "stop", true));
        EXPECT_EQ(log.lines().size(), 2u);  // the warning, then the refused duplicate
    }
}

}  // namespace
}  // namespace game
