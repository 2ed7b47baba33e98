// The start-up from the entry object to the first screen.
#include "ScreensFixture.h"

#include <fcntl.h>
#include <unistd.h>

#include "runtime/core/EmbeddedData.h"
#include "src/ActionsBeforeGame/ClassPreloader.h"
#include "src/ActionsBeforeGame/FPS.h"
#include "runtime/display/TextField.h"
#include "src/mobile/NativeCallLog.h"
#include "src/shell/ClassPaused.h"
#include "src/MenuGame/ClassMainMenu.h"
#include "src/program/FreshProcess.h"

TEST_F(ScreensFixture, StartUpLoadsTheLibrariesInOrderAndShowsTheMainMenu) {
    startProgram();
    const std::vector<std::string> order = {"art/intro.xml",     "art/structure.xml", "art/game.xml",
                                            "art/background.xml", "art/interface.xml", "art/editor.xml",
                                            "art/playfield.xml"};
    EXPECT_EQ(kestrune::loadOrder, order);
    for (const auto& holder : std::initializer_list<std::shared_ptr<rt::ArtLibraryLoader>>{
             kestrune::swfMoviesIntro, kestrune::swfMoviesStructur, kestrune::swfMoviesGame, kestrune::swfMoviesFon,
             kestrune::swfMoviesInterface, kestrune::swfMoviesKonstructor, kestrune::swfMoviesZ})
        EXPECT_TRUE(holder && holder->ready());
    EXPECT_TRUE(ControlSounds::isReady);
    EXPECT_FALSE(kestrune::qqq->objectIntro) << "the intro has finished and is gone";
    auto& stage = runtime().stage();
    // The entry object stays below the main class it handed over to.
    auto preloader = std::dynamic_pointer_cast<ClassPreloader>(stage.getChildAt(0));
    ASSERT_TRUE(preloader);
    EXPECT_TRUE(preloader->handedOver());
    EXPECT_GT(stage.getChildIndex(kestrune::qqq), stage.getChildIndex(preloader.get()));
    ASSERT_TRUE(flow().mainMenu);
    EXPECT_EQ(flow().mainMenu->parent(), kestrune::qqq);
    // The FPS overlay stands above the main class, so above every screen.
    EXPECT_GT(stage.getChildIndex(kestrune::qqq->fp.get()), stage.getChildIndex(kestrune::qqq));
    EXPECT_FALSE(kestrune::qqq->fp->visible());
    EXPECT_EQ(kestrune::deltaY, 0);
    // Adding a screen later does not load anything again.
    kestrune::qqq->addChild(std::make_shared<rt::Sprite>());
    steps(3);
    EXPECT_EQ(kestrune::loadOrder.size(), 7u);
}

TEST_F(ScreensFixture, StartFirstLevelPlaysTheLastLevelAtOnce) {
    life([&] { ClassSetDataGame::saveNumLastLevel(7); });
    life([&] {
        ASSERT_TRUE(flow().mainMenu) << "without the switch the main menu comes first";
        EXPECT_EQ(ClassSetDataGame::tekLevel, 7);
    });
    CopyChecks::run([&] {
        ClassFlags::isStartFirstLevel = true;  // the build switch
        startProgram();
        ASSERT_TRUE(started());
        ASSERT_TRUE(flow().controlGame);
        EXPECT_FALSE(flow().mainMenu);
        EXPECT_EQ(flow().controlGame->numLevel, 7);
        stopProgram();
    });
}

