// The plain cairo painter: fills of every kind, strokes, texts and alpha, seen through BitmapData::draw.
#include <gtest/gtest.h>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/render/CairoPainter.h"
#include "runtime/render/SoftwareTarget.h"

namespace rt::test {
namespace {

// Drops the alpha, so opaque black and an empty pixel read the same; the stroke test therefore
// looks at the alpha byte as well.
std::uint32_t rgbOf(const BitmapData& b, int x, int y) { return b.getPixel32(x, y) & 0xFFFFFF; }

TEST(CairoPainter, GradientFillsRunBetweenTheirStops) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginLinearGradientFill({{0, 0xFF0000, 1}, {1, 0x0000FF, 1}}, 0, 0, 100, 0);
    s->graphics().drawRect(0, 0, 100, 10);
    // Starting another fill ends the previous one, so each rectangle keeps its own gradient.
    s->graphics().beginRadialGradientFill({{0, 0xFFFFFF, 1}, {1, 0x000000, 1}}, 50, 50, 20);
    s->graphics().drawRect(0, 20, 100, 60);
    BitmapData b(100, 80, true, 0);
    b.draw(*s);
    // The tolerance covers the pixel's distance from the stop: the centre of pixel 1 is 1.5
    // percent along the gradient, about 4 of 255 levels.
    EXPECT_COLOR_NEAR(rgbOf(b, 1, 5), 0xFF0000, 8);
    EXPECT_COLOR_NEAR(rgbOf(b, 98, 5), 0x0000FF, 8);
    EXPECT_COLOR_NEAR(rgbOf(b, 50, 5), 0x800080, 8);
    EXPECT_COLOR_NEAR(rgbOf(b, 50, 50), 0xFFFFFF, 16);  // the radial centre
    // (5, 25) is about 51 pixels from the centre, well past the radius of 20.
    EXPECT_COLOR_NEAR(rgbOf(b, 5, 25), 0x000000, 0);    // beyond its radius: the last stop
}

TEST(CairoPainter, BitmapFillsRepeatThroughTheirMatrixAndFade) {
    auto tile = std::make_shared<BitmapData>(2, 2, true, 0xFF00FF00);
    tile->setPixel32(0, 0, 0xFFFF0000);
    auto s = std::make_shared<Shape>();
    // The 2 by 2 tile becomes 10 by 10, with red in its top left 5 by 5. So (2, 2) is red and (7,
    // 2) green, and (22, 12) is red again because it reduces to (2, 2).
    s->graphics().beginBitmapFill(tile, {5, 0, 0, 5, 0, 0}, true, false);  // each tile pixel 5x5
    s->graphics().drawRect(0, 0, 40, 20);
    BitmapData b(40, 20, true, 0);
    b.draw(*s);
    EXPECT_COLOR_NEAR(rgbOf(b, 2, 2), 0xFF0000, 0);
    EXPECT_COLOR_NEAR(rgbOf(b, 7, 2), 0x00FF00, 0);
    EXPECT_COLOR_NEAR(rgbOf(b, 22, 12), 0xFF0000, 0);  // repeated two tiles on

    auto faded = std::make_shared<Sprite>();
    // Drawing ignores the alpha of the object passed to draw, so the shape needs a parent for its
    // 0.5 to count.
    faded->addChild(s);
    s->setAlpha(0.5);
    BitmapData f(40, 20, true, 0);
    f.draw(*faded);
    EXPECT_NEAR(double(f.getPixel32(2, 2) >> 24), 128, 1);
}

TEST(CairoPainter, StrokesAreDrawnOverTheirFill) {
    auto s = std::make_shared<Shape>();
    s->graphics().lineStyle(4, 0x000000);
    s->graphics().beginFill(0xFFFF00);
    s->graphics().drawRect(10, 10, 40, 40);
    BitmapData b(60, 60, true, 0);
    b.draw(*s);
    EXPECT_COLOR_NEAR(rgbOf(b, 30, 30), 0xFFFF00, 0);
    EXPECT_COLOR_NEAR(rgbOf(b, 10, 30), 0x000000, 0);  // on the outline
    EXPECT_EQ(b.getPixel32(11, 30) >> 24, 0xFFu);
    EXPECT_EQ(b.getPixel32(5, 30) >> 24, 0u);
}

TEST(CairoPainter, TextFadesWithItsAlphaAndHiddenTextIsSkipped) {
    auto root = std::make_shared<Sprite>();
    auto label = std::make_shared<TextField>();
    label->setDefaultTextFormat(TextFormat{.size = 30});
    label->setText("MMMM");
    label->setBoxSize(120, 40);
    // The label is drawn through a parent so that its own alpha and visibility apply.
    root->addChild(label);
    BitmapData solid(120, 40, true, 0);
    solid.draw(*root);
    label->setAlpha(0.5);
    BitmapData half(120, 40, true, 0);
    half.draw(*root);
    int darkest = 0, darkestHalf = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            // Taking the highest alpha over the whole box avoids relying on where the font places
            // its glyphs.
            darkest = std::max(darkest, int(solid.getPixel32(x, y) >> 24));
            darkestHalf = std::max(darkestHalf, int(half.getPixel32(x, y) >> 24));
        }
    // The solid text must have a fully covered pixel, otherwise half of its peak would not come
    // out near 128.
    EXPECT_EQ(darkest, 255);
    EXPECT_NEAR(darkestHalf, 128, 2);

    label->setAlpha(1);
    label->setVisible(false);
    BitmapData hidden(120, 40, true, 0);
    hidden.draw(*root);
    EXPECT_EQ(hidden.getPixel32(20, 20), 0u);
}

}  // namespace
}  // namespace rt::test
