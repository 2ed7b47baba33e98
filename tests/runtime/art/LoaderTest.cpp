// The asset-holder base: completion on a later frame, the lookup traces, exact names, release, and
// libraries that cannot be read.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/art/ArtLibraryLoader.h"
#include "runtime/core/EmbeddedData.h"
#include "runtime/core/MainQueue.h"
#include "runtime/core/Trace.h"

using namespace rt;

namespace {

const char kOk[] = "<library name='t_ok'><clip name='fon_1'/><clip name='preLoader'/><sound name='b1'>tone</sound></library>";
// The clip element is never closed, so this is not well-formed XML.
const char kBroken[] = "<library name='t_broken'><clip name='x'></library>";

// The sizes leave out the terminating zero of each literal, so the parser sees just the text. The
// null entry closes the table.
const EmbeddedFile kFiles[] = {
    {"art/t_ok.xml", reinterpret_cast<const unsigned char*>(kOk), sizeof(kOk) - 1},
    {"art/t_broken.xml", reinterpret_cast<const unsigned char*>(kBroken), sizeof(kBroken) - 1},
    {nullptr, nullptr, 0},
};

// Makes the base class's destroy() callable from the tests and inherits its constructors
// unchanged.
class TestLoader : public ArtLibraryLoader {
public:
    using ArtLibraryLoader::ArtLibraryLoader;
    using ArtLibraryLoader::destroy;
};

struct LoaderTest : ::testing::Test {
    void SetUp() override {
        EmbeddedData::install(kFiles);
        MainQueue::run();  // nothing left over from other tests
    }
};

}  // namespace

// init() only starts the load; completion arrives through MainQueue::run(). That is why a listener
// added after init() still hears it.
TEST_F(LoaderTest, CompletesOnALaterFrameAndHandsOutClasses) {
    auto loader = std::make_shared<TestLoader>("art/t_ok.xml");
    loader->init();
    int inits = 0;
    // The loader is captured by reference: a copied shared_ptr stored in the loader's own listener
    // would keep the loader alive for good.
    loader->addEventListener(Event::INIT, [&](Event& e) {
        ++inits;
        EXPECT_EQ(e.target(), loader.get());
        EXPECT_TRUE(loader->getAssetClass("fon_1")) << "ready inside its own completion";
    });
    EXPECT_EQ(inits, 0) << "never inside init()";
    EXPECT_FALSE(loader->ready());
    {
        // Before completion a lookup yields nothing and stays silent. Once the loader is ready, an
        // unknown name traces an error instead.
        TraceCapture traces;
        EXPECT_FALSE(loader->getAssetClass("fon_1")) << "nothing before completion";
        EXPECT_TRUE(traces.lines().empty());
    }
    // Called while the first load is still pending. Two runs of the queue then show one INIT in
    // all, neither doubled nor repeated later.
    loader->init();  // a second init starts nothing new
    MainQueue::run();
    EXPECT_EQ(inits, 1);
    MainQueue::run();
    EXPECT_EQ(inits, 1);
    EXPECT_TRUE(loader->ready());
    auto fon = loader->getAssetClass("fon_1");
    ASSERT_TRUE(fon);
    // Each call makes a new instance.
    EXPECT_NE(fon.createClip(), fon.createClip());

    struct Case {
        std::string name;
        std::string trace;
    } missing[] = {
        {"Fon_1", "*Error*: There is no definition of class 'Fon_1'"},  // case matters
        {"", "*Error*: There is no definition of class ''"},
        {"fon_9", "*Error*: There is no definition of class 'fon_9'"},
    };
    // A new capture for each name, so the count of one line covers that lookup alone.
    for (const auto& m : missing) {
        TraceCapture traces;
        EXPECT_FALSE(loader->getAssetClass(m.name));
        ASSERT_EQ(traces.lines().size(), 1u) << m.name;
        EXPECT_EQ(traces.lines()[0], m.trace);
    }

    // After destroy() even a name the library does hold gives nothing, again without a trace.
    loader->destroy();
    TraceCapture traces;
    EXPECT_FALSE(loader->getAssetClass("preLoader")) << "nothing after destroy";
    EXPECT_TRUE(traces.lines().empty());
}

TEST_F(LoaderTest, TheSoundHolderSaysSound) {
    // The second argument is the word used in the trace for a missing name: "definition of sound"
    // where the default says "class".
    TestLoader sounds("art/t_ok.xml", "sound");
    sounds.init();
    MainQueue::run();
    EXPECT_TRUE(sounds.getAssetClass("b1").isSound());
    TraceCapture traces;
    EXPECT_FALSE(sounds.getAssetClass("b2"));
    ASSERT_EQ(traces.lines().size(), 1u);
    EXPECT_EQ(traces.lines()[0], "*Error*: There is no definition of sound 'b2'");
}

TEST_F(LoaderTest, ALibraryThatCannotBeReadNeverCompletes) {
    // The first file is installed but malformed, the second is not in the table at all; both must
    // fail in the same way.
    for (const char* file : {"art/t_broken.xml", "art/t_absent.xml"}) {
        TestLoader loader(file);
        bool done = false;
        loader.addEventListener(Event::INIT, [&](Event&) { done = true; });
        loader.init();
        // Capturing starts after init(), so the one line expected below is written while the queue
        // runs.
        TraceCapture traces;
        MainQueue::run();
        // A second run would expose a late completion or a repeated error.
        MainQueue::run();
        EXPECT_FALSE(done) << file;
        EXPECT_TRUE(loader.failed()) << file;
        EXPECT_FALSE(loader.ready());
        ASSERT_EQ(traces.lines().size(), 1u) << file;
        EXPECT_NE(traces.lines()[0].find(std::string("*Error*: the art library '") + file + "' cannot be loaded"), std::string::npos);
        EXPECT_FALSE(loader.error().empty());
    }
}

TEST_F(LoaderTest, ALoaderDroppedBeforeCompletionIsForgotten) {
    auto loader = std::make_unique<TestLoader>("art/t_ok.xml");
    loader->init();
    // Frees the loader while its completion is still pending. The test has no value to compare: it
    // passes if the run below gets through.
    loader.reset();
    MainQueue::run();  // must not touch the freed loader
    SUCCEED();
}
