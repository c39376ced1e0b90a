/*
 * Writes a small content folder for each test and checks how keys map to its files and which keys
 * are refused.
 */
#include "platform/content/Resources.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qy {
namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = Resources::ContentRoot();
        // The seed and the test's name keep folders of different tests apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("qy_res_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "Levels");
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(dir_ / "Levels" / "1.json") << "{\"n\":1}";
        std::ofstream(dir_ / "notes.txt") << "hello";
        Resources::SetContentRoot(dir_);
    }
    void TearDown() override {
        Resources::SetContentRoot(saved_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path saved_;
    std::filesystem::path dir_;
};

TEST_F(ResourcesTest, KeysResolveWithOrWithoutExtension) {
    EXPECT_EQ(Resources::LoadText("Levels/1").value_or(""), "{\"n\":1}");
    EXPECT_EQ(Resources::LoadText("notes").value_or(""), "hello");
    EXPECT_EQ(Resources::LoadText("notes.txt").value_or(""), "hello");
    EXPECT_FALSE(Resources::LoadText("Levels/2").has_value());
}

TEST_F(ResourcesTest, KeysCannotLeaveTheContentFolder) {
    // A real file must lie outside, or "../outside" would fail merely for being missing.
    std::ofstream(dir_.parent_path() / "outside.txt") << "secret";
    // "Levels/../notes" would end inside the folder, yet it is refused too.
    for (const char* key : {"../outside", "/etc/passwd", "Levels/../notes", "", "Levels\\1"})
        EXPECT_FALSE(Resources::Resolve(key).has_value()) << key;
    std::filesystem::remove(dir_.parent_path() / "outside.txt");
}

}  // namespace
}  // namespace qy
