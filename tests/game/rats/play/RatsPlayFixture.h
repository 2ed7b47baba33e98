#pragma once
// Small level documents on the game's own art, played by the game itself (as the editor's working
// level, on the play screen), with the frames stepped and the shots fired through the pointer; and
// the aim that lands a crossbow's core on a point of the field.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "src/PlayLevels/rats/ClassArbalet.h"
#include "src/PlayLevels/rats/ClassPlayLevel.h"
#include "src/PlayLevels/rats/cores/ClassAromat.h"
#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"
#include "src/PlayLevels/rats/cores/ClassCoreGaz.h"
#include "src/PlayLevels/rats/cores/ClassNewSmoke.h"
#include "src/PlayLevels/rats/cores/ClassSmokeZaraza.h"
#include "src/PlayLevels/rats/tela/ClassBaseRat.h"
#include "src/Tela/ClassBaseBody.h"
#include "support/GameFixture.h"

class RatsPlay : public GameFixture {
protected:
    using GameFixture::level;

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

    // Plays the document; its level on the stage, none of its frames run yet.
    ClassPlayLevel& load(const std::string& text) {
        playDocument(text);
        return level();
    }
    const std::string& verdict() { return replay().verdict(); }
    int countEvents(const std::string& reason, std::size_t from = 0) {
        int n = 0;
        const auto& events = replay().events();
        for (std::size_t i = from; i < events.size(); ++i) n += events[i] == reason;
        return n;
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
    // A shot list of one shot at frame 2 that lands the core on the target: pressed on the field
    // beside the crossbow, released at the aim.
    static std::vector<Shot> shotAt(ClassArbalet& arb, const rt::Point& target, double angle = 45) {
        rt::Point o = arb.getPosition();
        return {Shot{2, {o.x + 5, o.y}, aimAt(arb, target, angle), 3}};
    }
};
