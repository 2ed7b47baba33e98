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
    static constexpr const char* kNoClassTrace = "Не найден класс для объекта игры ";

    using ObjectList = std::vector<std::shared_ptr<ClassBaseGameObject>>;
    static inline ObjectList arrGameObjects;
    static inline ObjectList arrNewObjectGame;
    static inline int numLevel = 0;
    // A copy of the document's last `setting` element (its root), or nothing.
    static inline std::optional<rt::XmlDocument> settingLevel;
    static inline double xL = 0, yL = 0;

    std::string nameCurEvent;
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
    // The win is reported to the play screen's badge tracker here (the play screen fills it in).
    virtual void reportWinToBadges() {}
    void send(const char* reason);

private:
    void onFrame(rt::Event& e) { update(); }
    void buildBody(const rt::XmlElement& element);
};
