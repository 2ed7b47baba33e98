// Pixels of rendered scenes: colours where shapes are, alpha, visibility and transforms.
#include <gtest/gtest.h>

#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/SoftwareTarget.h"

namespace rt::test {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

class RendererPixels : public EachMode {};
INSTANTIATE_FOR_EACH_MODE(RendererPixels);

TEST_P(RendererPixels, DrawsShapesOverTheBackgroundInChildOrder) {
    SoftwareTarget t(GetParam());
    auto root = std::make_shared<Sprite>();
    root->addChild(box(10, 10, 100, 50, kRed));
    root->addChild(box(60, 30, 100, 50, kBlue));  // above the red one where they overlap
    t.render(*root, {}, 0x123456);
    EXPECT_COLOR_NEAR(t.rgb(20, 20), kRed, 0);
    EXPECT_COLOR_NEAR(t.rgb(80, 40), kBlue, 0);
    EXPECT_COLOR_NEAR(t.rgb(150, 70), kBlue, 0);
    EXPECT_COLOR_NEAR(t.rgb(5, 5), 0x123456, 0);
    EXPECT_COLOR_NEAR(t.rgb(300, 300), 0x123456, 0);
}

TEST_P(RendererPixels, AlphaIsClampedAndMultipliedDownTheTree) {
    struct Case {
        double parentAlpha, childAlpha;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {1, 1, kRed},
        {1, 0.5, 0xFF8080},
        {1, 3.0, kRed},      // above 1 draws as 1
        {2.5, 0.5, 0xFF8080},  // the parent's 2.5 counts as 1
        {0.5, 0.5, 0xFFBFBF},
        {1, 0, kWhite},
        {1, -0.7, kWhite},   // below 0 draws as 0
        {-1, 1, kWhite},
    };
    for (const Case& c : cases) {
        SoftwareTarget t(GetParam());
        auto root = std::make_shared<Sprite>();
        auto parent = std::make_shared<Sprite>();
        auto child = box(10, 10, 40, 40, kRed);
        parent->addChild(child);
        root->addChild(parent);
        parent->setAlpha(c.parentAlpha);
        child->setAlpha(c.childAlpha);
        t.render(*root);
        EXPECT_COLOR_NEAR(t.rgb(30, 30), c.expected, 2) << "parent " << c.parentAlpha << " child " << c.childAlpha;
    }
}

TEST_P(RendererPixels, HiddenObjectsAndTheirChildrenAreNotDrawn) {
    SoftwareTarget t(GetParam());
    auto root = std::make_shared<Sprite>();
    auto hiddenParent = std::make_shared<Sprite>();
    hiddenParent->addChild(box(10, 10, 30, 30, kRed));
    hiddenParent->setVisible(false);
    auto hiddenShape = box(100, 10, 30, 30, kBlue);
    hiddenShape->setVisible(false);
    root->addChild(hiddenParent);
    root->addChild(hiddenShape);
    root->addChild(box(200, 10, 30, 30, kGreen));
    t.render(*root);
    EXPECT_COLOR_NEAR(t.rgb(25, 25), kWhite, 0);
    EXPECT_COLOR_NEAR(t.rgb(115, 25), kWhite, 0);
    EXPECT_COLOR_NEAR(t.rgb(215, 25), kGreen, 0);
    EXPECT_EQ(t.stats().draws, 1u);
}

// A 40x10 bar, red on its left half and green on its right half: shows where each end lands.
std::shared_ptr<Sprite> bar() {
    auto s = std::make_shared<Sprite>();
    s->addChild(box(0, 0, 20, 10, kRed));
    s->addChild(box(20, 0, 20, 10, kGreen));
    return s;
}

TEST_P(RendererPixels, RotationTurnsClockwiseAroundTheOrigin) {
    SoftwareTarget t(GetParam());
    auto root = std::make_shared<Sprite>();
    auto b = bar();
    b->setX(100);
    b->setY(100);
    b->setRotation(90);  // +x now points down, +y points left
    root->addChild(b);
    t.render(*root);
    EXPECT_COLOR_NEAR(t.rgb(95, 110), kRed, 8);
    EXPECT_COLOR_NEAR(t.rgb(95, 130), kGreen, 8);
    EXPECT_COLOR_NEAR(t.rgb(105, 110), kWhite, 0);  // right of the origin: nothing
    EXPECT_COLOR_NEAR(t.rgb(120, 95), kWhite, 0);   // where the unrotated bar would be

    b->setRotation(45);
    t.render(*root);
    // Local (10, 5) and (30, 5) along the diagonal.
    Point red = b->matrix().apply({10, 5}), green = b->matrix().apply({30, 5});
    EXPECT_COLOR_NEAR(t.rgb(int(red.x), int(red.y)), kRed, 8);
    EXPECT_COLOR_NEAR(t.rgb(int(green.x), int(green.y)), kGreen, 8);
}

TEST_P(RendererPixels, NegativeScaleMirrors) {
    SoftwareTarget t(GetParam());
    auto root = std::make_shared<Sprite>();
    auto mirroredX = bar();
    mirroredX->setX(200);
    mirroredX->setY(50);
    mirroredX->setScaleX(-1);  // spans 160..200, red on the right
    auto mirroredY = bar();
    mirroredY->setX(300);
    mirroredY->setY(100);
    mirroredY->setScaleY(-2);  // spans y 80..100
    root->addChild(mirroredX);
    root->addChild(mirroredY);
    t.render(*root);
    EXPECT_COLOR_NEAR(t.rgb(190, 55), kRed, 8);
    EXPECT_COLOR_NEAR(t.rgb(170, 55), kGreen, 8);
    EXPECT_COLOR_NEAR(t.rgb(210, 55), kWhite, 0);
    EXPECT_COLOR_NEAR(t.rgb(310, 90), kRed, 8);
    EXPECT_COLOR_NEAR(t.rgb(330, 90), kGreen, 8);
    EXPECT_COLOR_NEAR(t.rgb(310, 105), kWhite, 0);
}

TEST_P(RendererPixels, NestedTransformsCompose) {
    SoftwareTarget t(GetParam());
    auto root = std::make_shared<Sprite>();
    auto outer = std::make_shared<Sprite>();
    outer->setX(300);
    outer->setY(50);
    outer->setScaleX(2);
    outer->setScaleY(2);
    auto inner = std::make_shared<Sprite>();
    inner->setX(10);
    inner->setY(10);
    inner->addChild(box(0, 0, 10, 10, kBlue));  // lands on 320..340, 70..90
    outer->addChild(inner);
    root->addChild(outer);

    // The stage-to-target transform comes on top.
    t.render(*root, Matrix::translation(5, 7));
    EXPECT_COLOR_NEAR(t.rgb(326, 78), kBlue, 0);
    EXPECT_COLOR_NEAR(t.rgb(344, 96), kBlue, 0);
    EXPECT_COLOR_NEAR(t.rgb(323, 75), kWhite, 0);
    EXPECT_COLOR_NEAR(t.rgb(347, 99), kWhite, 0);

    // A skewed stage-to-target transform (x' = x + 0.5 y) slants the square.
    t.render(*root, {1, 0, 0.5, 1, 0, 0});
    EXPECT_COLOR_NEAR(t.rgb(358, 72), kBlue, 8);   // the top row starts at 320 + 36
    EXPECT_COLOR_NEAR(t.rgb(382, 88), kBlue, 8);   // the bottom row reaches 340 + 44
    EXPECT_COLOR_NEAR(t.rgb(358, 88), kWhite, 8);  // and starts at 364
    EXPECT_COLOR_NEAR(t.rgb(330, 80), kWhite, 8);  // where the unslanted square was
}

TEST_P(RendererPixels, ZeroScaleDrawsNothing) {
    SoftwareTarget t(GetParam());
    auto root = std::make_shared<Sprite>();
    auto s = box(10, 10, 40, 40, kRed);
    s->setScaleX(0);
    root->addChild(s);
    t.render(*root);
    EXPECT_COLOR_NEAR(t.rgb(10, 30), kWhite, 0);
    EXPECT_EQ(t.stats().draws, 0u);
}


TEST_P(RendererPixels, AButtonDrawsItsCurrentLookWithTheLooksOwnTransform) {
    SoftwareTarget t(GetParam());
    auto root = std::make_shared<Sprite>();
    auto up = box(5, 5, 30, 20, kRed);  // placed inside the button by its own transform
    auto button = std::make_shared<SimpleButton>(up, box(0, 0, 30, 20, kBlue));
    button->setX(100);
    button->setY(100);
    root->addChild(button);
    t.render(*root);
    EXPECT_COLOR_NEAR(t.rgb(110, 110), kRed, 0);
    EXPECT_COLOR_NEAR(t.rgb(102, 102), kWhite, 0);

    // A glowing button follows changes of its look, which is not its child.
    GlowFilter glow;
    glow.color = kGreen;
    glow.strength = 100;
    button->setFilters({glow});
    t.render(*root);
    up->graphics().clear();
    up->graphics().beginFill(kBlue);
    up->graphics().drawRect(0, 0, 30, 20);
    t.render(*root);
    EXPECT_COLOR_NEAR(t.rgb(110, 110), kBlue, 0);
    EXPECT_COLOR_NEAR(t.rgb(103, 110), kGreen, 8);
}

}  // namespace
}  // namespace rt::test
