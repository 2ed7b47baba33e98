#pragma once
// The play level: music, the core queue, a press on the field routed to the crossbow, the score
// countdown (1000, minus 1 every 6 passes until the last core is fired), the lose and win tests
// and their sound sequences. Construct, then build(); the play screen adds it to the stage.
#include "src/PlayLevels/rats/ClassControlLevel.h"

class ClassPlayLevel : public ClassControlLevel {
public:
    static inline bool isAutoSelect = true;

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
    void onWinFrame(rt::Event& e);
    void onLoseFrame(rt::Event& e);
    bool winListening_ = false, loseListening_ = false, pressListening_ = false;
};
