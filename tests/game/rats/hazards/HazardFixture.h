#pragma once
// Levels built from small documents with the game's own art, and the hazard kinds registered.
#include "game/play/PlayFixture.h"
#include "src/PlayLevels/rats/tela/HazardKinds.h"

class HazardFixture : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // The embedded play-field and game libraries: the kinds are tested with their real art.
        for (auto lib : {PlayArt::Library::Game, PlayArt::Library::PlayField})
            PlayArt::setLibrary(lib, nullptr);
        HazardKinds::registerKinds();
    }

    // A solved contact with this impulse, as the world reports it.
    static void hit(ClassDestroyTelo& body, float impulse, ClassBaseBody* partner = nullptr) {
        b2ContactImpulse i{};
        i.normalImpulses[0] = impulse;
        i.count = 1;
        body.setPostSolveContact(partner, nullptr, &i);
    }

    // Runs whole passes of the level (the first one runs the first frame's four).
    void passes(int n) {
        for (int k = 0; k < n; ++k) level->update();
    }

    // One displayed frame for an object's own per-frame listeners.
    static void frame(rt::DisplayObject& o) {
        rt::Event e(rt::Event::ENTER_FRAME);
        o.dispatchEvent(e);
    }

    template <class T>
    static int count() {
        int n = 0;
        for (const auto& o : ClassBaseLevel::arrGameObjects)
            if (std::dynamic_pointer_cast<T>(o)) ++n;
        return n;
    }
};
