/*
 * Checks that values put into a Store come back unchanged from disk, and that damaged files,
 * failed writes, killed writers and a second process do not cost saved data. Most tests set
 * values, flush, and then call the fixture's reopen, which forgets the open stores so that the
 * next open has to read the file. Tests that need another process fork one; the child first drops
 * the stores it inherited and reports through its exit status, since a failed expectation there
 * would not reach the parent. The StoreCodec tests check the text format directly, without files.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <thread>

#include "ServiceTestSupport.h"
#include "runtime/core/MainQueue.h"
#include "runtime/core/Trace.h"
#include "runtime/services/Settings.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/services/Store.h"
#include "runtime/services/StoreCodec.h"

using rt::Store;
using rt::StoreValue;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are, so contents can be compared exactly. A file that cannot
// be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole file. The stream closes on return, so the text is there for a store opened
// next. The folder must already exist.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The files of a store folder, but for the writer's lock beside the store.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().extension() != ".lock") out.push_back(e.path().filename().string());
    // A directory iterator gives no fixed order, and the tests compare whole lists and use
    // indexes.
    std::sort(out.begin(), out.end());
    return out;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Forgets the stores of earlier tests before the folder changes, so that none of them is
        // handed out for the new one.
        Store::resetForTests();
        // Neither data nor rats exists yet, so the first flush of a test also has to create the
        // folders.
        rt::Settings::set(rt::Settings::STORE_FOLDER, folder.path() + "/data/rats");
    }
    void TearDown() override {
        Store::resetForTests();
        rt::Settings::clearAll();
    }
    // A fresh process state: the open stores are forgotten, what was flushed stays on disk.
    std::shared_ptr<Store> reopen(const std::string& name = "qm_k47") {
        // A pointer taken before this call keeps its old object, so a test has to go on with the
        // returned one to see what is on disk.
        Store::resetForTests();
        return Store::open(name);
    }
    testsupport::TempFolder folder;
};

StoreValue levelDocument() {
    auto doc = rt::XmlDocument::parse("<xml><jopa nameLevel='A &amp; B' fon='1'><bodies><body name='rat' x='1' y='2'/></bodies>"
                                      "</jopa></xml>");
    return StoreValue(*doc);
}

}  // namespace

TEST_F(StoreTest, ValuesKeepTheirTypesAcrossARestart) {
    // The table holds values that a careless text form would lose. 0.1 + 0.2 is
    // 0.30000000000000004 and needs all 17 digits; 5e-324 is the smallest positive double; line
    // breaks, blanks and ]]> would suffer from plain XML handling. The strings with a NUL are
    // given a length, because a plain C string would end at it.
    const std::pair<std::string, StoreValue> values[] = {
        {"isMusic", true},
        {"isSound", false},
        {"lastLevel", 7.0},
        {"real", 0.1 + 0.2},
        {"negativeZero", -0.0},
        {"huge", 1.7976931348623157e308},
        {"tiny", 5e-324},
        {"notANumber", std::numeric_limits<double>::quiet_NaN()},
        {"infinity", -std::numeric_limits<double>::infinity()},
        {"int", std::int32_t{1000}},
        {"intMin", std::numeric_limits<std::int32_t>::min()},
        {"intMax", std::numeric_limits<std::int32_t>::max()},
        {"text", "Nelmo"},
        {"emptyText", ""},
        {"blanks", "  two  lines\r\n\tand a tab  "},
        {"markup", "<xml> & ]]> \"quoted\" 'single'"},
        {"unicode", "сыр смех 这游戏不错"},
        {"control", std::string("bell\x07 and nul\0 inside", 20)},
        {"xmlLevel_0", levelDocument()},
        {"d_1", StoreValue::List{StoreValue(StoreValue::List{StoreValue(StoreValue::List{"mission", std::int32_t{3}})}), false,
                                 "name", true}},
        {"holes", StoreValue::List{StoreValue(), 1.5, StoreValue(), StoreValue::List{}}},
        {"key with blanks\nand a line break", "ok"},
        {std::string("nul\0key", 7), "ok"},
    };
    auto store = Store::open("qm_k47");
    for (auto& [key, value] : values) store->set(key, value);
    ASSERT_TRUE(store->flush());

    auto back = reopen();
    // The old store is still held here, so a new object cannot reuse its address and different
    // pointers prove that a new store was made.
    ASSERT_NE(back.get(), store.get());
    for (auto& [key, value] : values) {
        StoreValue got = back->get(key);
        EXPECT_EQ(got.type(), value.type()) << key;
        // One of the values is NaN, so StoreValue's equality has to count NaN as equal to itself,
        // unlike the comparison of plain doubles.
        EXPECT_TRUE(got == value) << key;
    }
    EXPECT_EQ(back->keys().size(), std::size(values));
    // An integer stays an integer and a real a real, even for the same number.
    EXPECT_FALSE(back->get("int").asNumber().has_value());
    // asNumber gives nothing for an integer, while toNumber converts it.
    EXPECT_EQ(back->get("int").toNumber(), 1000.0);
    // -0.0 == 0.0 is true for doubles, so only the sign bit shows that the minus survived.
    EXPECT_TRUE(std::signbit(*back->get("negativeZero").asNumber()));
    auto doc = back->get("xmlLevel_0").asXml();
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->root().firstChild("jopa").attribute("nameLevel"), "A & B");
}

TEST_F(StoreTest, EveryOpenerOfOneNameSharesOneStore) {
    auto progress = Store::open("qm_k47");
    auto stars = Store::open("qm_k47");
    auto other = Store::open("another");
    EXPECT_EQ(progress.get(), stars.get());
    EXPECT_NE(progress.get(), other.get());
    progress->set("level_3", 912.0);
    EXPECT_EQ(stars->get("level_3").asNumber(), 912.0);
    EXPECT_FALSE(other->has("level_3"));

    // A flush by any opener writes what the others left pending.
    stars->set("1L_countS", std::int32_t{3});
    ASSERT_TRUE(progress->flush());
    auto back = reopen();
    EXPECT_EQ(back->get("level_3").asNumber(), 912.0);
    EXPECT_EQ(back->get("1L_countS").asInt(), 3);
}

TEST_F(StoreTest, AbsentRemovedAndUndefinedKeysReadAsAbsent) {
    auto store = Store::open("qm_k47");
    EXPECT_TRUE(store->get("never").isUndefined());
    store->set("a", 1.0);
    store->set("b", 2.0);
    store->set("c", 3.0);
    store->remove("a");
    // Setting an undefined value acts as a removal: the key is gone at once and is not in the file
    // either, as the list with only "c" shows.
    store->set("b", StoreValue());
    EXPECT_FALSE(store->has("a"));
    EXPECT_FALSE(store->has("b"));
    ASSERT_TRUE(store->flush());
    auto back = reopen();
    EXPECT_EQ(back->keys(), std::vector<std::string>{"c"});
    // Clearing is a change like any other and reaches the file with the next flush.
    back->clear();
    ASSERT_TRUE(back->flush());
    EXPECT_TRUE(reopen()->keys().empty());
}

TEST_F(StoreTest, WritesAreDurableOnlyAfterAFlush) {
    auto store = Store::open("qm_k47");
    store->set("flushed", true);
    ASSERT_TRUE(store->flush());
    EXPECT_FALSE(store->dirty());
    store->set("pending", true);
    EXPECT_TRUE(store->dirty());
    // Killed without an orderly close: the pending write is lost.
    auto afterKill = reopen();
    EXPECT_TRUE(afterKill->has("flushed"));
    EXPECT_FALSE(afterKill->has("pending"));

    // An orderly close flushes every open store.
    afterKill->set("pending", true);
    // The returned pointer is dropped at the end of this line, yet the change must still be
    // written by flushAll.
    Store::open("second")->set("x", 1.0);
    EXPECT_TRUE(Store::flushAll());
    EXPECT_TRUE(reopen()->has("pending"));
    EXPECT_TRUE(reopen("second")->has("x"));
}

TEST_F(StoreTest, FlushFailureIsReportedAndTheChangesStayPending) {
    // The store's folder cannot be made: a plain file stands where a folder should be.
    std::string blocker = folder / "blocker";
    writeFile(blocker, "a file, not a folder");
    // The path leads through a plain file, so creating the folder fails for every user, which
    // missing permissions would not guarantee for root.
    rt::Settings::set(rt::Settings::STORE_FOLDER, blocker + "/rats");
    auto store = Store::open("qm_k47");
    store->set("score", 5.0);
    rt::TraceCapture traces;
    EXPECT_FALSE(store->flush());
    EXPECT_FALSE(Store::flushAll());
    EXPECT_TRUE(store->dirty());
    EXPECT_TRUE(traces.contains("Store:"));

    // With the blocker gone, the same store object writes the change it kept, without a new set.
    fs::remove(blocker);
    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(store->dirty());
    EXPECT_EQ(reopen()->get("score").asNumber(), 5.0);
}

TEST_F(StoreTest, TheFileLivesInTheConfiguredFolderUnderItsName) {
    auto store = Store::open("qm_k47");
    EXPECT_EQ(store->path(), folder.path() + "/data/rats/qm_k47.store");
    store->set("x", 1.0);
    ASSERT_TRUE(store->flush());
    EXPECT_TRUE(fs::exists(store->path()));
    // The mask leaves just the permission bits, which must be 0700: full access for the owner and
    // none for others.
    EXPECT_EQ(fs::status(folder.path() + "/data/rats").permissions() & fs::perms::all, fs::perms::owner_all);

    // Names cannot leave the folder.
    auto odd = Store::open("../up/.hidden");
    EXPECT_EQ(fs::path(odd->path()).parent_path(), fs::path(folder.path() + "/data/rats"));
    // The first dot becomes %2E and each slash %2F, while the second dot and the one before
    // "hidden" stay. No separator is left, so the result is one file name inside the folder.
    EXPECT_EQ(fs::path(odd->path()).filename().string(), "%2E.%2Fup%2F.hidden.store");
}

TEST_F(StoreTest, UnreadableFilesAreSetAsideAndTheStoreStartsEmpty) {
    // Each text breaks one rule. 2147483648 is one more than the largest 32-bit integer, "1,5"
    // must not be read as 1, and the broken XML value is well formed as an entry but holds an
    // unclosed <xml> once unescaped.
    const std::pair<const char*, std::string> cases[] = {
        {"garbage", "\x01\x02 not a store at all"},
        {"empty file", ""},
        {"cut off", "<store format=\"1\"><v k=\"a\" t=\"number\">1</v>"},
        {"another root", "<progress format=\"1\"/>"},
        {"unknown format", "<store format=\"2\"/>"},
        {"unknown type", "<store format=\"1\"><v k=\"a\" t=\"date\">today</v></store>"},
        {"bad number", "<store format=\"1\"><v k=\"a\" t=\"number\">1,5</v></store>"},
        {"integer overflow", "<store format=\"1\"><v k=\"a\" t=\"int\">2147483648</v></store>"},
        {"bad Boolean", "<store format=\"1\"><v k=\"a\" t=\"bool\">yes</v></store>"},
        {"repeated key", "<store format=\"1\"><v k=\"a\" t=\"int\">1</v><v k=\"a\" t=\"int\">2</v></store>"},
        {"broken XML value", "<store format=\"1\"><v k=\"a\" t=\"xml\">&lt;xml&gt;</v></store>"},
        {"entry without key", "<store format=\"1\"><v t=\"int\">1</v></store>"},
        {"stray text", "<store format=\"1\">words<v k=\"a\" t=\"int\">1</v></store>"},
    };
    for (auto& [label, content] : cases) {
        SCOPED_TRACE(label);
        // Removes the files of the case before, since the counts below expect exactly one and then
        // two.
        fs::remove_all(folder.path() + "/data");
        fs::create_directories(folder.path() + "/data/rats");
        std::string path = folder.path() + "/data/rats/qm_k47.store";
        writeFile(path, content);

        // A new capture for each case, so that a message from an earlier one cannot satisfy the
        // check.
        rt::TraceCapture traces;
        auto store = reopen();
        EXPECT_TRUE(store->keys().empty());
        EXPECT_TRUE(traces.contains("moved aside")) << (traces.lines().empty() ? "" : traces.lines()[0]);
        auto files = filesIn(folder.path() + "/data/rats");
        // One file means that the bad one was renamed rather than copied, and that opening alone
        // does not create a new store file.
        ASSERT_EQ(files.size(), 1u);
        // rfind with position 0 can match only at the start, so this tests for a prefix. What
        // follows it is left open.
        EXPECT_EQ(files[0].rfind("qm_k47.store.corrupt-", 0), 0u) << files[0];
        EXPECT_EQ(readFile(folder.path() + "/data/rats/" + files[0]), content);

        // The new progress is written beside the kept file, never over it.
        store->set("lastLevel", 1.0);
        ASSERT_TRUE(store->flush());
        EXPECT_EQ(filesIn(folder.path() + "/data/rats").size(), 2u);
        EXPECT_EQ(readFile(folder.path() + "/data/rats/" + files[0]), content);
        EXPECT_EQ(reopen()->get("lastLevel").asNumber(), 1.0);
    }
}

TEST_F(StoreTest, ASecondCorruptFileGetsItsOwnAsideName) {
    fs::create_directories(folder.path() + "/data/rats");
    std::string path = folder.path() + "/data/rats/qm_k47.store";
    writeFile(path, "first");
    // Opening moves the first file aside and so frees the name for the second one.
    reopen();
    writeFile(path, "second");
    reopen();
    auto files = filesIn(folder.path() + "/data/rats");
    ASSERT_EQ(files.size(), 2u);
    // The order of the two aside names is not known, so the test asks only that their contents
    // differ. A second file that replaced the first would already fail the count.
    EXPECT_NE(readFile(folder.path() + "/data/rats/" + files[0]), readFile(folder.path() + "/data/rats/" + files[1]));
}

TEST_F(StoreTest, AFolderInPlaceOfTheFileIsSetAside) {
    fs::create_directories(folder.path() + "/data/rats/qm_k47.store/inside");
    rt::TraceCapture traces;
    auto store = reopen();
    EXPECT_TRUE(traces.contains("moved aside"));
    store->set("a", 1.0);
    EXPECT_TRUE(store->flush());
    // A regular file can stand at this path only if the folder was really moved away first.
    EXPECT_TRUE(fs::is_regular_file(store->path()));
}

// A writer killed at random moments while it flushes in a loop: the file must always hold a
// complete store, the old one or the new one.
TEST_F(StoreTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    // The payload follows from the counter, so a file mixing two flushes shows up. For n = 27 it
    // is 2000 + 27 * 1500 = 42500 times 'b'. Sizes run from 2000 to 60500 bytes, so old and new
    // files mostly differ in length.
    auto payloadFor = [](std::int32_t n) { return std::string(2000 + (n % 40) * 1500, static_cast<char>('a' + n % 26)); };
    std::string path = folder.path() + "/data/rats/qm_k47.store";
    // The fixed seed repeats the same delays in each run, though the moment a kill lands still
    // depends on scheduling.
    std::mt19937 random(12345);
    std::int32_t last = 0;
    int roundsWithFile = 0;
    for (int round = 0; round < 25; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The fork copied the parent's open stores. They are dropped so that the child opens
            // the file itself.
            Store::resetForTests();
            auto store = Store::open("qm_k47");
            // Goes on from the number the last killed writer left on disk, so across the rounds
            // the counter can only grow.
            std::int32_t n = store->get("counter").asInt().value_or(0);
            for (;;) {
                ++n;
                store->set("counter", n);
                store->set("payload", payloadFor(n));
                // _exit skips the exit handlers and destructors copied from the test process. The
                // code 3 appears in the message of the assertion below.
                if (!store->flush()) _exit(3);
            }
        }
        // Between 0.2 and 20 ms: short waits may hit the child before its first flush, longer ones
        // somewhere within the loop.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 20000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so nothing can change the file while it is read below.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with " << WEXITSTATUS(status);

        if (!fs::exists(path)) {
            // No file is fine as long as no earlier round found one. Later its absence would mean
            // that a kill lost the old version.
            ASSERT_EQ(last, 0) << "the store file vanished";
            continue;
        }
        ++roundsWithFile;
        std::string reason;
        // Read through the codec and not by opening the store, which would move a broken file
        // aside and would hold the store while the next child needs to write it.
        auto entries = rt::StoreCodec::read(readFile(path), &reason);
        ASSERT_TRUE(entries.has_value()) << "round " << round << ": " << reason;
        std::int32_t counter = *entries->at("counter").asInt();
        // Equal is allowed, since a child may be killed before it completes a single flush.
        EXPECT_GE(counter, last);
        EXPECT_EQ(*entries->at("payload").asString(), payloadFor(counter));
        last = counter;
    }
    // Without these two checks the test would pass even if every child had died before writing a
    // file.
    EXPECT_GT(roundsWithFile, 0);
    EXPECT_GT(last, 0);
    // The next start reads the last complete store and clears the killed writers' temporaries.
    auto store = reopen();
    EXPECT_EQ(store->get("counter").asInt(), last);
    EXPECT_EQ(filesIn(folder.path() + "/data/rats"), std::vector<std::string>{"qm_k47.store"});
}

TEST_F(StoreTest, AStopSignalEndsTheRuntimeOnTheNextFrameWithTheStoresWritten) {
    for (int sig : {SIGTERM, SIGINT}) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Store::resetForTests();
            rt::Runtime runtime;
            Store::open("qm_k47")->set("pending", std::int32_t{sig});
            // Gives up after 5000 steps of at least 1 ms each, so a signal that is not noticed
            // ends in exit code 7 instead of a hang.
            for (int i = 0; i < 5000 && !rt::Application::instance().exitRequested(); ++i) {
                runtime.step();
                usleep(1000);
            }
            // _exit runs neither the exit handlers nor the destructor of runtime, so the pending
            // value must have been written while stepping.
            _exit(rt::Application::instance().exitRequested() ? rt::Application::instance().exitCode() : 7);
        }
        // Gives the child time to build its runtime. A signal that came earlier would meet the
        // default action and kill it.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(child, sig);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << sig;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "signal " << sig;
        // The saved value is the signal number itself, so what the SIGTERM round left behind
        // cannot pass for the result of the SIGINT round.
        EXPECT_EQ(reopen()->get("pending").asInt(), sig);
        Store::resetForTests();  // this process lets go of the store before the next program opens it
    }
}

TEST_F(StoreTest, NormalProcessExitFlushesPendingWrites) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Store::resetForTests();
        Store::open("qm_k47")->set("atExit", true);
        // Unlike _exit, std::exit runs exit handlers and static destructors. The child never
        // flushes, so the write has to come from there.
        std::exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(reopen()->get("atExit").asBool(), true);
}

TEST(StoreCodec, WritesReadableTypedText) {
    rt::StoreCodec::Entries entries{{"isMusic", true}, {"lastLevel", 3.0}, {"n", std::int32_t{-7}}, {"name", "Nelmo"},
                                     {"list", StoreValue::List{1.5, "x"}}};
    std::string text = rt::StoreCodec::write(entries);
    EXPECT_NE(text.find("<v k=\"isMusic\" t=\"bool\">true</v>"), std::string::npos) << text;
    // The number 3.0 is written as a bare 3, so only the t attribute tells it from an integer.
    EXPECT_NE(text.find("<v k=\"lastLevel\" t=\"number\">3</v>"), std::string::npos) << text;
    EXPECT_NE(text.find("<v k=\"n\" t=\"int\">-7</v>"), std::string::npos) << text;
    // Values inside a list carry no k attribute; their order is their place.
    EXPECT_NE(text.find("<v t=\"number\">1.5</v>"), std::string::npos) << text;
    auto back = rt::StoreCodec::read(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == entries);
}

TEST(StoreCodec, RefusesListsNestedTooDeeply) {
    StoreValue v = 1.0;
    // Each pass wraps the value in one more list, giving 250 levels. Writing them works; the limit
    // is enforced on reading.
    for (int i = 0; i < 250; ++i) v = StoreValue(StoreValue::List{v});
    std::string text = rt::StoreCodec::write({{"deep", v}});
    std::string reason;
    EXPECT_FALSE(rt::StoreCodec::read(text, &reason).has_value());
    EXPECT_NE(reason.find("deep"), std::string::npos) << reason;
}

TEST_F(StoreTest, ASecondProgramOnTheSameStoreReadsItButNeverWritesIt) {
    auto first = Store::open("qm_k47");
    first->set("best", std::int32_t{900});
    ASSERT_TRUE(first->flush());
    EXPECT_FALSE(first->inUseElsewhere());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another program: its own open of the store, while this one holds it.
        Store::resetForTests();
        // The message comes when the store is opened, so the capture has to be in place before
        // that.
        rt::TraceCapture traces;
        auto second = Store::open("qm_k47");
        bool ok = second->inUseElsewhere() && second->get("best").asInt() == 900 && traces.contains("in use by another copy");
        second->set("best", std::int32_t{5});
        // Both calls must report failure, because the changed value stays in memory and is not
        // saved.
        ok = ok && !second->flush() && !Store::flushAll();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(reopen()->get("best").asInt(), 900) << "the second program wrote nothing";
}
