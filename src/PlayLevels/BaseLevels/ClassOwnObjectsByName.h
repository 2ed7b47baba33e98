#pragma once
// The game's table of its own objects: body name -> class name, asked when the framework's table
// finds nothing. Every row is tested in order and the last matching row decides; no match gives "".
#include <string>

class ClassOwnObjectsByName {
public:
    static std::string getNameClass(const std::string& name);
};
