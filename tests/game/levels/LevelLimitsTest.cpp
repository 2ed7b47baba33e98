// What a level document may hold and still be played: over a limit it is refused whole, with a
// message naming the limit, and never half built; a level whose frames run hopelessly long (many
// bodies deeply overlapping) stops with a message instead of freezing the game. Either way the
// player is led back to where they came from.
#include <gtest/gtest.h>

#include "game/levels/BuiltInSet.h"
#include "runtime/display/TextField.h"
#include "runtime/services/XmlDocument.h"
#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/StructureGame/ClassControlGame.h"
#include "src/StructureGame/ClassControllStructureGame.h"
#include "src/levels/LevelDocumentLimits.h"
#include "src/shell/ClassSetDataGame.h"
#include "support/GameFixture.h"

namespace {

// Adds the ground and the arb body, so a document holds two bodies more than the caller passes in;
// the counts at the limit depend on this.
std::string levelOf(const std::string& bodies, const std::string& cores = "s") {
    return "<xml><jopa fon=\"1\"><bodies><body name=\"t_pol\" width=\"700\" height=\"40\" x=\"345\" y=\"440\"/>"
           "<body name=\"arb\" width=\"70\" height=\"60\" x=\"70\" y=\"380\"/>" +
           bodies + "</bodies><setting><core list=\"" + cores + "\"/></setting></jopa></xml>";
}
// Lays boards in rows of 20, each row 15 px above the last. With x0 150, board 21 lies at x 150 +
// 22 = 172 and y 410 - 15 = 395. At the default width of 20 and height 14 they do not touch. With
// oneSpot all lie at 400, 300 and x0 has no effect.
std::string boards(int n, int x0 = 150, bool oneSpot = false, int width = 20) {
    std::string b;
    for (int i = 0; i < n; ++i)
        b += "<body name=\"t_box_1\" x=\"" + std::to_string(oneSpot ? 400 : x0 + (i % 20) * 22) + "\" y=\"" +
             std::to_string(oneSpot ? 300 : 410 - (i / 20) * 15) + "\" width=\"" + std::to_string(width) + "\" height=\"14\" density=\"1\"/>";
    return b;
}
// The text must be well-formed, since the parse result is used without a check. An empty answer
// means the document is within the limits.
std::string check(const std::string& text) { return LevelDocumentLimits::check(*rt::XmlDocument::parse(text)); }

}  // namespace

TEST(LevelDocumentLimits, NameTheLimitADocumentGoesBeyond) {
    struct Case {
        std::string what, text, refusal;  // refusal: a part of the message, "" when the document plays
    };
    const std::string rat = R"(<body name="ratrat_run" x="640" y="405" width="40" height="30" density="1"/>)";
    // kMaxBodies - 2 boards and the two bodies of levelOf() come to exactly the limit. The case
    // with several levels cuts the 5 characters of the opening xml tag and the 6 of the closing
    // one, then joins two levels of 302 bodies: each alone is allowed, together they are not. A
    // height of -100000 is measured by its magnitude.
    const std::vector<Case> cases = {
        {"at the body limit", levelOf(boards(LevelDocumentLimits::kMaxBodies - 2)), ""},
        {"one body over", levelOf(boards(LevelDocumentLimits::kMaxBodies - 1)), "at most 500"},
        {"bodies over several levels", "<xml>" + levelOf(boards(300)).substr(5, levelOf(boards(300)).size() - 11) +
                                           levelOf(boards(300)).substr(5, levelOf(boards(300)).size() - 11) + "</xml>", "at most 500"},
        {"at the core limit", levelOf(rat, std::string(LevelDocumentLimits::kMaxCores, 's')), ""},
        {"one core over", levelOf(rat, std::string(LevelDocumentLimits::kMaxCores + 1, 'g')), "101 cores; a level may have at most 100"},
        {"a huge core list", levelOf(rat, std::string(100000, 's')), "100000 cores"},
        {"at the size limit", levelOf(boards(1, 150, false, 2000)), ""},
        {"wider than the limit", levelOf(boards(1, 150, false, 2001)), "2001 px wide; no body may measure more than 2000 px"},
        {"higher than the limit", levelOf(R"(<body name="t_doska" x="100" y="100" width="20" height="-100000"/>)"), "100000 px high"},
        {"a non-number is no size", levelOf(R"(<body name="t_doska" x="100" y="100" width="NaN" height="inf"/>)"), ""},
    };
    for (const Case& c : cases) {
        std::string why = check(c.text);
        // An allowed document has to be compared for an exactly empty answer, because searching
        // for an empty text succeeds in any message.
        if (c.refusal.empty())
            EXPECT_EQ(why, "") << c.what;
        else
            EXPECT_NE(why.find(c.refusal), std::string::npos) << c.what << ": " << why;
    }
}

