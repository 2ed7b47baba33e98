#pragma once
// The game as a program: the runtime (a window, or headless with frames stepped by the caller),
// the game's data, the entry object on the stage, the start-up up to the screen flow, and the
// orderly end. The window, the tests, the tools and the benchmarks all run the game through this
// one class and reach a level the way a player does, so what they prove is what a player gets.
//
// The game keeps its state in process-wide statics: one session per process, as one game per
// window.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace rt {
class Runtime;
class DisplayObject;
}
class ClassBaseLevel;
class ClassControllStructureGame;

class GameSession {
public:
    struct Options {
        bool headless = true;
        int windowWidth = 0, windowHeight = 0;  // 0: the runtime's default
        // Folder of the local store; "" keeps the player's own (the setting's default).
        std::string storeFolder;
        // A fixed start of the game's chance (replays); none: the system's entropy.
        std::optional<std::uint32_t> seed;
        // Start straight on the play screen of this level, with the start-up's "start the last
        // level" switch, instead of the main menu.
        std::optional<int> startLevel;
        // With startLevel: a level document stored in that level's slot first and played from it
        // (level 0 is the editor's working level; any other number is played from its slot, as
        // with the level select's "levels from code" box cleared).
        std::string document;
    };

    explicit GameSession(Options options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    rt::Runtime& runtime() { return *runtime_; }
    // Why the session could not start ("" when it did).
    const std::string& error() const { return error_; }

    // Steps frames until the screen flow runs; false when it did not within the limit.
    bool startUp(int frameLimit = 600);
    bool started() const;
    ClassControllStructureGame* flow() const;

    void step();
    void steps(int n);
    // Frames until the program is asked to end (at the stage's rate in a window, as fast as they
    // run headless); the exit code. The screens stand until quit().
    int run();

    // The pointer as a player moves it: onto the middle of the object, a frame for the hover, then
    // a press and release there. False when the object is not on the stage.
    bool clickOn(const std::shared_ptr<rt::DisplayObject>& target);
    // From the main menu through the level select to the play screen of level n, waiting out the
    // fades; false when a screen on the way did not come.
    bool openLevel(int n, int frameLimit = 300);
    // On the level select: the play screen of level n, waiting out the fades.
    bool chooseLevel(int n, int frameLimit = 300);
    // From the play screen back to the level select through its menu bar's tray (the pause button
    // opens it, its level select button leaves), as a player leaves a level; false when the level
    // select did not come.
    bool backToLevelSelect(int frameLimit = 300);
    // The level of the play screen, once it is on the stage; none otherwise.
    std::shared_ptr<ClassBaseLevel> playLevel() const;

    // Ends the game as closing the window does: the current screen is torn down while the runtime
    // and the physics world still stand, and the stores are written out. Also run by the destructor.
    void quit();

private:
    bool stepUntil(int limit, bool (GameSession::*done)() const);
    bool mainMenuUp() const;
    bool selectorUp() const;
    bool levelUp() const;

    Options options_;
    std::unique_ptr<rt::Runtime> runtime_;
    std::string error_;
    bool quit_ = false;
};
