#pragma once
// The core panel: five buttons (gas, stone, bomb, cheese, vial) whose counts come from the level's
// last core list; it turns the buttons' reports into its own events. Used only when the play
// level's isAutoSelect is off, which nothing in the game does.
#include <memory>
#include <optional>
#include <vector>

#include "runtime/services/XmlDocument.h"
#include "src/PlayLevels/rats/Panel/ClassBaseButCore.h"

class ClassPanel : public ClassBaseGameObject {
public:
    static constexpr const char* SELECTED = "EVENT_SELECTED";
    static constexpr const char* UNSELECTED = "EVENT_UNSELECTED";
    static constexpr const char* OVER_BTN = "OVER_BTN";
    static constexpr const char* OUT_BTN = "OUT_BTN";

    explicit ClassPanel(std::optional<rt::XmlDocument> setting = std::nullopt);

    std::vector<std::shared_ptr<ClassBaseButCore>> arrBtn;

    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    void setEvent(ClassBaseGameObject* sender, const std::string& what) override;
    ClassBaseButCore::CoreClass getClassSelectedButton() const;
    void clearBtn();
    bool getIsExistOpenBtn() const;
    void destroy() override;

private:
    std::optional<rt::XmlDocument> setting_;
};
