// The aligned renderer composes again only what changed between two frames. Every frame of a
// changing scene, composed that way over the kept picture, must equal the same scene composed
// whole, pixel for pixel; a frame in which nothing changed sends nothing at all.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/render/SoftwareTarget.h"

namespace rt::test {
namespace {

// Boards that move, turn, fade, swap places in the drawing order, appear and go; a filtered one,
// a text that changes, a bitmap whose pixels change, over a gradient that never moves.
struct ChangingScene {
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<Sprite>> boards;
    std::shared_ptr<TextField> label = std::make_shared<TextField>();
    std::shared_ptr<BitmapData> pixels = std::make_shared<BitmapData>(20, 20, true, 0xFF00FF00);
    std::shared_ptr<Sprite> glowing = std::make_shared<Sprite>();

    ChangingScene() {
        auto sky = std::make_shared<Shape>();
        sky->graphics().beginLinearGradientFill({{0, 0x4A90D9, 1}, {1, 0xCFE8FF, 1}}, 0, 0, 0, 460);
        sky->graphics().drawRect(0, 0, 690, 460);
        root->addChild(sky);
        for (int i = 0; i < 12; ++i) {
            auto b = std::make_shared<Sprite>();
            b->graphics().lineStyle(2, 0x3A2A10);
            b->graphics().beginFill(0xC8963C - 0x050505 * i, 0.9);
            b->graphics().drawRoundRect(-40, -8, 80, 16, 6, 6);
            b->graphics().endFill();
            b->setX(60 + 50 * i);
            b->setY(100 + 25 * (i % 5));
            root->addChild(b);
            boards.push_back(b);
        }
        glowing->graphics().beginFill(0xFFFFFF);
        glowing->graphics().drawCircle(0, 0, 15);
        glowing->graphics().endFill();
        GlowFilter glow;
        glow.color = 0xFF0000;
        glow.blurX = glow.blurY = 6;
        glowing->setFilters({glow});
        glowing->setX(300);
        glowing->setY(300);
        root->addChild(glowing);
        label->setText("0");
        label->setX(20);
        label->setY(400);
        root->addChild(label);
        auto bitmap = std::make_shared<Bitmap>(pixels);
        bitmap->setX(600);
        bitmap->setY(400);
        root->addChild(bitmap);
    }

