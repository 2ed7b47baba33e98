#pragma once
// Glass: cracks above half its strength (frame 3) and shatters above its strength. Only a stone
// breaks glass without a strength; other cores never break it by impact; a sticky bomb's blast
// always does. Breaks sound "steklo_2".."steklo_5" in turn for the whole run.
#include "src/Tela/ClassLevelObject.h"

class ClassSteklo : public ClassLevelObject {
public:
    // Shared by all glass for the whole run; never reset.
    static inline int countSoundBreak = 0;

    explicit ClassSteklo(std::string name = "");

    // Updates left during which a crack is silent.
    int pauseSoundCrack = 20;

    void construct() override;
    void setOptions(const rt::XmlElement& element) override;
    void setAnaliseUdar(ClassBaseBody* other) override;
    void setEffectFromBomb(const std::vector<b2Vec2>& points) override;
    void setCrack() override;
    void setBreak(int pause = 0) override;
    void update() override;
    virtual void playSoundIfBreak();
};
