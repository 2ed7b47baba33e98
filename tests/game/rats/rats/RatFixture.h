#pragma once
// Play levels built from small documents on the game's own art, driven frame by frame through the
// scenario runner, with helpers to find the rats and to put puffs next to them.
#include <gtest/gtest.h>

#include <string>

#include "src/PlayLevels/rats/ClassArbalet.h"
#include "src/PlayLevels/rats/ClassPlayLevel.h"
#include "src/PlayLevels/rats/ScenarioRunner.h"
#include "src/PlayLevels/rats/cores/ClassAromat.h"
#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"
#include "src/PlayLevels/rats/cores/ClassNewSmoke.h"
#include "src/PlayLevels/rats/cores/ClassSmokeZaraza.h"
#include "src/PlayLevels/rats/tela/ClassBaseRat.h"
#include "src/PlayLevels/rats/tela/ClassRatRun.h"
#include "src/PlayLevels/rats/tela/ClassZaraza.h"
#include "src/Tela/ClassBaseBody.h"
#include "src/shell/ClassSetDataGame.h"

class RatFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ClassSetDataGame::tekLevel = 1;
        ClassBaseRat::coursDie = 1;
        ClassBaseRat::idleDraw = [] { return std::vector<int>{0, 0, 0}; };  // no idle picks
    }
    void TearDown() override {
        for (auto& p : puffs)
            if (p) p->destroy();
        puffs.clear();
        runner.close();
        ClassBaseRat::idleDraw = nullptr;
        EXPECT_TRUE(ClassBaseBody::arrObject.empty());
        EXPECT_TRUE(ClassBaseRat::arrRats.empty());
        EXPECT_TRUE(ClassZaraza::arrZaraza.empty());
        EXPECT_TRUE(ClassNewSmoke::arrSmoke.empty());
    }

    // A floor across the field, the crossbow, then the given bodies; one stone queued.
    static std::string level(const std::string& bodies) {
        return std::string("<xml><jopa fon=\"1\"><bodies>") +
               R"(<body name="t_pol" width="700" height="40" x="345" y="440" friction="0.5"/>)" +
               R"(<body name="arb" width="70" height="60" x="70" y="380"/>)" + bodies +
               "</bodies><setting><core list=\"s\"/></setting></jopa></xml>";
    }
    static std::string rat(double x, double y, const std::string& name = "ratrat_run") {
        return "<body name=\"" + name + "\" width=\"40\" height=\"30\" x=\"" + std::to_string(x) + "\" y=\"" +
               std::to_string(y) + "\" density=\"1\" friction=\"0.5\" restitution=\"0.2\"/>";
    }
    static std::string body(const std::string& name, double x, double y, double w, double h, const std::string& more = "") {
        return "<body name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
               std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" " + more + "/>";
    }

    void load(const std::string& bodies) {
        std::string reason;
        ASSERT_TRUE(runner.load(level(bodies), &reason)) << reason;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runner.frame();
    }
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

    ScenarioRunner runner;
    std::vector<std::shared_ptr<ClassNewSmoke>> puffs;
};
