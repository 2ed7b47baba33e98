#pragma once
// The base of play levels: takes the level number and starting score, fetches the level document
// and builds it into game objects, walks its objects once per pass, appends the objects made
// during a pass, keeps the score and reports through one event "EVENT_LEVEL" whose reason stands
// in nameCurEvent. Exactly one level exists at a time; the object lists are static so that game
// objects can queue new objects.
//
// Construction has two phases: the constructor only makes the object, build() runs the
// construction steps. Derived levels extend build() and do their own set-up before calling the
// base (layers first, then the world), so the objects of the document find both.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/services/XmlDocument.h"
#include "src/PlayLevels/BaseLevels/ClassMouseEvents.h"

class ClassBaseGameObject;
class ClassHelpTextLevel;

class ClassBaseLevel : public ClassMouseEvents {
public:
    static constexpr const char* EVENT_LEVEL = "EVENT_LEVEL";
    static constexpr const char* LEVEL_WIN = "LEVEL_WIN";
    static constexpr const char* LEVEL_LOSE = "LEVEL_LOSE";
    static constexpr const char* LEVEL_CHANGESCORE = "LEVEL_CHANGESCORE";
    static constexpr const char* LEVEL_RESET = "LEVEL_RESET";
    static constexpr const char* LEVEL_NEXT = "LEVEL_NEXT";
    static constexpr const char* LEVEL_SHOOT = "LEVEL_SHORT";
    static constexpr const char* CLICK = "CLICK";
    // The level stopped playing, or never started: stopReason says why.
    static constexpr const char* LEVEL_STOP = "LEVEL_STOP";
    // A frame slower than this is too slow; so many in a row, or one frame slower than the hopeless
    // figure, stop the level (far beyond any real level: a frame has 33 ms).
    static constexpr double kSlowFrameMs = 500;
    static constexpr int kSlowFramesInARow = 3;
    static constexpr double kHopelessFrameMs = 2000;
    // Whether the current displayed frame has run hopelessly long (checked now and then, so cheap
    // to ask often). The physics then stops taking contacts, so the step ends soon, and the level
    // stops once the frame is over.
    static bool frameHopeless();
    static constexpr const char* kNoClassTrace = "Не найден класс для объекта игры ";

    using ObjectList = std::vector<std::shared_ptr<ClassBaseGameObject>>;
    static inline ObjectList arrGameObjects;
    static inline ObjectList arrNewObjectGame;
    static inline int numLevel = 0;
    // A copy of the document's last `setting` element (its root), or nothing.
    static inline std::optional<rt::XmlDocument> settingLevel;
    static inline double xL = 0, yL = 0;

    std::string nameCurEvent;
    // Why the level does not play ("" while it does): its document was over a limit, or its frames
    // were far too heavy. Such a level runs no passes and gives no verdict.
    std::string stopReason;
    double scores = 0;
    bool isLevelOver = false;
    // Which way the level went: set by the verdicts, and by the developer's skip to the next level.
    bool isLevelWin = false;
    bool isLevelLose = false;
    bool isStartListenenKeys = false;
    bool isTimeOver = false;
    std::optional<rt::XmlDocument> xmlLevel;
    // The help-text overlay: made and started above the document's objects while building, removed
    // and destroyed first when the level is destroyed.
    std::shared_ptr<ClassHelpTextLevel> objectHelpTextLevel;
    std::shared_ptr<rt::Sprite> sptiteForScoreTable;
    std::shared_ptr<rt::Sprite> sptiteForFon;

    ClassBaseLevel();
    ~ClassBaseLevel() override;

    // The construction steps: lists emptied, number and score taken, document fetched and built.
    virtual void build();
    // The level document: slot 0 for level 0, else the built-in one (or slot n when levels do
    // not come from the program).
    std::optional<rt::XmlDocument> loadDocument();

    void sendScoreTable(const std::vector<std::shared_ptr<rt::DisplayObject>>& list);
    void setOverScoreTable();
    virtual void addToStage(rt::Event& e);
    virtual void mouseOverMenu() {}
    virtual void mouseOutMenu() {}
    // One walk over the objects (derived levels step the world first).
    void update() override;
    virtual void addNewGameObjects();
    virtual void checkKeys() {}
    virtual void destroyGameObject(const std::shared_ptr<ClassBaseGameObject>& object);
    virtual void updateGameObject(const std::shared_ptr<ClassBaseGameObject>& object);
    virtual void setCountStars(int stars) {}
    void saveXMLStrLevel();
    std::string getEvent() const { return nameCurEvent; }
    virtual void setReset();
    virtual void setLose();
    virtual void setWin();
    virtual void setOver();
    virtual void screenScoreStop() {}
    virtual void setChangeScores(double delta);
    virtual void setNextLevel();
    double getScores() const { return scores; }
    virtual void parseLevel();
    void mouseDown(rt::MouseEvent& e) override;
    void destroy() override;

protected:
    // Milliseconds since the current displayed frame's passes began.
    static double frameMs();
    // The win is reported to the play screen's badge tracker here (the play screen fills it in).
    virtual void reportWinToBadges() {}
    void send(const char* reason);

private:
    void onFrame(rt::Event& e);
    void stopPlay(const std::string& reason);
    int slowFrames_ = 0;
    static inline std::chrono::steady_clock::time_point frameStart_;
    static inline bool hopeless_ = false, inFrame_ = false;
    void buildBody(const rt::XmlElement& element);
};
