/*
 * Checks which parts of the player's progress survive a crash, an orderly close, a clearing and a
 * store with bad values. Most tests are chains of runs, each in its own copy of the process:
 * static members start afresh, start-up loads them from the store, and a later run sees only what
 * an earlier one got written. The order of the runs is therefore part of each test. Ending a run
 * as a crash shows that the calls before it flushed, while ending it by closing flushes
 * everything.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ProgressFixture.h"
#include "runtime/services/XmlDocument.h"

using D = ClassSetDataGame;

namespace {
// Builds a level document told apart only by its name attribute, which is enough to see which slot
// a level came back from.
rt::XmlDocument level(const char* name) {
    rt::XmlDocument doc("level");
    doc.root().setAttribute("name", name);
    return doc;
}
}  // namespace

TEST_F(ProgressFixture, FirstLaunchOpensEverythingAndIsStoredAfterStartUp) {
    crashingRun([] {
        EXPECT_EQ(D::tekLevel, 1);
        EXPECT_TRUE(D::isMusic);
        EXPECT_TRUE(D::isSound);
        EXPECT_EQ(D::totalScore, 0);
        EXPECT_FALSE(D::isGameWasLoad);
        EXPECT_FALSE(D::isGameStarted);
        for (int n = 1; n <= 30; ++n) {
            EXPECT_TRUE(D::massivOpenLevels[n]) << n;
            EXPECT_FALSE(D::getIsLevelCompleted(n));
        }
        // Playable levels are numbered from 1. Index 0 belongs to the editor's level and is not
        // marked open.
        EXPECT_FALSE(D::massivOpenLevels[0]);
    });
    // The star set-up flushed, so the crash kept what the start-up wrote.
    crashingRun([] {
        EXPECT_TRUE(D::isGameWasLoad);
        auto s = store();
        EXPECT_EQ(s->get("lastLevel").toNumber(), 1);
        EXPECT_EQ(s->get("isOpenLevel_30").asBool(), true);
        EXPECT_EQ(s->get("isSound").asBool(), true);
        EXPECT_EQ(s->get("isGameWasLoad").toNumber(), 1);
        EXPECT_FALSE(s->has("d_1"));  // no badge rows, no badge records
    });
}

TEST_F(ProgressFixture, RecordingWinsKeepsTheBestAndTheTotal) {
    crashingRun([] {
        D::setLevelScoresAndTotal(3, 800);
        EXPECT_TRUE(D::isGameStarted);
        EXPECT_EQ(D::getLevelScore(3), 800);
        D::setLevelScoresAndTotal(3, 700);  // lower: kept
        EXPECT_EQ(D::getLevelScore(3), 800);
        D::setLevelScoresAndTotal(3, 800);  // equal: nothing but the started mark
        EXPECT_EQ(store()->get("level_3").toNumber(), 800);
        D::setLevelScoresAndTotal(30, 950);
        // 800 for level 3 and 950 for level 30. The refused 700 and the repeated 800 added
        // nothing.
        EXPECT_EQ(D::totalScore, 1750);
        D::setLevelScoresAndTotal(0, 500);  // the editor's level: stored, never counted
        EXPECT_EQ(D::totalScore, 1750);
        EXPECT_TRUE(D::getIsLevelCompleted(0));
        EXPECT_EQ(store()->get("level_0").toNumber(), 500);

        // An unplayed level and a best of 0 both read as score 0, so only getIsLevelCompleted can
        // tell them apart.
        EXPECT_EQ(D::getLevelScore(7), 0);
        D::setLevelScoresAndTotal(7, 0);
        EXPECT_TRUE(D::getIsLevelCompleted(7));  // a best of 0 still counts as completed

        // A better score replaces the old one in the total instead of being added to it: 1750 -
        // 800 + 990 = 1940, the sum the next run expects. Level 0's 500 stays out after reloading
        // as well.
        D::setLevelScoresAndTotal(3, 990);
    });
    // Every win flushed: the crash lost nothing.
    crashingRun([] {
        EXPECT_EQ(D::getLevelScore(3), 990);
        EXPECT_EQ(D::getLevelScore(0), 500);
        EXPECT_EQ(D::totalScore, 990 + 950 + 0);
        EXPECT_TRUE(D::isGameStarted);
    });
}

TEST_F(ProgressFixture, UnflushedWritesSurviveAnOrderlyCloseOnly) {
    // None of these three setters flushes, so their values reach the disk only with a later flush
    // or an orderly close.
    auto write = [] {
        D::setSoundPlay(false);
        D::setMusicPlay(false);
        D::setGameFinish();
    };
    crashingRun(write);
    // This run first proves that the crash lost the values, then writes the same ones again and
    // closes, so the third run differs from the second only in how the writing run ended.
    closingRun([&] {
        EXPECT_TRUE(D::isSound) << "no flush before the crash: lost";
        EXPECT_FALSE(D::isGameFinish);
        write();
    });
    crashingRun([] {
        EXPECT_FALSE(D::isSound);
        EXPECT_FALSE(D::isMusic);
        EXPECT_TRUE(D::isGameFinish);
    });
}

TEST_F(ProgressFixture, LastLevelAndSlots) {
    crashingRun([] {
        D::saveNumLastLevel(12);
        EXPECT_EQ(D::tekLevel, 12);
        D::saveXMLLevelToShara(level("working"), 0);
        // The run ends in a crash right after this call, yet the next one finds both the last
        // level and slot 0, so both were flushed by then.
        D::saveNumLastLevel(0);  // any editor change
    });
    crashingRun([] {
        EXPECT_EQ(D::tekLevel, 0);
        auto slot0 = D::getXMLLevelFromShara(0);
        ASSERT_TRUE(slot0);
        EXPECT_EQ(slot0->root().attribute("name"), "working");
        EXPECT_FALSE(D::getXMLLevelFromShara(5));

        // Export: slots from 1 up to the first empty one.
        EXPECT_EQ(D::getCodeGameLevels(), "");
        D::saveXMLLevelToShara(level("one"), 1);
        // Slot 2 stays empty, which ends the export before it reaches "three".
        D::saveXMLLevelToShara(level("three"), 3);
        std::string text = D::getCodeGameLevels();
        EXPECT_EQ(text, "strLevel=" + level("one").toString() + "\narrStrLevels.push(strLevel);\n");
    });
}

TEST_F(ProgressFixture, AllCompletedTest) {
    // One run is enough here, so the program starts in the test process itself, which the fixture
    // allows only once.
    startUp();
    for (int n = 1; n <= 29; ++n) D::setLevelScoresAndTotal(n, 100);
    // With 29 of 30 levels won the answer is no, and a no leaves no key in the store.
    EXPECT_FALSE(D::testAllLevelCompleted());
    EXPECT_FALSE(store()->has("isAllLevelsCompleted"));
    D::setLevelScoresAndTotal(30, 100);
    EXPECT_TRUE(D::testAllLevelCompleted());
    EXPECT_EQ(store()->get("isAllLevelsCompleted").toNumber(), 1);
    EXPECT_TRUE(D::isAllLevelsCompleted);

    // With the developer switch the answer is yes at once and nothing is written.
    D::clearDataGame();
    EXPECT_FALSE(D::testAllLevelCompleted());
    // The answer was no just before with all wins cleared, so the yes that follows comes from this
    // switch alone.
    ClassFlags::isGameOver = true;
    EXPECT_TRUE(D::testAllLevelCompleted());
    EXPECT_FALSE(D::isAllLevelsCompleted);
    EXPECT_FALSE(store()->has("isAllLevelsCompleted"));
}

TEST_F(ProgressFixture, ClearingKeepsSwitchesSlotsAndBadges) {
    crashingRun([] {
        D::setLevelScoresAndTotal(4, 600);
        D::setSoundPlay(false);
        D::saveXMLLevelToShara(level("mine"), 1);
        // After the number and the missions come the open mark, the title and the mark that the
        // badge was already shown.
        D::saveBadges(2, {{"EVENT_LEVEL_COMPLETED", 1, 3, -1, false}}, true, "Two", false);
        D::saveNumLastLevel(4);
        ClassStars::saveCountStars(4, 3);
        // Levels, total, last level and stars are reset. The sound switch, the level slots and the
        // badge records are kept, and the next run checks both groups from the disk.
        D::clearDataGame();  // flushes through the stars

        EXPECT_EQ(D::tekLevel, 1);
        EXPECT_EQ(D::totalScore, 0);
        EXPECT_FALSE(D::isGameStarted);
        EXPECT_FALSE(D::getIsLevelCompleted(4));
        EXPECT_TRUE(D::massivOpenLevels[17]);
        EXPECT_EQ(ClassStars::getCountStarsTakenLater(4), 0);
    });
    crashingRun([] {
        // The mark of an earlier launch has to survive the clearing, or the next start would write
        // the first-launch defaults over the kept switches and badges.
        EXPECT_TRUE(D::isGameWasLoad);  // not a first launch
        EXPECT_FALSE(D::isSound);
        EXPECT_EQ(D::tekLevel, 1);
        EXPECT_TRUE(D::getXMLLevelFromShara(1));
        EXPECT_TRUE(D::loadDataBadge(2));
        EXPECT_FALSE(D::getIsLevelCompleted(4));
        EXPECT_EQ(ClassStars::getCountStarsTakenLater(4), 0);
    });
}

TEST_F(ProgressFixture, BadgeRecordsRoundTripAndBadShapesReadAsAbsent) {
    // The two missions differ in all five fields, so a lost or swapped field would show in the
    // comparison.
    const std::vector<MissionRow> missions{{"EVENT_LEVEL_COMPLETED", 2, 5, 7, false}, {"EVENT_GAMEOVER", 1, 1, -1, true}};
    closingRun([&] { D::saveBadges(3, missions, false, "Rat catcher", true); });
    crashingRun([&] {
        auto rec = D::loadDataBadge(3);
        ASSERT_TRUE(rec);
        EXPECT_EQ(rec->missions, missions);
        EXPECT_FALSE(rec->isOpen);
        EXPECT_EQ(rec->title, "Rat catcher");
        EXPECT_TRUE(rec->wasShown);
        EXPECT_FALSE(D::loadDataBadge(4));

        store()->set("d_5", "not a record");
        // The outer record has its four parts, but its only mission holds one field instead of
        // five. The check has to reach into the missions, and one bad mission makes the whole
        // record absent.
        store()->set("d_6", rt::StoreValue::List{rt::StoreValue::List{rt::StoreValue::List{"x"}}, true, "t", false});
        EXPECT_FALSE(D::loadDataBadge(5));
        EXPECT_FALSE(D::loadDataBadge(6));
    });
}

TEST_F(ProgressFixture, StoredValuesOfTheWrongKindReadAsAbsent) {
    beforeFirstRun([] {
        auto s = store();
        // This one has the right kind but lies beyond the last level, 30. Start-up falls back to
        // level 1 and writes that back, as the last check of the run shows.
        s->set("lastLevel", 99.0);
        s->set("level_2", NAN);
        s->set("level_3", "lots");
        s->set("level_4", 250);  // an integer is a number too
        s->set("isSound", "yes");
    });
    crashingRun([] {
        EXPECT_EQ(D::tekLevel, 1);
        EXPECT_FALSE(D::getIsLevelCompleted(2));
        EXPECT_FALSE(D::getIsLevelCompleted(3));
        EXPECT_EQ(D::getLevelScore(4), 250);
        // Only level 4 counts. Had the NaN of level 2 been added, the total would be NaN as well.
        EXPECT_EQ(D::totalScore, 250);
        EXPECT_TRUE(D::isSound);
        EXPECT_EQ(store()->get("lastLevel").toNumber(), 1);
    });
}

TEST_F(ProgressFixture, StarsAwardedOnceAndKeptAcrossRestarts) {
    crashingRun([] {
        // A score of 0 already earns all three stars and -1 earns none, so all the thresholds of
        // this level lie at 0.
        EXPECT_EQ(ClassStars::getStarsTakeNow(5, 0), 3);
        EXPECT_EQ(ClassStars::getStarsTakeNow(5, -1), 0);
        EXPECT_EQ(ClassStars::getStarsTakeNow(0, 900), 0);  // the editor's level has no row
        EXPECT_EQ(ClassStars::getStarsTakeNow(32, 900), 0);
        // getStarsTakeNow only works out a count. Nothing is remembered until saveCountStars is
        // called.
        EXPECT_EQ(ClassStars::getCountStarsTakenLater(5), 0);
        ClassStars::saveCountStars(5, 3);
    });
    // saveCountStars flushed.
    crashingRun([] {
        EXPECT_EQ(ClassStars::getCountStarsTakenLater(5), 3);
        EXPECT_EQ(ClassStars::getCountStarsTakenLater(6), 0);
        EXPECT_EQ(ClassStars::getCountStarsTakenLater(0), 0);
        // Clearing removes the stored counts and flushes, so it holds even though this run
        // crashes.
        ClassStars::clearStars();
    });
    crashingRun([] {
        EXPECT_EQ(ClassStars::getCountStarsTakenLater(5), 0);
        EXPECT_FALSE(store()->has("5L_countS"));
        EXPECT_TRUE(store()->has("5L_S1"));  // thresholds stay
    });
}

TEST_F(ProgressFixture, StarThresholdsAreRewrittenAndStoredCountsLoaded) {
    beforeFirstRun([] {
        auto s = store();
        // Start-up overwrites thresholds with the program's own values. If 5000 were kept, a score
        // of 0 could not earn three stars on level 4 below.
        s->set("4L_S1", 5000);
        // Level 31 is the last one with a star row, since 32 gives no stars in the test above.
        s->set("31L_countS", 2);
        s->set("7L_countS", 9);  // out of range: ignored
    });
    crashingRun([] {
        EXPECT_EQ(store()->get("4L_S1").asInt(), 0);
        EXPECT_EQ(ClassStars::getStarsTakeNow(4, 0), 3);
        EXPECT_EQ(ClassStars::getCountStarsTakenLater(31), 2);
        EXPECT_EQ(ClassStars::getCountStarsTakenLater(7), 0);
    });
}

TEST_F(ProgressFixture, FirstLaunchWritesTheInitialRecordOfEveryBadgeRowOnce) {
    // The shipped table has no rows; a row added here shows what the first launch does with one.
    ClassInformGame::arrBadges = {{7, "seven", {{"EVENT_LEVEL_COMPLETED", 0, 1, 3, false}}, "Third level"}};
    closingRun([] {
        auto rec = D::loadDataBadge(7);
        ASSERT_TRUE(rec);
        EXPECT_FALSE(rec->isOpen);
        EXPECT_FALSE(rec->wasShown);
        EXPECT_EQ(rec->title, "Third level");
        // Turns the record into a won one. The next start must not write the initial record over
        // it, or a restart would take the badge away.
        D::saveBadges(7, rec->missions, true, rec->title, true);
    });
    crashingRun([] {
        // Not a first launch any more: the won record stays.
        ASSERT_TRUE(D::loadDataBadge(7));
        EXPECT_TRUE(D::loadDataBadge(7)->isOpen);

        D::clearDataGame();  // clearing counts as a first launch for the badge step
        // Clearing alone keeps badge records. It is this step, run after a clearing, that puts the
        // initial, unopened record back.
        D::SaveAllAchivenetsInFirstTimeGame();
        EXPECT_FALSE(D::loadDataBadge(7)->isOpen);
    });
}
