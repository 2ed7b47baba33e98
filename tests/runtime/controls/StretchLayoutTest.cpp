// Looks laid out for another size: corners and outlines keep their shape, parts at the far edges
// move with them, and laying out again starts from the design, not from the last size.
#include <gtest/gtest.h>

#include "runtime/controls/StretchLayout.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

using namespace rt;

namespace {

TEST(StretchLayout, FarPartsMoveAndShapesStretchOnlyAcrossTheMiddle) {
    Sprite look;
    auto box = std::make_shared<Shape>();
    box->graphics().beginLinearGradientFill({{0, 0xFFFFFF, 1}, {1, 0xCCCCCC, 1}}, 0, 0, 0, 22);
    box->graphics().drawRoundRect(0, 0, 60, 22, 8, 8);
    box->graphics().endFill();
    auto text = std::make_shared<TextField>();
    text->setBoxSize(36, 18);
    text->setX(3);
    text->setY(2);
    auto arrow = std::make_shared<Sprite>();
    arrow->setX(42);
    arrow->setY(2);
    auto keep = std::make_shared<Sprite>();
    keep->setName("keep");
    keep->setX(50);
    for (auto& c : std::initializer_list<std::shared_ptr<DisplayObject>>{box, text, arrow, keep}) look.addChild(c);

    StretchLayout layout;
    layout.capture(look, {0, 0, 60, 22}, {"keep"});
    layout.apply(200, 40);
    Rectangle b = *box->graphics().bounds(false);
    EXPECT_DOUBLE_EQ(b.x, 0);
    EXPECT_DOUBLE_EQ(b.width, 200);
    EXPECT_DOUBLE_EQ(b.height, 40);
    // The gradient runs over the new height; the corner curves moved whole with their edge.
    const FillStyle& fill = box->graphics().data().paths[0].fill;
    EXPECT_DOUBLE_EQ(fill.y1, 40);
    for (const auto& c : box->graphics().data().paths[0].commands)
        if (c.op == PathCommand::Op::CubicTo) {
            EXPECT_TRUE((c.x3 <= 4.01) || (c.x3 >= 196 - 0.01)) << c.x3;
        }
    EXPECT_DOUBLE_EQ(text->boxWidth(), 36 + 140);
    EXPECT_DOUBLE_EQ(text->boxHeight(), 18 + 18);
    EXPECT_DOUBLE_EQ(arrow->x(), 42 + 140);
    EXPECT_DOUBLE_EQ(arrow->y(), 2);  // above the middle: stays
    EXPECT_DOUBLE_EQ(keep->x(), 50);

    layout.apply(60, 22);  // back to the design, exactly
    EXPECT_EQ(*box->graphics().bounds(false), (Rectangle{0, 0, 60, 22}));
    EXPECT_DOUBLE_EQ(text->boxWidth(), 36);
    EXPECT_DOUBLE_EQ(arrow->x(), 42);
}

}  // namespace
