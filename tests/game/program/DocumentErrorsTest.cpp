// A document that cannot be played is named as what it is: an empty file is empty, a missing one
// cannot be read, one over a limit says which.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "src/program/ScratchFolder.h"
#include "support/ProgramRun.h"

TEST(DocumentErrors, SayWhatIsWrongWithTheFile) {
    ScratchFolder folder("rats-docs");
    const std::string empty = folder.path() + "/empty.xml", blank = folder.path() + "/blank.xml", big = folder.path() + "/big.xml",
                      shots = folder.path() + "/one.shots";
    // Opening and closing the stream leaves a file of zero bytes.
    std::ofstream(empty).close();
    std::ofstream(blank) << "  \n\t\n";
    std::ofstream(shots) << "5: 70,380 -> 300,200 3\n";
    std::string bodies;
    // 501 bodies are one more than the level limit of 500.
    for (int i = 0; i < 501; ++i) bodies += R"(<body name="t_box_1" x="300" y="300" width="20" height="14" density="1"/>)";
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before a program reads it.
    std::ofstream(big) << "<xml><jopa fon=\"1\"><bodies>" << bodies << "</bodies></jopa></xml>";
    // levelview is expected in the same folder as the solver.
    const std::string levelview = std::filesystem::path(RATS_SOLVER).parent_path() / "levelview";

    ProgramRun r = ProgramRun::of(levelview, "'" + empty + "' -o /dev/null");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(empty + " is empty"), std::string::npos) << r.err;
    r = ProgramRun::of(levelview, "'" + folder.path() + "/missing.xml' -o /dev/null");
    EXPECT_NE(r.err.find("cannot read"), std::string::npos) << r.err;
    r = ProgramRun::game("--replay '" + shots + "' --document '" + blank + "' --headless");
    // White space alone counts as empty and ends with code 2. The oversized level below is
    // reported on standard output instead, as a stop at frame 0, and ends with 1.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("is empty"), std::string::npos) << r.err;
    r = ProgramRun::game("--replay '" + shots + "' --document '" + big + "' --headless");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("LEVEL_STOP frame 0: this level has more than 500 bodies"), std::string::npos) << r.out;
}
