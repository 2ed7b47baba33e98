// BitmapData pixels, drawing a container into a bitmap, copyPixels, and the Bitmap object.
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/SoftwareTarget.h"

namespace rt::test {
namespace {

TEST(BitmapData, PixelsGoInAndOutStraight) {
    struct Case {
        bool transparent;
        std::uint32_t in, out;
    };
    const Case cases[] = {
        {true, 0xFF336699, 0xFF336699},
        {true, 0x80FF0000, 0x80FF0000},  // half alpha keeps its colour
        {true, 0x00ABCDEF, 0x00000000},  // no alpha, no colour
        {false, 0x80FF0000, 0xFFFF0000},  // an opaque bitmap stays opaque
    };
    for (const Case& c : cases) {
        BitmapData b(4, 4, c.transparent, 0);
        b.setPixel32(1, 2, c.in);
        EXPECT_EQ(b.getPixel32(1, 2), c.out) << std::hex << c.in;
    }
    BitmapData b(4, 4, true, 0x40102030);
    EXPECT_NEAR(double(b.getPixel32(3, 3) >> 24), 0x40, 0);
    EXPECT_EQ(b.getPixel(3, 3), b.getPixel32(3, 3) & 0xFFFFFF);
    EXPECT_EQ(b.getPixel32(-1, 0), 0u);  // outside: 0
    EXPECT_EQ(b.getPixel32(4, 0), 0u);
    b.setPixel32(9, 9, 0xFFFFFFFF);      // outside: nothing happens
}

TEST(BitmapData, RefusesSizesOutOfRange) {
    EXPECT_THROW(BitmapData(0, 10), std::invalid_argument);
    EXPECT_THROW(BitmapData(10, -1), std::invalid_argument);
    EXPECT_THROW(BitmapData(BitmapData::kMaxSide + 1, 1), std::invalid_argument);
    EXPECT_NO_THROW(BitmapData(1, 1));
}

TEST(BitmapData, FillRectIsCutAtTheEdgesAndEveryChangeGivesANewVersion) {
    BitmapData b(10, 10, true, 0);
    auto v0 = b.version();
    b.fillRect({-5, 7, 8, 100}, 0xFF00FF00);
    EXPECT_GT(b.version(), v0);
    EXPECT_EQ(b.getPixel32(0, 9), 0xFF00FF00u);
    EXPECT_EQ(b.getPixel32(2, 7), 0xFF00FF00u);
    EXPECT_EQ(b.getPixel32(3, 7), 0u);
    EXPECT_EQ(b.getPixel32(0, 6), 0u);
    BitmapData other(10, 10, true, 0);
    EXPECT_NE(other.version(), b.version());  // versions are unique across bitmaps
}

TEST(BitmapData, DrawsAContainerInItsOwnCoordinatesCutAtZero) {
    auto layer = std::make_shared<Sprite>();
    layer->setX(200);  // the layer's own transform and alpha do not apply
    layer->setY(100);
    layer->setScaleX(3);
    layer->setAlpha(0.2);
    auto piece = box(-10, -10, 30, 30, 0xFF0000);  // sticks out left of and above the origin
    layer->addChild(piece);
    auto hidden = box(25, 0, 5, 5, 0x0000FF);
    hidden->setVisible(false);
    layer->addChild(hidden);
    auto faded = box(30, 30, 5, 5, 0x0000FF, 1);
    faded->setAlpha(0.5);
    layer->addChild(faded);

    BitmapData b(40, 40, true, 0x00FFFFFF);
    b.draw(*layer);
    EXPECT_EQ(b.getPixel32(0, 0), 0xFFFF0000u);    // the piece's part right of and below the origin
    EXPECT_EQ(b.getPixel32(19, 19), 0xFFFF0000u);
    EXPECT_EQ(b.getPixel32(20, 20) >> 24, 0u);
    EXPECT_EQ(b.getPixel32(27, 2) >> 24, 0u);       // the hidden child is skipped
    EXPECT_NEAR(double(b.getPixel32(32, 32) >> 24), 128, 1);  // a child's own alpha does apply

    // With a matrix: moved by (5, 5) and halved.
    BitmapData m(40, 40, true, 0);
    m.draw(*layer, {0.5, 0, 0, 0.5, 5, 5});
    EXPECT_EQ(m.getPixel32(4, 4), 0xFFFF0000u);
    EXPECT_EQ(m.getPixel32(14, 14), 0xFFFF0000u);
    EXPECT_EQ(m.getPixel32(16, 16) >> 24, 0u);
}

TEST(BitmapData, CopyPixelsCopiesAlphaOrMergesIt) {
    BitmapData src(4, 1, true, 0);
    src.setPixel32(0, 0, 0xFFFF0000);
    src.setPixel32(1, 0, 0x800000FF);
    // pixels 2 and 3 stay transparent

    BitmapData replaced(4, 1, true, 0xFF00FF00);
    replaced.copyPixels(src, {0, 0, 3, 1}, {1, 0});
    EXPECT_EQ(replaced.getPixel32(0, 0), 0xFF00FF00u);  // left of the destination point: untouched
    EXPECT_EQ(replaced.getPixel32(1, 0), 0xFFFF0000u);
    EXPECT_EQ(replaced.getPixel32(2, 0), 0x800000FFu);  // alpha copied as it is
    EXPECT_EQ(replaced.getPixel32(3, 0), 0u);

    BitmapData merged(4, 1, true, 0xFF00FF00);
    merged.copyPixels(src, {0, 0, 3, 1}, {1, 0}, true);
    EXPECT_EQ(merged.getPixel32(1, 0), 0xFFFF0000u);
    std::uint32_t mix = merged.getPixel32(2, 0);  // half blue over green
    EXPECT_EQ(mix >> 24, 0xFFu);
    EXPECT_NEAR(double((mix >> 8) & 0xFF), 127, 2);
    EXPECT_NEAR(double(mix & 0xFF), 128, 2);
    EXPECT_EQ(merged.getPixel32(3, 0), 0xFF00FF00u);  // transparent source pixels leave it
}

TEST(BitmapData, CopyPixelsBeyondTheSourceLeavesTheRestTransparent) {
    // A slab's slice taken from a texture narrower than the slab.
    BitmapData texture(10, 10, true, 0xFF804020);
    BitmapData slab(8, 4, true, 0);
    slab.copyPixels(texture, {6, 0, 8, 4}, {0, 0});
    EXPECT_EQ(slab.getPixel32(0, 0), 0xFF804020u);
    EXPECT_EQ(slab.getPixel32(3, 3), 0xFF804020u);
    EXPECT_EQ(slab.getPixel32(4, 0), 0u);
    EXPECT_EQ(slab.getPixel32(7, 3), 0u);
    // A source rectangle starting left of the source shifts what it copies accordingly.
    BitmapData shifted(8, 1, true, 0);
    shifted.copyPixels(texture, {-3, 0, 5, 1}, {0, 0});
    EXPECT_EQ(shifted.getPixel32(2, 0), 0u);
    EXPECT_EQ(shifted.getPixel32(3, 0), 0xFF804020u);
    EXPECT_EQ(shifted.getPixel32(5, 0), 0u);
}

TEST(BitmapData, CloneIsIndependentAndDisposeEmpties) {
    BitmapData b(3, 3, true, 0xFF112233);
    auto c = b.clone();
    c->setPixel32(0, 0, 0xFFFFFFFF);
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF112233u);
    EXPECT_EQ(c->getPixel32(1, 1), 0xFF112233u);
    b.dispose();
    EXPECT_TRUE(b.disposed());
    EXPECT_EQ(b.width(), 0);
    EXPECT_EQ(b.getPixel32(0, 0), 0u);
    b.fillRect({0, 0, 3, 3}, 0xFFFFFFFF);  // no effect, no crash
    EXPECT_FALSE(b.savePng("never-written.png"));
    EXPECT_EQ(b.clone(), nullptr);
}

TEST(Bitmap, BoundsAreTheBitmapAndTheExactHitNeedsAlpha) {
    auto data = std::make_shared<BitmapData>(10, 6, true, 0);
    data->fillRect({0, 0, 5, 6}, 0xFF000000);
    Bitmap b(data);
    ASSERT_TRUE(b.localBounds(true));
    EXPECT_EQ(*b.localBounds(true), (Rectangle{0, 0, 10, 6}));
    EXPECT_TRUE(b.hitTestLocal(2, 3, false));
    EXPECT_FALSE(b.hitTestLocal(7, 3, false));   // transparent pixel
    EXPECT_FALSE(b.hitTestLocal(-1, 3, false));
    EXPECT_FALSE(b.hitTestLocal(10, 3, false));
    Bitmap empty;
    EXPECT_FALSE(empty.localBounds(true));
    EXPECT_FALSE(empty.hitTestLocal(0, 0, false));
}

TEST(Bitmap, SmoothingFiltersAScaledBitmap) {
    auto data = std::make_shared<BitmapData>(2, 1, false, 0xFF000000);
    data->setPixel32(1, 0, 0xFFFFFFFF);
    auto root = std::make_shared<Sprite>();
    auto bmp = std::make_shared<Bitmap>(data);
    bmp->setScaleX(100);
    bmp->setScaleY(10);
    root->addChild(bmp);
    SoftwareTarget t;
    t.render(*root);
    EXPECT_COLOR_NEAR(t.rgb(90, 5), 0x000000, 0);  // nearest: a hard edge at x = 100
    EXPECT_COLOR_NEAR(t.rgb(110, 5), 0xFFFFFF, 0);
    bmp->setSmoothing(true);
    t.render(*root);
    std::uint32_t between = t.rgb(90, 5);
    EXPECT_GT(between & 0xFF, 0x10u) << std::hex << between;  // filtered: grey near the edge
    EXPECT_LT(between & 0xFF, 0xF0u) << std::hex << between;
}

}  // namespace
}  // namespace rt::test
