#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "runtime/art/ArtLibrary.h"
#include "runtime/services/SoundSynth.h"
#include "src/shell/ControlSounds.h"
#include "src/shell/GameData.h"

namespace {

// Names the game asks for that are left out of the library and the registry on purpose: asking
// for them plays nothing (and playSound traces "!NO SOUND ").
const std::set<std::string> kDeliberatelyUnregistered = {
    "levelWin", "shipenie", "udar2", "yaBomb", "yadro", "beton", "derevo", "record", "getBonus",
    "screenMove", "counter", "zombies", "levelLose2", "musGame2", "musGame3", "musGame4", "gameover", "ferk",
};

// Sounds played on demand by name (the coughs are built at run time, "каш" and a digit 3..8, so a
// scan of literals cannot see them).
const std::set<std::string> kOnDemand = {
    "mClick01", "b1", "b3", "aim2", "spring_1", "fire", "chih", "joint", "ship", "scream", "steklo_5",
    "боль", "взрыв", "дерево2", "колья", "летим", "метал", "огонь", "отбомбы", "пип", "прыжок", "стекло",
    "каш3", "каш4", "каш5", "каш6", "каш7", "каш8",
};

std::shared_ptr<const rt::ArtLibrary> library() {
    installGameData();
    return rt::ArtLibrary::embedded("art/sounds.xml");
}

// Every sound name written as a whole literal argument of a sound request anywhere in the game's
// code (names built from a prefix, such as "steklo_" + n, are listed above or registered).
std::set<std::string> requestedInCode() {
    std::set<std::string> names;
    const std::regex call(
        R"((playSound|loadAndPlay|loadSound|playMusic|stopMusic|stopSound|setChangeValumeMusic|setChangeValumeSound)\(\s*\"([^\"]*)\"\s*[,)])");
    for (auto& entry : std::filesystem::recursive_directory_iterator(std::string(RATS_SOURCE_DIR) + "/src")) {
        auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        for (auto it = std::sregex_iterator(s.begin(), s.end(), call); it != std::sregex_iterator(); ++it)
            if (!(*it)[2].str().empty()) names.insert((*it)[2].str());
    }
    return names;
}

}  // namespace

TEST(SoundLibrary, EveryRequestedNameExistsOrIsDeliberatelyAbsent) {
    auto lib = library();
    ASSERT_TRUE(lib);
    std::set<std::string> wanted = requestedInCode();
    for (auto& n : ControlSounds::registeredEffectNames()) wanted.insert(n);
    for (auto& n : ControlSounds::arrStrMusic) wanted.insert(n);
    for (auto& n : kOnDemand) wanted.insert(n);
    for (const std::string& name : wanted) {
        bool present = lib->getClass(name).isSound();
        bool deliberate = kDeliberatelyUnregistered.count(name) > 0;
        EXPECT_TRUE(present != deliberate) << "'" << name << "'"
                                           << (present ? " is in the library but meant to stay silent" : " is missing");
    }
    for (const std::string& name : kDeliberatelyUnregistered) EXPECT_FALSE(lib->getClass(name)) << name;
}

TEST(SoundLibrary, EverySoundRendersShortAndDistinct) {
    auto lib = library();
    std::set<std::string> recipes;
    int sounds = 0;
    for (const std::string& name : lib->names()) {
        rt::ArtClass cls = lib->getClass(name);
        if (!cls.isSound()) continue;
        ++sounds;
        EXPECT_TRUE(recipes.insert(cls.soundRecipe()).second) << name << " repeats another sound";
        std::string error;
        auto data = rt::SoundSynth::render(cls.soundRecipe(), &error);
        ASSERT_TRUE(data) << name << ": " << error;
        int peak = 0;
        for (auto v : data->samples) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 2000) << name << " is nearly silent";
        if (name == "musGame") {
            EXPECT_GE(data->durationMs(), 30000);
        } else {
            EXPECT_LE(data->durationMs(), 6000) << name;
            EXPECT_GE(data->durationMs(), 15) << name;
        }
    }
    EXPECT_EQ(sounds, 47);
}
