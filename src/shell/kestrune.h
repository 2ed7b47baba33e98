#pragma once
// The main class's static access point to the art: the seven asset holders every screen and game
// object creates its clips from, the stage, and the vertical shift of levels (always 0).
// The start-up that creates and loads the holders comes with the screen flow; until it runs the
// holders are absent.
#include <memory>

#include "src/shell/ApplicationAssetsFon.h"
#include "src/shell/ApplicationAssetsGame.h"
#include "src/shell/ApplicationAssetsInterface.h"
#include "src/shell/ApplicationAssetsIntro.h"
#include "src/shell/ApplicationAssetsKonstructor.h"
#include "src/shell/ApplicationAssetsStructur.h"
#include "src/shell/ApplicationAssetsZ.h"

namespace rt {
class Stage;
}

class kestrune {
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
};
