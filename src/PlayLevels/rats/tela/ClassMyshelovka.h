#pragma once
// The mouse trap: two jaw bodies on a hinge locked open. The first report of either jaw's spike
// zones drives the hinge shut by a motor for 80 updates; then it is locked where the jaws stand.
#include <box2d/box2d.h>

#include <memory>

#include "src/Tela/ClassBaseGameObject.h"

class ClassPartMyshelovka;

class ClassMyshelovka : public ClassBaseGameObject {
public:
    explicit ClassMyshelovka(std::string name);
    ~ClassMyshelovka() override;

    std::shared_ptr<ClassPartMyshelovka> partM1, partM2;
    b2RevoluteJoint* joint = nullptr;
    b2Vec2 pJoint{0, 0};
    bool isStartWas = false;
    bool isMovieSh = false;
    int timerStart = 80;

    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    void init() override;
    void update() override;
    // A new hinge between the jaws; the caller destroys the old one first.
    void setJoint(bool limit, bool motor);
    void destroy() override;

private:
    void destroyJoint();
};
