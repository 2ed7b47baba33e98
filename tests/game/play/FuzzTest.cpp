// Mutated level documents never crash the build or the passes that follow.
#include "game/play/PlayFixture.h"

#include <random>

#include "runtime/core/Trace.h"

namespace {

const char* kNames[] = {"t_pol", "t_shap", "t_treugol", "t_box", "t_ppp_poly", "t_ppp_kontur", "t_ppp_bad",
                        "t_ppp_glass", "t_zemlya1", "decor1", "picStat1", "picStat14", "statH", "pic_hint",
                        "pic_hint4", "contPol", "ratrat_run", "arb", "", "t_pol_nothing", "\xD0\xBF"};
const char* kNumbers[] = {"0", "-0", "1", "5", "-5", "1e9", "-1e9", "1e-9", "NaN", "inf", "abc", "",
                          "3.5", "-0.1", "undefined", "1e308", "100000", "250", "690", "0.0001"};
const char* kAttrs[] = {"x", "y", "width", "height", "rotation", "density", "friction", "restitution",
                        "a_damp", "l_damp", "strength", "mirrorShape"};

}  // namespace

TEST_F(PlayFixture, MutatedDocumentsBuildAndRunWithoutACrash) {
    rt::TraceCapture quiet;
    std::mt19937 rng(20240601);
    auto pick = [&](auto& list) { return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(rng)]; };
    for (int round = 0; round < 25; ++round) {
        std::string inner = "<bodies>";
        int count = std::uniform_int_distribution<int>(0, 30)(rng);
        for (int i = 0; i < count; ++i) {
            inner += std::string("<body name=\"") + pick(kNames) + "\"";
            for (const char* a : kAttrs) {
                int roll = std::uniform_int_distribution<int>(0, 9)(rng);
                if (roll < 5) {
                    // A sane value most of the time, so bodies meet and stack.
                    int v = std::uniform_int_distribution<int>(a[0] == 'w' || a[0] == 'h' ? 5 : 0, 400)(rng);
                    inner += std::string(" ") + a + "=\"" + std::to_string(v) + "\"";
                } else if (roll < 8) {
                    inner += std::string(" ") + a + "=\"" + pick(kNumbers) + "\"";
                }
            }
            inner += "/>";
        }
        inner += "</bodies>";
        if (round % 3 == 0) inner += "<setting><core list=\"sbgcz?\"/></setting>";
        if (round % 5 == 0) inner += "<setting/><unknown><body name=\"t_pol\"/></unknown>";
        TestLevel& l = build(inner, round % 2 ? "1" : "9");
        ClassStatPic::setUnvisiblePol();
        ClassPol::setTextureWithMask();
        for (int pass = 0; pass < 300; ++pass) {
            l.update();
            if (pass == 100)
                for (auto& o : ClassBaseLevel::arrGameObjects) {
                    if (auto* t = dynamic_cast<ClassDestroyTelo*>(o.get())) t->setBreak();
                    if (auto* z = dynamic_cast<ClassLevelObject*>(o.get()))
                        z->setEffectFromBomb({b2Vec2(float(z->x() / 30), float(z->y() / 30))});
                }
        }
        level->destroy();
        level.reset();
        ASSERT_TRUE(ClassBaseBody::arrObject.empty()) << round;
    }
}
