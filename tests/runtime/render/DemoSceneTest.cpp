// A demo scene rendered headless to a PNG in the build folder, and the cached renderer agreeing
// with the plain cairo painter on it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/render/SoftwareTarget.h"

namespace rt::test {
namespace {

std::shared_ptr<Sprite> demoScene() {
    auto root = std::make_shared<Sprite>();
    // Sky and ground.
    auto sky = std::make_shared<Shape>();
    sky->graphics().beginLinearGradientFill({{0, 0x4A90D9, 1}, {1, 0xCFE8FF, 1}}, 0, 0, 0, 460);
    sky->graphics().drawRect(0, 0, 690, 460);
    root->addChild(sky);
    auto ground = box(0, 380, 690, 80, 0x6B4F2A);
    GlowFilter outline;
    outline.color = 0x60441A;
    outline.blurX = outline.blurY = 6;
    outline.strength = 10;
    ground->setFilters({outline});
    root->addChild(ground);

    // Boards, some turned and mirrored, with the game's shadow.
    DropShadowFilter shadow;
    shadow.color = 0x333333;
    shadow.blurX = shadow.blurY = 3;
    shadow.distance = 3;
    shadow.angle = 30;
    shadow.alpha = 0.6;
    for (int i = 0; i < 8; ++i) {
        auto board = std::make_shared<Sprite>();
        board->graphics().lineStyle(2, 0x3A2A10);
        board->graphics().beginFill(0xC8963C);
        board->graphics().drawRoundRect(-40, -8, 80, 16, 6, 6);
        board->graphics().endFill();
        board->setX(80 + i * 75);
        board->setY(340 - (i % 3) * 50);
        board->setRotation(i * 17.0 - 40);
        if (i % 4 == 3) board->setScaleX(-1.3);
        if (i % 2 == 0) board->setFilters({shadow});
        root->addChild(board);
    }
    // Rats: circles with a half-transparent belly.
    for (int i = 0; i < 5; ++i) {
        auto rat = std::make_shared<Sprite>();
        rat->graphics().beginRadialGradientFill({{0, 0xAAAAAA, 1}, {1, 0x555555, 1}}, 0, 0, 18);
        rat->graphics().drawCircle(0, 0, 18);
        rat->graphics().endFill();
        auto belly = std::make_shared<Shape>();
        belly->graphics().beginFill(0xFFC0CB, 0.6);
        belly->graphics().drawEllipse(-8, 0, 16, 10);
        rat->addChild(belly);
        rat->setX(120 + i * 110);
        rat->setY(200 + std::sin(i) * 40);
        rat->setScaleX(i % 2 ? -1 : 1);
        root->addChild(rat);
    }
    // A bitmap and a label.
    auto pixels = std::make_shared<BitmapData>(32, 32, true, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x / 8 + y / 8) % 2) pixels->setPixel32(x, y, 0xC0FF8000);
    auto bmp = std::make_shared<Bitmap>(pixels, true);
    bmp->setX(600);
    bmp->setY(20);
    bmp->setRotation(15);
    root->addChild(bmp);
    auto label = std::make_shared<TextField>();
    label->setText("Level 7");
    label->setBoxSize(120, 24);
    label->setX(20);
    label->setY(16);
    root->addChild(label);
    return root;
}

TEST(DemoScene, RendersHeadlessToAPng) {
    auto scene = demoScene();
    SoftwareTarget t;
    t.render(*scene);
    auto path = std::filesystem::current_path() / "render_demo.png";
    ASSERT_TRUE(t.savePng(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    EXPECT_COLOR_NEAR(t.rgb(345, 420), 0x6B4F2A, 0);  // the ground
    EXPECT_NE(t.rgb(5, 5), 0xFFFFFFu);                // the sky covers the background
    // A second frame of the unchanged scene draws the same from the cache alone.
    auto before = t.stats().rasterisations;
    t.render(*scene);
    EXPECT_EQ(t.stats().rasterisations, before);
}

TEST(DemoScene, CachedRenderingAgreesWithThePlainPainter) {
    auto scene = demoScene();
    BitmapData painted(690, 460, false, 0xFFFFFFFF);
    painted.draw(*scene);
    painted.savePng((std::filesystem::current_path() / "render_demo_painter.png").string());
    for (RenderMode mode : {RenderMode::Affine, RenderMode::Aligned}) {
        SoftwareTarget t(mode);
        t.render(*scene);
        t.render(*scene);  // the second frame of the aligned mode draws everything as placed
        // Edges may differ by resampling and whole-pixel placement; most pixels must match closely.
        int close = 0, total = 0;
        for (int y = 0; y < 460; y += 3)
            for (int x = 0; x < 690; x += 3) {
                ++total;
                if (colorDistance(t.rgb(x, y), painted.getPixel(x, y)) <= 12) ++close;
            }
        EXPECT_GT(double(close) / total, mode == RenderMode::Aligned ? 0.99 : 0.97) << close << " of " << total;
    }
}

}  // namespace
}  // namespace rt::test
