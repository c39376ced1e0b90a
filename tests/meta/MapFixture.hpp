#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "meta/CurrentLevelBtn.hpp"
#include "meta/LevelButton.hpp"
#include "meta/LevelScreen.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {

// A content folder for one test: the shipped one with its Levels/ and bubble list replaced by
// `count` copies of level 1 (numbered 1..count), so the map can be as long as a test needs.
// The original content folder is back when it goes.
class LongMapContent {
  public:
    explicit LongMapContent(int count) : original_(Resources::ContentRoot()) {
        namespace fs = std::filesystem;
        root_ =
            fs::temp_directory_path() /
            ("quillamy-map-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Levels");
        fs::create_directories(root_ / "Json");
        for (const auto& entry : fs::directory_iterator(original_)) {
            std::string name = entry.path().filename().string();
            if (name == "Levels" || name == "Json") continue;
            fs::create_directory_symlink(entry.path(), root_ / name);
        }
        for (int n = 1; n <= count; ++n) Repair(n);
        WriteBubbleList(count);
        Resources::SetContentRoot(root_);
        Resources::ClearTemplateCache();
    }
    ~LongMapContent() {
        Resources::SetContentRoot(original_);
        Resources::ClearTemplateCache();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    LongMapContent(const LongMapContent&) = delete;
    LongMapContent& operator=(const LongMapContent&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // Replaces a level's file with one that fails the check.
    void Break(int level) {
        std::ofstream(root_ / "Levels" / (std::to_string(level) + ".json"))
            << "{\"Number\": " << level << "}";
    }

    // Writes level 1's record as this level's.
    void Repair(int level) {
        nlohmann::json record = Read(original_ / "Levels" / "1.json");
        record["Number"] = level;
        Write(root_ / "Levels" / (std::to_string(level) + ".json"), record);
    }
    // A bubble list that serves levels 1..count with the shipped first element.
    void WriteBubbleList(int count) {
        nlohmann::json list = Read(original_ / "Json" / "BubbleList.json");
        nlohmann::json first = list["BubbleList"][0];
        list["BubbleList"] = nlohmann::json::array();
        for (int n = 1; n <= count; ++n) list["BubbleList"].push_back(first);
        Write(root_ / "Json" / "BubbleList.json", list);
    }

  private:
    static nlohmann::json Read(const std::filesystem::path& p) {
        std::ifstream in(p);
        return nlohmann::json::parse(in);
    }
    static void Write(const std::filesystem::path& p, const nlohmann::json& j) {
        std::ofstream(p) << j.dump(2);
    }
    std::filesystem::path original_;
    std::filesystem::path root_;
};

// Boots the map scene on the harness's store, as the loading screen's fade would.
inline LevelScreen& OpenMap(GameHarness& harness) {
    harness.BootScene("LevelScreen");
    harness.Frames(3);
    LevelScreen* screen = LevelScreen::Find();
    if (!screen) throw std::runtime_error("no LevelScreen");
    return *screen;
}

inline LevelButton* ButtonOf(int level) {
    GameObject* obj = GameObject::Find("Level" + std::to_string(level));
    return obj ? obj->GetComponent<LevelButton>() : nullptr;
}

inline void SetInt(const IntPref& key, int value) {
    PlayerPrefs::SetInt(key.Name, value);
}

}  // namespace qy::test
