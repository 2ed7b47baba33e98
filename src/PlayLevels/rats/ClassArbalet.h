#pragma once
// The crossbow: a press on the field makes the nearest crossbow aim with the queue's first core;
// beyond 50 px it turns toward the pointer and shows the trajectory preview; a release beyond
// 50 px fires the core toward the aim point with a power growing with the distance, a release
// within 50 px cancels the aim. With the core panel in place of the queue, the level hands the
// crossbow the chosen core itself (setStartAim), which is then the picture aimed and the core fired.
#include <memory>
#include <vector>

#include "runtime/events/MouseEvent.h"
#include "src/Tela/ClassBaseGameObject.h"
#include "src/Tela/ObjectRegistry.h"

class ClassBaseBomb;
class ClassControlTrace;

class ClassArbalet : public ClassBaseGameObject {
public:
    static constexpr const char* SHOT = "SHOT";

    static inline ObjectRegistry<ClassArbalet> arrArb;
    // The core fired last; rats follow it with their eyes while it is live.
    static inline std::shared_ptr<ClassBaseBomb> objectBomb;
    static inline bool isEndCores = false;
    static inline bool isSomeAim = false;
    static inline std::shared_ptr<rt::DisplayObject> movieBomb;

    explicit ClassArbalet(std::string name);

    bool isAim = false;
    std::unique_ptr<ClassControlTrace> objectTrace;
    std::weak_ptr<rt::DisplayObjectContainer> spriteForMouseUp;
    rt::Point pointMouse;
    rt::Point startPointBorBomb;
    bool isMouseOutArbalet = false;
    bool isRotate = false;

    ~ClassArbalet() override;
    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    void setOptions(const rt::XmlElement& element) override;
    void init() override;

    static void setPress(const rt::Point& point);
    // Panel mode: the crossbow nearest to the point aims with this core as its picture.
    static void setStartAim(const std::shared_ptr<ClassBaseBomb>& core, const rt::Point& point);
    static std::shared_ptr<ClassArbalet> getNeastArbalet(const rt::Point& point);

    rt::Point getVecForseForBomb() const;
    // The rotation (degrees) that points this crossbow at p.
    double rotationTo(const rt::Point& p) const;
    // The pointer's current place in the level.
    static rt::Point pointerPosition();

    void startAim(const std::shared_ptr<rt::DisplayObject>& picture);
    void rotateArb(rt::Event& e);
    // The level's release, at a point in stage coordinates.
    void release(const rt::Point& point);
    void update() override;
    void destroy() override;

private:
    void onFrame(rt::Event& e);
    void onLevelFrame(rt::Event& e);
    void onLevelUp(rt::MouseEvent& e);
    void shot();
    void endAim();
    // Ends, without a shot, any aim still on before a new one starts.
    static void endOpenAims();
    rt::Point markPosition() const;
    // The panel's core this crossbow aims with; none when it aims with a picture of the queue's.
    std::shared_ptr<ClassBaseBomb> panelCore_;
    bool listening_ = false, distanceListening_ = false;
};
