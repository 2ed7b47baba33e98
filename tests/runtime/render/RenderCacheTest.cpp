// The raster cache: what is rasterised once, what a change costs, and eviction.
#include <gtest/gtest.h>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/RasterCache.h"
#include "runtime/render/SoftwareTarget.h"

namespace rt::test {
namespace {

// Renders small scenes through SoftwareTarget and compares its counters before and after a change,
// so a test fails when a frame redraws more, or less, than that change should cost. TEST_P cases
// take their render mode from GetParam(); rules that hold for one mode sit in the separate affine
// and aligned suites. The last suite drives RasterCache directly, passing frame numbers by hand in
// place of a renderer.
class RenderCache : public EachMode {};
INSTANTIATE_FOR_EACH_MODE(RenderCache);

// Five 40-pixel squares with their origins at x = 20, 80, 140, 200 and 260, so 20 pixels of
// background separate neighbours. Each has its own colour and its own vector data, hence five
// looks. A sixth would spoil the colours: 0x30 * 5 is 0xF0, but 0x30 * 6 carries into the green
// channel.
struct Scene {
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<Shape>> shapes;
    Scene() {
        for (int i = 0; i < 5; ++i) {
            auto s = box(20 + i * 60, 40, 40, 40, 0x102030 * (i + 1));
            shapes.push_back(s);
            root->addChild(s);
        }
    }
};

TEST_P(RenderCache, ASecondFrameRasterisesNothing) {
    SoftwareTarget t(GetParam());
    Scene scene;
    t.render(*scene.root);
    EXPECT_EQ(t.stats().rasterisations, 5u);
    EXPECT_EQ(t.stats().draws, 5u);
    EXPECT_GT(t.stats().cachedBytes, 0u);
    t.render(*scene.root);
    // Rasterisations add up over the target's life, while draws count one frame: after two frames
    // both still read 5, not 10. This is why the other tests compare against a saved count.
    EXPECT_EQ(t.stats().rasterisations, 5u);
    EXPECT_EQ(t.stats().draws, 5u);
}

TEST_P(RenderCache, MovingAndFadingReuseTheRaster) {
    SoftwareTarget t(GetParam());
    Scene scene;
    t.render(*scene.root);
    auto before = t.stats().rasterisations;
    // The half pixel checks that a fractional position costs no new raster either. The square then
    // spans 300.5 to 340.5, so the pixel read at 320 lies well inside it and was bare background
    // before.
    scene.shapes[0]->setX(300.5);
    scene.shapes[2]->setAlpha(0.4);
    t.render(*scene.root);
    EXPECT_EQ(t.stats().rasterisations, before);
    EXPECT_COLOR_NEAR(t.rgb(320, 60), 0x102030, 0);  // the moved shape shows at its new place
}

TEST_P(RenderCache, ChangingOneShapeRasterisesOnlyThatShape) {
    SoftwareTarget t(GetParam());
    Scene scene;
    t.render(*scene.root);
    auto before = t.stats().rasterisations;
    scene.shapes[2]->graphics().beginFill(0xFF00FF);
    // The circle's centre is in the shape's own coordinates: (20, 20) from the origin (140, 40) is
    // the pixel (160, 60) read below.
    scene.shapes[2]->graphics().drawCircle(20, 20, 5);
    t.render(*scene.root);
    EXPECT_EQ(t.stats().rasterisations, before + 1);
    EXPECT_COLOR_NEAR(t.rgb(160, 60), 0xFF00FF, 0);
}

TEST(RenderCacheAffine, TurningAndMirroringReuseTheRaster) {
    SoftwareTarget t(RenderMode::Affine);
    Scene scene;
    t.render(*scene.root);
    auto before = t.stats().rasterisations;
    for (int frame = 0; frame < 5; ++frame) {
        scene.shapes[1]->setRotation(33 + frame * 7);
        scene.shapes[3]->setScaleX(frame % 2 ? -1 : 1);
        t.render(*scene.root);
    }
    EXPECT_EQ(t.stats().rasterisations, before);
}

TEST(RenderCacheAffine, ScaleStepsDecideWhenALookIsRedrawn) {
    SoftwareTarget t(RenderMode::Affine);
    Scene scene;
    t.render(*scene.root);
    auto before = t.stats().rasterisations;
    // Steps count as 4 * log2(scale): 1.05 gives about 0.28 and stays with scale 1, while 1.5
    // gives about 2.34 and lands in another step.
    scene.shapes[0]->setScaleX(1.05);  // within the same quarter-octave step
    t.render(*scene.root);
    EXPECT_EQ(t.stats().rasterisations, before);
    scene.shapes[0]->setScaleX(1.5);  // a new step: drawn sharp at the new size
    t.render(*scene.root);
    EXPECT_EQ(t.stats().rasterisations, before + 1);
    scene.shapes[0]->setScaleX(1);  // the first step is still cached
    t.render(*scene.root);
    EXPECT_EQ(t.stats().rasterisations, before + 1);
}

TEST(RenderCacheAligned, ATurningObjectIsTransformedUntilItRestsThenRedrawnOnce) {
    SoftwareTarget t(RenderMode::Aligned);
    Scene scene;
    t.render(*scene.root);
    auto before = t.stats().rasterisations;
    for (int frame = 1; frame <= 10; ++frame) {
        // The angle must differ on every frame, since a repeated placement counts as rest and
        // would be redrawn as placed. The last frame leaves the shape at 30 degrees.
        scene.shapes[1]->setRotation(frame * 3.0);
        t.render(*scene.root);
    }
    // One scaled raster serves every turning frame.
    EXPECT_EQ(t.stats().rasterisations, before + 1);
    t.render(*scene.root);  // at rest: drawn as placed
    EXPECT_EQ(t.stats().rasterisations, before + 2);
    t.render(*scene.root);
    EXPECT_EQ(t.stats().rasterisations, before + 2);
    // The shape shows turned by 30 degrees about its origin (80, 40).
    Point inside = scene.shapes[1]->matrix().apply({30, 5});
    // With the 30 degree turn, (30, 5) maps to about (103.5, 59.3), inside the turned square. The
    // root has no transform, so the shape's own matrix already gives target pixels.
    EXPECT_COLOR_NEAR(t.rgb(int(inside.x), int(inside.y)), 0x204060, 0);
}

TEST(RenderCacheAligned, TinyChangesStayInTheirQuantum) {
    SoftwareTarget t(RenderMode::Aligned);
    Scene scene;
    scene.shapes[0]->setRotation(10);
    t.render(*scene.root);
    // The second frame lets the shape come to rest, so its raster as placed is already counted in
    // the baseline.
    t.render(*scene.root);
    auto before = t.stats().rasterisations;
    // A hundredth of a degree moves the far corner, about 57 pixels from the origin, by only 0.01
    // pixel.
    scene.shapes[0]->setRotation(10.01);  // a resting body's jitter
    t.render(*scene.root);
    EXPECT_EQ(t.stats().rasterisations, before);
}

TEST(RenderCacheAligned, OnlyTheLatestPlacementsOfALookAreKept) {
    SoftwareTarget t(RenderMode::Aligned);
    Scene scene;
    t.render(*scene.root);
    std::size_t bytes = t.stats().cachedBytes;
    for (int i = 1; i <= 20; ++i) {  // twenty resting placements, one after the other
        scene.shapes[1]->setRotation(i * 9.0);
        t.render(*scene.root);
        // Each angle needs this second frame: the first only shows the shape in motion, and the
        // raster for the resting placement is made here.
        t.render(*scene.root);
    }
    // The earlier placements went; what is left is a few looks' worth, not twenty.
    EXPECT_LT(t.stats().cachedBytes, bytes * 2);
}

TEST_P(RenderCache, ShapesSharingVectorDataShareOneRaster) {
    SoftwareTarget t(GetParam());
    auto root = std::make_shared<Sprite>();
    auto symbol = box(0, 0, 30, 30, 0x336699);  // stands for an art symbol's shape data
    for (int i = 0; i < 4; ++i) {
        auto copy = std::make_shared<Shape>();
        // Sharing the data object, not merely equal drawing commands, is what lets the four copies
        // use one raster. The symbol itself is never added to the root, so it adds no draw.
        copy->graphics().setData(symbol->graphics().sharedData());
        copy->setX(10 + 50 * i);
        copy->setY(10);
        root->addChild(copy);
    }
    t.render(*root);
    EXPECT_EQ(t.stats().draws, 4u);
    EXPECT_EQ(t.stats().rasterisations, 1u);
    EXPECT_COLOR_NEAR(t.rgb(175, 25), 0x336699, 0);
}

TEST_P(RenderCache, BitmapPixelChangesShowAtTheNextFrame) {
    SoftwareTarget t(GetParam());
    auto root = std::make_shared<Sprite>();
    auto data = std::make_shared<BitmapData>(20, 20, false, 0xFF00FF00);
    auto bmp = std::make_shared<Bitmap>(data);
    bmp->setX(50);
    bmp->setY(50);
    root->addChild(bmp);
    t.render(*root);
    EXPECT_COLOR_NEAR(t.rgb(55, 55), 0x00FF00, 0);
    auto before = t.stats().rasterisations;
    t.render(*root);
    EXPECT_EQ(t.stats().rasterisations, before);
    // The pixels change in place and nothing is called on the Bitmap, so the renderer has to
    // notice the change from the data. Only the top left quarter is filled; (65, 65) checks that
    // the rest survives.
    data->fillRect({0, 0, 10, 10}, 0xFFFF0000);
    t.render(*root);
    // Textures hold a copy of the pixels, made again; the CPU compositor reads the bitmap itself.
    EXPECT_EQ(t.stats().rasterisations, before + (GetParam() == RenderMode::Affine ? 1 : 0));
    EXPECT_COLOR_NEAR(t.rgb(55, 55), 0xFF0000, 0);
    EXPECT_COLOR_NEAR(t.rgb(65, 65), 0x00FF00, 0);
}

TEST_P(RenderCache, BudgetEvictsLooksNotDrawnThisFrame) {
    SoftwareTarget t(GetParam());
    Scene scene;
    // With no budget at all, every look is over the limit, so whatever remains after a frame was
    // kept because that frame drew it.
    t.renderer->setCacheBudget(0);
    t.render(*scene.root);
    std::size_t full = t.stats().cachedBytes;
    EXPECT_GT(full, 0u);  // the looks of the current frame always stay
    // scene.shapes still owns the removed shapes, so their looks go for lack of budget and not
    // because their subject died.
    scene.root->removeChild(scene.shapes[4]);
    scene.root->removeChild(scene.shapes[3]);
    t.render(*scene.root);
    EXPECT_LT(t.stats().cachedBytes, full);
    auto before = t.stats().rasterisations;
    t.render(*scene.root);
    EXPECT_EQ(t.stats().rasterisations, before);
    t.renderer->clearCache();
    EXPECT_EQ(t.stats().cachedBytes, 0u);
    t.render(*scene.root);
    // Three shapes are left on the root, and an emptied cache must draw each of them again.
    EXPECT_EQ(t.stats().rasterisations, before + 3);
}

// RasterCache on its own: entries without textures, so no renderer is needed.
TEST(RasterCacheLru, EvictsTheLeastRecentlyUsedFirst) {
    // Room for exactly three of the 100-byte entries below. The subjects are never read; their
    // addresses just make the keys distinct.
    RasterCache cache(300);
    int subjects[4];
    auto key = [&](int i) { return RasterKey{RasterKey::Kind::Graphics, &subjects[i], 1, 0, 0}; };
    auto entry = [] {
        RasterEntry e;
        e.bytes = 100;
        return e;
    };
    cache.insert(key(0), entry(), 1);
    cache.insert(key(1), entry(), 2);
    cache.insert(key(2), entry(), 3);
    // This lookup is part of the setup as well as a check: find() marks the entry as used in frame
    // 4.
    ASSERT_NE(cache.find(key(0), 4), nullptr);  // 0 is now the most recent
    cache.insert(key(3), entry(), 4);
    // Last uses are now frame 4 for key 0, 2 for key 1, 3 for key 2 and 4 for key 3. Dropping key
    // 1 alone brings 400 bytes down to the budget.
    cache.trim(4);
    EXPECT_EQ(cache.bytes(), 300u);
    EXPECT_EQ(cache.find(key(1), 5), nullptr);  // the oldest unused one went
    EXPECT_NE(cache.find(key(0), 5), nullptr);
    EXPECT_NE(cache.find(key(2), 5), nullptr);
}

TEST(RasterCacheLru, DropsEntriesWhoseSubjectDiedOrWhoseBitmapsChanged) {
    RasterCache cache;
    auto owner = std::make_shared<int>(1);
    auto bitmap = std::make_shared<BitmapData>(2, 2);
    RasterKey k1{RasterKey::Kind::Text, owner.get(), 1, 0, 0}, k2{RasterKey::Kind::Graphics, bitmap.get(), 1, 0, 0};
    RasterEntry e1;
    // The entry must not keep its owner alive, or the reset below could not end the object's life.
    e1.owner = owner;
    e1.tracksOwner = true;
    cache.insert(k1, std::move(e1), 1);
    RasterEntry e2;
    // The version is recorded with the raster; a later pixel write makes the two differ, which
    // marks the entry as stale even though the bitmap still lives.
    e2.bitmaps.emplace_back(bitmap, bitmap->version());
    cache.insert(k2, std::move(e2), 1);
    EXPECT_NE(cache.find(k1, 2), nullptr);
    EXPECT_NE(cache.find(k2, 2), nullptr);
    owner.reset();
    bitmap->setPixel32(0, 0, 0xFF000000);
    EXPECT_EQ(cache.find(k1, 3), nullptr);
    EXPECT_EQ(cache.find(k2, 3), nullptr);
    // No trim() ran, so the failed lookups themselves must have removed the entries.
    EXPECT_EQ(cache.size(), 0u);
}

TEST(RasterCacheLru, IdleEntriesAgeOut) {
    RasterCache cache;
    int a, b;
    RasterKey ka{RasterKey::Kind::Graphics, &a, 1, 0, 0}, kb{RasterKey::Kind::Graphics, &b, 1, 0, 0};
    cache.insert(ka, {}, 1);
    cache.insert(kb, {}, 1);
    // Called only to refresh kb, so the result is ignored. At the trim kb has been idle for 0
    // frames, and ka, last used in frame 1, for kIdleFrames + 9.
    cache.find(kb, RasterCache::kIdleFrames + 10);
    cache.trim(RasterCache::kIdleFrames + 10);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_NE(cache.find(kb, RasterCache::kIdleFrames + 11), nullptr);
}

}  // namespace
}  // namespace rt::test
