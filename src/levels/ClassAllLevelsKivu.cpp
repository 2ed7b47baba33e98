/*
 * Builds the level set from the embedded files: texts() picks and orders them by name, and
 * levelsKivu() parses each text and, on request, stores the results. A document's place in the
 * list is its level number less one, so both methods take care to keep places steady.
 */
#include "src/levels/ClassAllLevelsKivu.h"

#include <algorithm>

#include "runtime/core/EmbeddedData.h"
#include "runtime/core/Trace.h"
#include "src/shell/ClassFlags.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/GameData.h"

namespace {
constexpr std::string_view kPrefix = "levels/level_";
}  // namespace

std::vector<std::string> ClassAllLevelsKivu::texts() {
    installGameData();
    std::vector<std::string> names;
    for (const std::string& n : rt::EmbeddedData::names())
        if (n.compare(0, kPrefix.size(), kPrefix) == 0) names.push_back(n);
    // File names carry zero-padded numbers, so name order is set order.
    std::sort(names.begin(), names.end());
    // unique drops only equal neighbours, so it needs the sort above. A name listed twice would
    // otherwise shift every later level by one.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::vector<std::string> out;
    for (const std::string& n : names) {
        const rt::EmbeddedFile* f = rt::EmbeddedData::find(n);
        out.emplace_back(reinterpret_cast<const char*>(f->data), f->size);
    }
    return out;
}

std::vector<rt::XmlDocument> ClassAllLevelsKivu::levelsKivu() {
    std::vector<rt::XmlDocument> list;
    for (const std::string& text : texts()) {
        std::string reason;
        std::optional<rt::XmlDocument> doc = rt::XmlDocument::parse(text, &reason);
        if (!doc) {
            rt::trace("built-in level " + std::to_string(list.size() + 1) + " does not parse: " + reason);
            doc.emplace("xml");
        }
        list.push_back(std::move(*doc));
    }
    // Saving waits until the whole list is parsed; list[0] goes to slot 1.
    if (ClassFlags::isSaveLevelsFromCodeToShara)
        for (std::size_t i = 0; i < list.size(); ++i) ClassSetDataGame::saveXMLLevelToShara(list[i], double(i + 1));
    // Each lookup in ClassAllLevels rebuilds the set, so without this reset each one would store
    // all the levels again.
    ClassFlags::isSaveLevelsFromCodeToShara = false;
    return list;
}
