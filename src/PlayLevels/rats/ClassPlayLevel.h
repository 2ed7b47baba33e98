#pragma once
// The play level: music, the core queue, a press on the field routed to the crossbow, the score
// countdown (1000, minus 1 every 6 passes until the last core is fired), the lose and win tests
// and their sound sequences. Construct, then build(); the play screen adds it to the stage.
//
// With isAutoSelect off (a build's choice; nothing in the game changes it) the level takes its cores
// from the core panel instead of the queue: a core chosen on the panel follows the pointer, and a
// press on the field hands it to the nearest crossbow. A core handed over and not fired (the aim
// cancelled, or no crossbow near enough) goes back to its button, which stays the only store of it.
#include <memory>

#include "src/PlayLevels/rats/ClassControlLevel.h"

class ClassBaseBomb;
class ClassBaseButCore;
class ClassPanel;

class ClassPlayLevel : public ClassControlLevel {
public:
    static inline bool isAutoSelect = true;

    // Panel mode: the panel, and the core chosen on it that follows the pointer.
    std::shared_ptr<ClassPanel> panel;
    std::shared_ptr<ClassBaseBomb> coreFollowing;

    int pauseScore = 0;
    int waitPlayWin = 0;
    int waitPlaySmeh = 0;

    ClassPlayLevel();
    void build() override;
    void update() override;
    void setLose() override;
    void setWin() override;
    void setOver() override;
    void destroy() override;

    // The lose test's own question, also read by tests: no core queued or in flight, standing
    // still long enough, rats present and none waiting to die.
    bool isLoseByStillness() const;

    // Registers every gameplay kind with the object factory and the core queue (idempotent).
    static void registerKinds();

protected:
    void reportWinToBadges() override;

private:
    void onPress(rt::MouseEvent& e);
    void onPanelSelected(rt::Event& e);
    void onPanelUnselected(rt::Event& e);
    void onPanelOver(rt::Event& e);
    void onPanelOut(rt::Event& e);
    void dropFollowingCore();
    // The core handed to a crossbow: once fired the walk has it; otherwise it goes back to its
    // button (or, at teardown, is simply destroyed).
    void settleAimedCore(bool giveBack = true);
    std::weak_ptr<ClassBaseButCore> followingButton_, aimedButton_;
    std::shared_ptr<ClassBaseBomb> aimedCore_;
    void onWinFrame(rt::Event& e);
    void onLoseFrame(rt::Event& e);
    bool winListening_ = false, loseListening_ = false, pressListening_ = false;
};
