#pragma once
// A level named on a developer tool's command line (levelview, the solver): a document file, or a
// number of the built-in set.
#include <string>

struct LevelSource {
    std::string text;        // the document
    double number = 1;       // the level number the game plays it under
    std::string name;        // "level 07" or the file's name
    std::string error;       // why it could not be had ("" when text is set)

    static LevelSource builtIn(int number);
    // A number picks the built-in level; anything else is a file path. A file named level_NN.xml
    // plays under number NN.
    static LevelSource resolve(const std::string& argument);
    // The whole text of a file; "" when it cannot be read.
    static std::string readText(const std::string& path);
};
