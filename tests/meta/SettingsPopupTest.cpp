#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "audio/BackgroundMusic.hpp"
#include "meta/SettingsPopup.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "tests/meta/MapFixture.hpp"

namespace qy {
namespace {

SettingsPopup* OpenSettings(test::GameHarness& harness) {
    test::OpenMap(harness);
    if (!harness.TapObject("SettingsButton")) return nullptr;
    harness.RunFor(0.6f);
    GameObject* obj = GameObject::Find("SettingsPopup(Clone)");
    return obj ? obj->GetComponent<SettingsPopup>() : nullptr;
}

// Everything the store holds, as text, to compare a whole store before and after.
std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> all;
    for (const std::string& key : PlayerPrefs::Keys()) {
        switch (*PlayerPrefs::KindOf(key)) {
            case PrefKind::Int:
                all[key] = std::to_string(PlayerPrefs::GetInt(key));
                break;
            case PrefKind::Float:
                all[key] = std::to_string(PlayerPrefs::GetFloat(key));
                break;
            case PrefKind::Text:
                all[key] = PlayerPrefs::GetString(key);
                break;
        }
    }
    return all;
}

// Tapping a switch's caption flips it; what it stores survives a restart of the program (the
// store closed and opened again), and the music comes back muted.
TEST(SettingsPopupTest, SwitchesAreRememberedAcrossARestart) {
    namespace fs = std::filesystem;
    const fs::path saved =
        fs::temp_directory_path() / ("quillamy-settings-" + std::to_string(::getpid()) + ".sqlite");
    {
        test::GameHarness harness;
        SettingsPopup* popup = OpenSettings(harness);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->soundSlider->value(), 1.0f);
        EXPECT_EQ(popup->musicSlider->value(), 1.0f);
        EXPECT_EQ(popup->landingMarkerSlider->value(), 0.0f);  // off for a new player
        for (const char* caption :
             {"Sound/Caption", "Music/Caption", "Marker/Caption", "Motion/Caption"}) {
            Transform* row = popup->gameObject().transform().Find(caption);
            ASSERT_NE(row, nullptr) << caption;
            harness.Press(RectTransform::Of(row->gameObject()).screenRect().center());
            harness.Release();
            harness.RunFor(0.6f);
        }
        EXPECT_EQ(popup->currentSound, 0);
        EXPECT_EQ(popup->currentMusic, 0);
        ASSERT_NE(BackgroundMusic::Current(), nullptr);
        EXPECT_TRUE(BackgroundMusic::Current()->Source()->mute());
        // The program ends: the store is closed and only its file remains.
        fs::path file = PlayerPrefs::FilePath();
        PlayerPrefs::Close();
        fs::copy_file(file, saved, fs::copy_options::overwrite_existing);
    }
    test::GameHarness restarted;
    fs::path file = PlayerPrefs::FilePath();
    PlayerPrefs::Close();
    fs::copy_file(saved, file, fs::copy_options::overwrite_existing);
    fs::remove(saved);
    ASSERT_TRUE(PlayerPrefs::Open(restarted.dataDir()));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SoundEnabled.Name, 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::MusicEnabled.Name, 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::LandingMarker.Name, 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::ReducedMotion.Name, 0), 1);
    restarted.BootScene("Loading");
    restarted.Frames(3);
    ASSERT_NE(BackgroundMusic::Current(), nullptr);
    EXPECT_TRUE(BackgroundMusic::Current()->Source()->mute());
    SettingsPopup* again = OpenSettings(restarted);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->soundSlider->value(), 0.0f);
    EXPECT_EQ(again->musicSlider->value(), 0.0f);
    EXPECT_EQ(again->landingMarkerSlider->value(), 1.0f);
    EXPECT_EQ(again->reducedMotionSlider->value(), 1.0f);
}

// Reset sets the two level keys to 0 and deletes the stars of levels 1..30; nothing else in
// the store changes. The button then stays grey.
TEST(SettingsPopupTest, ResetProgressClearsExactlyItsKeys) {
    test::GameHarness harness;
    for (int n = 1; n <= 45; ++n) {
        PlayerPrefs::SetInt(PrefKeys::LevelStars(n), 1 + n % 3);
        PlayerPrefs::SetInt(PrefKeys::LevelScore(n), 100 * n);
    }
    test::SetInt(PrefKeys::NextLevel, 46);
    test::SetInt(PrefKeys::LastSelectedLevel, 45);
    test::SetInt(PrefKeys::UnlockedNextLevel, 1);
    test::SetInt(PrefKeys::NumCoins, 777);
    test::SetInt(PrefKeys::NumLives, 2);
    PlayerPrefs::SetString(PrefKeys::NextLifeTime.Name, "-8584000000000000000");
    PlayerPrefs::SetInt(PrefKeys::NumBoosters(2), 4);
    test::SetInt(PrefKeys::LastClaimIndex, 3);
    test::SetInt(PrefKeys::WatchAdsNum, 2);
    PlayerPrefs::SetFloat(PrefKeys::ScrolledHeight.Name, 1.5f);
    SettingsPopup* popup = OpenSettings(harness);
    ASSERT_NE(popup, nullptr);
    auto before = Snapshot();

    ASSERT_TRUE(harness.TapObject("ResetButton"));
    harness.RunFor(0.5f);
    auto expected = before;
    expected["next_level"] = "0";
    expected["last_selected_level"] = "0";
    for (int n = 1; n <= 30; ++n) expected.erase(PrefKeys::LevelStars(n));
    EXPECT_EQ(Snapshot(), expected);
    EXPECT_FALSE(popup->resetProgressButton->Interactable);
    EXPECT_EQ(popup->resetProgressImage->sprite(), popup->resetProgressDisabledSprite);
    // The map behind already shows the fresh start.
    EXPECT_EQ(LevelScreen::Find()->LevelButton->numLevelText->text, "Level 1");

    // A second tap on the grey button changes nothing.
    test::SetInt(PrefKeys::NextLevel, 5);
    ASSERT_TRUE(harness.TapObject("ResetButton"));
    harness.RunFor(0.6f);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::NextLevel.Name), 5);
}

}  // namespace
}  // namespace qy
