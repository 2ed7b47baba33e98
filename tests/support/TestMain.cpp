// The main of every test program: each test runs in a process of its own. The game keeps its state
// in process-wide statics, one game per process, so a test that starts the game must find the
// process as a new one would. With one test selected (as ctest runs them) it runs here; with more,
// this program is started again for each of them alone, and their results are summed up.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The tests the given filter selects, as "Suite.Name", from the program's own listing.
std::vector<std::string> selectedTests(const char* program) {
    std::string command = std::string("'") + program + "' --gtest_list_tests --gtest_filter='" + GTEST_FLAG_GET(filter) + "'";
    std::vector<std::string> names;
    FILE* list = popen(command.c_str(), "r");
    if (!list) return names;
    char line[4096];
    std::string suite;
    while (std::fgets(line, sizeof line, list)) {
        // "Suite." lines, each followed by "  Name" lines (a "  # GetParam() = ..." comment may follow).
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (text.size() > 2 && text[0] == ' ' && text[1] == ' ' && !suite.empty()) {
            names.push_back(suite + text.substr(2, text.find_first_of(" #", 2) - 2));
        } else if (!text.empty() && text[0] != ' ') {
            std::size_t dot = text.find('.');
            suite = dot != std::string::npos && text.find_first_of(" #") > dot ? text.substr(0, dot + 1) : "";
        }
    }
    pclose(list);
    return names;
}

int runAlone(const char* program, const std::string& name) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        setenv("RATS_TEST_ALONE", "1", 1);
        std::string filter = "--gtest_filter=" + name;
        execl(program, program, filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0) return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests) || std::getenv("RATS_TEST_ALONE")) return RUN_ALL_TESTS();
    std::vector<std::string> tests = selectedTests(argv[0]);
    if (tests.size() <= 1) return RUN_ALL_TESTS();
    std::vector<std::string> failed;
    for (const std::string& name : tests)
        if (runAlone(argv[0], name) != 0) failed.push_back(name);
    std::printf("\n%zu tests, each in a process of its own: %zu passed, %zu failed\n", tests.size(), tests.size() - failed.size(),
                failed.size());
    for (const std::string& name : failed) std::printf("  FAILED %s\n", name.c_str());
    return failed.empty() ? 0 : 1;
}
