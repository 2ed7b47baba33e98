// Timeline clips: tweens, gotos placing children at once, instance identity, nested and off-list
// playing, labels, looping, and the order in which clips advance.
#include <gtest/gtest.h>

#include "ArtFixture.h"
#include "runtime/art/FrameHooks.h"
#include "runtime/art/TimelineParser.h"
#include "runtime/core/Trace.h"

using namespace rt;
using arttest::child;
using arttest::clip;
using arttest::library;

namespace {

// A dot symbol, and a 10-frame clip whose dot tweens from x 0 to 90 while y stays 5.
const char* kSlide = R"(
    <clip name="dot"><shape><circle cx="0" cy="0" r="2"/></shape></clip>
    <clip name="slide" frames="10">
      <layer><key frame="1" use="dot" name="d" y="5" tween="1"/><key frame="10" use="dot" name="d" x="90"/></layer>
    </clip>)";

// Advances all playing clips, not just the one a test is looking at, so other clips a test still
// holds move as well unless they are stopped.
void advance(int frames) {
    for (int i = 0; i < frames; ++i) MovieClip::advanceAll();
}

}  // namespace

// Nine steps lead from x 0 to x 90, so each frame adds 10: frame 4 stands at 30. The second key
// gives no y and takes over 5 from the first.
TEST(Timeline, TweenIsExpandedAtLoadAndKeysInheritWhatTheyLeaveOut) {
    auto lib = library(kSlide);
    auto s = clip(lib, "slide");
    auto d = child(*s, "d");
    ASSERT_TRUE(d);
    for (int f = 1; f <= 10; ++f) {
        s->gotoAndStop(f);
        EXPECT_DOUBLE_EQ(d->x(), 10.0 * (f - 1)) << "frame " << f;
        EXPECT_DOUBLE_EQ(d->y(), 5) << "the later key keeps y";
    }
    EXPECT_DOUBLE_EQ(TimelineParser::ease(0.5, 0), 0.5);
    EXPECT_DOUBLE_EQ(TimelineParser::ease(0.5, 1), 0.75);   // ends slowly: ahead at half time
    EXPECT_DOUBLE_EQ(TimelineParser::ease(0.5, -1), 0.25);  // starts slowly
    EXPECT_DOUBLE_EQ(TimelineParser::ease(1, -1), 1);

    auto eased = library(R"(<clip name="dot"/><clip name="e" frames="3">
        <layer><key frame="1" use="dot" name="d" tween="1" ease="1" alpha="0" rotation="0" scaleX="1"/>
               <key frame="3" use="dot" name="d" alpha="1" rotation="90" scaleX="3"/></layer></clip>)");
    auto e = clip(eased, "e");
    // Frame 2 is halfway between the keys, and ease 1 turns 0.5 into 0.75. That share applies to
    // each property: alpha 0.75, rotation 90 * 0.75 = 67.5, scaleX 1 + 2 * 0.75 = 2.5.
    e->gotoAndStop(2);
    auto ed = child(*e, "d");
    EXPECT_DOUBLE_EQ(ed->alpha(), 0.75);
    EXPECT_DOUBLE_EQ(ed->rotation(), 67.5);
    EXPECT_DOUBLE_EQ(ed->scaleX(), 2.5);
}

