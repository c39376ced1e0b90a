/*
 * Checks that a group of store changes lands as a whole or not at all. A PrefsBatch object opens
 * the group and Commit keeps it, while leaving the scope without Commit undoes it. The fixture
 * writes known starting values, ChangeEverything alters them inside a batch, and ExpectBefore or
 * direct reads show which state survived. The parameter is true for the SQLite file and false for
 * the memory fallback.
 */
#include "platform/store/PrefsBatch.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/debug/Debug.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;

// Each case runs against the SQLite file and against the in-memory fallback the store uses
// when no file can be made: a batch must behave the same in both.
class PrefsBatchTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qy_batch_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // ExpectBefore needs RewardedBooster_1 to be absent, so values an earlier memory case
        // committed must be gone by now.
        PlayerPrefs::Close();
        if (GetParam()) {
            ASSERT_TRUE(PlayerPrefs::Open(dir_));
        }
        PlayerPrefs::SetInt("num_coins", 500);
        PlayerPrefs::SetInt("num_boosters_1", 2);
        PlayerPrefs::SetString("note", "before");
    }
    void TearDown() override {
        PlayerPrefs::Close();
        fs::remove_all(dir_);
    }
    void Reopen() {
        if (!GetParam()) return;  // memory values do not outlive the run
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir_));
    }
    static void ExpectBefore() {
        EXPECT_EQ(PlayerPrefs::GetInt("num_coins"), 500);
        EXPECT_EQ(PlayerPrefs::GetInt("num_boosters_1"), 2);
        EXPECT_EQ(PlayerPrefs::GetString("note"), "before");
        EXPECT_FALSE(PlayerPrefs::HasKey("RewardedBooster_1"));
    }
    // Every kind of change: a replaced value, a new key, a deleted key.
    static void ChangeEverything() {
        PlayerPrefs::SetInt("num_coins", 100);
        PlayerPrefs::SetInt("num_boosters_1", 5);
        PlayerPrefs::SetInt("RewardedBooster_1", 1);
        PlayerPrefs::DeleteKey("note");
    }
    fs::path dir_;
};

TEST_P(PrefsBatchTest, CommittedChangesAreKeptAndSeenInsideTheBatch) {
    {
        PrefsBatch batch;
        ASSERT_TRUE(batch.ok());
        EXPECT_TRUE(PlayerPrefs::InBatch());
        ChangeEverything();
        // Reads inside the batch already see its uncommitted changes.
        EXPECT_EQ(PlayerPrefs::GetInt("num_coins"), 100);
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_FALSE(PlayerPrefs::InBatch());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("num_coins"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("num_boosters_1"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("RewardedBooster_1"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("note"));
}

TEST_P(PrefsBatchTest, ABatchLeftWithoutCommitIsUndoneWhole) {
    {
        PrefsBatch batch;
        ChangeEverything();
    }
    EXPECT_FALSE(PlayerPrefs::InBatch());
    // Undoing must also bring back the deleted note and remove the new key, not just reset the
    // numbers.
    ExpectBefore();
    Reopen();
    ExpectBefore();
    // The store takes single writes again afterwards.
    PlayerPrefs::SetInt("num_coins", 7);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("num_coins"), 7);
}

TEST_P(PrefsBatchTest, OnlyTheOutermostBatchCommitsAndACancelledInnerOneUndoesAll) {
    {
        PrefsBatch outer;
        PlayerPrefs::SetInt("num_coins", 100);
        {
            PrefsBatch inner;
            PlayerPrefs::SetInt("num_boosters_1", 5);
            // The inner Commit succeeds but ends nothing: the batch is still open on the next
            // check, and the outer one decides.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(PlayerPrefs::InBatch());
        EXPECT_TRUE(outer.Commit());
    }
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("num_coins"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("num_boosters_1"), 5);

    // Puts the starting values back with single writes, so the undo below has known numbers to
    // return to.
    PlayerPrefs::SetInt("num_coins", 500);
    PlayerPrefs::SetInt("num_boosters_1", 2);
    {
        PrefsBatch outer;
        PlayerPrefs::SetInt("num_coins", 1);
        {
            PrefsBatch inner;  // gives up: the whole action must not land half-done
            PlayerPrefs::SetInt("num_boosters_1", 9);
        }
        // The inner batch ended without Commit, so the outer Commit is refused and its own change
        // goes too: num_coins returns from 1 to 500.
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(PlayerPrefs::GetInt("num_coins"), 500);
    EXPECT_EQ(PlayerPrefs::GetInt("num_boosters_1"), 2);
}

// Only a file outlives Close.
using PrefsBatchFileTest = PrefsBatchTest;

// The batch object outlives the store session it began in. Its late Commit must fail and must not
// touch the store opened since.
TEST_P(PrefsBatchFileTest, ClosingTheStoreMidBatchKeepsNoneOfIt) {
    PrefsBatch batch;
    ChangeEverything();
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::InBatch());
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    ExpectBefore();
    EXPECT_FALSE(batch.Commit());
    ExpectBefore();
}

INSTANTIATE_TEST_SUITE_P(Store, PrefsBatchTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });
// The alias is the same class under another suite name, which lets these tests run with the file
// alone.
INSTANTIATE_TEST_SUITE_P(Store, PrefsBatchFileTest, ::testing::Values(true),
                         [](const auto&) { return "File"; });

}  // namespace
}  // namespace qy
