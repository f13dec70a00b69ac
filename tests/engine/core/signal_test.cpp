// Signals: typed and by-name connections, their flags, and connections dying with either end.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/error.hpp"
#include "engine/core/signal.hpp"
#include "test_nodes.hpp"

namespace eg_test {
namespace {

using eg::Error;
using eg::Node;
using eg::SceneTree;

// A connection is identified by its target and method, whichever way it was made. The refused
// attempts must also leave nothing behind, or the emission would write extra lines.
TEST(Signals, DuplicateConnectionIsRefusedWithCode31) {
    Journal j;
    RecordingNode emitter("e", &j);
    RecordingNode target("t", &j);
    EXPECT_EQ(emitter.changed.connect(&target, &RecordingNode::poke_with), Error::OK);
    Error again = emitter.changed.connect(&target, &RecordingNode::poke_with);
    EXPECT_EQ(again, Error::ERR_INVALID_PARAMETER);
    EXPECT_EQ(eg::error_code(again), 31);
    // The same method by name is the same connection.
    EXPECT_EQ(emitter.changed.connect_by_name(&target, "poke_with"), Error::ERR_INVALID_PARAMETER);
    // A different method of the same target is fine.
    EXPECT_EQ(emitter.changed.connect(&target, &RecordingNode::poke), Error::OK);
    // Handlers run in the order they were connected. `poke` takes no parameter, so the emitted 7
    // is simply not passed to it.
    emitter.changed.emit(7);
    EXPECT_EQ(j, (Journal{"poke_with:7:t", "poke:t"}));
}

// Covers the three ways to tie a connection to a target: typed method, method name, and a lambda
// whose second argument names the object it lives as long as.
TEST(Signals, AConnectionToAFreedTargetNeverFires) {
    Journal j;
    RecordingNode emitter("e", &j);
    auto target = make_node("t", j);
    int lambda_calls = 0;
    emitter.changed.connect(target.get(), &RecordingNode::poke);
    emitter.changed.connect_by_name(target.get(), "poke_with");
    emitter.changed.connect([&](int) { ++lambda_calls; }, target.get());
    // Nothing is disconnected by hand; destroying the target is what must end all three
    // connections.
    target.reset();
    emitter.changed.emit(1);
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(lambda_calls, 0);
    EXPECT_TRUE(emitter.changed.connections().empty());
}

// A connection is visible from both ends. The target lists the signal and method names of what
// reaches it, and that entry must go when the emitter dies first.
TEST(Signals, AFreedEmitterLeavesNoIncomingConnection) {
    Journal j;
    RecordingNode target("t", &j);
    {
        // The inner block destroys the emitter while the target lives on.
        RecordingNode emitter("e", &j);
        emitter.changed.connect(&target, &RecordingNode::poke);
        ASSERT_EQ(target.get_incoming_connections().size(), 1u);
        EXPECT_EQ(target.get_incoming_connections()[0].signal, "changed");
        EXPECT_EQ(target.get_incoming_connections()[0].method, "poke");
    }
    EXPECT_TRUE(target.get_incoming_connections().empty());
}

TEST(Signals, OneShotFiresOnce) {
    Journal j;
    RecordingNode emitter("e", &j);
    RecordingNode target("t", &j);
    // The first emission uses the connection up, so the value 2 reaches nobody. A spent connection
    // no longer counts as a duplicate either.
    emitter.changed.connect(&target, &RecordingNode::poke_with, eg::CONNECT_ONE_SHOT);
    emitter.changed.emit(1);
    emitter.changed.emit(2);
    EXPECT_EQ(j, (Journal{"poke_with:1:t"}));
    // Once spent it can be connected again.
    EXPECT_EQ(emitter.changed.connect(&target, &RecordingNode::poke_with), Error::OK);
}

// Emitting only queues the three calls, with their argument. Both calls to `goes` are dropped at
// the flush because the target is destroyed in between, so just the one to `stays` is left.
TEST(Signals, DeferredConnectionRunsAtTheEndOfTheFrameUnlessTheTargetIsGone) {
    Journal j;
    SceneTree tree;
    // The cast holds because make_node builds a RecordingNode.
    auto& emitter = static_cast<RecordingNode&>(tree.get_root().add_child(make_node("e", j)));
    auto& stays = static_cast<RecordingNode&>(tree.get_root().add_child(make_node("stays", j)));
    auto& goes = static_cast<RecordingNode&>(tree.get_root().add_child(make_node("goes", j)));
    j.clear();
    emitter.changed.connect(&stays, &RecordingNode::poke_with, eg::CONNECT_DEFERRED);
    emitter.changed.connect(&goes, &RecordingNode::poke_with, eg::CONNECT_DEFERRED);
    emitter.changed.connect_by_name(&goes, "poke", eg::CONNECT_DEFERRED);
    emitter.changed.emit(5);
    EXPECT_TRUE(j.empty());
    std::unique_ptr<Node> gone = tree.get_root().remove_child(goes);
    gone.reset();
    // Removing `goes` from the tree wrote an exit line, which is cleared so that only the flush is
    // judged.
    j.clear();
    tree.flush_end_of_frame();
    EXPECT_EQ(j, (Journal{"poke_with:5:stays"}));
}

// Handlers added during an emission wait for the next one, while handlers removed during it are
// skipped at once. First emit: 1 runs, drops 2 and adds a 3, giving {1}. Second emit: 1 runs and
// adds another 3, and the earlier 3 runs, giving {1, 3}.
TEST(Signals, HandlersAddedOrRemovedDuringEmissionFollowTheSnapshotRule) {
    Node owner;
    eg::Signal<> s(&owner, "s");
    std::vector<int> calls;
    // Declared before the first handler, which captures it by reference; it gets its id only when
    // the second handler is connected.
    uint64_t second = 0;
    s.connect([&] {
        calls.push_back(1);
        // On the second emission this id is already disconnected, so disconnect has to accept an
        // id it no longer knows.
        s.disconnect(second);
        s.connect([&] { calls.push_back(3); });
    });
    second = s.connect([&] { calls.push_back(2); });
    s.emit();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    s.emit();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(Signals, AHandlerMayDestroyTheEmitter) {
    auto emitter = std::make_unique<Node>();
    int calls = 0;
    emitter->renamed.connect([&] {
        ++calls;
        // Destroys the node whose set_name is still running, along with the signal being emitted.
        // The emission must notice this and stop, so the second handler does not run and the count
        // stays at 1.
        emitter.reset();
    });
    emitter->renamed.connect([&] { ++calls; });
    emitter->set_name("other");
    EXPECT_EQ(calls, 1);
}

// With a null owner there is no object whose death could end the emission, and that must not be
// taken for a dead owner. Both handlers run: 2 + 10 * 2 = 22.
TEST(Signals, ASignalWithoutOwnerReachesEveryHandler) {
    eg::Signal<int> s(nullptr, "free");
    int sum = 0;
    s.connect([&](int v) { sum += v; });
    s.connect([&](int v) { sum += 10 * v; });
    s.emit(2);
    EXPECT_EQ(sum, 22);
}

// Disconnecting one method by name leaves the target's other connections (typed, by name, and
// a lambda living as long as it) alone, and the disconnected one no longer runs.
TEST(Signals, DisconnectingOneMethodByNameKeepsTheTargetsOthers) {
    Journal j;
    RecordingNode emitter("e", &j);
    RecordingNode target("t", &j);
    RecordingNode other("o", &j);
    ASSERT_EQ(emitter.changed.connect(&target, &RecordingNode::poke), Error::OK);
    ASSERT_EQ(emitter.changed.connect_by_name(&target, "poke_with"), Error::OK);
    ASSERT_EQ(emitter.changed.connect(&other, &RecordingNode::poke_with), Error::OK);
    // A lambda has no method name to match; it is tied to `target` only for its lifetime, so
    // disconnecting by name must pass it over.
    emitter.changed.connect([&](int v) { j.push_back("lambda:" + std::to_string(v)); }, &target);
    EXPECT_TRUE(emitter.changed.disconnect_by_name(&target, "poke_with"));
    emitter.changed.emit(3);
    // The rest keep their connection order. The line for `poke_with` comes from `other`, which
    // shows that the removal matched the target as well as the name.
    EXPECT_EQ(j, (Journal{"poke:t", "poke_with:3:o", "lambda:3"}));
    EXPECT_TRUE(emitter.changed.is_connected(&target, &RecordingNode::poke));
    EXPECT_FALSE(emitter.changed.is_connected_by_name(&target, "poke_with"));
    EXPECT_TRUE(emitter.changed.is_connected_by_name(&other, "poke_with"));
    // The typed form too, and a disconnected method may be connected again.
    j.clear();
    EXPECT_TRUE(emitter.changed.disconnect(&target, &RecordingNode::poke));
    EXPECT_EQ(emitter.changed.connect_by_name(&target, "poke_with"), Error::OK);
    emitter.changed.emit(4);
    // A method connected again goes to the back of the order, so `t` now comes after the lambda.
    EXPECT_EQ(j, (Journal{"poke_with:4:o", "lambda:4", "poke_with:4:t"}));
}

// Uses the signal through its untyped base, as code that knows only names would. Failed lookups
// give null or an error code, and a connection made by name is the same one the typed calls see.
TEST(Signals, ReachableByName) {
    Journal j;
    RecordingNode emitter("e", &j);
    RecordingNode target("t", &j);
    eg::SignalBase* changed = emitter.find_signal("changed");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->argument_count(), 1);
    EXPECT_EQ(emitter.find_signal("nope"), nullptr);
    EXPECT_EQ(changed->connect_by_name(&target, "no_such_method"), Error::ERR_INVALID_PARAMETER);
    EXPECT_EQ(changed->connect_by_name(nullptr, "poke"), Error::ERR_INVALID_PARAMETER);
    ASSERT_EQ(changed->connect_by_name(&target, "poke_with"), Error::OK);
    EXPECT_TRUE(changed->is_connected_by_name(&target, "poke_with"));
    EXPECT_TRUE(emitter.changed.is_connected(&target, &RecordingNode::poke_with));
    // The argument travels as a Variant and reaches `poke_with` as the int 9.
    changed->emit_variant({eg::Variant(9)});
    EXPECT_EQ(j, (Journal{"poke_with:9:t"}));
    EXPECT_TRUE(changed->disconnect_by_name(&target, "poke_with"));
    // The second call finds nothing to remove and returns false.
    EXPECT_FALSE(changed->disconnect_by_name(&target, "poke_with"));

    std::vector<std::string> names;
    for (eg::SignalBase* s : emitter.get_signal_list()) names.emplace_back(s->name());
    for (const char* expected : {"ready", "tree_entered", "renamed", "changed"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    std::vector<std::string> methods;
    // The list includes inherited methods: `queue_free` is not registered by RecordingNode itself.
    for (const eg::MethodInfo* m : emitter.get_class_info().all_methods()) methods.push_back(m->name);
    EXPECT_NE(std::find(methods.begin(), methods.end(), "poke"), methods.end());
    EXPECT_NE(std::find(methods.begin(), methods.end(), "queue_free"), methods.end());
    EXPECT_TRUE(emitter.has_method("poke_with"));
    emitter.call("poke_with", {eg::Variant(4)});
    // Called on the emitter directly, so the line ends in its own name, "e". Only the last entry
    // is checked because the journal still holds the earlier emission.
    EXPECT_EQ(j.back(), "poke_with:4:e");
}

TEST(Signals, DisconnectingOneTypedMethodKeepsTheTargetsOthers) {
    Journal j;
    RecordingNode emitter("e", &j);
    RecordingNode target("t", &j);
    emitter.changed.connect(&target, &RecordingNode::poke);
    emitter.changed.connect(&target, &RecordingNode::poke_with);
    EXPECT_TRUE(emitter.changed.disconnect(&target, &RecordingNode::poke));
    // Nothing is left to remove, which the false result reports.
    EXPECT_FALSE(emitter.changed.disconnect(&target, &RecordingNode::poke));
    EXPECT_FALSE(emitter.changed.is_connected(&target, &RecordingNode::poke));
    EXPECT_TRUE(emitter.changed.is_connected(&target, &RecordingNode::poke_with));
    emitter.changed.emit(4);
    EXPECT_EQ(j, (Journal{"poke_with:4:t"}));
    // The target's own list must shrink along with the signal's, leaving just the `poke_with`
    // entry.
    ASSERT_EQ(target.get_incoming_connections().size(), 1u);
    EXPECT_EQ(target.get_incoming_connections()[0].method, "poke_with");
    // Once disconnected it may be connected again.
    EXPECT_EQ(emitter.changed.connect(&target, &RecordingNode::poke), Error::OK);
}

// Mixes a typed connection, one by name and a lambda without a target, so the last can be ended
// only from the signal's side. Both targets must lose their incoming entries too.
TEST(Signals, DisconnectAllEndsEveryKindOfConnection) {
    Journal j;
    RecordingNode emitter("e", &j);
    RecordingNode target("t", &j);
    RecordingNode other("o", &j);
    int lambda_calls = 0;
    emitter.changed.connect(&target, &RecordingNode::poke);
    emitter.changed.connect_by_name(&other, "poke_with");
    emitter.changed.connect([&](int) { ++lambda_calls; });
    emitter.changed.disconnect_all();
    emitter.changed.emit(1);
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(lambda_calls, 0);
    EXPECT_TRUE(emitter.changed.connections().empty());
    EXPECT_TRUE(target.get_incoming_connections().empty());
    EXPECT_TRUE(other.get_incoming_connections().empty());
    // The signal still works for new connections.
    emitter.changed.connect(&target, &RecordingNode::poke);
    emitter.changed.emit(2);
    EXPECT_EQ(j, (Journal{"poke:t"}));
}

}  // namespace
}  // namespace eg_test
