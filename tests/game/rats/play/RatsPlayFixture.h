#pragma once
// Builds play levels from small documents on the game's own art and runs them through the
// scenario runner; checks that every registry is empty again after the level is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "src/PlayLevels/rats/ClassArbalet.h"
#include "src/PlayLevels/rats/ClassPlayLevel.h"
#include "src/program/LevelSource.h"
#include "src/PlayLevels/rats/ScenarioRunner.h"
#include "src/PlayLevels/rats/cores/ClassAromat.h"
#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"
#include "src/PlayLevels/rats/cores/ClassCoreGaz.h"
#include "src/PlayLevels/rats/cores/ClassNewSmoke.h"
#include "src/PlayLevels/rats/cores/ClassSmokeZaraza.h"
#include "src/PlayLevels/rats/tela/ClassBaseRat.h"
#include "src/Tela/ClassBaseBody.h"
#include "src/shell/ClassKeys.h"
#include "src/shell/ClassSetDataGame.h"

// The whole text of a fixture file ("" when it cannot be read).
inline std::string readTextFile(const std::string& path) { return LevelSource::readText(path); }

class RatsPlay : public ::testing::Test {
protected:
    void SetUp() override { ClassSetDataGame::tekLevel = 1; }
    void TearDown() override {
        runner.close();
        EXPECT_TRUE(ClassBaseBody::arrObject.empty());
        EXPECT_TRUE(ClassBaseBomb::arrCores.empty());
        EXPECT_TRUE(ClassCoreGaz::arrGaz.empty());
        EXPECT_TRUE(ClassNewSmoke::arrSmoke.empty());
        EXPECT_TRUE(ClassSmokeZaraza::arrSmZar.empty());
        EXPECT_TRUE(ClassAromat::arrAromat.empty());
        EXPECT_TRUE(ClassArbalet::arrArb.empty());
        EXPECT_TRUE(ClassBaseRat::arrRats.empty());
        EXPECT_FALSE(ClassArbalet::objectBomb);
    }

    // A level of a floor across the field, a crossbow at the left and the given bodies and cores.
    static std::string level(const std::string& bodies, const std::string& cores, bool floor = true) {
        std::string text = "<xml><jopa fon=\"1\"><bodies>";
        if (floor) text += R"(<body name="t_pol" width="700" height="40" x="345" y="440" friction="0.5"/>)";
        text += R"(<body name="arb" width="70" height="60" x="70" y="380"/>)";
        text += bodies + "</bodies><setting><core list=\"" + cores + "\"/></setting></jopa></xml>";
        return text;
    }
    static std::string rat(double x, double y, const std::string& name = "ratrat") {
        return "<body name=\"" + name + "\" width=\"40\" height=\"30\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
               "\" density=\"1\" friction=\"0.5\" restitution=\"0.2\"/>";
    }

    ClassPlayLevel& load(const std::string& text) {
        std::string reason;
        EXPECT_TRUE(runner.load(text, &reason)) << reason;
        return runner.level();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runner.frame();
    }

    // The aim point that makes the crossbow's core, launched at the given angle (degrees above the
    // horizon, toward the target's side), pass through the target point: ballistic flight under
    // the world's gravity, searched on the power.
    static rt::Point aimAt(ClassArbalet& arb, const rt::Point& target, double angle = 45) {
        const rt::Point o = arb.getPosition();
        double side = target.x >= o.x ? 1 : -1;
        double a = angle * M_PI / 180;
        rt::Point dir{side * std::cos(a), -std::sin(a)};
        auto mark = arb.movie->getChildByName("mark");
        double markDistance = std::hypot(mark->x() * arb.scaleX(), mark->y() * arb.scaleY());
        rt::Point s{o.x + dir.x * markDistance, o.y + dir.y * markDistance};
        auto heightAt = [&](double l) {
            double power = 100 + 250 * l / 350;
            double vx = dir.x * power / 20 / 0.9, vy = dir.y * power / 20 / 0.9;
            double px = s.x / 30, py = s.y / 30;
            for (int i = 0; i < 2000; ++i) {
                if ((px * 30 - target.x) * side >= 0) return py * 30;
                vy += 9.0 / 20;
                px += vx / 20;
                py += vy / 20;
            }
            return 1e9;
        };
        double lo = 0, hi = 1500;
        for (int i = 0; i < 60; ++i) {
            double mid = (lo + hi) / 2;
            if (heightAt(mid) > target.y)
                lo = mid;
            else
                hi = mid;
        }
        return {s.x + dir.x * lo, s.y + dir.y * lo};
    }
    // A shot list of one shot at frame 2 that lands the core on the target.
    static std::vector<ScenarioRunner::Shot> shotAt(ClassArbalet& arb, const rt::Point& target, double angle = 45) {
        rt::Point o = arb.getPosition();
        return {ScenarioRunner::Shot{2, {o.x + 5, o.y}, aimAt(arb, target, angle), 3}};
    }

    ScenarioRunner runner;
};
