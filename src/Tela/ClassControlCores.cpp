/*
 * Turns the level's core letters into a queue of core objects and shows it as a row. init() fills
 * arrObjectCores through the registered makers, so these must be set before it runs. The front
 * element is the next core: showNext() and returnLight() change its look, and getNextObjectCore()
 * takes it out and closes the gap.
 */
#include "src/Tela/ClassControlCores.h"

#include <map>

#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/levels/LevelDocumentReader.h"

namespace {
// A local static is built on first use, so makers can be registered during static initialisation
// in whatever order the files run.
std::map<char, ClassControlCores::CoreMaker>& makers() {
    static std::map<char, ClassControlCores::CoreMaker> m;
    return m;
}
}  // namespace

std::shared_ptr<ClassControlCores> ClassControlCores::getInstance() {
    if (!instance_) instance_ = ClassBaseGameObject::create<ClassControlCores>();
    return instance_;
}

void ClassControlCores::setCoreMaker(char letter, CoreMaker maker) {
    // An empty maker unregisters the letter.
    if (maker)
        makers()[letter] = std::move(maker);
    else
        makers().erase(letter);
}

std::shared_ptr<rt::MovieClip> ClassControlCores::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

void ClassControlCores::init() {
    ClassBaseGameObject::init();
    if (!ClassBaseLevel::settingLevel) return;
    std::string letters = LevelDocumentReader::coreLetters(LevelDocumentReader::firstCoreList(ClassBaseLevel::settingLevel->root()));
    for (char letter : letters) {
        auto it = makers().find(letter);
        if (it == makers().end()) continue;
        if (auto core = it->second()) arrObjectCores.push_back(core);
    }
    layout();
    if (movie) movie->setVisible(false);
}

void ClassControlCores::layout() {
    double x = 25;
    for (const auto& core : arrObjectCores) {
        core->setPosition(x, 20);
        core->setRotation(0);
        core->setScale(1.3, 1.3);
        addChild(core);
        // The width is read after scaling, so the gap stays 3 pixels: a core 26 wide at x 25 puts
        // the next at 54.
        x += core->width() + 3;
    }
}

void ClassControlCores::showNext() {
    if (arrObjectCores.empty()) return;
    arrObjectCores.front()->setScale(1.6, 1.6);
    arrObjectCores.front()->setLight(10, 0xFFFFFF, 10, 0.5);
}

void ClassControlCores::returnLight() {
    if (arrObjectCores.empty()) return;
    arrObjectCores.front()->setScale(1.3, 1.3);
    arrObjectCores.front()->clearLight();
}

std::shared_ptr<ClassBaseBody> ClassControlCores::getNextObjectCore() {
    if (arrObjectCores.empty()) return nullptr;
    // The caller receives the core still at the scale and glow it had; layout() resets just the
    // ones left.
    auto core = arrObjectCores.front();
    arrObjectCores.erase(arrObjectCores.begin());
    if (core->parent() == this) removeChild(core.get());
    layout();
    return core;
}

std::shared_ptr<ClassBaseBody> ClassControlCores::getNextClassCore() const {
    return arrObjectCores.empty() ? nullptr : arrObjectCores.front();
}

std::shared_ptr<rt::MovieClip> ClassControlCores::getMovieCurrentBomb() const {
    if (arrObjectCores.empty()) return nullptr;
    const auto& core = arrObjectCores.front();
    // Makes a fresh copy through the core's own lookup, leaving the queued core untouched.
    return core->getCopyMovie(core->nameMovie);
}

void ClassControlCores::destroy() {
    // Resetting instance_ may drop the last other reference, so this one keeps the object alive to
    // the end.
    auto keep = sharedSelf();
    for (const auto& core : arrObjectCores) {
        core->destroy();
        if (core->parent()) core->parent()->removeChild(core.get());
    }
    arrObjectCores.clear();
    if (parent()) parent()->removeChild(this);
    if (instance_.get() == this) instance_.reset();
    ClassBaseGameObject::destroy();
}
