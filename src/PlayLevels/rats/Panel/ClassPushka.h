#pragma once
// The cannon: a launcher with a turning barrel, made from bodies named "baza". It stays a direct
// child of the level, below the field's catch layer, so only its parts outside the field can be
// pressed. Press on it, leave it, and the barrel follows the pointer; a release on the level fires
// the queue's next core. It plays no sound, tells no hint and alerts no rat.
#include <memory>

#include "runtime/events/MouseEvent.h"
#include "src/Tela/ClassBaseGameObject.h"

class ClassBaseBomb;
class ClassControlTrace;

class ClassPushka : public ClassBaseGameObject {
public:
    static constexpr const char* SHOT = "SHOT";

    explicit ClassPushka(std::string name);
    ~ClassPushka() override;

    std::shared_ptr<rt::MovieClip> movieDulo;
    std::unique_ptr<ClassControlTrace> objectTrace;
    std::shared_ptr<ClassBaseBomb> objectBomb;
    rt::Point startPointBorBomb, pointMouse;
    bool hasStartPoint = false;

    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    void setOptions(const rt::XmlElement& element) override;
    void init() override;
    rt::Point getVecForseForBomb() const;
    void rotateDulo(rt::Event& e);
    // A release on the level: the shot.
    void shoot();
    void destroy() override;

private:
    void onPress(rt::MouseEvent& e);
    void onOut(rt::MouseEvent& e);
    void onUpSelf(rt::MouseEvent& e);
    void onUpLevel(rt::MouseEvent& e);
    void endAim();
    std::weak_ptr<rt::DisplayObjectContainer> level_;
};