// A damaged library in the program: the start-up says which one on stderr and the program ends
// with exit code 1 instead of standing on a blank window.
TEST_F(ScreensFixture, ALibraryThatCannotLoadEndsTheProgramWithAMessage) {
    static const unsigned char damaged[] = "<library><symbol";
    static const rt::EmbeddedFile table[] = {{"art/structure.xml", damaged, sizeof damaged - 1}, {nullptr, nullptr, 0}};
    ScratchFolder folder("rats-startup");
    const std::string errors = folder.path() + "/stderr.txt";
    auto answer = FreshProcess::run([&] {
        rt::EmbeddedData::install(table);  // found before the game's own table, installed later
        int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
        GameSession::Options o;
        o.storeFolder = folder.path();
        GameSession game(o);
        int code = game.run();
        std::string answer = std::to_string(code) + " " + (game.started() ? "started" : "not started");
        game.quit();
        return answer;
    });
    ASSERT_TRUE(answer) << "the copy died";
    EXPECT_EQ(*answer, "1 not started");
    std::string text = LevelSource::readText(errors);
    const std::string message = "rats: cannot load the art library art/structure.xml: ";
    ASSERT_NE(text.find(message), std::string::npos) << text;
    std::string reason = text.substr(text.find(message) + message.size());
    EXPECT_GT(reason.size(), 1u) << "a reason follows the file";
}

// A web portal's build (the isCPM switch): the sponsor's advert box stands while the progress display
// fills the bar, and the hand-over takes it down; this build has no portal, so the box is the null
// layer that records its calls. The desktop build shows no advert.
TEST_F(ScreensFixture, AWebPortalsBuildShowsTheAdvertWhileTheBarFillsAndTakesItDownAtTheHandOver) {
    CopyChecks::run([&] {
        ClassFlags::isCPM = true;
        NativeCallLog::clear();
        ScratchFolder store("rats-portal");
        GameSession::Options o;
        o.storeFolder = store.path();
        GameSession game(o);
        auto preloader = std::dynamic_pointer_cast<ClassPreloader>(game.runtime().stage().getChildAt(0));
        ASSERT_TRUE(preloader);
        std::shared_ptr<rt::MovieClip> bar;
        std::shared_ptr<rt::TextField> percent;
        int shownAt = -1, handedAt = -1;
        for (int f = 1; f <= 30 && handedAt < 0; ++f) {
            game.step();
            if (preloader->movieProgress) bar = preloader->movieProgress, percent = preloader->fieldTextPercent;
            if (shownAt < 0 && preloader->isAdvert) shownAt = f;
            if (preloader->handedOver()) handedAt = f;
        }
        ASSERT_GT(shownAt, 0) << "the advert came";
        EXPECT_GT(handedAt, shownAt) << "the advert stands while the bar fills";
        ASSERT_TRUE(bar && percent);
        EXPECT_EQ(bar->currentFrame(), bar->totalFrames());
        EXPECT_EQ(percent->text(), "100%");
        EXPECT_FALSE(preloader->isAdvert);
        const std::vector<NativeCall> calls = {{"advert", "show", {}}, {"advert", "hide", {}}, {"advert", "removeBox", {}}};
        EXPECT_EQ(NativeCallLog::callsOf("advert"), calls);
        ASSERT_TRUE(game.startUp());
        EXPECT_TRUE(kestrune::qqq->objectControllStructureGame->mainMenu);
        game.quit();
    });
    life([&] { EXPECT_TRUE(NativeCallLog::callsOf("advert").empty()); });
}

// The main class's pause: the overlay lies over the main class, above every screen, until a click
// on it; the click goes to the overlay, not to the button beneath.
TEST_F(ScreensFixture, TheMainClassShowsThePauseOverlayAboveEveryScreen) {
    startProgram();
    steps(20);
    rt::Event call(rt::Event::ACTIVATE);
    kestrune::qqq->showPaused(call);
    ASSERT_TRUE(ClassPaused::isPaused);
    auto overlay = ClassPaused::movie();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->parent(), kestrune::qqq);
    EXPECT_EQ(kestrune::qqq->getChildIndex(overlay.get()), kestrune::qqq->numChildren() - 1);
    clickOn(flow().mainMenu->movie, "but_play");
    EXPECT_FALSE(ClassPaused::isPaused);
    EXPECT_FALSE(overlay->parent());
    steps(15);
    EXPECT_TRUE(flow().mainMenu) << "the click closed the pause and played nothing";
    EXPECT_FALSE(flow().selectorLevels);
}
