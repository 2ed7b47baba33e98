/*
 * Holds the player's progress in static fields and mirrors it in the local store. loadDataGame()
 * fills the fields and has to run first, as the other methods work on the tables and flags it
 * sets. Changes are written under numbered keys such as "level_3" as they happen; some methods
 * also flush at once, while others leave their values to a later flush. An empty score slot means
 * the level was never won, and opening levels, completion and records all depend on that.
 */
#include "src/shell/ClassSetDataGame.h"

#include <cmath>

#include "runtime/services/Store.h"
#include "runtime/services/XmlDocument.h"
#include "src/levels/ClassAllLevels.h"
#include "src/shell/ClassFlags.h"
#include "src/shell/ClassInformGame.h"
#include "src/shell/ClassStars.h"

namespace {

constexpr int kLastIndex = 30;  // levels are indexed 0..30

// The cast drops the fraction; a double put straight into to_string would give "level_3.000000"
// instead of "level_3".
std::string key(const char* prefix, double n) { return prefix + std::to_string(static_cast<long long>(n)); }

// A stored number, when the value is one and is finite.
std::optional<double> readNumber(const rt::StoreValue& v) {
    auto n = v.toNumber();
    if (n && std::isfinite(*n)) return n;
    return std::nullopt;
}

// A stored switch: a Boolean, or a number read as on when not 0; anything else gives the fallback.
bool readBool(const rt::StoreValue& v, bool fallback) {
    if (auto b = v.asBool()) return *b;
    if (auto n = v.toNumber()) return *n != 0;
    return fallback;
}

// The marks stored as the number 1.
bool holdsOne(const rt::StoreValue& v) {
    auto n = v.toNumber();
    return n && *n == 1;
}

// Accepts whole numbers from 0 to 30 only, so the value can be cast to an index; 2.5, 31 and NaN
// fail.
bool validLevelNumber(double n) { return std::isfinite(n) && n == std::floor(n) && n >= 0 && n <= kLastIndex; }

}  // namespace

std::shared_ptr<rt::Store> ClassSetDataGame::store() { return rt::Store::open(ClassInformGame::nameGame); }

bool ClassSetDataGame::hasScore(int n) {
    // Tests that a score is present, not that it is positive: a level won with 0 points counts as
    // completed.
    return n >= 0 && n <= kLastIndex && massivScores[n].has_value();
}

void ClassSetDataGame::recomputeTotal() {
    totalScore = 0;
    // Starts at 1 because level 0 does not count toward the total.
    for (int n = 1; n <= kLastIndex; ++n)
        if (massivScores[n]) totalScore += *massivScores[n];
}

void ClassSetDataGame::loadDataGame() {
    auto s = store();
    badgeAttr_ = "d";
    totalScore = 0;
    // Gives both tables 31 slots, so every index from 0 to 30 is valid afterwards.
    massivScores.assign(kLastIndex + 1, std::nullopt);
    massivOpenLevels.assign(kLastIndex + 1, false);
    for (int n = 0; n <= kLastIndex; ++n) {
        massivOpenLevels[n] = readBool(s->get(key("isOpenLevel_", n)), false);
        if (auto score = readNumber(s->get(key("level_", n)))) {
            massivScores[n] = *score;
            totalScore += *score;
        }
    }
    // Has to follow the loop, which would otherwise overwrite these open marks with the stored
    // values.
    openLevelsAlways();
    // The loop added level 0 as well, so it is taken out again: scores 5, 10 and 20 for levels 0
    // to 2 sum to 35 and leave 30.
    if (massivScores[0]) totalScore -= *massivScores[0];

    auto last = readNumber(s->get("lastLevel"));
    // A missing, fractional or out-of-range number falls back to level 1, and the store is
    // corrected along with it.
    if (!last || !validLevelNumber(*last)) {
        last = 1;
        s->set("lastLevel", 1.0);
    }
    tekLevel = *last;

    isGameFinish = holdsOne(s->get("isGameFinish"));

    for (const char* k : {"isMusic", "isBlood", "isSound"})
        if (!s->has(k)) s->set(k, true);
    if (!s->has("isMusicGame1")) s->set("isMusicGame1", false);
    // Flips the stored value on every load and writes it back, so it alternates from start to
    // start: false is stored on the first launch and becomes true, and the next load makes it
    // false.
    isMusicGame1_ = !readBool(s->get("isMusicGame1"), false);
    s->set("isMusicGame1", isMusicGame1_);

    isMusic = readBool(s->get("isMusic"), true);
    isSound = readBool(s->get("isSound"), true);
    isBlood_ = readBool(s->get("isBlood"), true);

    isGameStarted = holdsOne(s->get("isGameStarted"));
    // Read before the mark is written on the next line; in the other order no launch would count
    // as the first, and the star pairs and badge records would miss their first-time values.
    isGameWasLoad = holdsOne(s->get("isGameWasLoad"));
    s->set("isGameWasLoad", 1);
    isAllLevelsCompleted = holdsOne(s->get("isAllLevelsCompleted"));

    auto intro = s->get("isShowIntroApple").toNumber();
    // The intro is off only once the stored count has reached 2; a missing count leaves it on.
    isShowIntroApple = !(intro && *intro == 2);

    // Star pairs: (0, 0) on the first launch, otherwise as stored (a missing number reads as NaN).
    for (int n = 1; n <= 30; ++n) {
        if (!isGameWasLoad) {
            stars_[n - 1] = {0, 0};
        } else {
            stars_[n - 1] = {s->get(key("starX_", n)).toNumber().value_or(NAN),
                             s->get(key("starY_", n)).toNumber().value_or(NAN)};
        }
    }
}

