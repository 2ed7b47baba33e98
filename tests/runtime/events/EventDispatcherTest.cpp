/*
 * Checks who hears an event, in what order, and what happens when listeners change the listener
 * list or destroy objects while it is being walked. An event goes to the listeners of the object
 * that sent it and, if it bubbles, on to each parent in turn, with the current target and local
 * mouse position updated on the way. The frame event takes another path: a static broadcast finds
 * the objects listening for it, whether or not they are in a display tree. Because that broadcast
 * is shared by the whole program, frame tests take their surviving listeners off again at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/MouseEvent.h"

using namespace rt;

namespace {

using Names = std::vector<std::string>;

// A component that reports by plain events, as screens and panels do.
class Panel : public Sprite {
public:
    std::string curEvent;
    int frames = 0;
    // Takes the base Event, so it can be hooked to an event of any type.
    void onFrame(Event&) { ++frames; }
    // The narrower parameter type matters: a listener like this is called only for events that
    // really are MouseEvents.
    void onPress(MouseEvent& e) { curEvent = "pressed at " + std::to_string(static_cast<int>(e.localX)); }
};

}  // namespace

TEST(EventDispatcher, ListenersRunInRegistrationOrder) {
    EventDispatcher d;
    Names order;
    // Listeners of one type keep their order even when another type is registered between them.
    d.addEventListener("save", [&](Event&) { order.push_back("first"); });
    d.addEventListener("save", [&](Event&) { order.push_back("second"); });
    d.addEventListener("other", [&](Event&) { order.push_back("other"); });
    d.addEventListener("save", [&](Event&) { order.push_back("third"); });
    d.dispatchEvent(Event("save"));
    EXPECT_EQ(order, (Names{"first", "second", "third"}));
}

TEST(EventDispatcher, TypesAreExactStringsEmptyIncluded) {
    EventDispatcher d;
    Names heard;
    for (const char* t : {"", "game_paused", "GAME_PAUSED", "Game_Paused"})
        d.addEventListener(t, [&heard, t](Event& e) { heard.push_back(std::string("[") + t + "]" + e.type()); });
    d.dispatchEvent(Event(""));
    d.dispatchEvent(Event("GAME_PAUSED"));
    // The trailing space makes this a different type, so nobody hears it. Case counts as well,
    // which is why one dispatch reaches just one of the three spellings.
    d.dispatchEvent(Event("game_paused "));
    EXPECT_EQ(heard, (Names{"[]", "[GAME_PAUSED]GAME_PAUSED"}));
}

TEST(EventDispatcher, RemovalDuringDispatchTakesEffectAtOnce) {
    EventDispatcher d;
    Names order;
    // Declared ahead of the first listener and captured by reference, because the id it has to
    // remove is only known once the second one is registered.
    EventDispatcher::ListenerId second = 0;
    d.addEventListener("e", [&](Event&) {
        order.push_back("first");
        d.removeEventListener("e", second);
    });
    second = d.addEventListener("e", [&](Event&) { order.push_back("second"); });
    d.addEventListener("e", [&](Event&) {
        order.push_back("third");
        d.addEventListener("e", [&](Event&) { order.push_back("added late"); });
    });
    // Removal and addition differ here: a listener removed during the dispatch is skipped at once,
    // while one added during it waits for the next dispatch.
    d.dispatchEvent(Event("e"));
    EXPECT_EQ(order, (Names{"first", "third"}));
    order.clear();
    // The first listener now removes an id that is already gone, which must do no harm. The third
    // adds another late listener, but only the one from the earlier dispatch runs.
    d.dispatchEvent(Event("e"));
    EXPECT_EQ(order, (Names{"first", "third", "added late"}));
}

TEST(EventDispatcher, StopImmediatePropagationEndsTheDispatch) {
    EventDispatcher d;
    Names order;
    d.addEventListener("e", [&](Event& e) {
        order.push_back("a");
        // Stops even the remaining listeners of the same object, unlike stopPropagation, which
        // lets them finish.
        e.stopImmediatePropagation();
    });
    d.addEventListener("e", [&](Event&) { order.push_back("b"); });
    d.dispatchEvent(Event("e"));
    EXPECT_EQ(order, (Names{"a"}));
}

TEST(EventDispatcher, MemberListenersAreUniqueAndTyped) {
    auto p = std::make_shared<Panel>();
    auto sender = std::make_shared<Sprite>();
    sender->addEventListener(Event::ENTER_FRAME, p.get(), &Panel::onFrame);
    // A member listener is identified by type, object and method together, so the same three again
    // add nothing. Those three are also what finds and removes it; a lambda needs the id returned
    // when it was added.
    sender->addEventListener(Event::ENTER_FRAME, p.get(), &Panel::onFrame);  // no-op
    EXPECT_EQ(sender->listenerCount(Event::ENTER_FRAME), 1u);
    EXPECT_TRUE(sender->hasEventListener(Event::ENTER_FRAME, p.get(), &Panel::onFrame));

    sender->addEventListener("press", p.get(), &Panel::onPress);
    sender->dispatchEvent(Event("press"));  // not a MouseEvent: not passed to onPress
    EXPECT_EQ(p->curEvent, "");
    MouseEvent m("press", false);
    // Only the stage position is set. The dispatch works out localX from it, and as the sender is
    // unmoved and has no parent, 42 stays 42.
    m.stageX = 42;
    sender->dispatchEvent(m);
    EXPECT_EQ(p->curEvent, "pressed at 42");

    sender->removeEventListener(Event::ENTER_FRAME, p.get(), &Panel::onFrame);
    EXPECT_FALSE(sender->hasEventListener(Event::ENTER_FRAME));
}

TEST(EventDispatcher, ListenerOfADestroyedObjectIsSkipped) {
    auto sender = std::make_shared<Sprite>();
    auto p = std::make_shared<Panel>();
    sender->addEventListener("tick", p.get(), &Panel::onFrame);
    // The sender was given a raw pointer and so does not keep the panel alive; this really
    // destroys it.
    p.reset();  // the owner forgot to remove its listener
    sender->dispatchEvent(Event("tick"));  // must not touch the freed panel
    // The dead entry no longer counts after the dispatch.
    EXPECT_EQ(sender->listenerCount("tick"), 0u);
}

TEST(EventDispatcher, CustomEventsReachOnlyTheSender) {
    // The sound toggles inside a menu bar's tray send the same type as the bar: the bar must not hear them.
    auto bar = std::make_shared<Sprite>();
    auto tray = std::make_shared<Sprite>();
    auto toggle = std::make_shared<Sprite>();
    bar->addChild(tray);
    tray->addChild(toggle);
    int barHeard = 0, toggleHeard = 0;
    bar->addEventListener("EVENT_PRESS", [&](Event&) { ++barHeard; });
    toggle->addEventListener("EVENT_PRESS", [&](Event&) { ++toggleHeard; });
    // An Event made from its type alone does not bubble, so it stays with the toggle although two
    // parents stand above it.
    toggle->dispatchEvent(Event("EVENT_PRESS"));
    EXPECT_EQ(toggleHeard, 1);
    EXPECT_EQ(barHeard, 0);
}

TEST(EventDispatcher, BubblingEventsClimbWithTargetAndCurrentTarget) {
    auto stage = std::make_shared<Stage>();
    auto level = std::make_shared<Sprite>();
    level->setX(100);
    auto catcher = std::make_shared<Sprite>();
    catcher->setX(10);
    stage->addChild(level);
    level->addChild(catcher);
    Names order;
    auto record = [&](const char* who) {
        return [&order, who](Event& e) {
            // The cast holds because only MouseEvents are dispatched under this type in the test.
            auto& m = static_cast<MouseEvent&>(e);
            order.push_back(std::string(who) + (e.target() == e.currentTarget() ? " at target" : " bubbling") +
                            " x=" + std::to_string(static_cast<int>(m.localX)));
        };
    };
    catcher->addEventListener(MouseEvent::MOUSE_DOWN, record("catcher"));
    level->addEventListener(MouseEvent::MOUSE_DOWN, record("level"));
    stage->addEventListener(MouseEvent::MOUSE_DOWN, record("stage"));
    // Bubbles without being asked to, unlike a plain Event.
    MouseEvent e(MouseEvent::MOUSE_DOWN);
    e.stageX = 150;
    catcher->dispatchEvent(e);
    // localX is worked out anew for each object on the way up: 150 - 100 - 10 = 40 in the catcher,
    // 150 - 100 = 50 in the level, 150 on the stage.
    EXPECT_EQ(order, (Names{"catcher at target x=40", "level bubbling x=50", "stage bubbling x=150"}));
    EXPECT_EQ(e.target(), catcher.get());
    // The current target has a meaning only during the dispatch and is cleared after it, while the
    // target stays readable.
    EXPECT_EQ(e.currentTarget(), nullptr);

    // stopPropagation lets the current object's other listeners run, then stops.
    order.clear();
    // Sits between the level's two recorders, so "level again" shows that listeners registered
    // after the stopping one still run.
    level->addEventListener(MouseEvent::MOUSE_DOWN, [](Event& ev) { ev.stopPropagation(); });
    level->addEventListener(MouseEvent::MOUSE_DOWN, record("level again"));
    MouseEvent e2(MouseEvent::MOUSE_DOWN);
    catcher->dispatchEvent(e2);
    // With no stage position set it counts as 0, hence 0 - 110 = -110 and 0 - 100 = -100. The
    // stage is absent because the climb ended at the level.
    EXPECT_EQ(order, (Names{"catcher at target x=-110", "level bubbling x=-100", "level again bubbling x=-100"}));
}

TEST(EventDispatcher, ForwardingAnEventInsideAListenerKeepsTheOuterDispatch) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto parent = std::make_shared<Sprite>();
    parent->addChild(a);
    Names order;
    // Sends the same event object on while it is still being dispatched from a. The inner dispatch
    // makes b the target, so the outer one must have a as target again before it climbs to the
    // parent.
    a->addEventListener("e", [&](Event& e) { b->dispatchEvent(e); });
    b->addEventListener("e", [&](Event& e) { order.push_back(e.target() == b.get() ? "b sees b" : "b sees other"); });
    parent->addEventListener("e", [&](Event& e) { order.push_back(e.target() == a.get() ? "parent sees a" : "parent sees other"); });
    Event e("e", true);
    a->dispatchEvent(e);
    EXPECT_EQ(order, (Names{"b sees b", "parent sees a"}));
}

TEST(EnterFrame, ReachesObjectsOffTheDisplayListInRegistrationOrder) {
    Names order;
    auto onStage = std::make_shared<Stage>();
    auto loose = std::make_shared<Sprite>();    // never added anywhere
    auto plain = std::make_shared<EventDispatcher>();
    loose->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("loose"); });
    plain->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("plain"); });
    onStage->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("stage"); });
    loose->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("loose 2"); });
    EventDispatcher::broadcastEnterFrame();
    // The order goes by object first: objects follow their first frame registration, and each runs
    // all its listeners in one go. That is why "loose 2", registered last, comes before "plain".
    EXPECT_EQ(order, (Names{"loose", "loose 2", "plain", "stage"}));
    loose->removeAllEventListeners();
    plain->removeAllEventListeners();
    onStage->removeAllEventListeners();
}

TEST(EnterFrame, AddedDuringABroadcastFirstRunsNextFrame) {
    Names order;
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto late = std::make_shared<Sprite>();
    a->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        order.push_back("a");
        // The "hooked" listener is just a flag that lets the handler add the others once; without
        // it every frame would add three more.
        if (!a->hasEventListener("hooked")) {
            a->addEventListener("hooked", [](Event&) {});
            // Hooked during the frame: on an object already in the broadcast, on a later one, and on a new one.
            a->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("a late"); });
            b->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("b late"); });
            late->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("new object"); });
        }
    });
    b->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("b"); });
    EventDispatcher::broadcastEnterFrame();
    // Nothing hooked during this frame may run in it, not even on b, whose turn had not come yet.
    EXPECT_EQ(order, (Names{"a", "b"}));
    order.clear();
    EventDispatcher::broadcastEnterFrame();
    EXPECT_EQ(order, (Names{"a", "a late", "b", "b late", "new object"}));
    for (auto& o : {a, b, late}) o->removeAllEventListeners();
}

TEST(EnterFrame, RemovedDuringABroadcastNeverRunsAgain) {
    Names order;
    auto fade = std::make_shared<Sprite>();
    auto screen = std::make_shared<Sprite>();
    // Captured by reference, since the handler is written before the id exists.
    EventDispatcher::ListenerId screenFrame = 0;
    fade->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        order.push_back("fade");
        screen->removeEventListener(Event::ENTER_FRAME, screenFrame);  // a later object this frame
    });
    screenFrame = screen->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("screen"); });
    EventDispatcher::broadcastEnterFrame();
    // In this second frame the handler removes the same id again, which must be harmless.
    EventDispatcher::broadcastEnterFrame();
    EXPECT_EQ(order, (Names{"fade", "fade"}));
    fade->removeAllEventListeners();
}

TEST(EnterFrame, AnObjectMayDestroyItselfOrItsScreenInItsOwnHandler) {
    // The controller drops the screen from inside the screen's fade handler.
    auto stage = std::make_shared<Stage>();
    std::shared_ptr<Sprite> screen = std::make_shared<Sprite>();
    auto fade = std::make_shared<Sprite>();
    screen->addChild(fade);
    stage->addChild(screen);
    std::weak_ptr<Sprite> watch = screen;
    int frames = 0;
    // Captures the raw pointer by value, because the shared pointer of the same name is emptied
    // below, leaving the screen as the only owner.
    fade->addEventListener(Event::ENTER_FRAME, [&, f = fade.get()](Event&) {
        if (++frames < 3) return;
        // The handler takes itself off and then goes on using its captures, so the dispatch has to
        // keep the running callback alive until it returns.
        f->removeAllEventListeners();
        stage->removeChild(screen);
        screen.reset();  // the last owner of the screen, and through it of the fade
    });
    fade.reset();
    // A second object after it in the broadcast must still run.
    int after = 0;
    auto other = std::make_shared<EventDispatcher>();
    other->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++after; });
    for (int i = 0; i < 5; ++i) EventDispatcher::broadcastEnterFrame();
    EXPECT_TRUE(watch.expired());
    // Two frames return early, the third tears everything down, and the last two of the five no
    // longer reach the fade.
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(after, 5);

    // An object whose handler drops the very last reference to it.
    std::shared_ptr<EventDispatcher> self = std::make_shared<EventDispatcher>();
    std::weak_ptr<EventDispatcher> weakSelf = self;
    // No display tree is involved here: the object being dispatched to loses its last outside
    // owner during its own call, and must be gone once the broadcast is over.
    self->addEventListener(Event::ENTER_FRAME, [&](Event&) { self.reset(); });
    EventDispatcher::broadcastEnterFrame();
    EXPECT_TRUE(weakSelf.expired());
    other->removeAllEventListeners();
}

TEST(EnterFrame, FrameCountAdvancesPerBroadcast) {
    // The counter is static and other tests advance it, so only the difference is compared. Frames
    // count even if nobody listens.
    auto before = EventDispatcher::frameCount();
    EventDispatcher::broadcastEnterFrame();
    EventDispatcher::broadcastEnterFrame();
    EXPECT_EQ(EventDispatcher::frameCount(), before + 2);
}