TEST(Timeline, GotoPlacesTheTargetFramesChildrenAtOnce) {
    auto lib = library(R"(
        <clip name="mark"/>
        <clip name="bow" frames="20">
          <layer><key frame="1" use="mark" name="mark" x="1"/><key frame="15" use="mark" name="mark" x="40" y="-7"/></layer>
          <layer><key frame="1"/><key frame="15" use="mark" name="extra"/></layer>
          <label frame="15" name="shot"/>
        </clip>)");
    auto bow = clip(lib, "bow");
    EXPECT_FALSE(bow->getChildByName("extra"));
    // The children of frame 15 must be in place when the goto returns; no advance follows before
    // the checks.
    bow->gotoAndPlay("shot");
    EXPECT_EQ(bow->currentFrame(), 15);
    EXPECT_TRUE(bow->isPlaying());
    EXPECT_DOUBLE_EQ(child(*bow, "mark")->x(), 40);
    EXPECT_DOUBLE_EQ(child(*bow, "mark")->y(), -7);
    ASSERT_TRUE(bow->getChildByName("extra"));
    // The layer written later in the art lies higher, so its child has index 1 above 'mark' at 0.
    EXPECT_EQ(bow->getChildIndex(bow->getChildByName("extra").get()), 1) << "upper layer above lower layer";
    // Going back before frame 15 undoes its key: 'extra' is taken out and 'mark' returns to the x
    // of its first key.
    bow->gotoAndStop(3);
    EXPECT_FALSE(bow->getChildByName("extra"));
    EXPECT_DOUBLE_EQ(child(*bow, "mark")->x(), 1);
}

// A child's identity depends on its layer, symbol and name. While all three hold, the object is
// kept, and the timeline writes only those properties that change between frames, so other values
// set by code survive.
TEST(Timeline, InstancesPersistAndCodeChangesLastUntilTheArtChangesThatProperty) {
    auto lib = library(std::string(kSlide) + R"(
        <clip name="other"/>
        <clip name="swap" frames="3">
          <layer><key frame="1" use="dot" name="a"/><key frame="2" use="other" name="a"/><key frame="3" use="other" name="b"/></layer>
        </clip>)");
    auto s = clip(lib, "slide");
    auto d = s->getChildByName("d");
    d->setY(100);          // the timeline never changes y: the code's value stays
    d->setVisible(false);  // nor visibility
    // Three advances lead from frame 1 to frame 4, where the tween gives x = 30.
    advance(3);
    EXPECT_EQ(s->currentFrame(), 4);
    EXPECT_EQ(s->getChildByName("d"), d) << "same layer, same symbol: the same object";
    EXPECT_DOUBLE_EQ(d->x(), 30) << "the tweened x still moves it";
    EXPECT_DOUBLE_EQ(d->y(), 100);
    EXPECT_FALSE(d->visible());
    advance(6);  // frame 10, then the loop back to 1: one run covers every frame
    // The loop back to frame 1 keeps the same object and only resets the tweened x to 0.
    advance(1);
    EXPECT_EQ(s->currentFrame(), 1);
    EXPECT_EQ(s->getChildByName("d"), d);
    EXPECT_DOUBLE_EQ(d->x(), 0);

    // A child the code took away stays away while its span lasts.
    s->removeChild(d.get());
    // Frames 2 and 3 still belong to the span of 'd', yet the timeline does not put it back.
    advance(2);
    EXPECT_FALSE(s->getChildByName("d"));

    // Another symbol, or another name, is another instance.
    auto w = clip(lib, "swap");
    // Holding the old instance keeps it alive, so the new one cannot reuse its address and the
    // comparison below is reliable.
    auto first = w->getChildByName("a");
    w->nextFrame();
    auto second = w->getChildByName("a");
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->className(), "other");
    EXPECT_EQ(first->parent(), nullptr) << "the old instance left the clip";
    // Here the symbol stays 'other' and only the name changes from 'a' to 'b'. That alone replaces
    // the instance, and the count of 1 shows that the old one left.
    w->nextFrame();
    EXPECT_FALSE(w->getChildByName("a"));
    EXPECT_TRUE(w->getChildByName("b"));
    EXPECT_EQ(w->numChildren(), 1);
}

// Inline content has no symbol name by which two keys could be matched, so continue="1" says that
// the second key goes on with the first one's instance. It also inherits the name 's'. x runs from
// 0 to 30 in three steps, giving 20 at frame 3.
TEST(Timeline, ContinueKeepsInlineContentAsOneInstance) {
    auto lib = library(R"(<clip name="c" frames="4"><layer>
        <key frame="1" name="s" tween="1"><shape><rect w="4" h="4"/></shape></key>
        <key frame="4" continue="1" x="30"/></layer></clip>)");
    auto c = clip(lib, "c");
    auto s = c->getChildByName("s");
    c->gotoAndStop(3);
    EXPECT_EQ(c->getChildByName("s"), s);
    EXPECT_DOUBLE_EQ(s->x(), 20);
}

