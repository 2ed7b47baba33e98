#pragma once
// A breakable body: the first normal impulse of each solved contact is compared with a break
// threshold and a crack threshold; a crack shows frame 2 and halves the strength; a break turns the
// pieces drawn in the shard frame of the art into shard bodies thrown outward. The level collects
// the shards right after this body's update in the pass in which it broke.
#include <optional>
#include <string>
#include <vector>

#include "src/Tela/ClassBaseBody.h"

class ClassOscolok;

class ClassDestroyTelo : public ClassBaseBody {
public:
    ClassDestroyTelo* asBreakable() override { return this; }
    explicit ClassDestroyTelo(std::string name = "");

    bool isDestroy = false;
    // Unset thresholds compare false with everything.
    std::optional<double> criticEn, criticForCrackEn;
    bool isMakesCrack = false;
    bool isCrack = false;
    bool isFixCrack = false;
    int waitSreskEn = 40;
    int frameWithOscolok = 2;
    bool isOskolokCollision = false;
    bool isBreak = false;
    int pauseBreak = 0;
    bool isReadyToGiveFragments = false;
    bool isDestroyAfterGiveOskolok = true;
    bool isFire = false;
    // The shard pieces with their places in the art, in child order.
    struct Piece {
        std::shared_ptr<rt::MovieClip> clip;
        rt::Point position;
        double rotation = 0;
    };
    std::vector<Piece> arrMovieFragments;
    std::vector<rt::Point> arrPointsOsk;
    b2Vec2 centerBody{0, 0};

    void setDestroy(bool breakable, double threshold = 15, bool makesCrack = false, int shardFrame = 2,
                    bool shardCollision = false);
    void createPhysicShape() override;
    virtual void actionAfterInitOskolok();
    void setPostSolveContact(ClassBaseBody* other, b2Contact* contact, const b2ContactImpulse* impulse) override;
    virtual void setAnaliseUdar(ClassBaseBody* other);
    virtual void setCrack();
    virtual void setBreak(int pause = 0);
    void setSoundsProperties(const std::string& name, double loud = 9, double quiet = 0.5, double volume = 1, int pause = 10);
    void playSoundContact();
    void update() override;
    std::vector<std::shared_ptr<ClassOscolok>> getFragments();
    void destroy() override;

    // The outward points for F pieces, in hand-out order.
    static std::vector<rt::Point> outwardPoints(int count);

private:
    void collectPieces();
    void onBreakFrame(rt::Event& e);

    struct ContactSound {
        std::string name;
        double loud = 9, quiet = 0.5, volume = 1;
        int pause = 10;
        int startDelay = 10;
        int pauseLeft = 10;    // counted down while a sound is pending; set back to the pause
        bool pending = false;  // a sound has played and the pause has not run out yet
        double impulse = 0;
    };
    std::optional<ContactSound> sound_;
};
