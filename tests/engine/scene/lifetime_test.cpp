/*
 * Checks the order in which components get their hooks, and what becomes of objects and handles
 * when things are made, switched off, destroyed, pooled or replaced along with the scene. Each
 * Probe writes its hooks into one shared Journal. On plans a reaction that runs inside a hook,
 * which lets a test make or destroy things in the middle of a frame, and Take returns the entries
 * written since the last Take.
 */
#include <thread>

#include "engine/scene/object_pool.h"
#include "engine/scene/scenes.h"
#include "support/allocation_counter.h"
#include "support/driver.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Journal {
    std::vector<std::string> entries;
    std::map<std::string, std::function<void(Component&)>> reactions;
};

/// Notes each hook as "<object>.<hook>", and then does what the test has planned for that entry.
class Probe : public Component {
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    void Note(std::string_view hook) {
        Journal& journal = Shared<Journal>();
        const std::string entry = fmt::format("{}.{}", Owner().Name(), hook);
        journal.entries.push_back(entry);
        // The reaction leaves the map before it runs, so it fires once and may itself plan others
        // or set off further hooks. The entry is already written, so whatever the reaction causes
        // is listed after it.
        if (auto reaction = journal.reactions.extract(entry)) reaction.mapped()(*this);
    }
};

class Lifetime : public support::Driver {
protected:
    void Prepare(Registry& registry) override { registry.Add<Probe>(); }

    static Ref<Object> Make(std::string name, Ref<Object> parent = nullptr) {
        const Ref<Object> object = Object::Create(std::move(name), std::move(parent));
        object->Add<Probe>();
        return object;
    }
    static void On(const std::string& entry, std::function<void(Component&)> reaction) {
        Shared<Journal>().reactions[entry] = std::move(reaction);
    }
    static std::vector<std::string> Take() { return std::exchange(Shared<Journal>().entries, {}); }
};

TEST_F(Lifetime, HooksRunInOrder) {
    Make("a");
    EXPECT_THAT(Take(), ElementsAre("a.create", "a.enable"));
    On("a.frame", [](Component&) { Make("b"); });
    // 0.04 seconds hold two physics steps of 0.02. b, made during the frame hooks, is enabled at
    // once but gets no first, frame or late hook until the next step.
    Step(1, 0.04);
    EXPECT_THAT(Take(), ElementsAre("a.first", "a.physics", "a.physics", "a.frame", "b.create", "b.enable", "a.late"));
    // This is less than one physics step, so none runs; b's first-frame hook comes before the
    // frame hooks of both objects.
    Step(1, 0.01);
    EXPECT_THAT(Take(), ElementsAre("b.first", "a.frame", "b.frame", "a.late", "b.late"));
}

TEST_F(Lifetime, WhatIsMadeAndDestroyedLateInAFrameNeverGetsItsFirstFrame) {
    Make("a");
    Step(1, 0);
    Take();
    On("a.late", [](Component&) {
        Make("gone")->DestroyNow();
        // Only the component goes and its object stays, yet its hooks are the same as for a
        // destroyed object.
        Make("removed")->Get<Probe>()->RemoveNow();
        Make("kept");
    });
    Step(1, 0);
    Step(1, 0);
    EXPECT_THAT(Take(),
                ElementsAre("a.frame", "a.late", "gone.create", "gone.enable", "gone.disable", "gone.destroy",
                            "removed.create", "removed.enable", "removed.disable", "removed.destroy", "kept.create",
                            "kept.enable", "kept.first", "a.frame", "kept.frame", "a.late", "kept.late"));
}

TEST_F(Lifetime, NothingRunsOnAnInactiveObject) {
    const Ref<Object> parent = Object::Create("parent");
    parent->SetActive(false);
    // Made under an inactive parent, the probe does not even get its create hook; that waits for
    // the first activation.
    Make("a", parent);
    Step(2);
    EXPECT_THAT(Take(), IsEmpty());

    // Switched off again before a frame: the first-frame hook keeps waiting.
    parent->SetActive(true);
    parent->SetActive(false);
    Step(2);
    EXPECT_THAT(Take(), ElementsAre("a.create", "a.enable", "a.disable"));
    parent->SetActive(true);
    Step(1, 0);
    EXPECT_THAT(Take(), ElementsAre("a.enable", "a.first", "a.frame", "a.late"));
}

TEST_F(Lifetime, AnObjectCanDestroyItselfAndItsNeighbourAndCarryOn) {
    const Ref<Object> a = Make("a");
    const Ref<Object> b = Make("b");
    const Ref<Probe> inner = Make("inner", a)->Get<Probe>();
    Make("c");
    Step(1, 0);
    Take();

    // The whole tree is disabled before any of it is destroyed, and the parent is destroyed first,
    // so inner is still alive here.
    On("a.destroy", [inner](Component&) { EXPECT_TRUE(inner); });
    On("a.frame", [b](Component& self) {
        self.Owner().DestroyNow();
        b->DestroyNow();
        // The destroyed object's memory outlasts the running hook, so its own code can still use
        // it, although a search no longer finds it.
        EXPECT_EQ(self.Owner().Name(), "a");
        EXPECT_FALSE(FindObject("a"));
    });
    Step(1, 0);
    EXPECT_THAT(Take(), ElementsAre("a.frame", "a.disable", "inner.disable", "a.destroy", "inner.destroy", "b.disable",
                                    "b.destroy", "c.frame", "c.late"));
    EXPECT_FALSE(a || inner);
    EXPECT_THROW(inner->Owner(), DestroyedError);
}

