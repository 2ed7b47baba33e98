// A fixture level with the game's own art, played by the game and rendered headless: background,
// ground with its wood texture, earth, pictures and hints must all show on the play screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "runtime/app/Runtime.h"
#include "runtime/display/BitmapData.h"
#include "support/GameFixture.h"

namespace {

struct Rgb {
    int r, g, b, a;
};
Rgb at(const rt::BitmapData& img, int x, int y) {
    std::uint32_t p = img.getPixel32(x, y);
    return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255), int(p >> 24)};
}

}  // namespace

using FixtureLevelRender = GameFixture;

TEST_F(FixtureLevelRender, ShowsBackgroundGroundBodiesAndPictures) {
    playDocument(fixture("game/play/levels/render_fixture.xml"));
    frames(30);
    ASSERT_EQ(frameNumber(), 30);

    auto image = game().runtime().renderToBitmap();
    std::string file = (std::filesystem::current_path() / "fixture_level_1.png").string();
    EXPECT_TRUE(image->savePng(file));
    std::cout << "rendered " << file << "\n";

    // The background's wall tiles (upper middle, below the bar, nothing in front).
    Rgb wall = at(*image, 345, 40);
    EXPECT_GT(wall.r, 200);
    EXPECT_GT(wall.g, 190);
    // The floor shows wood: warm brown.
    Rgb floor = at(*image, 200, 445);
    EXPECT_GT(floor.r, floor.b + 40) << floor.r << " " << floor.g << " " << floor.b;
    EXPECT_LT(floor.r, 230);
    // The earth slab's texture: dark soil.
    Rgb earth = at(*image, 470, 205);
    EXPECT_LT(earth.r, 140);
    EXPECT_GT(earth.r, earth.b);
    // The hint picture's panel (statH): paper colour.
    Rgb panel = at(*image, 345, 92);
    EXPECT_GT(panel.r, 220);
    EXPECT_GT(panel.g, 200);
}
