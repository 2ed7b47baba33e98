// The level library survives a kill at any moment: a copy of the program drives the editor's save,
// import and delete with the pointer and the keyboard and is killed (SIGKILL) at random moments;
// after each kill the library on disk is exactly the state after one of the operations, the last one
// the copy finished or the one it was in.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <set>
#include <thread>

#include "EditorScreenFixture.h"
#include "runtime/core/StopSignal.h"
#include "src/EditorLevels/ClassShareObgects.h"
#include "src/program/FreshProcess.h"

namespace {

constexpr int kOps = 30;
constexpr std::uint32_t kSeed = 20240611;

class StoreKill : public EditorScreenFixture {
protected:
    // The library as it is kept: every slot from 1 up to the first empty one, and the nick.
    static std::string libraryState() {
        std::string s;
        for (int n = 1;; ++n) {
            auto doc = LevelLibrary::level(n);
            if (!doc) break;
            s += std::to_string(n) + "=" + doc->toString() + "\n";
        }
        s += "nick=" + ClassSetDataGame::store()->get(ClassShareObgects::NICK_KEY).asString().value_or("-");
        return s;
    }
    static std::string digest(const std::string& s) { return std::to_string(std::hash<std::string>{}(s)); }
    // The n-th blank-separated word of a line (0 first).
    static std::string word(const std::string& line, int n) {
        std::size_t b = 0;
        for (int i = 0; i < n && b != std::string::npos; ++i) b = line.find(' ', b) == std::string::npos ? std::string::npos : line.find(' ', b) + 1;
        if (b == std::string::npos) return "";
        return line.substr(b, line.find(' ', b) - b);
    }

    // One operation of the editor, chosen by the random stream.
    void operation(std::mt19937& random, int k) {
        switch (random() % 3) {
            case 0: {  // save under one of four names: appended, or over its namesake
                pressBar("button_save");
                ASSERT_TRUE(editor()->objectShare->saveTable);
                type("L" + std::to_string(random() % 4));
                clickOn(editor()->objectShare->saveTable, "but_ok");
                break;
            }
            case 1: {  // import one or two levels
                std::string text = "<xml>";
                int count = 1 + int(random() % 2);
                for (int i = 0; i < count; ++i)
                    text += "<jopa nameLevel=\"I" + std::to_string(k) + "\"><bodies><body name=\"t_box\" x=\"" +
                            std::to_string(100 + k) + "\" y=\"200\" width=\"30\" height=\"30\"/></bodies></jopa>";
                importText(text + "</xml>");
                break;
            }
            default: {  // delete a row, when there is one
                pressBar("button_load");
                auto dialogs = editor()->objectShare;
                ASSERT_TRUE(dialogs->loadTable);
                int rows = dialogs->dataTable->length();
                if (rows > 0) {
                    int row = int(random() % rows);
                    clickRow(dialogs->dataTable, row);
                    clickOn(dialogs->loadTable, "but_del");
                }
                clickOn(dialogs->loadTable, "but_no");
            }
        }
    }
    // A copy of the process that opens the editor and runs the operations, writing "ready" and then
    // the library's digest after each operation to fd. It ends without a word of its own.
    pid_t driver(int fd) {
        std::fflush(nullptr);
        pid_t pid = ::fork();
        if (pid != 0) return pid;
        rt::StopSignal::restoreDefault();
        openEditor();
        // The same library at every start, whatever an earlier copy left.
        for (int n = 1; LevelLibrary::level(n); ++n) LevelLibrary::clear(n);
        ClassSetDataGame::store()->remove(ClassShareObgects::NICK_KEY);
        library({"A", "B", "C"});
        std::mt19937 random(kSeed);
        auto say = [fd](const std::string& line) { (void)!::write(fd, (line + "\n").data(), line.size() + 1); };
        say("ready " + digest(libraryState()) + " " + rt::Settings::storeFolder());
        for (int k = 0; k < kOps; ++k) {
            operation(random, k);
            say("done " + digest(libraryState()));
        }
        std::fflush(nullptr);
        ::_exit(0);
    }
    // The library the store's file in the folder holds, read by a fresh copy of this process.
    static std::string stateOnDisk(const std::string& folder) {
        auto answer = FreshProcess::run([&] {
            rt::Settings::set(rt::Settings::STORE_FOLDER, folder);
            return digest(libraryState());
        });
        return answer.value_or("<unreadable>");
    }
    // Lines from the driver until it has said `lines` of them, or the time is up, or it ended.
    static std::vector<std::string> read(int fd, std::size_t lines, std::chrono::milliseconds within) {
        std::vector<std::string> out;
        std::string buffer;
        auto until = std::chrono::steady_clock::now() + within;
        while (out.size() < lines) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
            if (left <= 0) break;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, int(left)) <= 0) break;
            char chunk[512];
            ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n <= 0) break;
            buffer.append(chunk, std::size_t(n));
            for (std::size_t nl; (nl = buffer.find('\n')) != std::string::npos; buffer.erase(0, nl + 1))
                out.push_back(buffer.substr(0, nl));
        }
        return out;
    }
};

}  // namespace

TEST_F(StoreKill, AKillAtAnyMomentLeavesTheLibraryOfOneOperation) {
    // The reference: every state the operations go through, the first one before any of them.
    std::vector<std::string> states;
    std::string folder;
    std::chrono::milliseconds took{0};  // the operations' time in the reference run
    {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = driver(fds[1]);
        ::close(fds[1]);
        auto ready = read(fds[0], 1, std::chrono::seconds(60));
        auto start = std::chrono::steady_clock::now();
        auto lines = read(fds[0], kOps, std::chrono::seconds(240));
        took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        lines.insert(lines.begin(), ready.begin(), ready.end());
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_EQ(lines.size(), std::size_t(kOps + 1)) << "the reference run did not finish";
        for (const std::string& l : lines) states.push_back(word(l, 1));
        folder = word(lines[0], 2);
        ASSERT_EQ(stateOnDisk(folder), states.back());
    }
    // States change from operation to operation, or the test would prove little.
    std::set<std::string> distinct(states.begin(), states.end());
    EXPECT_GT(distinct.size(), std::size_t(kOps / 2));

    std::mt19937 random(7);
    constexpr int kKills = 24;
    int inside = 0;
    for (int trial = 0; trial < kKills; ++trial) {
        SCOPED_TRACE("kill " + std::to_string(trial));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = driver(fds[1]);
        ::close(fds[1]);
        auto ready = read(fds[0], 1, std::chrono::seconds(60));
        ASSERT_EQ(ready.size(), 1u);
        std::vector<std::string> lines;
        if (trial % 2 == 0) {
            // Somewhere among the operations.
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % std::max<long>(1, long(took.count()))));
        } else {
            // Right after an operation has finished, before the next one writes anything.
            lines = read(fds[0], 1 + random() % (kOps - 1), std::chrono::seconds(60));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        auto rest = read(fds[0], kOps, std::chrono::milliseconds(200));
        lines.insert(lines.end(), rest.begin(), rest.end());
        ::close(fds[0]);
        const std::size_t done = lines.size();  // operations finished before the kill
        const std::string disk = stateOnDisk(folder);
        const std::size_t next = std::min(done + 1, states.size() - 1);
        EXPECT_TRUE(disk == states[done] || disk == states[next])
            << "after " << done << " operations the library on disk is none of the states around the kill";
        inside += done < std::size_t(kOps);
    }
    std::printf("operations took %ld ms; %d of %d kills landed among them\n", long(took.count()), inside, kKills);
    EXPECT_GE(inside, kKills / 2) << "most kills should land among the operations";
}
