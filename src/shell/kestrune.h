#pragma once
// The main class. Its static fields are the access point to the art: the seven asset holders every
// screen and game object creates its clips from, the stage, and the vertical shift of levels
// (always 0). An instance, created by name and added to the stage, runs the start-up: the seven
// libraries one after another, the sound registry, the intro, the FPS overlay, progress, stars and
// keys, then the screen flow controller.
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"
#include "src/shell/ApplicationAssetsFon.h"
#include "src/shell/ApplicationAssetsGame.h"
#include "src/shell/ApplicationAssetsInterface.h"
#include "src/shell/ApplicationAssetsIntro.h"
#include "src/shell/ApplicationAssetsKonstructor.h"
#include "src/shell/ApplicationAssetsStructur.h"
#include "src/shell/ApplicationAssetsZ.h"

namespace rt {
class Stage;
class ArtLibraryLoader;
}
class ClassControllStructureGame;
class ClassIntro;
class FPS;

class kestrune : public rt::Sprite {
public:
    static inline std::shared_ptr<ApplicationAssetsIntro> swfMoviesIntro;
    static inline std::shared_ptr<ApplicationAssetsStructur> swfMoviesStructur;
    static inline std::shared_ptr<ApplicationAssetsGame> swfMoviesGame;
    static inline std::shared_ptr<ApplicationAssetsFon> swfMoviesFon;
    static inline std::shared_ptr<ApplicationAssetsInterface> swfMoviesInterface;
    static inline std::shared_ptr<ApplicationAssetsKonstructor> swfMoviesKonstructor;
    static inline std::shared_ptr<ApplicationAssetsZ> swfMoviesZ;
    static inline std::weak_ptr<rt::Stage> mainStage;
    static inline const double deltaY = 0;
    static inline kestrune* qqq = nullptr;

    // Registers the class under its name "kestrune" for the entry object's lookup.
    static void registerClass();

    kestrune();
    ~kestrune() override;

    std::shared_ptr<FPS> fp;
    std::unique_ptr<ClassControllStructureGame> objectControllStructureGame;
    int i = 0;
    // The holders in load order (dropped once the last has completed), for the start-up's trace.
    std::vector<std::shared_ptr<rt::ArtLibraryLoader>> arrSwfMovies;
    std::shared_ptr<ClassIntro> objectIntro;
    // Files of the libraries in the order their loading was started.
    static inline std::vector<std::string> loadOrder;
    bool gameStarted() const { return gameStarted_; }

    // Shows the pause overlay over the main class, above every screen (ClassPaused). No event of
    // the game is tied to it; background mode is the lifecycle singleton's own.
    void showPaused(rt::Event& e);

private:
    void makeArrMovies(rt::Event& e);
    void loadMovies();
    void waitLoadMovies(rt::Event& e);
    void watchLoading(rt::Event& e);
    void startLoadSounds();
    void waitRedyLoadSounds(rt::Event& e);
    void startIntro();
    void introFinished(rt::Event& e);
    void startGame();
    bool gameStarted_ = false;
};
