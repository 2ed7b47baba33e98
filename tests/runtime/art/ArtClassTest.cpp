// Classes handed out for linkage names: independent instances, C++ base classes bound to symbols,
// class names, texts, bitmaps and sounds.
#include <gtest/gtest.h>

#include "ArtFixture.h"
#include "runtime/core/ClassRegistry.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/TextField.h"

using namespace rt;
using arttest::child;
using arttest::clip;
using arttest::library;

namespace {

// Like the rat's part clips: every part made shows the one frame chosen before the rat is made.
class TestPart : public MovieClip {
public:
    // Read by each part as it becomes ready, so it has to be set before the rat is created; 0
    // leaves the part playing from frame 1. Being static, it carries over between tests and is
    // reset after use.
    static inline int numFrame = 0;
    static inline int made = 0;
    TestPart() { ++made; }
    // Records what is already in place at this moment, then picks the frame. The jump happens here
    // because the scripts of the frame being left have not run yet.
    void onArtReady() override {
        seenParent = parent() != nullptr;
        seenName = name();
        if (numFrame > 0) gotoAndStop(numFrame);
    }
    bool seenParent = false;
    std::string seenName;
};

// Head and tail share one symbol, so a rat makes two parts. The script on frame 1 leaves a mark
// that tells whether that frame was ever really entered.
const char* kRat = R"(
    <clip name="rat_head" base="TestPart" frames="2">
      <layer><key frame="1"><shape fill="#aaaaaa"><circle cx="0" cy="0" r="5"/></shape></key>
             <key frame="2"><shape fill="#333333"><circle cx="0" cy="0" r="6"/></shape></key></layer>
      <script frame="1">ranFrameOne = 1;</script>
    </clip>
    <clip name="rat" frames="3">
      <place use="rat_head" name="head" x="12"/>
      <place use="rat_head" name="tail" x="-12"/>
    </clip>)";

}  // namespace

TEST(ArtClass, EachCreationIsAFreshIndependentInstance) {
    TraceCapture quiet;  // the parts' base class is not registered here
    auto lib = library(std::string(kRat) + "<clip name='spin' frames='4'/>");
    auto cls = lib->getClass("spin");
    ASSERT_TRUE(cls);
    EXPECT_TRUE(cls.isClip());
    auto a = cls.createClip();
    auto b = cls.createClip();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    a->setX(50);
    a->gotoAndStop(3);
    // One tick for the clips that are playing: b goes from frame 1 to 2, while a was stopped on 3
    // and stays.
    MovieClip::advanceAll();
    EXPECT_EQ(b->x(), 0);
    EXPECT_EQ(b->currentFrame(), 2) << "b still plays";
    EXPECT_EQ(a->currentFrame(), 3);

    auto r1 = clip(lib, "rat");
    auto r2 = clip(lib, "rat");
    EXPECT_NE(r1->getChildByName("head"), r2->getChildByName("head"));
    EXPECT_FALSE(lib->getClass("Spin")) << "names are exact";
    EXPECT_FALSE(lib->getClass(""));
}

TEST(ArtClass, BaseClassBehaviourIsBuiltInsideCreation) {
    // The name must match the base attribute in the XML, and it has to be registered by the time a
    // rat is created.
    ClassRegistry::registerClass("TestPart", [] { return std::make_shared<TestPart>(); });
    auto lib = library(kRat);
    TestPart::made = 0;
    TestPart::numFrame = 2;
    auto rat = clip(lib, "rat");
    EXPECT_EQ(TestPart::made, 2);
    auto head = child<TestPart>(*rat, "head");
    ASSERT_TRUE(head) << "the part is of its C++ class";
    EXPECT_EQ(head->currentFrame(), 2);
    EXPECT_FALSE(head->isPlaying());
    EXPECT_TRUE(head->seenParent) << "in place when its behaviour starts";
    EXPECT_EQ(head->seenName, "head");
    // A variable that was never set reads as 0, so 0 here means the script did not run.
    EXPECT_EQ(head->variable("ranFrameOne"), 0) << "it left frame 1 before frame 1's scripts";
    EXPECT_EQ(head->className(), "rat_head");
    EXPECT_EQ(head->x(), 12);
    EXPECT_EQ(rat->className(), "rat");

    // Going to frame 1 while already there does not skip its script, so the mark is now 1. The
    // first rat's parts stay on 2, since the number is read only when a part is made.
    TestPart::numFrame = 1;
    auto other = clip(lib, "rat");
    EXPECT_EQ(child<TestPart>(*other, "tail")->currentFrame(), 1);
    EXPECT_EQ(child<TestPart>(*other, "tail")->variable("ranFrameOne"), 1);
    EXPECT_EQ(child<TestPart>(*rat, "tail")->currentFrame(), 2) << "earlier rats keep their look";
    TestPart::numFrame = 0;

    // The library was parsed while the class was registered, yet new rats now get plain MovieClip
    // parts and a trace. The base class is therefore looked up at each creation, not fixed at
    // parsing.
    ClassRegistry::unregisterClass("TestPart");
    TraceCapture traces;
    auto plain = clip(lib, "rat");
    EXPECT_FALSE(child<TestPart>(*plain, "head"));
    EXPECT_TRUE(child<MovieClip>(*plain, "head"));
    EXPECT_TRUE(traces.contains("Art symbol 'rat_head': its base class 'TestPart' is not registered"));
}

