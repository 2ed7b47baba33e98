/*
 * Finds clips by name in one of three art libraries, each loaded on first use and kept in a slot.
 * library() resolves the slot, has() and copy() work through it, and setLibrary() swaps its
 * content.
 */
#include "src/PlayLevels/BaseLevels/PlayArt.h"

#include <array>

#include "runtime/art/ArtError.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "src/Tela/ClassPart.h"
#include "src/shell/GameData.h"

namespace {

struct Slot {
    std::shared_ptr<const rt::ArtLibrary> art;
    bool overridden = false;
    bool triedDefault = false;
};

std::array<Slot, 3>& slots() {
    static std::array<Slot, 3> s;
    return s;
}

const char* fileOf(PlayArt::Library l) {
    switch (l) {
        case PlayArt::Library::Game: return "art/game.xml";
        case PlayArt::Library::PlayField: return "art/playfield.xml";
        case PlayArt::Library::Background: return "art/background.xml";
    }
    return "";
}

}  // namespace

std::shared_ptr<const rt::ArtLibrary> PlayArt::library(Library l) {
    Slot& s = slots()[std::size_t(l)];
    if (!s.overridden && !s.art && !s.triedDefault) {
        // Set before the load, so a failed load is traced once and later calls return nullptr
        // without trying again.
        s.triedDefault = true;
        installGameData();
        try {
            s.art = rt::ArtLibrary::embedded(fileOf(l));
        } catch (const std::exception& e) {
            rt::trace(std::string("art library ") + fileOf(l) + " is not usable: " + e.what());
        }
    }
    return s.art;
}

void PlayArt::setLibrary(Library l, std::shared_ptr<const rt::ArtLibrary> art) {
    Slot& s = slots()[std::size_t(l)];
    // Tested before the move below empties art. A null library clears both flags, so the next
    // library() call loads the embedded file again.
    s.overridden = art != nullptr;
    s.art = std::move(art);
    s.triedDefault = false;
}

bool PlayArt::has(Library l, const std::string& name) {
    auto art = library(l);
    // A missing name is not traced here, unlike in copy().
    return art && art->find(name);
}

std::shared_ptr<rt::MovieClip> PlayArt::copy(Library l, const std::string& name) {
    ClassPart::registerClass();
    auto art = library(l);
    rt::ArtClass c = art ? art->getClass(name) : rt::ArtClass();
    std::shared_ptr<rt::MovieClip> clip = c ? c.createClip() : nullptr;
    if (!clip) rt::trace("*Error*: There is no definition of class '" + name + "'");
    return clip;
}
