#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. Replays, tools and tests keep their local store there, so the player's own
// progress is never touched.
#include <string>

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "rats");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // "" when no folder could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
