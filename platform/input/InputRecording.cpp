/*
 * Turns a played session into JSON lines and back, and replays it. InputRecorder writes: Open puts
 * down the header, Record adds a line for each event and Close adds the end line. Load reads the
 * file and hands its text to Parse, which takes the first non-blank line as the header and the
 * rest as events in frame order, and gives up at the first bad line. MakeFeed then returns a
 * function that, called with rising frame numbers, delivers the events that have come due.
 */
#include "platform/input/InputRecording.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

namespace qy {
namespace {

using nlohmann::json;

// The position in this list is the enum value: ReadEvent casts the index to TouchPhase and
// EventLine looks the name up by phase. The order must therefore follow the enum, and changing a
// name makes existing recordings unreadable.
constexpr std::array<std::string_view, 5> kPhases = {"began", "moved", "stationary", "ended",
                                                     "canceled"};
// Indexed by KeyCode in the same way. The size comes from KeyCode::Count, so a name too many does
// not compile, but a name too few leaves an empty entry; a new key needs its name added at the
// matching position.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kKeys = {
    "Escape",    "PageUp",     "PageDown", "Home",   "End", "UpArrow",   "DownArrow",
    "LeftArrow", "RightArrow", "Space",    "Return", "Tab", "LeftShift", "RightShift"};

// Gives nullopt both for a value that is not a string and for an unknown name. Case counts:
// "escape" does not match "Escape".
template <std::size_t N>
std::optional<std::size_t> IndexOf(const std::array<std::string_view, N>& names,
                                   const json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == text) return i;
    return std::nullopt;
}

// Whole numbers pass as well, so 270 reads the same as 270.0; a missing field, a null or a quoted
// number gives nullopt.
std::optional<float> Number(const json& obj, const char* field) {
    if (!obj.contains(field) || !obj[field].is_number()) return std::nullopt;
    return obj[field].get<float>();
}

// Each branch returns the event as soon as its fields check out. A branch that finds a fault falls
// through to the shared message at the end, so a button event without "down" is reported as a
// "button" event with missing or wrong fields.
std::optional<InputEvent> ReadEvent(const json& line, std::string& why) {
    InputEvent e;
    if (!line.contains("f") || !line["f"].is_number_integer() || line["f"].get<long>() < 1) {
        why = "no frame number \"f\" of 1 or more";
        return std::nullopt;
    }
    e.frame = line["f"].get<long>();
    const std::string kind =
        line.contains("e") && line["e"].is_string() ? line["e"].get<std::string>() : "";
    auto position = [&]() {
        auto x = Number(line, "x");
        auto y = Number(line, "y");
        if (!x || !y) return false;
        e.position = {*x, *y};
        return true;
    };
    auto flag = [&]() {
        if (!line.contains("down") || !line["down"].is_boolean()) return false;
        e.down = line["down"].get<bool>();
        return true;
    };
    if (kind == "move") {
        e.kind = InputEvent::Kind::MouseMove;
        if (position()) return e;
    } else if (kind == "button") {
        e.kind = InputEvent::Kind::MouseButton;
        if (flag()) return e;
    } else if (kind == "touch") {
        e.kind = InputEvent::Kind::Touch;
        auto phase = line.contains("phase") ? IndexOf(kPhases, line["phase"]) : std::nullopt;
        if (position() && phase && line.contains("id") && line["id"].is_number_integer()) {
            e.finger = line["id"].get<int>();
            e.phase = static_cast<TouchPhase>(*phase);
            return e;
        }
    } else if (kind == "key") {
        e.kind = InputEvent::Kind::Key;
        auto key = line.contains("key") ? IndexOf(kKeys, line["key"]) : std::nullopt;
        if (key && flag()) {
            e.key = static_cast<KeyCode>(*key);
            return e;
        }
    } else if (kind == "wheel") {
        e.kind = InputEvent::Kind::Scroll;
        if (auto n = Number(line, "notches")) {
            e.notches = *n;
            return e;
        }
    } else if (kind == "screen") {
        e.kind = InputEvent::Kind::ScreenSize;
        if (line.contains("w") && line["w"].is_number_integer() && line.contains("h") &&
            line["h"].is_number_integer() && line["w"].get<int>() > 0 && line["h"].get<int>() > 0) {
            e.width = line["w"].get<int>();
            e.height = line["h"].get<int>();
            return e;
        }
    } else {
        why = "unknown event \"" + kind + "\"";
        return std::nullopt;
    }
    why = "a \"" + kind + "\" event with missing or wrong fields";
    return std::nullopt;
}