TEST(ArtClass, TextsBitmapsAndSounds) {
    auto lib = library(R"(
        <clip name="plate">
          <text name="score" x="8" y="4" width="100" height="22" size="16" color="#4a3000" align="right" bold="1">1000</text>
          <text name="entry" kind="input" width="50" multiline="1" wordwrap="1">  Привет  </text>
        </clip>
        <bitmap name="tex" w="4" h="3" transparent="0" background="#336699"/>
        <bitmap name="ink" w="10" h="10"><shape fill="#ff0000"><rect x="0" y="0" w="5" h="10"/></shape></bitmap>
        <sound name="ping">tone 440</sound>)");
    auto plate = clip(lib, "plate");
    auto score = child<TextField>(*plate, "score");
    ASSERT_TRUE(score);
    EXPECT_EQ(score->text(), "1000");
    EXPECT_EQ(score->x(), 8);
    EXPECT_EQ(score->boxWidth(), 100);
    EXPECT_EQ(score->textColor(), 0x4A3000u);
    // Size, align and bold are optional fields of the format; dereferencing them relies on the XML
    // having set them.
    EXPECT_EQ(*score->defaultTextFormat().size, 16);
    EXPECT_EQ(*score->defaultTextFormat().align, TextFormat::Align::Right);
    EXPECT_TRUE(*score->defaultTextFormat().bold);
    EXPECT_EQ(score->type(), TextFieldType::Dynamic);
    auto entry = child<TextField>(*plate, "entry");
    EXPECT_EQ(entry->text(), "Привет") << "trimmed";
    EXPECT_EQ(entry->type(), TextFieldType::Input);
    EXPECT_TRUE(entry->multiline());
    EXPECT_TRUE(entry->wordWrap());

    auto tex = lib->getClass("tex");
    EXPECT_TRUE(tex.isBitmap());
    auto p1 = tex.createBitmapData();
    auto p2 = tex.createBitmapData();
    ASSERT_TRUE(p1 && p2);
    EXPECT_EQ(p1->width(), 4);
    EXPECT_EQ(p1->getPixel32(1, 1), 0xFF336699u);
    // Writing to one copy must not reach the symbol's own pixels, or later bitmaps made from it
    // would change as well.
    p1->setPixel32(1, 1, 0xFF000000u);
    EXPECT_EQ(p2->getPixel32(1, 1), 0xFF336699u) << "copies are independent";
    auto shown = std::dynamic_pointer_cast<Bitmap>(tex.create());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->className(), "tex");
    EXPECT_EQ(shown->bitmapData()->getPixel32(0, 0), 0xFF336699u);

    auto ink = lib->getClass("ink").createBitmapData();
    EXPECT_EQ(ink->getPixel32(2, 5), 0xFFFF0000u) << "vector content drawn at load";
    // The rectangle covers x from 0 to 5, so x = 8 lies outside it. The shift keeps only the alpha
    // byte, which is 0 because this bitmap has no background.
    EXPECT_EQ(ink->getPixel32(8, 5) >> 24, 0u);

    auto ping = lib->getClass("ping");
    EXPECT_TRUE(ping.isSound());
    EXPECT_EQ(ping.soundRecipe(), "tone 440");
    // A sound is not a display object, so both ways of creating one give null; its recipe text is
    // what a caller gets instead.
    EXPECT_FALSE(ping.create());
    EXPECT_FALSE(ping.createClip());
    // Asking a symbol of another kind for its recipe gives an empty string, not an error.
    EXPECT_EQ(lib->getClass("plate").soundRecipe(), "");
}
