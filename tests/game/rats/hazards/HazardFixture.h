#pragma once
// Hazards, materials and joints in small level documents on the game's own art, played by the game
// as the editor's working level, with the level's frames stepped by the runtime.
#include <box2d/box2d.h>

#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"
#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/Tela/ClassDestroyTelo.h"
#include "support/GameFixture.h"
#include "support/LevelObjects.h"

class HazardFixture : public GameFixture, protected LevelObjects {
protected:
    // Plays a level of these bodies (and settings) inside one `jopa`; at its frame 0.
    void build(const std::string& inner) { playDocument(document(inner)); }

    // Frames run until the object's life ends, at most `limit`; how many ran.
    int framesUntilEnded(const ClassMouseEvents& object, int limit = 50) {
        int n = 0;
        while (object.isLive && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }

    // A solved contact with this impulse, as the world reports it.
    static void hit(ClassDestroyTelo& body, float impulse, ClassBaseBody* partner = nullptr) {
        b2ContactImpulse i{};
        i.normalImpulses[0] = impulse;
        i.count = 1;
        body.setPostSolveContact(partner, nullptr, &i);
    }
};