TEST_F(Lifetime, HooksOfADyingTreeMayDestroyItsAncestor) {
    const Ref<Object> parent = Make("parent");
    const Ref<Object> child = Make("child", parent);
    Take();
    // The child is already being destroyed when its parent's destruction gets to it, and it must
    // not receive its hooks a second time.
    On("child.destroy", [parent](Component&) { parent->DestroyNow(); });
    child->DestroyNow();
    EXPECT_THAT(Take(), ElementsAre("child.disable", "child.destroy", "parent.disable", "parent.destroy"));
    Step();
    EXPECT_EQ(Shared<SceneGraph>().ObjectCount(), 0);
}

TEST_F(Lifetime, AComponentIsFoundDuringItsCreationAndCanRemoveItself) {
    On("a.create", [](Component& self) {
        EXPECT_TRUE(FindComponent<Probe>().Get() == &self);
        // Removed before it was ever enabled, so it gets destroy but neither enable nor disable.
        self.RemoveNow();
    });
    const Ref<Object> a = Make("a");
    Step();
    EXPECT_THAT(Take(), ElementsAre("a.create", "a.destroy"));
    EXPECT_FALSE(a->Get<Probe>());
}

// Nothing in a copy has a handle until someone asks for one, so handles taken only after the destruction must still
// find it dead, then and after its memory is gone.
TEST_F(Lifetime, AHandleTakenBeforeOrOnlyAfterTheDestructionTestsFalse) {
    for (const bool early : {true, false}) {
        Object original("row");
        original.AppendChild(std::make_unique<Object>("cell")).AppendComponent(ClassOf<Probe>());
        Component* probe = nullptr;
        // Raw pointers are caught here and in the visit below, since a Ref would already make the
        // handle that the late round has to do without.
        On("cell.create", [&probe](Component& self) { probe = &self; });
        const Ref<Object> row = Instantiate(&original);
        Object* cell = nullptr;
        row->Visit(Search::IncludeInactive, [&cell](Object& object) {
            cell = &object;
            return false;
        });
        ASSERT_TRUE(probe && cell && cell->Name() == "cell");

        Ref<Object> cellRef;
        Ref<Component> probeRef;
        Callback<> call;
        int calls = 0;
        const auto take = [&] {
            cellRef = cell;
            probeRef = probe;
            call = {cell, [&calls] { ++calls; }};
        };
        if (early) {
            take();
            EXPECT_TRUE(cellRef && probeRef && call) << early;
        }
        row->DestroyNow();
        if (!early) take();
        // The raw pointers may be used up to the Step below, where the memory goes; after that
        // only the handles may be.
        EXPECT_FALSE(cell->IsAlive() || probe->IsAlive()) << early;
        EXPECT_FALSE(cellRef || probeRef || call) << early;
        Step();
        call();
        EXPECT_EQ(calls, 0) << early;
        EXPECT_THROW(probeRef->Owner(), DestroyedError) << early;
        EXPECT_TRUE(cellRef == nullptr && probeRef == Ref<Component>()) << early;
        Take();
    }
}

TEST_F(Lifetime, DeferredDestructionWaitsForTheEndOfTheFrame) {
    const Ref<Object> soon = Make("soon");
    const Ref<Object> later = Object::Create();
    later->DestroyAfter(1);
    On("soon.frame", [](Component& self) { self.Owner().DestroyAtFrameEnd(); });
    Take();
    // Destruction at the end of the frame still leaves the object its late hook, unlike
    // DestroyNow.
    Step(1, 0);
    EXPECT_THAT(Take(), ElementsAre("soon.first", "soon.frame", "soon.late", "soon.disable", "soon.destroy"));
    StepSeconds(0.9);
    EXPECT_TRUE(later);
    StepSeconds(0.2);
    EXPECT_FALSE(later);
}

TEST_F(Lifetime, AnErrorEndsOnlyItsOwnCall) {
    Make("a", Object::Create("top"));
    Make("b");
    // Using the empty reference throws inside the hook. The logged message names the path and
    // class of the component, and both a's late hook and b's frame hook still run.
    On("a.frame", [](Component&) { Ref<Object>()->Name(); });
    Step(1, 0);
    EXPECT_THAT(Take(), ::testing::IsSupersetOf({"b.frame", "a.late"}));
    EXPECT_TRUE(TakeError("top/a (Probe): an empty reference"));
}

