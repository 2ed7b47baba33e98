#pragma once
// Class lookup by name: the program creates its main class by name, and art symbols name the C++
// class that gives them behaviour. An object made here remembers the name it was made under
// (DisplayObject::className reports it unless an art symbol gives its own linkage name).
//
// Registration from a static object (RT_REGISTER_CLASS) only happens when the object file is linked:
// in a static library a file nothing else refers to is left out, so the game registers its classes
// from a function it calls at start-up, or refers to the file in some other way.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class DisplayObject;

class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<DisplayObject>()>;

    // Registers (or replaces) the factory of a name. Names are exact (case matters).
    static void registerClass(const std::string& name, Factory factory);
    // A new object of the class, or nullptr when the name is unknown or the factory gives nothing.
    static std::shared_ptr<DisplayObject> create(const std::string& name);
    // create() cast to T; nullptr when the object is not a T.
    template <class T>
    static std::shared_ptr<T> createAs(const std::string& name) {
        return std::dynamic_pointer_cast<T>(create(name));
    }
    static bool has(const std::string& name);
    static void unregisterClass(const std::string& name);
    static std::vector<std::string> names();
};

// Registers a class while static objects are constructed.
struct ClassRegistrar {
    ClassRegistrar(const std::string& name, ClassRegistry::Factory factory) {
        ClassRegistry::registerClass(name, std::move(factory));
    }
};

}  // namespace rt

#define RT_CONCAT_INNER(a, b) a##b
#define RT_CONCAT(a, b) RT_CONCAT_INNER(a, b)
// RT_REGISTER_CLASS("kestrune", Kestrune); at namespace scope in the class's source file.
#define RT_REGISTER_CLASS(name, Type)                                                              \
    static const ::rt::ClassRegistrar RT_CONCAT(rtClassRegistrar_, __LINE__)(name, [] {           \
        return std::static_pointer_cast<::rt::DisplayObject>(std::make_shared<Type>());             \
    })
