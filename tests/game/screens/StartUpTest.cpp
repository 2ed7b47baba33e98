// The start-up from the entry object to the first screen.
#include "ScreensFixture.h"

#include "src/ActionsBeforeGame/FPS.h"
#include "src/MenuGame/ClassMainMenu.h"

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
    EXPECT_TRUE(preloader->handedOver());
    ASSERT_TRUE(flow().mainMenu);
    EXPECT_EQ(flow().mainMenu->parent(), kestrune::qqq);
    // The FPS overlay stands above the main class, so above every screen.
    auto& stage = runtime->stage();
    EXPECT_GT(stage.getChildIndex(kestrune::qqq->fp.get()), stage.getChildIndex(kestrune::qqq));
    EXPECT_FALSE(kestrune::qqq->fp->visible());
    EXPECT_EQ(kestrune::deltaY, 0);
    // Adding a screen later does not load anything again.
    kestrune::qqq->addChild(std::make_shared<rt::Sprite>());
    steps(3);
    EXPECT_EQ(kestrune::loadOrder.size(), 7u);
}

TEST_F(ScreensFixture, StartFirstLevelPlaysTheLastLevelAtOnce) {
    startProgram();
    ClassSetDataGame::saveNumLastLevel(7);
    stopProgram();
    resetProcess();
    ClassFlags::isStartFirstLevel = true;
    startProgram();
    ASSERT_TRUE(flow().controlGame);
    EXPECT_FALSE(flow().mainMenu);
    EXPECT_EQ(flow().controlGame->numLevel, 7);
}

TEST_F(ScreensFixture, ALibraryThatCannotLoadEndsTheProgramWithAMessage) {
    std::string file, reason;
    kestrune::onLoadFailure = [&](const std::string& f, const std::string& r) { file = f, reason = r; };
    // The structure library's loader is swapped for one of a library that does not exist.
    runtime = std::make_unique<rt::Runtime>();
    auto main = std::make_shared<kestrune>();
    runtime->stage().addChild(main);
    main->arrSwfMovies[1] = std::make_shared<rt::ArtLibraryLoader>("art/no-such-library.xml");
    for (int f = 0; f < 20 && file.empty(); ++f) runtime->step();
    kestrune::onLoadFailure = nullptr;
    EXPECT_EQ(file, "art/no-such-library.xml");
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(main->gameStarted());
    runtime->stage().removeChildren();
}
