/*
 * Carries what a session depends on into a recording and back out of it. When recording, the seed
 * is settled first, and the header then copies it with the level, scene, step, screen size and
 * stored values. When replaying, seed, level and scene go into the options before the game is
 * prepared, and the stored values are put back afterwards. The end state is plain text, so two
 * runs can be compared directly.
 */
#include "app/common/SessionRecording.hpp"

#include <cstdio>
#include <random>
#include <string>

#include "level/content/BoardText.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "rules/GameLogic.hpp"
#include "rules/GameState.hpp"
#include "screens/game/GameScreen.hpp"
#include "shooting/PlayerBubbles.hpp"

namespace qy {

void SessionRecording::PrepareRecord(GameOptions& options) {
    // Tests for presence, not value, so a given seed of 0 is kept.
    if (!options.seed) options.seed = std::random_device{}();
}

InputRecording SessionRecording::Header(const GameOptions& options, int screenWidth,
                                        int screenHeight, double step) {
    InputRecording r;
    // The fallback 0 is written only if PrepareRecord has not run on these options.
    r.seed = options.seed.value_or(0);
    r.level = options.level;
    r.scene = options.scene;
    r.step = step;
    r.width = screenWidth;
    r.height = screenHeight;
    r.prefs = SnapshotPrefs();
    return r;
}

std::optional<InputRecording> SessionRecording::PrepareReplay(GameOptions& options,
                                                              std::string& error) {
    // The caller must have set options.replay; on failure the options stay unchanged.
    auto recording = InputRecording::Load(*options.replay, error);
    if (!recording) return std::nullopt;
    options.seed = recording->seed;
    options.level = recording->level;
    options.scene = recording->scene;
    return recording;
}

std::vector<InputRecording::Pref> SessionRecording::SnapshotPrefs() {
    std::vector<InputRecording::Pref> prefs;
    for (const std::string& key : PlayerPrefs::Keys()) {
        const auto kind = PlayerPrefs::KindOf(key);
        if (!kind) continue;
        switch (*kind) {
            case PrefKind::Int:
                prefs.push_back({key, "int", std::to_string(PlayerPrefs::GetInt(key))});
                break;
            case PrefKind::Float:
                char text[32];
                // Nine significant digits bring back the same float: 0.1f is written as
                // 0.100000001.
                std::snprintf(text, sizeof text, "%.9g", PlayerPrefs::GetFloat(key));
                prefs.push_back({key, "float", text});
                break;
            case PrefKind::Text:
                prefs.push_back({key, "text", PlayerPrefs::GetString(key)});
                break;
        }
    }
    return prefs;
}

void SessionRecording::RestorePrefs(const InputRecording& recording) {
    // Clearing first keeps keys absent from the recording from surviving into the replay.
    PlayerPrefs::DeleteAll();
    for (const InputRecording::Pref& p : recording.prefs) {
        if (p.kind == "int")
            PlayerPrefs::SetInt(p.key, std::stoi(p.value));
        else if (p.kind == "float")
            PlayerPrefs::SetFloat(p.key, std::stof(p.value));
        else
            PlayerPrefs::SetString(p.key, p.value);
    }
}

std::string SessionRecording::EndState(Engine& engine) {
    GameObject* object = engine.Find("GameScreen");
    GameScreen* screen = object ? object->GetComponent<GameScreen>() : nullptr;
    if (!screen || !screen->GameLogic || !screen->GameLogic->level) return "";
    std::string out = "score " + std::to_string(screen->GameLogic->GameState().Score);
    if (screen->PlayerBubbles)
        out += ", " + std::to_string(screen->PlayerBubbles->NumBubblesLeft) + " shots left";
    out += "\n" + PrintBoardText(*screen->GameLogic->level);
    // Ends the text with a newline whether or not the board text supplied one.
    if (out.back() != '\n') out += '\n';
    return out;
}

}  // namespace qy