// Fills r as the checks pass, so after a false return r is only partly set and has to be dropped,
// as Parse does. A missing level, scene or prefs keeps its default.
bool ReadHeader(const json& line, InputRecording& r, std::string& why) {
    if (!line.is_object() || !line.contains("quillamy_recording") ||
        !line["quillamy_recording"].is_number_integer()) {
        why = "not a session recording (no \"quillamy_recording\" header)";
        return false;
    }
    r.version = line["quillamy_recording"].get<int>();
    // Tested before the remaining fields, so a file of format 2 is refused for its format and not
    // for some field that reads differently there.
    if (r.version > InputRecording::kVersion || r.version < 1) {
        why = "made in recording format " + std::to_string(r.version) +
              "; this game reads format " + std::to_string(InputRecording::kVersion) +
              " (a newer game made it)";
        return false;
    }
    // The parser stores a whole number without a minus sign as unsigned, so -1 and 7.0 are both
    // refused. The upper limit, 4294967295, makes sure that the narrowing to 32 bits loses
    // nothing.
    if (!line.contains("seed") || !line["seed"].is_number_unsigned() ||
        line["seed"].get<std::uint64_t>() > 0xffffffffu) {
        why = "no seed";
        return false;
    }
    r.seed = line["seed"].get<std::uint32_t>();
    if (line.contains("level") && !line["level"].is_null()) {
        if (!line["level"].is_number_integer()) {
            why = "the level is not a number";
            return false;
        }
        r.level = line["level"].get<int>();
    }
    if (line.contains("scene") && line["scene"].is_string())
        r.scene = line["scene"].get<std::string>();
    auto step = Number(line, "step");
    // Zero must be refused because LastFrame divides by the step; 0.25 itself is accepted.
    if (!step || !(*step > 0.0f && *step <= 0.25f)) {
        why = "no frame step between 0 and 0.25 s";
        return false;
    }
    // Read again as a double: the float used for the range check would drop digits, and the
    // replay's step would differ slightly from the recorded one.
    r.step = line["step"].get<double>();
    // A missing field becomes a null value, which the array test below then refuses.
    const json& screen = line.contains("screen") ? line["screen"] : json();
    if (!screen.is_array() || screen.size() != 2 || !screen[0].is_number_integer() ||
        !screen[1].is_number_integer() || screen[0].get<int>() < 1 || screen[1].get<int>() < 1) {
        why = "no screen size [width, height]";
        return false;
    }
    r.width = screen[0].get<int>();
    r.height = screen[1].get<int>();
    if (line.contains("prefs")) {
        if (!line["prefs"].is_array()) {
            why = "prefs is not a list";
            return false;
        }
        for (const json& p : line["prefs"]) {
            if (!p.is_array() || p.size() != 3 || !p[0].is_string() || !p[1].is_string() ||
                !p[2].is_string()) {
                why = "a stored value that is not [key, kind, value]";
                return false;
            }
            InputRecording::Pref pref{p[0].get<std::string>(), p[1].get<std::string>(),
                                      p[2].get<std::string>()};
            if (pref.kind != "int" && pref.kind != "float" && pref.kind != "text") {
                why = "a stored value of unknown kind \"" + pref.kind + "\"";
                return false;
            }
            // Text is taken as it stands, but a number must parse through to its last character:
            // "12" passes as an int, "12a" and "2147483648" do not.
            if (pref.kind != "text") {
                const char* first = pref.value.data();
                const char* last = first + pref.value.size();
                bool number = false;
                if (pref.kind == "int") {
                    int v = 0;
                    auto [ptr, ec] = std::from_chars(first, last, v);
                    number = ec == std::errc{} && ptr == last;
                } else {
                    char* end = nullptr;
                    std::strtof(first, &end);
                    // On an empty string strtof stops where it began, which is also the end, so
                    // emptiness needs its own test.
                    number = !pref.value.empty() && end == last;
                }
                if (!number) {
                    why = "the stored value " + pref.key + " is not a " + pref.kind;
                    return false;
                }
            }
            r.prefs.push_back(std::move(pref));
        }
    }
    return true;
}

}  // namespace

// Without an end line, the replay runs round(1 / step) frames past the last event: with a step of
// 0.0166667 and a last event at frame 41, to 41 + 60 = 101. Only the last event is looked at, so
// events must be in frame order, as Parse makes sure.
long InputRecording::LastFrame() const {
    if (endFrame) return *endFrame;
    const long last = events.empty() ? 0 : events.back().frame;
    return last + std::lround(1.0 / step);
}