void ClassSetDataGame::SaveAllAchivenetsInFirstTimeGame() {
    // Relies on loadDataGame() having set the flag; on later launches the stored badge records are
    // left untouched.
    if (isGameWasLoad) return;
    ClassInformGame::setFirstBadges();
    for (const BadgeRow& row : ClassInformGame::arrBadges) saveBadges(row.number, row.missions, false, row.title, false);
}

void ClassSetDataGame::saveNumLastLevel(double n) {
    tekLevel = n;
    // The number is stored unchecked; loadDataGame() validates it when it is read back.
    store()->set("lastLevel", n);
    store()->flush();
}

void ClassSetDataGame::saveXMLLevelToShara(const rt::XmlDocument& document, double n) {
    store()->set(key("xmlLevel_", n), rt::StoreValue(document));
    store()->flush();
}

std::optional<rt::XmlDocument> ClassSetDataGame::getXMLLevelFromShara(double n) {
    return store()->get(key("xmlLevel_", n)).asXml();
}

std::optional<rt::XmlDocument> ClassSetDataGame::getXMLLevelFromCode(double n) { return ClassAllLevels::getStrCodeLevel(n); }

bool ClassSetDataGame::getIsLevelCompleted(int n) { return hasScore(n); }

int ClassSetDataGame::getLevelScore(int n) {
    if (!hasScore(n)) return 0;
    double v = *massivScores[n];
    // Clamped first, because casting a double outside the int range is undefined. Inside the range
    // the fraction is dropped, so 12.9 gives 12.
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

// Records a win. A first win opens one more level, and a score is kept only when it beats the
// stored one: with 100 stored, 80 changes nothing, while 120 replaces it and raises the total by
// 20. An invalid level or score still marks the game as started.
void ClassSetDataGame::setLevelScoresAndTotal(double level, double score) {
    auto s = store();
    isGameStarted = true;
    s->set("isGameStarted", 1);
    if (validLevelNumber(level) && std::isfinite(score)) {
        int n = static_cast<int>(level);
        // Tested before the score is written, since the empty slot is what identifies a first win;
        // a replay opens nothing.
        if (!massivScores[n]) openNextLevel();
        if (!massivScores[n] || *massivScores[n] < score) {
            massivScores[n] = score;
            s->set(key("level_", n), score);
            recomputeTotal();
        }
    }
    // A recorded win is flushed at once, so a crash right after it cannot lose a new best score.
    s->flush();
}

bool ClassSetDataGame::testAllLevelCompleted() {
    // The build switch answers for the whole game and leaves the stored mark as it is.
    if (ClassFlags::isGameOver) return true;
    for (int n = 1; n <= static_cast<int>(kolVoLevels); ++n) {
        // One level without a score is enough to withdraw the mark, in memory and in the store.
        // kolVoLevels must stay within 30, the last index of the table.
        if (!massivScores[n]) {
            isAllLevelsCompleted = false;
            store()->remove("isAllLevelsCompleted");
            return false;
        }
    }
    isAllLevelsCompleted = true;
    store()->set("isAllLevelsCompleted", 1);
    return true;
}

void ClassSetDataGame::setGameFinish() {
    isGameFinish = true;
    store()->set("isGameFinish", 1);
}

// Resets the progress but not the settings: the music, sound and blood switches stay, as do stored
// level documents and badge records.
void ClassSetDataGame::clearDataGame() {
    auto s = store();
    totalScore = 0;
    tekLevel = 1;
    isGameFinish = isGameStarted = isGameWasLoad = isAllLevelsCompleted = false;
    massivOpenLevels.assign(kLastIndex + 1, false);
    massivScores.assign(kLastIndex + 1, std::nullopt);
    for (auto& pair : stars_) pair = {0, 0};
    for (int n = 0; n <= kLastIndex; ++n) {
        s->remove(key("isOpenLevel_", n));
        s->remove(key("level_", n));
        s->remove(key("isStartAfterCover", n));
        s->remove(key("coverLevel", n));
    }
    for (const char* k : {"lastLevel", "isGameFinish", "isGameStarted", "isAllLevelsCompleted", "isShowIntroApple"})
        s->remove(k);
    // Comes after the removal loop, which would delete the open marks written here.
    openLevelsAlways();
    ClassStars::clearStars();  // flushes
}

void ClassSetDataGame::setMusicPlay(bool on) {
    isMusic = on;
    store()->set("isMusic", on);
}

void ClassSetDataGame::setSoundPlay(bool on) {
    isSound = on;
    store()->set("isSound", on);
}

// Stores the badge as a list of four items whose first is a list of five-item mission rows.
// loadDataBadge() reads by position and checks both sizes, so the order and the counts must change
// in both methods together.
void ClassSetDataGame::saveBadges(int n, const std::vector<MissionRow>& missions, bool isOpen, const std::string& name,
                                  bool wasShown) {
    rt::StoreValue::List rows;
    for (const MissionRow& m : missions)
        rows.emplace_back(rt::StoreValue::List{m.eventName, m.counter, m.target, m.level, m.done});
    store()->set("d_" + std::to_string(n), rt::StoreValue::List{rows, isOpen, name, wasShown});
}

std::optional<BadgeRecord> ClassSetDataGame::loadDataBadge(int n) {
    rt::StoreValue v = store()->get("d_" + std::to_string(n));
    const rt::StoreValue::List* rec = v.asList();
    if (!rec || rec->size() != 4) return std::nullopt;
    const rt::StoreValue::List* rows = (*rec)[0].asList();
    auto isOpen = (*rec)[1].asBool();
    auto title = (*rec)[2].asString();
    auto shown = (*rec)[3].asBool();
    // These test whether each item had the expected type, not its value, so a stored false passes.
    if (!rows || !isOpen || !title || !shown) return std::nullopt;
    BadgeRecord out;
    out.isOpen = *isOpen;
    out.title = *title;
    out.wasShown = *shown;
    for (const rt::StoreValue& r : *rows) {
        const rt::StoreValue::List* m = r.asList();
        // One bad row rejects the whole badge, so a caller does not get a record with missions
        // left out.
        if (!m || m->size() != 5) return std::nullopt;
        auto name = (*m)[0].asString();
        auto counter = (*m)[1].asInt(), target = (*m)[2].asInt(), level = (*m)[3].asInt();
        auto done = (*m)[4].asBool();
        if (!name || !counter || !target || !level || !done) return std::nullopt;
        out.missions.push_back({*name, *counter, *target, *level, *done});
    }
    return out;
}

std::string ClassSetDataGame::getCodeGameLevels() {
    std::string out;
    for (int n = 1;; ++n) {
        auto text = store()->get(key("xmlLevel_", n)).xmlText();
        // Stops at the first number without a document: with 1, 2 and 4 stored, only 1 and 2 are
        // written out.
        if (!text) break;
        out += "strLevel=" + *text + "\narrStrLevels.push(strLevel);\n";
    }
    return out;
}

// Opens the lowest closed level, which need not be the one after the level just won: with 1 to 3
// open it opens 4. When all are open it does nothing.
void ClassSetDataGame::openNextLevel() {
    for (int n = 1; n <= static_cast<int>(kolVoLevels); ++n) {
        if (!massivOpenLevels[n]) {
            massivOpenLevels[n] = true;
            store()->set(key("isOpenLevel_", n), true);
            return;
        }
    }
}

void ClassSetDataGame::openLevelsAlways() {
    for (int n = 1; n <= static_cast<int>(kolVoLevelForOpen); ++n) {
        massivOpenLevels[n] = true;
        store()->set(key("isOpenLevel_", n), true);
    }
}

void ClassSetDataGame::setLevelCompleted(int n, bool on) {
    if (n < 0 || n > kLastIndex) return;
    if (on) {
        massivOpenLevels[n] = true;
        store()->set(key("isOpenLevel_", n), true);
        // A score of 0 is enough here, because getIsLevelCompleted() only looks for a score being
        // present.
        massivScores[n] = 0.0;
    } else {
        massivOpenLevels[n] = false;
        store()->remove(key("isOpenLevel_", n));
        massivScores[n].reset();
    }
}

bool ClassSetDataGame::isRecordOnLevel(double level, double score) {
    if (!validLevelNumber(level)) return false;
    int n = static_cast<int>(level);
    // A first win is not a record, as there is no earlier score to beat, and neither is an equal
    // score. Ask before setLevelScoresAndTotal(), which replaces the old score.
    return massivScores[n] && *massivScores[n] < score;
}

void ClassSetDataGame::setStar(int n, int value) {
    if (n < 1 || n > 30) return;
    auto& pair = stars_[n - 1];
    // The second number of the pair only rises, so a worse replay keeps the better result; the
    // first is written back unchanged.
    if (pair[1] < value) pair[1] = value;
    store()->set(key("starX_", n), pair[0]);
    store()->set(key("starY_", n), pair[1]);
    store()->flush();
}

std::array<double, 2> ClassSetDataGame::getStar(int n) {
    // NaN marks a level number outside 1 to 30, so it cannot be mistaken for a real pair (0, 0).
    if (n < 1 || n > 30) return {NAN, NAN};
    return stars_[n - 1];
}

void ClassSetDataGame::setBlood(bool on) {
    isBlood_ = on;
    store()->set("isBlood", on);
}

void ClassSetDataGame::setShowIntroApple() {
    double v = store()->get("isShowIntroApple").toNumber().value_or(0);
    if (!std::isfinite(v)) v = 0;
    // Counts 1, 2 and then stays at 2. Only the store changes here; the isShowIntroApple field
    // follows at the next load.
    store()->set("isShowIntroApple", std::min(v + 1, 2.0));
}

