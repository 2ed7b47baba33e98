/*
 * Checks the rules a container keeps for its list of children: their order, how they are found,
 * how long they live, and which events a change sends. Small trees are built from shared pointers,
 * changed, then read back as a list of names or of events heard. Several tests act on the tree
 * from inside a listener, while the outer add or remove call is still running. The last ones cover
 * class names, properties, flags and the render version, which must rise at the root when a child
 * changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Trace.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

// Returns a shared pointer because addChild shares ownership, so a child passed in as a temporary
// lives on in its container. Index, swap and contains calls take the raw pointer from get()
// instead.
std::shared_ptr<Sprite> named(const std::string& n) {
    auto s = std::make_shared<Sprite>();
    s->setName(n);
    return s;
}

// Lists the names from index 0 upwards, so the last name in an expected list is the topmost child.
std::vector<std::string> namesOf(const DisplayObjectContainer& c) {
    std::vector<std::string> out;
    for (auto& ch : c.children()) out.push_back(ch->name());
    return out;
}

using Names = std::vector<std::string>;

// Records lifecycle events heard on a set of objects as "event:currentTarget<-target".
struct Log {
    std::vector<std::string> lines;
    // The log and the object are both captured by address, so neither may move or go away while
    // these listeners can still fire.
    void listen(DisplayObject& o) {
        for (const char* t : {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE}) {
            o.addEventListener(t, [this, &o](Event& e) {
                auto* target = static_cast<DisplayObject*>(e.target());
                lines.push_back(e.type() + ":" + o.name() + "<-" + target->name());
            });
        }
    }
};

}  // namespace

// An index outside the list is clamped to the nearest end and never refused. Step by step: a; then
// b,a; 99 appends c for b,a,c; -5 puts d in front for d,b,a,c; 2 places e before a. Reading is
// stricter: getChildAt gives null outside 0 to 4.
TEST(Container, AddChildAtClampsAndOrders) {
    Sprite c;
    c.addChild(named("a"));
    c.addChildAt(named("b"), 0);
    c.addChildAt(named("c"), 99);
    c.addChildAt(named("d"), -5);
    c.addChildAt(named("e"), 2);
    EXPECT_EQ(namesOf(c), (Names{"d", "b", "e", "a", "c"}));
    EXPECT_EQ(c.getChildIndex(c.getChildByName("e").get()), 2);
    EXPECT_EQ(c.getChildAt(7), nullptr);
    EXPECT_EQ(c.getChildAt(-1), nullptr);
}

// The index given to setChildIndex is the final position, counted once the child has been taken
// out: a leaves b,c,d and goes in at 2, giving b,c,a,d. An index of 100 is clamped to the end.
// Swapping trades the two places and leaves the children between them alone.
TEST(Container, SetChildIndexSwapAndReAdd) {
    Sprite c;
    for (const char* n : {"a", "b", "c", "d"}) c.addChild(named(n));
    c.setChildIndex(c.getChildByName("a").get(), 2);
    EXPECT_EQ(namesOf(c), (Names{"b", "c", "a", "d"}));
    c.setChildIndex(c.getChildByName("b").get(), 100);
    EXPECT_EQ(namesOf(c), (Names{"c", "a", "d", "b"}));
    c.swapChildren(c.getChildByName("c").get(), c.getChildByName("b").get());
    EXPECT_EQ(namesOf(c), (Names{"b", "a", "d", "c"}));
    // Adding an own child again brings it to the top.
    c.addChild(c.getChildByName("a"));
    EXPECT_EQ(namesOf(c), (Names{"b", "d", "c", "a"}));
    EXPECT_EQ(c.numChildren(), 4);
}

TEST(Container, ChildLookupAndContains) {
    auto root = named("root");
    auto mid = named("mm");
    auto leaf = named("mark");
    root->addChild(mid);
    mid->addChild(leaf);
    root->addChild(named("mm"));  // a second child of the same name
    EXPECT_EQ(root->getChildByName("mm"), mid);  // the first one
    EXPECT_EQ(root->getChildByName("mark"), nullptr);  // direct children only
    EXPECT_EQ(mid->getChild<Sprite>("mark"), leaf);
    // The name matches but the object is a Sprite, so the typed lookup gives null and not a
    // wrongly cast pointer.
    EXPECT_EQ(mid->getChild<Shape>("mark"), nullptr);
    // Unlike the lookup by name, contains searches the whole subtree, and an object counts as
    // containing itself.
    EXPECT_TRUE(root->contains(leaf.get()));
    EXPECT_TRUE(root->contains(root.get()));
    EXPECT_FALSE(mid->contains(root.get()));
}

TEST(Container, RefusesCycles) {
    TraceCapture traces;
    auto a = named("a");
    auto b = named("b");
    a->addChild(b);
    EXPECT_EQ(b->addChild(a), nullptr);
    EXPECT_EQ(a->addChild(a), nullptr);
    // A refused add must leave the tree as it was, so both ends of the link are checked.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->numChildren(), 0);
    EXPECT_FALSE(traces.lines().empty());
}

TEST(Container, RemovingNonChildIsHarmless) {
    Sprite c;
    auto stranger = named("x");
    // Null is the answer for an object that is not a child, for an index into an empty list and
    // for a null pointer alike.
    EXPECT_EQ(c.removeChild(stranger.get()), nullptr);
    EXPECT_EQ(c.removeChildAt(0), nullptr);
    EXPECT_EQ(c.removeChild(nullptr), nullptr);
}

TEST(Container, LifecycleEventsFireSynchronouslyAndInOrder) {
    auto stage = std::make_shared<Stage>();
    stage->setName("stage");
    auto screen = named("screen");
    auto button = named("button");
    // Joined before the log listens, so this add leaves no lines in it.
    screen->addChild(button);
    Log log;
    log.listen(*stage);
    log.listen(*screen);
    log.listen(*button);

    // "added" bubbles from the added object; "addedToStage" reaches the object and its subtree.
    stage->addChild(screen);
    // The button's own "addedToStage" has the button as target and is not heard by the screen, so
    // this event does not bubble. It goes to the parent first, then to its children.
    EXPECT_EQ(log.lines, (Names{"added:screen<-screen", "added:stage<-screen", "addedToStage:screen<-screen",
                                "addedToStage:button<-button"}));
    log.lines.clear();

    // Removal events come while the child is still in place.
    stage->removeChild(screen);
    EXPECT_EQ(log.lines, (Names{"removed:screen<-screen", "removed:stage<-screen", "removedFromStage:screen<-screen",
                                "removedFromStage:button<-button"}));
    EXPECT_EQ(screen->parent(), nullptr);
    log.lines.clear();

    // Off stage only "added"/"removed".
    screen->removeChild(button);
    EXPECT_EQ(log.lines, (Names{"removed:button<-button", "removed:screen<-button"}));
}

TEST(Container, ReparentingFiresRemovalThenAddition) {
    auto stage = std::make_shared<Stage>();
    auto a = named("a");
    auto b = named("b");
    stage->addChild(a);
    stage->addChild(b);
    auto child = named("child");
    a->addChild(child);
    std::vector<std::string> seen;
    for (const char* t : {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE})
        child->addEventListener(t, [&seen, &child](Event& e) { seen.push_back(e.type() + "@" + child->parent()->name()); });
    // One addChild call makes the whole move. The listeners use child->parent() without a null
    // check, so both removal events must come before the old link is cut, and both additions after
    // the new one is made.
    b->addChild(child);
    EXPECT_EQ(seen, (Names{"removed@a", "removedFromStage@a", "added@b", "addedToStage@b"}));
}

TEST(Container, AddedToStageListenerSeesTheStageAndCanAddMore) {
    // Start-up chains build the next object inside the "addedToStage" of the previous one.
    auto stage = std::make_shared<Stage>();
    auto first = named("first");
    bool sawStage = false;
    first->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) {
        sawStage = first->stage() == stage.get();
        first->addChild(named("made inside"));
    });
    // The listener runs inside this call, so its results can be checked right after it.
    stage->addChild(first);
    EXPECT_TRUE(sawStage);
    ASSERT_EQ(first->numChildren(), 1);
    EXPECT_EQ(first->getChildAt(0)->stage(), stage.get());
}

TEST(Container, ChildRemovedInsideItsOwnRemovedListenerStaysValid) {
    auto stage = std::make_shared<Stage>();
    auto screen = named("screen");
    stage->addChild(screen);
    std::weak_ptr<Sprite> weak = screen;
    // Drops the test's own reference in the middle of the removal, so the object must be kept
    // alive by others until the call returns it.
    screen->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { screen.reset(); });
    auto returned = stage->removeChild(weak.lock().get());
    EXPECT_NE(returned, nullptr);
    EXPECT_EQ(stage->numChildren(), 0);
    // This has to be the last reference; if the stage had kept one, the weak pointer would not
    // expire.
    returned.reset();
    EXPECT_TRUE(weak.expired());
}

TEST(Container, ChildrenOutlivingTheirParentAreDetached) {
    auto child = named("child");
    {
        auto parent = named("parent");
        parent->addChild(child);
    }
    // The child holds no ownership of its parent, so the parent's end must clear this link or it
    // would dangle.
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->root(), child.get());
}

TEST(Container, ClassNames) {
    Sprite s;
    Shape sh;
    Stage st;
    EXPECT_EQ(s.className(), "Sprite");
    EXPECT_EQ(sh.className(), "Shape");
    EXPECT_EQ(st.className(), "Stage");
    // The names have a precedence: the symbol name wins over the registered class name, which wins
    // over the built-in one.
    s.setRegisteredClassName("ClassMenu");
    EXPECT_EQ(s.className(), "ClassMenu");
    s.setSymbolName("game_menu");  // an art instance reports its linkage name
    EXPECT_EQ(s.className(), "game_menu");
}

TEST(Container, PropertyBagFiltersAndFlags) {
    Sprite s;
    EXPECT_FALSE(s.hasProperty("ownName"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(s.property("ownName")));
    s.setProperty("ownName", std::string("contTela"));
    s.setProperty("density", 0.5);
    s.setProperty("jointHere", true);
    // std::get throws on the wrong alternative, so these lines also check that each value kept its
    // type.
    EXPECT_EQ(std::get<std::string>(s.property("ownName")), "contTela");
    EXPECT_EQ(std::get<double>(s.property("density")), 0.5);
    EXPECT_TRUE(std::get<bool>(s.property("jointHere")));
    s.clearProperty("density");
    EXPECT_FALSE(s.hasProperty("density"));

    s.setFilters({GlowFilter{}, DropShadowFilter{}});
    EXPECT_EQ(s.filters().size(), 2u);
    // Setting filters replaces the whole list; nothing is appended.
    s.setFilters({DropShadowFilter{}});
    ASSERT_EQ(s.filters().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<DropShadowFilter>(s.filters()[0]));

    EXPECT_TRUE(s.mouseEnabled());
    EXPECT_TRUE(s.mouseChildren());
    EXPECT_FALSE(s.buttonMode());
    s.setButtonMode(true);
    s.setMouseChildren(false);
    EXPECT_TRUE(s.buttonMode());
    EXPECT_FALSE(s.mouseChildren());
}

TEST(Container, ChangesBumpTheRenderVersionUpTheTree) {
    auto root = named("root");
    auto child = std::make_shared<Shape>();
    root->addChild(child);
    auto v0 = root->renderVersion();
    child->setX(3);
    EXPECT_GT(root->renderVersion(), v0);
    auto v1 = root->renderVersion();
    // Nothing is drawn by this statement, yet the version must still rise.
    child->graphics().beginFill(0);
    EXPECT_GT(root->renderVersion(), v1);
    auto v2 = root->renderVersion();
    child->setX(3);  // no change
    EXPECT_EQ(root->renderVersion(), v2);
}
