#pragma once
// The badge tracker of one screen: one badge per row of the definition table, restored from the
// progress store, advanced by reports, announced with a pop-up when opened, saved after each report.
#include <memory>
#include <string>
#include <vector>

#include "runtime/events/EventDispatcher.h"

class ClassBaseBadge;
class ClassDisplayBadges;
namespace rt {
class DisplayObjectContainer;
}

class ClassControllBadges : public rt::EventDispatcher {
public:
    static constexpr const char* OPEN_BADGE = "OPEN_BADGE";

    std::shared_ptr<ClassDisplayBadges> displayBadges;
    std::vector<std::unique_ptr<ClassBaseBadge>> arrObjectBadges;

    explicit ClassControllBadges(const std::shared_ptr<rt::DisplayObjectContainer>& parent);
    ~ClassControllBadges() override;

    void updateBadges(double level, const std::string& eventName, int value = 0);
    void clearBadgiesCounterWhereEventInOneLevel();
    void destroy();

private:
    void save(const ClassBaseBadge& badge);
};
