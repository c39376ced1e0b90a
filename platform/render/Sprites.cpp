/*
 * Holds a single manifest for the whole program, parsed from JSON and searched by key. Find and
 * All go through Get, which loads the file when nothing is held, while LoadFromText puts a
 * manifest in place directly and Reload drops the current one. The pointers handed out lead into
 * the held map, so they are valid only until the next Reload or LoadFromText.
 */
#include "platform/render/Sprites.hpp"

#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/content/Resources.hpp"
#include "platform/debug/Debug.hpp"

namespace qy {
namespace {

struct Manifest {
    // The transparent comparison lets Find search with a string_view without building a string.
    std::map<std::string, SpriteInfo, std::less<>> sprites;
    std::set<std::string, std::less<>> reportedMissing;
};

std::unique_ptr<Manifest>& Loaded() {
    static std::unique_ptr<Manifest> manifest;
    return manifest;
}

// Reads the manifest text; each fault is logged and its sprite left out.
std::unique_ptr<Manifest> ParseManifest(std::string_view text) {
    auto m = std::make_unique<Manifest>();
    // With exceptions turned off, a syntax error gives a discarded value, which the next test
    // catches.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("sprites") ||
        !json["sprites"].is_object()) {
        Debug::LogError("Sprites/manifest.json: expected an object with \"sprites\"");
        return m;
    }
    // A sprite's size in world units: the board is a few units across.
    auto sizeOk = [](const nlohmann::json& v) {
        if (!v.is_number()) return false;
        double d = v.get<double>();
        return std::isfinite(d) && d > 0.0 && d <= 1000.0;
    };
    for (auto& [key, entry] : json["sprites"].items()) {
        // The tests run left to right and each guards the next: the two sizes are read only once
        // the array is known to hold exactly two elements.
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string() ||
            !entry.contains("size") || !entry["size"].is_array() || entry["size"].size() != 2 ||
            !sizeOk(entry["size"][0]) || !sizeOk(entry["size"][1])) {
            Debug::LogError("Sprites/manifest.json: sprite \"" + key +
                            "\": expected {\"file\": text, \"size\": [w, h]} with sizes above 0 "
                            "and at most 1000");
            // One bad entry costs only itself; the sprites after it are still read.
            continue;
        }
        SpriteInfo info;
        info.key = key;
        info.file = Resources::ContentRoot() / "Sprites" / entry["file"].get<std::string>();
        info.size = {entry["size"][0].get<float>(), entry["size"][1].get<float>()};
        m->sprites.emplace(key, std::move(info));
    }
    return m;
}

Manifest& Get() {
    auto& m = Loaded();
    if (m) return *m;
    auto text = Resources::LoadText("Sprites/manifest");
    if (!text) {
        Debug::LogError("Sprites/manifest.json: missing");
        // The empty manifest is kept, so a missing file is logged once and not looked for again at
        // every Find until Reload.
        m = std::make_unique<Manifest>();
        return *m;
    }
    m = ParseManifest(*text);
    return *m;
}

}  // namespace

const SpriteInfo* Sprites::Find(std::string_view key) {
    Manifest& m = Get();
    auto it = m.sprites.find(key);
    if (it != m.sprites.end()) return &it->second;
    // insert reports true only for a key not yet in the set, which limits the log to one line per
    // key. The set belongs to the manifest, so after a reload a key still missing is logged again.
    // An empty key is never logged.
    if (!key.empty() && m.reportedMissing.insert(std::string(key)).second)
        Debug::LogError("sprite \"" + std::string(key) + "\" is not in Sprites/manifest.json");
    return nullptr;
}

std::vector<const SpriteInfo*> Sprites::All() {
    std::vector<const SpriteInfo*> all;
    for (auto& [k, v] : Get().sprites) all.push_back(&v);
    return all;
}

void Sprites::Reload() {
    Loaded().reset();
}

std::size_t Sprites::LoadFromText(std::string_view text) {
    // Text that cannot be parsed still replaces the held manifest, with an empty one, and the
    // result is 0.
    Loaded() = ParseManifest(text);
    return Loaded()->sprites.size();
}

}  // namespace qy
