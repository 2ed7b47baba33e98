// The start-up from the entry object to the first screen.
#include "ScreensFixture.h"

#include <fcntl.h>
#include <unistd.h>

#include "runtime/core/EmbeddedData.h"
#include "src/ActionsBeforeGame/ClassPreloader.h"
#include "src/ActionsBeforeGame/FPS.h"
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
