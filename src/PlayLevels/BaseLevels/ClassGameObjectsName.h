#pragma once
// The framework's table of generic bodies: body name -> class name. Every row is tested in order
// and the last matching row decides; no match gives "".
#include <string>

class ClassGameObjectsName {
public:
    static std::string getNameClass(const std::string& name);
};
