#include "runtime/core/ClassRegistry.h"

#include <map>

#include "runtime/controls/ControlClasses.h"
#include "runtime/display/DisplayObject.h"

namespace rt {
namespace {
// Function-local so registrations from static objects of any file find it constructed. The
// runtime's own classes (its UI controls) are in it from the start.
std::map<std::string, ClassRegistry::Factory>& table() {
    static std::map<std::string, ClassRegistry::Factory> t = [] {
        std::map<std::string, ClassRegistry::Factory> builtIn;
        for (auto& [name, factory] : ControlClasses::factories()) builtIn[name] = std::move(factory);
        return builtIn;
    }();
    return t;
}
}  // namespace

void ClassRegistry::registerClass(const std::string& name, Factory factory) {
    if (!factory) {
        table().erase(name);
        return;
    }
    table()[name] = std::move(factory);
}

std::shared_ptr<DisplayObject> ClassRegistry::create(const std::string& name) {
    auto it = table().find(name);
    if (it == table().end()) return nullptr;
    Factory f = it->second;  // a factory may register classes itself
    std::shared_ptr<DisplayObject> o = f();
    // The name asked for wins, also when the factory went through another registered name.
    if (o) o->setRegisteredClassName(name);
    return o;
}

bool ClassRegistry::has(const std::string& name) { return table().count(name) != 0; }

void ClassRegistry::unregisterClass(const std::string& name) { table().erase(name); }

std::vector<std::string> ClassRegistry::names() {
    std::vector<std::string> out;
    for (auto& [n, f] : table()) out.push_back(n);
    return out;
}

}  // namespace rt
