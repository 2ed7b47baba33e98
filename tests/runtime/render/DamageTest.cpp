// The aligned renderer composes again only what changed between two frames. Every frame of a
// changing scene, composed that way over the kept picture, must equal the same scene composed
// whole, pixel for pixel; a frame in which nothing changed sends nothing at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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

namespace rt::test {
namespace {

// A menu's art: a brick backdrop, a title plate, plates of buttons, a rat, a floor and a cheese,
// each a vector look with gradients, under a fade cover that clears frame by frame.
struct MenuScene {
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Shape> cover = std::make_shared<Shape>();

    MenuScene() {
        auto wall = std::make_shared<Shape>();
        Graphics& g = wall->graphics();
        g.beginLinearGradientFill({{0, 0xF2DDB4, 1}, {1, 0xDDB982, 1}}, 0, 0, 0, 460);
        g.drawRect(0, 0, 690, 460);
        g.endFill();
        g.lineStyle(1, 0xC9A878, 0.6);
        for (int row = 0; row < 12; ++row)
            for (int col = 0; col < 10; ++col) g.drawRect(col * 70 + (row % 2) * 35 - 35, row * 36, 70, 36);
        root->addChild(wall);
        auto plate = [&](double x, double y, double w, double h, std::uint32_t top, std::uint32_t bottom) {
            auto p = std::make_shared<Sprite>();
            p->graphics().lineStyle(2, 0x3A2414);
            p->graphics().beginLinearGradientFill({{0, top, 1}, {1, bottom, 1}}, 0, 0, 0, h);
            p->graphics().drawRoundRect(0, 0, w, h, 14, 14);
            p->graphics().endFill();
            auto shine = std::make_shared<Shape>();
            shine->graphics().beginLinearGradientFill({{0, 0xFFFFFF, 0.5}, {1, 0xFFFFFF, 0}}, 0, 0, 0, h / 2);
            shine->graphics().drawRoundRect(4, 3, w - 8, h / 2, 10, 10);
            shine->graphics().endFill();
            p->addChild(shine);
            auto label = std::make_shared<TextField>();
            label->setText("PLATE");
            label->setX(w / 2 - 20);
            label->setY(h / 2 - 9);
            p->addChild(label);
            p->setX(x);
            p->setY(y);
            root->addChild(p);
        };
        plate(185, 22, 320, 110, 0xF4E6CC, 0xD8C09A);  // the title
        plate(240, 170, 210, 58, 0xFFD089, 0xF0A040);
        plate(260, 242, 170, 40, 0xF5A848, 0xD97F22);
        plate(260, 292, 170, 40, 0xF5A848, 0xD97F22);
        for (int i = 0; i < 3; ++i) plate(510, 182 + 44 * i, 150, 36, 0xE0B070, 0xC08850);
        auto rat = std::make_shared<Sprite>();
        for (double ex : {-35.0, 35.0}) {
            rat->graphics().lineStyle(2, 0x2A2A2A);
            rat->graphics().beginRadialGradientFill({{0, 0xB0B0B8, 1}, {1, 0x8A8A92, 1}}, ex, -30, 22);
            rat->graphics().drawCircle(ex, -30, 22);
            rat->graphics().endFill();
        }
        auto head = std::make_shared<Shape>();
        head->graphics().beginRadialGradientFill({{0, 0xC8C8D0, 1}, {1, 0x7A7A84, 1}}, 0, 0, 45);
        head->graphics().drawEllipse(-42, -36, 84, 72);
        head->graphics().endFill();
        rat->addChild(head);
        rat->setX(95);
        rat->setY(330);
        root->addChild(rat);
        auto floor = std::make_shared<Shape>();
        floor->graphics().beginLinearGradientFill({{0, 0xC98A50, 1}, {1, 0xA8693A, 1}}, 0, 360, 0, 460);
        floor->graphics().drawRect(0, 358, 690, 102);
        floor->graphics().endFill();
        root->addChild(floor);
        auto cheese = std::make_shared<Shape>();
        cheese->graphics().lineStyle(2, 0x5A4A10);
        cheese->graphics().beginLinearGradientFill({{0, 0xFFE060, 1}, {1, 0xF0C020, 1}}, 0, 0, 90, 70);
        cheese->graphics().moveTo(0, 32);
        cheese->graphics().lineTo(78, 0);
        cheese->graphics().lineTo(88, 32);
        cheese->graphics().lineTo(88, 70);
        cheese->graphics().lineTo(0, 70);
        cheese->graphics().lineTo(0, 32);
        cheese->graphics().endFill();
        cheese->setX(520);
        cheese->setY(362);
        root->addChild(cheese);
        cover->graphics().beginFill(0x000000);
        cover->graphics().drawRect(0, 0, 690, 460);
        cover->graphics().endFill();
        root->addChild(cover);
    }
};

// In the window a new screen's looks are painted on the pool within a deadline each frame, so
// they may take several frames, held back while the last picture stays. Every frame that is shown,
// under the fade cover and at rest after it, is the one drawn whole without any of that. A deadline
// already past when the frame is drawn lets each frame paint one band only.
TEST(Damage, LooksSpreadOverHeldFramesShowWholeWhenTheFrameIsShown) {
    for (int deadlineUs : {0, 2000}) {
        SCOPED_TRACE(deadlineUs);
        MenuScene scene;
        SoftwareTarget window(RenderMode::Aligned, 1380, 920), whole(RenderMode::Aligned, 1380, 920);
        window.renderer->setRasterThreads(3);
        whole.renderer->setFullRedraw(true);
        const Matrix twice{2, 0, 0, 2, 0, 0};
        int firstShown = -1;
        for (int f = 0; f < 30; ++f) {
            scene.cover->setAlpha(std::max(0.0, 1 - f / 15.0));
            window.renderer->setRasterDeadline(std::chrono::steady_clock::now() + std::chrono::microseconds(deadlineUs));
            bool shown = window.renderer->render(*scene.root, twice);
            SDL_RenderPresent(window.sdl);
            whole.render(*scene.root, twice);
            if (!shown) continue;
            if (firstShown < 0) firstShown = f;
            int x = -1, y = -1;
            if (!samePixels(window, whole, &x, &y)) {
                window.savePng("spread-window.png");
                whole.savePng("spread-whole.png");
                ADD_FAILURE() << "frame " << f << " differs first at " << x << "," << y;
                break;
            }
        }
        if (deadlineUs == 0) EXPECT_GT(firstShown, 0) << "the painting was not spread over frames";
        EXPECT_GE(firstShown, 0);
        EXPECT_LE(firstShown, 6);  // held six times at most
        int x = -1, y = -1;
        EXPECT_TRUE(samePixels(window, whole, &x, &y)) << "at rest, differs first at " << x << "," << y;
    }
}

// A look that leaves the screen and the cache while its painting still waits holds no frame back.
TEST(Damage, APaintingWhoseLookLeftTheCacheHoldsNoFrameBack) {
    auto root = std::make_shared<Sprite>();
    auto backdrop = std::make_shared<Shape>();
    backdrop->graphics().beginRadialGradientFill({{0, 0xFFEEAA, 1}, {1, 0x884411, 1}}, 345, 230, 400);
    backdrop->graphics().drawRect(0, 0, 690, 460);
    backdrop->graphics().endFill();
    root->addChild(backdrop);
    SoftwareTarget window(RenderMode::Aligned, 1380, 920);
    window.renderer->setRasterThreads(3);
    window.renderer->setCacheBudget(0);
    const Matrix twice{2, 0, 0, 2, 0, 0};
    auto frame = [&] {
        window.renderer->setRasterDeadline(std::chrono::steady_clock::now());
        bool shown = window.renderer->render(*root, twice);
        SDL_RenderPresent(window.sdl);
        return shown;
    };
    EXPECT_FALSE(frame());  // one band of the backdrop painted
    root->removeChild(backdrop.get());
    EXPECT_FALSE(frame());  // still waiting; the backdrop's entry leaves the cache at the end
    EXPECT_TRUE(frame());
    EXPECT_EQ(window.rgb(700, 450), 0xFFFFFFu);
}

}  // namespace
}  // namespace rt::test
