#pragma once
// Pieces of level documents for tests, and the level's objects found by kind and body name; test
// fixtures take them as a base.
#include <memory>
#include <string>

#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/Tela/ClassBaseGameObject.h"

struct LevelObjects {
    static std::string body(const std::string& name, double x, double y, double w, double h, const std::string& more = "") {
        return "<body name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
               std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" " + more + "/>";
    }
    static std::string bodies(const std::string& inner) { return "<bodies>" + inner + "</bodies>"; }
    // A whole document of one `jopa` holding these bodies (and settings).
    static std::string document(const std::string& inner, const std::string& fon = "1") {
        return "<xml><jopa fon=\"" + fon + "\">" + inner + "</jopa></xml>";
    }

    // The nth object of the level of that kind and body name.
    template <class T>
    static std::shared_ptr<T> find(const std::string& name, int nth = 0) {
        for (const auto& o : ClassBaseLevel::arrGameObjects)
            if (auto t = std::dynamic_pointer_cast<T>(o); t && t->nameMovie == name && nth-- == 0) return t;
        return nullptr;
    }

    template <class T>
    static int count() {
        int n = 0;
        for (const auto& o : ClassBaseLevel::arrGameObjects)
            if (std::dynamic_pointer_cast<T>(o)) ++n;
        return n;
    }
};
