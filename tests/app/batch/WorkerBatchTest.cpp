#include "app/batch/WorkerBatch.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Far beyond any wait a busy machine makes; only a hang reaches it.
constexpr auto kPatience = std::chrono::seconds(60);

class WorkerBatchTest : public ::testing::Test {
  protected:
    fs::path folder = fs::temp_directory_path() /
                      ("quillmere-workers-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    WorkerBatchTest() {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~WorkerBatchTest() override { fs::remove_all(folder); }

    // Marks item i done, in a file the parent and every worker see.
    void markDone(std::uint64_t i) const { std::ofstream(folder / std::to_string(i)) << i; }
    bool allDoneBut(std::uint64_t skip, std::uint64_t items) const {
        for (std::uint64_t i = 0; i < items; ++i)
            if (i != skip && !fs::exists(folder / std::to_string(i))) return false;
        return true;
    }
};

// Item 0 finishes only once every other item has: a worker that had been dealt item 0 and
// then more items of its own (every second one, say) would wait for itself until the patience
// ran out. Taking the next free item, the other worker plays all the rest meanwhile.
TEST_F(WorkerBatchTest, ASlowItemHoldsUpNoOtherItem) {
    constexpr std::uint64_t kItems = 9;
    std::vector<std::uint64_t> handed;
    std::ostringstream err;
    const int code = runWorkerBatch(
        {.items = kItems,
         .jobs = 2,
         .command = "test",
         .play =
             [&](std::uint64_t i) {
                 if (i == 0) {
                     const auto deadline = Clock::now() + kPatience;
                     while (!allDoneBut(0, kItems) && Clock::now() < deadline)
                         std::this_thread::sleep_for(std::chrono::milliseconds(5));
                     if (!allDoneBut(0, kItems))
                         return nlohmann::ordered_json{{"error", "the others never finished"}};
                 }
                 markDone(i);
                 return nlohmann::ordered_json{{"item", i}};
             },
         .describe = [](std::uint64_t i) { return "item " + std::to_string(i); }},
        [&](const nlohmann::ordered_json& r) { handed.push_back(r["item"].get<std::uint64_t>()); },
        err);
    EXPECT_EQ(code, 0) << err.str();
    std::vector<std::uint64_t> inOrder;
    for (std::uint64_t i = 0; i < kItems; ++i)
        inOrder.push_back(i);
    EXPECT_EQ(handed, inOrder);
}

// A worker that dies takes only its own item with it; the error names that item, and what came
// before it was handed over in order.
TEST_F(WorkerBatchTest, AWorkerThatDiesIsNamedByTheItemItHeld) {
    std::vector<std::uint64_t> handed;
    std::ostringstream err;
    const int code = runWorkerBatch(
        {.items = 6,
         .jobs = 3,
         .command = "test",
         .play =
             [&](std::uint64_t i) {
                 if (i == 4) {
                     // Once the items before it are out, so what is handed over is known.
                     const auto deadline = Clock::now() + kPatience;
                     while (!allDoneBut(4, 4) && Clock::now() < deadline)
                         std::this_thread::sleep_for(std::chrono::milliseconds(5));
                     ::_exit(3);
                 }
                 markDone(i);
                 return nlohmann::ordered_json{{"item", i}};
             },
         .describe = [](std::uint64_t i) { return "item " + std::to_string(i); }},
        [&](const nlohmann::ordered_json& r) { handed.push_back(r["item"].get<std::uint64_t>()); },
        err);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err.str(), "test: a worker stopped before item 4\n");
    EXPECT_EQ(handed, (std::vector<std::uint64_t>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace game
