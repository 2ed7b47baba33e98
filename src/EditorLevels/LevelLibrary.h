#pragma once
// The player's level library: the store's slots "xmlLevel_1", "xmlLevel_2", ... as one unbroken run
// from slot 1 (every scan stops at the first empty slot). Slot 0, the editor's working level, is not
// part of it. A level's name is the `nameLevel` of its document's first `jopa`.
//
// Writes go straight into the store; callers flush when their operation is complete.
#include <optional>
#include <string>
#include <vector>

#include "runtime/services/XmlDocument.h"

class LevelLibrary {
public:
    // The document in slot n; nothing for an empty slot (or one that holds no document).
    static std::optional<rt::XmlDocument> level(int n);
    // The number of levels: the filled slots before the first empty one.
    static int size();
    // The first empty slot (size() + 1).
    static int firstFreeSlot() { return size() + 1; }
    // The names of the levels, slot 1 first.
    static std::vector<std::string> names();
    // The first slot from 1 whose level has exactly this name; 0 when none has.
    static int slotNamed(const std::string& name);

    // The name of a level: the `nameLevel` of the root's first `jopa` ("" when it has none).
    static std::string nameOf(const rt::XmlDocument& document);

    // Slot n := the document (no flush).
    static void put(int n, const rt::XmlDocument& document);
    // Takes slot n out of the run: the levels after it move down one slot each, and the last slot
    // of the run is emptied; slots after the run are left alone (no flush).
    static void remove(int n);
    // Empties slot n (no flush).
    static void clear(int n);
    static bool flush();
};
