#pragma once

#include <string>
#include <string_view>

namespace qy {

// Every key the game keeps in the preference store, with the value a reader assumes while the
// key is absent. Components read and write their own keys directly through PlayerPrefs; this
// table only makes sure they all spell a key, and assume its default, the same way.
//
//   PlayerPrefs::GetInt(PrefKeys::NextLevel.Name, PrefKeys::NextLevel.Default)
struct IntPref {
    std::string_view Name;
    int Default = 0;
};
struct FloatPref {
    std::string_view Name;
    float Default = 0.0f;
};
struct TextPref {
    std::string_view Name;
};

struct PrefKeys {
    // Level progress.
    // Highest level the player may play; 0 stands for level 1.
    static constexpr IntPref NextLevel{"next_level", 0};
    // 1 when the last win unlocked a new level (the avatar walks on the map), else 0.
    static constexpr IntPref UnlockedNextLevel{"unlocked_next_level", 0};
    // The level the game scene plays; 0: none chosen, the scene's default level.
    static constexpr IntPref LastSelectedLevel{"last_selected_level", 0};
    // Present only between the level-start popup and the goals popup.
    static constexpr IntPref NumAvailableColors{"num_available_colors", 0};
    // The board's scroll offset in world units in the running level.
    static constexpr FloatPref ScrolledHeight{"scrolled_height", 0.0f};

    // Economy. num_coins and num_lives are created with the tuning values InitialCoins and
    // MaxLives by the first component that needs them; a bare read of the absent key gives 0.
    static constexpr IntPref NumCoins{"num_coins", 0};
    static constexpr IntPref NumLives{"num_lives", 0};
    // When the next life is due, as the decimal text of a NextLifeTime value; absent while no
    // countdown runs.
    static constexpr TextPref NextLifeTime{"next_life_time"};
    static constexpr IntPref RewardedBooster1{"RewardedBooster_1", 0};
    static constexpr IntPref RewardedBooster2{"RewardedBooster_2", 0};
    static constexpr IntPref RewardedBooster3{"RewardedBooster_3", 0};

    // Rewards and prompts. The misspelt "Lsat" keys are what installed games already hold.
    // Day 1..7 of the last daily claim; 7 so that the first claim is day 1.
    static constexpr IntPref LastClaimIndex{"LastClaimIndex", 7};
    static constexpr IntPref LastClaimYear{"LsatClaimYear", 0};
    static constexpr IntPref LastClaimMonth{"LsatClaimMonth", 0};
    static constexpr IntPref LastClaimDay{"LsatClaimDay", 0};
    static constexpr IntPref LastFreeSpinYear{"LsatFreeSpinYear", 0};
    static constexpr IntPref LastFreeSpinMonth{"LsatFreeSpinMonth", 0};
    static constexpr IntPref LastFreeSpinDay{"LsatFreeSpinDay", 0};
    // Videos watched in the current free-coins cycle, 0..5.
    static constexpr IntPref WatchAdsNum{"WatchAdsNum", 0};
    // Level-end popups since the rating question was last asked.
    static constexpr IntPref PlayNumToShowEvaluate{"PlayNumToShowEvaluate", 0};
    static constexpr IntPref HaveEvaluated{"HaveEvaluated", 0};

    // Settings, created as 1 when the sound system starts.
    static constexpr IntPref SoundEnabled{"sound_enabled", 1};
    static constexpr IntPref MusicEnabled{"music_enabled", 1};
    // Our own settings beside them, both switched in the settings popup. The landing marker
    // shows where the aimed bubble will stop (off unless switched on). Reduced motion shortens
    // the camera's intro flight over the board and turns screen shake off, for players who
    // get sick from motion (off unless switched on).
    static constexpr IntPref LandingMarker{"landing_marker", 0};
    static constexpr IntPref ReducedMotion{"reduced_motion", 0};

    // Keys with a number: the number in decimal, no leading zeros or sign.
    static constexpr std::string_view LevelStarsPrefix = "level_stars_";
    static constexpr std::string_view LevelScorePrefix = "level_score_";
    static constexpr std::string_view NumBoostersPrefix = "num_boosters_";
    static constexpr std::string_view AvailableColorsPrefix = "available_colors_";

    // Best stars (0..3) of level n; only ever raised.
    static std::string LevelStars(int level) { return Numbered(LevelStarsPrefix, level); }
    // Best score of level n; only ever raised.
    static std::string LevelScore(int level) { return Numbered(LevelScorePrefix, level); }
    // Stock of booster i (a PurchasableBoosterBubbleType), default 0.
    static std::string NumBoosters(int booster) { return Numbered(NumBoostersPrefix, booster); }
    // Colour (a ColorBubbleType) of slot i in this attempt's shuffled colour list.
    static std::string AvailableColors(int slot) { return Numbered(AvailableColorsPrefix, slot); }

    // The reset of progress clears the stars of these levels only.
    static constexpr int ResetStarsFirstLevel = 1;
    static constexpr int ResetStarsLastLevel = 30;

  private:
    static std::string Numbered(std::string_view prefix, int n) {
        return std::string(prefix) + std::to_string(n);
    }
};

}  // namespace qy
