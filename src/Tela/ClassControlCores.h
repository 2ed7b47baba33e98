#pragma once
// The core queue of a level: the letters of the setting's first `core` list become core objects
// (s stone, b sticky bomb, g gas canister, c cheese, z infection vial; every other character is
// skipped), shown as a row of pictures from the top left; the launchers take them one by one.
// One queue exists per level, made by the first getInstance() and forgotten by destroy().
//
// The core kinds register how each letter is made (setCoreMaker); a letter without a maker makes
// no core.
#include <functional>
#include <memory>
#include <vector>

#include "src/Tela/ClassBaseBody.h"

class ClassControlCores : public ClassBaseGameObject {
public:
    using CoreMaker = std::function<std::shared_ptr<ClassBaseBody>()>;

    ClassControlCores() : ClassBaseGameObject("plashka") {}

    static std::shared_ptr<ClassControlCores> getInstance();
    static void setCoreMaker(char letter, CoreMaker maker);

    std::vector<std::shared_ptr<ClassBaseBody>> arrObjectCores;

    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    // Reads the list from the level's setting and lays the row out; the plate is then hidden.
    void init() override;
    void showNext();
    void returnLight();
    std::shared_ptr<ClassBaseBody> getNextObjectCore();
    std::shared_ptr<ClassBaseBody> getNextClassCore() const;
    std::shared_ptr<rt::MovieClip> getMovieCurrentBomb() const;
    int getCurCountCores() const { return int(arrObjectCores.size()); }
    void destroy() override;

private:
    void layout();
    static inline std::shared_ptr<ClassControlCores> instance_;
};
