#pragma once
// The badges screen: 15 plates in rows of three, open or closed, each with its title.
#include <optional>
#include <vector>

#include "src/StructureGame/ClassBaseStructureGameElement.h"
#include "src/shell/BadgeRecord.h"

namespace rt {
class MouseEvent;
}

class ClassShowBadges : public ClassBaseStructureGameElement {
public:
    static constexpr const char* MENU = "MENU";
    static constexpr const char* LEVEL = "LEVEL";
    double numSelectedLevel = 0;

    explicit ClassShowBadges(const std::vector<std::optional<BadgeRecord>>& records);
    int getNumLevel() const { return int(numSelectedLevel); }
    void destroy() override;

private:
    void goMenu(rt::MouseEvent& e);
};
