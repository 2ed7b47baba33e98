#pragma once
// The built-in level set as plain data for the tests that look at the whole set: every document's
// level attributes, bodies and core list, read once per test program.
//
// The documents are the ones compiled into the game. For trying a set that is not compiled in yet,
// RATS_LEVEL_SET_DIR may name a folder of level_NN.xml files, which are read instead.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/services/XmlDocument.h"
#include "src/program/LevelSource.h"
#include "src/levels/ClassAllLevelsKivu.h"

namespace builtin_set {

// Documents of the full set: levels 1 to 30 of the game and positions 31 to 47 for the editor's library.
constexpr int kDocuments = 47;
constexpr int kGameLevels = 30;

struct Body {
    std::map<std::string, std::string> attrs;
    std::string name;

    bool has(const std::string& key) const { return attrs.count(key) > 0; }
    const std::string& text(const std::string& key) const {
        static const std::string none;
        auto it = attrs.find(key);
        return it == attrs.end() ? none : it->second;
    }
    // The attribute as a number; 0 when it is absent (as the game reads it).
    double num(const std::string& key) const { return has(key) ? std::strtod(text(key).c_str(), nullptr) : 0; }
};

struct Document {
    int position = 0;             // 1-based place in the set
    std::string parseError;       // empty when the text is a well-formed document
    std::string rootName;
    int levelElements = 0;        // `jopa` children of the root
    int bodiesElements = 0;       // `bodies` children of the (first) `jopa`
    int settingElements = 0;      // `setting` children of the (first) `jopa`
    int coreElements = 0;         // `core` children of the (first) setting
    std::map<std::string, std::string> level;  // attributes of the first `jopa`
    std::map<std::string, std::string> core;   // attributes of the first `core`
    std::vector<Body> bodies;                  // in document order

    std::string attr(const std::string& key) const {
        auto it = level.find(key);
        return it == level.end() ? std::string() : it->second;
    }
    int count(const std::string& name) const {
        return int(std::count_if(bodies.begin(), bodies.end(), [&](const Body& b) { return b.name == name; }));
    }
};

inline std::map<std::string, std::string> attributesOf(const rt::XmlElement& e) {
    std::map<std::string, std::string> out;
    for (auto& [k, v] : e.attributes()) out[k] = v;
    return out;
}

inline Document readDocument(int position, const std::string& text) {
    Document d;
    d.position = position;
    std::string reason;
    std::optional<rt::XmlDocument> doc = rt::XmlDocument::parse(text, &reason);
    if (!doc) {
        d.parseError = reason.empty() ? "not well formed" : reason;
        return d;
    }
    rt::XmlElement root = doc->root();
    d.rootName = root.name();
    std::vector<rt::XmlElement> levels = root.children("jopa");
    d.levelElements = int(levels.size());
    if (levels.empty()) return d;
    rt::XmlElement jopa = levels.front();
    d.level = attributesOf(jopa);
    std::vector<rt::XmlElement> bodies = jopa.children("bodies");
    std::vector<rt::XmlElement> settings = jopa.children("setting");
    d.bodiesElements = int(bodies.size());
    d.settingElements = int(settings.size());
    for (const rt::XmlElement& list : bodies)
        for (const rt::XmlElement& e : list.children("body")) {
            Body b;
            b.attrs = attributesOf(e);
            b.name = b.text("name");
            d.bodies.push_back(std::move(b));
        }
    if (!settings.empty()) {
        std::vector<rt::XmlElement> cores = settings.front().children("core");
        d.coreElements = int(cores.size());
        if (!cores.empty()) d.core = attributesOf(cores.front());
    }
    return d;
}

// The texts of the set, in set order: from RATS_LEVEL_SET_DIR when it is set, else compiled in.
inline std::vector<std::string> setTexts() {
    const char* dir = std::getenv("RATS_LEVEL_SET_DIR");
    if (!dir || !*dir) return ClassAllLevelsKivu::texts();
    std::vector<std::filesystem::path> files;
    std::error_code error;  // an unreadable folder holds no documents
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        std::string n = entry.path().filename().string();
        if (n.rfind("level_", 0) == 0 && entry.path().extension() == ".xml") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> texts;
    for (const auto& f : files) texts.push_back(LevelSource::readText(f.string()));
    return texts;
}

inline const std::vector<std::string>& texts() {
    static const std::vector<std::string> all = setTexts();
    return all;
}

inline const std::vector<Document>& documents() {
    static const std::vector<Document> all = [] {
        std::vector<Document> out;
        for (std::size_t i = 0; i < texts().size(); ++i) out.push_back(readDocument(int(i) + 1, texts()[i]));
        return out;
    }();
    return all;
}

inline bool isComplete() { return int(texts().size()) >= kDocuments; }

inline std::string incompleteReason() {
    const char* dir = std::getenv("RATS_LEVEL_SET_DIR");
    std::string from = dir && *dir ? "the folder " + std::string(dir) : "the built-in set";
    return from + " holds " + std::to_string(texts().size()) + " documents; the set's figures are checked once all " +
           std::to_string(kDocuments) + " are in";
}

// "Level 7", "position 34": how a failure names the document.
inline std::string where(int position) {
    return position <= kGameLevels ? "level " + std::to_string(position) : "position " + std::to_string(position);
}

}  // namespace builtin_set
