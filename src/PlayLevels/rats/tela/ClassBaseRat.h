#pragma once
// A rat: the target of every level. It picks its labelled animations by priority, watches each
// shot, coughs and dies in gas, follows the smell of cheese, catches and spreads infection, feels
// pain in knives, fire and traps, squeals when a board falls on its head, and dies once: flung up
// and sideways, passing through everything, out of the field.
//
// Its per-frame trackers (alert, cough, smell, incubation, infection, hard hit, death layer) are
// listeners of their own beside the level's pass.
#include <memory>
#include <string>
#include <vector>

#include "runtime/events/Event.h"
#include "src/Tela/ClassLevelObject.h"
#include "src/Tela/ObjectRegistry.h"

class ClassCoreChees;
class ClassAromat;
class ClassZaraza;
class ClassSoundCompleted;

class ClassBaseRat : public ClassLevelObject {
public:
    ClassBaseRat* asRat() override { return this; }
    // Every rat made and not yet destroyed, alive or dead.
    static inline ObjectRegistry<ClassBaseRat> arrRats;
    // Side of the next death fling; flips before each death (the first goes left).
    static inline int coursDie = 1;
    // Alternates the rats' looks: 2, 1, 2, 1, ...
    static inline int numFramePart = 1;

    static constexpr const char* KASHEL = "KASHEL";
    static constexpr const char* CHIH = "CHIH";
    static constexpr const char* VIZG = "VIZG";
    static constexpr const char* NASTOROZHENNOST = "NASTOROZHENNOST";
    static constexpr const char* HUH = "HUH";
    static constexpr const char* SMEH = "SMEH";
    static constexpr const char* SMERT = "SMERT";
    static constexpr const char* MORG = "MORG";
    static constexpr const char* STAT = "STAT";
    static constexpr const char* AROMAT = "AROMAT";
    static constexpr const char* EAT = "EAT";

    explicit ClassBaseRat(std::string name);
    ~ClassBaseRat() override;

    int priotity = 0;
    bool isDie = false;
    bool isOutOfScreen = false;
    bool isWaitDie = false;
    bool isAnimBol = false;
    int timerBol = 45;
    // Updates at rest since a pain source last touched the rat while it is in pain.
    int updatesSincePain = 0;
    // A rat in pain that has lain still this long with nothing hurting it dies of its wounds.
    static constexpr int kPainOutlives = 90;
    bool isSoundAllBol = false;
    int timeInSmoke = 0;
    bool isSmokeHere = false;
    bool isKashel = false, isNastorozh = false, isAromat = false;
    std::shared_ptr<ClassCoreChees> objectChees;
    bool isZaraza = false;
    int pauseBeforZaraza = 30;
    int timerInZaraza = 0;
    std::shared_ptr<ClassZaraza> objectArea;
    bool isBombJoint = false;
    int timerBreak = 0;
    std::string numSmert;
    bool isAnimDie = false;
    int timeDie = 0;
    // The current cough or sneeze sound, and the one pain sound.
    std::shared_ptr<ClassSoundCompleted> soundKashel, soundBol;

    // True if any rat is waiting to die (the level cannot be lost by standstill meanwhile).
    static bool getIsWaitDie();
    // Makes the rat kinds known to the object factory (idempotent).
    static void registerRats();

    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    void update() override;

    // Called on every rat right after each shot.
    void playNastorozhen();
    // The cheese that touched the rat.
    void eat();
    void setBombJoint() override;
    void setEffectFromBomb(const std::vector<b2Vec2>& points) override;
    void setZaraza();
    // A trap jaw's spikes touch the rat (every update while they do).
    void setEffectFromKapkan();
    void setAnaliseUdar(ClassBaseBody* other) override;
    bool shouldCollide(ClassBaseBody* other) override;
    void getIsOutOfScreen() override;
    void setBreak(int pause = 0) override;
    void destroy() override;

    // Requests an animation; the label plays only when the request outranks the one shown.
    void playAnim(const std::string& request);
    // The label and priority of a request; an empty label when the request is unknown.
    static std::pair<std::string, int> requestLabel(const std::string& request, const std::string& numSmert = "");
    void showAnim();
    void playKashel();
    void playAromat();
    bool getIsInSmoke();
    // Out of the smoke and no longer coughing: the cough's hold on isWaitDie ends.
    void letCoughGo();
    std::shared_ptr<ClassAromat> getIsInAromat();
    void glazaToPoint(const rt::Point& p);
    void nogiToPoint(const rt::Point& p);
    void testKnifeContact();
    void testFireContact();
    void testZaraza();
    virtual void setJumpFromFire() {}
    void setDie();
    // True while the rat stands inside a jar (no smoke, no smell).
    bool isProtectedByJar() const;

protected:
    void showBol(int cost, const char* firstSound, double volume);
    void startBolSound(const char* name, double volume);
    void stopSounds();
    void stopTrackers();

private:
    void onNastorozhFrame(rt::Event& e);
    void onKashelFrame(rt::Event& e);
    void onAromatFrame(rt::Event& e);
    void onIncubationFrame(rt::Event& e);
    void onZarazaFrame(rt::Event& e);
    void onBreakRatFrame(rt::Event& e);
    void onDieFrame(rt::Event& e);
    void stopZaraza();

    
    bool incubating_ = false, infectedTimer_ = false, breakTimer_ = false, dieTimer_ = false;
    bool coughHold_ = false;  // the cough set isWaitDie
};
