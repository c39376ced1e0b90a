#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.hpp"

namespace qy {

struct SpriteInfo {
    std::string key;
    std::filesystem::path file;  // the SVG picture
    Vector2 size;                // in world units at scale 1
};

// The sprite manifest (content/Sprites/manifest.json): every picture by key with its size
// in world units. Loaded on first use.
class Sprites {
  public:
    // nullptr for an unknown key (logged once per key).
    static const SpriteInfo* Find(std::string_view key);
    static std::vector<const SpriteInfo*> All();
    // Forgets the loaded manifest (after the content folder changes).
    static void Reload();
    // Replaces the manifest with one read from text (checks of content that is not installed);
    // the number of sprites it gave.
    static std::size_t LoadFromText(std::string_view text);
};

}  // namespace qy
