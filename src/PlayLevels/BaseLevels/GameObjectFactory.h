#pragma once
// Makes game objects by class name, as the body-name tables name them. The framework's kinds are
// known from the start; gameplay kinds register themselves with add() before a level is built.
// A class name without a maker gives nothing, and the level builder skips the body.
#include <functional>
#include <memory>
#include <string>

class ClassBaseGameObject;

class GameObjectFactory {
public:
    using Maker = std::function<std::shared_ptr<ClassBaseGameObject>(const std::string& bodyName)>;

    static std::shared_ptr<ClassBaseGameObject> create(const std::string& className, const std::string& bodyName);
    static bool has(const std::string& className);
    // Adds or replaces the maker of a class.
    static void add(const std::string& className, Maker maker);
    static void remove(const std::string& className);
};
