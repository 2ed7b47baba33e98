// The frame-script language, its faults, and the rule of when scripts run.
#include <gtest/gtest.h>

#include "ArtFixture.h"
#include "runtime/art/FrameHooks.h"
#include "runtime/art/FrameScript.h"
#include "runtime/core/ClassRegistry.h"
#include "runtime/core/Trace.h"

using namespace rt;
using arttest::child;
using arttest::clip;
using arttest::library;

namespace {

// A one-frame clip whose frame-1 script is `source`, already run.
std::shared_ptr<MovieClip> ran(const std::string& source) {
    // The source goes into a CDATA section so that scripts may contain `<` and `&&` without
    // escaping; it must not contain "]]>" itself. The library handle is local, so callers go on
    // using the clip after that handle is gone.
    auto lib = library("<clip name='c'><script frame='1'><![CDATA[" + source + "]]></script></clip>");
    return lib->getClass("c").createClip();
}

// Parsing happens in the FrameScript constructor, which throws a std::runtime_error on a fault.
// The result is that error's text, or "" when the source parses. An exception of another type is
// not caught here and would fail the calling test.
std::string parseError(const std::string& source) {
    try {
        FrameScript s(source);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// Each source runs in a new clip, so no variable carries over between cases. An unset variable
// reads as 0: "a--; a--" therefore ends at -2, and ";;" leaves `a` at 0.
TEST(FrameScriptLanguage, ExpressionsAssignmentsAndConditions) {
    struct Case {
        const char* source;
        // The value of variable `a` once the script has run; true and false count as 1 and 0.
        double a;
    } cases[] = {
        {"a = 2 + 3 * 4", 14},
        {"a = (2 + 3) * 4;", 20},
        {"a = 7 % 3 - 1 / 4", 0.75},
        {"a = -2 * -3", 6},
        {"b = 1; a = b++; a = a * 10 + b", 12},  // post-increment yields the old value
        {"b = 1; a = ++b", 2},
        {"a = 10; a -= 3; a *= 2; a /= 7; a += 0.5", 2.5},
        {"a--; a--", -2},
        {"if (1 < 2 && 3 >= 3) a = 1; else a = 2;", 1},
        {"if (1 > 2 || 0) { a = 1; } else { a = 2; }", 2},
        {"a = !0 + !5", 1},
        {"a = 1 == 1 && 2 != 3", 1},
        {"if (\"пип\" == 'пип') a = 4", 4},
        {"x = 5; rotation = 30; a = x + rotation", 35},
        {"visible = false; a = visible", 0},
        {"alpha -= 0.25; a = alpha", 0.75},
        {"a = currentFrame + totalFrames + isPlaying", 3},
        {"// a line comment\n a = 1; /* a block\n comment */ a += 1", 2},
        {"a = true + true", 2},
        {";;", 0},
    };
    // Compound assignments run from left to right: 10 - 3 = 7, 7 * 2 = 14, 14 / 7 = 2, 2 + 0.5 =
    // 2.5. In the post-increment case `a` takes 1 while `b` becomes 2, hence 1 * 10 + 2 = 12.
    for (const auto& c : cases) {
        auto m = ran(c.source);
        EXPECT_DOUBLE_EQ(m->variable("a"), c.a) << c.source;
    }
    // Assigning these names sets the clip's own display properties, not script variables. The
    // rotation reads back as the same angle within half a turn: 270 - 360 = -90.
    auto m = ran("x = 3; y = -4; scaleX = 2; scaleY = -1; rotation = 270");
    EXPECT_EQ(m->x(), 3);
    EXPECT_EQ(m->y(), -4);
    EXPECT_EQ(m->scaleX(), 2);
    EXPECT_EQ(m->scaleY(), -1);
    EXPECT_DOUBLE_EQ(m->rotation(), -90);
}

TEST(FrameScriptLanguage, ParseFaultsSayWhereAndWhat) {
    struct Case {
        const char* source;
        // A fragment of the message, not the whole of it, so a case need not spell out the
        // position.
        const char* expected;
    } cases[] = {
        {"stop;", "'stop' needs parentheses"},
        {"gotoAndPlay();", "'gotoAndPlay' takes 1 argument"},
        {"stop(1);", "'stop' takes 0 arguments"},
        {"fly();", "unknown function 'fly'"},
        {"currentFrame = 3;", "'currentFrame' can only be read"},
        {"a = ;", "line 1, column 5: expected a value"},
        {"a + 1;", "this statement does nothing"},
        {"stop()\nplay()", "line 2, column 1: expected ';'"},
        {"if (a) {", "expected '}'"},
        {"a = 'open", "text is not closed"},
        {"/* open", "comment is not closed"},
        {"a = 1 # 2", "unexpected character '#'"},
        {"hook(name);", "hook() takes the hook's name as a text"},
        {"3 = a;", "only a variable or a property can be assigned"},
        {"a.this.b = 1", "'this' can only come first"},
        {"parent = 1", "'parent' is a clip"},
        {"a++ ++;", "expected ';'"},
    };
    for (const auto& c : cases) {
        std::string err = parseError(c.source);
        EXPECT_NE(err.find(c.expected), std::string::npos) << c.source << "\n  gave: " << err;
    }
    // Valid source gives an empty error. Names such as `arm`, `parent` and `counter` pass although
    // no clip exists here: whether they can be reached is settled when the script runs.
    EXPECT_EQ(parseError("if (counter++ < 3) gotoAndPlay(\"loop\"); rotation += 0.1; parent.stop(); arm.gotoAndStop(2)"), "");
}

// Paths are resolved against the clip whose script runs: `arm` is a child of body, `parent` is
// outer. A path that leads nowhere is traced and ends that script; the goto that started it still
// returns normally.
TEST(FrameScriptLanguage, PathsReachParentAndChildrenAndFaultsEndTheScript) {
    auto lib = library(R"(
        <clip name="arm" frames="3"/>
        <clip name="body" frames="3">
          <place use="arm" name="arm"/>
          <script frame="2">arm.gotoAndStop(3); arm.x = 7; n = arm.currentFrame; parent.stop(); parent.seen = 1;</script>
          <script frame="3">n = 1; leg.stop(); n = 2;</script>
        </clip>
        <clip name="outer" frames="2"><place use="body" name="body"/></clip>)");
    auto outer = clip(lib, "outer");
    auto body = child<MovieClip>(*outer, "body");
    auto arm = child<MovieClip>(*body, "arm");
    // The goto runs frame 2's script before it returns, so the checks below need no advance.
    // Inside the script, arm has already moved to frame 3 when `n` reads its currentFrame.
    body->gotoAndStop(2);
    EXPECT_EQ(arm->currentFrame(), 3);
    EXPECT_EQ(arm->x(), 7);
    EXPECT_EQ(body->variable("n"), 3);
    // With two frames outer would still be playing; only the child's parent.stop() has halted it.
    EXPECT_FALSE(outer->isPlaying());
    EXPECT_EQ(outer->variable("seen"), 1);

    TraceCapture traces;
    // `n = 1` runs, `leg.stop()` faults because body has no such child, and `n = 2` is not
    // reached.
    body->gotoAndStop(3);
    EXPECT_EQ(body->variable("n"), 1) << "the fault ends the script";
    EXPECT_TRUE(traces.contains("Frame script of symbol 'body' frame 3: 'leg': no child named 'leg'")) << traces.lines().size();

    traces.clear();
    arm->addFrameScript(2, nullptr);
    auto lone = clip(lib, "body");
    lone->gotoAndStop(2);  // no parent: parent.stop() faults
    EXPECT_TRUE(traces.contains("'parent': no parent"));
}

TEST(FrameScriptLanguage, HooksCallRegisteredFunctionsWithTheClip) {
    MovieClip* called = nullptr;
    // The hook holds references to this test's locals and stays registered under its name until
    // removed, so the remove() below must come before the test ends.
    FrameHooks::add("test.mark", [&](MovieClip& c) {
        called = &c;
        c.setVariable("marked", 1);
    });
    // `after` can only become 1 if the hook has set `marked` before the next statement is
    // evaluated.
    auto m = ran("hook(\"test.mark\"); after = marked;");
    EXPECT_EQ(called, m.get());
    EXPECT_EQ(m->variable("after"), 1) << "the hook runs synchronously, within the statement";
    FrameHooks::remove("test.mark");
    EXPECT_FALSE(FrameHooks::has("test.mark"));

    TraceCapture traces;
    auto n = ran("hook(\"test.none\"); after = 5;");
    EXPECT_TRUE(traces.contains("no hook named 'test.none'"));
    EXPECT_EQ(n->variable("after"), 5) << "a missing hook does not end the script";
}

namespace {

// Records what happens around the art's frame-1 script.
std::vector<std::string> journal;

// Serves as the base class of an art symbol and logs three moments: construction, onArtReady() and
// its own frame-1 script. That last entry includes `a`, which shows whether the art's script had
// already assigned it.
class Recorder : public MovieClip {
public:
    Recorder() {
        journal.push_back("constructed");
        // Added in the constructor, before the art's children are placed, yet it runs after the
        // art's own script for that frame. The cast to int makes the entry read "a=4" and not
        // "a=4.000000".
        addFrameScript(1, [](MovieClip& m) { journal.push_back("code script 1, a=" + std::to_string(int(m.variable("a")))); });
    }
    // The child count shows that frame 1 has been placed by the time this is called.
    void onArtReady() override { journal.push_back("art ready, children " + std::to_string(numChildren())); }
};

}  // namespace

TEST(FrameScriptTiming, FrameOneRunsAfterOnArtReadyArtScriptFirst) {
    // The class must be registered before clip() makes the symbol, since the `base` attribute
    // names it by string.
    ClassRegistry::registerClass("TestRecorder", [] { return std::make_shared<Recorder>(); });
    FrameHooks::add("test.journal", [](MovieClip&) { journal.push_back("art script 1"); });
    auto lib = library(R"(<clip name="dot"/>
        <clip name="rec" base="TestRecorder" frames="3"><place use="dot"/><script frame="1">a = 4; hook("test.journal");</script></clip>)");
    // The journal is shared by the whole process; clearing it here leaves just the entries written
    // while the clip is made.
    journal.clear();
    auto r = clip(lib, "rec");
    EXPECT_EQ(journal, (std::vector<std::string>{"constructed", "art ready, children 1", "art script 1", "code script 1, a=4"}));
    journal.clear();
    // Frame 3 has no scripts. Returning to frame 1 runs both of its scripts again, art first, but
    // neither constructs the clip nor calls onArtReady() a second time.
    r->gotoAndStop(3);
    r->gotoAndStop(3);  // no change of frame: no scripts
    r->gotoAndStop(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"art script 1", "code script 1, a=4"}));
    FrameHooks::remove("test.journal");
    ClassRegistry::unregisterClass("TestRecorder");
}

// `log` is a decimal record of the order in which scripts ran: each step multiplies by 10 and
// appends its digit.
TEST(FrameScriptTiming, AGotoInAScriptRunsTheTargetScriptAtOnce) {
    auto lib = library(R"(<clip name="c" frames="5">
        <label frame="4" name="four"/>
        <script frame="2">log = log * 10 + 2; gotoAndStop("four"); log = log * 10 + 9;</script>
        <script frame="2">log = log * 10 + 7;</script>
        <script frame="4">log = log * 10 + 4;</script>
        <script frame="1">stop();</script></clip>)");
    // Frame 1 stops the clip, which gives the test time to add a code script to frame 2 before a
    // single advance enters that frame.
    auto c = clip(lib, "c");
    bool codeScript2 = false;
    c->addFrameScript(2, [&](MovieClip&) { codeScript2 = true; });
    c->play();
    MovieClip::advanceAll();
    EXPECT_EQ(c->currentFrame(), 4);
    EXPECT_FALSE(c->isPlaying());
    // 2, then frame 4's script inside the goto, then the rest of the statement list; the other
    // scripts of frame 2 are skipped because the clip has left it.
    EXPECT_EQ(c->variable("log"), 249);
    // `log` goes 0, 2, 24, 249. Had the second art script of frame 2 run as well, its 7 would have
    // made it 2497; the code script is skipped for the same reason.
    EXPECT_FALSE(codeScript2);
}

// Each goto runs the other frame's script inside the current one, so the two frames nest without
// end unless a limit cuts them off.
TEST(FrameScriptTiming, ARunawayChainOfGotosIsCut) {
    auto lib = library(R"(<clip name="c" frames="2">
        <script frame="1">n++; gotoAndPlay(2);</script>
        <script frame="2">n++; gotoAndPlay(1);</script></clip>)");
    TraceCapture traces;
    // Making the clip runs frame 1 and so sets off the whole chain. Each script adds 1 to `n`
    // before it jumps, so `n` counts the scripts that ran.
    auto c = clip(lib, "c");
    EXPECT_EQ(c->variable("n"), MovieClip::kMaxScriptDepth);
    EXPECT_TRUE(traces.contains("too deeply"));
}

TEST(FrameScriptTiming, CounterLoopPlaysTheStretchFourTimes) {
    // As on the running rat: frame 4 zeroes the counter, frame 8 jumps back to "u1" (frame 5)
    // while the counter, counted up at the test, was below 3.
    auto lib = library(R"(<clip name="run" frames="10">
        <label frame="5" name="u1"/>
        <script frame="4">counter = 0;</script>
        <script frame="5">visits++;</script>
        <script frame="8">if (counter++ &lt; 3) gotoAndPlay("u1");</script>
        <script frame="10">stop();</script></clip>)");
    auto r = clip(lib, "run");
    // The bound of 40 keeps a loop that fails to end from hanging the test. The expected run takes
    // 18 advances: 7 to reach frame 8, 3 for each of the three repeats, and 2 more to frame 10.
    for (int i = 0; i < 40 && r->isPlaying(); ++i) MovieClip::advanceAll();
    EXPECT_EQ(r->currentFrame(), 10);
    // At frame 8 the test sees 0, 1 and 2 and jumps, then sees 3 and passes on. That makes one
    // first visit plus three repeats, and the last `counter++` still leaves 4.
    EXPECT_EQ(r->variable("visits"), 4);
    EXPECT_EQ(r->variable("counter"), 4);
}

// The child's first script runs while its parent is still placing frame 2. Jumping at once would
// leave that frame half built, so the goto is held until both layers are in.
TEST(FrameScriptTiming, AGotoFromAChildsFirstFrameWaitsUntilThePlacingIsDone) {
    auto lib = library(R"(
        <clip name="kid"><script frame="1">parent.gotoAndStop(3);</script></clip>
        <clip name="mom" frames="3">
          <layer><key frame="1"/><key frame="2" use="kid" name="kid"/></layer>
          <layer><key frame="2" use="kid" name="sib"/></layer>
          <script frame="3">reached = 1;</script></clip>)");
    // At frame 1 both layers are empty, so no kid exists yet and nothing has asked for frame 3.
    auto mom = clip(lib, "mom");
    mom->gotoAndStop(2);
    EXPECT_EQ(mom->currentFrame(), 3);
    EXPECT_EQ(mom->variable("reached"), 1);
    EXPECT_TRUE(mom->getChildByName("kid"));
    EXPECT_TRUE(mom->getChildByName("sib")) << "frame 2 was placed whole before the goto";
}
