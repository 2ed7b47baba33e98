#pragma once
// Shows a level's tutorial hints one at a time in document order: the first when the level is
// built, the next at each aim and each shot; after the last one is hidden no hint shows again.
#include <memory>
#include <vector>

class ClassHint;

class ClassControlHint {
public:
    static inline std::vector<std::shared_ptr<ClassHint>> arrHints;
    static inline bool isShowAll = true;
    static inline int numCurHint = 0;
    static inline bool isTrueWay = true;

    static void addHint(const std::shared_ptr<ClassHint>& hint);
    static void showNextHint();
    static void hideCurrentHint();
    static void destroy();
};
