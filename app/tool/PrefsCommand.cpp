/*
 * Reads and edits the player preferences store from the command line. The words are first parsed
 * into one Arguments value, the dispatcher checks the command, the number of words and the
 * options, and one function per command does the work. PlayerPrefs is shared static state, so a
 * command opens it before use and closes it on its way out, also after a failure. Dump and get
 * open it for reading, set and delete for writing. Of the four, only set goes on to open a store
 * whose file doesn't exist.
 */
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/tool/Commands.hpp"
#include "platform/store/DataDir.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace qy::tool {
namespace {

constexpr const char* kUsage =
    "usage: quillamy-tool prefs dump [--data-dir DIR]\n"
    "       quillamy-tool prefs get KEY [--data-dir DIR]\n"
    "       quillamy-tool prefs set KEY --int|--float|--text VALUE [--data-dir DIR]\n"
    "       quillamy-tool prefs delete KEY [--data-dir DIR]\n";

int UsageError(const std::string& message) {
    std::fprintf(stderr, "quillamy-tool prefs: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// `positional` holds the command and then the key. `kind` and `value` are filled together, so
// `value` means something only when `kind` is set.
struct Arguments {
    std::vector<std::string> positional;
    std::filesystem::path dataDir;
    std::optional<PrefKind> kind;
    std::string value;
};

// Options may come in any order around the positional words. A word starting with "--" that
// is no option is an error rather than a key, so a typo does not write a key named "--inr".
std::optional<std::string> Parse(const std::vector<std::string>& args, Arguments& out) {
    // Returns the error text, or nullopt on success. The default folder goes in first so that
    // `--data-dir` can replace it; it may be empty, which the dispatcher tests after parsing.
    out.dataDir = DataDir::Default();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::optional<PrefKind> kind;
        if (arg == "--int") kind = PrefKind::Int;
        if (arg == "--float") kind = PrefKind::Float;
        if (arg == "--text") kind = PrefKind::Text;
        if (arg == "--data-dir" || kind) {
            if (i + 1 >= args.size()) return arg + " needs a value";
            // The next word is taken as it stands, even if it starts with dashes. That lets `--int
            // -5` work and lets `--text` store "--int" or an empty text.
            const std::string& next = args[++i];
            if (kind) {
                // A second value option is refused even if it is the same one, whereas a repeated
                // `--data-dir` simply replaces the earlier folder.
                if (out.kind) return "give only one of --int, --float, --text";
                out.kind = kind;
                out.value = next;
            } else {
                if (next.empty()) return "--data-dir needs a folder";
                out.dataDir = next;
            }
        } else if (arg.rfind("--", 0) == 0) {
            return "unknown option " + arg;
        } else {
            out.positional.push_back(arg);
        }
    }
    return std::nullopt;
}

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    // std::from_chars takes no leading blanks or plus sign and reports overflow through `ec`, so
    // "2147483648" fails. Comparing `end` with the end of the text refuses "12x", where parsing
    // stops early.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(const std::string& text) {
    float value = 0.0f;
    // std::from_chars also reads "inf" and "nan" as floats, hence the extra test for a finite
    // value. "1e40" is beyond a 32-bit float and fails through `ec`.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Shortest text that reads back as the same float.
std::string FloatText(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

// Keeps dump at one line per key whatever the key or text holds.
std::string Escaped(const std::string& text) {
    std::string out;
    // The loop variable is unsigned so that bytes from 0x80 up, as in UTF-8 text, don't compare as
    // negative and get escaped as control characters.
    for (unsigned char c : text) {
        if (c == '\\') {
            // The backslash is doubled so that the output stays unambiguous: a real line break
            // prints as \n, but a backslash followed by an n prints as \\n.
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char hex[8];
            // Two digits are always written, so byte 1 becomes \x01. That is four characters and
            // the terminator, which fit in `hex`.
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

const char* KindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "int";
        case PrefKind::Float:
            return "float";
        case PrefKind::Text:
            return "text";
    }
    return "?";
}

// Needs an open store, and `kind` should be what KindOf gave for this key, since it selects the
// typed getter.
std::string ValueText(const std::string& key, PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return std::to_string(PlayerPrefs::GetInt(key));
        case PrefKind::Float:
            return FloatText(PlayerPrefs::GetFloat(key));
        case PrefKind::Text:
            return PlayerPrefs::GetString(key);
    }
    return {};
}

// Returns 0 with the store open, or an exit code with it closed again. Callers can therefore write
// `if (int rc = ...) return rc` and have nothing to clean up.
int OpenStore(const Arguments& args) {
    if (!PlayerPrefs::Open(args.dataDir)) {
        std::string reason = PlayerPrefs::Problem();
        std::fprintf(stderr, "quillamy-tool prefs: cannot open the store in %s for writing%s%s\n",
                     args.dataDir.c_str(), reason.empty() ? "" : ": ", reason.c_str());
        PlayerPrefs::Close();
        return 1;
    }
    return 0;
}

// Reading leaves the file exactly as it is, even when it is damaged.
int OpenStoreForReading(const Arguments& args) {
    if (!PlayerPrefs::OpenForReading(args.dataDir)) {
        std::fprintf(stderr, "quillamy-tool prefs: cannot read the store: %s\n",
                     PlayerPrefs::Problem().c_str());
        PlayerPrefs::Close();
        return 1;
    }
    return 0;
}

// The error text is read before the store is closed. The result is the exit code, so callers
// return it directly.
int WriteFailed(const std::string& what, const std::string& key) {
    std::fprintf(stderr, "quillamy-tool prefs: could not %s \"%s\": %s\n", what.c_str(),
                 key.c_str(), PlayerPrefs::LastWriteError().c_str());
    PlayerPrefs::Close();
    return 1;
}

// Reading commands must not create a store (or its folder) where there is none.
bool StoreMissing(const Arguments& args) {
    std::error_code ec;
    // The overload with an error code doesn't throw. A path that can't be examined counts as
    // missing.
    return !std::filesystem::exists(args.dataDir / "prefs.sqlite", ec);
}

int Dump(const Arguments& args) {
    // No store means no keys, so dump prints nothing and succeeds, whereas get and delete report a
    // missing key.
    if (StoreMissing(args)) return 0;
    if (int rc = OpenStoreForReading(args)) return rc;
    for (const std::string& key : PlayerPrefs::Keys()) {
        std::optional<PrefKind> kind = PlayerPrefs::KindOf(key);
        if (!kind) continue;
        std::printf("%s\t%s\t%s\n", Escaped(key).c_str(), KindName(*kind),
                    Escaped(ValueText(key, *kind)).c_str());
    }
    PlayerPrefs::Close();
    return 0;
}

int Get(const Arguments& args, const std::string& key) {
    std::optional<PrefKind> kind;
    if (!StoreMissing(args)) {
        if (int rc = OpenStoreForReading(args)) return rc;
        kind = PlayerPrefs::KindOf(key);
    }
    // `kind` is still empty both when there is no store and when the store lacks the key, so both
    // cases end in the same message.
    if (!kind) {
        std::fprintf(stderr, "quillamy-tool prefs: no key \"%s\"\n", key.c_str());
        PlayerPrefs::Close();
        return 1;
    }
    std::string text = ValueText(key, *kind);
    // Written by length and not escaped, so the value comes out byte for byte, even with a zero
    // byte inside. Dump escapes the same value to keep it on one line.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    PlayerPrefs::Close();
    return 0;
}

int Set(const Arguments& args, const std::string& key) {
    if (!args.kind) return UsageError("set needs --int, --float or --text VALUE");
    std::optional<int> i;
    std::optional<float> f;
    // The value is parsed before the store is opened, so a bad number neither creates nor touches
    // a store.
    if (*args.kind == PrefKind::Int && !(i = ParseInt(args.value)))
        return UsageError("\"" + args.value + "\" is not a 32-bit integer");
    if (*args.kind == PrefKind::Float && !(f = ParseFloat(args.value)))
        return UsageError("\"" + args.value + "\" is not a finite 32-bit float");
    if (int rc = OpenStore(args)) return rc;
    // The test is whether `i` or `f` holds a value, not what the value is, so `--int 0` still goes
    // to SetInt. With neither set, the kind is Text.
    bool stored = i   ? PlayerPrefs::SetInt(key, *i)
                  : f ? PlayerPrefs::SetFloat(key, *f)
                      : PlayerPrefs::SetString(key, args.value);
    if (!stored) return WriteFailed("write", key);
    PlayerPrefs::Close();
    return 0;
}

int Delete(const Arguments& args, const std::string& key) {
    bool found = false;
    // Opening for writing is skipped when there is no file, so deleting from a missing store
    // reports the key as absent.
    if (!StoreMissing(args)) {
        if (int rc = OpenStore(args)) return rc;
        found = PlayerPrefs::HasKey(key);
        // WriteFailed closes the store itself, so this early return leaves nothing open.
        if (found && !PlayerPrefs::DeleteKey(key)) return WriteFailed("delete", key);
        PlayerPrefs::Close();
    }
    if (!found) {
        std::fprintf(stderr, "quillamy-tool prefs: no key \"%s\"\n", key.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& rawArgs) {
    Arguments args;
    if (std::optional<std::string> error = Parse(rawArgs, args)) return UsageError(*error);
    if (args.dataDir.empty())
        return UsageError("there is no home folder to find the store in; give --data-dir DIR");
    if (args.positional.empty()) return UsageError("missing command");
    const std::string& command = args.positional[0];
    // The count includes the command word: `dump` alone is 1, `get volume` is 2. The value of set
    // is not counted, because Parse stores it apart from the positional words.
    const std::size_t expected = command == "dump" ? 1 : 2;
    if (command != "dump" && command != "get" && command != "set" && command != "delete")
        return UsageError("unknown command \"" + command + "\"");
    if (args.positional.size() != expected)
        return UsageError(command == "dump" ? "dump takes no key" : command + " takes one KEY");
    if (args.kind && command != "set") return UsageError(command + " takes no value");
    if (command == "dump") return Dump(args);
    // The count test above guarantees that the second word exists here.
    const std::string& key = args.positional[1];
    if (command == "get") return Get(args, key);
    if (command == "set") return Set(args, key);
    return Delete(args, key);
}

}  // namespace qy::tool
