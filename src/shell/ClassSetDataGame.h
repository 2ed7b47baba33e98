#pragma once
// The player's progress, held in memory and written through to the local store "qm_k47" at once:
// the current level, open levels, best scores and their total, the started / all-completed /
// finished marks, the music and effects switches, badge records and the level-document slots
// "xmlLevel_" + n. The store is read once, at start-up (loadDataGame).
//
// Writes become durable at the next flush of any user of the store, or at an orderly close.
// Flushes happen where noted; recording a win flushes too, so a new best score survives a crash.
//
// Stored values are outside input: a value of an unexpected type or out of range reads as absent.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/shell/BadgeRecord.h"

namespace rt {
class Store;
class XmlDocument;
}  // namespace rt

class ClassSetDataGame {
public:
    static inline double tekLevel = 1;
    static inline const double kolVoLevels = 30;
    static inline const double kolVoLevelForOpen = 30;
    static inline const double kolVoBadges = 15;
    static inline const int startScoreLevel = 1000;
    static inline const double volumeMusGame = 1.1;

    // Indexed by level number 0..30: the best score (absent while none) and the open mark.
    static inline std::vector<std::optional<double>> massivScores = std::vector<std::optional<double>>(31);
    static inline std::vector<bool> massivOpenLevels = std::vector<bool>(31, false);
    static inline double totalScore = 0;

    static inline bool isGameStarted = false;
    static inline bool isAllLevelsCompleted = false;
    static inline bool isGameFinish = false;
    static inline bool isGameWasLoad = false;
    static inline bool isMusic = false;
    static inline bool isSound = false;
    static inline bool isShowIntroApple = true;

    // The shared local store of the game.
    static std::shared_ptr<rt::Store> store();

    static void loadDataGame();
    static void SaveAllAchivenetsInFirstTimeGame();

    static void saveNumLastLevel(double n);

    static void saveXMLLevelToShara(const rt::XmlDocument& document, double n);
    static std::optional<rt::XmlDocument> getXMLLevelFromShara(double n);
    // Built-in document n of the level set (counted from 1), a fresh copy; nothing outside the set.
    static std::optional<rt::XmlDocument> getXMLLevelFromCode(double n);

    static bool getIsLevelCompleted(int n);
    static int getLevelScore(int n);
    static void setLevelScoresAndTotal(double level, double score);
    static bool testAllLevelCompleted();
    static void setGameFinish();
    static void clearDataGame();

    static void setMusicPlay(bool on);
    static void setSoundPlay(bool on);

    static void saveBadges(int n, const std::vector<MissionRow>& missions, bool isOpen, const std::string& name,
                           bool wasShown);
    static std::optional<BadgeRecord> loadDataBadge(int n);

    static std::string getCodeGameLevels();
    static void openNextLevel();
    static void openLevelsAlways();

    // Kept for completeness; nothing in the game calls these.
    static void setLevelCompleted(int n, bool on);
    static bool isRecordOnLevel(double level, double score);
    static void setStar(int n, int value = 1);
    static std::array<double, 2> getStar(int n);
    static void setBlood(bool on);
    static bool getIsBlood() { return isBlood_; }
    static void setShowIntroApple();

private:
    static void recomputeTotal();
    static bool hasScore(int n);

    static inline std::string badgeAttr_;
    static inline bool isBlood_ = true;
    static inline bool isMusicGame1_ = false;
    static inline std::array<std::array<double, 2>, 30> stars_{};
};