TEST_F(Lifetime, ReparentingKeepsTheWorldOrTheLocalPose) {
    const Ref<Object> parent = Object::Create();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEuler({0, 90, 0});
    parent->SetLocalScale({-2, 2, 2});
    const Ref<Object> child = Object::Create();
    child->SetLocalPosition({12, 4, 6});

    child->SetParent(parent);
    // The offset from the parent is (2, 4, 6); turned back by 90 degrees it is (-6, 4, 2), and
    // divided by the scale (-2, 2, 2) it gives (3, 2, 1).
    EXPECT_TRUE(NearlyEqual(child->LocalPosition(), {3, 2, 1}));
    EXPECT_TRUE(NearlyEqual(child->Position(), {12, 4, 6}));
    parent->Translate({1, 0, 0});
    EXPECT_TRUE(NearlyEqual(child->Position(), {13, 4, 6}));
    // The parent would end up below its own child, a circle, so the call throws.
    EXPECT_THROW(parent->SetParent(child), Error);
    child->SetParent(nullptr, Keep::LocalPose);
    EXPECT_TRUE(NearlyEqual(child->Position(), {3, 2, 1}));
}

TEST_F(Lifetime, ASceneWaitsAtNineTenthsAndSparesKeptTrees) {
    WriteContent("project.json", R"({"title": "", "scenes": ["Next", "Broken"], "layers": ["Default"]})");
    WriteContent("Scenes/Next.scene.json", R"({"children": [{"name": "new", "Probe": {}}]})");
    WriteContent("Scenes/Broken.scene.json", R"({"children": [{"name": "x", "Nope": {}}]})");
    // The restart makes the engine take up the project file just written, with its list of scenes.
    Restart();
    const Ref<Object> old = Object::Create("old");
    const Ref<Object> keptRoot = Object::Create("kept");
    // Marking the leaf keeps the whole tree, up to and including its root.
    Object::Create("leaf", keptRoot)->KeepAcrossScenes();

    const auto broken = Shared<Scenes>().Load("Broken");
    const auto load = Shared<Scenes>().Load("Next");
    load->AllowActivation(false);
    Step(5);
    EXPECT_TRUE(broken->HasFailed());
    EXPECT_TRUE(TakeError("Scenes/Broken.scene.json: Broken/x: there is no component class \"Nope\""));
    EXPECT_EQ(load->Progress(), 0.9f);
    // Permission alone changes nothing; the switch of scenes, and with it the end of old, comes in
    // the next step.
    load->AllowActivation(true);
    EXPECT_TRUE(old);
    Step();
    EXPECT_FALSE(old);
    EXPECT_TRUE(keptRoot && FindObject("new"));
    EXPECT_EQ(Shared<Scenes>().CurrentName(), "Next");
    EXPECT_THROW(Shared<Scenes>().Load("../Next"), Error);
}

TEST_F(Lifetime, ThePoolHandsOutWhatItTookBack) {
    const Ref<Object> original = Object::Create("row");
    const Ref<Object> list = Object::Create("list");
    ObjectPool pool;
    const Ref<Object> first = pool.Spawn(original, list);
    pool.TakeBack(first);
    EXPECT_EQ(list->ChildCount(), 0);
    // Taking it back detached the object from the list; spawning returns the same one, active
    // again. While it is out, the next spawn has to give a different object.
    EXPECT_TRUE(pool.Spawn(original, list) == first && first->IsActive());
    EXPECT_FALSE(pool.Spawn(original, list) == first);
}

TEST_F(Lifetime, AnotherThreadCarriesHandlesButCannotMakeOne) {
    // This style runs the death test in a freshly started process, because a plain fork and
    // threads do not go well together.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Ref<Object> object = Make("a");
    Object* target = object.Get();
    const auto elsewhere = [](auto work) { std::thread(work).join(); };

    // Copied and dropped there, used here again.
    int calls = 0;
    const Callback<> bound{object, [&calls] { ++calls; }};
    Ref<Object> copied;
    Callback<> handedBack;
    elsewhere([&] {
        copied = object;
        handedBack = bound;
        // A callback without an owner needs no handle and may be made on this thread. It makes one
        // of the two calls counted below, and handedBack makes the other.
        const Callback<> unbound = [&calls] { ++calls; };
        unbound();
    });
    handedBack();
    EXPECT_TRUE(copied == object);
    EXPECT_EQ(calls, 2);

    EXPECT_DEATH(elsewhere([target] { const Ref<Object> made(target); }), "made off the main thread");
    EXPECT_DEATH(elsewhere([target] { const Callback<> made{target, [] {}}; }), "made off the main thread");
    // Even with a finished handle in hand, binding a new callback to it belongs on the main
    // thread.
    EXPECT_DEATH(elsewhere([object] { const Callback<> made{object, [] {}}; }), "made off the main thread");
}

TEST_F(Lifetime, ARestartForgetsSharedState) {
    const Ref<Object> object = Make("a");
    Restart();
    EXPECT_FALSE(object);
    // The create and enable entries that a wrote went away with the old journal.
    EXPECT_THAT(Take(), IsEmpty());
}

}  // namespace
}  // namespace engine
