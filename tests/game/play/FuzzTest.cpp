// Mutated level documents played by the game never crash it: the build, a few hundred frames with
// shots fired through the pointer, everything broken and blasted halfway, and the quit that must
// leave every registry empty. Each document is played in a fresh copy of this process, as a game
// of its own.
#include <gtest/gtest.h>

#include <random>

#include "runtime/core/Trace.h"
#include "src/PlayLevels/rats/ClassArbalet.h"
#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"
#include "src/PlayLevels/rats/tela/ClassBaseRat.h"
#include "src/Tela/ClassDestroyTelo.h"
#include "src/Tela/ClassLevelObject.h"
#include "src/program/FreshProcess.h"
#include "src/program/GameSession.h"
#include "src/program/LevelReplay.h"
#include "src/program/LevelSource.h"
#include "src/program/ScratchFolder.h"
#include "support/LevelObjects.h"

namespace {

// Draws level documents and shot lists from one seeded generator, then plays each as a whole game
// and reports how it ended. makeRound runs in the parent before a process starts, so a round
// depends on its index and on the draws made before it. playRound does the work inside the process
// and returns text, which the test reads back: no answer means a crash, and text after "done "
// names what went wrong.
constexpr int kRounds = 25;
// Bounds both the shot schedule and the play loop. It has to stay above 100, or the breaking and
// blasting in playRound would not run.
constexpr int kFrames = 300;

const char* kNames[] = {"t_pol", "t_shap", "t_treugol", "t_box", "t_box_1", "t_doska", "t_stena", "t_metal", "t_metalC",
                        "t_stak", "t_stekloC", "t_bankOgur", "t_zemlya1", "t_fire", "t_knife", "myshelovka", "t_joint",
                        "t_joint_fixed", "t_revolute", "zveno", "t_peremychka", "t_stopSmoke", "baza", "roll", "decor1",
                        "picStat1", "statH", "pic_hint", "pic_hint4", "contPol", "ratrat_run", "ratrat", "ratrat2", "arb",
                        "", "t_pol_nothing", "\xD0\xBF"};
const char* kNumbers[] = {"0", "-0", "1", "5", "-5", "1e9", "-1e9", "1e-9", "NaN", "inf", "abc", "",
                          "3.5", "-0.1", "undefined", "1e308", "100000", "250", "690", "0.0001"};
// makeRound looks at the first letter: names starting with 'w' or 'h' get sane values from 5 up,
// the others from 0.
const char* kAttrs[] = {"x", "y", "width", "height", "rotation", "density", "friction", "restitution",
                        "a_damp", "l_damp", "strength", "mirrorShape"};

struct Round {
    std::string document;
    std::vector<Shot> shots;
};

// The draws happen in a fixed order on a shared generator, so one more draw here changes this
// round and those after it. The index picks the extras without a draw: round 15 gets both setting
// blocks and, being odd, background "1".
Round makeRound(std::mt19937& rng, int round) {
    // The distribution includes both ends, hence size - 1. The list comes by reference so that it
    // stays an array and std::size can count it.
    auto pick = [&](auto& list) { return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(rng)]; };
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::string inner = "<bodies>";
    int count = between(0, 30);
    for (int i = 0; i < count; ++i) {
        inner += std::string("<body name=\"") + pick(kNames) + "\"";
        for (const char* a : kAttrs) {
            // Out of ten rolls, 0 to 4 write a sane value, 5 to 7 an odd one from kNumbers, and 8
            // or 9 leave the attribute out.
            int roll = between(0, 9);
            if (roll < 5) {
                // A sane value most of the time, so bodies meet and stack.
                int v = between(a[0] == 'w' || a[0] == 'h' ? 5 : 0, 400);
                inner += std::string(" ") + a + "=\"" + std::to_string(v) + "\"";
            } else if (roll < 8) {
                inner += std::string(" ") + a + "=\"" + pick(kNumbers) + "\"";
            }
        }
        inner += "/>";
    }
    inner += "</bodies>";
    if (round % 3 == 0) inner += "<setting><core list=\"sbgcz?\"/></setting>";
    // A body outside the bodies element, and in rounds 0 and 15 a second setting element beside
    // the one above.
    if (round % 5 == 0) inner += "<setting/><unknown><body name=\"t_pol\"/></unknown>";
    Round r{LevelObjects::document(inner, round % 2 ? "1" : "9"), {}};
    // Presses anywhere on the field below the bar, aims anywhere on the stage.
    for (int frame = between(2, 40); frame < kFrames; frame += between(20, 120))
        r.shots.push_back(Shot{frame, {double(between(0, 689)), double(between(40, 430))},
                               {double(between(0, 689)), double(between(0, 459))}, between(1, 8)});
    return r;
}

