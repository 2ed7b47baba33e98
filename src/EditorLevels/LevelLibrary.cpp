/*
 * Turns slot numbers into store keys and finds the run's length by probing from slot 1 upward. No
 * count or name is cached, so each query reads the store again and sees the latest write at once.
 */
#include "src/EditorLevels/LevelLibrary.h"

#include "runtime/services/Store.h"
#include "src/EditorLevels/ClassDoLevel.h"
#include "src/shell/ClassSetDataGame.h"

namespace {
std::string slotKey(int n) { return "xmlLevel_" + std::to_string(n); }
}  // namespace

std::optional<rt::XmlDocument> LevelLibrary::level(int n) { return ClassSetDataGame::getXMLLevelFromShara(n); }

int LevelLibrary::size() {
    int n = 0;
    while (level(n + 1)) ++n;
    return n;
}

std::vector<std::string> LevelLibrary::names() {
    std::vector<std::string> out;
    for (int n = 1;; ++n) {
        auto doc = level(n);
        if (!doc) break;
        out.push_back(nameOf(*doc));
    }
    return out;
}

int LevelLibrary::slotNamed(const std::string& name) {
    std::vector<std::string> all = names();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == name) return int(i) + 1;
    return 0;
}

std::string LevelLibrary::nameOf(const rt::XmlDocument& document) {
    return ClassDoLevel::getNameLevel(document).value_or("");
}

void LevelLibrary::put(int n, const rt::XmlDocument& document) {
    ClassSetDataGame::store()->set(slotKey(n), rt::StoreValue(document));
}

// Removing slot 2 of 4 copies 3 to 2 and 4 to 3, then drops 4. Going upward, each slot is read
// before it is overwritten. A number outside the run changes nothing.
void LevelLibrary::remove(int n) {
    const int last = size();
    if (n < 1 || n > last) return;
    auto store = ClassSetDataGame::store();
    for (int k = n; k < last; ++k) store->set(slotKey(k), store->get(slotKey(k + 1)));
    store->remove(slotKey(last));
}

// Leaves a gap, unlike remove: clearing slot 2 of 4 makes size() return 1.
void LevelLibrary::clear(int n) { ClassSetDataGame::store()->remove(slotKey(n)); }

bool LevelLibrary::flush() { return ClassSetDataGame::store()->flush(); }
