// Rats meeting the hazards: knives impale, fire burns, a trap's spikes hurt and its jaws snap.
#include "game/rats/hazards/HazardFixture.h"

#include "src/PlayLevels/rats/tela/ClassBaseRat.h"
#include "src/PlayLevels/rats/tela/ClassKnifes.h"
#include "src/PlayLevels/rats/tela/ClassMyshelovka.h"

namespace {

// Level pieces in raw XML and a way to follow the single rat through the static rat list.
class RatHazards : public HazardFixture {
protected:
    // Centred at 300 and 20 high, so its top is at 290; a 30 high rat placed at 270 starts with
    // its feet at 285, just above it.
    static std::string floor() {
        return "<body name=\"t_pol\" x=\"345\" y=\"300\" width=\"600\" height=\"20\" density=\"0\" friction=\"0.5\"/>";
    }
    static std::string rat(double x, double y) {
        return "<body name=\"ratrat\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
               "\" width=\"40\" height=\"30\" density=\"1\" friction=\"0.5\" restitution=\"0.1\"/>";
    }
    // Looks the rat up afresh on each call and gives null when the list is empty, so tests assert
    // it before use.
    static std::shared_ptr<ClassBaseRat> theRat() { return ClassBaseRat::arrRats.empty() ? nullptr : ClassBaseRat::arrRats[0]; }

    // Frames until the rat dies (or the limit); the number of frames.
    int untilDead(int limit) {
        int n = 0;
        // Also stops when the rat leaves the list, so the count alone does not prove a death;
        // callers check isDie afterwards.
        while (n < limit && theRat() && !theRat()->isDie) {
            frames(1);
            ++n;
        }
        return n;
    }
};

}  // namespace

TEST_F(RatHazards, KnivesKill) {
    build("<bodies>" + floor() + rat(200, 270) +
          "<body name=\"t_knife\" x=\"200\" y=\"270\" width=\"80\" height=\"60\" density=\"0\"/></bodies>");
    ASSERT_TRUE(theRat());
    // The knife covers the rat from the start but does not collide with it, so the rat is not
    // pushed out before it dies.
    EXPECT_FALSE(theRat()->shouldCollide(ClassKnifes::arrKnifes.at(0).get()));
    untilDead(100);
    ASSERT_TRUE(theRat());
    EXPECT_TRUE(theRat()->isDie);
}

TEST_F(RatHazards, FireBurns) {
    build("<bodies>" + floor() + rat(200, 270) + "<body name=\"t_fire\" x=\"200\" y=\"270\" width=\"120\" height=\"80\"/></bodies>");
    ASSERT_TRUE(theRat());
    frames(2);
    EXPECT_TRUE(theRat()->isWaitDie) << "in pain";
    untilDead(200);
    EXPECT_TRUE(theRat()->isDie);
}

TEST_F(RatHazards, TrapSnapsShutOnARat) {
    // The trap is given its clip's own size, so the art is not stretched.
    auto clip = PlayArt::copy(PlayArt::Library::PlayField, "myshelovka");
    std::string trap = "<body name=\"myshelovka\" x=\"300\" y=\"284\" width=\"" + std::to_string(clip->width()) +
                       "\" height=\"" + std::to_string(clip->height()) + "\"/>";
    build("<bodies>" + floor() + trap + rat(290, 250) + "</bodies>");
    // Stays valid because the level's object list owns the trap while the frames run.
    ClassMyshelovka* snapped = nullptr;
    for (const auto& o : ClassBaseLevel::arrGameObjects)
        if (auto t = std::dynamic_pointer_cast<ClassMyshelovka>(o)) snapped = t.get();
    ASSERT_TRUE(snapped);
    int n = 0;
    // The rat starts above the trap and has to fall onto it first; the limit ends the wait if it
    // never snaps.
    while (!snapped->isStartWas && n < 80) {
        frames(1);
        ++n;
    }
    EXPECT_TRUE(snapped->isStartWas);
    frames(5);
    ASSERT_TRUE(theRat());
    EXPECT_TRUE(theRat()->isWaitDie) << "the spikes hurt it";
}
