// Glow and drop shadow: the blur itself, and rendered filters spreading colour around shapes.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/FilterOps.h"
#include "runtime/render/SoftwareTarget.h"

namespace rt::test {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000;

TEST(BoxBlur, WindowWidthsWeighTheirTaps) {
    struct Case {
        double blur;
        std::vector<float> expected;  // around an impulse at index 5 of 11
    };
    const Case cases[] = {
        {1, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},              // 1 pixel wide: no blur
        {3, {0, 0, 0, 0, 1.f / 3, 1.f / 3, 1.f / 3, 0, 0, 0, 0}},
        {4, {0, 0, 0, 0.125f, 0.25f, 0.25f, 0.25f, 0.125f, 0, 0, 0}},  // the outer taps weigh half
    };
    for (const Case& c : cases) {
        std::vector<float> line(11, 0.f);
        line[5] = 1;
        FilterOps::boxBlur(line.data(), 11, 1, c.blur, 0);
        for (int i = 0; i < 11; ++i) EXPECT_NEAR(line[i], c.expected[i], 1e-6) << "blur " << c.blur << " at " << i;
    }
}

TEST(BoxBlur, KeepsTheTotalAwayFromTheEdgesAndBlursBothAxes) {
    const int w = 21, h = 21;
    std::vector<float> img(w * h, 0.f);
    img[10 * w + 10] = 1;
    for (int pass = 0; pass < 3; ++pass) FilterOps::boxBlur(img.data(), w, h, 5, 3);
    EXPECT_NEAR(std::accumulate(img.begin(), img.end(), 0.0), 1.0, 1e-5);
    EXPECT_GT(img[10 * w + 16], 0.f);  // 3 passes of 5 reach 6 pixels sideways
    EXPECT_EQ(img[10 * w + 17], 0.f);
    EXPECT_GT(img[13 * w + 10], 0.f);  // and 3 pixels up and down
    EXPECT_EQ(img[14 * w + 10], 0.f);
}

TEST(FilterPadding, CoversBlurAndDistance) {
    EXPECT_EQ(FilterOps::padding({}, 1), 0);
    GlowFilter glow;
    glow.blurX = glow.blurY = 9;  // reaches 4 pixels per pass
    glow.quality = 2;
    EXPECT_GE(FilterOps::padding({glow}, 1), 8);
    EXPECT_GE(FilterOps::padding({glow}, 2), 16);  // filter sizes follow the stage's zoom
    DropShadowFilter shadow;
    shadow.distance = 10;
    shadow.blurX = shadow.blurY = 1;
    EXPECT_GE(FilterOps::padding({shadow}, 1), 10);
    EXPECT_GE(FilterOps::padding({glow, shadow}, 1), 18);  // a shadow of a glow reaches both
}

struct FilterScene {
    SoftwareTarget t;
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Shape> square = box(100, 100, 40, 40, kRed);
    FilterScene() { root->addChild(square); }
    void render() { t.render(*root); }
};

TEST(Filters, OuterGlowSpreadsColourAroundTheShape) {
    FilterScene s;
    GlowFilter glow;
    glow.color = 0x0000FF;
    glow.blurX = glow.blurY = 10;
    glow.strength = 2;
    s.square->setFilters({glow});
    s.render();
    EXPECT_COLOR_NEAR(s.t.rgb(120, 120), kRed, 0);  // the shape lies over its glow
    std::uint32_t near = s.t.rgb(97, 120);            // 3 px left of the shape
    EXPECT_GT(int(near & 0xFF), int((near >> 16) & 0xFF) + 40) << std::hex << near;
    EXPECT_COLOR_NEAR(s.t.rgb(120, 142), near, 4);    // 3 px below looks the same
    EXPECT_COLOR_NEAR(s.t.rgb(80, 120), kWhite, 0);   // beyond the blur's reach
}

TEST(Filters, StrengthHundredMakesASolidOutlineAndKnockoutHidesTheShape) {
    FilterScene s;
    GlowFilter glow;
    glow.color = 0x00FF00;
    glow.blurX = glow.blurY = 6;
    glow.strength = 100;
    glow.knockout = true;
    s.square->setFilters({glow});
    s.render();
    EXPECT_COLOR_NEAR(s.t.rgb(98, 120), 0x00FF00, 4);
    EXPECT_COLOR_NEAR(s.t.rgb(120, 120), kWhite, 0);  // knocked out
}

TEST(Filters, InnerGlowStaysInsideTheShape) {
    FilterScene s;
    GlowFilter glow;
    glow.color = 0x0000FF;
    glow.blurX = glow.blurY = 8;
    glow.strength = 3;
    glow.inner = true;
    s.square->setFilters({glow});
    s.render();
    std::uint32_t edge = s.t.rgb(101, 120);
    EXPECT_GT(int(edge & 0xFF), 100) << std::hex << edge;
    EXPECT_COLOR_NEAR(s.t.rgb(120, 120), kRed, 0);   // the middle is untouched
    EXPECT_COLOR_NEAR(s.t.rgb(97, 120), kWhite, 0);  // nothing outside
}

TEST(Filters, DropShadowFallsAtItsAngleOnScreenWhateverTheRotation) {
    FilterScene s;
    DropShadowFilter shadow;
    shadow.color = 0x000000;
    shadow.distance = 8;
    shadow.angle = 0;  // to the right
    shadow.blurX = shadow.blurY = 2;
    shadow.alpha = 1;
    s.square->setFilters({shadow});
    s.render();
    EXPECT_LT(int(s.t.rgb(144, 120) & 0xFF), 40);    // right of the shape: dark
    EXPECT_COLOR_NEAR(s.t.rgb(95, 120), kWhite, 4);  // left of it: nothing
    EXPECT_COLOR_NEAR(s.t.rgb(120, 145), kWhite, 4);

    // Turned a quarter: the shape spans x 60..100 now, and its shadow still falls to the right.
    s.square->setRotation(90);
    s.render();
    EXPECT_COLOR_NEAR(s.t.rgb(80, 120), kRed, 0);
    EXPECT_LT(int(s.t.rgb(104, 120) & 0xFF), 40);
    EXPECT_COLOR_NEAR(s.t.rgb(80, 145), kWhite, 4);
}

TEST(Filters, HideObjectShowsTheShadowAlone) {
    FilterScene s;
    DropShadowFilter shadow;
    shadow.color = 0x0000FF;
    shadow.distance = 10;
    shadow.angle = 90;  // downwards
    shadow.blurX = shadow.blurY = 0;
    shadow.hideObject = true;
    s.square->setFilters({shadow});
    s.render();
    EXPECT_COLOR_NEAR(s.t.rgb(120, 105), kWhite, 0);     // the shape's top strip: no shape, no shadow
    EXPECT_COLOR_NEAR(s.t.rgb(120, 145), 0x0000FF, 0);  // the shadow, moved down by 10
}

TEST(Filters, FiltersRunInListOrderOnEachOthersResult) {
    // A red glow then a blue shadow: the shadow has the glow's extended shape.
    FilterScene s;
    GlowFilter glow;
    glow.color = 0x00FF00;
    glow.blurX = glow.blurY = 6;
    glow.strength = 100;
    DropShadowFilter shadow;
    shadow.color = 0x0000FF;
    shadow.distance = 10;
    shadow.angle = 0;
    shadow.blurX = shadow.blurY = 0;
    s.square->setFilters({glow, shadow});
    s.render();
    EXPECT_COLOR_NEAR(s.t.rgb(142, 120), 0x00FF00, 4);  // the glow next to the shape
    EXPECT_COLOR_NEAR(s.t.rgb(150, 120), 0x0000FF, 4);  // the shadow of the glow beyond it
}

TEST(Filters, AGlowFollowsTheStageZoom) {
    FilterScene s;
    GlowFilter glow;
    glow.color = 0x0000FF;
    glow.blurX = glow.blurY = 10;
    glow.strength = 100;
    s.square->setFilters({glow});
    s.t.render(*s.root, {2, 0, 0, 2, -150, -150});  // the square spans 50..130 on the target
    EXPECT_COLOR_NEAR(s.t.rgb(90, 90), kRed, 0);
    EXPECT_COLOR_NEAR(s.t.rgb(43, 90), 0x0000FF, 8);  // 7 target pixels out: still inside a zoomed glow
}

TEST(Filters, AGroupIsRedrawnWhenItsContentChangesButNotWhenItMoves) {
    FilterScene s;
    GlowFilter glow;
    s.square->setFilters({glow});
    s.render();
    auto before = s.t.stats().rasterisations;
    s.square->setX(300);
    s.square->setAlpha(0.5);
    s.render();
    EXPECT_EQ(s.t.stats().rasterisations, before);
    s.square->graphics().beginFill(0x00FF00);
    s.square->graphics().drawRect(40, 0, 10, 10);
    s.render();
    EXPECT_EQ(s.t.stats().rasterisations, before + 1);
    glow.color = 0x00FF00;
    s.square->setFilters({glow});
    s.render();
    EXPECT_EQ(s.t.stats().rasterisations, before + 2);
}

TEST(Filters, AFilteredContainerGlowsAroundAllItsChildren) {
    SoftwareTarget t;
    auto root = std::make_shared<Sprite>();
    auto group = std::make_shared<Sprite>();
    group->addChild(box(0, 0, 20, 20, kRed));
    auto moving = box(100, 0, 20, 20, kRed);
    group->addChild(moving);
    group->setX(100);
    group->setY(100);
    GlowFilter glow;
    glow.color = 0x0000FF;
    glow.blurX = glow.blurY = 6;
    glow.strength = 100;
    group->setFilters({glow});
    root->addChild(group);
    t.render(*root);
    EXPECT_COLOR_NEAR(t.rgb(98, 110), 0x0000FF, 4);
    EXPECT_COLOR_NEAR(t.rgb(198, 110), 0x0000FF, 4);
    auto before = t.stats().rasterisations;
    moving->setX(50);  // a child moving inside the group changes the group's picture
    t.render(*root);
    EXPECT_EQ(t.stats().rasterisations, before + 1);
    EXPECT_COLOR_NEAR(t.rgb(148, 110), 0x0000FF, 4);
    EXPECT_COLOR_NEAR(t.rgb(198, 110), kWhite, 0);
}

}  // namespace
}  // namespace rt::test
