// Every art library compiled into the program parses, instantiates and passes the lint.
#include <gtest/gtest.h>

#include "runtime/art/ArtError.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ArtLint.h"
#include "runtime/core/EmbeddedData.h"
#include "src/shell/GameData.h"

using namespace rt;

TEST(ArtLibraries, EveryLibraryLoadsAndIsClean) {
    installGameData();
    int libraries = 0;
    for (const auto& name : EmbeddedData::names()) {
        // The prefix and the ending take four characters each, so 8 is the shortest name that can
        // hold both.
        if (name.rfind("art/", 0) != 0 || name.size() < 8 || name.substr(name.size() - 4) != ".xml") continue;
        ++libraries;
        SCOPED_TRACE(name);
        std::shared_ptr<const ArtLibrary> lib;
        try {
            lib = ArtLibrary::embedded(name);
        } catch (const ArtError& e) {
            // A library that does not parse is recorded and skipped, so one run lists the failures
            // of all.
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_EQ("art/" + lib->name() + ".xml", name) << "a library lives in the file of its name";
        for (const auto& issue : ArtLint::check(*lib)) ADD_FAILURE() << issue;
    }
    // Keeps the test from passing when the loop found few or no libraries.
    EXPECT_GE(libraries, 10);
}
