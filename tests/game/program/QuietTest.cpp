// A shipped game is quiet on the terminal: its developer trace is written only when RATS_TRACE=1
// asks for it.
#include <gtest/gtest.h>

#include "support/ProgramRun.h"

TEST(Program, IsQuietUnlessTheTraceIsAskedFor) {
    // With the leak checker on: nothing of ours leaks, so the sanitizer build exits 0 as well.
    ProgramRun quiet = ProgramRun::game("--headless --frames 60", "ASAN_OPTIONS=detect_leaks=1 RATS_STORE_FOLDER=$(mktemp -d)");
    EXPECT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.err, "");

    ProgramRun traced = ProgramRun::game("--headless --frames 60", "RATS_TRACE=1 RATS_STORE_FOLDER=$(mktemp -d)");
    EXPECT_EQ(traced.code, 0) << traced.err;
    EXPECT_NE(traced.err.find("init NE"), std::string::npos) << traced.err;
}