TEST(Timeline, InlineContentOffsetTurnsAndScalesWithTheKey) {
    // A text box 20 wide centred on the key's point, the key turned a quarter and doubled across.
    auto lib = library(R"(<clip name="c" frames="3"><layer>
        <key frame="1" name="t" x="100" rotation="90" scaleX="2" tween="1"><text x="-10" y="-4" width="20" height="8">hi</text></key>
        <key frame="3" continue="1" x="100" rotation="0" scaleX="1"/></layer></clip>)");
    auto c = clip(lib, "c");
    auto t = c->getChildByName("t");
    // Scaling comes first and makes (-20, -4); the quarter turn maps (x, y) to (-y, x), giving (4,
    // -20), and the key's x of 100 is added. Sine and cosine round, hence the tolerance.
    EXPECT_NEAR(t->x(), 100 + 4, 1e-9);  // (-10, -4) scaled by 2 across, turned 90 degrees: (4, -20)
    EXPECT_NEAR(t->y(), -20, 1e-9);
    c->gotoAndStop(3);
    // At the last key there is neither turn nor scale, so the plain offset remains: 100 - 10 = 90
    // and -4.
    EXPECT_NEAR(t->x(), 90, 1e-9);
    EXPECT_NEAR(t->y(), -4, 1e-9);
}

// Stopping a clip stops only its own timeline, in both directions: first the holder stands while
// its child plays, then the other way round.
TEST(Timeline, NestedClipsKeepTheirOwnTimelinesAndOffListClipsPlay) {
    auto lib = library(std::string(kSlide) + R"(
        <clip name="holder" frames="5"><place use="slide" name="inner"/><script frame="1">stop();</script></clip>)");
    auto h = clip(lib, "holder");
    ASSERT_EQ(h->parent(), nullptr);  // on no display list at all
    auto inner = child<MovieClip>(*h, "inner");
    ASSERT_TRUE(inner);
    EXPECT_FALSE(h->isPlaying());
    advance(4);
    EXPECT_EQ(h->currentFrame(), 1) << "the stopped parent stays";
    EXPECT_EQ(inner->currentFrame(), 5) << "its child plays on, off the display list too";
    // The roles change over: two advances take the holder from frame 1 to 3 while inner stays at
    // 5.
    inner->stop();
    h->play();
    advance(2);
    EXPECT_EQ(h->currentFrame(), 3);
    EXPECT_EQ(inner->currentFrame(), 5);
}