// Plays one round as a game of its own; "" when all went well, else what went wrong.
std::string playRound(const Round& round) {
    rt::TraceCapture quiet;
    // Declared before the game, so the folder object is destroyed after the game that stores into
    // it.
    ScratchFolder store("rats-fuzz");
    LevelSource source = LevelSource::document(round.document);
    GameSession game(source.sessionOptions(store.path()));
    if (!source.reach(game)) return "the level did not come: " + game.error();
    LevelReplay replay(game);
    if (!replay.attach()) return "no level to follow";
    replay.setShots(round.shots);
    for (int frame = 0; frame < kFrames && replay.level(); ++frame) {
        replay.frame();
        // The blast falls between two frames, not inside a pass. The loop walks arrGameObjects
        // itself, so pieces made by a blast must wait in arrNewObjectGame; pushing them here would
        // invalidate the iteration.
        if (frame == 100)
            for (auto& o : ClassBaseLevel::arrGameObjects) {
                if (auto* t = dynamic_cast<ClassDestroyTelo*>(o.get())) t->setBreak();
                // Positions are pixels and the contact point is in world units of 30 pixels: x =
                // 300 becomes 10. Each object is hit at its own position.
                if (auto* z = dynamic_cast<ClassLevelObject*>(o.get()))
                    z->setEffectFromBomb({b2Vec2(float(z->x() / 30), float(z->y() / 30))});
            }
    }
    // Quitting by hand while the game object still exists puts the registry checks on quit itself,
    // not on the destructor.
    game.quit();
    std::string left;
    if (!ClassBaseLevel::arrGameObjects.empty()) left += " objects";
    if (!ClassBaseBody::arrObject.empty()) left += " bodies";
    if (!ClassBaseBomb::arrCores.empty()) left += " cores";
    if (!ClassBaseRat::arrRats.empty()) left += " rats";
    if (!ClassArbalet::arrArb.empty()) left += " crossbows";
    return left.empty() ? "" : "left after the quit:" + left;
}

}  // namespace

TEST(Fuzz, MutatedDocumentsPlayWithoutACrash) {
    // The fixed seed makes a failing round repeatable with the same standard library; the
    // distributions may give other numbers with another one.
    std::mt19937 rng(20240601);
    std::vector<Round> rounds;
    for (int i = 0; i < kRounds; ++i) rounds.push_back(makeRound(rng, i));
    auto answers = FreshProcess::map(kRounds, [&](int i) { return "done " + playRound(rounds[std::size_t(i)]); }, 4);
    ASSERT_EQ(answers.size(), std::size_t(kRounds));
    for (int i = 0; i < kRounds; ++i) {
        const auto& a = answers[std::size_t(i)];
        // The ASSERT ends the test at the first crashed round, while a wrong answer below lets the
        // later rounds report too.
        ASSERT_TRUE(a) << "round " << i << " crashed the game; its document:\n" << rounds[std::size_t(i)].document;
        EXPECT_EQ(*a, "done ") << "round " << i << "; its document:\n" << rounds[std::size_t(i)].document;
    }
}
