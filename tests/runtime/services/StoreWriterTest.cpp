// Stores written on the writer thread (as in a window): a flush hands the text over at once,
// flushAll waits until it is on the disk, newer texts of a file replace older ones still waiting,
// and a write that fails is reported on the main thread and leaves the store dirty.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/core/MainQueue.h"
#include "runtime/core/Trace.h"
#include "runtime/services/Settings.h"
#include "runtime/services/Store.h"
#include "runtime/services/StoreWriter.h"

namespace fs = std::filesystem;
using rt::Settings;
using rt::Store;
using rt::StoreWriter;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class StoreWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("rats-store-writer-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        Settings::set(Settings::STORE_FOLDER, dir_.string());
        StoreWriter::start();
    }
    void TearDown() override {
        StoreWriter::drain();
        Store::resetForTests();
        Settings::clearAll();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

}  // namespace

TEST_F(StoreWriterTest, AFlushIsHandedOverAndFlushAllWaitsForTheDisk) {
    auto store = Store::open("writer");
    for (int i = 0; i < 50; ++i) {
        store->set("n", double(i));
        EXPECT_TRUE(store->flush());
        EXPECT_FALSE(store->dirty());
    }
    EXPECT_TRUE(Store::flushAll());
    const fs::path file = dir_ / "writer.store";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_NE(readAll(file).find(">49<"), std::string::npos) << readAll(file);
    // What was written is what a new run reads.
    Store::resetForTests();
    EXPECT_EQ(Store::open("writer")->get("n").toNumber(), 49.0);
}

TEST_F(StoreWriterTest, AFailedWriteIsReportedOnTheMainThreadAndKeepsTheChange) {
    // The store's folder cannot be made: a file stands where it should be.
    fs::create_directories(dir_);
    std::ofstream(dir_ / "blocked") << "x";
    Settings::set(Settings::STORE_FOLDER, (dir_ / "blocked" / "inside").string());
    rt::TraceCapture traces;
    auto store = Store::open("writer");
    store->set("k", 1.0);
    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(Store::flushAll());
    rt::MainQueue::run();
    EXPECT_TRUE(store->dirty());
    EXPECT_TRUE(traces.contains("cannot create the folder")) << (traces.lines().empty() ? "" : traces.lines().back());
}
