#pragma once

#include <initializer_list>
#include <string_view>

namespace qy {

// The game's named physics layers. A GameObject's layer() is one of these numbers; ray casts
// and point queries take a mask with bit (1 << layer) set for every layer they look at.
//   0 "Default", 1 "Ignore Raycast", 2 "UI", 3 "Bubble", 4 "Wall", 5 "Return",
//   6 "TopLine", 7 "Fx".
// The numbers are fixed so that templates and saved content mean the same thing everywhere.
class LayerMask {
  public:
    static constexpr int kLayerCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 1;
    static constexpr int kEverything = ~0;

    // -1 for a name that is not a layer.
    static int NameToLayer(std::string_view name);
    // "" for a number that has no name.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; names that are not layers add nothing (and are logged,
    // since a misspelt layer silently hiding colliders is hard to find otherwise).
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }
    static constexpr bool Contains(int mask, int layer) {
        return layer >= 0 && layer < kLayerCount && (mask & (1 << layer)) != 0;
    }
};

}  // namespace qy