TEST(Timeline, LabelsLoopingAndFrameSteps) {
    auto lib = library(R"(<clip name="r" frames="6">
        <label frame="2" name="пип"/><label frame="4" name="пип"/><label frame="5" name="смерть"/></clip>)");
    auto r = clip(lib, "r");
    // `label` is the last label at or before the frame, "" if there is none yet; `frameLabel` is
    // set only on a frame that carries a label itself.
    struct Expect {
        int frame;
        const char* label;
        const char* frameLabel;
    } table[] = {{1, "", ""}, {2, "пип", "пип"}, {3, "пип", ""}, {4, "пип", "пип"}, {5, "смерть", "смерть"}, {6, "смерть", ""}};
    for (const auto& e : table) {
        r->gotoAndStop(e.frame);
        EXPECT_EQ(r->currentLabel(), e.label) << e.frame;
        EXPECT_EQ(r->currentFrameLabel(), e.frameLabel) << e.frame;
    }
    // A name used twice is listed twice, in frame order, so entry 1 is the second "пип" at frame
    // 4.
    ASSERT_EQ(r->currentLabels().size(), 3u);
    EXPECT_EQ(r->currentLabels()[1].frame, 4);

    r->gotoAndPlay("пип");
    EXPECT_EQ(r->currentFrame(), 2) << "a shared label names its first frame";
    {
        TraceCapture traces;
        // An unknown label is traced and the goto dropped whole: the clip keeps both its frame and
        // its playing state, although gotoAndStop() would have stopped it.
        r->gotoAndStop("nowhere");
        EXPECT_TRUE(traces.contains("no frame is labelled 'nowhere'"));
    }
    EXPECT_EQ(r->currentFrame(), 2);
    EXPECT_TRUE(r->isPlaying()) << "a failed goto changes nothing";

    r->gotoAndPlay(6);
    advance(1);
    EXPECT_EQ(r->currentFrame(), 1) << "the last frame loops to the first";
    r->gotoAndStop(99);
    EXPECT_EQ(r->currentFrame(), 6) << "frame numbers are clamped";
    r->play();
    // Unlike playing, nextFrame() does not loop: at the last frame it stays there, and it stops
    // the clip that play() had just started.
    r->nextFrame();
    EXPECT_EQ(r->currentFrame(), 6);
    EXPECT_FALSE(r->isPlaying());
    r->gotoAndStop(1);
    // prevFrame() likewise stays at frame 1 and does not wrap round to the last frame.
    r->prevFrame();
    EXPECT_EQ(r->currentFrame(), 1);
    r->nextFrame();
    EXPECT_EQ(r->currentFrame(), 2);

    // The library is a temporary whose handle ends with this statement, while the clip is used
    // afterwards. With one frame, looping leads back to the same frame.
    auto single = library("<clip name='one'/>")->getClass("one").createClip();
    advance(3);
    EXPECT_EQ(single->currentFrame(), 1);
    EXPECT_EQ(single->totalFrames(), 1);
}

// A clip made during an advance must not be moved by that same advance; otherwise its first frame
// would be gone before anyone could see it.
TEST(Timeline, ClipsAdvanceInCreationOrderAndNewOnesWaitForTheNextFrame) {
    auto lib = library(R"(<clip name="t" frames="9"><script frame="2">hook("spawn");</script></clip>)");
    std::vector<std::shared_ptr<MovieClip>> spawned;
    // The hook refers to `spawned` and `lib` in this test, so it has to be removed before they go
    // out of scope.
    FrameHooks::add("spawn", [&](MovieClip&) { spawned.push_back(lib->getClass("t").createClip()); });
    auto a = clip(lib, "t");
    auto b = clip(lib, "t");
    // Starting at 5 keeps b clear of frame 2, so only a and the clips it spawns call the hook.
    b->gotoAndPlay(5);
    advance(1);
    ASSERT_EQ(spawned.size(), 1u);  // a entered frame 2
    EXPECT_EQ(spawned[0]->currentFrame(), 1) << "made during the advance: not moved in it";
    EXPECT_EQ(b->currentFrame(), 6);
    // spawned[0] now enters frame 2 and makes the second clip; a moves on to frame 3, which has no
    // script.
    advance(1);
    EXPECT_EQ(spawned[0]->currentFrame(), 2);
    EXPECT_EQ(spawned.size(), 2u);  // ...and its own frame 2 spawned another
    FrameHooks::remove("spawn");

    // A clip dropped while others advance is simply skipped.
    auto victim = clip(lib, "t");
    // The victim was made after a, so when a's script drops it, its own turn in this advance is
    // still to come.
    FrameHooks::add("spawn", [&](MovieClip&) { victim.reset(); });
    // Frees the clips spawned earlier. This must come before the live count is taken, so that the
    // victim alone accounts for the difference.
    spawned.clear();
    // Sends a back to frame 1 so that the next advance enters frame 2 and calls the new hook.
    a->gotoAndPlay(1);
    std::size_t before = MovieClip::liveCount();
    advance(1);
    EXPECT_FALSE(victim);
    // An empty `victim` shows only that the test let go; the lower count shows that the clip
    // itself is gone and nothing else held on to it.
    EXPECT_EQ(MovieClip::liveCount(), before - 1);
    FrameHooks::remove("spawn");
}
