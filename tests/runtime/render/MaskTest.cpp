// Alpha masks: a texture seen through a snapshot of a layer, as the ground pieces are drawn.
#include <gtest/gtest.h>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/SoftwareTarget.h"

namespace rt::test {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF, kWood = 0x8B5A2B;

// A floor layer with two pieces, the wood texture over it and a container holding the layer's
// snapshot above both, the snapshot being the texture's mask.
struct GroundScene {
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
    std::shared_ptr<Shape> texture;
    std::shared_ptr<Sprite> holder = std::make_shared<Sprite>();
    std::shared_ptr<BitmapData> snapshot;

    explicit GroundScene(double secondPieceAlpha = 1) {
        root->addChild(layer);
        layer->addChild(box(50, 300, 200, 40, 0x000000));
        auto second = box(400, 200, 100, 100, 0x000000, secondPieceAlpha);
        layer->addChild(second);
        auto hidden = box(300, 50, 50, 50, 0x000000);
        hidden->setVisible(false);  // hidden pieces leave no trace in the snapshot
        layer->addChild(hidden);

        auto b = layer->getBounds(layer.get());
        snapshot = std::make_shared<BitmapData>(int(b.right()), int(b.bottom()), true, 0x00FFFFFF);
        snapshot->draw(*layer);

        texture = box(0, 0, 690, 460, kWood);
        layer->addChild(texture);
        holder->addChild(std::make_shared<Bitmap>(snapshot));
        layer->addChild(holder);
        texture->setMask(holder);
    }
};

TEST(Mask, TheTextureShowsOnlyWhereTheSnapshotIsOpaque) {
    GroundScene scene;
    SoftwareTarget t;
    t.render(*scene.root);
    EXPECT_COLOR_NEAR(t.rgb(100, 320), kWood, 0);   // inside the first piece
    EXPECT_COLOR_NEAR(t.rgb(450, 250), kWood, 0);   // inside the second
    EXPECT_COLOR_NEAR(t.rgb(100, 100), kWhite, 0);  // no piece: the texture is cut away
    EXPECT_COLOR_NEAR(t.rgb(320, 70), kWhite, 0);   // the hidden piece left a hole
    EXPECT_COLOR_NEAR(t.rgb(600, 400), kWhite, 0);  // beyond the snapshot
}

TEST(Mask, TheSnapshotsAlphaScalesTheTexture) {
    GroundScene scene(0.5);
    SoftwareTarget t;
    t.render(*scene.root);
    // The pieces themselves are black: half a black piece under half the wood.
    std::uint32_t expected = 0;
    for (int shift : {16, 8, 0}) {
        double wood = (kWood >> shift) & 0xFF;
        double underneath = 255 * 0.5;  // white behind the half-transparent black piece
        expected |= std::uint32_t(std::lround(wood * 0.5 + underneath * 0.5)) << shift;
    }
    EXPECT_COLOR_NEAR(t.rgb(450, 250), expected, 3);
}

TEST(Mask, TheMaskIsNotDrawnAndTheMaskedObjectFollowsItsMask) {
    SoftwareTarget t;
    auto root = std::make_shared<Sprite>();
    auto content = box(0, 0, 300, 300, 0x00AA00);
    auto window = box(0, 0, 50, 50, 0xFF0000);  // red would show if the mask were drawn
    root->addChild(content);
    root->addChild(window);
    content->setMask(window);
    window->setX(100);
    window->setY(100);
    t.render(*root);
    EXPECT_COLOR_NEAR(t.rgb(120, 120), 0x00AA00, 0);
    EXPECT_COLOR_NEAR(t.rgb(50, 50), kWhite, 0);
    window->setX(200);
    t.render(*root);
    EXPECT_COLOR_NEAR(t.rgb(120, 120), kWhite, 0);
    EXPECT_COLOR_NEAR(t.rgb(220, 120), 0x00AA00, 0);
    content->setMask(nullptr);  // the old mask is drawn again once released
    t.render(*root);
    EXPECT_COLOR_NEAR(t.rgb(220, 120), 0xFF0000, 0);
    EXPECT_COLOR_NEAR(t.rgb(50, 50), 0x00AA00, 0);
}

TEST(Mask, ASnapshotOfAMaskedLayerMatchesTheScreen) {
    GroundScene scene;
    SoftwareTarget t;
    t.render(*scene.root);
    BitmapData drawn(690, 460, false, 0xFFFFFFFF);
    drawn.draw(*scene.root);
    for (auto [x, y] : {std::pair{100, 320}, {450, 250}, {100, 100}, {320, 70}})
        EXPECT_COLOR_NEAR(drawn.getPixel(x, y), t.rgb(x, y), 2) << x << "," << y;
}

}  // namespace
}  // namespace rt::test