std::optional<InputRecording> InputRecording::Parse(const std::string& text, std::string& error) {
    InputRecording r;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool header = false;
    while (std::getline(in, raw)) {
        // Counted before blank lines are skipped, so the number in a message is the line's real
        // place in the file.
        ++lineNo;
        if (raw.find_first_not_of(" \t\r") == std::string::npos) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        // The last argument turns parse exceptions off: a line cut short comes back as a discarded
        // value and is reported with its number.
        const json line = json::parse(raw, nullptr, false);
        if (line.is_discarded() || !line.is_object())
            return fail("not a JSON object (the file is damaged)");
        std::string why;
        if (!header) {
            if (!ReadHeader(line, r, why)) return fail(why);
            header = true;
            continue;
        }
        // Only blank lines may follow the end line; a second end line is refused here too.
        if (r.endFrame) return fail("an event after the end line");
        if (line.contains("end")) {
            if (!line["end"].is_number_integer() || line["end"].get<long>() < 0)
                return fail("the end is not a frame number");
            r.endFrame = line["end"].get<long>();
            if (!r.events.empty() && *r.endFrame < r.events.back().frame)
                return fail("the end comes before the last event");
            continue;
        }
        auto event = ReadEvent(line, why);
        if (!event) return fail(why);
        // Equal frames are allowed, since one frame can hold several events, such as a move and a
        // button both at frame 12. A step backwards is refused because the feed stops at the first
        // event that is not yet due, and would hold back an earlier one behind it.
        if (!r.events.empty() && event->frame < r.events.back().frame)
            return fail("frame " + std::to_string(event->frame) + " comes after frame " +
                        std::to_string(r.events.back().frame));
        r.events.push_back(*event);
    }
    if (!header) {
        error = "an empty file is not a session recording";
        return std::nullopt;
    }
    return r;
}

std::optional<InputRecording> InputRecording::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto r = Parse(text.str(), error);
    if (!r) error = path + ": " + error;
    return r;
}

// The feed holds its own copy of the events, so it can outlive this recording.
InputState::Feed InputRecording::MakeFeed(std::function<void(int, int)> resize) const {
    // Shared because a lambda's captures are const inside its call. Copies of the feed therefore
    // advance one common position, and replaying from the start takes a new MakeFeed call.
    auto next = std::make_shared<std::size_t>(0);
    return [events = events, next, resize = std::move(resize)](long frame, InputState& input) {
        // Tests for due or overdue, so if a frame number is skipped its events still arrive at the
        // next call.
        while (*next < events.size() && events[*next].frame <= frame) {
            const InputEvent& e = events[(*next)++];
            // Without a resize function a screen event is passed over, but the position has
            // already moved on, so it does not block the events after it.
            if (e.kind != InputEvent::Kind::ScreenSize)
                input.Inject(e);
            else if (resize)
                resize(e.width, e.height);
        }
    };
}

std::string InputRecording::HeaderLine() const {
    json h = json::object();
    h["quillamy_recording"] = version;
    h["seed"] = seed;
    h["level"] = level ? json(*level) : json(nullptr);
    h["scene"] = scene;
    h["step"] = step;
    h["screen"] = {width, height};
    json p = json::array();
    for (const Pref& pref : prefs) p.push_back({pref.key, pref.kind, pref.value});
    h["prefs"] = p;
    // Bytes that are not valid UTF-8 are replaced, where dump would otherwise throw; such a stored
    // value then reads back changed.
    return h.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The mirror of ReadEvent: kind names and fields must change in both together, or Parse refuses
// what the recorder writes.
std::string InputRecording::EventLine(const InputEvent& e) {
    json j = json::object();
    j["f"] = e.frame;
    switch (e.kind) {
        case InputEvent::Kind::MouseMove:
            j["e"] = "move";
            j["x"] = e.position.x;
            j["y"] = e.position.y;
            break;
        case InputEvent::Kind::MouseButton:
            j["e"] = "button";
            j["down"] = e.down;
            break;
        case InputEvent::Kind::Touch:
            j["e"] = "touch";
            j["id"] = e.finger;
            j["x"] = e.position.x;
            j["y"] = e.position.y;
            j["phase"] = kPhases[static_cast<std::size_t>(e.phase)];
            break;
        case InputEvent::Kind::Key:
            j["e"] = "key";
            j["key"] = kKeys[static_cast<std::size_t>(e.key)];
            j["down"] = e.down;
            break;
        case InputEvent::Kind::Scroll:
            j["e"] = "wheel";
            j["notches"] = e.notches;
            break;
        case InputEvent::Kind::ScreenSize:
            j["e"] = "screen";
            j["w"] = e.width;
            j["h"] = e.height;
            break;
    }
    return j.dump();
}

std::string InputRecording::EndLine(long frame) {
    // A single pair of string and value in braces becomes an object, here {"end": 240} for frame
    // 240.
    return json{{"end", frame}}.dump();
}

bool InputRecorder::Open(const std::string& path, const InputRecording& header) {
    // Empties a file that already exists at this path.
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) return false;
    out_ << header.HeaderLine() << '\n';
    // Flushed before the stream is tested, so a header that cannot be written shows up in the
    // return value.
    out_.flush();
    return static_cast<bool>(out_);
}

void InputRecorder::Record(const InputEvent& event) {
    if (!out_.is_open()) return;
    out_ << InputRecording::EventLine(event) << '\n';
    out_.flush();
}

// lastFrame must not be below the last recorded event's frame, or Parse refuses the file. A second
// call finds the file closed and adds no further end line.
void InputRecorder::Close(long lastFrame) {
    if (!out_.is_open()) return;
    out_ << InputRecording::EndLine(lastFrame) << '\n';
    out_.close();
}

}  // namespace qy
