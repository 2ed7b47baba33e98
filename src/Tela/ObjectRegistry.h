#pragma once
// A static registry of play objects: every live object of a kind, in the order the objects were
// made. An object joins in its constructor and leaves in its destroy(). Objects mostly go in the
// order they came (a level is torn down front to back, puffs fade out in turn), so a leaving object
// is found among the first entries and taken out without moving the rest: a registry's whole life
// costs time linear in the number of its objects.
#include <algorithm>
#include <deque>
#include <memory>

template <class T>
class ObjectRegistry : public std::deque<std::shared_ptr<T>> {
public:
    // Takes the object out (its first entry), if it is there.
    void remove(const void* object) {
        auto it = std::find_if(this->begin(), this->end(),
                               [object](const std::shared_ptr<T>& e) { return static_cast<const void*>(e.get()) == object; });
        if (it != this->end()) this->erase(it);
    }
};
