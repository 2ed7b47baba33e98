/*
 * Pins down the numeric and geometric helpers the game code builds on, chiefly their edge cases:
 * how halves round, where distances truncate, what null, infinite or coincident points give. The
 * rounding rule comes first because the segment helpers build their points with it. The last two
 * tests leave plain numbers for removal from a list by identity and the drawing of a sprite into a
 * bitmap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "src/shell/ClassMath.h"

using rt::Point;

TEST(ClassMath, RoundingSendsHalvesTowardPositiveInfinity) {
    struct Case { double in, out; };
    // 0.49999999999999994 is the largest double below 0.5. Adding 0.5 to it gives exactly 1.0 in
    // double arithmetic, so a plain floor(x + 0.5) would return 1 here instead of 0.
    const Case cases[] = {{2.5, 3}, {-2.5, -2}, {-0.5, 0}, {0.49999999999999994, 0}, {1.4999, 1}, {-1.5001, -2}, {7, 7}};
    for (auto c : cases) EXPECT_EQ(ClassMath::round(c.in), c.out) << c.in;
    EXPECT_TRUE(std::isnan(ClassMath::round(NAN)));
}

TEST(ClassMath, DistanceIsTruncatedTowardZero) {
    struct Case { Point a, b; int d; };
    // Truncation drops the fraction whatever its size: (1, 1) lies 1.41 away and gives 1, and
    // 50.99 gives 50, so a limit of 50 is passed only from a distance of 51 on.
    const Case cases[] = {
        {{0, 0}, {3, 4}, 5}, {{0, 0}, {1, 1}, 1}, {{0, 0}, {50.9, 0}, 50},
        {{0, 0}, {0.99, 0}, 0}, {{-10, 0}, {40.99, 0}, 50}, {{0, 0}, {51, 0}, 51},
    };
    for (auto& c : cases) EXPECT_EQ(ClassMath::getDistansFromToPoints(c.a, c.b), c.d);
    Point p{3, 4};
    // The pointer overload answers 0 for a missing point, and infinite or not-a-number distances
    // give 0 too, as converting those to int is undefined. A result of 0 therefore does not prove
    // that the points coincide.
    EXPECT_EQ(ClassMath::getDistansFromToPoints(&p, nullptr), 0);
    EXPECT_EQ(ClassMath::getDistansFromToPoints(nullptr, &p), 0);
    Point inf{std::numeric_limits<double>::infinity(), 0}, nan{NAN, 0};
    EXPECT_EQ(ClassMath::getDistansFromToPoints(p, inf), 0);
    EXPECT_EQ(ClassMath::getDistansFromToPoints(p, nan), 0);
}

TEST(ClassMath, PointOnSegmentRoundsAndIsNotClamped) {
    struct Case { Point s, e; double d; Point want; };
    // The distance is measured from the start towards the end. Past the end (15 of 10) or negative
    // (-5), the point carries on along the same line. Both coordinates are then rounded, with
    // halves going up: (0.5, -2.5) becomes (1, -2).
    const Case cases[] = {
        {{0, 0}, {10, 0}, 15, {15, 0}},
        {{0, 0}, {10, 0}, -5, {-5, 0}},
        {{0.5, -2.5}, {9, 9}, 0, {1, -2}},
        {{2.5, 2.5}, {2.5, 2.5}, 40, {3, 3}},      // equal points: the start, rounded
        {{0, 0}, {3, 4}, 2.5, {2, 2}},             // (1.5, 2) rounds to (2, 2)
    };
    for (auto& c : cases) {
        Point s = c.s;
        Point got = ClassMath::getPointOnSegment(s, c.e, c.d);
        EXPECT_EQ(got, c.want) << c.d;
        EXPECT_EQ(s, c.s);  // the argument is never changed
    }
}

TEST(ClassMath, PointsOnSegmentExcludeTheEnd) {
    // A step of 10 over a length of 25 gives x = 0, 10 and 20. Over a length of exactly 20 the
    // point at 20 would be the end itself, so two remain.
    auto pts = ClassMath::getArrPointsOnSegment(Point{0, 0}, Point{25, 0}, 10);
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[2], (Point{20, 0}));
    EXPECT_EQ(ClassMath::getArrPointsOnSegment(Point{0, 0}, Point{20, 0}, 10).size(), 2u);
    // This segment is about 0.76 long, under one whole unit, and yields no points at all, not even
    // its start.
    EXPECT_TRUE(ClassMath::getArrPointsOnSegment(Point{0, 0}, Point{0.7, 0.3}, 10).empty());
    Point a{0, 0};
    EXPECT_TRUE(ClassMath::getArrPointsOnSegment(&a, nullptr, 10).empty());
    // The first point is the start rounded; a step below 1 behaves as 1 instead of looping for ever.
    auto fine = ClassMath::getArrPointsOnSegment(Point{0.5, 0}, Point{4.5, 0}, 0);
    ASSERT_EQ(fine.size(), 4u);
    EXPECT_EQ(fine[0], (Point{1, 0}));
}

TEST(ClassMath, RangeMappingAndAngles) {
    EXPECT_DOUBLE_EQ(ClassMath::getNumberOnOtherSistemOtscheta(0, 350, 100, 350, 0), 100);
    EXPECT_DOUBLE_EQ(ClassMath::getNumberOnOtherSistemOtscheta(0, 350, 100, 350, 350), 350);
    // The mapping is linear and not clamped: 700 lies at twice the source range, so the result is
    // 100 + 2 * 250 = 600.
    EXPECT_DOUBLE_EQ(ClassMath::getNumberOnOtherSistemOtscheta(0, 350, 100, 350, 700), 600);
    // A source range of zero width divides by zero. The result is not finite, so callers must rule
    // out equal bounds themselves.
    EXPECT_FALSE(std::isfinite(ClassMath::getNumberOnOtherSistemOtscheta(5, 5, 0, 1, 7)));
    EXPECT_DOUBLE_EQ(ClassMath::getRadianFromGradus(180), M_PI);
    EXPECT_DOUBLE_EQ(ClassMath::getGragusFromRadian(M_PI / 2), 90);
    EXPECT_DOUBLE_EQ(ClassMath::getRadianFromGradus(720), 4 * M_PI);  // no reduction to a range

    // dx = p1.x - p2.x, dy = p2.y - p1.y
    EXPECT_DOUBLE_EQ(ClassMath::getAngleFrom2Points({0, 0}, {-1, 1}), 45);
    EXPECT_DOUBLE_EQ(ClassMath::getAngleFrom2Points({0, 0}, {1, -1}), 45);  // quadrant not kept
    EXPECT_DOUBLE_EQ(ClassMath::getAngleFrom2Points({0, 0}, {1, 1}), -45);
    EXPECT_DOUBLE_EQ(ClassMath::getAngleFrom2Points({0, 0}, {0, 5}), 90);
    EXPECT_DOUBLE_EQ(ClassMath::getAngleFrom2Points({0, 0}, {0, -5}), -90);
    EXPECT_TRUE(std::isnan(ClassMath::getAngleFrom2Points({1, 1}, {1, 1})));
    // The result is an offset minus the angle cut to whole degrees. The offset is -86 for a target
    // to the right and 86 for one to the left or at the same x.
    EXPECT_DOUBLE_EQ(ClassMath::rotationToPoint(0, 0, 10, -10), -86 - 45);
    EXPECT_DOUBLE_EQ(ClassMath::rotationToPoint(0, 0, -10, 10), 86 - 45);
    EXPECT_DOUBLE_EQ(ClassMath::rotationToPoint(0, 0, 10, -5), -86 - 26);  // 26.57 truncated
    EXPECT_DOUBLE_EQ(ClassMath::rotationToPoint(3, 3, 3, 3), 86);  // not-a-number angle counts as 0
}

TEST(ClassMath, PointEqualityAndSegmentIntersection) {
    Point a{1, 2}, b{1, 2}, c{1, 2.5};
    EXPECT_TRUE(ClassMath::isPointsEqual(&a, &b));
    EXPECT_FALSE(ClassMath::isPointsEqual(&a, &c));
    EXPECT_FALSE(ClassMath::isPointsEqual(&a, nullptr));

    EXPECT_TRUE(ClassMath::getIsIntersection2Segment({0, 0}, {10, 10}, {0, 10}, {10, 0}));
    EXPECT_FALSE(ClassMath::getIsIntersection2Segment({0, 0}, {1, 1}, {5, 5}, {6, 7}));
    EXPECT_TRUE(ClassMath::getIsIntersection2Segment({0, 0}, {10, 0}, {10, 0}, {10, 5}));  // touching end
    EXPECT_FALSE(ClassMath::getIsIntersection2Segment({0, 0}, {10, 0}, {0, 1}, {10, 1}));   // parallel
    EXPECT_FALSE(ClassMath::getIsIntersection2Segment({0, 0}, {4, 4}, {0, 4}, {1, 3.4}));  // boxes meet, lines do not
}

TEST(ClassMath, RemoveObjectRemovesOnlyTheFirstIdenticalElement) {
    struct Obj { int v; };
    auto x = std::make_shared<Obj>(Obj{1});
    auto y = std::make_shared<Obj>(Obj{1});  // equal value, different object
    std::vector<std::shared_ptr<Obj>> list{x, y, x};
    // Elements are matched by address, not by value: y holds the same 1 but stays, and so does the
    // second x. An object that is not in the list leaves it unchanged.
    ClassMath::removeObjectFromArray(list, x.get());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], y);
    EXPECT_EQ(list[1], x);
    Obj stranger{1};
    ClassMath::removeObjectFromArray(list, &stranger);
    EXPECT_EQ(list.size(), 2u);
}

TEST(ClassMath, BitmapFromSpriteIsCutAtTheOrigin) {
    auto sprite = std::make_shared<rt::Sprite>();
    auto square = std::make_shared<rt::Shape>();
    square->graphics().beginFill(0xff0000);
    square->graphics().drawRect(-10, -10, 30, 20);  // reaches 10 left of and above the origin
    square->graphics().endFill();
    sprite->addChild(square);
    sprite->setX(100);      // the sprite's own place and scale are not applied
    sprite->setScaleX(2);
    auto bmp = ClassMath::getBitmapFromSprite(*sprite);
    ASSERT_TRUE(bmp);
    auto& data = *bmp->bitmapData();
    // The square is 30 wide and the scale doubles it to 60, yet the drawing itself is unscaled and
    // starts at the origin. Only x from 0 to 20 and y from 0 to 10 of it land in the bitmap.
    EXPECT_EQ(data.width(), 60);   // the sprite's width, scale included
    EXPECT_EQ(data.height(), 20);
    EXPECT_EQ(data.getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(data.getPixel32(25, 5) >> 24, 0u);   // right of the square: transparent
    EXPECT_EQ(data.getPixel32(5, 15) >> 24, 0u);  // below the square's bottom edge at y = 10
    EXPECT_DOUBLE_EQ(sprite->x(), 100);

    auto empty = std::make_shared<rt::Sprite>();
    // A sprite without content has no size to make a bitmap from, so callers have to check for
    // null.
    EXPECT_EQ(ClassMath::getBitmapFromSprite(*empty), nullptr);
}
