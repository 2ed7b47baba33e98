#pragma once
// Build switches: process-wide values with their defaults. A few developer controls change some of
// them while the game runs; none is ever stored, so every start begins with these defaults.
#include <string>

class ClassFlags {
public:
    static inline std::string version = "v14L";
    static inline bool isShowIntro = true;
    static inline bool isShowFPS = false;
    static inline bool isStartFirstLevel = false;
    static inline bool isLevelsFromCode = true;
    static inline bool isSaveLevelsFromCodeToShara = false;
    static inline bool isGameOver = false;
    static inline bool isVisibleEdit = false;
    static inline bool isShowLogo = true;
    static inline bool isShowLogoInLevels = true;
    static inline bool isShowLevelHelpText = true;
    // A web portal's build: the preloader shows the sponsor's advert box while the progress bar
    // fills, and takes it down at the hand-over (ClassPreloader).
    static inline bool isCPM = false;
};
