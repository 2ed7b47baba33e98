// A fixture level with the game's own art, rendered headless: background, ground with its wood
// texture, earth, pictures and hints must all show.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/app/Runtime.h"
#include "runtime/core/Trace.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "game/play/PlayFixture.h"
#include "src/program/LevelSource.h"
#include "runtime/services/XmlDocument.h"

namespace {

struct Rgb {
    int r, g, b, a;
};
Rgb at(const rt::BitmapData& img, int x, int y) {
    std::uint32_t p = img.getPixel32(x, y);
    return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255), int(p >> 24)};
}

}  // namespace

TEST(FixtureLevelRender, ShowsBackgroundGroundBodiesAndPictures) {
    rt::Runtime runtime;
    rt::TraceCapture traces;
    ClassSetDataGame::tekLevel = 1;
    auto level = std::make_shared<TestLevel>();
    level->document =
        rt::XmlDocument::parse(LevelSource::readText(std::string(RATS_SOURCE_DIR) + "/tests/game/play/levels/render_fixture.xml"));
    ASSERT_TRUE(level->document);
    level->build();
    ClassStatPic::setUnvisiblePol();
    ClassPol::setTextureWithMask();
    runtime.stage().addChild(level);
    runtime.stepFrames(30);
    EXPECT_GT(level->passes, 30);

    auto image = runtime.renderToBitmap();
    std::string file = (std::filesystem::current_path() / "fixture_level_1.png").string();
    EXPECT_TRUE(image->savePng(file));
    std::cout << "rendered " << file << "\n";

    // The background's wall tiles (upper middle, nothing in front).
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

    level->destroy();
    EXPECT_TRUE(ClassBaseBody::arrObject.empty());
}
