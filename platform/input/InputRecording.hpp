#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputState.hpp"

namespace qy {

// A played session: how it started and every input event with its frame, so that the same
// game replays to the same end. Kept as JSON lines, flushed as the session goes, so a session
// that ends in a crash still leaves everything up to it:
//
//   {"quillamy_recording": 1, "seed": 7, "level": 3, "scene": "Game", "step": 0.0166667,
//    "screen": [540, 960], "prefs": [["coins", "int", "120"], ...]}
//   {"f": 12, "e": "move", "x": 270.0, "y": 400.0}
//   {"f": 12, "e": "button", "down": true}
//   {"f": 30, "e": "touch", "id": 0, "x": 1.0, "y": 2.0, "phase": "began"}
//   {"f": 31, "e": "key", "key": "Escape", "down": true}
//   {"f": 40, "e": "wheel", "notches": -1.0}
//   {"f": 41, "e": "screen", "w": 720, "h": 1280}
//   {"end": 240}
struct InputRecording {
    static constexpr int kVersion = 1;

    struct Pref {
        std::string key;
        std::string kind;  // "int", "float" or "text"
        std::string value;
        bool operator==(const Pref&) const = default;
    };

    int version = kVersion;
    std::uint32_t seed = 0;
    std::optional<int> level;
    std::string scene;
    double step = 1.0 / 60.0;  // the fixed frame length the session ran at
    int width = 0;             // the engine's screen when the session started
    int height = 0;
    std::vector<Pref> prefs;  // the player's stored values when it started
    std::vector<InputEvent> events;
    // The last frame; none when the session did not end normally (then the replay stops a
    // second after the last event).
    std::optional<long> endFrame;

    // The frame the replay runs to.
    long LastFrame() const;

    // Reads a recording. A file from a newer format, or one with a line that is not a sound
    // event, is refused: the message names the line and what is wrong.
    static std::optional<InputRecording> Parse(const std::string& text, std::string& error);
    static std::optional<InputRecording> Load(const std::string& path, std::string& error);

    // What replays the events: each frame's events injected as that frame begins; screen
    // sizes go to `resize` (the backend's), when given.
    InputState::Feed MakeFeed(std::function<void(int width, int height)> resize) const;

    std::string HeaderLine() const;
    static std::string EventLine(const InputEvent& event);
    static std::string EndLine(long frame);
};

// Writes a recording as the session goes: the header at once, each event as it comes, the end
// line when closed.
class InputRecorder {
  public:
    // False when the file cannot be written.
    bool Open(const std::string& path, const InputRecording& header);
    void Record(const InputEvent& event);
    void Close(long lastFrame);
    bool ok() const { return static_cast<bool>(out_) && out_.is_open(); }

  private:
    std::ofstream out_;
};

}  // namespace qy