    void advance(int f) {
        for (std::size_t i = 0; i < boards.size(); ++i) {
            auto& b = boards[i];
            if (i % 3 == 0) b->setX(b->x() + 3.5);                     // moves
            if (i % 4 == 1) b->setRotation(b->rotation() + 7);         // turns (then rests)
            if (i % 5 == 2) b->setAlpha(0.3 + 0.07 * (f % 10));        // fades
            if (i == 7) b->setVisible(f % 3 != 0);                     // goes and comes back
        }
        if (f % 4 == 0) boards[1]->setRotation(boards[1]->rotation());  // a frame at rest
        if (f % 2 == 0) root->setChildIndex(boards[f % 12].get(), root->numChildren() - 1);  // to the top
        glowing->setY(300 - 4 * f);
        label->setText(std::to_string(f * 37));
        if (f % 3 == 1) {
            pixels->fillRect({0, 0, 10, 10}, 0xFF000000 | std::uint32_t(f * 20));
        }
    }
};

bool samePixels(const SoftwareTarget& a, const SoftwareTarget& b, int* firstX = nullptr, int* firstY = nullptr) {
    for (int y = 0; y < a.surface->h; ++y) {
        auto* ra = static_cast<const std::uint8_t*>(a.surface->pixels) + y * a.surface->pitch;
        auto* rb = static_cast<const std::uint8_t*>(b.surface->pixels) + y * b.surface->pitch;
        if (std::memcmp(ra, rb, std::size_t(a.surface->w) * 4) != 0) {
            for (int x = 0; x < a.surface->w; ++x)
                if (a.rgb(x, y) != b.rgb(x, y)) {
                    if (firstX) *firstX = x;
                    if (firstY) *firstY = y;
                    return false;
                }
        }
    }
    return true;
}

TEST(Damage, EveryFrameComposedFromItsDamageEqualsTheWholeRedraw) {
    ChangingScene scene;
    SoftwareTarget damaged(RenderMode::Aligned), whole(RenderMode::Aligned);
    whole.renderer->setFullRedraw(true);
    std::uint64_t composed = 0, full = 0;
    for (int f = 0; f < 40; ++f) {
        scene.advance(f);
        // Twice the scale of the stage in the middle of a bigger target, as a window shows it.
        damaged.render(*scene.root);
        whole.render(*scene.root);
        int x = -1, y = -1;
        ASSERT_TRUE(samePixels(damaged, whole, &x, &y)) << "frame " << f << " differs first at " << x << "," << y;
        if (f > 0) {
            composed += damaged.stats().composedPixels;
            full += whole.stats().composedPixels;
        }
    }
    // The damage is only a part of the picture.
    EXPECT_LT(composed, full / 2);
}

TEST(Damage, AScaledPictureInsideBarsMatchesTooAndKeepsItsBars) {
    ChangingScene scene;
    SoftwareTarget damaged(RenderMode::Aligned, 800, 500), whole(RenderMode::Aligned, 800, 500);
    whole.renderer->setFullRedraw(true);
    const Matrix toTarget{1.05, 0, 0, 1.05, 37.75, 8.5};
    for (auto* t : {&damaged, &whole}) t->renderer->setPictureRect(37, 8, 726, 484);
    for (int f = 0; f < 12; ++f) {
        scene.advance(f);
        damaged.render(*scene.root, toTarget);
        whole.render(*scene.root, toTarget);
        ASSERT_TRUE(samePixels(damaged, whole)) << "frame " << f;
    }
    EXPECT_EQ(damaged.rgb(5, 250), 0x000000u);
    EXPECT_EQ(damaged.rgb(795, 250), 0x000000u);
}

TEST(Damage, AFrameWithoutChangeSendsNothingAndAnInvalidatedOneSendsAll) {
    ChangingScene scene;
    SoftwareTarget t(RenderMode::Aligned);
    EXPECT_TRUE(t.renderer->render(*scene.root, {}));
    EXPECT_FALSE(t.renderer->render(*scene.root, {}));
    EXPECT_FALSE(t.stats().drawn);
    EXPECT_EQ(t.stats().composedPixels, 0u);
    // Moving one board sends only its old and new place.
    scene.boards[0]->setX(scene.boards[0]->x() + 10);
    EXPECT_TRUE(t.renderer->render(*scene.root, {}));
    EXPECT_GT(t.stats().composedPixels, 0u);
    EXPECT_LT(t.stats().composedPixels, 690u * 460u / 20);
    t.renderer->invalidate();
    EXPECT_TRUE(t.renderer->render(*scene.root, {}));
    EXPECT_EQ(t.stats().composedPixels, 690u * 460u);
}

TEST(Damage, TheAffineWaySkipsAnUnchangedFrameAndRedrawsAChangedOneWhole) {
    ChangingScene scene;
    SoftwareTarget t(RenderMode::Affine);
    EXPECT_TRUE(t.renderer->render(*scene.root, {}));
    EXPECT_FALSE(t.renderer->render(*scene.root, {}));
    scene.advance(1);
    EXPECT_TRUE(t.renderer->render(*scene.root, {}));
    EXPECT_EQ(t.stats().composedPixels, 690u * 460u);
}

}  // namespace
}  // namespace rt::test

namespace rt::test {
namespace {

// The window paints a frame's new looks on several threads, a large one in bands of rows: the
// picture is the same as painted on one thread, pixel for pixel.
TEST(Damage, LooksPaintedOnSeveralThreadsInBandsEqualThoseOfOneThread) {
    ChangingScene scene;
    // A backdrop large enough to be painted in bands, with curves, a gradient and a stroke.
    auto backdrop = std::make_shared<Shape>();
    backdrop->graphics().beginRadialGradientFill({{0, 0xFFEEAA, 1}, {1, 0x884411, 1}}, 345, 230, 400);
    backdrop->graphics().lineStyle(7, 0x223344);
    backdrop->graphics().drawEllipse(-40, -30, 770, 520);
    backdrop->graphics().endFill();
    scene.root->addChildAt(backdrop, 1);
    SoftwareTarget threads(RenderMode::Aligned, 1380, 920), one(RenderMode::Aligned, 1380, 920);
    threads.renderer->setRasterThreads(5);
    const Matrix twice{2, 0, 0, 2, 0, 0};
    for (int f = 0; f < 6; ++f) {
        scene.advance(f);
        threads.render(*scene.root, twice);
        one.render(*scene.root, twice);
        int x = -1, y = -1;
        ASSERT_TRUE(samePixels(threads, one, &x, &y)) << "frame " << f << " differs first at " << x << "," << y;
    }
}

}  // namespace
}  // namespace rt::test
