#pragma once
// Rats in small level documents played by the game (a floor, the crossbow with one stone, the given
// bodies), driven frame by frame, with helpers to find the rats and to put puffs next to them. The
// game plays with the replays' fixed chance, so the rats' idle picks come the same every run.
#include <gtest/gtest.h>

#include <string>

#include "game/rats/play/RatsPlayFixture.h"
#include "src/PlayLevels/rats/tela/ClassRatRun.h"
#include "src/PlayLevels/rats/tela/ClassZaraza.h"
#include "support/LevelObjects.h"

class RatFixture : public RatsPlay, protected LevelObjects {
protected:
    void TearDown() override {
        for (auto& p : puffs)
            if (p) p->destroy();
        puffs.clear();
        RatsPlay::TearDown();
        EXPECT_TRUE(ClassZaraza::arrZaraza.empty());
    }

    static std::string rat(double x, double y, const std::string& name = "ratrat_run") { return RatsPlay::rat(x, y, name); }

    // Plays a level of the floor, the crossbow and these bodies, with one stone queued.
    void load(const std::string& bodies) { playDocument(level(bodies, "s")); }
    static std::shared_ptr<ClassBaseRat> rat(std::size_t i) {
        return i < ClassBaseRat::arrRats.size() ? ClassBaseRat::arrRats[i] : nullptr;
    }
    // A gas puff that stays where it is put (it is not in the level's walk).
    std::shared_ptr<ClassNewSmoke> puffAt(double x, double y) {
        auto p = ClassBaseGameObject::create<ClassNewSmoke>();
        p->setPosition(x, y);
        puffs.push_back(p);
        return p;
    }
    void removePuff(const std::shared_ptr<ClassNewSmoke>& p) {
        p->destroy();
        std::erase(puffs, p);
    }
    static std::string label(const ClassBaseRat& r) { return r.movie ? r.movie->currentLabel() : ""; }

    std::vector<std::shared_ptr<ClassNewSmoke>> puffs;
};