TEST(LevelDocumentLimits, EveryBuiltInDocumentIsFarBelowThem) {
    for (std::size_t i = 0; i < builtin_set::texts().size(); ++i) EXPECT_EQ(check(builtin_set::texts()[i]), "") << "position " << i + 1;
}

class LevelLimitsInPlay : public GameFixture {
protected:
    // The stop window's text, or "" when none shows.
    std::string stopMessage() {
        // The screen is gone once the player has been led back, and that counts as no message.
        auto screen = game().flow()->controlGame;
        if (!screen) return "";
        for (int i = 0; i < screen->numChildren(); ++i)
            if (auto window = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(screen->getChildAt(i)))
                if (auto text = std::dynamic_pointer_cast<rt::TextField>(window->getChildByName("textCode"))) return text->text();
        return "";
    }
    // Clicks the OK button of the first child window that has one. A fatal check in here ends only
    // this helper, not the test that called it, so the test's later checks still run.
    void acceptStop() {
        auto screen = game().flow()->controlGame;
        for (int i = 0; i < screen->numChildren(); ++i)
            if (auto window = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(screen->getChildAt(i)))
                if (auto ok = window->getChildByName("but_ok")) {
                    ASSERT_TRUE(game().clickOn(ok));
                    return;
                }
        FAIL() << "no OK on the stop window";
    }
};

TEST_F(LevelLimitsInPlay, ARefusedDocumentBuildsNothingSaysWhyAndLeadsBack) {
    // Played under level 5, from its slot, as with the level select's "levels from code" box off.
    play(LevelSource::document(levelOf(boards(600)), 5));
    EXPECT_TRUE(ClassBaseLevel::arrGameObjects.empty()) << "nothing of it is built";
    EXPECT_NE(level().stopReason.find("at most 500"), std::string::npos) << level().stopReason;
    // Gives a verdict plenty of time to turn up, so that the empty one below means something.
    frames(60);
    EXPECT_EQ(replay().verdict(), "") << "a level with no rat would win at once; a refused one gives no verdict";
    EXPECT_NE(stopMessage().find("This level cannot be played: this level has more than 500 bodies"), std::string::npos) << stopMessage();
    acceptStop();
    // The click only starts the way back; the screens change during these steps.
    game().steps(15);
    EXPECT_FALSE(game().flow()->controlGame);
    EXPECT_TRUE(game().flow()->selectorLevels) << "back on the level select";
}

TEST_F(LevelLimitsInPlay, AHopelesslyTangledLevelStopsAfterItsFirstFrame) {
    const std::string rat = R"(<body name="ratrat_run" x="640" y="405" width="40" height="30" density="1"/>)";
    // 450 boards, the rat and the two bodies of levelOf() make 453, below the limit of 500, so the
    // document is accepted. All boards share one spot, which makes the very first frame extremely
    // slow.
    play(LevelSource::document(levelOf(rat + boards(450, 0, true)), 5));
    // Shows that the document was not refused at loading, so the reason found later comes from
    // playing it. The test ends here otherwise.
    ASSERT_EQ(level().stopReason, "");
    frames(3);
    EXPECT_EQ(replay().verdict(), ClassBaseLevel::LEVEL_STOP);
    // Three frames were asked for, yet the verdict dates from the first: the level stops after one
    // slow frame and the later ones do not change that.
    EXPECT_EQ(replay().verdictFrame(), 1);
    EXPECT_NE(level().stopReason.find("too many or too tangled"), std::string::npos) << level().stopReason;
    EXPECT_NE(stopMessage().find("This level cannot be played"), std::string::npos);
    acceptStop();
    game().steps(15);
    EXPECT_TRUE(game().flow()->selectorLevels);
}
