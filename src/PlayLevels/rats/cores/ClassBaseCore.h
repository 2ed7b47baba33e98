#pragma once
// The older projectile base: it never breaks; it marks its first solved contact, counts its
// contacts, keeps its current and last position, and lowers a first-contact pause from 30. No
// built-in level fires these.
#include "src/Tela/ClassLevelObject.h"

class ClassBaseCore : public ClassLevelObject {
public:
    using ClassLevelObject::ClassLevelObject;

    bool isFirstContact = false;
    int countContacts = 0;
    int pauseFirstContact = 30;
    bool isAllowTimer = false;
    bool isOnLevel = true;
    rt::Point curPosition, lastPosition;

    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    void setBreak(int pause = 0) override {}
    void setPostSolveContact(ClassBaseBody* other, b2Contact* contact, const b2ContactImpulse* impulse) override;
    void update() override;

protected:
    virtual void beforeFirstContact() {}
    virtual void afterFirstContact() {}
};
