#pragma once
// The sound registry and player. init() loads the sound library and registers 25 effects and one
// music track, each one reusable object: playing a registered effect again restarts it (one voice).
// loadAndPlay makes a fresh, independent sound of any library name that the caller owns. Effects
// obey the effects switch isSound, music the music switch isMusic (ClassSetDataGame).
//
// Loop counts are plays back to back; 0 becomes 100000 here (99999 for loadAndPlay). Volumes are
// passed to the channel as they are, above 1 included. Names the registry lacks play nothing and
// leave the trace "!NO SOUND " + name.
#include <memory>
#include <string>
#include <vector>

class ApplicationAssetsSounds;
class ClassSoundCompleted;

namespace rt {
class Sound;
}

// The last music request: [name, volume, loops].
struct MusicOptions {
    std::string name;
    double volume = 0;
    int loops = 0;
    bool empty = true;  // no playMusic yet
};

class ControlSounds {
public:
    // The effects in registration order, then the one music name.
    static const std::vector<std::string>& registeredEffectNames();
    static inline const std::vector<std::string> arrStrMusic = {"musGame"};

    static inline bool isReady = false;
    static inline MusicOptions curMusicOptions;
    static inline std::vector<std::shared_ptr<ClassSoundCompleted>> arrSounds;
    static inline std::vector<std::shared_ptr<ClassSoundCompleted>> arrMusics;

    static void init();

    static void playSound(const std::string& name, double volume = 1, int loops = 1, bool restart = true);
    static void playMusic(const std::string& name, double volume, int loops = 1, double startMs = 0);
    static void setChangeValumeMusic(const std::string& name, double volume, double step = 0.01);
    static void setChangeValumeSound(const std::string& name, double volume, double step = 0.01);
    static void stopMusic(const std::string& name);
    static void stopAllMusic();
    static void stopSound(const std::string& name, bool all = false);
    static void stopAllSounds(const std::string& spare = "");
    static std::shared_ptr<ClassSoundCompleted> loadAndPlay(const std::string& name = "", int loops = 1, double volume = 1,
                                                            bool force = false);
    static std::shared_ptr<ClassSoundCompleted> loadSound(const std::string& name = "");
    static void setValumeAllMusicsToZero();
    static void setValumeAllMusicsToBackFromZero();

    // The registered effect or track of that name, or nullptr.
    static std::shared_ptr<ClassSoundCompleted> registeredEffect(const std::string& name);
    static std::shared_ptr<ClassSoundCompleted> registeredMusic(const std::string& name);

private:
    static void onLibraryReady();
    // A sound of the library's class of that name; nullptr (after the holder's trace) when absent.
    static std::shared_ptr<const rt::Sound> makeSound(const std::string& name);

    static inline std::shared_ptr<ApplicationAssetsSounds> swfSounds_;
};
